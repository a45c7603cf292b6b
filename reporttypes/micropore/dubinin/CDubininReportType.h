#pragma once
// The Dubinin micropore report kind: the Dubinin-Radushkevich line and the Dubinin-Astakhov
// curve (fixed or fitted exponent) with its pore-width distribution, for the sample and its
// overlays. Its settings (methods, fit ranges, parts, columns, the two plots, the affinity
// coefficient a gas) and, after a calculation, one input and one results record a data set.
// Micropore volume, characteristic energy and area reach the summary report through the four
// Get...Area/Volume/Capacity accessors.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/micropore/dubinin/CDUBColumnArray.h"
#include "reporttypes/micropore/dubinin/CDubXIsoPlotData.h"
#include "reporttypes/micropore/dubinin/DubininEnums.h"
#include "reporttypes/micropore/dubinin/SDubininResults.h"

#include <array>
#include <cstdint>
#include <memory>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;

class CDubininReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 109;
    static constexpr std::uint16_t kSubsetId = 319;
    static constexpr std::uint8_t kVersion = 5;
    static constexpr std::size_t kMaxDataSets = 26;
    static constexpr std::size_t kOverlayNotices = 25;
    // The kinds' entries of the program-wide summary words.
    static constexpr int kSummaryEntryFirst = 6;
    static constexpr int kSummaryEntrySecond = 7;

    CDubininReportType(const CFileSpec& spec, std::int32_t access);
    explicit CDubininReportType(CCoordSubset* owner);
    ~CDubininReportType() override;

    // Astakhov with a fitted exponent, tabular parts, both ranges 0.0001 to 0.05, the columns
    // 2, 1, 3, 4, 5, 6, N2 0.33, Ar 0.267 and CO2 0.461.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, above 5) or a short body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 5; both summary words take the summary switch.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CStr GetInteractiveCaption(int index) const override;
    int GetInteractiveCount() const override { return 2; }
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new CDubininReportType(owner); }
    CStr GetClassName() const override { return u"DubininReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    // The options page and the report window's dialog on template 5165.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;
    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    bool Validate(GADList& list) override;
    // Both program-wide selected words.
    void MarkSelectedForSummary(bool selected) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    void AddScriptResults(SReportResults& results, int sampleIndex) override;

    // Either range spans less than two decades.
    bool RangesTooNarrow() const;
    // Nonzero method: the Astakhov range, else the Radushkevich one.
    void SetFitRange(int method, double low, double high);
    // (-log10 x)^n, x at least 1e-9; n 2 for method 0, else the first data set's exponent (2
    // without one, or when it is not positive).
    double TransformedAbscissa(double relativePressure, int method) const;
    // The inverse: 10^(-(t^(1/n))).
    double RelativePressureOfAbscissa(double abscissa, int method) const;
    // The summary report's figures, from the first data set's results (0 without them).
    DSurfaceArea GetAstakhovArea() const;
    DPoreVolume GetAstakhovVolume() const;
    DPoreVolume GetRadushkevichCapacity() const;
    DSurfaceArea GetRadushkevichArea() const;

    // Calculation.
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    bool DoInitReport(GADList& list, std::int32_t count) { return DoPlotReport(list, count); }
    bool PrepareDataSets(GADList& list, std::uint16_t count);
    bool CalcDataSet(const GAD& dataSet, SDubininDataSet* input, SDubininResults* results);
    bool CalcRadushkevich(SDubininDataSet& input, SDubininResults& results);
    bool CalcAstakhov(SDubininDataSet& input, SDubininResults& results);
    // The run's records of a data set; null past the prepared ones.
    const SDubininDataSet* GetDataSet(std::size_t index) const;
    const SDubininResults* GetResults(std::size_t index) const;

    // Output.
    int PartKindOfIndex(int part) const;
    CStr GetKindTitle(int kind) const;
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CStr GetColumnHeader(int value, int kind) const;
    bool PrepareTabularColumns(int dataSet);
    void SetPlotAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, int kind) const;
    void FillTransformedCurve(CReportGraphCurve& curve, int kind, std::size_t dataSet) const;
    void FillPoreCurve(CReportGraphCurve& curve, int kind, std::size_t dataSet) const;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    bool AddRangeCheckRows(CLabelValueTable& table) const;
    // The interactive editors' graph (method 0 Radushkevich, else Astakhov) and result rows.
    void MakeInteractiveGraph(std::int32_t value, CReportGraphData& graph, GADList& list, int method) const;
    void RefreshInteractiveGraph(CReportGraphData& graph, GADList& list, int method) const;
    void AddInteractiveResultRows(CLabelValueTable& table, int method) const;

    std::array<std::uint16_t, 3> m_methodFlags{};
    std::array<std::uint16_t, 4> m_reportFlags{};
    std::array<double, 1> m_exponent{};
    CPlotData m_porePlotData;
    CDubXIsoPlotData m_isoPlotData;
    CDUBColumnArray m_columns;
    AdsParameters m_adsParameters;
    CDUBColumnArray m_drColumns;
    std::array<double, 2> m_radRange{};
    std::array<double, 2> m_astRange{};

    std::array<std::unique_ptr<SDubininDataSet>, kMaxDataSets> m_dataSets;
    std::array<std::unique_ptr<SDubininResults>, kMaxDataSets> m_results;
    double m_lastExponent = 2.0;
    std::uint8_t m_anyDataSetFailed = 0;
    std::array<std::uint8_t, kMaxDataSets> m_dataSetFailed{};
    CStr m_prepareNotice;
    std::array<CStr, kOverlayNotices> m_overlayNotices;
    CStr m_pointsNotice;

private:
    // The amounts' reason given for the data set under way: both fits meet the same amounts, and
    // the reason is said once.
    void AddAmountsReason(unsigned id);
    unsigned m_amountsReason = 0;

    void ConstructRunTime();
    // The exponent the mapping operations use for a method.
    double MappingExponent(int method) const;
    CReportDataItemBase* MakeTable(int kind, CReportPageData& page, CReportDataItemBase* previous);
    CReportDataItemBase* MakePlot(int kind, CReportModel& model, CReportPageData& page, GADList& list,
                                  CReportDataItemBase* previous);
};

// Registers the member tables of the kind and of its option records.
void RegisterDubininReportTypeDescriptor();
