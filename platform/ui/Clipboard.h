#pragma once
// The clipboard's plain text and pictures.

#include "platform/ui/Types.h"

#include <string>
#include <string_view>

namespace ui {

// Empty when the clipboard holds no text.
std::u16string GetClipboardText();
void SetClipboardText(std::u16string_view text);

class Bitmap;
// A picture on the clipboard (what the system keeps of a drawing elsewhere is an image).
void SetClipboardImage(const Bitmap& picture);
// The size of the clipboard's picture; empty when it holds none.
Size GetClipboardImageSize();

} // namespace ui
