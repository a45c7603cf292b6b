#pragma once
// The size of the status bars that containers, message forms and instrument frames put below
// their clients: as wide as the window's client area and a fixed 23 pixels high.

#include "platform/ui/Types.h"

namespace ui {
class Window;
}

constexpr int kStatusBarHeight = 23;

// Null or a window without a window gives width 0.
ui::Size GetStatusBarSize(const ui::Window* window);
