#pragma once
// The Langmuir surface-area report kind: the user's Langmuir settings (parts, the two plots,
// the absolute-pressure fit window, the range that selects points, report pressures) and,
// after a calculation, the Langmuir results of the last data set computed. The t-plot and the
// surface-area selector ask it for a data set's area.

#include "conditions/CPressureTable.h"
#include "editor/grid/CVHPoint.h"
#include "foundation/TDynamicTableBase.h"
#include "report/model/CPlotData.h"
#include "report/model/FitWeightedLine.h"
#include "reporttypebase/CReportType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;
class CReportListBase;

class CLangmuirReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 104;
    static constexpr std::uint16_t kSubsetId = 312;
    static constexpr std::uint8_t kVersion = 7;

    // Part kinds (GetPartKind).
    enum EPartKind : int { PART_ERRORS = 0, PART_TABLE = 1, PART_TRANSFORM_PLOT = 2, PART_ISOTHERM_PLOT = 3 };

    // The prototype: a section of the template file, loaded at once.
    CLangmuirReportType(const CFileSpec& spec, std::int32_t access);
    // A section of `owner` (a sample's report options), loaded at once.
    explicit CLangmuirReportType(CCoordSubset* owner);
    ~CLangmuirReportType() override;

    // Settings record: version 7 written, 1 to 7 read; the range is always absolute (mode 0).
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) or a short record resets the settings.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Identity.
    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"LangmuirReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page on the report options' pane and the modal dialog (true for OK); the
    // interactive editor is not built yet.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    void MarkSelectedForSummary(bool selected) override { (void)selected; }
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;

    // Parts, numbered from 0 among those present: errors (after a failed data set), results
    // table, transform plot, isotherm plot.
    int GetPartKind(int part) const;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* AddResultsTables(CReportPageData& page, CReportDataItemBase* previous);
    CReportDataItemBase* AddPlotPart(CReportPageData& page, CReportModel& model, GADList& list,
                                     CReportDataItemBase* previous, bool isotherm);
    static void SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, bool isotherm);
    CReportGraphCurve* AddDataSetCurves(CReportGraphData& graph, std::uint16_t series, const CStr& title,
                                        std::int32_t xColumn, std::int32_t yColumn, bool isotherm) const;
    // The main curve takes the report points inside the data set's own fit window, its linked
    // curve the others; the line is the fit.
    void FillTransformCurves(CReportGraphCurve& curve, const GAD& dataSet) const;
    // The rising run of the collected points and the model quantities; none after a failure.
    void FillIsothermCurves(CReportGraphCurve& curve, std::uint16_t series) const;
    // The interactive editor's transform plot: built once (axes scaled as the plot part scales
    // them, a curve a data set), refreshed after each computation; and its results page.
    void BuildInteractiveGraph(CReportGraphData& graph, const GADList& list) const;
    void RefreshInteractiveGraph(CReportGraphData& graph, const GADList& list);
    void FillInteractiveResults(CLabelValueTable& table, const GADList& list);
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // Calculation of one data set into the work tables and results.
    void Calculate(const GAD& dataSet);
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // Calculate, then the area (m²/g).
    double GetSurfaceArea(const GAD& dataSet);
    bool IsComputed() const { return m_Computed != 0; }

    // Checks on the last results; each adds its row pair to `table` when given. True when the
    // check failed.
    bool CheckLangmuirConstant(CLabelValueTable* table) const;
    bool CheckCorrelation(CLabelValueTable* table) const;
    bool CheckSurfaceArea(CLabelValueTable* table) const;
    // True when a check failed; judges the results of the last calculation.
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;

    // Compared as the absolute-pressure format shows them: equal texts count as equal.
    static bool IsAtLeastAsDisplayed(double value, double limit);
    static bool IsAtMostAsDisplayed(double value, double limit);

    // The fit window in mmHg.
    void SetFitLimits(double lower, double upper);
    // An imported record's chosen pressure P (0 when its index is outside the record's
    // pressures): range and fit window 0 to P mmHg.
    void SetPressureLimitsFromImport(const double* pressures, std::size_t count, std::int32_t index);

    std::uint8_t m_Computed = 0;
    std::int16_t m_ShowTable = 1;
    std::int16_t m_ShowTransformPlot = 1;
    std::int16_t m_ShowIsothermPlot = 0;
    CPlotData m_TransformPlot;
    CPlotData m_IsothermPlot;
    SDataSetFailures m_failures;
    TDynamicTableBase<CVHPoint, 0> m_AllPoints;
    TDynamicTableBase<CVHPoint, 0> m_ReportPoints;
    TDynamicTableBase<double, 0> m_ModelQuantities;
    TDynamicTableBase<CVHPoint, 0> m_TransformPoints;
    SLinearRegression m_Fit;
    CPressureTable m_ReportPressures;
    double m_LangmuirFrom = 0.0;
    double m_LangmuirTo = 760.0;
    std::int16_t m_UseReportPressures = 0;
    double m_SurfaceArea = 0.0;
    double m_SurfaceAreaError = 0.0;
    double m_LangmuirConstant = 0.0;
    double m_MonolayerCapacity = 0.0;
    double m_CrossSectionalArea = 0.0;

private:
    // One record a data set of the last run: what Calculate left for it, with the notices it
    // added. The parts draw each data set from its record instead of computing it again; the
    // record of the data set the members show is swapped into them, not copied.
    struct SDataSetRecord {
        const GAD* dataSet = nullptr;
        std::vector<std::pair<unsigned, bool>> notices;  // id, added as a message
        bool setsCrossSection = false;
        TDynamicTableBase<CVHPoint, 0> allPoints;
        TDynamicTableBase<CVHPoint, 0> reportPoints;
        TDynamicTableBase<double, 0> modelQuantities;
        TDynamicTableBase<CVHPoint, 0> transformPoints;
        SLinearRegression fit;
        double surfaceArea = 0.0;
        double surfaceAreaError = 0.0;
        double langmuirConstant = 0.0;
        double monolayerCapacity = 0.0;
    };
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    void ClearResults();
    void AddCalculationNotice(unsigned id, bool message);
    void SwapWithRecord(SDataSetRecord& record);
    // The data set at `index` of the last run from its record, else calculated.
    void CalculateOrRecall(const GAD& dataSet, std::size_t index);
    static CReportListBase& EmptyKindList();

    std::vector<SDataSetRecord> m_Records;
    std::size_t m_RecordInMembers = kNoRecord;
    std::vector<std::pair<unsigned, bool>> m_CalculationNotices;
    bool m_SetsCrossSection = false;
    std::vector<double> m_FitXs;
    std::vector<double> m_FitYs;
};

// Registers the Langmuir kind's member table (ten entries, class label 3404).
void RegisterLangmuirReportTypeDescriptor();
