#pragma once
// The Freundlich report kind: log10 of the quantity adsorbed against log10 of the absolute
// pressure, fitted by a straight line whose slope is 1/n and whose intercept gives K. Settings
// (parts, plot options, monolayer capacity, range) and the results of the last data set computed.

#include "foundation/AnalysisQuantityTypes.h"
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

class CFreundlichReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 113;
    static constexpr std::uint16_t kSubsetId = 324;
    static constexpr std::uint16_t kDialogId = 5270;
    static constexpr std::uint8_t kVersion = 4;

    enum PartKind : int { PART_ERRORS = 0, PART_TABLE = 1, PART_FREUNDLICH_PLOT = 2, PART_ISOTHERM_PLOT = 3 };

    CFreundlichReportType(const CFileSpec& spec, std::int32_t access);
    explicit CFreundlichReportType(CCoordSubset* owner);
    ~CFreundlichReportType() override;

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
    CStr GetClassName() const override { return u"FreundlichReportType"; }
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
    // On the last results; true when a check failed.
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    // True when the check passed; the row pair goes to `table` when one is given.
    bool CheckFreundlichExponent(CLabelValueTable* table) const;
    bool CheckFreundlichConstant(CLabelValueTable* table) const;

    // Calculation and parts.
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    void ComputeForDataSet(const GAD& dataSet);
    bool FitFreundlich();
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* MakeResultsTable(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous);
    // The row of K (or K per monolayer capacity) as the results table shows it.
    void AddConstantRow(CLabelValueTable& table) const;
    // The summary's rows: K and n of the first data set, as the results table shows them.
    void AddSummaryRows(CLabelValueTable& table, GADList& list);
    CReportGraphData* MakeFreundlichGraph(const CStr& label, CReportPageData& page, CReportModel& model,
                                          CReportDataItemBase* previous, bool isothermPlot);
    CReportGraphCurve* AddDataSetCurves(CReportModel& model, std::uint16_t series, bool isothermPlot);

    bool AnyDataSetFailed() const { return m_failures.failed != 0; }
    bool DataSetFailed(std::size_t index) const { return m_failures.IsFailed(index); }

    // Settings.
    std::int16_t m_fTabularReport = 1;
    std::int16_t m_fFreundlichPlot = 1;
    std::int16_t m_fIsothermPlot = 0;
    std::int16_t m_fSwitch3610 = 1;
    std::int16_t m_fSwitch3611 = 0;
    std::int16_t m_fSwitch3612 = 0;
    CPlotData m_FreundlichPlotOptions;
    CPlotData m_IsothermPlotOptions;
    std::int16_t m_fUseMonolayerCapacity = 0;
    DMonolayerCapacity m_MonolayerCapacity;

    // Results of the data set computed last.
    GADPointTable m_IsothermPoints;
    GADPointTable m_LogPoints;
    GADPointTable m_FittedCurve;
    SLinearRegression m_Fit;
    double m_ExponentN = 0.0;
    double m_ExponentNError = 0.0;
    double m_FreundlichConstant = 0.0;
    double m_FreundlichConstantError = 0.0;

private:
    // One record a data set of the last run: what ComputeForDataSet left for it. The parts
    // draw each data set from its record instead of computing it again; the record of the data
    // set the members show is swapped into them, not copied.
    struct SDataSetRecord {
        const GAD* dataSet = nullptr;
        unsigned reason = 0;
        GADPointTable isothermPoints;
        GADPointTable logPoints;
        GADPointTable fittedCurve;
        SLinearRegression fit;
        double exponentN = 0.0;
        double exponentNError = 0.0;
        double freundlichConstant = 0.0;
        double freundlichConstantError = 0.0;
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

// The Freundlich kind's member table (ten entries, class label 3413).
void RegisterFreundlichReportTypeDescriptor();
