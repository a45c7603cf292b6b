/*
 * Divides a report page between a header pane and a body pane and lets the user move the border.
 * Attach makes the panes with empty rectangles, and Layout gives them their places from the
 * window's size and the split ratio. WM_SIZE updates that size and lays out again; a finished drag
 * changes the ratio, lays out again and stores the ratio as the shared splitter fraction, from
 * which the constructor takes its start value. Painting uses the same bar position as the layout,
 * so both follow GetBarTop.
 */
#include "reportwindows/CReportModelSplitterWnd.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportPageWin.h"

#include <algorithm>
#include <cmath>

CReportModelSplitterWnd::CReportModelSplitterWnd(ui::Window* view) : m_ratio(GetSplitterFraction()) {
    if (Create(ui::WindowKind::Generic, u"CReportPageWinFrame", ui::WS_CHILD | ui::WS_VISIBLE, {}, view, kSplitterId))
        ui::SetClassCursor(GetHandle(), ui::IDC_SIZENS);
}

CReportModelSplitterWnd::~CReportModelSplitterWnd() {
    // The panes are child windows of this one, so their objects go first, while the parent window
    // still exists.
    m_bodyPane.reset();
    m_headerPane.reset();
    DestroyWindow();
}

int CReportModelSplitterWnd::GetBarTop() const {
    // The ratio applies to the height left over after the bar: with a height of 405 and a ratio of
    // 0.25 the bar starts at 400 * 0.25 = 100. WM_SIZE keeps the height at 5 or more, so the
    // product is not negative for a ratio from 0 to 1.
    return static_cast<int>(std::trunc((m_height - kBarHeight) * m_ratio));
}

void CReportModelSplitterWnd::Attach(CReportPageData* page) {
    if (page && page->GetHeader()) {
        m_headerPane.reset();
        m_headerPane = std::make_unique<CReportPageWin>(0);
        m_headerPane->Attach(page);
        m_headerPane->CreatePageWindow(page->GetTitle(), {}, this);
    }
    // The old pane is destroyed before the new one is made, so two body panes are never children
    // of the splitter at once.
    m_bodyPane.reset();
    m_bodyPane = std::make_unique<CReportPageWin>(1);
    if (page) {
        m_bodyPane->Attach(page);
        m_bodyPane->CreatePageWindow(page->GetTitle(), {}, this);
    } else {
        // The pane of a splitter without a page; its title is never shown.
        m_bodyPane->CreatePageWindow(CStr(u"EmprtBottom"), {}, this);
    }
    Layout();
}

void CReportModelSplitterWnd::Layout() {
    if (!Exists()) return;
    const int y = GetBarTop();
    constexpr unsigned kFlags = ui::SWP_NOZORDER | ui::SWP_NOACTIVATE | ui::SWP_NOOWNERZORDER;
    // Both moves are collected and applied together. DeferWindowPos may return a different handle,
    // so each result has to replace `batch`.
    ui::HDWP batch = ui::BeginDeferWindowPos(2);
    if (m_headerPane && m_headerPane->Exists())
        batch = ui::DeferWindowPos(batch, m_headerPane->GetHandle(), 0, 0, 0, m_width, y, kFlags);
    if (m_bodyPane && m_bodyPane->Exists()) {
        // The body starts right under the four painted rows. With a height of 405 and the bar at
        // 100, the header takes rows 0 to 99, the bar 100 to 103 and the body 301 rows from 104.
        // With a ratio of 1 the body still keeps one row.
        if (m_headerPane) batch = ui::DeferWindowPos(batch, m_bodyPane->GetHandle(), 0, 0, y + 4, m_width, m_height - y - 4, kFlags);
        else batch = ui::DeferWindowPos(batch, m_bodyPane->GetHandle(), 0, 0, 0, m_width, m_height, kFlags);
    }
    ui::EndDeferWindowPos(batch);
}

// Without a pen the rectangle fills y to y + 3: the bar is four grey rows. Without a header
// pane it is white, under the body pane.
void CReportModelSplitterWnd::OnPaint(ui::DC& dc) {
    const int y = GetBarTop();
    const ui::Pen pen = dc.SelectPen({ui::PS_NULL, 0, 0});
    const ui::Brush brush =
        dc.SelectBrush({ui::Brush::Solid, ui::HS_HORIZONTAL, m_headerPane ? ui::Rgb(192, 192, 192) : ui::Rgb(255, 255, 255)});
    dc.Rectangle({0, y, m_width, y + kBarHeight});
    // The previous brush and pen go back into the DC, which the caller goes on owning.
    dc.SelectBrush(brush);
    dc.SelectPen(pen);
}

void CReportModelSplitterWnd::OnButtonDown(int x, int y) {
    const int bar = GetBarTop();
    if (m_dragging || y < bar || y > bar + kBarHeight) return;
    m_dragging = true;
    m_dragX = x;
    m_dragY = y;
    // With the mouse captured, the button's release reaches this window even when the pointer is
    // over a pane or outside the window.
    ui::SetCapture(GetHandle());
}

void CReportModelSplitterWnd::OnButtonUp(int, int y) {
    if (!m_dragging) return;
    m_dragging = false;
    ui::ReleaseCapture();
    // Below 6 the divisor in the next statement, height less 5, would be 0.
    if (m_height < 6) return;
    // The distance dragged is turned into a share of the usable height and added to the old ratio.
    // With a height of 405, a ratio of 0.25 and a drag 100 pixels down, it becomes 0.25 + 100 /
    // 400 = 0.5 and the bar moves from 100 to 200. The clamp covers releases beyond the window's
    // edges.
    m_ratio = std::clamp(m_ratio + static_cast<double>(y - m_dragY) / (m_height - kBarHeight), 0.0, 1.0);
    Invalidate(false);
    Layout();
    // Every later splitter starts here.
    SetSplitterFraction(m_ratio);
}

ui::LResult CReportModelSplitterWnd::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    const int x = static_cast<short>(ui::LoWord(static_cast<std::uintptr_t>(lParam)));
    // The cast to short keeps the sign: during a captured drag the pointer may be above the
    // window, and a word of 65526 then means -10.
    const int y = static_cast<short>(ui::HiWord(static_cast<std::uintptr_t>(lParam)));
    switch (msg) {
    case ui::WM_SIZE: {
        ui::Window::WindowProc(msg, wParam, lParam);
        const int cx = static_cast<int>(ui::LoWord(static_cast<std::uintptr_t>(lParam)));
        const int cy = static_cast<int>(ui::HiWord(static_cast<std::uintptr_t>(lParam)));
        // A collapsed window reports 0 by 0. The lower limits of 1 and 5 keep the sizes that
        // Layout works out from becoming negative.
        m_width = cx > 0 ? cx : 1;
        m_height = cy >= kBarHeight ? cy : kBarHeight;
        Layout();
        return 0;
    }
    case ui::WM_ERASEBKGND: {
        if (auto* dc = reinterpret_cast<ui::DC*>(wParam)) {
            const ui::Pen pen = dc->SelectPen({ui::PS_NULL, 0, 0});
            const ui::Brush brush = dc->SelectBrush({ui::Brush::Solid, ui::HS_HORIZONTAL, ui::Rgb(255, 255, 255)});
            dc->Rectangle({0, 0, m_width, m_height});
            dc->SelectBrush(brush);
            dc->SelectPen(pen);
        }
        ui::Window::WindowProc(msg, wParam, lParam);
        // A result of 1 tells Windows that the background has been erased.
        return 1;
    }
    case ui::WM_LBUTTONDOWN:
        ui::Window::WindowProc(msg, wParam, lParam);
        OnButtonDown(x, y);
        return 0;
    case ui::WM_LBUTTONUP:
        ui::Window::WindowProc(msg, wParam, lParam);
        OnButtonUp(x, y);
        return 0;
    case ui::WM_SETFOCUS:
        if (m_headerPane && m_headerPane->Exists()) m_headerPane->SendMessage(ui::WM_SETFOCUS, wParam, 0);
        if (m_bodyPane && m_bodyPane->Exists()) m_bodyPane->SendMessage(ui::WM_SETFOCUS, wParam, 0);
        return 0;
    case ui::WM_MOUSEWHEEL: return 0;  // consumed
    default: return ui::Window::WindowProc(msg, wParam, lParam);
    }
}
