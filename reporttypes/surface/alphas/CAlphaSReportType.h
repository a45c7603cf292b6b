#pragma once
// The alpha-s report kind: every isotherm point's relative pressure becomes alpha-s through the
// reference curve of a non-porous material, the quantity adsorbed is fitted against alpha-s over
// the alpha-s range, and the fit gives a surface area (with the reference's area) and a pore
// volume. Its settings, and one result record a data set of the last run that the parts read.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/TDynamicTableBase.h"
#include "report/model/CPlotData.h"
#include "report/model/FitWeightedLine.h"
#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;

// What one data set's computation leaves: its points, their alpha-s (or (-1, -1) outside the
// reference curve's span), which lie inside that span and which were fitted, and the fit.
struct SAlphaSResults {
    GADPointTable isotherm;
    GADPointTable transformed;
    TDynamicTableBase<short, 0> inReference;
    TDynamicTableBase<short, 0> inFit;
    SLinearRegression fit;
};

class CAlphaSReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 116;
    static constexpr std::uint16_t kSubsetId = 326;
    static constexpr std::uint8_t kVersion = 5;
    static constexpr std::size_t kOverlayNotices = 25;
    static constexpr std::uint32_t kMaxKnots = 2500;
    // The x axis's id; the y axis's is 2.
    static constexpr std::int32_t kXAxis = 0;
    static constexpr std::int32_t kYAxis = 2;

    CAlphaSReportType(const CFileSpec& spec, std::int32_t access);
    explicit CAlphaSReportType(CCoordSubset* owner);
    ~CAlphaSReportType() override;

    // One reference point (1e-9, 1e-4), alpha-s 0.2 to 0.4, range 0 to 1 relative, both parts,
    // plot defaults, no name, area 0.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version or a short record resets the settings.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 5.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"AlphaSReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page and the modal dialog on template 5276, the interactive editor on 5463.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;
    bool OverlaysSamples() const override;
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    void SetAlphaSRange(double from, double to);

    // Calculation. ComputeDataSet takes the reference curve, the ranges and the exclusions from
    // the data set's own sample kind and starts from an empty record; the area uses this
    // object's reference area and the current record.
    const SAlphaSResults& ComputeDataSet(const GAD& dataSet);
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    bool ComputeSurfaceArea(DSurfaceArea0& out) const;
    // The fit of the current record (the data set computed or read last).
    const SLinearRegression& GetFit() const { return m_Current->fit; }
    const SAlphaSResults& GetResults() const { return *m_Current; }
    // The record of data set `index` of the last run, made current; computed again when the
    // run did not compute that very data set.
    const SAlphaSResults& UseDataSet(GADList& list, std::uint16_t index);

    // Parts: errors (after a failed data set), the tables, the plot.
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* AddResultsTable(CReportPageData& page, CReportDataItemBase* previous, GADList& list);
    void FillResultsTable(CLabelValueTable& table, GADList& list);
    CReportGraphCurve* AddDataSetCurves(CReportGraphData& graph, std::uint16_t n, std::int32_t xColumn,
                                        std::int32_t yColumn, const CStr& title) const;
    static void SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y);
    // The interactive editor's graph (mode 0) and its refresh after a change of the alpha-s range.
    void BuildGraph(std::int32_t part, CReportGraphData& graph, GADList& list);
    void UpdateDataSetCurves(CReportGraphCurve& curve, const GAD& dataSet) const;
    void RefreshCurves(CReportGraphData& graph, GADList& list);

    bool AnyDataSetFailed() const { return m_failures.failed != 0; }
    bool DataSetFailed(std::size_t index) const { return m_failures.IsFailed(index); }

    // Settings.
    CStr m_ReferenceName;
    std::int16_t m_fTabularReport = 1;
    std::int16_t m_fAlphaSPlot = 1;
    CPlotData m_AlphaSPlotOptions;
    DSurfaceArea0 m_ReferenceArea;
    GADPointTable m_ReferenceCurve;
    DAlphaS m_AlphaSFrom{0.2};
    DAlphaS m_AlphaSTo{0.4};

    // Notices already added to the error list by this object.
    CStr m_PrimaryNotice;
    std::array<CStr, kOverlayNotices> m_OverlayNotices;
    CStr m_ResultNotice;

private:
    void AddAxes(CReportGraphData& graph) const;

    SDataSetFailures m_failures;
    std::shared_ptr<SAlphaSResults> m_Current;
    // The last run's records and the data sets they were computed for.
    std::vector<std::shared_ptr<SAlphaSResults>> m_Results;
    std::vector<const GAD*> m_ResultSets;
};

// The alpha-s kind's member table (nine entries, class label 3416).
void RegisterAlphaSReportTypeDescriptor();
