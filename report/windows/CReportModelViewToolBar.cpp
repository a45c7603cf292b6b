/*
 * Paints the strip of page tabs and turns clicks on it into page changes. Painting measures the
 * titles and records one rectangle per tab, and a left click is looked up in those rectangles, so
 * tabs can be hit only after a paint. Choosing a tab marks it, asks for a repaint and hands its
 * page to the view, which is held by reference and has to outlive its use here.
 */
#include "report/windows/CReportModelViewToolBar.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportPageData.h"
#include "report/windows/CReportModelView.h"
#include "resources/ids/ReportWindows.h"

namespace {
constexpr int kTabHeight = 22;
constexpr int kFirstTabX = 18;
} // namespace

CReportModelViewToolBar::CReportModelViewToolBar(CReportModelView& view) : m_view(view) {}

CReportModelViewToolBar::~CReportModelViewToolBar() = default;

bool CReportModelViewToolBar::CreateToolBar() {
    return CreateForm(res::IDD_REPORT_VIEW_TOOLBAR, &m_view, {}, static_cast<int>(res::IDD_REPORT_VIEW_TOOLBAR),
                      ui::WS_VISIBLE);
}

void CReportModelViewToolBar::SelectTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(m_tabs.size())) return;
    // Set before the view is called, so that code asking for the current tab while the page is
    // being shown gets the new one.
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

int CReportModelViewToolBar::TabAt(ui::Point at) const {
    for (size_t i = 0; i < m_tabAreas.size(); ++i) {
        const ui::Rect& r = m_tabAreas[i];
        // Right and bottom edges are excluded: where one tab ends at x = 104 and the next begins
        // there, pixel 104 belongs to the next.
        if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

void CReportModelViewToolBar::OnPaint(ui::DC& dc) {
    const ui::Rect client = GetClientRect();
    dc.FillSolidRect({0, 0, client.right, kTabHeight}, ui::GetSysColor(ui::COLOR_BTNFACE));
    // The areas are rebuilt with each paint because widths depend on the titles and on the heavier
    // font of the current tab.
    m_tabAreas.clear();
    int x = kFirstTabX;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        const bool current = static_cast<int>(i) == m_currentTab;
        ui::LogFont font;
        font.height = -12;
        font.weight = current ? 600 : 400;
        const ui::LogFont previous = dc.SelectFont(font);
        dc.SetTextColor(0);
        const std::u16string& title = m_tabs[i]->GetTitle().Str();
        // A right edge, not a width: x = 18 and a title 60 wide give 104, with the text running
        // from 26 to 86.
        const int w = x + dc.GetTextExtent(title).cx + 26;
        dc.FillSolidRect({x, 2, w, kTabHeight}, current ? ui::Rgb(255, 255, 255) : ui::Rgb(225, 225, 225));
        dc.TextOut(x + 8, 5, title);
        // Drawn after the tab's face, since it covers the top rows of it.
        if (current) dc.FillSolidRect({x + 1, 0, w - 2, 4}, ui::Rgb(0, 0, 255));
        dc.SelectFont(previous);
        m_tabAreas.push_back({x, 0, w, kTabHeight});
        x = w;
    }
}

ui::LResult CReportModelViewToolBar::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == ui::WM_LBUTTONDOWN) {
        // The casts to short keep the sign, so a coordinate word of 0xFFFF becomes -1 and not
        // 65535.
        const int tab = TabAt({static_cast<short>(ui::LoWord(static_cast<std::uintptr_t>(lParam))),
                               static_cast<short>(ui::HiWord(static_cast<std::uintptr_t>(lParam)))});
        if (tab >= 0 && tab != m_currentTab) SelectTab(tab);
        return 0;
    }
    return ui::FormView::WindowProc(msg, wParam, lParam);
}
