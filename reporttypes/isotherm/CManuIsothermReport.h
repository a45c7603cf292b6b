#pragma once
// The manufacturer isotherm report kind: up to four graphs of the data sets against fixed
// acceptance figures (tolerance bands, a tolerance box) chosen by the feature set, for service
// staff checking an instrument. It is offered only in service mode (option flag 6).

#include "editor/grid/CVHPoint.h"
#include "foundation/TDynamicTableBase.h"
#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>
#include <memory>

class CReportGraphData;

// One reference polyline of a graph: 1 to 5 points (relative pressure on the folded x scale,
// quantity adsorbed in internal units), its colour and its legend text.
struct SManuIsoRefLine {
    static constexpr std::size_t kMaxPoints = 5;

    std::uint16_t count = 0;
    std::array<CVHPoint, kMaxPoints> points{};
    std::uint32_t colour = 0xFF0000;
    CStr label;
};

// One graph's definition: title, subtitle format, scaling by the reference quantity, axis
// windows (both ends 0: automatic) and its reference lines. Run state, never stored.
struct SManuIsoGraph {
    static constexpr std::size_t kMaxLines = 8;

    unsigned titleId = 0;
    CStr caption;
    std::uint8_t scaleByReference = 0;
    double xMin = 0.0, xMax = 0.0;
    double yMin = 0.0, yMax = 0.0;
    std::uint16_t lineCount = 0;
    std::array<SManuIsoRefLine, kMaxLines> lines{};

    // Windows to 0 and no lines; title, caption and scaling stay.
    void Clear();
    // Appends a line of the points before the first x equal to the largest double; a graph
    // that holds 8 lines ignores it. The line added, or null.
    SManuIsoRefLine* AddLine(std::initializer_list<CVHPoint> points, std::uint32_t colour = 0xFF0000, unsigned labelId = 0);
};

// One data set's points of a run: (relative pressure, quantity) and (absolute pressure,
// quantity), one a row of its pressure table.
struct SManuIsoDataSet {
    std::uint16_t adsorptionCount = 0;
    std::int16_t hasPoints = 0;
    TDynamicTableBase<CVHPoint, 0> relative;
    TDynamicTableBase<CVHPoint, 0> absolute;
};

enum EManufactIso : int { eManuRepeatability = 0, eManuReference = 1, eManuIsotherm = 2, eManuLowPressure = 3 };

class CManuIsothermReport : public CReportType {
public:
    static constexpr ReportID kReportId = 111;
    static constexpr std::uint16_t kSubsetId = 322;
    static constexpr std::uint8_t kVersion = 2;
    static constexpr std::uint16_t kOptionsDialogId = 5172;
    static constexpr int kServiceModeFlag = 6;
    static constexpr std::size_t kDataSets = 26;
    static constexpr std::size_t kGraphs = 4;
    // The features whose figures the graphs carry, in the order they are asked.
    static constexpr std::int32_t kFeatureTight = 1057;
    static constexpr std::int32_t kFeatureWide = 1056;
    static constexpr std::int32_t kFeatureNarrow = 1055;
    static constexpr std::int32_t kFeatureStandard = 1054;
    static constexpr std::int32_t kFeatureStandardAlt = 1058;

    CManuIsothermReport(const CFileSpec& spec, std::int32_t access);
    explicit CManuIsothermReport(CCoordSubset* owner);
    ~CManuIsothermReport() override;

    // Only graph 2, every data set, reference quantity 400; no run state.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    // 2: the four graph flags, the all-data-sets flag and the reference quantity; 1: an old
    // report record first.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return kOptionsDialogId; }
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"ManuIsotherm"; }
    CStr GetReportName() const override;
    bool OverlaysSamples() const override { return true; }
    bool CreateOptionsEditor(ui::Window* parent) override;

    // The error table (while a later data set had no points), then the shown graphs in order.
    std::uint16_t GetPartCount() const override;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool Validate(GADList& list) override;
    // Fills the graphs' windows and lines from the feature set, then a point table a data set.
    bool DoPlotReport(GADList& list, std::int32_t count) override;

    // The graphs' windows and lines from the feature set of the report's root object; what a
    // previous run left is cleared first.
    void FillReferenceLines();
    // Graph `graph`'s item below `previous`.
    CReportGraphData* MakeGraphPart(int graph, CReportPageData& page, GADList& list, CReportDataItemBase* previous) const;
    // The graph of part `part`; -1 for the error table or past the parts.
    int GraphOfPart(int part) const;

    // Stored.
    std::array<std::int16_t, kGraphs> ShowGraph{};
    std::int16_t PlotAllDataSets = 1;
    double ReferenceQuantity = 400.0;

    // Run state.
    std::array<SManuIsoGraph, kGraphs> m_graph{};
    std::uint8_t m_hasError = 0;
    std::array<std::uint8_t, kDataSets> m_noData{};
    std::array<std::unique_ptr<SManuIsoDataSet>, kDataSets> m_dataSet;
};

// The colour of data set `index` when several are drawn: the 16-entry palette, repeating.
std::uint32_t ManuIsothermColour(std::size_t index);
// 3465 joined with the graph's number (1 to 4) in parentheses; 3433 outside 0 to 3.
CStr GetManufactIsoLabel(int value);

// The member table (class label 3411).
void RegisterManuIsothermReportDescriptor();
