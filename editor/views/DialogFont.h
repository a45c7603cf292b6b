#pragma once
// The process-wide dialog font with one font per screen resolution, and the measuring of a
// dialog template before a view is made from it.

#include <cstdint>

namespace ui {
class Window;
}

// Sets the default dialog font on a window, with redraw.
void SetDialogFont(ui::Window& window);
