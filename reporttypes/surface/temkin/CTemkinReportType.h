#pragma once
// The Temkin report kind: the quantity adsorbed against ln of the absolute pressure, fitted by a
// straight line whose slope B and intercept A give the Temkin constant K = exp(A/B) and, with
// RT, a heat result. Settings (parts, plot options, monolayer capacity, heat of adsorption,
// range) and the results of the last data set computed.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CPlotData.h"
#include "report/model/FitWeightedLine.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/surface/FreundlichTemkinParts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CLabelValueTable;
class CReportGraphCurve;
class CReportGraphData;

class CTemkinReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 114;
    static constexpr std::uint16_t kSubsetId = 325;
    static constexpr std::uint16_t kDialogId = 5272;
    static constexpr std::uint8_t kVersion = 3;
    // kJ/(mol K), as the heat results have always been computed.
    static constexpr double kGasConstant = 0.00831441;

    enum PartKind : int { PART_ERRORS = 0, PART_TABLE = 1, PART_TEMKIN_PLOT = 2, PART_ISOTHERM_PLOT = 3 };

    CTemkinReportType(const CFileSpec& spec, std::int32_t access);
    explicit CTemkinReportType(CCoordSubset* owner);
    ~CTemkinReportType() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return kDialogId; }
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"TemkinReportType"; }
    CStr GetReportName() const override;
    // The options page, on the report options' pane.
    bool CreateOptionsEditor(ui::Window* parent) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    std::uint16_t GetPartCount() const override;
    int GetPartKind(int part) const;
    CStr GetPartTitle(int part) const override;
    bool OverlaysSamples() const override;

    bool HasValidation() const override { return true; }
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    bool CheckTemkinConstant(CLabelValueTable* table) const;
    bool CheckHeatResult(CLabelValueTable* table) const;

    double GetTemkinConstant() const { return m_TemkinConstant; }
    double GetTemkinConstantError() const { return m_TemkinConstantError; }
    double GetHeatResult() const { return m_HeatResult; }
    double GetHeatResultError() const { return m_HeatResultError; }

    bool DoPlotReport(GADList& list, std::int32_t count) override;
    void ComputeForDataSet(const GAD& dataSet);
    bool FitTemkin(double temperature);
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* MakeResultsTable(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous);
    // The rows of the heat result (labelled by the two switches) and of K as the results table
    // shows them.
    void AddHeatRow(CLabelValueTable& table) const;
    void AddConstantRow(CLabelValueTable& table) const;
    // The summary's rows: the heat result and K of the first data set, as the results table shows them.
    void AddSummaryRows(CLabelValueTable& table, GADList& list);
    CReportGraphData* MakeTemkinGraph(const CStr& label, CReportPageData& page, CReportModel& model,
                                      CReportDataItemBase* previous, bool isothermPlot);
    CReportGraphCurve* AddDataSetCurves(std::uint16_t series, bool isothermPlot, const CStr& label);

    bool AnyDataSetFailed() const { return m_failures.failed != 0; }
    bool DataSetFailed(std::size_t index) const { return m_failures.IsFailed(index); }

    // Settings.
    std::int16_t m_fUseMonolayerCapacity = 0;
    DMonolayerCapacity m_MonolayerCapacity;
    std::int16_t m_fUseHeatOfAdsorption = 0;
    DHeatOfAdsorption m_HeatOfAdsorption;
    std::int16_t m_fTabularReport = 1;
    std::int16_t m_fTemkinPlot = 1;
    CPlotData m_TemkinPlotOptions;
    std::int16_t m_fIsothermPlot = 0;
    CPlotData m_IsothermPlotOptions;
    std::int16_t m_fSwitch3610 = 1;
    std::int16_t m_fSwitch3611 = 0;
    std::int16_t m_fSwitch3612 = 0;

    // Results of the data set computed last.
    GADPointTable m_IsothermPoints;
    GADPointTable m_TransformedPoints;
    GADPointTable m_FittedCurve;
    SLinearRegression m_Fit;
    double m_HeatResult = 0.0;
    double m_HeatResultError = 0.0;
    double m_TemkinConstant = 0.0;
    double m_TemkinConstantError = 0.0;

private:
    // One record a data set of the last run: what ComputeForDataSet left for it. The parts
    // draw each data set from its record instead of computing it again; the record of the data
    // set the members show is swapped into them, not copied.
    struct SDataSetRecord {
        const GAD* dataSet = nullptr;
        unsigned reason = 0;
        GADPointTable isothermPoints;
        GADPointTable transformedPoints;
        GADPointTable fittedCurve;
        SLinearRegression fit;
        double heatResult = 0.0;
        double heatResultError = 0.0;
        double temkinConstant = 0.0;
        double temkinConstantError = 0.0;
    };
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);

    freundlich_temkin::SParts Parts() const;
    void ClearResults();
    void SwapWithRecord(SDataSetRecord& record);
    // The data set at `index` of the last run from its record, else computed.
    void ComputeOrRecall(const GAD& dataSet, std::size_t index);
    SDataSetFailures m_failures;
    CReportGraphData* m_CurrentGraph = nullptr;
    freundlich_temkin::SPlotBuffers m_Plot;
    std::vector<SDataSetRecord> m_Records;
    std::size_t m_RecordInMembers = kNoRecord;
    // The text of why the data set computed last has no figures, which its computation added;
    // 0 when it has them.
    unsigned m_FitReason = 0;
};

// The Temkin kind's member table (thirteen entries, class label 3414).
void RegisterTemkinReportTypeDescriptor();
