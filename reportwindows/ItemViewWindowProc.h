#pragma once
// What every report item window does alike: the frame in its non-client area (normal, hover,
// focus), the keyboard focus on a click, the paging keys sent to its page window, Tab through
// the selection ring. Each item window's WindowProc calls the hook first; nonzero: handled.

#include "platform/ui/Types.h"

namespace ui {
class Window;
}

ui::LResult ItemViewWindowProc(ui::Window* window, ui::Msg msg, ui::WParam wParam, ui::LParam lParam);

// The frames, drawn through the window DC on the window rectangle moved to the origin.
void EraseFrameBand(ui::Window* window);
void DrawNormalFrame(ui::Window* window);
void DrawHoverFrame(ui::Window* window);
void DrawFocusFrame(ui::Window* window);
void PaintFrame(ui::Window* window);
