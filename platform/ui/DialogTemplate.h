#pragma once
// A dialog template: the dialog's caption, rectangle and style and its controls, all in dialog
// units. Loaded from the resource library or built in code.

#include "platform/ui/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct DialogItem {
    unsigned controlClass = 0;  // 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box
    int id = -1;
    Rect rect;                  // dialog units: left, top, right, bottom
    unsigned style = 0;
    std::u16string text;
};

struct DialogTemplate {
    std::u16string caption;
    Rect rect;
    unsigned style = 0;
    std::vector<DialogItem> items;

    // The template with that id from the resource library, nothing when there is none.
    static std::optional<DialogTemplate> Load(unsigned templateId);
};

// The dialog font's base units (average character width, height) in pixels.
Size DialogBaseUnits();
// Dialog units to pixels with the dialog font's metrics.
Rect MapDialogRect(const Rect& dialogUnits);

} // namespace ui
