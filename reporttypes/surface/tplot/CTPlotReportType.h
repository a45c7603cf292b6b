#pragma once
// The t-plot report kind: quantity adsorbed against film thickness over a thickness range, for
// the sample and its overlays. Its settings (one object of each thickness equation, the range,
// the correction factor, the total-area source) and, after a calculation, one kernel record a
// data set. The micropore volume and the external surface area reach user reports.

#include "conditions/CTPlotCalc.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;

enum TPlotEnum : int { ThicknessMin = 0, ThicknessMax = 1, CorrectionFactor = 2 };
enum TPlotTotAreaEnum : std::int16_t { BETArea = 0, LangmuirArea = 1, EnteredArea = 2 };

CStr TPlotEnumText(int value);
CStr TPlotTotAreaEnumText(int value);

class CTPlotReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 105;
    static constexpr std::uint16_t kSubsetId = 314;
    static constexpr std::uint8_t kVersion = 5;
    static constexpr std::size_t kFlagCount = 26;
    static constexpr std::size_t kOverlayNotices = 25;

    CTPlotReportType(const CFileSpec& spec, std::int32_t access);
    explicit CTPlotReportType(CCoordSubset* owner);
    ~CTPlotReportType() override;

    // Harkins-Jura, 3.5 to 5 angstrom, F 1, BET area; the range 0.05 to 0.7 relative.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) or a short record resets the settings.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 5; what a version lacks is reset.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"TPlotReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page (5149), the interactive editor (5450) and the dialog; false without the template.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    // The program-wide t-plot selected-for-summary flag.
    void MarkSelectedForSummary(bool selected) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    void AddScriptResults(SReportResults& results, int sampleIndex) override;

    Equation& GetSelectedEquation();
    const Equation& GetSelectedEquation() const;
    CStr GetEquationName() const;
    CStr GetTotalAreaSourceText() const;
    void SetThicknessRange(double minimum, double maximum);
    // A stored factor the editor could not have given (outside 0.1 to 1.0, or not a number)
    // becomes 1.0: a damaged or converted record must not scale every area it computes.
    void SetCorrectionFactorFromRecord(double factor);

    // Calculation: the kernel's input of one data set, and the run over a report's data sets.
    void CollectInput(STPlotInput& input, const GAD& dataSet);
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // The record of a data set of the last run; one shared default record (status 2) past them.
    const CTPlotCalc& GetCalc(std::size_t index) const;

    bool CheckExternalArea(CLabelValueTable* table) const;
    bool CheckMicroporeArea(CLabelValueTable* table) const;
    bool CheckMicroporeVolume(CLabelValueTable* table) const;
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;

    // Parts: errors (after a failed data set), the tables, the graph.
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    void FillResultsTable(CLabelValueTable& table, GADList& list) const;
    CReportGraphCurve* AddDataSetCurves(CReportModel* model, CReportGraphData& graph, std::uint16_t n,
                                        std::int32_t xColumn, std::int32_t yColumn, const CStr& title) const;
    void UpdateDataSetCurves(CReportGraphCurve& curve, const GAD& dataSet, std::size_t n) const;
    static void SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y);
    void BuildGraph(std::int32_t value, CReportGraphData& graph, GADList& list) const;
    void RefreshCurves(CReportGraphData& graph, GADList& list) const;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    CThicknessFunction::EType m_EquationType = CThicknessFunction::HarkinsJura;
    HalseyEquation m_Halsey;
    HarkinsEquation m_HarkinsJura;
    CCarbonEquation m_CarbonBlack;
    BroekhoffDeBoerEquation m_BroekhoffDeBoer;
    UserDefinedEquation m_UserDefined;
    KrukJaroniecSayariEquation m_KrukJaroniecSayari;
    CPlotData m_PlotData;
    std::array<double, 3> m_TPlotParams{3.5, 5.0, 1.0};
    std::int16_t m_ShowTable = 1;
    std::int16_t m_ShowPlot = 1;
    std::int16_t m_TotalAreaSource = BETArea;
    DSurfaceArea m_EnteredArea{1.0};

    std::vector<std::shared_ptr<CTPlotCalc>> m_Calcs;
    std::uint8_t m_Failed = 0;
    std::array<std::uint8_t, kFlagCount> m_DataSetFailed{};
    CStr m_PrimaryNotice;
    std::array<CStr, kOverlayNotices> m_OverlayNotices;
    CStr m_ResultNotice;

private:
    void ResetEnteredArea();
    void GraphAxes(CReportGraphData& graph) const;
};

std::shared_ptr<CTPlotCalc> MakeTPlotCalc(const STPlotInput& input);

// Registers the t-plot kind's member table (fourteen entries, class label 3405).
void RegisterTPlotReportTypeDescriptor();
