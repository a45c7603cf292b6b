#pragma once
// The process-wide dialog font with one font per screen resolution, and the measuring of a
// dialog template before a view is made from it. The fonts live until DestroyDialogFonts (the
// main frame's end); layout code never makes fonts of its own.

#include "platform/ui/Font.h"
#include "platform/ui/Types.h"

#include <cstdint>

namespace ui {
class Window;
}

// The dialog face and size the program asks for; where the system lacks the face, the layer's
// pinned dialog face stands in.
inline constexpr char16_t kDialogFontFace[] = u"MS Shell Dlg 2";
constexpr int kDialogFontTenths = 80;
// The weight of the per-resolution fonts. The default dialog font is made with normal weight;
// the drawn views use the per-resolution ones as they are.
constexpr int kResolutionFontWeight = ui::FW_BLACK;

struct SDialogTemplateSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t success = 0;
};

// The default dialog font, made on the first call.
ui::HFONT CreateDialogFont();
const ui::TextMetrics& GetDialogTextMetrics();
// The font for a resolution: the 96 entry is the base; others scale its size by 96 / dpi.
ui::HFONT GetDialogFontForSize(int dpi);
// The vertical resolution of the main window; 96 without an application or main window.
int GetCurrentResolution();
ui::HFONT GetCurrentDialogFont();
const ui::TextMetrics& GetCurrentDialogFontMetrics();
// Deletes every dialog font and empties the maps; the next call makes them again.
void DestroyDialogFonts();

// Sets the default dialog font on a window, with redraw.
void SetDialogFont(ui::Window& window);

// The size of a template's dialog as made under the main window; {0, 0, false} and message
// 1771 logged as an error when it cannot be made.
SDialogTemplateSize MeasureDialogTemplate(unsigned templateId);
ui::Size MeasureDialogTemplateSize(unsigned templateId);
