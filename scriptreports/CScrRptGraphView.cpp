/*
 * Shows a graph item in a window inside the host and refills it whenever the observed table
 * reports a change. Construction sets up the axes and curves, creates the window, registers as
 * observer and then does the first fill. Refill and Layout share a busy flag: a request that
 * arrives while either runs is noted as pending instead of being carried out inside it.
 */
#include "scriptreports/CScrRptGraphView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/ItemRect.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "scriptreports/CScrRptGraph.h"

namespace {
constexpr unsigned long kGraphViewWhite = 0xFFFFFF;
constexpr int kGraphViewRectChanged = 3;
constexpr int kGraphViewShow = 5;
} // namespace

CScrRptGraphView::CScrRptGraphView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptGraph& item,
                                   const SScrDataSet* dataSet, const CScrCollTableData* table)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kGraphViewWhite), m_host(host ? host : parent),
      m_item(item), m_dataSet(dataSet),
      // Observers are registered on the table; its records are not changed here.
      m_data(const_cast<CScrCollTableData*>(table)), m_model(std::make_unique<CReportModel>(CStr(u"KRX Graph Report Model"))),
      m_graph(std::make_unique<CReportGraphData>()), m_window(std::make_unique<CReportGraphWin>()) {
    m_graph->ResetPlacement();
    m_item.SetUpGraph(*m_graph);
    m_graph->UpdateAxes();
    m_window->CreateItemWindow(m_graph.get(), m_host);
    if (m_host && m_window->GetHandle()) m_window->MoveWindow(m_host->GetClientRect(), true);
    // Close later calls RemoveObserver on this table, so the table has to exist until then.
    if (m_data) {
        m_data->AddObserver(this);
        m_registered = true;
    }
    ui::Application::Instance().BeginWaitCursor();
    OnTableDataChanged();
    ui::Application::Instance().EndWaitCursor();
}

CScrRptGraphView::~CScrRptGraphView() { Close(); }

void CScrRptGraphView::Refill() {
    m_busy = true;
    ++m_refills;
    m_item.FillGraph(*m_graph, m_dataSet, m_data);
    m_graph->UpdateAxes();
    if (m_probe) m_probe();
    // A layout requested during the fill updates the window itself, so it replaces the range
    // update. The busy flag must be cleared first, or Layout would only mark itself pending again.
    if (m_layoutPending) {
        m_busy = false;
        Layout();
        return;
    }
    if (m_window) m_window->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    m_busy = false;
}

// Changes that arrive during a fill collapse into one flag, so several of them cost a single
// further refill. An empty table returns early and leaves the curves as they are.
void CScrRptGraphView::OnTableDataChanged() {
    if (m_busy) {
        m_dataPending = true;
        return;
    }
    m_dataPending = false;
    if (!m_data || m_data->GetTotalPoints() == 0) return;
    Refill();
    if (m_dataPending) {
        m_dataPending = false;
        Refill();
    }
}

void CScrRptGraphView::Layout() {
    if (m_busy) {
        m_layoutPending = true;
        return;
    }
    m_busy = true;
    m_layoutPending = false;
    ++m_layouts;
    if (m_host) {
        const ui::Rect client = m_host->GetClientRect();
        m_graph->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
        if (m_window && m_window->GetHandle()) {
            // The window reaches past the host's edges so that the graph's frame lines fall outside it.
            m_window->MoveWindow(ui::Rect{client.left, client.top, client.right + 33, client.bottom + 10}, true);
            m_window->OnItemUpdate(kGraphViewRectChanged);
            m_window->ShowWindow(kGraphViewShow);
        }
    }
    // The probe runs while the flag is still set, so a layout or data change it triggers is only
    // noted.
    if (m_probe) m_probe();
    m_busy = false;
}

// Can be called more than once: the registration flag and the window handle are tested first, and
// the destructor calls it again.
void CScrRptGraphView::Close() {
    if (m_registered && m_data) m_data->RemoveObserver(this);
    m_registered = false;
    if (m_window && m_window->GetHandle()) m_window->DestroyWindow();
}

std::unique_ptr<CVHDrawView> CScrRptGraph::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                      const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                      const std::shared_ptr<CSampleLog>&) {
    return std::make_unique<CScrRptGraphView>(parent, host, rect, *this, dataSet, table);
}
