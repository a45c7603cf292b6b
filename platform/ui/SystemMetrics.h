#pragma once
// Sizes of the system's display elements that the program asks for (SM_ indices).

#include "platform/ui/Types.h"

namespace ui {

constexpr int SM_CXICON = 11, SM_CYICON = 12;
// Borders, 3-D edges and scroll bars.
constexpr int SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXEDGE = 45,
              SM_CYEDGE = 46;
// The sizing frame of a resizable window.
constexpr int SM_CXFRAME = 32, SM_CYFRAME = 33;
// A maximised window's size: the primary screen less the desktop's panels.
constexpr int SM_CXMAXIMIZED = 61, SM_CYMAXIMIZED = 62;
// The size in pixels, 0 for an index the layer does not know.
int GetSystemMetrics(int index);
// The free area of the screen a window is on (the primary screen's without one): the screen less
// the desktop's panels, in screen coordinates. Top-level windows the program shows or places keep
// their frames inside it.
Rect GetWorkArea(HWND window = 0);
// Lines one wheel notch scrolls (the system's setting; 3 when it cannot be read).
unsigned GetWheelScrollLines();

} // namespace ui
