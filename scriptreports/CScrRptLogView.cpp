/*
 * Shows the sample log as a report page placed over a host window. The constructor builds the
 * page, creates its window, subscribes to the log and then fits both to the host. When the log
 * reports an entry, OnLogChanged builds a new model and page, refits them and updates the window.
 * Close ends the subscription and destroys the window.
 */
#include "scriptreports/CScrRptLogView.h"

#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ItemRect.h"
#include "reportwindows/CReportPageWin.h"
#include "samplereport/SampleLogReport.h"
#include "schedule/document/CScrRpt.h"

namespace {
constexpr unsigned long kWhite = 0xFFFFFF;
}

CScrRptLogView::CScrRptLogView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, CScrRpt& report,
                               std::shared_ptr<CSampleLog> log)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kWhite), m_host(host), m_report(report), m_log(std::move(log)),
      m_pageWin(std::make_unique<CReportPageWin>(2)) {
    BuildPage();
    const ui::Rect client = m_host ? m_host->GetClientRect() : ui::Rect{};
    m_pageWin->CreatePageWindow(m_report.GetName(), client, m_host ? m_host : parent);
    if (m_log) {
        m_log->AddListener(this);
        m_registered = true;
    }
    FitToHost();
}

CScrRptLogView::~CScrRptLogView() { Close(); }

void CScrRptLogView::BuildPage() {
    // The page is made anew from the log: the model keeps the table in step with its page.
    auto model = std::make_unique<CReportModel>(CStr(u"KRX Log Report Model"));
    m_page = model->AddPage(m_report.GetName());
    m_table = m_page && m_log ? AddSampleLogTable(*m_log, m_page, nullptr) : nullptr;
    if (m_page) m_pageWin->Attach(m_page);
    // Assigned last, because this destroys the previous model: by now the window has been attached
    // to the new page.
    m_model = std::move(model);
}

void CScrRptLogView::OnLogChanged() {
    // An empty log leaves the page as it is.
    if (!m_log || m_log->GetEntryCount() == 0 || !m_pageWin) return;
    BuildPage();
    FitToHost();
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

void CScrRptLogView::FitToHost() {
    if (!m_host || !m_pageWin) return;
    const ui::Rect client = m_host->GetClientRect();
    if (m_table) m_table->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
    if (m_pageWin->GetHandle()) m_pageWin->MoveWindow(client, true);
    m_pageWin->Update(0);
}

void CScrRptLogView::Close() {
    // Close can run from the draw hook and again from the destructor; the cleared flag and the
    // handle test make the second call do nothing.
    if (m_registered && m_log) m_log->RemoveListener(this);
    m_registered = false;
    if (m_pageWin && m_pageWin->GetHandle()) m_pageWin->DestroyWindow();
}
