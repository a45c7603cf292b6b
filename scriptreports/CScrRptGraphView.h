#pragma once
// The graph item's live view: the item's graph in a graph window over the host control, refilled
// whenever the recorded table gains records. A refill or layout that arrives while one runs (a
// redraw can pump messages) is marked pending and run once afterwards.

#include "editor/views/CVHDrawView.h"
#include "schedule/document/CScrCollTableData.h"

#include <functional>
#include <memory>

class CReportGraphData;
class CReportGraphWin;
class CReportModel;
class CScrRptGraph;
struct SScrDataSet;

class CScrRptGraphView : public CVHDrawView, public CScrCollTableDataNotify {
public:
    CScrRptGraphView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptGraph& item, const SScrDataSet* dataSet,
                     const CScrCollTableData* table);
    ~CScrRptGraphView() override;

    void ReservedDrawHook2() override { Layout(); }
    void ReservedDrawHook3() override { Close(); }
    void Layout();
    void Close();
    void OnCollTableDataChanged() override { OnTableDataChanged(); }
    void OnTableDataChanged();
    void DrawContent(ui::DC&) override {}

    CReportGraphData* GetGraph() const { return m_graph.get(); }
    CReportGraphWin* GetGraphWin() const { return m_window.get(); }
    bool IsBusy() const { return m_busy; }
    // Called while a refill or layout runs (a test stands in for a redraw that pumps messages).
    void SetReentryProbe(std::function<void()> probe) { m_probe = std::move(probe); }
    int GetRefillCount() const { return m_refills; }
    int GetLayoutCount() const { return m_layouts; }

private:
    void Refill();

    ui::Window* m_host;
    const CScrRptGraph& m_item;
    const SScrDataSet* m_dataSet;
    CScrCollTableData* m_data;
    std::unique_ptr<CReportModel> m_model;
    std::unique_ptr<CReportGraphData> m_graph;
    std::unique_ptr<CReportGraphWin> m_window;
    bool m_registered = false;
    bool m_busy = false;
    bool m_layoutPending = false;
    bool m_dataPending = false;
    std::function<void()> m_probe;
    int m_refills = 0;
    int m_layouts = 0;
};
