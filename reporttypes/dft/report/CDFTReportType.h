#pragma once
// The common class of the three DFT report kinds (pore size 118, surface energy 119, dual
// model 125): the smoothing and model choices, the pressure range, the sub-report list, the
// second sample of the dual-model fit and the isotherm branch, stored as record version 4
// (versions 1 to 3 read); and the calculations of the last run, one per data set, with the
// preset-smoothing series of the first data set that the interactive editors draw.

#include "reporttypebase/CReportType.h"
#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "reporttypes/dft/report/CDFTSubReport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CBaseReportList;
class CColumnTable;
class CGasAdsSample;
class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;

class CDFTReportType : public CReportType {
public:
    static constexpr std::uint8_t kVersion = 4;
    static constexpr std::size_t kReportedFileCount = 25;
    static constexpr std::size_t kSmoothingSeriesCount = 15;

    enum EBranch : std::uint16_t { eBranchAdsorption = 0, eBranchDesorption = 1, eBranchBoth = 2 };

    ~CDFTReportType() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, above 4) or a short body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The kind's own answers.
    virtual bool IsPoreSizeKind() const = 0;
    virtual bool IsDualModel() const = 0;
    virtual std::int32_t GetCategory() const = 0;
    virtual unsigned GetReportHeading() const = 0;
    virtual unsigned GetEditorCaption() const = 0;

    CStr GetInteractiveCaptionText() const override { return CStr(GetEditorCaption()); }
    bool UsesPointSelection() const override { return true; }
    // Heading and text 7398.
    CStr GetReportName() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page in the report options; the interactive editor in the report window
    // (5457, or 5469 for the dual model).
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    // The options dialog over a report window (template 5468); true for OK.
    bool RunReportDialog(CVHEditorBase* callingEditor);
    // The report window's options entry: RunReportDialog over the calling editor.
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // Parts: the messages (when a calculation failed or gave a notice), then each enabled
    // sub-report (unless the first data set failed).
    std::uint16_t GetPartCount() const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CStr GetPartTitle(int part) const override;
    bool OverlaysSamples() const override;
    // The list index of the n-th enabled sub-report; -1 when there is none.
    int EnabledSubReportIndex(int n) const;

    bool HasValidation() const override { return true; }
    bool Validate(GADList& list) override { return ValidateData(list, nullptr); }
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    // The pressure checks of the first data set; true when one found something. Rows go to
    // `table` when given.
    bool ValidateData(GADList& list, CLabelValueTable* table);

    // The calculation.
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // The input of one data set from the data set's own report of this kind; empty without one.
    void BuildCalcInput(CDFTCalcInput& input, const GAD& dataSet);
    bool IsCalculationComplete(const GADList& list) const;
    bool HasNoCalculation() const { return m_results.empty() && m_smoothingSeries.empty(); }
    // Calculation `index`; past the list a calculation of an empty input (code 1).
    std::shared_ptr<const CDFTCalc> GetCalc(std::size_t index) const;
    std::size_t GetResultCount() const { return m_results.size(); }
    std::size_t GetSmoothingCount() const { return m_smoothingSeries.size(); }
    std::shared_ptr<const CDFTCalc> GetSmoothingCalc(std::size_t index) const;
    void ClearCalculations();
    void DropLastSmoothingCalc();
    void ApplySmoothingChoice();
    int NearestSmoothingIndex(double value) const;
    // The report's text for a result code: 7381 (the report's model) for 1 and 2, 7383 for 4;
    // for 5 to 8 the gas or temperature of the data and of the model, taken from `input`.
    CStr GetFailureText(std::int32_t code, const CDFTCalcInput* input = nullptr) const;

    // The branch.
    CStr GetBranchText() const;
    bool IsBothBranches() const { return m_branch == eBranchBoth; }
    bool IsAdsorptionBranch() const { return m_branch == eBranchAdsorption; }
    bool IsDesorptionBranch() const { return m_branch == eBranchDesorption; }

    // The second sample (dual model): only a regular file opens, through the sample reader.
    std::unique_ptr<CGasAdsSample> LoadSecondSample() const;
    bool SecondSampleExists() const;
    const CPressureRange& GetSecondRange() const { return m_secondRange; }
    void SetSecondRange(double lower, double upper) { m_secondRange.Set(lower, upper, 1); }
    CStr GetSecondSampleFile() const { return m_secondSampleFile; }
    CStr GetSecondSampleLabel() const { return m_secondSampleLabel; }
    const std::vector<std::uint16_t>& GetSecondExcluded() const { return m_secondExcluded; }
    // The second sample's points as a run collects them (tests and the interactive editors).
    void SetSecondPoints(const GADPointTable& points, std::vector<std::uint16_t> excluded) {
        m_secondPoints = points;
        m_secondExcluded = std::move(excluded);
    }
    void SetSecondSampleFile(const CStr& path) { m_secondSampleFile = path; }

    // The result presentation: table rows and curves made from one calculation.
    // Header rows: model, identifier, the second sample (dual fit), branch, smoothing, fit
    // deviation; every label empty.
    void AddHeaderRows(CLabelValueTable& table, const std::shared_ptr<const CDFTCalc>& calc) const;
    // Volume below and within the range, area above and within it (five columns).
    void AddPoreSummaryRows(CColumnTable& table, const std::shared_ptr<const CDFTCalc>& calc) const;
    void AddSurfaceEnergySummaryRows(CLabelValueTable& table, const std::shared_ptr<const CDFTCalc>& calc) const;
    // The summary report's part for data set 0, computed or not; answers the new item.
    CReportDataItemBase* MakeSummaryPart(CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    // The distribution of a graph type in display units; types 0, 1, 8 and above 10 stay empty.
    static void FillResultCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc, int type);
    // Fitted points first to end (excluded), internal units.
    static void FillFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc, std::uint32_t first,
                             std::uint32_t end);
    static void FillFirstFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc);
    static void FillSecondFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc);
    // The second sample's points in display units; with the used-point column (slot 4): 1 inside
    // the second range and not excluded.
    void FillSecondPointsCurve(CReportGraphCurve& curve) const;
    void FillSecondPointsUsedCurve(CReportGraphCurve& curve) const;
    // The interactive editors' result graph (list entry 2) and fit-quality graph.
    void SetUpInteractiveResultGraph(CReportGraphData& graph);
    void FillInteractiveResultGraph(CReportGraphData& graph, GADList& list);
    void SetUpGoodnessVsSmoothing(CReportGraphData& graph);
    void FillGoodnessVsSmoothing(CReportGraphData& graph);
    // The distribution series of a data set ("incremental distribution": widths, incremental
    // pore volume); nothing past the calculations.
    void AddScriptResults(SReportResults& results, int sampleIndex) override;

    CBaseReportList& GetSubReports() { return *m_subReports; }
    const CBaseReportList& GetSubReports() const { return *m_subReports; }
    CDFTGoodnessVsSmoothing& GetGoodnessVsSmoothing() { return *m_goodnessVsSmoothing; }
    bool ShowsMessages() const { return m_showMessages != 0; }
    bool ShowsSubReports() const { return m_showSubReports != 0; }
    const GADPointTable& GetSecondPoints() const { return m_secondPoints; }

    // The 12-entry list of the pore-size and dual-model kinds and the 7-entry list of the
    // surface-energy kind, every entry enabled.
    void BuildPoreSizeSubReports();
    void BuildSurfaceEnergySubReports();

    CDFTRegularization m_regularization;
    CDFTModelSpec m_model;
    CStr m_secondSampleFile;
    CPressureRange m_secondRange{0.0, 1.0, 1};
    CDFTModelSpec m_secondModel;
    std::uint16_t m_branch = eBranchAdsorption;

protected:
    CDFTReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDFTReportType(CCoordSubset* owner);
    // The kind's constructor: its list, the model categories, then the load from the file.
    void FinishConstruction(bool poreSizeList);

private:
    friend void RegisterDFTReportTypeDescriptors();
    bool ReadOldSubReportList(std::istream& in);
    std::shared_ptr<const CDFTCalc> Compute(const GAD& dataSet, bool presetSmoothing);

    std::vector<std::shared_ptr<const CDFTCalc>> m_results;
    std::vector<std::shared_ptr<const CDFTCalc>> m_smoothingSeries;
    std::unique_ptr<CBaseReportList> m_subReports;
    std::unique_ptr<CDFTGoodnessVsSmoothing> m_goodnessVsSmoothing;
    GADPointTable m_secondPoints;
    std::vector<std::uint16_t> m_secondExcluded;
    CStr m_secondSampleLabel;
    std::uint8_t m_showMessages = 0;
    std::uint8_t m_showSubReports = 1;
    CStr m_lastNotice;
    std::array<CStr, kReportedFileCount> m_reportedFiles;
};

class CDFTPoreSizeReportType : public CDFTReportType {
public:
    static constexpr ReportID kReportId = 118;
    static constexpr std::uint16_t kSubsetId = 328;
    CDFTPoreSizeReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDFTPoreSizeReportType(CCoordSubset* owner);
    bool IsPoreSizeKind() const override { return true; }
    bool IsDualModel() const override { return false; }
    std::int32_t GetCategory() const override { return 0; }
    unsigned GetReportHeading() const override;
    unsigned GetEditorCaption() const override;
    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetClassName() const override { return u"CDFTPoreSizeReportType"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new CDFTPoreSizeReportType(owner); }
};

class CDFTSurfaceEnergyReportType : public CDFTReportType {
public:
    static constexpr ReportID kReportId = 119;
    static constexpr std::uint16_t kSubsetId = 329;
    CDFTSurfaceEnergyReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDFTSurfaceEnergyReportType(CCoordSubset* owner);
    bool IsPoreSizeKind() const override { return false; }
    bool IsDualModel() const override { return false; }
    std::int32_t GetCategory() const override { return 1; }
    unsigned GetReportHeading() const override;
    unsigned GetEditorCaption() const override;
    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetClassName() const override { return u"CDFTSurfaceEnergyReportType"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new CDFTSurfaceEnergyReportType(owner); }
};

class CDFTDualModelReportType : public CDFTReportType {
public:
    static constexpr ReportID kReportId = 125;
    static constexpr std::uint16_t kSubsetId = 340;
    CDFTDualModelReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDFTDualModelReportType(CCoordSubset* owner);
    bool IsPoreSizeKind() const override { return true; }
    bool IsDualModel() const override { return true; }
    std::int32_t GetCategory() const override { return 0; }
    unsigned GetReportHeading() const override;
    unsigned GetEditorCaption() const override;
    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetClassName() const override { return u"CDFTDualModelReportType"; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new CDFTDualModelReportType(owner); }
};

// The member tables of the report type and its three kinds (and of the sub-reports).
void RegisterDFTReportTypeDescriptors();
