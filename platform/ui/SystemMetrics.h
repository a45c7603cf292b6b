#pragma once
// Sizes of the system's display elements that the program asks for (SM_ indices).

namespace ui {

constexpr int SM_CXICON = 11, SM_CYICON = 12;
// The size in pixels, 0 for an index the layer does not know.
int GetSystemMetrics(int index);

} // namespace ui
