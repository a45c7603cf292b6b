/*
 * Shows a statistics table on a one-page report window and keeps it current while data are
 * recorded. Each view's constructor builds model, page, table and window, registers the view as an
 * observer, fits it to the host and fills the table; later notices refill that same table and
 * redraw. The 1-D and 2-D views share one implementation and differ in their title and in the make
 * and fill callbacks bound to their item, while the summary view observes the whole collected
 * data. The CreateView factories pass the item itself, not a copy, so it must outlive the view.
 */
#include "scriptreports/CScrRptStatView.h"

#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ItemRect.h"
#include "reportwindows/CReportPageWin.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrSummarySubRpt.h"
#include "schedule/SScrDataSetList.h"

namespace {
constexpr unsigned long kStatViewWhite = 0xFFFFFF;
}

// Both callbacks capture the item by reference. The make callback runs once during construction,
// but the fill callback is stored and runs again on every refill, so the item has to stay alive
// until the view is gone.
CScrRpt1DStatView::CScrRpt1DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRpt1DStat& item,
                                     const SScrDataSet* dataSet, const CScrCollTableData* table)
    : CScrRpt1DStatView(
          parent, host, rect, u"KRX 1-D Stat Report Model", item.name,
          [&item](CReportPageData& page) { return item.MakeTable(page, nullptr); },
          [&item](CLabelValueTable& t, const SScrDataSet* set, const CScrCollTableData* data) { item.FillTable(t, set, data); },
          dataSet, table) {}

CScrRpt2DStatView::CScrRpt2DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRpt2DStat& item,
                                     const SScrDataSet* dataSet, const CScrCollTableData* table)
    : CScrRpt1DStatView(
          parent, host, rect, u"KRX 2-D Stat Report Model", item.name,
          [&item](CReportPageData& page) { return item.MakeTable(page, nullptr); },
          [&item](CLabelValueTable& t, const SScrDataSet* set, const CScrCollTableData* data) { item.FillTable(t, set, data); },
          dataSet, table) {}

CScrRpt1DStatView::CScrRpt1DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const char16_t* modelTitle,
                                     const CStr& pageTitle, const Make& make, Fill fill, const SScrDataSet* dataSet,
                                     const CScrCollTableData* table)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kStatViewWhite), m_host(host), m_fill(std::move(fill)),
      m_dataSet(dataSet),
      // Observers are registered on the table; its records are not changed here.
      m_data(const_cast<CScrCollTableData*>(table)), m_model(std::make_unique<CReportModel>(CStr(modelTitle))),
      m_pageWin(std::make_unique<CReportPageWin>(2)) {
    // AddPage may yield no page. m_table then stays null and nothing is attached, yet the window
    // is still created, which is why later steps test m_table before using it.
    CReportPageData* page = m_model->AddPage(pageTitle);
    if (page) {
        m_table = std::make_unique<CLabelValueTable>(make(*page));
        m_pageWin->Attach(page);
    }
    // Without a host the window starts with an empty rectangle under the parent, and FitToHost
    // will not resize it.
    const ui::Rect client = m_host ? m_host->GetClientRect() : ui::Rect{};
    m_pageWin->CreatePageWindow(pageTitle, client, m_host ? m_host : parent);
    if (m_data) {
        m_data->AddObserver(this);
        m_registered = true;
    }
    FitToHost();
    // This first fill skips the point-count test made in OnTableDataChanged, so the callback must
    // cope with a null or still empty data table.
    if (m_table) m_fill(*m_table, m_dataSet, m_data);
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

CScrRpt1DStatView::~CScrRpt1DStatView() { Close(); }

CReportTableData* CScrRpt1DStatView::GetTable() const { return m_table ? m_table->GetReportItem() : nullptr; }

// A notice that arrives while the table holds no points returns early and leaves the rows already
// shown as they are.
void CScrRpt1DStatView::OnTableDataChanged() {
    if (!m_data || m_data->GetTotalPoints() == 0 || !m_table || !m_pageWin) return;
    m_fill(*m_table, m_dataSet, m_data);
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

// Gives the table item and the page window the same client rectangle, so the table spans the page
// area. The item is resized even if the window has no handle yet; the move itself needs one.
void CScrRpt1DStatView::FitToHost() {
    if (!m_host || !m_pageWin) return;
    const ui::Rect client = m_host->GetClientRect();
    if (CReportTableData* table = GetTable()) table->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
    if (m_pageWin->GetHandle()) m_pageWin->MoveWindow(client, true);
    m_pageWin->Update(0);
}

// Runs from the draw hook and again from the destructor. Clearing m_registered makes the observer
// removal happen once, and the handle test guards the window. Removal has to precede destruction,
// or the data would go on notifying a dead view.
void CScrRpt1DStatView::Close() {
    if (m_registered && m_data) m_data->RemoveObserver(this);
    m_registered = false;
    if (m_pageWin && m_pageWin->GetHandle()) m_pageWin->DestroyWindow();
}

std::unique_ptr<CVHDrawView> CScrRpt1DStat::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                       const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                       const std::shared_ptr<CSampleLog>&) {
    return std::make_unique<CScrRpt1DStatView>(parent, host, rect, *this, dataSet, table);
}

std::unique_ptr<CVHDrawView> CScrRpt2DStat::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                       const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                       const std::shared_ptr<CSampleLog>&) {
    return std::make_unique<CScrRpt2DStatView>(parent, host, rect, *this, dataSet, table);
}

// The sub-report is kept by reference, so each refill works from its present settings and it must
// outlive this view.
CScrSummarySubRptView::CScrSummarySubRptView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrSummarySubRpt& sub,
                                             const SScrDataSet* dataSet, CScrCollectedData* data)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kStatViewWhite), m_host(host), m_sub(sub), m_dataSet(dataSet),
      m_data(data), m_model(std::make_unique<CReportModel>(CStr(u"KRX 1-D Stat Report Model"))),
      m_pageWin(std::make_unique<CReportPageWin>(2)) {
    if (CReportPageData* page = m_model->AddPage(sub.title)) {
        m_table = std::make_unique<CLabelValueTable>(sub.MakeTable(*page, nullptr));
        m_table->SetItemFlag(0);
        m_pageWin->Attach(page);
    }
    const ui::Rect client = m_host ? m_host->GetClientRect() : ui::Rect{};
    m_pageWin->CreatePageWindow(sub.title, client, m_host ? m_host : parent);
    if (m_data) {
        m_data->AddObserver(this);
        m_registered = true;
    }
    FitToHost();
    // The owner of the data set goes along so that the formula can look beyond this one set;
    // without a data set it is null.
    if (m_table) m_sub.FillTable(*m_table, m_data, m_dataSet ? m_dataSet->owner : nullptr);
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

CScrSummarySubRptView::~CScrSummarySubRptView() { Close(); }

CReportTableData* CScrSummarySubRptView::GetTable() const { return m_table ? m_table->GetReportItem() : nullptr; }

void CScrSummarySubRptView::OnCollectedDataChanged() {
    if (!m_data || !m_table || !m_pageWin) return;
    // Any table with records: the formula reads the data sets by name.
    bool recorded = false;
    // A slot may have no table, and the scan ends at the first one with points. If slots 0 and 1
    // are empty and slot 2 holds 5 points, recorded turns true at i = 2 and the loop stops there.
    for (std::size_t i = 0; i < CScrCollectedData::kTables && !recorded; ++i)
        if (const CScrCollTableData* t = m_data->FindTable(i)) recorded = t->GetTotalPoints() > 0;
    if (!recorded) return;
    m_sub.FillTable(*m_table, m_data, m_dataSet ? m_dataSet->owner : nullptr);
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

void CScrSummarySubRptView::FitToHost() {
    if (!m_host || !m_pageWin) return;
    const ui::Rect client = m_host->GetClientRect();
    if (CReportTableData* table = GetTable()) table->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
    if (m_pageWin->GetHandle()) m_pageWin->MoveWindow(client, true);
    m_pageWin->Update(0);
}

void CScrSummarySubRptView::Close() {
    if (m_registered && m_data) m_data->RemoveObserver(this);
    m_registered = false;
    if (m_pageWin && m_pageWin->GetHandle()) m_pageWin->DestroyWindow();
}

std::unique_ptr<CVHDrawView> CScrSummarySubRpt::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                           const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                           const std::shared_ptr<CSampleLog>&) {
    // The view needs the whole collection, which is reached through the table's owner. A null
    // table gives null data: the view then registers nowhere and is filled just once, in its
    // constructor.
    return std::make_unique<CScrSummarySubRptView>(parent, host, rect, *this, dataSet, table ? table->GetOwner() : nullptr);
}
