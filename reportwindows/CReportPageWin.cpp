/*
 * Keeps one child window per report item in step with the observed page, places those windows,
 * scrolls over them, and reuses them to cut the page into printer sheets or write it as text.
 * Update is the centre: it drops windows whose item is gone, creates the ones still needed, then
 * resolves anchors, lays out and sets the scroll bars, each step working on the result of the one
 * before. Placement and pagination both follow the links between item windows depth first.
 * Printing needs PreparePrint, then Paginate, then PrintSheet, because the bands live in members
 * and the slices in the item windows.
 */
#include "reportwindows/CReportPageWin.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/IReportPageNumberCell.h"

#include <algorithm>
#include <climits>
#include <ostream>

CReportPageWin::CReportPageWin(int mode) : m_mode(mode) {}

CReportPageWin::~CReportPageWin() {
    DropItemWindows();
    DestroyWindow();
    Detach();
}

bool CReportPageWin::CreatePageWindow(const CStr& title, const ui::Rect& rect, ui::Window* parent) {
    const unsigned style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_VSCROLL | ui::WS_HSCROLL;
    // WM_CREATE arrives while Create runs and calls Update(0), so a page attached earlier gets its
    // item windows here; a page attached later gets them from Attach.
    if (!Create(ui::WindowKind::Generic, title.Str(), style, rect, parent, kPageWindowId)) return false;
    ui::SetClassCursor(GetHandle(), ui::IDC_ARROW);
    return true;
}

void CReportPageWin::DropItemWindows() {
    // Links between the windows go first, so none points at a window that is gone.
    for (auto& w : m_itemWindows) w->ResetLayoutLinks();
    // The header window is owned twice, by this pointer and by the list, so both have to let go of
    // it.
    m_headerWindow.reset();
    m_itemWindows.clear();
}

// The old item windows go before the observed page changes, since they show items of the old page.
// Without a window yet, Update returns at once and the rebuild waits for WM_CREATE.
void CReportPageWin::Attach(TUpdateDataBase<CReportPageData>* page) {
    DropItemWindows();
    TUpdateViewBase<CReportPageData>::Attach(page);
    Update(0);
}

bool CReportPageWin::IsHeaderItem(const CReportDataItemBase* item) const {
    return item && dynamic_cast<const CReportHeaderData*>(item) != nullptr;
}

std::shared_ptr<CReportDataItemViewBase> CReportPageWin::FindItemWindow(const CReportDataItemBase* item) const {
    // A null item must not reach the loop: a window whose item has died also reports null and
    // would match.
    if (!item) return nullptr;
    for (const auto& w : m_itemWindows)
        if (w->GetItem() == item) return w;
    return nullptr;
}

void CReportPageWin::Update(int code) {
    CReportPageData* page = GetPage();
    if (!page || !Exists()) return;
    // Code 5 is only passed on to the windows that still have an item; nothing is created, dropped
    // or laid out by this method for it. Every other code takes the full path below, which reuses
    // existing windows and so can be repeated.
    if (code == 5) {
        for (auto& w : m_itemWindows)
            if (w->GetItem()) w->OnItemUpdate(5);
        return;
    }
    // Windows whose item died go; the others are linked again below.
    for (auto& w : m_itemWindows) w->ResetLayoutLinks();
    std::erase_if(m_itemWindows, [](const auto& w) { return w->GetItem() == nullptr; });
    // The erase above does not free the header window, because this pointer still holds it.
    if (m_headerWindow && !m_headerWindow->GetItem()) m_headerWindow.reset();

    CReportDataItemBase* hdr = page->GetHeader();
    // The other windows are offset by the header's bottom plus one: a header ending at 120 gives
    // them 121. In mode 1 the header is not shown here, so there is no offset.
    CReportDataItemBase* offsetItem = m_mode == 1 ? nullptr : hdr;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        CReportDataItemBase* r = it->get();
        const bool belongs = m_mode == 0 ? r == hdr : m_mode == 1 ? r != hdr : true;
        if (!belongs) continue;
        std::shared_ptr<CReportDataItemViewBase> w = FindItemWindow(r);
        if (!w) {
            w = CreateReportItemView(r);
            if (!w) continue;  // a kind without a window yet
            m_itemWindows.push_back(w);
            if (offsetItem && r != offsetItem) w->SetPageOffset(offsetItem->GetRect().bottom + 1);
            w->CreateItemWindow(r, this);
            if (r == hdr) w->OnItemUpdate(0);
        } else if (offsetItem && r != offsetItem) {
            // Windows kept from an earlier run get the offset again, as the header may have
            // changed its height since.
            w->SetPageOffset(offsetItem->GetRect().bottom + 1);
        }
        w->FitToContent();
        w->OnItemUpdate(0);
        if (r == hdr) m_headerWindow = w;
        // If the page window stopped existing during the calls above, neither the loop nor the
        // layout may go on.
        if (!Exists()) return;
    }
    ResolveAnchors();
    LayoutItems(kLayoutScreen);
    UpdateScrollBars();
}

void CReportPageWin::RefreshItems() {
    CReportPageData* page = GetPage();
    if (!page) return;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (auto w = FindItemWindow(it->get())) w->OnRangeChanged();
}

// Turns the anchors, which the items hold as references to other items, into links between their
// windows. An anchor without a window here, such as the header in mode 1, is passed as null, and
// LayoutItemWindow leaves a null link out.
void CReportPageWin::ResolveAnchors() {
    for (auto& w : m_itemWindows) {
        CReportDataItemBase* item = w->GetItem();
        if (!item) continue;
        if (item->HasNoPlacementLinks()) w->ResetLayoutLinks();
        if (item->GetHorizontalAttach() == ITEM_ATTACH_RIGHT)
            w->PlaceRightOfView(FindItemWindow(item->GetHorizontalAnchor()).get());
        if (item->GetVerticalAttach() == ITEM_ATTACH_BELOW) w->PlaceBelowView(FindItemWindow(item->GetAnchor()).get());
    }
}

void CReportPageWin::LayoutItems(int mode) {
    if (!GetPage()) return;
    const ui::Rect client = GetClientRect();
    const ui::Size size{client.Width(), client.Height()};
    // With a single window the links play no part. On screen it moves to 0,0; a graph takes the
    // whole client area, anything else keeps its own width and height.
    if (m_itemWindows.size() == 1) {
        CReportDataItemViewBase* w = m_itemWindows.front().get();
        if (mode == kLayoutPrint) {
            // Printed, a lone item keeps its own rectangle: the temporary print window has no
            // size to fill.
            w->ThawItemViewRect();
            return;
        }
        const ui::Rect r = w->GetItemRectPixels();
        const ui::Size s = w->IsGraphWindow() ? size : ui::Size{r.right - r.left, r.bottom - r.top};
        w->FreezeItemViewRect();
        w->SetItemRectPixels({0, 0, s.cx, s.cy}, true);
        return;
    }
    // Both sets are shared by the whole loop, so a window already placed as somebody's anchor is
    // not placed a second time.
    std::set<CReportDataItemViewBase*> done, inProgress;
    for (auto& w : m_itemWindows) LayoutItemWindow(w.get(), done, inProgress, size, mode);
}

void CReportPageWin::LayoutItemWindow(CReportDataItemViewBase* w, std::set<CReportDataItemViewBase*>& done,
                                      std::set<CReportDataItemViewBase*>& inProgress, ui::Size client, int mode) {
    // Anchors are placed first, so their rectangles are settled when this window reads them. A
    // window met again while in progress closes a circle: with A below B and B below A, starting
    // at A, B is put under A's present position and then A under B, and the recursion ends.
    if (!w || done.count(w) || inProgress.count(w)) return;
    if (w->IsFreelyPlaced()) {
        if (w->IsGraphWindow()) FitGraph(client, w, mode);
        done.insert(w);
        return;
    }
    inProgress.insert(w);
    const SItemLayoutLink& links = w->GetLayoutLinks();
    CReportDataItemBase* item = w->GetItem();
    if (links.verticalAttach == SItemLayoutLink::kBelow && links.above) {
        CReportDataItemViewBase* above = links.above;
        LayoutItemWindow(above, done, inProgress, client, mode);
        // An anchor row ending at 400 and a gap of 20 put the top at 420; the left edge stays.
        w->MoveItem(w->GetItemRect().left, above->RowBottom(3) + (item ? item->GetVerticalGap() : 0), true);
        // A graph that also hangs to the right of another window is not fitted here: FitGraph
        // takes the width from the left edge, which the next step still moves.
        if (w->IsGraphWindow() && links.horizontalAttach != SItemLayoutLink::kRightOf) FitGraph(client, w, mode);
    }
    if (links.horizontalAttach == SItemLayoutLink::kRightOf && links.left) {
        CReportDataItemViewBase* left = links.left;
        LayoutItemWindow(left, done, inProgress, client, mode);
        // Keeps the top, so the vertical attachment has to be handled before this. A left
        // neighbour ending at 500 and a gap of 25 give a left edge of 525.
        w->MoveItem(left->GetItemRect().right + (item ? item->GetHorizontalGap() : 0), w->GetItemRect().top, true);
    }
    inProgress.erase(w);
    done.insert(w);
}

// The sizes are used as 1/100 inch although they are pixel counts: on screen a graph reaches the
// right edge and the full height, never less than 7 by 3 inches.
void CReportPageWin::FitGraph(ui::Size client, CReportDataItemViewBase* w, int mode) {
    if (mode == kLayoutPrint) {
        w->ThawItemViewRect();
        return;
    }
    w->FreezeItemViewRect();
    // Mode 2 stretches the width only, 1 the height only, 3 both. A client 1000 wide and a graph
    // at 200 give 800; a client 800 wide would leave 600, so the minimum of 700 holds and the
    // graph runs past the edge.
    const int width = (mode == 2 || mode == 3) ? std::max(700, client.cx - w->GetItemRect().left) : 700;
    const int height = (mode == 1 || mode == 3) ? std::max(300, client.cy) : 300;
    w->SizeItem(width, height, true);
}

std::pair<int, int> CReportPageWin::GetItemsExtent(bool vertical) const {
    // Without windows smallest stays INT_MAX, which the tests in UpdateScrollBars and OnSize turn
    // away. Largest starts at 0, so an extent cannot end before the origin.
    int smallest = INT_MAX, largest = 0;
    for (const auto& w : m_itemWindows) {
        const ui::Rect r = w->GetItemRectPixels();
        smallest = std::min(smallest, vertical ? r.top : r.left);
        largest = std::max(largest, vertical ? r.bottom : r.right);
    }
    return {smallest, largest};
}

void CReportPageWin::UpdateScrollBars() {
    if (!Exists()) return;
    const auto v = GetItemsExtent(true), h = GetItemsExtent(false);
    // An empty extent in either direction leaves both bars as they are.
    if (!(v.first <= v.second - 1 && h.first <= h.second - 1)) return;
    // A bar that shows or goes sizes the client, and WM_SIZE lays out again: that nested pass
    // only lays out; this one runs once more with the new size (at most twice: two bars).
    ++m_scrollDepth;
    for (int pass = 0; pass < 3; ++pass) {
        m_sizedMeanwhile = false;
        const ui::Rect before = GetClientRect();
        for (int bar : {ui::SB_VERT, ui::SB_HORZ}) {
            const auto& ext = bar == ui::SB_VERT ? v : h;
            const ui::Rect client = GetClientRect();  // the other bar may just have changed it
            const int page = bar == ui::SB_VERT ? client.Height() : client.Width();
            const int pos = ui::GetScrollPos(GetHandle(), bar);
            const int start = ext.first, last = ext.second - 1;
            ui::ScrollInfo info;
            info.fMask = ui::SIF_RANGE | ui::SIF_PAGE;
            // Content 0 to 999 with a page of 600 gives the range 0 to 999. Content 0 to 499 fits:
            // nMax starts as 0, the next steps raise it to 600 for position 0, and as that equals
            // nMin plus the page it falls back to nMin, an empty range that hides the bar.
            info.nMax = page + start < last ? last : start;
            info.nMin = std::min(pos, start);
            info.nPage = static_cast<unsigned>(std::max(page, 0));
            // The range is stretched to hold the present position, since setting it must not move
            // the bar while the windows stay put. Fitting content at position 300 gets nMax 900
            // here, so the bar remains and the user can scroll back.
            if (info.nMax - page < pos) info.nMax = pos + page;
            if (info.nMax == info.nMin + page) info.nMax = info.nMin;
            ui::SetScrollInfo(GetHandle(), bar, info, true);
        }
        // The flag also catches a size that changed and changed back within the pass, which
        // comparing rectangles alone would miss.
        if (!Exists() || (!m_sizedMeanwhile && GetClientRect() == before)) break;
    }
    --m_scrollDepth;
    if (!Exists()) return;
    // With 1 as wParam the message repaints the whole frame, scroll bars included.
    SendMessage(ui::WM_NCPAINT, 1, 0);
    UpdateVisibleBands();
}

void CReportPageWin::UpdateVisibleBands() {
    const ui::Rect client = GetClientRect();
    const int px = ui::GetScrollPos(GetHandle(), ui::SB_HORZ), py = ui::GetScrollPos(GetHandle(), ui::SB_VERT);
    for (auto& w : m_itemWindows) {
        // Item rectangles are in page coordinates, unscrolled, while the band is relative to the
        // item. An item from 100 to 900 at position 300 in a client 400 high has 200 clipped at
        // the top and 400 showing: 900 - 300, less the 200 below the view. For an item wholly
        // outside, the height or width comes out zero or negative and is passed on like that.
        const ui::Rect r = w->GetItemRectPixels();
        const int clipTop = r.top < py ? py - r.top : 0;
        int height = r.bottom - std::max(r.top, py);
        if (r.bottom > py + client.Height()) height -= r.bottom - (py + client.Height());
        const int clipLeft = r.left < px ? px - r.left : 0;
        int width = r.right - std::max(r.left, px);
        if (r.right > px + client.Width()) width -= r.right - (px + client.Width());
        w->SetVisibleBand(clipTop, height, clipLeft, width);
    }
}

void CReportPageWin::OnScroll(int bar, unsigned code) {
    ui::ScrollInfo info;
    info.fMask = ui::SIF_ALL;
    if (!ui::GetScrollInfo(GetHandle(), bar, info)) return;
    const int page = static_cast<int>(info.nPage);
    int pos = info.nPos;
    switch (code) {
    // A line is an eighth of the page: 50 for a page of 400.
    case ui::SB_LINEUP: pos -= page / 8; break;
    case ui::SB_LINEDOWN: pos += page / 8; break;
    case ui::SB_PAGEUP: pos -= page; break;
    case ui::SB_PAGEDOWN: pos += page; break;
    case ui::SB_THUMBPOSITION:
    // The position is read from nTrackPos because the one inside the scroll message has only 16
    // bits.
    case ui::SB_THUMBTRACK: pos = info.nTrackPos; break;
    case ui::SB_TOP: pos = info.nMin; break;
    case ui::SB_BOTTOM: pos = info.nMax - page; break;
    default: break;
    }
    // The lower bound is applied last so that it wins when the range is shorter than a page: with
    // 0 to 300 and a page of 400 the first line gives at most -100, the second brings it back to
    // 0.
    pos = std::min(pos, info.nMax - page);
    pos = std::max(pos, info.nMin);
    // Old minus new, as the content moves against the bar: from 100 to 150 the windows shift by
    // -50.
    const int delta = info.nPos - pos;
    if (bar == ui::SB_VERT || delta != 0) {
        if (bar == ui::SB_VERT) ui::ScrollWindow(GetHandle(), 0, delta);
        else ui::ScrollWindow(GetHandle(), delta, 0);
        ui::ScrollInfo set;
        set.fMask = ui::SIF_POS;
        set.nPos = pos;
        ui::SetScrollInfo(GetHandle(), bar, set, true);
    }
    // While the thumb is dragged only the visible bands follow; the ranges, which depend on the
    // position, are worked out again with the next other scroll code.
    if (code == ui::SB_THUMBTRACK) UpdateVisibleBands();
    else UpdateScrollBars();
}

void CReportPageWin::ScrollVerticallyTo(int target, unsigned) {
    ui::ScrollInfo info;
    info.fMask = ui::SIF_ALL;
    if (!ui::GetScrollInfo(GetHandle(), ui::SB_VERT, info)) return;
    // Same clamp as in OnScroll, nMin winning. In a range of 0 to 1000 with a page of 400, a
    // target of 900 stops at 600.
    target = std::max(std::min(target, info.nMax - static_cast<int>(info.nPage)), info.nMin);
    ui::ScrollWindow(GetHandle(), 0, info.nPos - target);
    ui::ScrollInfo set;
    set.fMask = ui::SIF_POS;
    set.nPos = target;
    ui::SetScrollInfo(GetHandle(), ui::SB_VERT, set, true);
    UpdateScrollBars();
}

void CReportPageWin::OnSize(int cx, int cy) {
    // A minimized window reports 0 by 0; laying out for that size would be lost work.
    if (cx == 0 && cy == 0) return;
    if (m_scrollDepth > 0) {
        // Sized by a bar showing or going while the bars are set: lay out, the bars follow.
        m_sizedMeanwhile = true;
        LayoutItems(kLayoutScreen);
        return;
    }
    LayoutItems(kLayoutScreen);
    const auto v = GetItemsExtent(true);
    const int pos = ui::GetScrollPos(GetHandle(), ui::SB_VERT);
    const int tall = v.second - v.first;
    // Content 500 high, scrolled by 100, in a client grown to 600 now fits, so it goes back to the
    // top. UpdateScrollBars alone would not do this, because it stretches the range around the
    // present position.
    if (v.first < pos && 0 < tall && tall < GetClientRect().Height()) {
        ui::ScrollInfo info;
        info.fMask = ui::SIF_RANGE;
        ui::GetScrollInfo(GetHandle(), ui::SB_VERT, info);
        ScrollVerticallyTo(info.nMin, ui::SB_TOP);
    }
    UpdateScrollBars();
}

void CReportPageWin::EnsureItemVisible(CReportDataItemViewBase* view) {
    if (!view || !Exists()) return;
    const ui::Rect r = view->GetItemRectPixels();
    const int pos = ui::GetScrollPos(GetHandle(), ui::SB_VERT);
    const int visibleBottom = pos + GetClientRect().Height();
    if (visibleBottom < r.bottom) ScrollVerticallyTo(pos + r.bottom - visibleBottom, ui::SB_THUMBPOSITION);
    // The position is read again, since the line above may have changed it. The top is served last
    // and wins for an item taller than the view: one from 300 to 900 in a client of 400 is first
    // scrolled to 500, then back to 300.
    if (r.top < ui::GetScrollPos(GetHandle(), ui::SB_VERT)) ScrollVerticallyTo(r.top, ui::SB_THUMBPOSITION);
}

void CReportPageWin::PreparePrint(ui::DC& dc, const ui::Rect& printArea) {
    m_printScrollX = m_printScrollY = 0;
    m_printArea = m_bodyBand = printArea;
    if (m_headerWindow) {
        m_headerWindow->SetPrintScroll(0, 0);
        // The header is repeated on every sheet, so the other items only get the band beneath it;
        // without a header the band is the whole print area.
        m_bodyBand.top = m_headerWindow->GetItemRectDevice(dc).bottom;
    }
}

// Relies on the print area and body band set by PreparePrint. Returns 0 without a page, otherwise
// at least 1, even when no item window exists.
int CReportPageWin::Paginate(ui::DC& dc) {
    if (!GetPage()) return 0;
    LayoutItems(kLayoutPrint);
    for (auto& w : m_itemWindows) w->ClearSlices();  // slices of an earlier run are not this run's
    std::set<CReportDataItemViewBase*> done, inProgress;
    int count = 0, headers = 0, maxSheet = 0;
    CReportDataItemViewBase* graph = nullptr;
    for (auto& w : m_itemWindows) {
        ++count;
        if (IsHeaderItem(w->GetItem())) ++headers;
        if (dynamic_cast<CReportGraphData*>(w->GetItem())) graph = w.get();
        maxSheet = std::max(maxSheet, PaginateItem(dc, w.get(), done, inProgress));
    }
    // A page of just the header and one graph is not cut: the graph is fitted to a single sheet
    // and the index found above is dropped.
    if (count == 2 && headers == 1 && graph) {
        graph->FitOnPage(dc, m_printArea, m_bodyBand);
        maxSheet = 0;
    }
    // Sheet indexes start at 0, so a highest index of 3 means 4 sheets.
    m_sheetCount = maxSheet + 1;
    return m_sheetCount;
}

// Returns the highest sheet index used by this window or by the windows it hangs on, which are
// paginated first. A null link, a finished window or a circle returns 0, which cannot raise the
// caller's maximum.
int CReportPageWin::PaginateItem(ui::DC& dc, CReportDataItemViewBase* w, std::set<CReportDataItemViewBase*>& done,
                                 std::set<CReportDataItemViewBase*>& inProgress) {
    if (!w || done.count(w) || inProgress.count(w)) return 0;
    int b = 0;
    if (!w->IsFreelyPlaced()) {
        inProgress.insert(w);
        const SItemLayoutLink& links = w->GetLayoutLinks();
        if (links.verticalAttach == SItemLayoutLink::kBelow) b = std::max(b, PaginateItem(dc, links.above, done, inProgress));
        if (links.horizontalAttach == SItemLayoutLink::kRightOf) b = std::max(b, PaginateItem(dc, links.left, done, inProgress));
        inProgress.erase(w);
    }
    w->SetPrintScroll(0, 0);
    const int s = static_cast<int>(w->PaginateForPrint(dc, m_printArea, m_bodyBand));
    done.insert(w);
    return std::max(b, s);
}

// Here sheetIndex picks the slice within this page, while sheetNo and totalSheets only feed the
// page number in the header. The header is left out of the loop because it prints into the full
// print area, not the body band.
void CReportPageWin::PrintSheet(ui::DC& dc, int sheetIndex, int sheetNo, int totalSheets) {
    PrintSheetHeader(dc, sheetNo, totalSheets);
    for (auto& w : m_itemWindows)
        if (w != m_headerWindow) w->PrintPage(dc, sheetIndex, m_bodyBand);
}

void CReportPageWin::PrintSheetHeader(ui::DC& dc, int sheetNo, int totalSheets) {
    if (!m_headerWindow) return;
    auto* cell = dynamic_cast<IReportPageNumberCell*>(m_headerWindow.get());
    // The cell's text is saved and put back, so the printed number does not stay in the header.
    // The number is counted from 0: sheetNo 2 prints as 3.
    const CStr saved = cell ? cell->GetPageNumberCellText() : CStr();
    if (cell) cell->SetPageNumberText(sheetNo + 1, totalSheets);
    m_headerWindow->PrintPage(dc, 0, m_printArea);
    if (cell) cell->RestorePageNumberCellText(saved);
}

void CReportPageWin::WriteText(std::wostream& out) {
    if (!GetPage()) return;
    // Sorts a copy of plain pointers; the list itself keeps its order, which WriteTables writes
    // in.
    std::vector<CReportDataItemViewBase*> sorted;
    for (auto& w : m_itemWindows) sorted.push_back(w.get());
    // Stable: items at one height keep the page's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CReportDataItemViewBase* a, const CReportDataItemViewBase* b) {
        return a->GetItemRect().top < b->GetItemRect().top;
    });
    if (m_headerWindow) {
        m_headerWindow->WriteText(out);
        out << L"\r\n";
    }
    for (CReportDataItemViewBase* w : sorted) {
        if (w == m_headerWindow.get()) continue;
        w->WriteText(out);
        out << L"\r\n";
    }
}

void CReportPageWin::WriteTables(std::wostream& out) {
    if (!GetPage()) return;
    for (auto& w : m_itemWindows)
        if (w != m_headerWindow) w->WriteTabSeparated(out);
}

ui::LResult CReportPageWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_CREATE: {
        const ui::LResult r = ui::Window::WindowProc(msg, wParam, lParam);
        Update(0);
        return r;
    }
    // Reported as erased without drawing, because OnPaint fills the whole client area itself; this
    // avoids flicker.
    case ui::WM_ERASEBKGND: return 1;
    case ui::WM_SIZE: {
        const ui::LResult r = ui::Window::WindowProc(msg, wParam, lParam);
        OnSize(static_cast<int>(ui::LoWord(static_cast<std::uintptr_t>(lParam))),
               static_cast<int>(ui::HiWord(static_cast<std::uintptr_t>(lParam))));
        return r;
    }
    case ui::WM_VSCROLL:
    case ui::WM_HSCROLL:
        OnScroll(msg == ui::WM_VSCROLL ? ui::SB_VERT : ui::SB_HORZ, ui::LoWord(wParam));
        return 0;
    case ui::WM_SETFOCUS:
        // Focus that reaches the page is handed to the first item window bearing the focus mark;
        // without one the page keeps it.
        for (auto& w : m_itemWindows) {
            if (w->HasFocusMark()) {
                w->TakeFocus();
                break;
            }
        }
        return 0;
    // A click between the items gives the page the keys, as one on an item gives them to it.
    case ui::WM_LBUTTONDOWN:
    case ui::WM_RBUTTONDOWN:
        if (ui::GetFocus() != GetHandle() && !ui::IsChild(GetHandle(), ui::GetFocus())) SetFocus();
        return ui::Window::WindowProc(msg, wParam, lParam);
    case ui::WM_KEYDOWN:
        if (ScrollByKey(static_cast<unsigned>(wParam))) return 0;
        return ui::Window::WindowProc(msg, wParam, lParam);
    case ui::WM_MOUSEWHEEL:
        // The splitter swallows a wheel turned over itself; one turned over a pane goes past it
        // to the report frame, which scrolls the pane under the pointer.
        if (ui::Window* splitter = GetParent(); splitter && dynamic_cast<CReportModelSplitterWnd*>(splitter)) {
            if (ui::Window* above = splitter->GetParent()) return above->SendMessage(msg, wParam, lParam);
            return 0;
        }
        return ui::Window::WindowProc(msg, wParam, lParam);
    default: return ui::Window::WindowProc(msg, wParam, lParam);
    }
}

bool CReportPageWin::ScrollByKey(unsigned key) {
    // A negative key state means the key is down. Home and End do not look at it and always act on
    // the vertical bar.
    const bool sideways = ui::GetKeyState(ui::VK_CONTROL) < 0;
    unsigned code = 0;
    switch (key) {
    case ui::VK_UP: code = ui::SB_LINEUP; break;
    case ui::VK_DOWN: code = ui::SB_LINEDOWN; break;
    case ui::VK_PRIOR: code = ui::SB_PAGEUP; break;
    case ui::VK_NEXT: code = ui::SB_PAGEDOWN; break;
    case ui::VK_HOME: SendMessage(ui::WM_VSCROLL, ui::SB_TOP, 0); return true;
    case ui::VK_END: SendMessage(ui::WM_VSCROLL, ui::SB_BOTTOM, 0); return true;
    default: return false;
    }
    // Going through the scroll message gives keys the same steps and limits as the bar, in
    // OnScroll.
    SendMessage(sideways ? ui::WM_HSCROLL : ui::WM_VSCROLL, code, 0);
    return true;
}

void CReportPageWin::OnPaint(ui::DC& dc) { dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_WINDOW)); }

// The pointer must be null or lead to a living object, because the cast reads the object before
// Exists is asked about its window.
bool IsLivePageWindow(const ui::Window* window) {
    return window && dynamic_cast<const CReportPageWin*>(window) != nullptr && window->Exists();
}
