// The BJH report kinds: parts, titles and checks; the run over a report's data sets against the
// independent computation; the figures the summary reads; the export to user scripts; the plot
// parts, the live graph and the tabular report.
#include "BJHReportTestSupport.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "report/model/CLabelValueTable.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/LogDispatch.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportGraphLine.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "resources/ids/BJHReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

using namespace poreref;

// Keeps every text written to the program log.
class BJHLogSink : public CLogUIInterface {
public:
    // The sink keeps a plain pointer and does not own the vector, so the vector must outlive the
    // installed log. A test declares it before anything that can hold the sink.
    explicit BJHLogSink(std::vector<CStr>* recorded) : recorded_(recorded) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
        return {};
    }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry& entry) override {
        recorded_->push_back(entry.text);
        return true;
    }
    // A shown entry is recorded like a written one and answered at once with the first choice, so
    // code that asks a question through the log runs on here without a window.
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        recorded_->push_back(entry.text);
        return kAnswerFirst;
    }

private:
    std::vector<CStr>* recorded_;
};

// One report run: a primary sample, its overlays and the list of data sets made from them. The
// constructor puts the primary at index 0, and each AddOverlay appends one more, so overlay k sits
// at index k. Data sets are built with a pointer to their sample. Members are destroyed in reverse
// order, so the list goes before the samples; keep it declared after them.
struct BJHRun {
    BJHRun() { list.Append(sample.MakeDataSet()); }
    CBJHDesReportType& Des() { return *sample.des; }
    CBJHAdReportType& Ad() { return *sample.ad; }
    // Overlay samples, each on the reference branch unless told otherwise.
    BJHSample& AddOverlay(const char16_t* file, bool withKinds = true) {
        // The samples are held by pointer, so the reference returned here, and the one the data
        // set was built with, stay valid when the vector grows on a later call.
        overlays.push_back(std::make_unique<BJHSample>(CStr(file), withKinds));
        list.Append(overlays.back()->MakeDataSet());
        return *overlays.back();
    }

    BJHSample sample;
    std::vector<std::unique_ptr<BJHSample>> overlays;
    GADList list;
    CReportModel model{u"report"};
};

bool HasText(const std::vector<CStr>& texts, const CStr& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

long CountText(const std::vector<CStr>& texts, const CStr& text) { return std::count(texts.begin(), texts.end(), text); }

// The count is asserted first because the loop indexes both sequences by the wanted size. A failed
// ASSERT leaves this helper only; the calling test goes on. The tolerance is relative, and the
// 1e-300 floor merely keeps it above zero: a wanted 0 gets 1e-309, so in practice it must be met
// exactly.
void ExpectClose(const CNumVector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.GetCount(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(std::fabs(want[i]), 1e-300)) << what << " " << i;
}

std::vector<double> Slice(const double* values, std::size_t n) { return std::vector<double>(values, values + n); }

// The desorption kind on the reference branch with correction 0 is walk A of the independent
// computation: its columns and totals are the reference's, the running sums theirs.
TEST(BJHReport, DesorptionRunAgreesWithTheReferenceColumns) {
    BJHRun run;
    ASSERT_TRUE(run.Des().DoPlotReport(run.list, 1));
    const CBJHCalc& r = run.Des().GetResult(0);
    ASSERT_EQ(r.m_status, CBJHCalc::eComputed);
    const std::size_t n = kCase0Intervals;
    EXPECT_NEAR(run.Des().GetTotalArea(), kCase0TotalArea, 1e-9 * kCase0TotalArea);
    EXPECT_NEAR(run.Des().GetTotalPoreVolume(), kCase0TotalVolume, 1e-9 * kCase0TotalVolume);
    // Average size is 4V/A, as for cylindrical pores. The factor 1e4 turns cm³/m² into Å: a volume
    // of 0.5 cm³/g over an area of 200 m²/g gives 4 * 0.5 / 200 * 1e4 = 100 Å.
    EXPECT_NEAR(run.Des().GetAveragePoreSize(), 4.0 * kCase0TotalVolume / kCase0TotalArea * 1e4, 1e-6);

    const std::vector<double> volumes = Slice(kCase0Volumes, n);
    std::vector<double> forward(n), backward(n);
    std::partial_sum(volumes.begin(), volumes.end(), forward.begin());
    // Reverse iterators on both sides make backward[i] the sum from interval i to the last one.
    // Volumes 1, 2, 3 give forward 1, 3, 6 and backward 6, 5, 3.
    std::partial_sum(volumes.rbegin(), volumes.rend(), backward.rbegin());
    CNumVector<double> out;
    // Columns that describe an interval have n values; the two range columns hold the interval
    // ends and so have n + 1.
    const struct {
        std::uint16_t code;
        std::vector<double> want;
    } cases[] = {
        {eBJHColAverageSize, Slice(kCase0Averages, n)},
        {eBJHColIncVolume, volumes},
        {eBJHColCumVolume, forward},
        {eBJHColIncArea, Slice(kCase0Areas, n)},
        {eBJHColPressureRange, Slice(kCase0Pressures, n + 1)},
        {eBJHColSizeRange, Slice(kCase0Boundaries, n + 1)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(run.Des().ComputeColumnValues(out, c.code, 0)) << c.code;
        ExpectClose(out, c.want, "column");
    }
    // The direction is read when a column is computed, so changing it needs no new run of the
    // report.
    run.Des().cumulativeDirection = eCumBackward;
    ASSERT_TRUE(run.Des().ComputeColumnValues(out, eBJHColCumVolume, 0));
    ExpectClose(out, backward, "backward");
    // The empty column code is a success that also clears what the previous call left in the
    // vector. Code 12, past the last column, is refused instead.
    EXPECT_TRUE(run.Des().ComputeColumnValues(out, eBJHColNone, 0));
    EXPECT_EQ(out.GetCount(), 0u);
    EXPECT_FALSE(run.Des().ComputeColumnValues(out, 12, 0));
    // Not-smoothed derivatives: each interval's volume over its width, in Å and in decades.
    run.Des().cumulativeDirection = eCumForward;
    ASSERT_TRUE(run.Des().ComputeColumnValues(out, eBJHColDVdLogD, 0));
    ASSERT_EQ(out.GetCount(), n);
    // The width in decades is log10(upper / lower), positive because the boundaries fall from
    // large pores to small. A volume of 0.02 between 100 and 50 Å gives 0.02 / 0.30103 = 0.0664.
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(out[i], volumes[i] / std::log10(kCase0Boundaries[i] / kCase0Boundaries[i + 1]),
                    1e-9 * std::max(std::fabs(out[i]), 1e-300))
            << i;
}

// The array is taken by reference so that its length is deduced, and a reference table that
// changes size needs no edit here. A plain pointer does not compile; use Slice for that.
template <std::size_t N>
std::vector<double> All(const double (&values)[N]) {
    return std::vector<double>(values, values + N);
}

// Every column against the reference's own running sums, widths and Akima spline over log size
// (tools/pore_reference.py): per interval, and at five fixed pore sizes.
TEST(BJHReport, ColumnsAgreeWithTheReferenceInBothModes) {
    BJHRun run;
    CBJHDesReportType& kind = run.Des();
    ASSERT_TRUE(kind.DoPlotReport(run.list, 1));
    // The per-size columns come back in display units, while the reference values are per internal
    // unit, so the wanted values go through this inverse unit first. The per-log-size columns need
    // no such step, since a logarithm of a size ratio does not depend on the length unit.
    const CUnits inverse = UT_SmallLength_Inv().Combine(UT_BJHPoreDim_Inv());
    // The vector is taken by value, so the conversion works on a copy and the reference table
    // stays as it is.
    auto shownInverse = [&](std::vector<double> v) {
        for (double& x : v) x = inverse.ToDisplay(x);
        return v;
    };
    CNumVector<double> out;
    const struct {
        std::uint16_t code;
        std::uint16_t direction;
        std::vector<double> want;
    } intervals[] = {
        {eBJHColDVdD, 0, shownInverse(All(kReportVolumePerSize))},
        {eBJHColDAdD, 0, shownInverse(All(kReportAreaPerSize))},
        {eBJHColDAdLogD, 0, All(kReportAreaPerLogSize)},
        {eBJHColCumArea, 1, All(kReportAreaBackward)},
        {eBJHColCumVolume, 1, All(kReportVolumeBackward)},
    };
    for (const auto& c : intervals) {
        // Set for every row, because the kind keeps the direction of the row before.
        kind.cumulativeDirection = c.direction;
        ASSERT_TRUE(kind.ComputeColumnValues(out, c.code, 0)) << c.code;
        ExpectClose(out, c.want, "interval column");
    }
    // The loop above ends with direction 1. Without this reset the cumulative columns at the fixed
    // sizes would be summed from the other end.
    kind.cumulativeDirection = eCumForward;
    kind.tabularMode = eBJHTabularFixed;
    kind.fixedPores.SetSize(5);
    // The array is sized first and its entries are then written in place. The same computed run
    // serves both modes; switching to fixed sizes does not call for another DoPlotReport.
    for (std::uint16_t i = 0; i < 5; ++i) kind.fixedPores.GetAt(i).m_Value = kReportFixedSizes[i];
    const struct {
        std::uint16_t code;
        std::vector<double> want;
    } fixed[] = {
        {eBJHColIncVolume, All(kReportFixedVolumeIncrements)}, {eBJHColCumVolume, All(kReportFixedVolumeCumulative)},
        {eBJHColDVdLogD, All(kReportFixedVolumePerLogSize)},   {eBJHColIncArea, All(kReportFixedAreaIncrements)},
        {eBJHColCumArea, All(kReportFixedAreaCumulative)},     {eBJHColDAdLogD, All(kReportFixedAreaPerLogSize)},
        {eBJHColPressureRange, All(kReportFixedPressures)},
    };
    for (const auto& c : fixed) {
        ASSERT_TRUE(kind.ComputeColumnValues(out, c.code, 0)) << c.code;
        ASSERT_EQ(out.GetCount(), c.want.size()) << c.code;
        // Where the distribution is flat (no pores) two splines agree only to rounding of the
        // column's scale.
        double scale = 0.0;
        // The largest wanted magnitude sets the absolute part of the tolerance. In a column that
        // peaks at 2, an entry of 0 may be off by 2e-9, while an entry of 2 may be off by about
        // 2e-7.
        for (double w : c.want) scale = std::max(scale, std::fabs(w));
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_NEAR(out[i], c.want[i], 1e-7 * std::fabs(c.want[i]) + 1e-9 * scale) << c.code << " " << i;
    }
}

TEST(BJHReport, PartsAreCountedOrderedAndTitled) {
    BJHRun run;
    CBJHDesReportType& kind = run.Des();
    // The eight flags are indexed by part kind. Kind 7, the error report, follows anyFailed and
    // not its own flag: the second row sets flag 7 without a failure and has no parts. When
    // something failed it comes first, so flags 0 and 2 give the order 7, 0, 2.
    const struct {
        std::vector<std::uint16_t> parts;
        std::uint8_t failed;
        std::vector<int> kinds;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
        {{0, 0, 0, 0, 0, 0, 0, 1}, 0, {}},
        {{1, 0, 1, 0, 0, 0, 0, 0}, 1, {7, 0, 2}},
        {{0, 1, 0, 0, 0, 0, 1, 1}, 0, {1, 6}},
    };
    for (const auto& c : cases) {
        std::copy(c.parts.begin(), c.parts.end(), kind.reportParts.begin());
        kind.anyFailed = c.failed;
        ASSERT_EQ(kind.GetPartCount(), c.kinds.size());
        // GetPartCount and PartKind must agree: a part index below the count maps to the kind
        // shown at that place.
        for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(kind.PartKind(static_cast<int>(i)), c.kinds[i]) << i;
    }
    // Title types by the plot's quantity; 2 and 8 (and anything else) title a cumulative volume.
    const std::pair<std::uint16_t, int> types[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 1}, {0, 1}};
    // Part kind 1 draws plots[0], so its title type follows that plot's quantity: quantity 5 gives
    // type 4, for instance.
    for (const auto& [plotKind, type] : types) {
        kind.plots[0].plotKind = plotKind;
        EXPECT_EQ(kind.PartTitleType(1), type) << plotKind;
    }
    // Kinds that are not plots keep their own number as title type, whatever the plots hold. A
    // title type past 7 has an empty title.
    EXPECT_EQ(kind.PartTitleType(0), 0);
    EXPECT_EQ(kind.PartTitleType(7), 7);
    EXPECT_EQ(kind.PartTitle(7), u"BJH Desorption Error Report");
    EXPECT_EQ(kind.PartTitle(8), u"");

    // Two plots of the same quantity: the second is numbered.
    kind.anyFailed = 0;
    // Flags 1 and 2 select the plots of plots[0] and plots[1]. With a failure marked, the error
    // report would take index 0 and move both plots up by one, so anyFailed is cleared beforehand.
    kind.reportParts = {0, 1, 1, 0, 0, 0, 0, 0};
    kind.plots[0].plotKind = eBJHPlotCumVolume;
    kind.plots[1].plotKind = eBJHPlotCumVolume;
    const CStr first = kind.GetPartTitle(0);
    EXPECT_EQ(first, kind.PartTitle(1));
    EXPECT_EQ(kind.GetPartTitle(1), first + CStr(u" 2"));
}

TEST(BJHReport, ChecksWarnAtTheirLimitsInTheirOrder) {
    struct Case {
        bool adsorption;
        std::vector<double> x;
        bool reachWarns, tensileWarns;
    };
    // The highest pressure must reach 0.95: exactly 0.95 passes and 0.949 warns, on either branch.
    // The tensile warning belongs to adsorption alone. Points at 0.40 and at 0.45 both raise it,
    // while 0.3 and 0.5 do not, and 0.43 on the desorption branch is ignored.
    const Case cases[] = {
        {true, {0.3, 0.5, 0.95}, false, false},
        {true, {0.3, 0.5, 0.949}, true, false},
        {true, {0.3, 0.40, 0.96}, false, true},
        {true, {0.3, 0.45, 0.96}, false, true},
        {false, {0.94, 0.5, 0.3}, true, false},
        {false, {0.96, 0.43, 0.3}, false, false},
    };
    for (const Case& c : cases) {
        BJHRun run;
        std::vector<double> y{100.0, 200.0, 300.0};
        // Desorption pressures are listed falling, so the volumes are turned round to fall with
        // them.
        if (!c.adsorption) std::reverse(y.begin(), y.end());
        run.sample.SetBranch(c.x, y, c.adsorption);
        // The data set in the list was filled from the reference branch when the run was built. It
        // has to be filled again after SetBranch, or the check would see the old rows.
        run.sample.Refill(run.list.GetAt(0));
        CBJHBaseReportType& kind = c.adsorption ? static_cast<CBJHBaseReportType&>(run.Ad()) : run.Des();
        CReportPageData* page = run.model.AddPage(u"checks");
        CLabelValueTable table(page, CTableCellText(CStr(), {}), 75, 775);
        EXPECT_EQ(kind.CheckPressureReach(run.list, &table), c.reachWarns || c.tensileWarns) << c.x[2];
        std::vector<CStr> cells;
        // The texts are collected from every cell of every column, so the checks below do not
        // depend on where in the table a warning is placed.
        const CReportTableData* item = table.GetReportItem();
        for (std::size_t col = 0; col < item->GetColumnCount(); ++col)
            for (std::size_t r = 0; r < item->GetColumn(col)->GetColumnDataSet()->GetRowCount(); ++r)
                cells.push_back(item->GetColumn(col)->GetCellText(r));
        EXPECT_EQ(HasText(cells, BJHFormat(res::IDS_BJH_CHECK_REACH_LOW, CStr(u"BJH"))), c.reachWarns) << c.x[2];
        // The tensile label is written for any adsorption branch, warning or not; the found text
        // appears only with the warning.
        EXPECT_EQ(HasText(cells, CStr(res::IDS_BJH_CHECK_TENSILE)), c.adsorption) << c.x[2];
        EXPECT_EQ(HasText(cells, CStr(res::IDS_BJH_CHECK_TENSILE_FOUND)), c.tensileWarns) << c.x[2];
    }

    BJHRun run;
    CBJHAdReportType& kind = run.Ad();
    // The limit itself is accepted: 17.0 passes and 16.9 warns. The table argument may be null, in
    // which case a check just returns its verdict.
    kind.minPoreSize = 17.0;
    EXPECT_FALSE(kind.CheckMinimumPoreSize(nullptr));
    kind.minPoreSize = 16.9;
    EXPECT_TRUE(kind.CheckMinimumPoreSize(nullptr));
    kind.minPoreSize = 17.0;
    kind.thicknessType = CThicknessFunction::CarbonBlack;
    EXPECT_TRUE(kind.CheckThicknessEquation(nullptr));
    EXPECT_TRUE(kind.Validate(run.list));
    kind.thicknessType = CThicknessFunction::HarkinsJura;
    EXPECT_FALSE(kind.CheckThicknessEquation(nullptr));
}

TEST(BJHReport, EitherLeafMarksBothSummaryEntries) {
    BJHRun run;
    // The casts give both entries one pointer type, which the braced list needs before its element
    // type can be deduced.
    for (CBJHBaseReportType* kind : {static_cast<CBJHBaseReportType*>(&run.Ad()), static_cast<CBJHBaseReportType*>(&run.Des())}) {
        // The flags are shared static state, so both are cleared before each kind; otherwise the
        // second kind could pass on marks left by the first.
        LegacySummaryFlags::SetSelected(3, 0);
        LegacySummaryFlags::SetSelected(4, 0);
        kind->MarkSelectedForSummary(true);
        EXPECT_EQ(LegacySummaryFlags::GetSelected(3), 1);
        EXPECT_EQ(LegacySummaryFlags::GetSelected(4), 1);
        kind->MarkSelectedForSummary(false);
        EXPECT_EQ(LegacySummaryFlags::GetSelected(3), 0);
        EXPECT_EQ(LegacySummaryFlags::GetSelected(4), 0);
    }
}

TEST(BJHReport, RunMessagesNoticesAndFailures) {
    // Each failure code's message, through a primary data set that makes it.
    struct Case {
        const char* what;
        std::vector<double> x, y;
        double density;
        const char16_t* gas;
        CStr message;
    };
    const CStr m(u"BJH"), b(u"Desorption");
    // Each row breaks one condition of the run: at least two points, pressures that fall, a gas
    // with a Kelvin constant, and a density factor that is not zero. The other inputs of the row
    // stay valid, so the message can be tied to its cause.
    const Case cases[] = {
        {"one point", {0.9}, {100.0}, kBJHTestFactor, u"N2", BJHFormat(res::IDS_BJH_ERR_TOO_FEW, m, b)},
        {"rising", {0.5, 0.9}, {100.0, 200.0}, kBJHTestFactor, u"N2", BJHFormat(res::IDS_BJH_ERR_NOT_FALLING, m, b, m)},
        {"no Kelvin constant", {0.9, 0.5, 0.3}, {300.0, 200.0, 100.0}, kBJHTestFactor, u"Kr", CStr(res::IDS_BJH_ERR_KELVIN)},
        {"no density", {0.9, 0.5, 0.3}, {300.0, 200.0, 100.0}, 0.0, u"N2", CStr(res::IDS_BJH_ERR_DENSITY)},
    };
    for (const Case& c : cases) {
        BJHRun run;
        run.sample.SetBranch(c.x, c.y, false);
        run.sample.Refill(run.list.GetAt(0), c.density, c.gas);
        EXPECT_FALSE(run.Des().DoPlotReport(run.list, 1)) << c.what;
        EXPECT_TRUE(HasText(run.Des().GetErrorTexts(), c.message)) << c.what;
        EXPECT_TRUE(HasText(run.Des().GetErrorTexts(), BJHFormat(res::IDS_BJH_FAILED_PRIMARY, m))) << c.what;
        // The data set's own error text joins the general failure line and the specific reason
        // with a line break, while the error list holds the two as separate entries.
        EXPECT_EQ(run.Des().sampleErrors[0], BJHFormat(res::IDS_BJH_FAILED_PRIMARY, m) + CStr(u"\r\n") + c.message);
        // After a failed primary a single part remains to be shown.
        EXPECT_EQ(run.Des().GetPartCount(), 1) << c.what;
        EXPECT_EQ(run.Des().GetAveragePoreSize(), 0.0) << c.what;
    }

    // The adsorptive's name is matched without regard to case.
    {
        BJHRun run;
        run.sample.Refill(run.list.GetAt(0), kBJHTestFactor, u"n2");
        EXPECT_TRUE(run.Des().DoPlotReport(run.list, 1));
    }

    // An overlay without the kind fails with the not-computed text and stops nothing; a failing
    // primary stops the rest. Notices reach the list once per object over two runs.
    BJHRun run;
    run.AddOverlay(u"/data/plain.SMP", false);
    run.AddOverlay(u"/data/second.SMP");
    CBJHDesReportType& kind = run.Des();
    // The same object runs twice to tell per-run messages from per-object ones. The run returns
    // true although overlay 1 fails, because the primary succeeded.
    for (int pass = 0; pass < 2; ++pass) ASSERT_TRUE(kind.DoPlotReport(run.list, 3)) << pass;
    EXPECT_EQ(kind.sampleFailed[1], 1);
    EXPECT_EQ(kind.sampleFailed[2], 0);
    EXPECT_EQ(kind.GetResult(2).m_status, CBJHCalc::eComputed);
    const CStr notComputed = BJHFormatText(CStr(u"%s: %s %s"), CStr(res::IDS_BJH_ERROR_WORD), m, b);
    // The list is not emptied between runs. The failure of overlay 1 is added in each pass, so it
    // is there twice, while the notices and the overlay line for the second sample are there once.
    EXPECT_EQ(CountText(kind.GetErrorTexts(), notComputed), 2);
    EXPECT_EQ(CountText(kind.GetErrorTexts(), CStr(res::IDS_BJH_PRIMARY_NOTICE)), 1);
    EXPECT_EQ(CountText(kind.GetErrorTexts(), CStr(res::IDS_BJH_SUCCESS_NOTICE)), 1);
    EXPECT_EQ(CountText(kind.GetErrorTexts(), CStr(res::IDS_BJH_OVERLAY_PREFIX) + CStr(u"/data/second.SMP")), 1);

    BJHRun stop;
    stop.sample.SetBranch({0.9}, {1.0}, false);
    stop.sample.Refill(stop.list.GetAt(0));
    stop.AddOverlay(u"/data/good.SMP");
    EXPECT_FALSE(stop.Des().DoPlotReport(stop.list, 2));
    // Results grow with the data sets handled, so a size of 1 shows that the overlay was not
    // reached, even though its own rows are good.
    EXPECT_EQ(stop.Des().results.size(), 1u);

    // No data sets: the missing-data error, nothing computed.
    BJHRun none;
    // The list still holds the primary here; it is the count argument of 0 that makes the run see
    // no data sets.
    EXPECT_FALSE(none.Des().DoPlotReport(none.list, 0));
    ASSERT_FALSE(none.Des().GetErrorTexts().empty());
    // rfind with position 0 matches at the start only, so this asks whether the text begins with
    // the message number.
    EXPECT_EQ(none.Des().GetErrorTexts().back().Str().rfind(u"1001-", 0), 0u);
}

TEST(BJHReport, DataSetsPastTwentySixAreRefusedNotIndexed) {
    BJHRun run;
    // The primary is already at index 0, so 27 overlays make 28 data sets. Indices 0 to 25 are
    // computed, and 26 and 27 are past the limit.
    for (int i = 1; i < 28; ++i) run.AddOverlay(u"/data/many.SMP");
    ASSERT_EQ(run.list.GetCount(), 28);
    EXPECT_TRUE(run.Des().DoPlotReport(run.list, 28));
    // The refused sets still get an entry, marked not computed, so results can be indexed like the
    // list. The run as a whole still succeeds.
    EXPECT_EQ(run.Des().results.size(), 28u);
    EXPECT_EQ(run.Des().GetResult(25).m_status, CBJHCalc::eComputed);
    EXPECT_EQ(run.Des().GetResult(26).m_status, CBJHCalc::eNotComputed);
    EXPECT_EQ(run.Des().sampleErrors[27].Str().rfind(u"INTERNAL: BJH Desorption: more than 26", 0), 0u);
    // The answer is false although set 27 carries an error text, so false does not mean that a
    // data set was computed.
    EXPECT_FALSE(run.Des().IsDataSetFailed(27));
}

// PoreSizeAtPressure needs no report run; it works from the gas constant and the thickness
// equation. For x = 0.95, -ln x is 0.05129 and 9.53 / 0.05129 is 185.8. Harkins-Jura gives t =
// sqrt(13.99 / (0.034 + 0.02228)) = 15.77, and twice the sum is 403.1 Å.
TEST(BJHReport, FiguresTheSummaryReadsGuardTheirInputs) {
    BJHRun run;
    CBJHDesReportType& kind = run.Des();
    // Nothing computed: -1 totals, no average size.
    EXPECT_EQ(kind.GetTotalArea(), -1.0);
    EXPECT_EQ(kind.GetAveragePoreSize(), 0.0);
    // x = 0.95, A = 9.53, Harkins-Jura: D = 2 (A / -ln x + t) = 403.1 Å.
    EXPECT_NEAR(kind.PoreSizeAtPressure(0.95, u"N2"), 403.1, 0.05);
    EXPECT_EQ(kind.PoreSizeAtPressure(0.95, u"Kr"), 0.0);
    // At 1.0 the logarithm is 0 and would be divided by, at 0 and below it does not exist, and
    // above 1 the size would turn negative. NaN fails every comparison, so a range test has to be
    // written to reject it too.
    for (double x : {1.0, 0.0, -0.5, 1.5, std::nan("")}) EXPECT_EQ(kind.PoreSizeAtPressure(x, u"N2"), 0.0) << x;
    // A Kelvin constant that is not a number gives no pore size either.
    kind.adsParameters.SetEntry(CStr(u"Ar"), std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_EQ(kind.PoreSizeAtPressure(0.95, u"Ar"), 0.0);
    // A thickness type the method does not know gives 0, the same answer as an unknown gas.
    kind.thicknessType = 9;
    EXPECT_EQ(kind.PoreSizeAtPressure(0.95, u"N2"), 0.0);
}

TEST(BJHReport, ScriptExportOfComputedAndFailedSets) {
    // Declared before the log and the run, so it is destroyed after them: the installed sink
    // writes through a pointer to it.
    std::vector<CStr> logged;
    ScopedMessageLog scoped;
    InstallMessageLog(std::make_unique<BJHLogSink>(&logged));
    BJHRun run;
    run.AddOverlay(u"/data/plain.SMP", false);
    ASSERT_TRUE(run.Des().DoPlotReport(run.list, 2));
    SReportResults computed(u"BJH");
    run.Des().AddScriptResults(computed, 0);
    EXPECT_EQ(computed.label, u"incremental distribution");
    ASSERT_EQ(computed.first.size(), static_cast<std::size_t>(kCase0Intervals));
    // The first series holds the lower boundary of each interval, hence index 1 for interval 0.
    // The second holds the interval's own volume, not a running sum.
    EXPECT_NEAR(computed.first[0], kCase0Boundaries[1], 1e-9 * kCase0Boundaries[1]);
    EXPECT_NEAR(computed.second[3], kCase0Volumes[3], 1e-9 * std::fabs(kCase0Volumes[3]) + 1e-300);

    SReportResults failed(u"BJH");
    run.Des().AddScriptResults(failed, 1);
    // A failed set exports one pair of NaN, so a script gets a series it can read but cannot take
    // for a result. This adds the single log entry counted below.
    ASSERT_EQ(failed.first.size(), 1u);
    EXPECT_TRUE(std::isnan(failed.first[0]) && std::isnan(failed.second[0]));
    EXPECT_EQ(logged.size(), 1u);

    SReportResults past(u"BJH");
    // Index 26 is past the last data set the kind can hold; the results object is left as it was,
    // without even a label.
    run.Des().AddScriptResults(past, 26);
    EXPECT_TRUE(past.first.empty() && past.label.IsEmpty());
}

// The plots' curves, series, titles and axes by the overlay choice.
TEST(BJHReport, PlotPartsByOverlayChoice) {
    BJHRun run;
    run.AddOverlay(u"/data/o1.SMP");
    run.AddOverlay(u"/data/o2.SMP");
    CBJHDesReportType& kind = run.Des();
    ASSERT_TRUE(kind.DoPlotReport(run.list, 3));
    struct Case {
        std::uint16_t plotKind, overlay;
        std::size_t curves;
        bool secondAxis;
    };
    // Without overlay data there is one curve. Overlays add one for each further data set, 1 + 2 =
    // 3. A second quantity adds a curve of the same data set on axis 3. No data was imported here,
    // so that choice adds nothing.
    const Case cases[] = {{eBJHPlotCumVolume, eBJHPlotNothing, 1, false},
                          {eBJHPlotCumVolume, eBJHPlotOverlays, 3, false},
                          {eBJHPlotCumVolume, eBJHPlotDVdD, 2, true},
                          {eBJHPlotDAdD, eBJHPlotImported, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        kind.plots[0].plotKind = c.plotKind;
        kind.plots[0].overlayData = c.overlay;
        CReportPageData* page = run.model.AddPage(u"plot");
        // The plot part comes back as a general page item, so the cast must be checked before use;
        // a null here would otherwise crash the lines that follow.
        auto* graph = dynamic_cast<CReportGraphData*>(kind.MakePlotPart(1, 0, *page, run.list, nullptr));
        ASSERT_NE(graph, nullptr);
        ASSERT_EQ(graph->GetCurves().size(), c.curves);
        EXPECT_EQ(graph->HasAxis(3), c.secondAxis);
        for (std::size_t i = 0; i < c.curves; ++i) {
            const CReportGraphCurve& curve = *graph->GetCurve(i);
            EXPECT_EQ(curve.lineColor, CReportGraphData::GetCurveColor(static_cast<std::uint16_t>(i))) << i;
            EXPECT_EQ(curve.markerShape, GetMarkerIndex(static_cast<std::uint16_t>(i))) << i;
            EXPECT_FALSE(curve.GetYData()->GetValues().empty()) << i;
        }
        if (c.overlay == eBJHPlotOverlays) {
            for (std::uint16_t i = 0; i < 3; ++i)
                EXPECT_EQ(graph->GetCurve(i)->GetTitleText(), run.list.GetAt(i).GetDataSetLabel()) << i;
        }
        if (c.secondAxis) {
            EXPECT_EQ(graph->GetCurve(1)->GetSlot(CURVE_SLOT_Y).axisId, 3);
            // Both curves come from one data set, so the second is titled by its quantity and not
            // by the data set label.
            EXPECT_EQ(graph->GetCurve(1)->GetTitleText(), kind.PartTitle(2));
        }
        // The pore-size window: two paler lines at the window's ends.
        ASSERT_EQ(graph->GetReferenceLines().size(), 2u);
        EXPECT_EQ(graph->GetReferenceLines()[0].color, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.5f));
        EXPECT_EQ(graph->GetGraphMode(), 2);
    }

    // The cumulative curve: its points are (lower boundary, running volume).
    kind.plots[0].plotKind = eBJHPlotCumVolume;
    kind.plots[0].overlayData = eBJHPlotNothing;
    CReportPageData* page = run.model.AddPage(u"cumulative");
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakePlotPart(1, 0, *page, run.list, nullptr));
    const CReportGraphCurve& curve = *graph->GetCurve(0);
    EXPECT_EQ(curve.GetTitleText(), run.list.GetAt(0).GetDataSetLabel());
    CReportGraphData bare;
    EXPECT_EQ(kind.AddDistributionCurve(0, bare, kind.plots[0], 4, 0, 1, 2)->GetTitleText(), CStr(u"BJH Plot 4"));
    ASSERT_EQ(curve.GetXData()->GetValues().size(), static_cast<std::size_t>(kCase0Intervals));
    // The X values are in display units and start at the lower boundary of the first interval,
    // since a running volume covers pores down to that size. The last Y value is therefore the
    // total volume.
    EXPECT_NEAR(curve.GetXData()->GetValues()[0], DPoreSize::Descriptor().format.units.ToDisplay(kCase0Boundaries[1]), 1e-6);
    EXPECT_NEAR(curve.GetYData()->GetValues().back(), kCase0TotalVolume, 1e-9);

    // Manual X limits 500 and 20 Å: the axis spans (20, 500) in display units, reversed; the
    // dV/dD limits are shown in the inverse unit.
    kind.plots[0].plotKind = eBJHPlotDVdD;
    // The manual limits take effect once automatic scaling is switched off, separately for X and
    // Y.
    kind.plots[0].SetFlag(ePlotAutoScaleX, false);
    kind.plots[0].SetFlag(ePlotAutoScaleY, false);
    // Each point holds an X and a Y limit. The X pair is given from large to small and the axis
    // still gets min 20 and max 500; the direction is carried by its reversed flag, not by swapped
    // ends.
    kind.plots[0].limits[0] = CVHPoint(500.0, 0.001);
    kind.plots[0].limits[1] = CVHPoint(20.0, 0.01);
    page = run.model.AddPage(u"manual");
    graph = dynamic_cast<CReportGraphData*>(kind.MakePlotPart(1, 0, *page, run.list, nullptr));
    const CReportGraphAxis& x = *graph->FindAxis(1);
    const double shown = DPoreSize::Descriptor().format.units.ToDisplay(1.0);
    EXPECT_NEAR(x.min, 20.0 * shown, 1e-9);
    EXPECT_NEAR(x.max, 500.0 * shown, 1e-9);
    EXPECT_EQ(x.reversed, 1);
    EXPECT_EQ(x.linear, 0);
    const CUnits inverse = UT_SmallLength_Inv().Combine(UT_BJHPoreDim_Inv());
    EXPECT_NEAR(graph->FindAxis(2)->max, inverse.ToDisplay(0.01), 1e-12);
}

// The live graph: two curves a data set on the two Y axes, refreshed from the last run.
TEST(BJHReport, LiveGraphBuiltAndRefreshedOverThreeDataSets) {
    BJHRun run;
    run.AddOverlay(u"/data/o1.SMP");
    run.AddOverlay(u"/data/o2.SMP");
    CBJHDesReportType& kind = run.Des();
    kind.SetInteractive(true);
    ASSERT_TRUE(kind.DoPlotReport(run.list, 3));
    CReportGraphData graph;
    kind.BuildInteractivePoreGraph(true, 0, graph, run.list);
    // Data set k owns curves 2k and 2k + 1: the cumulative one on the left axis and the other on
    // axis 3. So curves 2 and 3 checked below belong to the first overlay.
    ASSERT_EQ(graph.GetCurves().size(), 6u);
    // The axes take the colours of the primary's two curves, which ties each axis to its quantity.
    EXPECT_EQ(graph.FindAxis(2)->titleColor, CReportGraphData::GetCurveColor(0));
    EXPECT_EQ(graph.FindAxis(3)->labelColor, CReportGraphData::GetCurveColor(1));
    EXPECT_EQ(graph.GetCurve(3)->GetSlot(CURVE_SLOT_Y).axisId, 3);
    EXPECT_EQ(graph.GetCurve(2)->GetTitleText(), run.list.GetAt(1).GetDataSetLabel() + CStr(u" : ") + CStr(res::IDS_BJH_LIVE_CUMULATIVE));
    // Refresh fills curves that BuildInteractivePoreGraph has already made, so it must come after
    // it, with the same list.
    kind.RefreshInteractivePoreGraph(true, graph, run.list);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(graph.GetCurve(i)->GetYData()->GetValues().empty()) << i;
    // A second refresh replaces the points.
    const std::size_t points = graph.GetCurve(0)->GetYData()->GetValues().size();
    kind.RefreshInteractivePoreGraph(true, graph, run.list);
    EXPECT_EQ(graph.GetCurve(0)->GetYData()->GetValues().size(), points);
    EXPECT_NEAR(graph.GetCurve(0)->GetYData()->GetValues().back(), kCase0TotalVolume, 1e-9);
}

// Returns the table added last, or null if the page has none. MakeTabularPart puts the header
// tables first, so on a successful page this is the one with the columns. The page keeps
// ownership.
const CReportTableData* LastTable(const CReportPageData& page) {
    const CReportTableData* last = nullptr;
    for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item)
        if (const auto* table = dynamic_cast<const CReportTableData*>(item->get())) last = table;
    return last;
}

std::size_t TableCount(const CReportPageData& page) {
    std::size_t n = 0;
    for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item)
        if (dynamic_cast<const CReportTableData*>(item->get())) ++n;
    return n;
}

TEST(BJHReport, TabularPartInIntervalAndFixedModes) {
    BJHRun run;
    CBJHDesReportType& kind = run.Des();
    ASSERT_TRUE(kind.DoPlotReport(run.list, 1));
    // The entries are column codes in display order; a 0 leaves its place unused, so three columns
    // result.
    kind.columns.columns = {1, 2, 3, 0, 0, 0};
    CReportPageData* page = run.model.AddPage(u"table");
    kind.MakeTabularPart(*page, run.list, nullptr);
    EXPECT_EQ(TableCount(*page), 3u);
    const CReportTableData* table = LastTable(*page);
    ASSERT_EQ(table->GetColumnCount(), 3u);
    EXPECT_EQ(table->GetColumn(0)->GetColumnDataSet()->GetRowCount(), static_cast<std::size_t>(kCase0Intervals));
    EXPECT_EQ(table->GetColumn(1)->GetTitleText(false), CBJHBaseReportType::ColumnHeader(2, false));

    // Boundaries only: one row more than intervals; the last shows its boundary alone.
    kind.columns.columns = {11, 0, 0, 0, 0, 0};
    page = run.model.AddPage(u"boundaries");
    kind.MakeTabularPart(*page, run.list, nullptr);
    table = LastTable(*page);
    const std::size_t rows = table->GetColumn(0)->GetColumnDataSet()->GetRowCount();
    ASSERT_EQ(rows, static_cast<std::size_t>(kCase0Intervals + 1));
    const double shown = DPoreSize::Descriptor().format.units.ToDisplay(1.0);
    EXPECT_EQ(table->GetColumn(0)->GetCellText(0),
              BJHFormatText(CStr(u"%0.1f - %4.1f"), kCase0Boundaries[0] * shown, kCase0Boundaries[1] * shown));
    EXPECT_EQ(table->GetColumn(0)->GetCellText(rows - 1), BJHFormatText(CStr(u"%0.1f"), kCase0Boundaries[kCase0Intervals] * shown));

    // Five fixed sizes: four values a column, five boundaries.
    kind.tabularMode = eBJHTabularFixed;
    // Five sizes bound four intervals: 1000 to 300, 300 to 100, 100 to 50 and 50 to 20 Å.
    const double sizes[] = {1000.0, 300.0, 100.0, 50.0, 20.0};
    kind.fixedPores.SetSize(5);
    for (std::uint16_t i = 0; i < 5; ++i) kind.fixedPores.GetAt(i).m_Value = sizes[i];
    CNumVector<double> out;
    for (std::uint16_t code = 1; code <= 10; ++code) {
        ASSERT_TRUE(kind.ComputeColumnValues(out, code, 0)) << code;
        EXPECT_EQ(out.GetCount(), 4u) << code;
    }
    ASSERT_TRUE(kind.ComputeColumnValues(out, 11, 0));
    EXPECT_EQ(out.GetCount(), 5u);
    // The fixed-size increments add up to the cumulative volume between the outer sizes.
    CNumVector<double> increments, cumulative;
    kind.ComputeColumnValues(increments, eBJHColIncVolume, 0);
    kind.ComputeColumnValues(cumulative, eBJHColCumVolume, 0);
    // The first increment is skipped because cumulative[0] already contains it, along with any
    // volume in larger pores. With increments 1, 2, 3, 4 and 5 more above the first size, the
    // cumulative values are 6, 8, 11, 15, and 15 - 6 = 2 + 3 + 4.
    EXPECT_NEAR(std::accumulate(increments.begin() + 1, increments.end(), 0.0), cumulative[3] - cumulative[0], 1e-12);
}

TEST(BJHReport, TabularPartEndsAtTheHeaderWhenColumnsCannotBeMade) {
    const std::string m = "BJH";
    // A failed primary: the header table only, and message 1029 while there are intervals.
    {
        BJHRun run;
        CBJHDesReportType& kind = run.Des();
        ASSERT_TRUE(kind.DoPlotReport(run.list, 1));
        // The run itself succeeds; code 12, which ComputeColumnValues refuses, is what stops the
        // columns. The valid column 1 is not shown alone: one bad code leaves the page with the
        // header table.
        kind.columns.columns = {1, 12, 0, 0, 0, 0};
        CReportPageData* page = run.model.AddPage(u"failing");
        kind.MakeTabularPart(*page, run.list, nullptr);
        EXPECT_EQ(TableCount(*page), 1u);
        EXPECT_TRUE(HasText(kind.GetErrorTexts(), CStr(u"1029-  INTERNAL: one or more BJH tabular columns failed.")));
    }
    {
        BJHRun run;
        CBJHDesReportType& kind = run.Des();
        // The window is 0.1 % either side of one interval's average size, too narrow for a second
        // interval: an average of 100 Å gives 99.9 to 100.1. It is set before the run, which
        // decides the intervals in range.
        kind.minPoreSize = kCase0Averages[5] * 0.999;
        kind.maxPoreSize = kCase0Averages[5] * 1.001;
        ASSERT_TRUE(kind.DoPlotReport(run.list, 1));
        // Makes sure the narrowed window really left fewer than two intervals, since the checks
        // below rest on that.
        ASSERT_LT(kind.GetResult(0).m_rangeCount, 2u);
        CReportPageData* page = run.model.AddPage(u"short");
        kind.MakeTabularPart(*page, run.list, nullptr);
        EXPECT_EQ(TableCount(*page), 1u);
        EXPECT_FALSE(kind.ComputeTabularColumns());
        EXPECT_TRUE(HasText(kind.GetErrorTexts(),
                            CStr(u"1028-  INTERNAL: Cannot make BJH tabular report columns: less than 2 report intervals.")));
    }
}

} // namespace
