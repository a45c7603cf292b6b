#pragma once
// Single-line edits with a browse button inside their right end. Pressing the button sends the
// parent WM_COMMAND (id, EN_BROWSE), reflected to the edit's object first like every control
// notification, so a field can answer its own button.

#include "platform/ui/Types.h"

namespace ui {

// The layer's own notification code (outside the system's EN_ range).
constexpr unsigned EN_BROWSE = 0x0B01;

// Adds or removes the button; false when `edit` is no single-line edit.
bool SetEditBrowseButton(HWND edit, bool on);
bool HasEditBrowseButton(HWND edit);

namespace test {
// Presses the browse button as the user would; false when there is none.
bool ClickBrowseButton(HWND edit);
} // namespace test

} // namespace ui
