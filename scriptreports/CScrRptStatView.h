/*
 * Joins a report page window to a data observer, so that a change notice ends in a refill and
 * redraw of one table. The draw hooks lead to FitToHost and Close, and the notifier overrides lead
 * to the refill methods. The 2-D view adds no behaviour of its own: it feeds other callbacks to
 * the protected constructor. Host, item, data set and data are borrowed and must outlive the view,
 * which owns just its model, table and page window.
 */
#pragma once
// The live views of the statistics items: the item's table on a one-page report over the host
// control, refilled whenever the recorded table gains data.

#include "editor/views/CVHDrawView.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"

#include <functional>
#include <memory>

class CLabelValueTable;
class CReportModel;
class CReportPageData;
class CReportPageWin;
class CReportTableData;
class CScrRpt1DStat;
class CScrRpt2DStat;
class CScrSummarySubRpt;
struct SScrDataSet;

class CScrRpt1DStatView : public CVHDrawView, public CScrCollTableDataNotify {
public:
    CScrRpt1DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRpt1DStat& item,
                      const SScrDataSet* dataSet, const CScrCollTableData* table);
    ~CScrRpt1DStatView() override;

    // The draw view's reserved hooks: fit to the host, and close.
    void ReservedDrawHook2() override { FitToHost(); }
    void ReservedDrawHook3() override { Close(); }
    void FitToHost();
    void Close();
    void OnCollTableDataChanged() override { OnTableDataChanged(); }
    void OnTableDataChanged();
    // Left empty because the page window displays the report.
    void DrawContent(ui::DC&) override {}

    CReportPageWin* GetPageWin() const { return m_pageWin.get(); }
    CReportTableData* GetTable() const;

protected:
    using Fill = std::function<void(CLabelValueTable&, const SScrDataSet*, const CScrCollTableData*)>;
    using Make = std::function<CLabelValueTable(CReportPageData&)>;
    // Does the work for the 1-D and 2-D views. It calls make once and does not keep it, whereas
    // fill is moved into m_fill for later refills.
    CScrRpt1DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const char16_t* modelTitle, const CStr& pageTitle,
                      const Make& make, Fill fill, const SScrDataSet* dataSet, const CScrCollTableData* table);

private:
    ui::Window* m_host;
    Fill m_fill;
    const SScrDataSet* m_dataSet;
    // Non-const because adding and removing an observer changes the table object. Null means there
    // is nothing to observe.
    CScrCollTableData* m_data;
    // Members are destroyed in reverse order, so the page window goes first, then the table, then
    // the model that owns the page they work on. Keep this order of declaration.
    std::unique_ptr<CReportModel> m_model;
    std::unique_ptr<CLabelValueTable> m_table;
    std::unique_ptr<CReportPageWin> m_pageWin;
    // True from AddObserver until Close.
    bool m_registered = false;
};

class CScrRpt2DStatView : public CScrRpt1DStatView {
public:
    CScrRpt2DStatView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRpt2DStat& item,
                      const SScrDataSet* dataSet, const CScrCollTableData* table);
};

// A summary sub-report's table, refilled whenever the run's collected data change (its formula
// may reach any data set).
class CScrSummarySubRptView : public CVHDrawView, public CScrCollDataNotify {
public:
    CScrSummarySubRptView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrSummarySubRpt& sub,
                          const SScrDataSet* dataSet, CScrCollectedData* data);
    ~CScrSummarySubRptView() override;

    void ReservedDrawHook2() override { FitToHost(); }
    void ReservedDrawHook3() override { Close(); }
    void FitToHost();
    void Close();
    void OnCollDataChanged() override { OnCollectedDataChanged(); }
    void OnCollectedDataChanged();
    void DrawContent(ui::DC&) override {}
    CReportTableData* GetTable() const;

private:
    ui::Window* m_host;
    // A reference, not a copy: the sub-report is read again on each refill.
    const CScrSummarySubRpt& m_sub;
    const SScrDataSet* m_dataSet;
    CScrCollectedData* m_data;
    std::unique_ptr<CReportModel> m_model;
    std::unique_ptr<CLabelValueTable> m_table;
    std::unique_ptr<CReportPageWin> m_pageWin;
    bool m_registered = false;
};
