/*
 * The view owns its model, column table and page window but only borrows the host, the item and
 * the recorded data, so these must outlive it. DrawContent paints nothing, as the page window
 * shows the content.
 */
#pragma once
// The table item's live view: its column table on a one-page report over the host control,
// refilled whenever the recorded table gains records.

#include "editor/views/CVHDrawView.h"
#include "schedule/document/CScrCollTableData.h"
#include "scriptreports/CScrRptTable.h"

#include <memory>
#include <vector>

class CColumnTable;
class CReportModel;
class CReportPageWin;
class CReportTableData;

class CScrRptTableView : public CVHDrawView, public CScrCollTableDataNotify {
public:
    CScrRptTableView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptTable& item, const SScrDataSet* dataSet,
                     const CScrCollTableData* table);
    ~CScrRptTableView() override;

    void ReservedDrawHook2() override { FitToHost(); }
    void ReservedDrawHook3() override { Close(); }
    void FitToHost();
    void Close();
    void OnCollTableDataChanged() override { OnTableDataChanged(); }
    void OnTableDataChanged();
    void DrawContent(ui::DC&) override {}

    CReportPageWin* GetPageWin() const { return m_pageWin.get(); }
    CReportTableData* GetTable() const;

private:
    void Refill();

    ui::Window* m_host;
    const CScrRptTable& m_item;
    CScrCollTableData* m_data;
    // Chosen once in the constructor; later refills list the same columns.
    std::vector<CScrRptTable::SListedColumn> m_columns;
    // Members are destroyed in reverse order: page window, column table, then the model whose page
    // both use. Keep the declarations in this order.
    std::unique_ptr<CReportModel> m_model;
    std::unique_ptr<CColumnTable> m_table;
    std::unique_ptr<CReportPageWin> m_pageWin;
    bool m_registered = false;
};
