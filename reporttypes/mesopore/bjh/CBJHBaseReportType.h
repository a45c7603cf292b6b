#pragma once
// The settings of the Kelvin-equation pore-size distribution kinds (BJH adsorption and
// desorption, Dollimore-Heal adsorption and desorption): pore-size window, thickness equation,
// Kelvin-radius correction, adsorptive constants, report parts, six plots and six table
// columns. The leaves answer the identity and the two branch switches; one stream body serves
// all four, with each method's own history of older layouts.

#include "reporttypebase/CReportType.h"
#include "reporttypes/mesopore/bjh/BJHColumnArray.h"
#include "reporttypes/mesopore/bjh/BJHEnums.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CUnits;

class CBJHBaseReportType : public CReportType {
public:
    static constexpr std::uint8_t kVersion = 8;
    static constexpr int kPlotCount = 6;
    static constexpr int kPartCount = 8;
    static constexpr ReportID kBJHAdsorptionId = 106;
    static constexpr ReportID kBJHDesorptionId = 107;
    static constexpr ReportID kDHAdsorptionId = 120;
    static constexpr ReportID kDHDesorptionId = 121;
    static constexpr std::uint16_t kBJHOptionsDialogId = 5114;
    static constexpr std::uint16_t kDHOptionsDialogId = 5220;

    // Neither constructor resets: the scalars take their first values (thicknessType 0) and the
    // leaves then load the object (Reload), which resets it when the load fails.
    CBJHBaseReportType(const CFileSpec& spec, std::int32_t access, int constructionValue);
    CBJHBaseReportType(CCoordSubset* owner, int constructionValue);
    ~CBJHBaseReportType() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, above 8) or a short body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    virtual bool IsAdsorptionBranch() const = 0;
    virtual bool IsBJHMethod() const = 0;

    std::uint16_t GetOptionsDialogId() const override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // The equation thicknessType chooses; null outside 0 to 5.
    Equation* SelectedEquation();
    const Equation* SelectedEquation() const;
    // plots[index]; an index past the six answers a spare record in its defaults.
    CBJHPlotData& GetPlot(std::uint16_t index);
    // Stored unchecked (the interactive editor drags the window).
    void SetPoreSizeWindow(double minimum, double maximum);

    // One plot's options table below `previous`: the axis rows, then the overlay choice.
    static CReportDataItemBase* DescribePlotOptions(const CBJHPlotData& plot, CReportPageData* page,
                                                    CReportDataItemBase* previous, const CUnits& xUnit,
                                                    const CUnits& yUnit, const CStr& heading, bool showLabels);
    // The rows of the six tabular columns; a code above 11 adds none.
    static void DescribeColumns(const BJHColumnArray& columns, CLabelValueTable& table);

    // --- The report kind (BJHReportType.cpp) ---
    virtual unsigned GetBranchNameId() const = 0;
    CStr GetMethodName() const;
    CStr GetBranchName() const;
    // The options page (5114 or 5220), the interactive editor (5451 or 5460) and the modal dialog.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;
    // A run takes the points its sample's collected data leave selected for the kind.
    bool UsesPointSelection() const override { return true; }
    bool OverlaysSamples() const override;
    // Kind 0 the tabular part, 1 to 6 the plots of plots[0..5], 7 the error report.
    int PartKind(int part) const;
    std::uint16_t GetPartCount() const override;
    int PartTitleType(int kind) const;
    CStr PartTitle(int titleType) const;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    // The checks answer true when they warn; each adds its rows to a given table.
    bool CheckPressureReach(GADList& list, CLabelValueTable* table) const;
    bool CheckThicknessEquation(CLabelValueTable* table) const;
    bool CheckMinimumPoreSize(CLabelValueTable* table) const;
    bool Validate(GADList& list) override;
    bool HasValidation() const override { return true; }
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    // Both BJH branches' entries of the legacy summary table.
    void MarkSelectedForSummary(bool selected) override;
    // The BJH kinds convert older instruments' records; the Dollimore-Heal kinds keep none.
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    // The incremental distribution of data set `sampleIndex` (below 26).
    void AddScriptResults(SReportResults& results, int sampleIndex) override;
    double GetMinimumPoreSize() const { return minPoreSize; }
    double GetMaximumPoreSize() const { return maxPoreSize; }
    double GetOpenEndFraction() const { return IsBJHMethod() ? openEndFraction : 0.0; }

    // --- The computation over a report's data sets (BJHCalculation.cpp) ---
    // The input of one data set from that data set's own copy of this kind.
    void BuildInput(SBJHCalcInput& input, const GAD& dataSet) const;
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // The result of data set `index`; the not-computed result where there is none.
    const CBJHCalc& GetResult(std::size_t index) const;
    // 4 V / A of data set 0 in angstrom; 0 for a failed result or no area.
    double GetAveragePoreSize() const;
    double GetTotalPoreVolume() const;
    double GetTotalArea() const;
    // 2 (A / -ln x + t(x)) with the selected equation and the adsorptive's Kelvin constant; 0
    // without a usable equation, a constant above 0, or x strictly between 0 and 1.
    double PoreSizeAtPressure(double x, const CStr& adsorptive) const;
    bool IsDataSetFailed(std::size_t index) const { return index < sampleFailed.size() && sampleFailed[index] != 0; }

    // --- Plots (BJHPlots.cpp) ---
    CReportGraphCurve* AddDistributionCurve(std::int32_t value, CReportGraphData& graph, const CBJHPlotData& plot,
                                            std::uint16_t series, std::uint16_t dataSet, std::int32_t xAxisId,
                                            std::int32_t yAxisId) const;
    void FillDistributionCurve(CReportGraphCurve& curve, int quantity, std::uint16_t dataSet) const;
    static void SetPlotAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2, int quantity,
                                  int secondQuantity);
    CReportDataItemBase* MakePlotPart(int kind, std::int32_t value, CReportPageData& page, GADList& list,
                                      CReportDataItemBase* previous);
    // The live graph of the interactive editor: cumulative volume (or area) and its log derivative.
    void BuildInteractivePoreGraph(bool volume, std::int32_t value, CReportGraphData& graph, GADList& list) const;
    void RefreshInteractivePoreGraph(bool volume, CReportGraphData& graph, GADList& list) const;
    // The thickness equation's name, and the correction's for the BJH method.
    CStr ThicknessName() const;
    CStr CorrectionName() const;

    // --- The tabular report (BJHTabular.cpp) ---
    bool ComputeColumnValues(CNumVector<double>& out, std::uint16_t code, std::size_t dataSet) const;
    bool ComputeTabularColumns();
    static CStr ColumnHeader(std::uint16_t code, bool smooth);
    CStr ColumnHeader(std::uint16_t code) const { return ColumnHeader(code, smoothDerivatives != 0); }
    CReportDataItemBase* MakeTabularPart(CReportPageData& page, GADList& list, CReportDataItemBase* previous);

    std::array<std::uint16_t, kPartCount> reportParts{};
    std::array<CBJHPlotData, kPlotCount> plots;
    // CThicknessFunction::EType values, stored as their low 16 bits.
    std::int32_t thicknessType = 0;
    HalseyEquation halsey;
    HarkinsEquation harkinsJura;
    CCarbonEquation carbonBlack;
    BroekhoffDeBoerEquation broekhoffDeBoer;
    UserDefinedEquation userDefined;
    KrukJaroniecSayariEquation krukJaroniecSayari;
    double minPoreSize = 17.0;
    double maxPoreSize = 3000.0;
    double openEndFraction = 0.0;
    std::uint16_t tabularMode = eBJHTabularIntervals;
    CFixedPoreTable fixedPores;
    BJHColumnArray columns;
    AdsParameters adsParameters;
    std::uint16_t smoothDerivatives = 0;
    std::uint16_t cumulativeDirection = 0;
    // Stored as its low 16 bits.
    CBJHCalc::ECorrection correction = CBJHCalc::eBJHMeasuredThinning;

    // What the last DoPlotReport produced (never stored); the notices persist for the object.
    static constexpr std::size_t kDataSetCount = 26;
    std::vector<std::shared_ptr<CBJHCalc>> results;
    std::vector<CStr> sampleErrors;
    std::array<std::uint8_t, kDataSetCount> sampleFailed{};
    std::uint8_t anyFailed = 0;
    CStr primaryNotice;
    std::array<CStr, kDataSetCount - 1> overlayNotices;
    CStr successNotice;

private:
    bool ReadOldPlotKinds(std::istream& in);

    CBJHPlotData m_sparePlot;
};

// The part title type of a plot showing `plotKind`: 3 to 7 give 2 to 6, anything else 1.
int PlotKindTitleType(std::uint16_t plotKind);

// The Y unit of a plot quantity in the settings listing; the invalid units outside 2 to 7.
const CUnits& BJHPlotYUnits(std::uint16_t plotKind);

// The X-axis style's name (0 to 4), text 3433 outside them.
CStr GetPlotXAxisLabel(std::uint16_t value);

// The member tables of the BJH records and both leaves; start-up calls it once.
void RegisterBJHReportTypeDescriptors();
