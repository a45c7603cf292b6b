#pragma once
// Layer-internal: the items of menus by handle, and their Qt rendering.

#include "platform/ui/Types.h"

#include <map>
#include <string>
#include <vector>

class QMenu;

namespace ui::detail {

struct MenuItem {
    unsigned id = 0;
    unsigned flags = 0;
    std::u16string text;
    HMENU popup = 0;
};

struct MenuData {
    bool popup = false;
    std::vector<MenuItem> items;
};

struct MenuRegistry {
    std::map<HMENU, MenuData> menus;
    HMENU next = 1;
};

MenuRegistry& Menus();
MenuData* MenuOf(HMENU menu);
MenuItem* FindItem(HMENU menu, unsigned item, unsigned flags, HMENU* holder);
// Rebuilds a Qt menu from the items; commands go to `owner` as WM_COMMAND.
void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner);
// Before the popup opens: WM_INITMENU (first popup of a session), WM_INITMENUPOPUP, then the
// items are read again, so update handlers decide what is shown.
// An MDI frame's window list, brought up to date before `popup` is shown.
void UpdateWindowList(HWND frame, HMENU popup);
// Shows a frame's menu as its menu bar.
void RenderMenuBar(HWND frame);
void WirePopup(QMenu* qmenu, HMENU menu, HWND owner, int index);

} // namespace ui::detail
