/*
 * Keeps menus as plain data in a registry keyed by handle; Qt menus are views, filled from that
 * data as a popup opens. The owner first gets WM_INITMENU and WM_INITMENUPOPUP, so item changes
 * made there show in the same opening, and a chosen item comes back to it as a posted WM_COMMAND.
 * A Menu object is a thin holder of a handle: it frees the menu on destruction only while it owns
 * it, and inserting a popup into another menu moves that ownership to the tree. Items refer to
 * popups by handle, so searching and freeing walk the registry recursively.
 */
#include "platform/ui/Menu.h"

#include "platform/sys/ResourceTemplates.h"
#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/MenuModel.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <functional>

namespace ui {

namespace detail {

MenuRegistry& Menus() {
    static MenuRegistry registry;
    return registry;
}

MenuData* MenuOf(HMENU menu) {
    auto& r = Menus();
    auto it = r.menus.find(menu);
    return it == r.menus.end() ? nullptr : &it->second;
}

// Handles count up and a freed one is not handed out again here, so a stale handle finds no menu
// instead of a newer one.
HMENU NewMenu(bool popup) {
    auto& r = Menus();
    HMENU h = r.next++;
    r.menus[h].popup = popup;
    return h;
}

void FreeMenu(HMENU menu) {
    auto* m = MenuOf(menu);
    if (!m) return;
    // The popup handles are copied out first, because erasing the menu destroys the items that
    // hold them. An unknown handle ends the recursion.
    std::vector<HMENU> popups;
    for (auto& item : m->items)
        if (item.popup) popups.push_back(item.popup);
    Menus().menus.erase(menu);
    for (HMENU p : popups) FreeMenu(p);
}

// The item by command id (searching popups) or by position; the menu that holds it.
MenuItem* FindItem(HMENU menu, unsigned item, unsigned flags, HMENU* holder) {
    // By position, separators and popups count too and nothing below this menu is searched.
    // `holder` is written only on success. The result points into the menu's item vector, so
    // inserting or erasing an item there invalidates it.
    auto* m = MenuOf(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (holder) *holder = menu;
        return &m->items[item];
    }
    // The menu's own items are tried before any popup, so with a duplicate id the one at the upper
    // level wins.
    for (auto& it : m->items) {
        if (!it.popup && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (holder) *holder = menu;
            return &it;
        }
    }
    for (auto& it : m->items)
        if (it.popup)
            if (auto* found = FindItem(it.popup, item, flags, holder)) return found;
    return nullptr;
}

namespace {
// A menu session runs from the first popup opening to the last one closing.
int gOpenPopups = 0;
// The window told WM_KILLFOCUS when the session began, 0 between sessions.
HWND gCommittedFocus = 0;
} // namespace

void FillQMenu(QMenu* qmenu, HMENU menu, HWND owner) {
    qmenu->clear();
    auto* m = MenuOf(menu);
    if (!m) return;
    auto* e = Entry(owner);
    for (const auto& item : m->items) {
        if (item.flags & MF_SEPARATOR) {
            qmenu->addSeparator();
            continue;
        }
        // Text after a tab shows as the item's key; the keys themselves are the frame's
        // accelerators, so the item is no shortcut of its own.
        QString text = ToQ(item.text);
        if (item.popup) {
            QMenu* sub = qmenu->addMenu(text);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            // The submenu stays empty here and is filled when it opens itself. The pointer
            // difference is the item's position in its parent, separators included, which
            // WM_INITMENUPOPUP reports.
            WirePopup(sub, item.popup, owner, static_cast<int>(&item - m->items.data()));
            if (e) e->qmenus[item.popup] = sub;
            continue;
        }
        QAction* action = qmenu->addAction(text);
        action->setData(item.id);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        // The tick follows the item's flags alone: Qt may toggle a checked action on a click, but
        // the item is unchanged and the next fill shows its state again.
        action->setCheckable(item.flags & MF_CHECKED);
        action->setChecked(item.flags & MF_CHECKED);
        // Copied, because the action outlives this pass over the items and the vector may change
        // before the click.
        const unsigned id = item.id;
        QObject::connect(action, &QAction::triggered, action,
                         [owner, id] { PostMessage(owner, WM_COMMAND, MakeWParam(id, 0), 0); });
    }
}

void WirePopup(QMenu* qmenu, HMENU menu, HWND owner, int index) {
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, menu, owner, index] {
        Application::Instance().Guard([&] {
            // Nested popups share one session: opening a popup and then its submenu takes the
            // count from 0 to 1 to 2, and only the first step sends WM_KILLFOCUS and WM_INITMENU.
            if (gOpenPopups++ == 0) {
                // Qt menus leave the focus where it is, but fields commit when they lose it.
                gCommittedFocus = GetFocus();
                if (gCommittedFocus) SendMessage(gCommittedFocus, WM_KILLFOCUS, 0, 0);
                auto* e = Entry(owner);
                SendMessage(owner, WM_INITMENU, e ? e->menu : 0, 0);
            }
            // The order matters: the owner's handler may change items, then the window list is
            // appended, and only then is the result copied into the Qt menu.
            SendMessage(owner, WM_INITMENUPOPUP, menu, MakeLParam(static_cast<unsigned>(index), 0));
            UpdateWindowList(owner, menu);
            FillQMenu(qmenu, menu, owner);
        });
    });
    QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [owner] {
        if (gOpenPopups > 0 && --gOpenPopups == 0) {
            HWND focus = gCommittedFocus;
            // Cleared before any message goes out, so a handler that opens another popup starts a
            // session with its own saved focus.
            gCommittedFocus = 0;
            Application::Instance().Guard([&] {
                // The session ended: flags 0xFFFF and no menu tell the owner the menu closed.
                SendMessage(owner, WM_MENUSELECT, MakeWParam(0, 0xFFFF), 0);
                // If the focus moved while the menu was open or in the handler above, the old
                // window must not be told it has it again.
                if (focus && GetFocus() == focus) SendMessage(focus, WM_SETFOCUS, 0, 0);
            });
        }
    });
}

} // namespace detail

using detail::MenuOf;

Menu::Menu() = default;

Menu::~Menu() {
    if (owns_) DestroyMenu();
    else Detach();
}

HMENU Menu::GetHandle() const { return handle_; }

namespace {
// Maps a handle to the Menu object holding it; when several attach to one handle, the last one is
// found.
std::map<HMENU, Menu*>& Objects() {
    static std::map<HMENU, Menu*> objects;
    return objects;
}
} // namespace

Menu* Menu::FromHandle(HMENU menu) {
    auto it = Objects().find(menu);
    return it == Objects().end() ? nullptr : it->second;
}

bool Menu::CreateMenu() {
    if (handle_) return false;
    handle_ = detail::NewMenu(false);
    owns_ = true;
    Objects()[handle_] = this;
    return true;
}

bool Menu::CreatePopupMenu() {
    if (handle_) return false;
    handle_ = detail::NewMenu(true);
    owns_ = true;
    Objects()[handle_] = this;
    return true;
}

// False when the resource has no rows or this object already holds a menu.
bool Menu::LoadMenu(unsigned id) {
    auto rows = sys::ResourceMenu(id);
    if (rows.empty() || !CreateMenu()) return false;
    // Each popup row owns the deeper rows that follow it.
    std::vector<HMENU> stack{handle_};
    for (const auto& row : rows) {
        if (row.level + 1 > stack.size()) continue;  // a row deeper than its popup: malformed, skipped
        // The stack holds the menu for each level down to this row's. After a level 0 popup it is
        // {bar, popup}: a level 1 row keeps both and goes into the popup, while the next level 0
        // row cuts it back to {bar}.
        stack.resize(row.level + 1);
        auto* m = MenuOf(stack.back());
        detail::MenuItem item{row.id, row.flags & ~MF_POPUP, row.text ? row.text : u"", 0};
        if (row.flags & MF_POPUP) {
            // `m` is used again after this call adds a registry entry, so the registry must keep
            // its entries in place when it grows.
            item.popup = detail::NewMenu(true);
            item.id = 0;
            m->items.push_back(item);
            stack.push_back(item.popup);
        } else {
            m->items.push_back(item);
        }
    }
    return true;
}

// Borrows an existing menu: destroying this object leaves the menu alive.
bool Menu::Attach(HMENU menu) {
    if (handle_ || !MenuOf(menu)) return false;
    handle_ = menu;
    owns_ = false;
    Objects()[handle_] = this;
    return true;
}

HMENU Menu::Detach() {
    HMENU h = handle_;
    // Another object may have attached to the same handle since, and its entry has to stay.
    if (h && Objects()[h] == this) Objects().erase(h);
    handle_ = 0;
    owns_ = false;
    return h;
}

void Menu::DestroyMenu() {
    HMENU h = Detach();
    detail::FreeMenu(h);
}

bool Menu::AppendMenu(unsigned flags, unsigned idOrPopup, std::u16string_view text) {
    auto* m = MenuOf(handle_);
    return m && InsertMenu(static_cast<unsigned>(m->items.size()), flags | MF_BYPOSITION, idOrPopup, text);
}

// `position` is an index with MF_BYPOSITION, otherwise the command id of the item to insert
// before, which may lie in a popup; the new item then goes into that popup. An id not found
// appends to this menu.
bool Menu::InsertMenu(unsigned position, unsigned flags, unsigned idOrPopup, std::u16string_view text) {
    auto* m = MenuOf(handle_);
    if (!m) return false;
    // The two bits stripped here are not item state: one only says how to read `position`, and
    // being a popup is recorded in `item.popup`.
    detail::MenuItem item{idOrPopup, flags & ~(MF_POPUP | MF_BYPOSITION), std::u16string(text), 0};
    if (flags & MF_POPUP) {
        if (!MenuOf(idOrPopup)) return false;
        item.popup = idOrPopup;
        item.id = 0;
        // The popup now belongs to this menu.
        if (Menu* owner = FromHandle(idOrPopup)) owner->owns_ = false;
    }
    HMENU holder = handle_;
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // An index past the end appends: 99 in a menu of 3 items becomes 3.
        at = std::min<size_t>(position, m->items.size());
    } else if (detail::FindItem(handle_, position, 0, &holder)) {
        m = MenuOf(holder);
        for (size_t i = 0; i < m->items.size(); ++i)
            if (m->items[i].id == position && !m->items[i].popup) at = i;
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return true;
}

bool Menu::DeleteMenu(unsigned position, unsigned flags) {
    HMENU holder = 0;
    auto* item = detail::FindItem(handle_, position, flags, &holder);
    if (!item) return false;
    auto* m = MenuOf(holder);
    // Read before the erase, which leaves `item` dangling. The popup's whole tree goes with its
    // item.
    HMENU popup = item->popup;
    m->items.erase(m->items.begin() + (item - m->items.data()));
    if (popup) detail::FreeMenu(popup);
    return true;
}

// The ui:: is needed: inside the class the plain name finds this two-argument member, which hides
// the free function.
int Menu::EnableMenuItem(unsigned item, unsigned flags) { return ui::EnableMenuItem(handle_, item, flags); }
int Menu::CheckMenuItem(unsigned item, unsigned flags) { return ui::CheckMenuItem(handle_, item, flags); }
int Menu::GetMenuState(unsigned item, unsigned flags) const { return ui::GetMenuState(handle_, item, flags); }

int Menu::GetMenuItemCount() const {
    auto* m = MenuOf(handle_);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// Popups have no command id and answer 0xFFFFFFFF, as does a position out of range.
unsigned Menu::GetMenuItemID(int position) const {
    auto* m = MenuOf(handle_);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0xFFFFFFFFu;
    const auto& it = m->items[static_cast<size_t>(position)];
    return it.popup ? 0xFFFFFFFFu : it.id;
}

HMENU Menu::GetSubMenu(int position) const {
    auto* m = MenuOf(handle_);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    return m->items[static_cast<size_t>(position)].popup;
}

std::u16string Menu::GetMenuString(unsigned item, unsigned flags) const {
    auto* it = detail::FindItem(handle_, item, flags, nullptr);
    return it ? it->text : std::u16string();
}

bool Menu::ModifyText(unsigned item, unsigned flags, std::u16string_view text) {
    auto* it = detail::FindItem(handle_, item, flags, nullptr);
    if (!it) return false;
    it->text = std::u16string(text);
    return true;
}

// Returns as soon as the popup is shown; the choice arrives later as WM_COMMAND. The menu must
// outlive the popup's showing, since submenus read their items only when they open.
bool Menu::TrackPopupMenu(Point screen, Window* owner) {
    auto* e = owner ? detail::Entry(owner->GetHandle()) : nullptr;
    if (!e || !MenuOf(handle_)) return false;
    auto& slot = e->qmenus[handle_];
    if (slot) slot->deleteLater();
    auto* qmenu = new QMenu(e->widget);
    qmenu->setAttribute(Qt::WA_DeleteOnClose, false);
    // Stored before popup(), which runs the owner's handlers and FillQMenu, and the latter adds to
    // this same map.
    slot = qmenu;
    detail::WirePopup(qmenu, handle_, e->hwnd, 0);
    qmenu->popup(QPoint(screen.x, screen.y));
    return true;
}

bool IsMenu(HMENU menu) { return MenuOf(menu) != nullptr; }

int GetMenuState(HMENU menu, unsigned item, unsigned flags) {
    auto* it = detail::FindItem(menu, item, flags, nullptr);
    if (!it) return -1;
    // MF_POPUP is not kept in the stored flags, so it is put back from the popup handle.
    return static_cast<int>(it->flags | (it->popup ? MF_POPUP : 0));
}

// Answers the previous grey and disabled bits, or -1 when there is no such item. Both bits are
// replaced, so flags with neither enable the item; an open Qt menu shows it at its next fill.
int EnableMenuItem(HMENU menu, unsigned item, unsigned flags) {
    auto* it = detail::FindItem(menu, item, flags, nullptr);
    if (!it) return -1;
    int previous = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

int CheckMenuItem(HMENU menu, unsigned item, unsigned flags) {
    auto* it = detail::FindItem(menu, item, flags, nullptr);
    if (!it) return -1;
    int previous = static_cast<int>(it->flags & MF_CHECKED);
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

bool AddAccelerator(Window& frame, std::u16string_view keys, unsigned commandId) {
    auto* e = detail::Entry(frame.GetHandle());
    if (!e) return false;
    QKeySequence sequence(detail::ToQ(keys));
    // Only a single key combination is accepted: "Ctrl+S" counts 1, while "Ctrl+K, Ctrl+C" counts
    // 2 and an empty text 0.
    if (sequence.count() != 1) return false;
    e->accelerators.emplace_back(sequence[0].toCombined(), commandId);
    return true;
}

} // namespace ui
