/*
 * Turns the window messages of a report-view list into field events and column sorting. The
 * message map sends reflected notifications to OnReflectedNotify, which publishes clicks and
 * selections and hands header clicks to OnColumnClick. Sort column and direction are shared state:
 * OnColumnClick or the owner changes them, and ApplySort brings the control in line. AttachEditor
 * has to succeed first, as it gives the object its window.
 */
#include "editor/lists/CVHListCtrlField.h"

#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"

namespace {

// Three rows or more are worth sorting.
constexpr int kMinimumSortedRows = 3;

// "H" measured in a device context's own font, as the column widths have always been.
int WidthOfH() {
    // The initialiser runs on the first call and later calls reuse its result. The bitmap just
    // gives the context something to be created on.
    static const int width = [] {
        ui::Bitmap bitmap(8, 8);
        ui::DC dc(bitmap);
        return dc.GetTextExtent(u"H").cx;
    }();
    return width;
}

} // namespace

CVHListCtrlField::CVHListCtrlField(int controlId, bool multipleSelection, ui::ListViewCompare compare)
    : CVHField(controlId), m_Compare(std::move(compare)), m_bMultipleSelection(multipleSelection) {}

CVHListCtrlField::~CVHListCtrlField() = default;

std::unique_ptr<CVHListCtrlField> MakeListCtrlField(int controlId, bool multipleSelection, ui::ListViewCompare compare) {
    return std::make_unique<CVHListCtrlField>(controlId, multipleSelection, std::move(compare));
}

const ui::MessageMap* CVHListCtrlField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_NOTIFY, &CVHListCtrlField::OnReflectedNotify),
        ui::OnMessage(ui::WM_SETFOCUS, &CVHListCtrlField::OnFocusIn),
        ui::OnMessage(ui::WM_KILLFOCUS, &CVHListCtrlField::OnFocusOut),
        ui::OnMessage(ui::WM_KEYDOWN, &CVHListCtrlField::OnKeyDown),
    });
    return &map;
}

bool CVHListCtrlField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!AttachWindowControl(editor)) return false;
    if (!m_bMultipleSelection) ModifyStyle(0, ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS);
    // The flag is false until here, so notifications arriving during the attach are swallowed; it
    // now starts from the window's own state.
    m_bEnabled = IsWindowEnabled();
    SetDialogFont(*this);
    return true;
}

ui::Window* CVHListCtrlField::GetWnd() const { return Exists() ? const_cast<CVHListCtrlField*>(this) : nullptr; }

bool CVHListCtrlField::SetNotifyChanges(bool notify) {
    m_SelChangedServer.Enable(notify);
    m_ClickedServer.Enable(notify);
    return CVHField::SetNotifyChanges(notify);
}

int CVHListCtrlField::InsertColumnChars(int column, const CStr& title, int chars) {
    return ui::listview::InsertColumn(GetHandle(), column, title.Str(), chars * WidthOfH());
}

int CVHListCtrlField::ClearSelection(int index) {
    const std::vector<int> selected = GetSelectedItems();
    // The answer tells whether there was a selection at all, not whether `index` was in it: with
    // rows 2 and 5 selected, ClearSelection(3) returns 0.
    if (selected.empty()) return -1;
    if (index == -1)
        for (int item : selected) ui::listview::SetItemSelected(GetHandle(), item, false);
    else
        ui::listview::SetItemSelected(GetHandle(), index, false);
    return 0;
}

int CVHListCtrlField::GetItemCount() const { return Exists() ? ui::listview::GetItemCount(GetHandle()) : 0; }

std::vector<int> CVHListCtrlField::GetSelectedItems() const {
    return Exists() ? ui::listview::GetSelectedItems(GetHandle()) : std::vector<int>{};
}

void CVHListCtrlField::ApplySort() {
    if (!Exists()) return;
    ui::listview::SetSortMark(GetHandle(), m_nSortColumn, m_nSortColumn < 0 ? 0 : m_bSortAscending ? 1 : -1);
    ui::listview::SetSelectedColumn(GetHandle(), m_nSortColumn);
    // The shift by one lets column 0 carry a sign: column 0 descending passes -1, column 2
    // ascending passes 3.
    if (m_nSortColumn >= 0 && m_Compare)
        ui::listview::SortItems(GetHandle(), m_Compare, m_bSortAscending ? m_nSortColumn + 1 : -(m_nSortColumn + 1));
}

void CVHListCtrlField::OnColumnClick(int column) {
    const bool sortable = m_Compare && GetItemCount() >= kMinimumSortedRows;
    if (m_nSortColumn >= 0) {
        // The mark comes off the old column before the click can move the sort elsewhere. With too
        // few rows or no compare function it stays off, while column and direction are kept.
        ui::listview::SetSortMark(GetHandle(), m_nSortColumn, 0);
        if (!sortable) return;
        if (column == m_nSortColumn) {
            m_bSortAscending = !m_bSortAscending;
        } else {
            m_nSortColumn = column;
            m_bSortAscending = true;
        }
        ApplySort();
    } else if (sortable) {
        ApplySort();
    }
}

std::optional<ui::LResult> CVHListCtrlField::OnReflectedNotify(ui::WParam, ui::LParam lParam) {
    const auto* nm = reinterpret_cast<const ui::ListViewNotify*>(lParam);
    if (!nm) return std::nullopt;
    if (!m_bEnabled) return 0;
    const auto id = static_cast<std::uint32_t>(m_nControlId);
    switch (nm->code) {
    case ui::NM_CLICK:
    case ui::NM_RCLICK: m_ClickedServer.Notify(this, CEventServer::EV_CLICK, id, 0); return 0;
    case ui::NM_DBLCLK: m_ClickedServer.Notify(this, CEventServer::EV_DBLCLICK, id, 0); return 0;
    case ui::LVN_ITEMCHANGED:
        // The control also reports rows that lose their selection; testing the new state leaves
        // those out, so clearing a row publishes nothing.
        if (nm->newState & ui::LVIS_SELECTED) m_SelChangedServer.Notify(this, CEventServer::EV_SELCHANGE, id, 0);
        return 0;
    case ui::LVN_COLUMNCLICK: OnColumnClick(nm->column); return 0;
    default: return std::nullopt;
    }
}

ui::LResult CVHListCtrlField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    return 0;
}

ui::LResult CVHListCtrlField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    OnKillFocus(static_cast<ui::HWND>(next));
    return 0;
}

ui::LResult CVHListCtrlField::OnKeyDown(ui::WParam key, ui::LParam lParam) {
    // The control handles the key first, so OnKeyHook sees the selection an arrow key moved to.
    // The hook gets the repeat count from the low word of lParam and the key flags from the high
    // word.
    const ui::LResult result = DefWindowProc(ui::WM_KEYDOWN, key, lParam);
    OnKeyHook(static_cast<unsigned>(key), static_cast<unsigned>(lParam & 0xFFFF), static_cast<unsigned>(lParam >> 16));
    return result;
}
