#pragma once
// The log report's view: the sample log as a one-page report over the host control, rebuilt
// when the log gains an entry.

#include "datafiles/CSampleLog.h"
#include "editor/views/CVHDrawView.h"

#include <memory>

class CReportModel;
class CReportPageData;
class CReportPageWin;
class CReportTableData;
class CScrRpt;

class CScrRptLogView : public CVHDrawView, public CSampleLogNotify {
public:
    CScrRptLogView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, CScrRpt& report, std::shared_ptr<CSampleLog> log);
    ~CScrRptLogView() override;

    // The draw view's reserved hooks: fit to the host, and close.
    void ReservedDrawHook2() override { FitToHost(); }
    void ReservedDrawHook3() override { Close(); }
    void FitToHost();
    void Close();
    void OnEntryAdded() override { OnLogChanged(); }
    void OnLogChanged();
    void DrawContent(ui::DC&) override {}

    CReportPageWin* GetPageWin() const { return m_pageWin.get(); }
    CReportTableData* GetTable() const { return m_table; }

private:
    void BuildPage();

    ui::Window* m_host;
    CScrRpt& m_report;
    std::shared_ptr<CSampleLog> m_log;
    std::unique_ptr<CReportModel> m_model;
    CReportPageData* m_page = nullptr;
    CReportTableData* m_table = nullptr;
    std::unique_ptr<CReportPageWin> m_pageWin;
    bool m_registered = false;
};
