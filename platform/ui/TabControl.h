#pragma once
// Tab controls: one row of tabs above a display area, each tab with a text and an item data
// word, one of them selected. Made by TabControl::Create (WindowKind::TabControl); the items
// live in the control, so any object that later subclasses it sees the same tabs.
//
// The user's choice of a tab (a click, which leaves the focus where it is, or Left, Right, Home,
// End while the control has the focus) asks TCN_SELCHANGING first: a nonzero answer keeps the
// selection. Then the selection moves and TCN_SELCHANGE tells of it. Both go out as WM_NOTIFY (lParam a NotifyHeader), offered to the
// control's own object first as WM_REFLECT_BASE + WM_NOTIFY; only when its map does not take
// one does the parent get it. Changes made through the functions below tell nobody.
//
// With TCS_OWNERDRAWFIXED every tab is painted by its owner: WM_DRAWITEM (lParam a DrawItem of
// type ODT_TAB, ODS_SELECTED for the selected tab, the item data, a DC with the control's font),
// again offered to the control's own object first, then to the parent. Otherwise the control
// writes the text centred in the tab. The control draws the tabs' outlines, the display area's
// border and the focused tab's focus rectangle itself.

#include "platform/ui/MessageMap.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

constexpr unsigned TCS_FIXEDWIDTH = 0x0400, TCS_OWNERDRAWFIXED = 0x2000;
constexpr int TCN_SELCHANGE = -551, TCN_SELCHANGING = -552;
constexpr unsigned ODT_TAB = 101;

class TabControl : public Window {
public:
    // A child of `parent`; the style's TCS_ bits as above (WS_CHILD is implied).
    bool Create(unsigned style, const Rect& rect, Window* parent, int controlId);

    // Answers the new tab's index (appended past the end), -1 without a window.
    int InsertItem(int index, std::u16string_view text, std::intptr_t data = 0);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const;
    // False for an index outside the tabs; `text` and `data` may be null.
    bool GetItem(int index, std::u16string* text, std::intptr_t* data) const;
    bool SetItemText(int index, std::u16string_view text);
    bool SetItemData(int index, std::intptr_t data);
    // Every tab's size in pixels (with TCS_FIXEDWIDTH; a width of 0 keeps the width and a
    // height of 0 the height); answers the size before.
    Size SetItemSize(Size size);
    // The tab's rectangle in the control's client coordinates; false outside the tabs.
    bool GetItemRect(int index, Rect& rect) const;
    // larger: the window rectangle whose display area is `rect`; else the display area of the
    // window rectangle `rect`.
    void AdjustRect(bool larger, Rect& rect) const;
    // The tab at a client point, -1 for none.
    int HitTest(Point at) const;
    // -1 for none. Setting answers the selection before, -1 for an index outside the tabs.
    int GetCurSel() const;
    int SetCurSel(int index);
    // The tab that shows the focus rectangle while the control has the focus.
    int GetCurFocus() const;
    void SetCurFocus(int index);
};

} // namespace ui
