#pragma once
// A distribution graph of a DFT report: one graph type fixed at construction, with the user's
// drawing style, overlay and axis ranges. Record version 2: enabled flag, plot type, overlay,
// the x and y axis options; version 1 of a surface-energy graph stored the area-per-width
// overlay as 4, read as 9.

#include "report/model/CGraphAxisOptions.h"
#include "reporttypes/dft/report/CDFTSubReport.h"

#include <cstdint>

class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;
class GAD;

class CDFTResultGraph : public CDFTSubReport {
public:
    enum EType : std::uint16_t {
        eGraphNone = 0,
        eGraphSamples = 1,
        eGraphCumulativeArea = 2,
        eGraphIncrementalArea = 3,
        eGraphAreaPerLogWidth = 4,
        eGraphCumulativeVolume = 5,
        eGraphIncrementalVolume = 6,
        eGraphVolumePerLogWidth = 7,
        eGraphImported = 8,
        eGraphAreaPerWidth = 9,
        eGraphVolumePerWidth = 10,
    };
    enum EPlotType : std::uint16_t { ePlotLines = 0, ePlotBars = 1 };

    // `owner` only for the graphs that can overlay imported pore data (5, 6, 7, 10).
    CDFTResultGraph(std::int32_t category, EType graphType, CDFTReportType* owner = nullptr);
    ~CDFTResultGraph() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;
    bool OverlaysDataSets() const override { return m_overlay == eGraphSamples; }
    bool HasSettingsEditor() const override { return true; }
    // A pane of the calling editor's container (found again when it shows this graph).
    void OpenSettingsEditor(CVHEditorBase* callingEditor) override;
    // The settings dialog over the calling dialog; true for OK.
    bool EditSettings(CReport* interactiveObject, CVHEditorBase* callingDialog) override;

    // The long or short name of a graph type; empty outside 0 to 10.
    static CStr GetTypeName(int type, bool longForm, std::int32_t category = 0);
    CStr TypeName(int type, bool longForm) const { return GetTypeName(type, longForm, m_category); }
    // The unit text of a type's y values, and the short name with it in parentheses.
    CStr GetYUnitText(int type) const;
    CStr GetYAxisTitle(int type) const;
    // One distribution curve on x key 1 and `yKey`, styled for its series.
    CReportGraphCurve* AddResultCurve(CReportGraphData& graph, const GAD& dataSet, std::uint16_t series, int type,
                                      std::int32_t yKey) const;
    // The interactive editors' graph: cumulative (y) and differential (second y) curves per data set.
    void SetUpInteractiveGraph(CReportGraphData& graph) const;
    void FillInteractiveGraph(CReportGraphData& graph, const DFTCalcList& calcs, GADList& list) const;
    void SetInteractiveAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2) const;
    // The x-axis title and the graph's title.
    CStr GetXAxisTitle() const;
    CStr GetGraphTitle(int type) const;
    // The pane key of the settings editor in a report-options container.
    int GetPaneId() const { return m_category + 2 * m_graphType + 5286; }

    std::int32_t m_category;
    EType m_graphType;
    CDFTReportType* m_ownerReportType;
    CGraphAxisOptions m_xAxisOptions;
    CGraphAxisOptions m_yAxisOptions;
    std::uint16_t m_plotType = ePlotLines;
    std::uint16_t m_overlay = eGraphSamples;
};

// The member-table texts of the plot types and graph types; 3433 outside them.
CStr GetPlotTypeText(int value);
CStr GetGraphTypeText(int value);
