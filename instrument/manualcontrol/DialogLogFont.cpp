/*
 * Builds a font description for a DC from the face and size of the current dialog font.
 */
#include "instrument/manualcontrol/DialogLogFont.h"

#include "editor/views/DialogFont.h"
#include "platform/ui/Font.h"

ui::LogFont DialogLogFont(int height, int weight) {
    const ui::FontDescription description = ui::GetFontDescription(GetCurrentDialogFont());
    ui::LogFont font;
    // Height 0 falls back to the dialog font's pixel height, negated; any other value passes
    // through unchanged.
    font.height = height ? height : -description.pixelHeight;
    font.weight = weight;
    font.faceName = description.face;
    return font;
}
