#pragma once
// Layer-internal: the window kinds behind DefWindowProc. Each kind's file defines its class (how
// its widget is made, which messages it answers itself); ClassOf picks one by kind.

#include "platform/ui/Internal.h"

#include <optional>
#include <string_view>

namespace ui::detail {

struct ControlClass {
    // Makes the kind's widget; `parent` is null for a top-level window. Null when it cannot be made.
    QWidget* (*create)(HandleEntry* e, std::u16string_view text, QWidget* parent) = nullptr;
    // The kind's own messages, offered after the ones every window answers alike (keys, paint,
    // close). Nothing leaves the message to the common answer: the title for text, else 0.
    std::optional<LResult> (*proc)(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) = nullptr;
};

const ControlClass& ClassOf(WindowKind kind);

// The classes, one per file.
extern const ControlClass kGenericClass, kDialogClass, kFrameClass, kMdiFrameClass, kMdiChildClass,
    kFormViewClass; // HostWindows.cpp
extern const ControlClass kPushButtonClass, kCheckBoxClass, kRadioButtonClass, kGroupBoxClass; // Buttons.cpp
extern const ControlClass kEditClass;                                                            // Edit.cpp
extern const ControlClass kStaticClass, kStaticImageClass;                                       // Static.cpp
extern const ControlClass kListBoxClass;                                                         // ListBox.cpp
extern const ControlClass kComboBoxClass;                                                        // ComboBox.cpp
extern const ControlClass kStatusBarClass;                                                       // StatusBar.cpp
extern const ControlClass kGridClass;                                                            // GridControl.cpp
extern const ControlClass kListViewClass;                                                        // ListView.cpp
extern const ControlClass kUpDownClass;                                                          // UpDown.cpp
extern const ControlClass kDateTimePickerClass;                                                      // DateTimePicker.cpp
extern const ControlClass kTabControlClass;                                                      // TabControl.cpp

// The text a label or button shows: "&&" is a literal ampersand, "&x" marks a mnemonic, which
// Qt spells the same way.
QString DisplayText(std::u16string_view text);
// WM_GETTEXT's copy into a buffer of `capacity` units, cut to fit; answers the units copied.
LResult CopyText(const QString& text, WParam capacity, LParam buffer);
// The items' text copy for LB_GETTEXT / CB_GETLBTEXT, whose buffers are sized by the caller
// from the text length, as the system does.
LResult CopyItemText(const QString& text, LParam buffer);
// The string a text message carries in lParam; empty for none.
QString MessageText(LParam lParam);

// The items shared by list and combo boxes (ListItems.cpp): adding, removing, selecting, item
// data and search, with the combo messages mapped onto the list ones.
std::optional<LResult> ListItemsProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam);

} // namespace ui::detail
