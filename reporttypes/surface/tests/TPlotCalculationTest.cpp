// The t-plot calculation: against an independent computation (scipy, written by
// tools/tplot_reference.py), the fit range and point edge cases, the total area from each
// source, the run over a report's data sets with its notices, the checks and the named results.
#include "report/model/SReportResults.h"
#include "reporttypes/surface/tests/TPlotReferenceData.inc"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "resources/ids/TPlotReport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Runs the t-plot calculation on samples built in memory and compares its records, flags, messages
// and named results with known numbers. A sample's rows become a data set in a list; DoPlotReport
// works through the list and leaves one record a data set, which the tests read through GetCalc or
// m_Calcs. The tests set the kind up before a run and run again after a change. Error texts pile
// up on the kind from run to run, so messages are counted by their exact text.
std::size_t TPlotErrorCount(const CTPlotReportType& kind, const CStr& text) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), text));
}

// Pairs pressures and quantities by index. The size of kPressures alone bounds the loop, so
// kQuantities needs at least as many entries.
std::vector<std::pair<double, double>> TPlotReferenceRows() {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < std::size(tplotref::kPressures); ++k)
        rows.emplace_back(tplotref::kPressures[k], tplotref::kQuantities[k]);
    return rows;
}

// The curve maps each pressure to its thickness exactly; quantities 10 t + 20.
struct TPlotCurveFixture {
    // Pressures go up in steps of 0.1 from 0.1: the five default thicknesses stand at 0.1 to 0.5
    // with quantities 54, 55, 62, 70 and 71. A tenth thickness would reach relative pressure 1.0,
    // so keep the lists shorter than that.
    explicit TPlotCurveFixture(std::vector<double> thicknesses = {3.4, 3.5, 4.2, 5.0, 5.1}) {
        std::vector<std::pair<double, double>> curve, rows;
        for (std::size_t i = 0; i < thicknesses.size(); ++i) {
            const double p = 0.1 * static_cast<double>(i + 1);
            curve.emplace_back(p, thicknesses[i]);
            rows.emplace_back(p, 10.0 * thicknesses[i] + 20.0);
        }
        SelectTPlotCurve(Kind(), curve);
        sample.SetRelativeRows(rows);
    }
    CTPlotReportType& Kind() { return *sample.tplot; }
    // The first call makes the data set; later calls refill it from the sample, so rows changed
    // between runs are taken in and the list still holds a single entry, the one GetCalc(0)
    // belongs to.
    bool Run() {
        if (list.GetCount() == 0)
            list.Append(sample.MakeDataSet());
        else
            sample.Refill(list.GetAt(0));
        return Kind().DoPlotReport(list, 1);
    }
    TPlotSample sample;
    GADList list;
};

TEST(TPlotCalculationTest, FitMatchesLinregressOverTheThicknessRange) {
    TPlotSample sample;
    sample.SetRelativeRows(TPlotReferenceRows());
    // An entered area makes the run independent of BET and Langmuir kinds, and the micropore area
    // then rests on the reference's own total.
    sample.tplot->m_TotalAreaSource = EnteredArea;
    sample.tplot->m_EnteredArea = DSurfaceArea(tplotref::kTotalArea);
    GADList list;
    list.Append(sample.MakeDataSet(tplotref::kDensity));
    ASSERT_TRUE(sample.tplot->DoPlotReport(list, 1));
    const CTPlotCalc& r = sample.tplot->GetCalc(0);
    ASSERT_EQ(r.m_Status, CTPlotCalc::Fitted);
    // The tolerance is relative above 1 and absolute below it: 5e-7 for an expected 500, 1e-9 for
    // an expected 0.02.
    auto near = [](double actual, double expected, const char* what) {
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
    };
    // Stops the test on a different count, since the loop indexes kThicknesses by the record's own
    // count.
    ASSERT_EQ(r.m_Thicknesses.GetCount(), std::size(tplotref::kThicknesses));
    for (std::uint32_t i = 0; i < r.m_Thicknesses.GetCount(); ++i) near(r.m_Thicknesses[i], tplotref::kThicknesses[i], "t");
    near(r.m_Slope, tplotref::kSlope, "slope");
    near(r.m_Intercept, tplotref::kIntercept, "intercept");
    near(r.m_SlopeError, tplotref::kSlopeError, "slope error");
    near(r.m_InterceptError, tplotref::kInterceptError, "intercept error");
    near(r.m_Correlation, tplotref::kCorrelation, "r");
    near(r.m_MicroporeVolume, tplotref::kMicroporeVolume, "V micro");
    near(r.m_ExternalArea, tplotref::kExternalArea, "S ext");
    near(r.m_MicroporeArea, tplotref::kMicroporeArea, "S micro");
    // The record is the kernel's for the same input: nothing computed twice.
    STPlotInput input;
    sample.tplot->CollectInput(input, list.GetAt(0));
    // Compared exactly, without a tolerance: the same input through the same kernel has to give
    // the same bits.
    EXPECT_EQ(CTPlotCalc(input).m_Slope, r.m_Slope);
    // Validate answers true when a check fails, so false is the good outcome here.
    EXPECT_FALSE(sample.tplot->Validate(list));
}

TEST(TPlotCalculationTest, RangeEndsPointsAndAreaFactors) {
    {
        // The outer thicknesses 3.4 and 5.1 lie just outside the range. The slope from the ends
        // that count is (70 - 55) / (5.0 - 3.5) = 10.
        TPlotCurveFixture f;
        ASSERT_TRUE(f.Run());
        const CTPlotCalc& r = f.Kind().GetCalc(0);
        // 3.5, 4.2 and 5.0 fitted: both ends count, an exact line.
        EXPECT_NEAR(r.m_Slope, 10.0, 1e-9);
        EXPECT_NEAR(r.m_Intercept, 20.0, 1e-9);
        // D 0.0015468, slope 10, F 1: 154.68 m²/g; F 0.5 doubles it.
        EXPECT_NEAR(r.m_ExternalArea, 154.68, 1e-9);
        f.Kind().m_TPlotParams[CorrectionFactor] = 0.5;
        ASSERT_TRUE(f.Run());
        EXPECT_NEAR(f.Kind().GetCalc(0).m_ExternalArea, 309.36, 1e-9);
    }
    {
        // Two points inside: the line through them, no errors.
        TPlotCurveFixture f({3.0, 3.6, 4.6, 6.0});
        // Only 3.6 and 4.6 lie in the range, with quantities 56 and 66. Two points leave no
        // degrees of freedom for a standard error, so the record has to hold plain zeros rather
        // than the result of a division by zero.
        ASSERT_TRUE(f.Run());
        const CTPlotCalc& r = f.Kind().GetCalc(0);
        EXPECT_NEAR(r.m_Slope, 10.0, 1e-9);
        EXPECT_EQ(r.m_SlopeError, 0.0);
        EXPECT_EQ(r.m_InterceptError, 0.0);
    }
    {
        // A negative quantity is not collected at all: the two others make the line.
        TPlotCurveFixture f({3.6, 4.0, 4.6});
        // Changed before the first Run, which builds the data set from this table. The row at
        // thickness 4.0 drops out, leaving (3.6, 56) and (4.6, 66).
        f.sample.collected->GetRow(1).GetPointValue(GAD::kQuantityColumn) = -5.0;
        ASSERT_TRUE(f.Run());
        const CTPlotCalc& r = f.Kind().GetCalc(0);
        EXPECT_EQ(r.m_Thicknesses.GetCount(), 2u);
        EXPECT_NEAR(r.m_Slope, 10.0, 1e-9);
    }
    {
        // Limits that are not finite fit nothing.
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
            TPlotCurveFixture f;
            f.Kind().m_TPlotParams[ThicknessMax] = bad;
            // With an infinite maximum, plain comparisons would let every point in between the two
            // limits. The expected status therefore shows that the limits themselves have to be
            // finite.
            f.Kind().m_TPlotParams[ThicknessMin] = -std::numeric_limits<double>::infinity();
            EXPECT_TRUE(f.Run());
            EXPECT_EQ(f.Kind().GetCalc(0).m_Status, CTPlotCalc::TooFewPointsInRange);
        }
    }
}

TEST(TPlotCalculationTest, TotalAreaFromEachSource) {
    TPlotCurveFixture f;
    f.Kind().m_TotalAreaSource = EnteredArea;
    f.Kind().m_EnteredArea = DSurfaceArea(1.0);
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.Kind().GetCalc(0).m_Status, CTPlotCalc::Fitted);
    // The micropore area is total less external: 1.0 - 154.68 = -153.68. A negative area still
    // counts as Fitted; it is the check afterwards that reports it.
    EXPECT_NEAR(f.Kind().GetCalc(0).m_MicroporeArea, -153.68, 1e-9);
    EXPECT_TRUE(f.Kind().CheckMicroporeArea(nullptr));
    EXPECT_TRUE(f.Kind().Validate(f.list));

    f.Kind().m_EnteredArea = DSurfaceArea(0.0);
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.Kind().GetCalc(0).m_Status, CTPlotCalc::FittedWithoutTotalArea);
    // Texts stay from earlier runs, so a count of one also shows that the first run, which had an
    // area, did not add this message.
    EXPECT_EQ(TPlotErrorCount(f.Kind(), CStr(res::IDS_TPLOT_NO_TOTAL_AREA)), 1u);

    // No BET kind in the sample: no area, the BET message.
    f.Kind().m_TotalAreaSource = BETArea;
    ASSERT_TRUE(f.Run());
    EXPECT_EQ(f.Kind().GetCalc(0).m_TotalArea, 0.0);
    EXPECT_EQ(TPlotErrorCount(f.Kind(), CStr(res::IDS_TPLOT_NO_BET_AREA)), 1u);
}

TEST(TPlotCalculationTest, BETAndLangmuirAreasAreThoseKindsOwnAndLeaveTheSampleAlone) {
    TPlotSample sample(true, true);
    std::vector<std::pair<double, double>> rows;
    // The BET equation with a monolayer of 100 and a constant of 12, hence the 11 in the
    // denominator. At x = 0.1 it gives 120 / (0.9 * 2.1), about 63.5.
    for (double x : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6})
        rows.emplace_back(x, 100.0 * 12.0 * x / ((1.0 - x) * (1.0 + 11.0 * x)));
    sample.SetRelativeRows(rows);
    sample.langmuir->SetFitLimits(0.0, 760.0);
    GADList list;
    list.Append(sample.MakeDataSet());
    // Both the child count and the BET kind's bytes are taken before any area is computed, so the
    // comparison at the end covers the direct calls as well as those made through CollectInput.
    const std::size_t children = sample.options.GetChildren().size();
    const std::string betBefore = [&] {
        std::ostringstream out;
        sample.bet->WriteToStream(out);
        return out.str();
    }();
    const double bet = sample.bet->ComputeSurfaceArea(list.GetAt(0));
    const double langmuir = sample.langmuir->GetSurfaceArea(list.GetAt(0));
    // A missing area reads as 0, so without these two checks the comparisons below could pass as 0
    // against 0.
    ASSERT_GT(bet, 0.0);
    ASSERT_GT(langmuir, 0.0);
    for (auto [source, expected] : {std::pair{BETArea, bet}, std::pair{LangmuirArea, langmuir}}) {
        sample.tplot->m_TotalAreaSource = source;
        STPlotInput input;
        sample.tplot->CollectInput(input, list.GetAt(0));
        EXPECT_DOUBLE_EQ(input.m_TotalArea, expected) << source;
    }
    EXPECT_EQ(sample.options.GetChildren().size(), children);
    // The t-plot kind must not keep a helper section as its own child either.
    EXPECT_TRUE(sample.tplot->GetChildren().empty());
    std::ostringstream after;
    sample.bet->WriteToStream(after);
    EXPECT_EQ(after.str(), betBefore);
}

// Each case breaks one thing and expects the failure flags, one message and the run's answer. The
// answer is separate from the flags: a missing total area or an empty range is flagged and still
// answers true, while one point or no equation answers false.
TEST(TPlotCalculationTest, RunStatusesMessagesAndFlags) {
    struct Case {
        const char* name;
        int setup;  // 0 fitted, 1 no total area, 3 one point, 4 none in range, 5 no equation
        bool answer;
        unsigned message;
    };
    const Case cases[] = {
        {"no total area", 1, true, res::IDS_TPLOT_NO_TOTAL_AREA},
        {"one point", 3, false, res::IDS_TPLOT_TOO_FEW_POINTS},
        {"none in range", 4, true, res::IDS_TPLOT_TOO_FEW_IN_RANGE},
        {"curve without points", 5, false, res::IDS_TPLOT_NO_EQUATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlotCurveFixture f;
        f.Kind().m_TotalAreaSource = EnteredArea;
        // 500 lies well above the external area of 154.68, so no other case fails for want of a
        // total area.
        f.Kind().m_EnteredArea = DSurfaceArea(c.setup == 1 ? 0.0 : 500.0);
        // Pressure 0.2 maps to thickness 3.5, which is inside the range, so the case fails on the
        // number of points and not on the limits.
        if (c.setup == 3) f.sample.SetRelativeRows({{0.2, 55.0}});
        // The largest thickness on the curve is 5.1, so nothing reaches 7.0.
        if (c.setup == 4) f.Kind().SetThicknessRange(7.0, 8.0);
        if (c.setup == 5) f.Kind().m_UserDefined.ClearPoints();
        EXPECT_EQ(f.Run(), c.answer);
        EXPECT_EQ(f.Kind().m_Failed, 1);
        EXPECT_EQ(f.Kind().m_DataSetFailed[0], 1);
        EXPECT_EQ(TPlotErrorCount(f.Kind(), CStr(c.message)), 1u);
        EXPECT_EQ(f.Kind().GetPartCount(), 3);
    }
    // No data sets at all.
    TPlotSample sample;
    GADList empty;
    EXPECT_FALSE(sample.tplot->DoPlotReport(empty, 0));
}

TEST(TPlotCalculationTest, OverlaysFailOnTheirOwnAndHeadingsGoInOnce) {
    // 30 data sets of 30 samples; the second has one point only.
    std::vector<std::unique_ptr<TPlotSample>> samples;
    GADList list;
    for (int i = 0; i < 30; ++i) {
        // Each sample gets its own path because the overlay headings counted below are built from
        // it.
        samples.push_back(std::make_unique<TPlotSample>(false, false, CStr(boost::wformat(L"/data/s%d.SMP") % i)));
        TPlotSample& s = *samples.back();
        s.tplot->m_TotalAreaSource = EnteredArea;
        s.tplot->m_EnteredArea = DSurfaceArea(500.0);
        if (i == 1)
            s.SetRelativeRows({{0.2, 55.0}});
        else
            s.SetRelativeRows(TPlotReferenceRows());
        list.Append(s.MakeDataSet());
    }
    CTPlotReportType& running = *samples[0]->tplot;
    // Only the first two of the 30 data sets run. One failing overlay sets m_Failed for the whole
    // run, while the flags by index keep the primary's result apart.
    ASSERT_TRUE(running.DoPlotReport(list, 2));
    EXPECT_EQ(running.m_Failed, 1);
    EXPECT_EQ(running.m_DataSetFailed[0], 0);
    EXPECT_EQ(running.m_DataSetFailed[1], 1);
    EXPECT_EQ(TPlotErrorCount(running, CStr(res::IDS_TPLOT_TOO_FEW_POINTS)), 1u);

    // Every data set failing: flags stop at 25, the run still fails them.
    for (auto& s : samples) s->tplot->SetThicknessRange(50.0, 60.0);
    ASSERT_TRUE(running.DoPlotReport(list, 30));
    EXPECT_EQ(running.m_Calcs.size(), 30u);
    EXPECT_TRUE(std::all_of(running.m_DataSetFailed.begin(), running.m_DataSetFailed.end(), [](auto v) { return v == 1; }));

    // Headings: the primary and the first 25 overlays once, the 26th overlay's every run.
    const CStr primary(res::IDS_TPLOT_PRIMARY_NOTICE);
    // Counting is by exact text, so the expected heading has to use the same prefix and the same
    // path width of 54.
    const CStr overlay1 = CStr(res::IDS_TPLOT_OVERLAY_PREFIX) + list.GetAt(1).GetSampleFile().GetCompactPath(54);
    const CStr overlay26 = CStr(res::IDS_TPLOT_OVERLAY_PREFIX) + list.GetAt(26).GetSampleFile().GetCompactPath(54);
    ASSERT_TRUE(running.DoPlotReport(list, 30));
    EXPECT_EQ(TPlotErrorCount(running, primary), 1u);
    EXPECT_EQ(TPlotErrorCount(running, overlay1), 1u);
    // Index 0 is the primary, so index 26 is the 26th overlay. It failed in both runs over 30 data
    // sets and has two headings; overlay 1 failed in all three runs and has one.
    EXPECT_EQ(TPlotErrorCount(running, overlay26), 2u);
}

TEST(TPlotCalculationTest, ChecksAndNamedResults) {
    TPlotCurveFixture f;
    // Before any run: the default record, nothing fails, zeros go out.
    EXPECT_FALSE(f.Kind().Validate(f.list));
    SReportResults none(u"t");
    // Index 25 is the last one accepted: it yields zeros even without a record, while 26 at the
    // end of the test adds no values at all.
    f.Kind().AddScriptResults(none, 25);
    EXPECT_EQ(none.values.at("micropore volume"), 0.0);

    auto record = std::make_shared<CTPlotCalc>();
    // Puts a record in place without a run. The kind shares it through the pointer, so the later
    // writes to record reach the checks and the named results.
    f.Kind().m_Calcs = {record};
    // Zero is the boundary and passes; only a volume below it fails.
    for (auto [volume, fails] : {std::pair{0.0, false}, std::pair{-0.0001, true}}) {
        record->m_MicroporeVolume = volume;
        EXPECT_EQ(f.Kind().CheckMicroporeVolume(nullptr), fails) << volume;
        EXPECT_EQ(f.Kind().Validate(f.list), fails);
    }
    record->m_MicroporeVolume = 0.25;
    record->m_ExternalArea = 80.0;
    SReportResults results(u"t");
    f.Kind().AddScriptResults(results, 0);
    EXPECT_EQ(results.values.at("micropore volume"), 0.25);
    EXPECT_EQ(results.values.at("external surface area"), 80.0);
    SReportResults past(u"t");
    f.Kind().AddScriptResults(past, 26);
    EXPECT_TRUE(past.values.empty());
}

} // namespace
