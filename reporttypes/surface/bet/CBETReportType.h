#pragma once
// The BET surface-area report kind: the user's BET settings (parts, plot scaling and overlays,
// the fit window, the point range, report pressures) and, after DoPlotReport, one result record
// a data set. Other kinds ask it for a data set's surface area.

#include "conditions/CPressureTable.h"
#include "editor/grid/CVHPoint.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/surface/bet/BETResults.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;

class CBETReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 103;
    static constexpr std::uint16_t kSubsetId = 311;
    static constexpr std::uint8_t kVersion = 7;

    enum BaseReportEnum : int { PART_TABLE = 0, PART_BET_PLOT = 1, PART_ISOTHERM_PLOT = 2, PART_SUMMARY = 3 };
    enum FlagEnum : int {
        FLAG_BET_X_AUTO = 0,
        FLAG_BET_Y_AUTO = 1,
        FLAG_BET_OVERLAYS = 2,
        FLAG_ISOTHERM_OVERLAYS = 3,
        FLAG_ISOTHERM_X_AUTO = 4,
        FLAG_ISOTHERM_Y_AUTO = 5,
    };
    enum ScaleEnumBET : int { CORNER_BET_MIN = 0, CORNER_BET_MAX = 1, CORNER_ISOTHERM_MIN = 2, CORNER_ISOTHERM_MAX = 3 };

    // The prototype: a section of the template file, loaded at once.
    CBETReportType(const CFileSpec& spec, std::int32_t access);
    // A section of `owner` (a sample's report options), loaded at once.
    explicit CBETReportType(CCoordSubset* owner);
    ~CBETReportType() override;

    // Settings record.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) resets the settings as a short record does.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Identity.
    std::uint16_t GetSubsetId() const override { return m_SubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"CBETReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override;
    int GetInteractiveCount() const override { return 1; }
    // The options page on the report options' pane, the interactive editor in a frame's
    // container (both owned by it) and the modal dialog (true for OK).
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    bool OverlaysSamples() const override;
    bool HasValidation() const override { return true; }
    void MarkSelectedForSummary(bool selected) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // Parts: the error part (after a failed data set), the results and point tables, the BET
    // plot and the isotherm plot; each part index makes the part its title names.
    CStr GetPartTitle(int part) const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CReportDataItemBase* AddResultsTable(CReportPageData& page, double crossSectionalArea, CReportDataItemBase* previous);
    void FillResultsTable(CLabelValueTable& table, double crossSectionalArea) const;
    CReportDataItemBase* AddPointTable(CReportPageData& page, CReportDataItemBase* previous) const;
    CReportDataItemBase* AddBETPlot(CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    CReportDataItemBase* AddIsothermPlot(CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    CReportGraphCurve* AddBETCurves(CReportGraphData& graph, std::size_t index, const CStr& title) const;
    CReportGraphCurve* AddIsothermCurves(CReportGraphData& graph, std::size_t index, const CStr& title) const;
    static void SetBETAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y, bool isotherm);
    static void SetRouquerolAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y);
    // The interactive editor's BET and Rouquerol plots: built once with one styled curve a data
    // set, refreshed from the results of every new computation. Refreshing answers the count.
    int BuildInteractiveBETGraph(CReportGraphData& graph, const GADList& list) const;
    int BuildInteractiveRouquerolGraph(CReportGraphData& graph, const GADList& list) const;
    int RefreshBETGraph(CReportGraphData& graph, const GADList& list) const;
    int RefreshRouquerolGraph(CReportGraphData& graph, const GADList& list) const;
    void UpdateBETCurves(CReportGraphCurve& curve, std::size_t index) const;
    void UpdateRouquerolCurves(CReportGraphCurve& curve, std::size_t index) const;
    // The window as given, without snapping to the limits.
    void SetFitWindow(double from, double to) {
        m_BETFrom = from;
        m_BETTo = to;
    }

    // Calculation.
    void PrepareDataSet(SBETPoints& points, const GAD& dataSet);
    bool CheckReportPressures(const GAD& dataSet);
    // The data set's record, or the shared default record (status 1) past the computed ones.
    const CBETResults& GetResults(std::size_t index) const;
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    bool Validate(GADList& list) override;
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                 CReportDataItemBase* previous) override;
    void AddScriptResults(SReportResults& results, int sampleIndex) override;
    // The surface area of one data set on records of its own; no member changes.
    double ComputeSurfaceArea(const GAD& dataSet);
    double GetSurfaceArea() const { return GetResults(0).surfaceArea; }
    bool IsComputed() const { return m_Computed != 0; }
    bool AnyDataSetFailed() const { return m_failures.failed != 0; }
    bool DataSetFailed(std::size_t index) const { return m_failures.IsFailed(index); }

    // The checks on the first data set's record; each adds its rows to `table` when one is
    // given. True when the check passed.
    bool CheckBETConstant(CLabelValueTable* table) const;
    bool CheckCorrelation(CLabelValueTable* table) const;
    bool CheckSurfaceArea(CLabelValueTable* table) const;
    bool CheckBETRange(CLabelValueTable* table) const;

    // The process-wide summary value (set from the summary switch on every read) and the
    // selected value (MarkSelectedForSummary).
    static std::uint16_t GetSummaryValue();
    static std::uint16_t GetSelectedValue();

    std::uint16_t m_SubsetId = kSubsetId;
    std::array<std::int16_t, 4> m_PartSwitches{};
    std::array<std::int16_t, 6> m_GraphFlags{};
    std::array<CVHPoint, 4> m_ScaleCorners{};
    CPressureTable m_ReportPressures;
    std::int16_t m_UseReportPressures = 0;
    double m_BETFrom = 1.0;
    double m_BETTo = 1.0;

protected:
    std::vector<std::shared_ptr<CBETResults>> m_Results;
    SDataSetFailures m_failures;
    CStr m_PrimaryNotice;
    std::array<CStr, 25> m_OverlayNotices;
    CStr m_ResultNotice;
    std::uint8_t m_Computed = 0;

private:
    void AddCheckRows(CLabelValueTable* table, unsigned labelId, const CStr& status, const CStr& remark) const;
    static CReportListBase& EmptyKindList();
};

// Registers the BET kind's member table (eight entries, class label 3403).
void RegisterBETReportTypeDescriptor();
