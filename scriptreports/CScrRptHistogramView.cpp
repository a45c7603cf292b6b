/*
 * Shows a histogram item live: a graph object holds the axes and curves, a graph window presents
 * it over the host, and change notices from the table trigger a recount. The constructor sets up
 * the graph, creates the window on it, registers with the table, then lays out and counts once.
 * Close undoes the registration and destroys the window.
 */
#include "scriptreports/CScrRptHistogramView.h"

#include "platform/ui/Window.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/ItemRect.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "scriptreports/CScrRptHistogram.h"

namespace {
constexpr unsigned long kHistViewWhite = 0xFFFFFF;
constexpr int kHistViewContentChanged = 0, kHistViewShow = 5;
} // namespace

// A null host is replaced by the parent. The item is held by reference, so it must outlive the
// view.
CScrRptHistogramView::CScrRptHistogramView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptHistogram& item,
                                           const SScrDataSet* dataSet, const CScrCollTableData* table)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kHistViewWhite), m_host(host ? host : parent), m_item(item),
      m_dataSet(dataSet),
      // Observers are registered on the table; its records are not changed here.
      m_data(const_cast<CScrCollTableData*>(table)), m_model(std::make_unique<CReportModel>(CStr(u"KRX Histogram Report Model"))),
      m_graph(std::make_unique<CReportGraphData>()), m_window(std::make_unique<CReportGraphWin>()) {
    m_graph->ResetPlacement();
    m_item.SetUpGraph(*m_graph);
    m_graph->UpdateAxes();
    m_window->CreateItemWindow(m_graph.get(), m_host);
    if (m_data) {
        m_data->AddObserver(this);
        m_registered = true;
    }
    Layout();
    OnTableDataChanged();
}

CScrRptHistogramView::~CScrRptHistogramView() { Close(); }

// Each notice recounts from the start, since Count clears the curves first. An empty table leaves
// the graph as it stands.
void CScrRptHistogramView::OnTableDataChanged() {
    if (!m_data || m_data->GetTotalPoints() == 0) return;
    m_item.Count(*m_graph, m_dataSet, m_data);
    m_graph->UpdateAxes();
    if (m_window) m_window->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

void CScrRptHistogramView::Layout() {
    if (!m_host) return;
    const ui::Rect client = m_host->GetClientRect();
    // The graph gets its new rectangle before the window is told to update, and gets it even when
    // there is no window.
    m_graph->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
    if (m_window && m_window->GetHandle()) {
        // The window reaches past the host's edges so that the graph's frame lines fall outside it.
        m_window->MoveWindow(ui::Rect{client.left, client.top, client.right + 33, client.bottom + 10}, true);
        m_window->OnItemUpdate(kHistViewContentChanged);
        m_window->ShowWindow(kHistViewShow);
    }
}

// Can run more than once, from the hook and again from the destructor; the flag and the handle
// test keep a second call from repeating the work. Without the removal, the table would still hold
// an observer that no longer exists.
void CScrRptHistogramView::Close() {
    if (m_registered && m_data) m_data->RemoveObserver(this);
    m_registered = false;
    if (m_window && m_window->GetHandle()) m_window->DestroyWindow();
}

std::unique_ptr<CVHDrawView> CScrRptHistogram::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                          const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                          const std::shared_ptr<CSampleLog>&) {
    return std::make_unique<CScrRptHistogramView>(parent, host, rect, *this, dataSet, table);
}
