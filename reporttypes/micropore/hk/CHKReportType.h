#pragma once
// The Horvath-Kawazoe report kind (report id 108, section 317): micropore widths from the low-
// pressure isotherm with a slit, cylinder or sphere pore model, shown as a table and as
// cumulative and differential pore-volume plots. Its settings (parts, interaction parameter,
// model, loading correction, material set, columns, plots, range, smoothing) and, after a run,
// one shared CHKCalc a data set and the first data set under the models the plots overlay.

#include "foundation/AnalysisQuantityTypes.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/micropore/hk/CHKCalc.h"
#include "reporttypes/micropore/hk/HKEnums.h"
#include "reporttypes/micropore/hk/HKRecords.h"
#include "sample/CHKPhysicalParams.h"
#include "sample/ReportOptionsKinds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CColumnTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;
class CUnits;

// The program-wide summary words of the kind: results wanted (written on every body read) and
// report selected; the summary shows the kind's rows only when both are nonzero.
std::uint16_t HKSummaryWanted();
std::uint16_t HKReportSelected();

class CHKReportType : public CReportType, public IHKReportKind {
public:
    static constexpr ReportID kReportId = 108;
    static constexpr std::uint16_t kSubsetId = 317;
    static constexpr std::uint8_t kVersion = 6;
    static constexpr std::size_t kFlagCount = 26;
    static constexpr std::size_t kOverlayNotices = 25;
    static constexpr int kPlotCount = 2;

    CHKReportType(const CFileSpec& spec, std::int32_t access);
    explicit CHKReportType(CCoordSubset* owner);
    ~CHKReportType() override;

    // Parts 1, 1, 1, 0; calculated parameter 3.49e-43; slit; the built-in materials; range 1e-9
    // to 0.18 relative.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version or a broken body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 6; answers the stream's state.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"HKReportType"; }
    CStr GetReportName() const override;
    CStr GetDescription() const;
    std::uint16_t GetPartCount() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page on template 5140, the interactive editor on 5454, the dialog on 5140.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    bool Validate(GADList& list) override;
    void MarkSelectedForSummary(bool selected) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    // The data set's widths with the pore-volume increments ("incremental distribution").
    void AddScriptResults(SReportResults& results, int sampleIndex) override;

    CHKPhysicalParams& GetPhysicalParams() override { return *m_physParams; }
    const CHKPhysicalParams& GetPhysicalParams() const { return *m_physParams; }

    // Calculation.
    void PrepareInput(SHKCalcInput& input, const GAD& dataSet) const;
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // The data set's calculation; past the run one shared default (status 4, no points).
    const CHKCalc& GetCalc(std::size_t index) const;
    // With points: whether one lies at 0.1 relative or above; the rows go into `table`.
    bool HighPressureUsed(GADList& list, CLabelValueTable* table) const;

    // The first data set's figures for the summary report.
    DPoreVolume GetTotalPoreVolume() const;
    DPressureRel GetTotalVolumePressure() const;
    DPoreWidth3 GetMedianPoreWidth() const;

    // Parts.
    HKReportEnum PartToEnum(int part) const;
    CStr GetPartTitle(int part) const override;
    CStr GetSubtitle(const CHKCalc& calc) const;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportGraphCurve* AddHKCurve(CReportGraphData& graph, const HKPlotData& plot, std::uint16_t series,
                                  std::int32_t xAxis, std::int32_t yAxis, const CStr& title) const;
    void FillHKCurve(CReportGraphCurve& curve, bool differential, const CHKCalc& calc, std::size_t dataSet) const;
    bool FillColumn(CNumVector<double>& values, int code, std::size_t dataSet) const;
    bool FillColumnData();
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    CReportDataItemBase* AppendColumnSettings(CReportPageData* page, CReportDataItemBase* previous) const;
    CReportDataItemBase* AppendPlotSettings(CReportPageData* page, int plot, CReportDataItemBase* previous) const;
    static const CUnits& GetPlotUnits(const HKPlotData& plot);
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;

    // The interactive editor's graph: two curves a data set (cumulative on axis 2, differential
    // on axis 3), then the same for each imported distribution when shown.
    void BuildInteractiveGraph(CReportGraphData& graph, GADList& list) const;
    static void SetInteractiveAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2);
    void RefreshInteractiveGraph(CReportGraphData& graph, GADList& list) const;
    void AppendInteractiveResults(CLabelValueTable& table) const;

    // Settings.
    std::array<std::uint16_t, 4> m_reportFlags{1, 1, 1, 0};
    EHK_IPSelections m_ipSelection = HK_IP_CALCULATED;
    double m_enteredIP = 3.49e-43;
    CHKCalc::EPoreModel m_poreModel = CHKCalc::eHKSlit;
    std::uint16_t m_loadingCorrection = 0;
    std::unique_ptr<CHKPhysicalParams> m_physParams;
    HKColumnArray m_columns;
    std::array<HKPlotData, kPlotCount> m_plots;
    std::uint16_t m_smoothDifferential = 0;

    // The last run.
    std::vector<std::shared_ptr<CHKCalc>> m_calcs;
    std::vector<double> m_absPressures;
    std::array<std::shared_ptr<CHKCalc>, 3> m_modelCalcs;
    std::uint8_t m_anyDataSetFailed = 0;
    std::array<std::uint8_t, kFlagCount> m_dataSetFailed{};
    CStr m_prepareNotice;
    std::array<CStr, kOverlayNotices> m_overlayNotices;
    CStr m_overlayScratch;
    CStr m_spareNotice;

private:
    void Construct();
    void RepairQuantities();
    CReportDataItemBase* MakeTabularPart(CReportPageData& page, CReportDataItemBase* previous);
    CReportDataItemBase* MakePlotPart(int plot, CReportPageData& page, GADList& list, CReportDataItemBase* previous);
};

// Registers the member tables of the kind and its records; a second call changes nothing.
void RegisterHKReportTypeDescriptors();
