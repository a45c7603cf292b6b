/*
 * Keeps up to four graph slots, their error pages and two table pages in step with a host form.
 * Creating a slot builds the graph, lets the derived editor prepare it, then creates its window;
 * OnUpdate later clears and refills the tables and graphs through virtual hooks and redraws. A
 * slot shows either its own window or its error page, and the error flag set by ShowSlotError and
 * HideSlotError is read again by the layout. The layout computes the dividers, places the slot
 * windows and shifts the form's remaining controls by the distance a divider moved since the last
 * layout.
 */
#include "reportwindows/interactive/CInteractive.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/views/CVHFormView.h"
#include "editor/views/CVHViewFrame.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"
#include "resources/ids/ReportWindows.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

CStr InteractiveText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

// The scroll bars and edges, read once per process.
struct SInteractiveMetrics {
    int vscroll, hscroll, edgeX2, edgeY2;
};
const SInteractiveMetrics& InteractiveMetrics() {
    static const SInteractiveMetrics metrics{ui::GetSystemMetrics(ui::SM_CXVSCROLL), ui::GetSystemMetrics(ui::SM_CYHSCROLL),
                                             2 * ui::GetSystemMetrics(ui::SM_CXEDGE), 2 * ui::GetSystemMetrics(ui::SM_CYEDGE)};
    return metrics;
}

// The place of the table's report item on its page; an empty rectangle when the table has no item.
ui::Rect InteractiveItemRect(const CLabelValueTable& table) {
    const CReportTableData* item = table.GetReportItem();
    if (!item) return {};
    const SItemRect& r = item->GetRect();
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

// The form's template size becomes the design rectangle, which the layout uses as its minimum
// size. The host may be null; windows are then not created, and later code tests for that.
CInteractive::CInteractive(CVHFormView* host) : m_host(host), m_model(CStr()) {
    if (m_host) {
        const ui::Size size = m_host->GetTemplateSize();
        m_host->SetDesignRect({0, 0, size.cx, size.cy});
    }
}

CInteractive::~CInteractive() {
    // Windows first: they observe the graphs and pages.
    for (auto& window : m_graphWindows) window.reset();
    for (auto& page : m_errorPages) page.reset();
    m_topPage.reset();
    m_secondPage.reset();
}

// The final position is passed on for every move, while positions during a drag reach the editor
// only if the slot is live.
void CInteractive::RangeMoved(int slot, bool final, double low, double high) {
    if (final || (IsSlot(slot) && m_live[slot])) OnGraphRangeChanged(slot, low, high);
}

int CInteractive::AddMenuItems(ui::Menu*, int position) { return position; }

bool CInteractive::HandleCommand(unsigned, ui::LParam) { return true; }

CReportGraphData* CInteractive::GetGraph(int slot) const { return IsSlot(slot) ? m_graphs[slot].get() : nullptr; }
CReportGraphWin* CInteractive::GetGraphWindow(int slot) const { return IsSlot(slot) ? m_graphWindows[slot].get() : nullptr; }
CLabelValueTable* CInteractive::GetErrorTable(int slot) const { return IsSlot(slot) ? m_errorTables[slot].get() : nullptr; }
CReportPageWin* CInteractive::GetErrorPageWindow(int slot) const { return IsSlot(slot) ? m_errorPages[slot].get() : nullptr; }
bool CInteractive::IsErrorShown(int slot) const { return IsSlot(slot) && m_errorShown[slot]; }

void CInteractive::SetSecondPage(int slot, std::shared_ptr<CColumnTable> table, std::shared_ptr<CReportPageWin> window) {
    m_secondSlot = slot;
    m_secondTable = std::move(table);
    m_secondPage = std::move(window);
}

void CInteractive::SetExtraWindow(int slot, std::shared_ptr<ui::Window> window) {
    if (IsSlot(slot)) m_extraWindows[slot] = std::move(window);
}

// Slots

void CInteractive::CreatePlainGraph(int slot, bool live) { CreateGraph(slot, live, false); }
void CInteractive::CreateRangeGraph(int slot, bool live) { CreateGraph(slot, live, true); }

// Replaces whatever the slot held. The old window is dropped before its graph because it observes
// that graph, and the axes are updated last, after PrepareGraph has had its chance to set them up.
void CInteractive::CreateGraph(int slot, bool live, bool range) {
    if (!IsSlot(slot)) return;
    m_live[slot] = live;
    m_graphWindows[slot].reset();
    m_graphs[slot] = std::make_shared<CReportGraphData>();
    m_graphWindows[slot] = range ? std::make_shared<CReportGraphRangeWin>() : std::make_shared<CReportGraphWin>();
    InitSlotWindow(slot);
    m_graphs[slot]->UpdateAxes();
}

// Needs both the graph and the window object in the slot. The editor prepares the graph before the
// window is created on it, and fitting and the range update follow once the window exists.
void CInteractive::InitSlotWindow(int slot) {
    if (!IsSlot(slot) || !m_graphs[slot] || !m_graphWindows[slot]) return;
    CreateErrorPage(slot, InteractiveText(res::IDS_INTERACTIVE_ERROR));
    CReportGraphData& graph = *m_graphs[slot];
    graph.ResetPlacement();
    const CFileSubsystem* files = GetFileSubsystem();
    // With no file subsystem the user counts as unrestricted, so the graph is interactive.
    if (!files || !files->IsRestrictUser()) graph.SetInteractive(true);
    PrepareGraph(slot, m_model, graph);
    CReportGraphWin& window = *m_graphWindows[slot];
    window.FreezeItemViewRect();
    if (m_host) window.CreateItemWindow(&graph, m_host);
    window.AddCommandPlugin(this);
    window.UpdateWindow();
    window.FitToContent();
    window.OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    window.OnItemResized();
}

// The page is found by the error text plus the slot digit, not by the title passed in, which only
// heads the table. A slot therefore finds its own page again on a second call and empties it. One
// digit is enough as slots run from 0 to 3.
void CInteractive::CreateErrorPage(int slot, const CStr& title) {
    if (!IsSlot(slot)) return;
    const std::u16string base = InteractiveText(res::IDS_INTERACTIVE_ERROR).Str();
    const CStr pageTitle(base + std::u16string(1, static_cast<char16_t>(u'0' + slot)));
    // The old window and table go before the items they show.
    m_errorPages[slot].reset();
    m_errorTables[slot].reset();
    CReportPageData* page = m_model.FindPage(pageTitle);
    if (page) {
        page->ClearItems();
    } else {
        page = m_model.AddPage(pageTitle);
    }
    auto table = std::make_shared<CLabelValueTable>(page, CTableCellText(title, {}), 0, 450);
    table->SetItemFlag(0);
    table->SetLabelFraction(0.2);
    m_errorTables[slot] = table;
    m_errorPages[slot] = MakePageWindow(page, pageTitle, CStr(u"EmptyError"), *table);
}

// Without a host the window object is attached to the page but no real window is created, which is
// why callers ask Exists before showing or invalidating it.
std::shared_ptr<CReportPageWin> CInteractive::MakePageWindow(CReportPageData* page, const CStr& title, const CStr& emptyName,
                                                             const CLabelValueTable& table) {
    auto window = std::make_shared<CReportPageWin>(2);
    window->Attach(page);
    if (m_host) window->CreatePageWindow(page ? title : emptyName, InteractiveItemRect(table), m_host);
    return window;
}

// Also renews the slot's error page, so ShowSlotError can replace the top page at once. The slot
// is remembered so that OwnWindow and the layout put the top page there.
void CInteractive::ShowTopTable(int slot, double labelFraction, const CStr& title) {
    CreateErrorPage(slot, title);
    m_topSlot = slot;
    CReportPageData* page = m_model.AddPage(title);
    // The old window goes before the table it shows is replaced.
    m_topPage.reset();
    m_topTable = std::make_shared<CLabelValueTable>(page, CTableCellText(title, {}), 0, 450);
    m_topTable->SetItemFlag(1);
    m_topTable->SetLabelFraction(labelFraction);
    m_topPage = MakePageWindow(page, title, CStr(u"EmptyTop"), *m_topTable);
}

void CInteractive::ShowDefaultErrorPage(int slot, double labelFraction) {
    ShowTopTable(slot, labelFraction, InteractiveText(res::IDS_INTERACTIVE_DEFAULT_PAGE));
}

// The top page comes before the second page, and both before the graph window. The slot indexes
// the array unchecked, so callers must have tested it; the result may be null.
ui::Window* CInteractive::OwnWindow(int slot) const {
    if (slot == m_topSlot && m_topPage) return m_topPage.get();
    if (slot == m_secondSlot && m_secondPage) return m_secondPage.get();
    return m_graphWindows[slot].get();
}

// Does nothing until CreateErrorPage has filled the slot. The flag is set first and outlasts this
// call, so a later layout keeps the error page visible and the slot's own window hidden.
void CInteractive::ShowSlotError(int slot, const CStr& message, const CStr& title) {
    if (!IsSlot(slot) || !m_errorTables[slot] || !m_errorPages[slot]) return;
    m_errorShown[slot] = true;
    CLabelValueTable& table = *m_errorTables[slot];
    table.ClearColumns();
    if (message.IsEmpty()) {
        table.SetTitle(CStr());
        // An empty message still gets one blank row, so the table is not left without rows after
        // its columns were cleared.
        table.AddRow(CStr(), CStr());
    } else {
        table.SetTitle(title);
        table.AddRow(InteractiveText(res::IDS_INTERACTIVE_ERROR), message);
    }
    CReportPageWin& page = *m_errorPages[slot];
    page.Update(5);
    page.Update(0);
    if (page.Exists()) {
        page.ShowWindow(ui::SW_SHOW);
        page.Invalidate();
    }
    if (ui::Window* own = OwnWindow(slot); own && own->Exists()) own->ShowWindow(ui::SW_HIDE);
}

void CInteractive::HideSlotError(int slot) {
    // Returning early when no error is shown keeps repeated calls from redrawing the slot's
    // window.
    if (!IsSlot(slot) || !m_errorShown[slot]) return;
    m_errorShown[slot] = false;
    if (m_errorPages[slot] && m_errorPages[slot]->Exists()) m_errorPages[slot]->ShowWindow(ui::SW_HIDE);
    if (ui::Window* own = OwnWindow(slot); own && own->Exists()) {
        own->ShowWindow(ui::SW_SHOW);
        own->Invalidate();
    }
}

void CInteractive::SetGraphRange(int slot, double low, double high) {
    if (!IsSlot(slot) || !m_graphWindows[slot]) return;
    // Only a range window takes the limits and reports moves back to RangeMoved under this slot
    // number; a plain graph window is just updated and redrawn.
    if (auto* range = dynamic_cast<CReportGraphRangeWin*>(m_graphWindows[slot].get())) {
        range->SetRangeListener(low, high, this, slot);
    }
    m_graphWindows[slot]->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    if (m_graphWindows[slot]->Exists()) m_graphWindows[slot]->Invalidate(false);
}

// Updates

void CInteractive::OnUpdate() {
    // Tables are cleared before the editor's hook fills them, since the hook is called anew on
    // each update and rows would otherwise pile up.
    if (m_topTable && m_topPage) {
        m_topTable->ClearColumns();
        FillTopTable(*m_topTable);
        m_topPage->Update(5);
        m_topPage->Update(0);
        if (m_topPage->Exists()) m_topPage->Invalidate();
    }
    if (m_secondTable && m_secondPage) {
        m_secondTable->ClearAll();
        FillSecondTable(*m_secondTable);
        m_secondPage->Update(0);
        if (m_secondPage->Exists()) m_secondPage->Invalidate();
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!m_graphWindows[slot] || !m_graphs[slot]) continue;
        // The graph gets its new data before its window is invalidated and told to update its
        // range.
        FillGraph(slot, *m_graphs[slot]);
        if (m_graphWindows[slot]->Exists()) m_graphWindows[slot]->Invalidate(false);
        m_graphWindows[slot]->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    }
    // Error pages are refreshed whether shown or hidden; visibility is left alone.
    for (const auto& page : m_errorPages) {
        if (!page) continue;
        page->Update(5);
        page->Update(0);
        if (page->Exists()) page->Invalidate();
    }
}

void CInteractive::OnUnitSelectionChanged() {
    if (m_secondTable && m_secondPage) {
        // The table is refilled first and the window then attached to the page the table reports
        // afterwards. OnUpdate comes last and fills all tables and graphs again.
        RefillSecondTable(*m_secondTable);
        m_secondPage->Attach(m_secondTable->GetPage());
    }
    OnUpdate();
}

// Point selection

void CInteractive::SelectAll(CReportGraphCurve& curve, const SPointMask* mask) { SelectRange(curve, -DBL_MAX, DBL_MAX, mask); }

void CInteractive::SelectRangeUnmasked(CReportGraphCurve& curve, double low, double high) {
    // Passes an empty mask rather than null; SelectRange itself accepts either.
    const SPointMask empty;
    SelectRange(curve, low, high, &empty);
}

// Writes one 1 or 0 for each x value, so the marker data stays index for index with the points.
// For x values 1, 2, 3, 4, limits 2 to 3 and a mask excluding index 1, the result is 0, 0, 1, 0.
// Both limits are inclusive, NaN is never selected, and a curve without x values is left
// unchanged.
void CInteractive::SelectRange(CReportGraphCurve& curve, double low, double high, const SPointMask* mask) {
    const auto xs = curve.GetXData();
    if (!xs || xs->GetValues().empty()) return;
    const SCurveSlot& slot = curve.GetSlot(CURVE_SLOT_MARKERS);
    // An existing marker column is reused and overwritten, so other holders of the same column see
    // the new selection. The axis of the slot is kept.
    std::shared_ptr<CDataSetColumn> column = slot.data ? slot.data : CDataSetColumn::Create();
    const std::vector<double>& values = xs->GetValues();
    std::vector<double> selected;
    selected.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool in = low <= values[i] && values[i] <= high && !(mask && mask->IsExcluded(i));
        selected.push_back(in ? 1.0 : 0.0);
    }
    column->Clear();
    column->AssignValues(selected);
    curve.SetSlotData(CURVE_SLOT_MARKERS, column, slot.axisId);
}

// Layout

ui::Rect CInteractive::GetSlotRect(int quadrant, int width, int height, int xSplit, int ySplit) const {
    // Child windows are placed in client coordinates, so the scroll position is subtracted. With
    // width 1000, a split at 640 and a scroll of 100, quadrant 1 runs from 540 to 900.
    ui::Point scroll{0, 0};
    if (m_host && m_host->Exists()) scroll = m_host->GetScrollPosition();
    const int sx = scroll.x, sy = scroll.y;
    switch (quadrant) {
    case 0: return {-sx, -sy, xSplit - sx, ySplit - sy};
    case 1: return {xSplit - sx, -sy, width - sx, ySplit - sy};
    case 2: return {-sx, ySplit - sy, xSplit - sx, height - sy};
    default: return {xSplit - sx, ySplit - sy, width - sx, height - sy};
    }
}

void CInteractive::LayoutInteractiveWindows(int availableWidth, int availableHeight, ui::Window* w0, ui::Window* w1,
                                            ui::Window* w2, ui::Window* w3) {
    // Once the host sits in a frame, the sizes passed in are replaced by measured ones; the
    // arguments count only before that.
    ui::Window* frame = m_host && m_host->Exists() ? m_host->GetOwnerFrame() : nullptr;
    ui::Window* parent = m_host && m_host->Exists() ? m_host->GetParent() : nullptr;
    if (frame && frame->Exists()) {
        const SInteractiveMetrics& metrics = InteractiveMetrics();
        const ui::Rect client = (parent ? parent : frame)->GetClientRect();
        const unsigned style = m_host->GetStyle();
        availableWidth = client.Width() - ((style & ui::WS_VSCROLL) ? metrics.vscroll : metrics.edgeX2);
        // The host's own height, between the frame's tabs and bars. (Taken as the frame's client
        // height less twice the frame's height it was always below the design height, so the
        // graphs never grew with the window and the lower ones were too short for their axis
        // titles.)
        availableHeight = m_host->GetWindowRect().Height() - ((style & ui::WS_HSCROLL) ? metrics.hscroll : metrics.edgeY2);
    }
    // The window of each slot, and whether it or its error page shows.
    std::array<ui::Window*, kSlotCount> windows{w0, w1, w2, w3 ? w3 : GetFourthWindow()};
    // Later assignments win: the graph window over the second page, that over the top page, and
    // that over the window passed in. Each slot then shows either this window or its error page,
    // by the flag.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == m_topSlot && m_topPage) windows[slot] = m_topPage.get();
        if (slot == m_secondSlot && m_secondPage) windows[slot] = m_secondPage.get();
        if (m_graphWindows[slot]) windows[slot] = m_graphWindows[slot].get();
        if (windows[slot] && windows[slot]->Exists()) windows[slot]->ShowWindow(m_errorShown[slot] ? ui::SW_HIDE : ui::SW_SHOW);
        if (m_errorPages[slot] && m_errorPages[slot]->Exists())
            m_errorPages[slot]->ShowWindow(m_errorShown[slot] ? ui::SW_SHOW : ui::SW_HIDE);
        // An extra window takes over the slot's rectangle only after the visibility step, so its
        // own visibility is not changed here.
        if (m_extraWindows[slot]) windows[slot] = m_extraWindows[slot].get();
    }
    const ui::Rect design = m_host ? m_host->GetDesignRect() : ui::Rect{};
    int designWidth = design.Width();
    // The form keeps its design width at the right and the quadrants share the rest. With 2000
    // pixels and a design width of 500, 1500 remain; doubling the design width keeps the quadrants
    // at 1000 or more.
    if (m_layoutMode == 5) {
        availableWidth -= designWidth;
        designWidth *= 2;
    }
    // The area never gets smaller than the design; a smaller window scrolls over it. Fractions
    // count in whole percent: 0.5 of a height of 701 is 50 * 701 / 100, or 350.
    const int width = std::max(availableWidth, designWidth), height = std::max(availableHeight, design.Height());
    m_ySplit = static_cast<int>(std::floor(m_yFraction * 100.0)) * height / 100;
    m_xSplit = static_cast<int>(std::floor(m_xFraction * 100.0)) * width / 100;
    // Unsigned as before: a right part wider than the whole never moves the divider.
    // The form moves right of the divider: where the layout has room for it, the right part is
    // at least as wide as the form, whose width comes from its font (450 pixels held the forms
    // of a narrower font; wider ones were cut at the window's edge).
    const int rightWidth = (m_layoutMode == 0 || m_layoutMode == 1) && designWidth < width
                               ? std::max(m_minRightWidth, designWidth)
                               : m_minRightWidth;
    // With width 1000, a split at 640 and a right part of at least 450, only 360 would remain, so
    // the divider moves back to 550.
    if (static_cast<unsigned>(width - m_xSplit) < static_cast<unsigned>(rightWidth)) m_xSplit = width - rightWidth;
    // The other controls were already shifted by earlier layouts, so only the difference is
    // applied. The previous splits start at 0: a first split of 550 moves the controls by 550, and
    // a next one of 600 by 50 more.
    int dx = 0, dy = 0;
    switch (m_layoutMode) {
    case 0:
    case 1: dx = m_xSplit - m_prevXSplit; break;
    case 2:
    case 3: dy = m_ySplit - m_prevYSplit; break;
    case 5: dx = width - m_prevXSplit; break;
    default: break;
    }
    m_prevXSplit += dx;
    m_prevYSplit += dy;

    std::vector<std::pair<ui::HWND, ui::Rect>> placements;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const ui::Rect r = GetSlotRect(slot, width, height, m_xSplit, m_ySplit);
        if (windows[slot] && windows[slot]->Exists()) placements.emplace_back(windows[slot]->GetHandle(), r);
        // The error page gets the same rectangle as the slot's window, so switching between them
        // needs no new layout.
        if (m_errorPages[slot] && m_errorPages[slot]->Exists()) placements.emplace_back(m_errorPages[slot]->GetHandle(), r);
    }
    // Moves the host's remaining children, but only when a divider moved. Windows already given a
    // quadrant are skipped, as a second entry would override their rectangle.
    if ((dx != 0 || dy != 0) && m_host && m_host->Exists()) {
        for (ui::HWND child : m_host->GetChildren()) {
            bool placed = false;
            for (const auto& p : placements) placed = placed || p.first == child;
            ui::Window* window = ui::FromHandle(child);
            if (placed || !window) continue;
            // Window rectangles are in screen coordinates while children are placed in the host's
            // client coordinates, hence the mapping.
            const ui::Rect r = ui::MapWindowPoints(0, m_host->GetHandle(), window->GetWindowRect());
            if (r.IsEmpty()) continue;
            placements.emplace_back(child, ui::Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
        }
    }
    constexpr unsigned kFlags = ui::SWP_NOZORDER | ui::SWP_NOACTIVATE | ui::SWP_NOOWNERZORDER;
    ui::HDWP batch = ui::BeginDeferWindowPos(static_cast<int>(placements.size()));
    // Each call may return a different handle, so the batch must be reassigned for the next call
    // and for the end. Moving all windows together avoids a repaint between single moves.
    for (const auto& [hwnd, r] : placements) batch = ui::DeferWindowPos(batch, hwnd, 0, r.left, r.top, r.Width(), r.Height(), kFlags);
    ui::EndDeferWindowPos(batch);
}
