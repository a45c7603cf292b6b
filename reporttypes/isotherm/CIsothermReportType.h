#pragma once
// The isotherm report kind: a sample's isotherm (and its overlays') as a table and up to five
// plots. The settings choose branches, parts, tabular columns, how quantity adsorbed is
// expressed and each plot's options; the rest is what the last DoPlotReport prepared.

#include "foundation/CFileSpec.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>
#include <memory>

class CLabelValueTable;
class COldIsoReportConverter;
class CReportGraphAxis;
class CSubsetOptions;
class CReportGraphCurve;
class CReportGraphData;

enum EIsothermEnum : int { eIsoAdsorption = 0, eIsoDesorption = 1 };
enum EIsothermReportEnum : int {
    eIsoTabular = 0,
    eIsoLinearPlot = 1,
    eIsoLogPlot = 2,
    eIsoAbsLinearPlot = 3,
    eIsoAbsLogPlot = 4,
    eIsoPressureCompPlot = 5,
};
enum EIsothermTabularOptions : int { eIsoTabTime = 0, eIsoTabElapsed = 1, eIsoTabComposition = 2 };
enum EIsothermVolAdsEnum : int { eIsoVolAdsAsMeasured = 0, eIsoVolAdsPerBETArea = 1, eIsoVolAdsPerEnteredArea = 2 };

// One data set's points as the isotherm report draws them: adsorption first, then desorption.
struct SIsothermPointSet {
    std::uint8_t valid = 0;
    TDynamicTableBase<CVHPoint, 0> relPoints;
    TDynamicTableBase<CVHPoint, 0> absPoints;
    std::uint16_t adsCount = 0;
    std::uint16_t desCount = 0;
    std::uint16_t desStart = 0;
    std::uint8_t multiCycle = 0;
    CFileSpec sampleFile;
};

// How one curve of AddIsothermCurve is made: branch, whether the primary sample's, palette and
// marker indexes, cycle number, draw mode, normalisation factor, molecular weight, plot kind and
// the point range (first and last both 0: the whole branch).
struct SIsoCurveStyle {
    bool adsorption = true;
    bool primary = true;
    std::uint16_t colour = 0;
    std::uint16_t marker = 0;
    int number = 0;
    int drawMode = 3;
    double factor = 1.0;
    double molecularWeight = 28.01;
    int kind = 1;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

// Tolerances of the hysteresis-closure check: a and c in quantity units, b per unit of
// relative pressure, all per gram of sample (see CheckHysteresisClosure).
struct SIsoClosureTolerance {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};
// The first feature of 1057, 1056, 1055, 1054, 1058 the set enables chooses them; none, all 0.
SIsoClosureTolerance GetIsoClosureTolerance(const CSubsetOptions& features);

// Draw mode from the two series flags: lines, markers, or both (also when neither is set).
int IsothermDrawMode(const CPlotData& plot);
// Weight percent of a quantity (cm³ STP/g) of molecular weight M.
double IsothermComposition(double quantity, double molecularWeight);

class CIsothermReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 102;
    static constexpr std::uint16_t kSubsetId = 313;
    static constexpr std::uint8_t kVersion = 7;
    static constexpr std::size_t kDataSets = 26;

    enum EInterPlotType : int { eInterRelative = 0, eInterAbsolute = 1, eInterComposition = 2 };

    CIsothermReportType(const CFileSpec& spec, std::int32_t access);
    explicit CIsothermReportType(CCoordSubset* owner);
    ~CIsothermReportType() override;

    // Keeps surfaceArea, molecularWeight and everything a run prepared.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 7; readOldVersion is set on every read.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // A sample made from an imported older data file; `betSelected` is the import's flag that
    // also selects the BET report.
    void ApplyImportDefaults(bool betSelected);

    // Identity.
    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"IsothermReportType"; }
    CStr GetReportName() const override;
    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    // The options page on the report options' pane; the modal dialog of the report windows.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    // One part runs on its own: the interactive editor.
    int GetInteractiveCount() const override { return 1; }

    // Parts: error table, tabular, then the five plots; kinds are not part indexes.
    std::uint16_t GetPartCount() const override;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // True when a check of the first data set finds a problem; stops at the first.
    bool Validate(GADList& list) override;
    // Every check's row pair (the free-space check only without feature 8207), or the
    // not-generated notice.
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // The checks of the first data set: true when a problem is found; each adds its row pair
    // to `table` when one is given.
    bool CheckFreeSpaceRatio(GADList& list, CLabelValueTable* table) const;
    bool CheckPoStability(GADList& list, CLabelValueTable* table) const;
    bool CheckMonotonic(GADList& list, CLabelValueTable* table) const;
    bool CheckHysteresisClosure(GADList& list, CLabelValueTable* table) const;

    // The points of the first data set one line each, the Po readings interleaved by minute.
    CReportDataItemBase* MakeTabularPart(CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    // Minutes as "hh:mm"; empty for 0.
    static CStr FormatMinutes(int minutes);

    // The factor sample `index`'s quantities are multiplied by; false when it cannot be found.
    bool GetNormalisationFactor(GADList& list, std::uint16_t index, double& factor) const;
    double GetMolecularWeight(const GADList& list, std::uint16_t index) const;
    // Plot kind 0 log, 1 linear, 2 absolute log, 3 absolute linear, 4 composition.
    CReportDataItemBase* MakePlotPart(int kind, CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    void SetPlotAxes(CReportGraphAxis& x, CReportGraphAxis& y, int kind, const CPlotData& plot) const;
    // One curve of one branch of one data set, linked to `linkTo` when given; none for a
    // desorption branch of fewer than two points.
    CReportGraphCurve* AddIsothermCurve(CReportGraphData& graph, CReportGraphCurve* linkTo, const GAD& dataSet,
                                        const SIsothermPointSet& set, const SIsoCurveStyle& style) const;
    // The curves of a cycled primary data set: one pair a cycle, up to 99.
    void AddCycleCurves(CReportGraphData& graph, const GAD& dataSet, const SIsothermPointSet& set, int drawMode,
                        double factor, double molecularWeight, int kind) const;

    // The live graphs: the interactive editor's (one curve pair a data set and cycle, refilled
    // by UpdateInteractiveGraph) and the shared interactive report's. Each answers its curves.
    int BuildInteractiveGraph(CReportGraphData& graph, const GADList& list, int type, bool linearX);
    int UpdateInteractiveGraph(CReportGraphData& graph, const GADList& list, int type, bool linearX) const;
    static void UpdateAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y, int type, bool linearX);
    void FillInteractiveCurve(CReportGraphCurve& curve, const GAD& dataSet, int type, std::uint32_t cycle,
                              bool adsorption) const;
    int BuildSimpleInteractiveGraph(CReportGraphData& graph, const GADList& list, bool adsorptionFirst, bool relative,
                                    bool allSamples) override;
    int UpdateSimpleInteractiveGraph(CReportGraphData& graph, const GADList& list, bool absolute, int count,
                                     bool adsorptionFirst) const override;

    // The plot record of plot kind 0 (log), 1 (linear), 2 (absolute log), 3 (absolute linear),
    // 4 (composition).
    CPlotData& PlotOfKind(int kind);
    const CPlotData& PlotOfKind(int kind) const;

    // Settings.
    CPlotData linearPlot;
    CPlotData logPlot;
    CPlotData absLinearPlot;
    CPlotData absLogPlot;
    CPlotData pressureCompPlot;
    std::array<std::int16_t, 2> branchFlags{};
    std::array<std::int16_t, 6> partFlags{};
    std::array<std::int16_t, 3> tabularOptions{};
    std::int16_t volumeAdsMode = 0;
    DSurfaceArea surfaceArea{1.0};
    DAdsorbateMolWeight molecularWeight{28.01};
    std::int16_t interPlotType = 0;

    // What the last read and the last DoPlotReport left.
    std::array<std::unique_ptr<SIsothermPointSet>, kDataSets> pointSets;
    std::int16_t hasErrors = 0;
    std::array<std::uint8_t, kDataSets> skipSample{};
    std::uint8_t hasPlotData = 0;
    std::uint8_t readOldVersion = 0;
    CStr lastPrimaryNotice;
    std::array<CStr, 25> sampleNotices;
    CStr noticeSeparator;
    CStr lastDataNotice;

private:
    void BuildPointSet(SIsothermPointSet& set, const GAD& dataSet) const;
    void AddDataNotice(const GAD& dataSet, const SIsothermPointSet& set);
};

// Enumeration labels; 3433 for a value outside each table.
CStr GetIsothermBranchLabel(int value);
CStr GetIsothermPartLabel(int value);
CStr GetIsothermTabularLabel(int value);
CStr GetIsothermVolAdsLabel(int value);
CStr GetIsothermInterPlotLabel(int value);

// The isotherm kind's member table (class label 3402).
void RegisterIsothermReportTypeDescriptor();
