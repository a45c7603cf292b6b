/*
 * Shows a table item's records as a column table in a page window and keeps it current as the data
 * changes. The constructor sets up model, page, table and window in that order, then registers as
 * an observer; from then on a data change leads through OnTableDataChanged to Refill, which has
 * the item list its record window anew. Close undoes the registration and the window.
 */
#include "scriptreports/CScrRptTableView.h"

#include "foundation/CTableCellText.h"
#include "platform/ui/Application.h"
#include "report/model/CColumnTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "reportwindows/CReportPageWin.h"

namespace {
constexpr unsigned long kTableViewWhite = 0xFFFFFF;
}

CScrRptTableView::CScrRptTableView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptTable& item,
                                   const SScrDataSet* dataSet, const CScrCollTableData* table)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kTableViewWhite), m_host(host), m_item(item),
      // Observers are registered on the table; its records are not changed here.
      m_data(const_cast<CScrCollTableData*>(table)), m_columns(item.ListColumns(dataSet, table)),
      m_model(std::make_unique<CReportModel>(CStr(u"KRX Table Report Model"))), m_pageWin(std::make_unique<CReportPageWin>(2)) {
    // Without a page m_table stays null, which is why Refill and GetTable test it.
    if (CReportPageData* page = m_model->AddPage(item.name)) {
        // The column table is made with at least one column, even when no column takes part.
        const auto count = static_cast<std::uint16_t>(std::max<std::size_t>(m_columns.size(), 1));
        m_table = std::make_unique<CColumnTable>(page, CTableCellText(item.name, {}), count, 0, 100);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            m_table->SetColumnTitle(static_cast<std::uint16_t>(i), item.GetColumnTitle(m_columns[i]));
            if (auto info = m_table->GetColumn(static_cast<std::uint16_t>(i))) info->alignment = COLUMN_ALIGN_RIGHT;
        }
        m_table->SetItemFlag(0);
        m_pageWin->Attach(page);
    }
    const ui::Rect client = m_host ? m_host->GetClientRect() : ui::Rect{};
    m_pageWin->CreatePageWindow(item.name, client, m_host ? m_host : parent);
    // m_registered records that a RemoveObserver is owed; Close pays it once.
    if (m_data) {
        m_data->AddObserver(this);
        m_registered = true;
    }
    FitToHost();
    ui::Application::Instance().BeginWaitCursor();
    if (m_data && m_data->GetTotalPoints() > 0) Refill();
    ui::Application::Instance().EndWaitCursor();
}

CScrRptTableView::~CScrRptTableView() { Close(); }

CReportTableData* CScrRptTableView::GetTable() const { return m_table ? m_table->GetReportItem() : nullptr; }

void CScrRptTableView::Refill() {
    if (!m_table || !m_pageWin) return;
    // Fill empties the table first, so no rows carry over from one call to the next.
    m_item.Fill(*m_table, m_columns, m_data);
    m_pageWin->Update(5);
    m_pageWin->Update(0);
}

// A change that leaves no points brings no refill: the rows already listed stay.
void CScrRptTableView::OnTableDataChanged() {
    if (m_data && m_data->GetTotalPoints() > 0) Refill();
}

void CScrRptTableView::FitToHost() {
    if (!m_host || !m_pageWin) return;
    const ui::Rect client = m_host->GetClientRect();
    if (CReportTableData* table = GetTable()) table->SetRect(MakeItemRect(client.left, client.top, client.right, client.bottom), true);
    if (m_pageWin->GetHandle()) m_pageWin->MoveWindow(client, true);
    m_pageWin->Update(0);
}

// Runs from ReservedDrawHook3 and again from the destructor; the flag and the handle test keep the
// second call from repeating the work. The observer goes first, so that no refill reaches a
// destroyed window.
void CScrRptTableView::Close() {
    if (m_registered && m_data) m_data->RemoveObserver(this);
    m_registered = false;
    if (m_pageWin && m_pageWin->GetHandle()) m_pageWin->DestroyWindow();
}

std::unique_ptr<CVHDrawView> CScrRptTable::CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect,
                                                      const SScrDataSet* dataSet, const CScrCollTableData* table,
                                                      const std::shared_ptr<CSampleLog>&) {
    return std::make_unique<CScrRptTableView>(parent, host, rect, *this, dataSet, table);
}
