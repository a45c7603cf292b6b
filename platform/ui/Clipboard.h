#pragma once
// The clipboard's plain text.

#include <string>
#include <string_view>

namespace ui {

// Empty when the clipboard holds no text.
std::u16string GetClipboardText();
void SetClipboardText(std::u16string_view text);

} // namespace ui
