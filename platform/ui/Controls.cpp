/*
 * Maps window classes and style bits to a window kind, and the kind to the table entry that makes
 * its widget and answers its messages. KindFromClass comes first, for a control described by class
 * and style; ClassOf then gives the entry whose create and proc are called. The rest are helpers
 * that move UTF-16 text between message parameters and QString. They keep no state, so their order
 * of calls is free.
 */
#include "platform/ui/Controls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/UpDown.h"

#include <algorithm>
#include <cstring>

namespace ui {

// Dialogs, frames, MDI windows, form views, status bars and tab controls never come out of here;
// their kinds have to be named directly.
WindowKind KindFromClass(unsigned controlClass, unsigned style) {
    switch (controlClass) {
    case kClassButton:
        // The low bits of a button's style hold one type number, not separate flags, so they are
        // masked and compared whole. Types not listed, owner-drawn ones among them, become push
        // buttons.
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return WindowKind::CheckBox;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return WindowKind::RadioButton;
        case BS_GROUPBOX: return WindowKind::GroupBox;
        default: return WindowKind::PushButton;
        }
    case kClassEdit: return WindowKind::Edit;
    case kClassStatic: {
        unsigned type = style & SS_TYPEMASK;
        return type == SS_ICON || type == SS_BITMAP ? WindowKind::StaticImage : WindowKind::Static;
    }
    case kClassListBox: return WindowKind::ListBox;
    case kClassComboBox: return WindowKind::ComboBox;
    case kClassGrid: return WindowKind::Grid;
    case kClassListView: return WindowKind::ListView;
    case kClassUpDown: return WindowKind::UpDown;
    case kClassDateTimePicker: return WindowKind::DateTimePicker;
    default: return WindowKind::Generic;
    }
}

namespace detail {

const ControlClass& ClassOf(WindowKind kind) {
    switch (kind) {
    case WindowKind::Generic: return kGenericClass;
    case WindowKind::Dialog: return kDialogClass;
    case WindowKind::Frame: return kFrameClass;
    case WindowKind::PushButton: return kPushButtonClass;
    case WindowKind::CheckBox: return kCheckBoxClass;
    case WindowKind::RadioButton: return kRadioButtonClass;
    case WindowKind::GroupBox: return kGroupBoxClass;
    case WindowKind::Edit: return kEditClass;
    case WindowKind::Static: return kStaticClass;
    case WindowKind::StaticImage: return kStaticImageClass;
    case WindowKind::ListBox: return kListBoxClass;
    case WindowKind::ComboBox: return kComboBoxClass;
    case WindowKind::StatusBar: return kStatusBarClass;
    case WindowKind::MdiFrame: return kMdiFrameClass;
    case WindowKind::MdiChild: return kMdiChildClass;
    case WindowKind::Grid: return kGridClass;
    case WindowKind::FormView: return kFormViewClass;
    case WindowKind::ListView: return kListViewClass;
    case WindowKind::TabControl: return kTabControlClass;
    case WindowKind::UpDown: return kUpDownClass;
    case WindowKind::DateTimePicker: return kDateTimePickerClass;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks its case.
    return kGenericClass;
}

QString DisplayText(std::u16string_view text) { return ToQ(text); }

QString MessageText(LParam lParam) {
    // The pointer must lead to zero-terminated UTF-16 text, since fromUtf16 finds the length by
    // the terminator.
    return lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString();
}

LResult CopyText(const QString& text, WParam capacity, LParam buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || capacity == 0) return 0;
    // One unit is kept back for the terminator: "Hello" with capacity 4 copies min(5, 3) = 3
    // units, writes the zero at index 3 and answers 3.
    size_t n = std::min<size_t>(static_cast<size_t>(text.size()), capacity - 1);
    std::memcpy(out, text.utf16(), n * sizeof(char16_t));
    out[n] = 0;
    return static_cast<LResult>(n);
}

LResult CopyItemText(const QString& text, LParam buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out) return -1;
    std::memcpy(out, text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
    // The caller's buffer must hold text.size() + 1 units, as no capacity is passed to check
    // against. An empty text answers 0, which stays distinct from the -1 for no buffer.
    out[text.size()] = 0;
    return text.size();
}

} // namespace detail
} // namespace ui
