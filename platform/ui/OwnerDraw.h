#pragma once
// Owner-drawn list boxes and buttons, and message-only windows.
//
// A push button made with BS_OWNERDRAW is painted by its owner the same way (ODT_BUTTON, the
// button's state in ODS_ bits); moving the pointer over it sends it WM_MOUSEMOVE, leaving it
// WM_MOUSELEAVE.
//
// A list box made with LBS_OWNERDRAWFIXED leaves the drawing of its lines to its owner: each
// line to paint is sent as WM_DRAWITEM (lParam a DrawItem record, valid while the message is
// handled), offered to the list box's own object first as WM_REFLECT_BASE + WM_DRAWITEM, then to
// the parent. With LBS_WANTKEYBOARDINPUT each key the box's object leaves to its control is
// first asked as WM_VKEYTOITEM (wParam MAKEWPARAM(key, caret index), lParam the box), again to
// the box's object first: -2 ends the key, -1 lets the box handle it, 0 or more moves the caret
// and the selection to that line.

#include "platform/ui/Types.h"
#include "platform/ui/Window.h"

#include <string_view>

namespace ui {

class DC;

constexpr Msg WM_DRAWITEM = 0x002B, WM_VKEYTOITEM = 0x002E;
constexpr unsigned LBS_WANTKEYBOARDINPUT = 0x400;
constexpr unsigned ODT_LISTBOX = 2, ODT_BUTTON = 4;
constexpr unsigned ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4;
constexpr unsigned ODS_SELECTED = 1, ODS_DISABLED = 4, ODS_FOCUS = 0x10;
// The selected lines' background (GetSysColor); the menu bar's (owner-drawn strips).
constexpr int COLOR_HIGHLIGHT = 13, COLOR_MENUBAR = 30;
// A push button drawn by its owner.
constexpr unsigned BS_OWNERDRAW = 0xB;

struct DrawItem {
    unsigned ctlType = ODT_LISTBOX;
    int ctlId = 0;
    int itemId = -1;         // the line; -1 for an empty box
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;  // ODS_
    HWND hwndItem = 0;
    DC* dc = nullptr;        // drawing on the box, in its client coordinates
    Rect rcItem;
    std::intptr_t itemData = 0;
};

// The parent of message-only windows.
constexpr HWND HWND_MESSAGE = 0xFFFFFFFDu;

// Makes `window` a message-only window: never shown, no parent, reached by messages alone,
// found by its class name. False when it exists already.
bool CreateMessageWindow(Window& window, std::u16string_view className, std::u16string_view windowName);
// The first message-only window after `after` (0: from the first) whose class is `className`
// and, when `windowName` is given, whose text is that; 0 when none. `parent` must be
// HWND_MESSAGE: other parents find nothing.
HWND FindWindowEx(HWND parent, HWND after, std::u16string_view className, const std::u16string_view* windowName = nullptr);

} // namespace ui
