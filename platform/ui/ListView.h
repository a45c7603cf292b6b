#pragma once
// Report-view list controls: rows of texts in columns with a header, one 64-bit item data word
// per row, selected rows, a sort mark in the header and sorting by the owner's compare
// function. Made from a template row of class kClassListView or by Window::Create.
//
// The user's clicks reach the parent as WM_NOTIFY (lParam a ListViewNotify), offered to the
// control's own object first as WM_REFLECT_BASE + WM_NOTIFY: a click (NM_CLICK, NM_RCLICK),
// a double click (NM_DBLCLK), a row the user selected (LVN_ITEMCHANGED with LVIS_SELECTED in
// newState) and a header click (LVN_COLUMNCLICK). Changes made through these functions tell
// nobody.

#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Our own class number (beside kClassGrid).
constexpr unsigned kClassListView = 0x0110;
// List-view window styles.
constexpr unsigned LVS_SINGLESEL = 0x0004, LVS_SHOWSELALWAYS = 0x0008;

constexpr int NM_CLICK = -2, NM_DBLCLK = -3, NM_RCLICK = -5, LVN_ITEMCHANGED = -101, LVN_COLUMNCLICK = -108;
constexpr unsigned LVIS_SELECTED = 0x0002;

struct ListViewNotify {
    HWND from = 0;
    int id = 0;
    int code = 0;
    int item = -1;
    int column = -1;
    unsigned newState = 0;
};

// Negative when the row of `a` comes first; `param` is the caller's.
using ListViewCompare = std::function<int(std::intptr_t a, std::intptr_t b, std::intptr_t param)>;

namespace listview {

// Pixel widths. Answer the new index, -1 when `hwnd` is no list view.
int InsertColumn(HWND hwnd, int column, std::u16string_view title, int width);
int GetColumnCount(HWND hwnd);
int GetColumnWidth(HWND hwnd, int column);
// Whether the user may size the columns by their header (the default).
void SetColumnsSizable(HWND hwnd, bool sizable);
bool AreColumnsSizable(HWND hwnd);
// The column's header and texts centred (they are left-aligned by default).
void SetColumnCentred(HWND hwnd, int column);
int InsertItem(HWND hwnd, int index, std::u16string_view text);
bool SetItemText(HWND hwnd, int item, int column, std::u16string_view text);
std::u16string GetItemText(HWND hwnd, int item, int column);
bool SetItemData(HWND hwnd, int item, std::intptr_t data);
std::intptr_t GetItemData(HWND hwnd, int item);
int GetItemCount(HWND hwnd);
bool DeleteAllItems(HWND hwnd);
bool SetItemSelected(HWND hwnd, int item, bool selected);
bool IsItemSelected(HWND hwnd, int item);
std::vector<int> GetSelectedItems(HWND hwnd);
void EnsureVisible(HWND hwnd, int item);
// Orders the rows by `compare` of their item data (stable); selections stay with their rows.
bool SortItems(HWND hwnd, const ListViewCompare& compare, std::intptr_t param);
// The header's sort mark: 1 ascending, -1 descending, 0 none (one column at a time).
void SetSortMark(HWND hwnd, int column, int direction);
int GetSortMark(HWND hwnd, int column);
// The highlighted column, -1 for none.
void SetSelectedColumn(HWND hwnd, int column);
int GetSelectedColumn(HWND hwnd);

} // namespace listview

namespace test {
// A user's click on a row (with Ctrl: added to the selection), or its double click.
void ClickListItem(HWND hwnd, int item, bool doubleClick = false, bool control = false);
void ClickListHeader(HWND hwnd, int column);
} // namespace test

} // namespace ui
