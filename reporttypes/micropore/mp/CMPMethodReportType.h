#pragma once
// The MP-method report kind (report id 110, section 318): micropore surface-area and pore-volume
// distributions against hydraulic radius from the t-plot's upper envelope. Its settings
// (thickness curve with both equations' constants, parts, columns, four plots, range) and,
// after a run, one input and one results record a data set.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "reporttypebase/CReportType.h"
#include "reporttypes/micropore/mp/MPEnums.h"
#include "reporttypes/micropore/mp/MPRecords.h"
#include "reporttypes/micropore/mp/SMPResults.h"
#include "reporttypes/surface/thickness/Equation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CUnits;

// The program-wide summary words of the kind: results wanted (written on every body read) and
// report selected; the summary shows the kind's rows only when both are nonzero.
std::uint16_t MPSummaryWanted();
std::uint16_t MPReportSelected();

class CMPMethodReportType : public CReportType {
public:
    static constexpr ReportID kReportId = 110;
    static constexpr std::uint16_t kSubsetId = 318;
    static constexpr std::uint8_t kVersion = 4;
    static constexpr int kSummaryEntry = 8;
    static constexpr std::size_t kMaxDataSets = 26;
    static constexpr std::size_t kOverlayNotices = 25;
    static constexpr int kPlotCount = 4;
    // The thickness grid's step (angstrom) and its most values.
    static constexpr double kGridStep = 0.2;
    static constexpr unsigned kMaxGrid = 1000;

    CMPMethodReportType(const CFileSpec& spec, std::int32_t access);
    explicit CMPMethodReportType(CCoordSubset* owner);
    ~CMPMethodReportType() override;

    // Harkins-Jura, only the tabular report, the default columns, plots showing quantities 2 to 5.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version or a broken body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    // Versions 1 to 4; answers the stream's state.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"MPMethodReportType"; }
    CStr GetReportName() const override;
    CStr GetDescription() const;
    // The parts switched on, and the error table first when a data set failed.
    std::uint16_t GetPartCount() const override;
    // The options page on template 5144.
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool OverlaysSamples() const override;
    bool Validate(GADList& list) override;
    void MarkSelectedForSummary(bool selected) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;

    // Calculation.
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    bool PrepareDataSets(GADList& list, std::uint16_t count);
    // Leaves `results` empty or of no entries when the data set has none, and answers the reason
    // it gave then (0: none of its own, the run gives the general one); also the reason a
    // result of one interval distributes nothing, where it has one.
    unsigned CalcDataSet(const SMPDataSet& dataSet, std::unique_ptr<SMPResults>& results);
    const CThicknessFunction& GetThicknessCurve() const;
    // The thickness grid from the first to the last envelope thickness: 0, g1, then multiples
    // of 0.2 A from the first one strictly above g1. `needed` is the number of values asked
    // for; empty when that is more than 1000.
    static std::vector<double> ThicknessGrid(double g1, double tLast, double& needed);
    // The data set's results, null past the run or for a failed data set.
    const SMPResults* GetResults(std::size_t index) const;

    // Parts: 0 tabular, 1 to 4 the plots, 5 the error table (first whenever a data set failed).
    int GetPartKind(int index) const;
    // Title kind of a plot quantity (2 to 5 give 1 to 4, anything else 1) and the plot index of
    // a title kind (1 to 4 give 0 to 3, anything else 0).
    static int TitleKindOfQuantity(std::int32_t quantity);
    static int PlotIndexOfTitleKind(int titleKind);
    // "<kind name> <title kind's text>".
    static CStr MakePartTitle(int titleKind);
    // The part's title; the second and later parts of one title kind end with their number.
    CStr& GetPartTitle(CStr& text, int index) const;
    CStr GetPartTitle(int part) const override;

    // The part: the error table, the tabular report of the first data set or one of the plots.
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    // The settings listing: thickness equation, parts, columns and each shown plot's options.
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    // The y axis title of plot index 0 to 3 (anything else as 0).
    static CStr GetYAxisTitle(int plotIndex);
    // The unit of a plot quantity's values; UT_InvalidUnits outside 2 to 5.
    static const CUnits& GetQuantityUnits(std::int32_t quantity);
    // The table heading of a column content; empty for none.
    static CStr GetColumnHeader(int content);
    // The text of an overlay or quantity code 0 to 6.
    static CStr GetOverlayName(std::int32_t value);
    // One styled curve of data set `dataSet` showing `plot`'s quantity; empty when the data set
    // at curve index `curve` failed (and it is not the first).
    CReportGraphCurve* AddCurve(CReportGraphData& graph, std::uint16_t curve, const MPPlotData& plot,
                                std::uint16_t dataSet, std::int32_t axis) const;
    // Each column's values from the first data set; false when a column's content is unknown.
    bool FillColumns();
    CReportDataItemBase* AppendColumnSettings(CReportPageData* page, CReportDataItemBase* previous) const;
    CReportDataItemBase* AppendPlotSettings(CReportPageData* page, int plot, CReportDataItemBase* previous) const;

    // The first data set's figures for the summary report; 0 without a result.
    DLength GetMeanHydraulicRadius() const;
    DSurfaceArea GetTotalArea() const;
    DPoreVolume GetTotalVolume() const;
    DLength GetLargestRadius() const;
    DLength GetSmallestRadius() const;

    // Settings.
    std::uint32_t m_thicknessCurve = 1;
    HalseyEquation m_halsey;
    HarkinsEquation m_harkins;
    std::array<std::uint16_t, 6> m_reportFlags{1, 0, 0, 0, 0, 0};
    MPColumnArray m_columns;
    std::array<MPPlotData, kPlotCount> m_plotData;

    // The last run.
    std::array<std::unique_ptr<SMPDataSet>, kMaxDataSets> m_dataSets;
    std::array<std::unique_ptr<SMPResults>, kMaxDataSets> m_results;
    std::uint8_t m_anyDataSetFailed = 0;
    std::array<std::uint8_t, kMaxDataSets> m_dataSetFailed{};
    // Why the first data set's record of one interval distributes nothing (0: the general text),
    // for its parts to say.
    unsigned m_firstNoIntervalReason = 0;
    CStr m_prepareNotice;
    std::array<CStr, kOverlayNotices> m_overlayNotices;
    CStr m_pointsNotice;

private:
    CReportDataItemBase* MakeTabularPart(CReportPageData& page, CReportDataItemBase* previous);
    CReportDataItemBase* MakePlotPart(int plot, CReportPageData& page, GADList& list, CReportDataItemBase* previous);
    void Construct();
    void RepairQuantities();
};

// Registers the member tables of the kind and its records; a second call changes nothing.
void RegisterMPReportTypeDescriptors();
