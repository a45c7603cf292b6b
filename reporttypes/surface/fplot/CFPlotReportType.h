#pragma once
// The f-plot report kind: at each relative pressure of a sample, f is its quantity adsorbed over
// that of a reference isotherm, kept as points in the settings (taken once from a reference
// sample file). A table part and a graph part, with overlays from each sample's own f-plot.

#include "foundation/CFileSpec.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/CReportType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CReportGraphCurve;
class CReportGraphData;

// One data set's comparison: the sample points inside the reference's span and, point by point,
// the reference's quantity at the same relative pressure; the message id of the computation.
struct SFPlotResults {
    GADPointTable samplePoints;
    GADPointTable referenceValues;
    unsigned message = 0;
};

class CFPlotReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 117;
    static constexpr std::uint16_t kSubsetId = 327;
    static constexpr std::uint8_t kVersion = 4;
    static constexpr std::size_t kOverlayNotices = 25;
    static constexpr std::uint32_t kMaxKnots = 2500;

    CFPlotReportType(const CFileSpec& spec, std::int32_t access);
    explicit CFPlotReportType(CCoordSubset* owner);
    ~CFPlotReportType() override;

    // One reference point (0, 0), no file or name, both parts, plot and range defaults.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 4.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"FPlotReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    // The options page, on the report options' pane.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // The data set against the given reference points: 0, or the message id of its failure.
    // Starts from an empty record, so a stop leaves no earlier data set's ratios behind.
    unsigned ComputeDataSet(const GAD& dataSet, const GADPointTable& referencePoints);
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    const SFPlotResults& GetResults() const { return *m_Current; }
    // The last run's record of data set `index`, made current; computed again against this
    // kind's reference when the run did not compute that very data set.
    const SFPlotResults& UseDataSet(GADList& list, std::uint16_t index);

    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportGraphCurve* AddFPlotCurve(CReportModel* model, CReportGraphData& graph, std::uint16_t index,
                                     std::int32_t xColumn, std::int32_t yColumn) const;

    bool AnyDataSetFailed() const { return m_fDataSetFailed != 0; }

    // Settings.
    std::int16_t m_fTable = 1;
    std::int16_t m_fGraph = 1;
    CPlotData m_PlotOptions;
    CFileSpec m_ReferenceFile;
    CStr m_ReferenceName;
    GADPointTable m_ReferencePoints;

    std::uint8_t m_fDataSetFailed = 0;
    CStr m_PrimaryNotice;
    std::array<CStr, kOverlayNotices> m_OverlayNotices;
    CStr m_ResultNotice;

private:
    std::shared_ptr<SFPlotResults> m_Current;
    std::vector<std::shared_ptr<SFPlotResults>> m_Results;
    std::vector<const GAD*> m_ResultSets;
};

// The f-plot kind's member table (seven entries, class label 3417).
void RegisterFPlotReportTypeDescriptor();
