/*
 * Builds and arranges the window of an open report, and holds the hook through which the style
 * dialog runs. CreateView leads to WM_CREATE, where OnCreate makes the toolbar, adds a tab for
 * each page of the model and shows the first page. ShowPage replaces the splitter, and its panes
 * with it, for the page to be shown, and Layout then fits it under the toolbar. The view shares
 * ownership of the model, so the pages that the panes display live at least as long as the view's
 * windows.
 */
#include "reportwindows/CReportModelView.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/ReportWindows.h"

#include <algorithm>

namespace {

ReportStyleDialogRunner& StyleDialogRunner() {
    static ReportStyleDialogRunner runner;
    return runner;
}

} // namespace

ReportStyleDialogRunner SetReportStyleDialogRunner(ReportStyleDialogRunner runner) {
    // The replaced runner goes back to the caller, who can install it again later. An empty
    // function switches the dialog off, as ShowReportStyleDialog tests for one.
    return std::exchange(StyleDialogRunner(), std::move(runner));
}

void ShowReportStyleDialog(CReportModelView& view) {
    if (StyleDialogRunner()) StyleDialogRunner()(view);
}

CReportModelView::CReportModelView(std::shared_ptr<CReportModel> model, const CFileSpec& sourceFile,
                                   CReportModelFrame* frame)
    : m_model(std::move(model)), m_sourceFile(sourceFile), m_toolBar(std::make_unique<CReportModelViewToolBar>(*this)),
      m_frame(frame) {}

CReportModelView::~CReportModelView() {
    // The child windows go before the view's own window. m_pagesToPrint holds plain pointers into
    // the model, and the model itself is released after this body, as a member.
    m_splitter.reset();
    m_currentPrintPage.reset();
    m_printQueue.clear();
    m_pagesToPrint.clear();
    m_toolBar.reset();
    DestroyWindow();
}

bool CReportModelView::CreateView(ui::Window* parent, const ui::Rect& rect, int id) {
    // WM_CREATE is handled inside Create, so on success the toolbar and the first page are already
    // in place. When OnCreate answers -1, Windows destroys the window again and the call fails.
    return Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE, rect, parent, id) && Exists();
}

int CReportModelView::OnCreate() {
    ui::DragAcceptFiles(GetHandle(), true);
    SetWindowText(u"Report View");
    if (!m_toolBar->CreateToolBar()) return -1;
    if (m_model && m_model->IsFromDataFile()) {
        for (unsigned id : {res::IDC_REPORT_EXPORT_PDF, res::IDC_REPORT_EXPORT_XLS, res::IDC_REPORT_EXPORT_TEXT,
                            res::IDC_REPORT_PRINT})
            m_toolBar->EnableButton(static_cast<int>(id), false);
    }
    m_splitter = std::make_unique<CReportModelSplitterWnd>(this);
    m_splitter->Attach(nullptr);
    CReportPageData* first = nullptr;
    if (m_model) {
        for (auto it = m_model->PagesBegin(); it != m_model->PagesEnd(); ++it) {
            CReportPageData* page = it->get();
            // Axes are updated before ShowPage makes the first page window. Only the page's direct
            // items are looked at.
            for (auto item = page->ItemsBegin(); item != page->ItemsEnd(); ++item)
                if (auto* graph = dynamic_cast<CReportGraphData*>(item->get())) graph->UpdateAxes();
            m_toolBar->AddPageTab(page);
            // Without a current tab the first one added is selected, so the ShowPage call below
            // finds tab 0 already current.
            if (m_toolBar->GetCurrentTab() < 0) m_toolBar->SetCurrentTab(0);
            if (!first) first = page;
        }
    }
    m_toolBar->Invalidate();
    // An empty document shows the toolbar alone.
    ShowPage(first);
    Layout();
    return 0;
}

void CReportModelView::ShowPage(CReportPageData* page) {
    // The old splitter goes first, even for a null page. Assigning a new one over it would for a
    // moment leave two children with the same kSplitterId.
    m_splitter.reset();
    if (!page || !Exists()) return;
    // A page shown by the program, not by a click, still has its tab highlighted.
    const auto& tabs = m_toolBar->GetPageTabs();
    const auto tab = std::find(tabs.begin(), tabs.end(), page);
    // With tab 0 current, a call for the third page finds index 2 and moves the highlight there.
    // After a click the tab may already be current, and the toolbar is then not repainted.
    if (tab != tabs.end() && static_cast<int>(tab - tabs.begin()) != m_toolBar->GetCurrentTab()) {
        m_toolBar->SetCurrentTab(static_cast<int>(tab - tabs.begin()));
        m_toolBar->Invalidate();
    }
    m_splitter = std::make_unique<CReportModelSplitterWnd>(this);
    m_splitter->Attach(page);
    Layout();
}

void CReportModelView::Layout() {
    // WM_SIZE can arrive while the window is being created, before the toolbar's window exists.
    if (!Exists() || !m_toolBar->Exists()) return;
    // The toolbar keeps its own height and the splitter gets the rest: in a client area 600 high,
    // a toolbar of 30 leaves the splitter 570 rows from 30 down.
    const int t = m_toolBar->GetWindowRect().Height();
    const ui::Rect c = GetClientRect();
    constexpr unsigned kFlags = ui::SWP_NOZORDER | ui::SWP_NOACTIVATE | ui::SWP_NOOWNERZORDER;
    ui::HDWP batch = ui::BeginDeferWindowPos(2);
    batch = ui::DeferWindowPos(batch, m_toolBar->GetHandle(), 0, c.left, c.top, c.right - c.left, t, kFlags);
    if (m_splitter && m_splitter->Exists())
        batch = ui::DeferWindowPos(batch, m_splitter->GetHandle(), 0, c.left, c.top + t, c.right - c.left,
                                   c.bottom - c.top - t, kFlags);
    ui::EndDeferWindowPos(batch);
}

ui::LResult CReportModelView::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_CREATE:
        ui::Window::WindowProc(msg, wParam, lParam);
        // The result has to be passed on, since -1 is what makes Windows give up the creation.
        return OnCreate();
    case ui::WM_SIZE: {
        const ui::LResult r = ui::Window::WindowProc(msg, wParam, lParam);
        Layout();
        return r;
    }
    case ui::WM_SETFOCUS:
        // The splitter hands the message on to its panes; the view itself does nothing else with
        // the focus.
        if (m_splitter && m_splitter->Exists()) m_splitter->SendMessage(ui::WM_SETFOCUS, wParam, 0);
        return 0;
    default: return ui::Window::WindowProc(msg, wParam, lParam);
    }
}
