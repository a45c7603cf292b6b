/*
 * Declares a view that owns its model, graph and window but only borrows the host, item, data set
 * and table, which must stay valid while it uses them.
 */
#pragma once
// The histogram item's live view: the item's graph in a graph window over the host control,
// recounted whenever the recorded table gains records.

#include "editor/views/CVHDrawView.h"
#include "schedule/document/CScrCollTableData.h"

#include <memory>

class CReportGraphData;
class CReportGraphWin;
class CReportModel;
class CScrRptHistogram;
struct SScrDataSet;

class CScrRptHistogramView : public CVHDrawView, public CScrCollTableDataNotify {
public:
    CScrRptHistogramView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const CScrRptHistogram& item,
                         const SScrDataSet* dataSet, const CScrCollTableData* table);
    // Defined in the source file, where the types held by the unique_ptrs are complete.
    ~CScrRptHistogramView() override;

    void ReservedDrawHook2() override { Layout(); }
    void ReservedDrawHook3() override { Close(); }
    void Layout();
    void Close();
    void OnCollTableDataChanged() override { OnTableDataChanged(); }
    void OnTableDataChanged();
    void DrawContent(ui::DC&) override {}

    CReportGraphData* GetGraph() const { return m_graph.get(); }

private:
    ui::Window* m_host;
    const CScrRptHistogram& m_item;
    const SScrDataSet* m_dataSet;
    CScrCollTableData* m_data;
    std::unique_ptr<CReportModel> m_model;
    // Declared before the window, which is given a plain pointer to it: members are destroyed in
    // reverse order, so the window goes first.
    std::unique_ptr<CReportGraphData> m_graph;
    std::unique_ptr<CReportGraphWin> m_window;
    bool m_registered = false;
};
