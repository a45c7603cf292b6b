/*
 * Shows a report header as a window of its own plus one item window for each part of the header
 * data that has a registered maker. The part windows are siblings of the header window, so moving,
 * stacking order, print scroll and pagination are passed on to them explicitly. Item updates
 * create missing part windows; changes to the header's rectangle restack them from top to bottom.
 * Printing and text output draw nothing of the header itself but go through its shown parts, with
 * one visibility test shared by layout, pagination, printing and text.
 */
#include "reportwindows/CReportHeaderWin.h"

#include "foundation/MessageFormat.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "reportwindows/CReportTableWin.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/ReportWindows.h"

#include <boost/format.hpp>

#include <algorithm>

// Releases the part views before destroying the header window, so messages sent during its
// destruction find no parts to work on.
CReportHeaderWin::~CReportHeaderWin() {
    m_children.clear();
    DestroyWindow();
}

CReportHeaderData* CReportHeaderWin::GetHeader() const { return dynamic_cast<CReportHeaderData*>(GetItem()); }

// Runs the general handling first, then creates a view for each part that has none. Parts already
// in m_children are skipped, which makes repeated updates harmless; a part without a maker is
// tried again at the next update.
void CReportHeaderWin::OnItemUpdate(int code) {
    DispatchItemUpdate(code);
    if (CReportHeaderData* header = GetHeader()) {
        for (CReportDataItemBase* part : header->GetParts()) {
            if (!part || FindChildView(part)) continue;
            std::shared_ptr<CReportDataItemViewBase> child = CreateReportItemView(part);
            if (!child) continue;
            m_children.push_back(child);
            child->CreateItemWindow(part, m_parentWindow);
            child->OnItemUpdate(0);
        }
    }
    if (!Exists()) return;
    // The header goes to the top of its siblings; its parts stay above it, or its fill would
    // cover them.
    constexpr unsigned kFlags = ui::SWP_NOMOVE | ui::SWP_NOSIZE | ui::SWP_NOACTIVATE | ui::SWP_NOOWNERZORDER;
    ui::SetWindowPos(GetHandle(), ui::HWND_TOP, 0, 0, 0, 0, kFlags);
    for (const auto& child : m_children)
        if (child->GetItemWnd().Exists()) ui::SetWindowPos(child->GetItemWnd().GetHandle(), ui::HWND_TOP, 0, 0, 0, 0, kFlags);
}

// The header's own window is placed first, then the parts, whose positions are computed from the
// header's rectangle.
void CReportHeaderWin::OnItemRectChanged() {
    CReportItemWnd::OnItemRectChanged();
    LayoutHeaderChildren();
}

void CReportHeaderWin::OnItemMoved() {
    CReportItemWnd::OnItemMoved();
    LayoutHeaderChildren();
}

void CReportHeaderWin::OnItemResized() {
    CReportItemWnd::OnItemResized();
    LayoutHeaderChildren();
}

// Keeps the parent before creating the window, because OnItemUpdate needs it to create the parts
// as siblings. The style is applied through the argument, as GetHeader depends on an item being
// attached already.
bool CReportHeaderWin::CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    m_parentWindow = parent;
    if (auto* header = dynamic_cast<CReportHeaderData*>(item)) header->ApplyStyleHeader();
    return CreateItemWindowWithStyle(item, parent, ui::WS_TABSTOP);
}

CReportDataItemViewBase* CReportHeaderWin::FindChildView(const CReportDataItemBase* part) const {
    if (!part) return nullptr;
    for (const auto& child : m_children)
        if (child->GetItem() == part) return child.get();
    return nullptr;
}

// The title and logo follow their switches in the header data, the comment is shown only while it
// has text, and other parts are always shown.
bool CReportHeaderWin::IsPartShown(const CReportDataItemBase* part) const {
    const CReportHeaderData* header = GetHeader();
    if (!header || !part) return false;
    if (part == header->GetTitleItem()) return header->IsShowTitle();
    if (part == header->GetLogo()) return header->IsShowLogo();
    if (part == header->GetCommentItem()) return !header->GetCommentItem()->GetDisplayText().IsEmpty();
    return true;
}

// The parts' rectangles are set whole (inclusive edges), so a part keeps its size however often
// the header restacks.
int CReportHeaderWin::LayoutHeaderChildren() {
    CReportHeaderData* header = GetHeader();
    if (!header || m_stacking) return 0;
    // Setting a part's rectangle with notification can lead back here; a nested call then returns
    // 0 without moving anything.
    m_stacking = true;
    const int ex = ui::GetSystemMetrics(ui::SM_CXEDGE), ey = ui::GetSystemMetrics(ui::SM_CYEDGE);
    const ui::Rect R = GetItemRect();
    int y = R.top + ey;
    for (const auto& child : m_children) {
        CReportDataItemBase* part = child->GetItem();
        if (!part) continue;
        ui::Window& window = child->GetItemWnd();
        if (!IsPartShown(part)) {
            // Out of sight to the right, one unit wide (an inverted rectangle would make a window
            // 32767 units wide here), and hidden.
            child->SetItemRect({kHiddenLeft, 0, kHiddenLeft, 0}, true);
            if (window.Exists()) window.ShowWindow(ui::SW_HIDE);
            continue;
        }
        if (window.Exists() && !window.IsWindowVisible()) window.ShowWindow(ui::SW_SHOW);
        // Fitting comes before the rectangle is read, since it may change the height used for
        // stacking. Edges are inclusive: a part 30 high placed at y = 102 ends at 131, and the
        // next starts at 131 + kPartGap.
        child->FitToContent();
        const ui::Rect c = child->GetItemRect();
        const int h = c.bottom - c.top + 1;
        ui::Rect placed{R.left + ex, y, R.right - ex, y + h - 1};
        if (part == header->GetLogo()) {
            // The logo keeps its width and is centred. With the header at 100 to 799 and a logo
            // 200 wide, left is 100 + 500 / 2 = 350 and right is 549, leaving 250 on both sides.
            const int w = c.right - c.left + 1;
            const int left = R.left + (R.right - w - R.left + 1) / 2;
            placed = {left, y, left + w - 1, y + h - 1};
        }
        child->SetItemRect(placed, true);
        y = placed.bottom + kPartGap;
    }
    m_stacking = false;
    // Counts the top edge, each shown part with the gap after it, and a bottom edge; with no part
    // shown it is twice the edge height.
    return ey + y - R.top;
}

// Restacks the parts and takes the height from the result. Without a header the layout answers 0,
// which would collapse the rectangle, hence the early return.
void CReportHeaderWin::FitToContent() {
    if (!GetHeader()) return;
    ui::Rect r = GetItemRect();
    r.bottom = r.top + LayoutHeaderChildren();
    SetItemRect(r, false);
}

// Each part converts its own rectangle to device units, so it needs the same scroll as the header.
void CReportHeaderWin::SetPrintScroll(int x, int y) {
    CReportDataItemViewBase::SetPrintScroll(x, y);
    for (const auto& child : m_children) child->SetPrintScroll(x, y);
}

// Answers the highest value among the header and its shown parts, so a part reaching a later sheet
// extends the whole header.
unsigned CReportHeaderWin::PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) {
    unsigned last = CReportDataItemViewBase::PaginateForPrint(dc, page, band);
    for (const auto& child : m_children)
        if (child->GetItem() && IsPartShown(child->GetItem())) last = std::max(last, child->PaginateForPrint(dc, page, band));
    return last;
}

// Answers the union of the rectangles the shown parts drew, or all zeros when none is shown.
ui::Rect CReportHeaderWin::PrintPage(ui::DC& dc, int page, const ui::Rect& area) {
    ui::Rect result{0, 0, 0, 0};
    bool first = true;
    for (const auto& child : m_children) {
        if (!child->GetItem() || !IsPartShown(child->GetItem())) continue;
        const ui::Rect r = child->PrintPage(dc, page, area);
        // The first rectangle seeds the union; starting from the zeros would stretch it to the
        // origin.
        if (first) {
            result = r;
            first = false;
            continue;
        }
        result = {std::min(result.left, r.left), std::min(result.top, r.top), std::max(result.right, r.right),
                  std::max(result.bottom, r.bottom)};
    }
    return result;
}

void CReportHeaderWin::WriteText(std::wostream& out) {
    if (!GetHeader()) return;
    for (const auto& child : m_children)
        if (child->GetItem() && IsPartShown(child->GetItem())) child->WriteText(out);
}

// The header data takes the new style before the update runs, so the windows refresh from restyled
// parts.
void CReportHeaderWin::OnReportStyleChanged() {
    if (CReportHeaderData* header = GetHeader()) header->ApplyStyleHeader();
    OnItemUpdate(0);
}

// Null when there is no header, no identity table, no view for it, or a view of another kind;
// callers must check.
CReportTableWin* CReportHeaderWin::PageNumberTable() const {
    const CReportHeaderData* header = GetHeader();
    return header ? dynamic_cast<CReportTableWin*>(FindChildView(header->GetIdentityTable())) : nullptr;
}

// Reads the same cell, row 0 and column 2, that SetPageNumberText overwrites. Fetch the text
// before numbering sheets so that RestorePageNumberCellText can put it back.
CStr CReportHeaderWin::GetPageNumberCellText() const {
    const CReportTableWin* table = PageNumberTable();
    return table ? table->GetCellText(0, 2) : CStr();
}

// A total of 0 selects the text for a sheet number alone; sheet 2 with total 5 uses the
// page-of-pages text.
void CReportHeaderWin::SetPageNumberText(int sheet, int total) {
    CReportTableWin* table = PageNumberTable();
    if (!table) return;
    const unsigned id = total != 0 ? res::IDS_REPORT_PAGE_OF_PAGES : res::IDS_REPORT_HEADER_NUMBER;
    table->SetCellText(0, 2, CStr(FormatFromResource(id) % static_cast<unsigned>(sheet) % static_cast<unsigned>(total)));
}

void CReportHeaderWin::RestorePageNumberCellText(const CStr& text) {
    if (CReportTableWin* table = PageNumberTable()) table->SetCellText(0, 2, text);
}

// The frame is not drawn from here: the layer keeps what a window DC draws and repaints the
// window to show it, so a frame drawn from every paint would paint forever.
void CReportHeaderWin::OnPaint(ui::DC& dc) { dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_WINDOW)); }

ui::LResult CReportHeaderWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    return CReportItemWnd::WindowProc(msg, wParam, lParam);
}
