/*
 * Draws a report's page tabs as a strip above a row of bitmap buttons and handles the clicks on
 * both, calling the report view to show, export or print. Each paint lays out the tabs anew and
 * records their hit areas, which the next left click searches to scroll, select or close a tab.
 * Closed tabs go onto a stack from which the reopen button brings back the latest. A timer keeps
 * repainting so that the highlight follows the mouse position stored by the window procedure.
 * CreateToolBar must succeed first, since it makes the form whose controls the buttons take over.
 */
#include "reportwindows/CReportModelViewToolBar.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/OwnerDraw.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CBitmapButtonCustom.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/ItemWindowDrawing.h"
#include "resources/ids/ReportWindows.h"

#include <algorithm>

namespace {

// One row per button slot. InitButtons uses the slot in m_buttons as the index here, so the rows
// must keep that order and cover its size.
struct SToolBarButton {
    unsigned control;
    unsigned normal;
    unsigned hover;
    double scale;
};

// By slot: reopen, PDF, spreadsheet, text, print, style.
constexpr SToolBarButton kToolBarButtons[] = {
    {res::IDC_REPORT_REOPEN_TAB, res::IDB_REPORT_REOPEN, res::IDB_REPORT_REOPEN_HOVER, 1.0},
    {res::IDC_REPORT_EXPORT_PDF, res::IDB_REPORT_PDF, res::IDB_REPORT_PDF_HOVER, 0.769},
    {res::IDC_REPORT_EXPORT_XLS, res::IDB_REPORT_XLS, res::IDB_REPORT_XLS_HOVER, 0.769},
    {res::IDC_REPORT_EXPORT_TEXT, res::IDB_REPORT_TEXT, res::IDB_REPORT_TEXT_HOVER, 0.769},
    {res::IDC_REPORT_PRINT, res::IDB_REPORT_PRINT, res::IDB_REPORT_PRINT_HOVER, 0.769},
    {res::IDC_REPORT_STYLE, res::IDB_REPORT_STYLE, res::IDB_REPORT_STYLE_HOVER, 1.0},
};
constexpr unsigned long kToolBarHover = ui::Rgb(229, 241, 251);
constexpr unsigned long kToolBarGrey = ui::Rgb(128, 128, 128);

// Going through short keeps the sign: a low word of FFFF becomes -1 and not 65535.
ui::Point ToolBarPoint(ui::LParam lParam) {
    return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

// Right and bottom are outside, so two tabs sharing an edge never both claim the point on it.
bool ToolBarContains(const ui::Rect& r, ui::Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

} // namespace

// Mouse moves only store the position; this repeated repaint is what updates the highlight. The
// callback starts the timer again after each tick, and it repaints nothing until the first paint
// has left hit areas.
CReportModelViewToolBar::CReportModelViewToolBar(CReportModelView& view) : m_view(view) {
    m_hoverTimer.SetCallback([this] {
        if (Exists() && !m_hitAreas.empty()) Invalidate(true);
        m_hoverTimer.Start(kHoverInterval);
    });
    m_hoverTimer.Start(kHoverInterval);
}

CReportModelViewToolBar::~CReportModelViewToolBar() {
    m_hoverTimer.Stop();
    m_toolTip.DestroyWindow();
    DestroyWindow();
}

bool CReportModelViewToolBar::CreateToolBar() {
    // The strip's own 8-point dialog face; the current tab semi-bold.
    m_tabFont.faceName = u"MS Shell Dlg 2";
    // Eight points at 96 dots per inch, rounded: (768 + 36) / 72 gives 11. The minus sign asks for
    // character height instead of cell height.
    m_tabFont.height = -(8 * 96 + 36) / 72;
    m_tabFont.weight = 400;
    m_currentTabFont = m_tabFont;
    m_currentTabFont.weight = 600;
    if (!CreateForm(res::IDD_REPORT_VIEW_TOOLBAR, &m_view, {}, static_cast<int>(res::IDD_REPORT_VIEW_TOOLBAR), ui::WS_VISIBLE))
        return false;
    ModifyStyle(ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN, 0);
    InitButtons();
    return true;
}

// Runs after the form exists, because each button takes over a control already on it. A control
// that cannot be taken over leaves its slot null, and LayoutButtons then moves nothing.
void CReportModelViewToolBar::InitButtons() {
    m_toolTip.Create(this);
    for (std::size_t slot = 0; slot < m_buttons.size(); ++slot) {
        const SToolBarButton& b = kToolBarButtons[slot];
        auto button = std::make_unique<CBitmapButtonCustom>(b.normal, b.hover, b.scale);
        if (!button->SubclassDlgItem(static_cast<int>(b.control), this)) continue;
        if (slot == 0) button->ShowWindow(ui::SW_HIDE);
        m_toolTip.AddTool(button.get(), button->GetWindowText());
        button->SetDrawnWidth(button->GetClientRect().Width());
        m_buttons[slot] = std::move(button);
    }
    m_toolTip.Activate(true);
    LayoutButtons(GetClientRect().Width());
}

CBitmapButtonCustom* CReportModelViewToolBar::GetButton(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Shows the page even when the tab is already current, unlike a click on it; an index out of range
// is ignored.
void CReportModelViewToolBar::SelectTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(m_tabs.size())) return;
    m_currentTab = tab;
    Invalidate();
    m_view.ShowPage(m_tabs[static_cast<size_t>(tab)]);
}

void CReportModelViewToolBar::EnableButton(int id, bool enable) {
    if (ui::Window* button = GetDlgItem(id)) button->EnableWindow(enable);
}

bool CReportModelViewToolBar::IsButtonEnabled(int id) const {
    const ui::Window* button = GetDlgItem(id);
    return button && button->IsWindowEnabled();
}

// The first match wins. PaintTabs records a tab's close area before the tab area around it, so a
// click on the cross closes and does not select.
const STabHitArea* CReportModelViewToolBar::HitAreaAt(ui::Point at) const {
    for (const STabHitArea& area : m_hitAreas)
        if (ToolBarContains(area.rect, at)) return &area;
    return nullptr;
}

int CReportModelViewToolBar::TabAt(ui::Point at) const {
    for (const STabHitArea& area : m_hitAreas)
        if (area.kind == STabHitArea::kSelectTab && ToolBarContains(area.rect, at)) return area.tab;
    return -1;
}

int CReportModelViewToolBar::GetStripHeight() const {
    const CBitmapButtonCustom* pdf = GetButton(1);
    if (!pdf || !pdf->Exists()) return 0;
    // The strip ends two units above the PDF button: a button top at 26 gives a height of 24.
    return ui::MapWindowPoints(0, GetHandle(), pdf->GetWindowRect()).top - 2;
}

void CReportModelViewToolBar::LayoutButtons(int cx) {
    // All the buttons are needed below, so one missing or destroyed ends the layout with a repaint
    // only.
    for (const auto& button : m_buttons) {
        if (!button || !button->Exists()) {
            Invalidate(true);
            return;
        }
    }
    auto place = [this](int slot) { return ui::MapWindowPoints(0, GetHandle(), m_buttons[static_cast<std::size_t>(slot)]->GetWindowRect()); };
    const ui::Rect slot1 = place(1), slot2 = place(2), slot3 = place(3), slot4 = place(4), slot5 = place(5);
    const ui::Size size1 = m_buttons[1]->GetButtonSize(), size2 = m_buttons[2]->GetButtonSize(), size3 = m_buttons[3]->GetButtonSize();
    const ui::Size printSize = m_buttons[4]->GetButtonSize(), styleSize = m_buttons[5]->GetButtonSize();
    // Centred, but kept clear of slot 3. With cx 600 and a width of 40 this gives 280; with cx
    // 200, slot1.left 5 and slot3.right 110 it gives 115 instead of 80.
    const int printLeft = std::max(cx / 2 - printSize.cx / 2, slot1.left + slot3.right);
    // Leaves the same margin at the right as slot 1 has at the left, but stays at least that
    // margin past the print button when the bar is narrow.
    const int styleLeft = std::max(cx - slot1.left - styleSize.cx, printLeft + printSize.cx + slot1.left);
    constexpr unsigned kFlags = ui::SWP_NOZORDER | ui::SWP_NOACTIVATE;
    ui::HDWP batch = ui::BeginDeferWindowPos(5);
    batch = ui::DeferWindowPos(batch, m_buttons[1]->GetHandle(), 0, slot1.left, slot1.top, size1.cx, size1.cy, kFlags);
    batch = ui::DeferWindowPos(batch, m_buttons[3]->GetHandle(), 0, slot3.left, slot3.top, size3.cx, size3.cy, kFlags);
    batch = ui::DeferWindowPos(batch, m_buttons[2]->GetHandle(), 0, slot2.left, slot2.top, size2.cx, size2.cy, kFlags);
    batch = ui::DeferWindowPos(batch, m_buttons[4]->GetHandle(), 0, printLeft, slot4.top, printSize.cx, printSize.cy, kFlags);
    batch = ui::DeferWindowPos(batch, m_buttons[5]->GetHandle(), 0, styleLeft, slot5.top, styleSize.cx, styleSize.cy, kFlags);
    ui::EndDeferWindowPos(batch);
    PlaceReopenButton();
    m_erasePending = true;
}

// A hidden button is not moved, so CloseTab has to show it before calling this.
void CReportModelViewToolBar::PlaceReopenButton() {
    CBitmapButtonCustom* reopen = GetButton(0);
    if (!reopen || !reopen->Exists() || !reopen->IsWindowVisible()) return;
    const ui::Size size = reopen->GetButtonSize();
    ui::SetWindowPos(reopen->GetHandle(), 0, GetClientRect().right - 52, 1, size.cx, size.cy, ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

// The point 0,0 stands for a mouse outside the window, as WM_MOUSELEAVE stores it, so that one
// pixel never highlights anything.
bool CReportModelViewToolBar::MouseIn(const ui::Rect& r) const {
    return !(m_mouse.x == 0 && m_mouse.y == 0) && ToolBarContains(r, m_mouse);
}

void CReportModelViewToolBar::OnPaint(ui::DC& dc) {
    const ui::Rect client = GetClientRect();
    PaintItemBuffered(dc, client.Width(), client.Height(), [this](ui::DC& target) { PaintTabs(target); });
}

void CReportModelViewToolBar::PaintTabs(ui::DC& dc) {
    const int h = GetStripHeight();
    const int m = h / 2;
    m_hitAreas.clear();
    const unsigned long normal = ui::GetSysColor(ui::COLOR_MENUBAR);
    const ui::Rect client = GetClientRect();
    dc.FillSolidRect(client, normal);
    const int R = client.right;

    const ui::Rect left{0, 0, kScrollAreaWidth, h};
    dc.FillSolidRect(left, MouseIn(left) ? kToolBarHover : normal);
    dc.DrawSmoothLine(14, m - 5, 4, m, 1.5, 0);
    dc.DrawSmoothLine(4, m, 14, m + 5, 1.5, 0);
    m_hitAreas.push_back({0, STabHitArea::kScrollLeft, left});
    const ui::Rect right{R - kScrollAreaWidth, 0, R, h};
    dc.FillSolidRect(right, MouseIn(right) ? kToolBarHover : normal);
    dc.DrawSmoothLine(R - 14, m - 5, R - 4, m, 1.5, 0);
    dc.DrawSmoothLine(R - 4, m, R - 14, m + 5, 1.5, 0);
    m_hitAreas.push_back({0, STabHitArea::kScrollRight, right});
    dc.FillSolidRect({kScrollAreaWidth, 4, kScrollAreaWidth + 1, h - 4}, kToolBarGrey);

    const int count = static_cast<int>(m_tabs.size());
    int x = kScrollAreaWidth;
    int currentLeft = -1, currentRight = -1;
    for (int i = std::max(m_firstVisibleTab, 0); i < count && x < R - kTabsRightReserve; ++i) {
        const ui::LogFont previous = dc.SelectFont(i == m_currentTab ? m_currentTabFont : m_tabFont);
        dc.SetTextColor(0);
        const std::u16string& title = m_tabs[static_cast<std::size_t>(i)]->GetTitle().Str();
        ui::Rect measure{0, 0, 0, 0};
        dc.DrawText(title, measure, ui::DT_CALCRECT | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
        // This is the tab's right edge, not its width. With x at 20 and a title 60 wide it is 106:
        // the text may run from 24 to 96, and the cross takes 92 to 102.
        int w = x + measure.Width() + 26;
        // The last tab drawn decides: this stays true only if it is the final one and is not cut
        // below. Scrolling right depends on it.
        m_allTabsShown = i == count - 1;
        if (w > R - kTabsRightReserve) {
            w = R - kTabsRightReserve;
            m_allTabsShown = false;
        }
        const ui::Rect layout{x + 4, m - 7, x + 4 + std::max(w - x - 14, 0), m - 7 + h - 6};
        // The first call gives the box that the highlight fills; the title is drawn again
        // afterwards, because the fill would cover it.
        const ui::Rect box = dc.DrawTextCut(title, layout, true);
        dc.FillSolidRect({box.left, 0, box.right, h}, MouseIn(box) ? kToolBarHover : normal);
        dc.DrawTextCut(title, layout);
        dc.FillSolidRect({w, 4, w + 1, h - 4}, kToolBarGrey);
        // A cut tab has no cross, and neither has the only tab left.
        if (w < R - kTabsRightReserve && count >= 2) {
            const ui::Rect close{w - 14, 0, w - 4, h};
            dc.FillSolidRect(close, MouseIn(close) ? kToolBarHover : normal);
            const int n = (h + 2) / 2;
            const bool current = i == m_currentTab;
            const double width = current ? 2.0 : 1.0;
            const unsigned long color = current ? 0 : kToolBarGrey;
            dc.DrawSmoothLine(w - 14, n - 6, w - 4, n + 3, width, color);
            dc.DrawSmoothLine(w - 4, n - 6, w - 14, n + 3, width, color);
            m_hitAreas.push_back({i, STabHitArea::kCloseTab, close});
        }
        m_hitAreas.push_back({i, STabHitArea::kSelectTab, {x, 0, w, h}});
        if (i == m_currentTab) currentLeft = x, currentRight = w;
        dc.SelectFont(previous);
        x = w;
    }
    // Drawn after the loop, over the finished tabs; currentLeft is still -1 when the current tab
    // is scrolled out of view or there is none.
    if (currentLeft >= 0) dc.DrawSmoothLine(currentLeft + 1, 0, currentRight - 2, 0, 4, ui::Rgb(0, 0, 255));
}

void CReportModelViewToolBar::OnLeftButtonDown(ui::Point at) {
    const STabHitArea* area = HitAreaAt(at);
    if (!area) return;
    const int count = static_cast<int>(m_tabs.size());
    switch (area->kind) {
    case STabHitArea::kScrollLeft:
        if (m_firstVisibleTab > 0) --m_firstVisibleTab;
        break;
    case STabHitArea::kScrollRight:
        if (!m_allTabsShown && m_firstVisibleTab + 1 < count) ++m_firstVisibleTab;
        break;
    case STabHitArea::kCloseTab:
        if (area->tab >= 0 && area->tab < count) CloseTab(m_tabs[static_cast<std::size_t>(area->tab)]);
        // CloseTab does its own repaint, and the tab numbers in the hit areas may no longer fit
        // after it.
        return;
    case STabHitArea::kSelectTab:
        if (area->tab >= 0 && area->tab < count && area->tab != m_currentTab) {
            m_currentTab = area->tab;
            m_view.ShowPage(m_tabs[static_cast<std::size_t>(m_currentTab)]);
        }
        break;
    default: return;
    }
    m_erasePending = true;
    Invalidate(true);
}

void CReportModelViewToolBar::CloseTab(CReportPageData* page) {
    if (m_tabs.empty()) return;
    auto found = std::find(m_tabs.begin(), m_tabs.end(), page);
    if (found == m_tabs.end()) return;
    const int k = static_cast<int>(found - m_tabs.begin());
    m_closedTabs.emplace_back(k, page);
    m_tabs.erase(found);
    const int count = static_cast<int>(m_tabs.size());
    // Keeps the selection on the same page when a tab before it goes: with current 2, closing 0
    // gives 1. If the current tab was the last, its left neighbour follows; if it was the only
    // one, the index becomes -1 and the view is given null.
    if (k < m_currentTab) --m_currentTab;
    if (m_currentTab >= count) --m_currentTab;
    if (m_firstVisibleTab >= count && m_firstVisibleTab > 0) --m_firstVisibleTab;
    m_view.ShowPage(m_currentTab >= 0 ? m_tabs[static_cast<std::size_t>(m_currentTab)] : nullptr);
    if (CBitmapButtonCustom* reopen = GetButton(0)) {
        reopen->ShowWindow(ui::SW_SHOW);
        PlaceReopenButton();
    }
    m_erasePending = true;
    Invalidate(true);
}

void CReportModelViewToolBar::ReopenTab() {
    if (m_closedTabs.empty()) return;
    // Copied, so that both values outlast pop_back.
    auto [k, page] = m_closedTabs.back();
    m_closedTabs.pop_back();
    // Other tabs may have gone since: a page closed at 3 goes to 2 when only two tabs are left.
    k = std::clamp(k, 0, static_cast<int>(m_tabs.size()));
    m_tabs.insert(m_tabs.begin() + k, page);
    m_currentTab = k;
    m_view.ShowPage(page);
    if (CBitmapButtonCustom* reopen = GetButton(0)) reopen->ShowWindow(m_closedTabs.empty() ? ui::SW_HIDE : ui::SW_SHOW);
    Invalidate(true);
}

bool CReportModelViewToolBar::PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    m_toolTip.RelayEvent(msg, wParam, lParam);
    return ui::FormView::PreTranslateMessage(msg, wParam, lParam);
}

ui::LResult CReportModelViewToolBar::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_MOUSEMOVE:
        m_mouse = ToolBarPoint(lParam);
        // Windows reports one leave for each request, so tracking is asked for again after
        // WM_MOUSELEAVE has cleared the flag.
        if (!m_tracking) m_tracking = ui::TrackMouseEvent(GetHandle(), ui::TME_LEAVE);
        break;
    case ui::WM_MOUSELEAVE:
        m_mouse = {0, 0};
        m_tracking = false;
        break;
    case ui::WM_LBUTTONDOWN:
        // Only the left button alone picks, scrolls or closes.
        if (wParam == ui::MK_LBUTTON) OnLeftButtonDown(ToolBarPoint(lParam));
        break;
    case ui::WM_SIZE: {
        const ui::LResult r = ui::FormView::WindowProc(msg, wParam, lParam);
        LayoutButtons(static_cast<int>(lParam & 0xFFFF));
        return r;
    }
    case ui::WM_ERASEBKGND:
        // Returning 1 says the background is already erased, which avoids flicker on the timer's
        // repaints. Only when m_erasePending is set is one real erase let through.
        if (!m_erasePending) return 1;
        m_erasePending = false;
        break;
    case ui::WM_DRAWITEM: {
        auto* item = reinterpret_cast<ui::DrawItem*>(lParam);
        if (!item || !item->dc) break;
        for (const auto& button : m_buttons) {
            if (button && button->GetDlgCtrlID() == item->ctlId) {
                button->DrawButton(*item->dc);
                return 1;
            }
        }
        break;
    }
    case ui::WM_COMMAND:
        if (ui::HiWord(wParam) == ui::BN_CLICKED) {
            switch (ui::LoWord(wParam)) {
            case res::IDC_REPORT_REOPEN_TAB: ReopenTab(); return 0;
            case res::IDC_REPORT_STYLE: ShowReportStyleDialog(m_view); return 0;
            case res::IDC_REPORT_EXPORT_PDF: m_view.ExportWithDialog(kReportFileTypePdf); return 0;
            case res::IDC_REPORT_EXPORT_XLS: m_view.ExportWithDialog(kReportFileTypeXls); return 0;
            case res::IDC_REPORT_EXPORT_TEXT: m_view.ExportWithDialog(kReportFileTypeText); return 0;
            case res::IDC_REPORT_PRINT: m_view.OnPrintCommand(); return 0;
            default: break;
            }
        }
        break;
    default: break;
    }
    return ui::FormView::WindowProc(msg, wParam, lParam);
}
