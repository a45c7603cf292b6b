#pragma once
// Menus: items with command ids, popups, enable, grey and check, from menu resources or built
// in code. A frame shows its menu as a menu bar; TrackPopupMenu shows a context menu.

#include "platform/ui/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Window;

class Menu {
public:
    Menu();
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    HMENU GetHandle() const;
    // A menu bar from menu resource `id`; false when there is none.
    bool LoadMenu(unsigned id);
    bool CreateMenu();
    bool CreatePopupMenu();
    // Takes over a menu made elsewhere (a popup of this one); the handle stays valid.
    bool Attach(HMENU menu);
    HMENU Detach();
    void DestroyMenu();

    // Item operations, by command id (MF_BYCOMMAND, searching popups too) or by position.
    bool AppendMenu(unsigned flags, unsigned idOrPopup, std::u16string_view text);
    bool InsertMenu(unsigned position, unsigned flags, unsigned idOrPopup, std::u16string_view text);
    bool DeleteMenu(unsigned position, unsigned flags);
    // Answer the previous state (MF_GRAYED / MF_CHECKED bits), or -1 when the item is missing.
    int EnableMenuItem(unsigned item, unsigned flags);
    int CheckMenuItem(unsigned item, unsigned flags);
    int GetMenuState(unsigned item, unsigned flags) const;
    int GetMenuItemCount() const;
    unsigned GetMenuItemID(int position) const;  // 0xFFFFFFFF for a popup
    HMENU GetSubMenu(int position) const;
    std::u16string GetMenuString(unsigned item, unsigned flags) const;
    bool ModifyText(unsigned item, unsigned flags, std::u16string_view text);

    // Shows this popup at a screen point; WM_INITMENUPOPUP reaches `owner` before it opens and
    // the chosen command arrives as WM_COMMAND. Answers at once; the menu stays up until chosen.
    bool TrackPopupMenu(Point screen, Window* owner);

    // Registered objects by handle.
    static Menu* FromHandle(HMENU menu);

private:
    HMENU handle_ = 0;
    bool owns_ = false;
};

// Operations on menu handles.
bool IsMenu(HMENU menu);
int GetMenuState(HMENU menu, unsigned item, unsigned flags);
int EnableMenuItem(HMENU menu, unsigned item, unsigned flags);
int CheckMenuItem(HMENU menu, unsigned item, unsigned flags);

// Accelerators of a frame: key text ("Ctrl+N") -> command id, sent as WM_COMMAND code 1.
bool AddAccelerator(Window& frame, std::u16string_view keys, unsigned commandId);

} // namespace ui
