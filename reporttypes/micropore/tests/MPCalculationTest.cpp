// The MP run: the thickness grid's edges, the envelope and distributions of designed t-plots,
// a run's failures and notices, and inputs past the old fixed tables (many points, repeated
// thicknesses, more data sets than records).
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/micropore/tests/MPReferenceData.inc"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "resources/ids/MPReport.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Compares whole texts, so it finds only messages whose full wording is known. Texts that end in a
// computed value are matched by their beginning instead, as the overrun test does.
bool MPHasText(const CReport& report, const CStr& text) {
    const auto& texts = report.GetErrorTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Counts exact repeats, which separates a notice given once per report from a failure text that is
// added again on every run.
long MPCount(const CReport& report, const CStr& text) {
    const auto& texts = report.GetErrorTexts();
    return static_cast<long>(std::count(texts.begin(), texts.end(), text));
}

// A data set of (relative pressure, quantity) points as the run's input.
SMPDataSet MPInput(const std::vector<std::pair<double, double>>& points, double factor = 0.0015468) {
    SMPDataSet input;
    input.DensityFactor = factor;
    // The count is narrowed to 16 bits, so a caller must stay at or below 65,535 rows. The largest
    // input here has 1,517.
    input.Points.SetSize(static_cast<std::uint16_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        input.Points.GetAt(static_cast<std::uint16_t>(i)) = CVHPoint(points[i].first, points[i].second);
    // A single row is still stored, but the flag stays 0. Only two or more rows count as having
    // points.
    input.HasPoints = points.size() >= 2 ? 1 : 0;
    return input;
}

// Pressures spread over 0.01..0.6 with quantities q(t) under the kind's curve.
template <class F>
std::vector<std::pair<double, double>> MPPoints(const CMPMethodReportType& kind, int n, F quantity, double hi = 0.6) {
    std::vector<std::pair<double, double>> rows;
    for (int k = 0; k < n; ++k) {
        // Both ends are included: with n = 25 and hi = 0.6 the step is 0.59 / 24, about 0.0246.
        // The product is formed in double before the division, so k / (n - 1) is never an integer
        // division, and std::max keeps n = 1 from dividing by zero and yields just 0.01.
        const double x = 0.01 + (hi - 0.01) * k / std::max(1, n - 1);
        // The thickness comes from the curve the kind has selected at this moment. A test that
        // changes m_thicknessCurve must do so before building its points, or the t-plot loses its
        // designed shape.
        rows.emplace_back(x, quantity(kind.GetThicknessCurve().Thickness(x)));
    }
    return rows;
}

// Each row gives the first thickness, the last thickness and the grid expected from them: 0, then
// g1, then the multiples of 0.2 above g1. For 3.6 and 5.0 that is 0, 3.6, 3.8 and so on to 5.2,
// ten values in all.
TEST(MPCalculationTest, ThicknessGridEdges) {
    struct Case {
        double g1, tLast;
        std::size_t count;  // 0: overrun
        double second, last;
    };
    const Case cases[] = {
        {3.6, 5.0, 10, 3.8, 5.2},        // strictly above 3.6
        {3.5, 10.0, 35, 3.6, 10.0},      // 0, 3.5, 3.6, 3.8 ... 10.0
        {8.6, 9.0, 5, 8.8, 9.2},         // 8.6 / 0.2 falls just short of 43
        {0.6, 1.0, 5, 0.8, 1.2},         // no 1e-16 interval
        {3.5, 3.55, 2, 3.5, 3.5},        // last below b: the grid is 0 and g1
        {1.0, 200.5, 1000, 1.2, 200.6},  // exactly 1000 values
        {1.0, 200.7, 0, 0.0, 0.0},       // 1001: overrun
    };
    for (const Case& c : cases) {
        // Both inputs are traced because g1 alone does not identify a row: 3.5 and 1.0 each occur
        // twice.
        SCOPED_TRACE(c.g1);
        SCOPED_TRACE(c.tLast);
        double needed = 0.0;
        // An overrun comes back as an empty grid, with the number of values it would have taken in
        // needed.
        const std::vector<double> grid = CMPMethodReportType::ThicknessGrid(c.g1, c.tLast, needed);
        // The size must hold before the grid is indexed. Each row that is not an overrun expects
        // at least two values, so grid[0] and grid[1] exist.
        ASSERT_EQ(grid.size(), c.count);
        if (c.count == 0) {
            EXPECT_EQ(needed, 1001.0);
            continue;
        }
        EXPECT_EQ(grid[0], 0.0);
        EXPECT_EQ(grid[1], c.g1);
        // A grid of only 0 and g1 has no third value, so the second column of that row is not
        // compared.
        if (c.count > 2) { EXPECT_NEAR(grid[2], c.second, 1e-12); }
        EXPECT_NEAR(grid.back(), c.last, 1e-9);
        // Catches a near duplicate of g1. In doubles 0.6 / 0.2 falls just below 3 while 3 * 0.2
        // lands just above 0.6, so taking the next multiple without a tolerance would add an
        // interval about 1e-16 wide, and the distributions divide by the interval's width.
        for (std::size_t k = 1; k < grid.size(); ++k) EXPECT_GT(grid[k] - grid[k - 1], 1e-6);
    }
}

// Google Test builds a new fixture for each test, so a curve or failure flag set in one test does
// not reach the next. Within a test, kind and results are reused from one calculation to the next.
class MPCalcTest : public ::testing::Test {
protected:
    // Declared before kind, which is constructed with its address.
    TestObject owner{338, nullptr};
    CMPMethodReportType kind{&owner};
    std::unique_ptr<SMPResults> results;
    // Equal to the default factor of MPInput. The tests expect a t-plot slope s to give a surface
    // area of s * f * 1e4, so a slope of 100 gives 1546.8.
    static constexpr double f = 0.0015468;
};

// The caller must know that both sides hold at least n values, since neither is checked here. The
// tolerance is 1e-9 of the scale passed in, not of each expected value, so entries near zero do
// not demand impossible accuracy.
void MPExpectNear(const std::vector<double>& got, const double* expected, std::size_t n, double scale) {
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(got[i], expected[i], 1e-9 * scale) << "at " << i;
}

// Against tools/mp_reference.py: the same isotherm under both thickness curves.
TEST_F(MPCalcTest, AgreesWithTheIndependentComputation) {
    // The pressures are shared by both rows, while each curve brings its own quantities and its
    // own expected figures.
    struct Case {
        std::uint32_t curve;
        const double* quantities;
        int entries;
        const double *incremental, *cumulativeVolume, *distribution, *radius;
        double surface, totalArea, totalVolume, meanRadius;
    };
    const Case cases[] = {
        {0, mpref::kHalseyQuantities, mpref::kHalseyEntries, mpref::kHalseyIncrementalArea, mpref::kHalseyCumulativeVolume,
         mpref::kHalseyAreaDistribution, mpref::kHalseyRadius, mpref::kHalseySurfaceArea, mpref::kHalseyTotalArea,
         mpref::kHalseyTotalVolume, mpref::kHalseyMeanRadius},
        {1, mpref::kHarkinsQuantities, mpref::kHarkinsEntries, mpref::kHarkinsIncrementalArea, mpref::kHarkinsCumulativeVolume,
         mpref::kHarkinsAreaDistribution, mpref::kHarkinsRadius, mpref::kHarkinsSurfaceArea, mpref::kHarkinsTotalArea,
         mpref::kHarkinsTotalVolume, mpref::kHarkinsMeanRadius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        kind.m_thicknessCurve = c.curve;
        std::vector<std::pair<double, double>> rows;
        for (std::size_t k = 0; k < std::size(mpref::kPressures); ++k) rows.emplace_back(mpref::kPressures[k], c.quantities[k]);
        kind.CalcDataSet(MPInput(rows, mpref::kFactor), results);
        ASSERT_TRUE(results);
        const SMPResults& r = *results;
        // This has to stop the test on a mismatch: the expected tables are bare pointers, and the
        // interval count taken from the result decides how far they are read.
        ASSERT_EQ(r.EntryCount, c.entries);
        const std::size_t m = r.IntervalCount;
        // The tolerances are built from this magnitude. A negative one would make each comparison
        // fail.
        const double area = std::fabs(c.surface);
        MPExpectNear(r.IncrementalArea, c.incremental, m, area);
        MPExpectNear(r.AreaDistribution, c.distribution, m, area);
        // Volumes are smaller than areas by the radius times 1e-4, so a radius of 10 makes them
        // about a thousandth of the area. The scale shrinks by the same factor to keep the
        // comparison equally strict.
        MPExpectNear(r.CumulativeVolume, c.cumulativeVolume, m, area * 1e-3);
        MPExpectNear(r.Radius, c.radius, m, 10.0);
        EXPECT_NEAR(r.SurfaceArea, c.surface, 1e-9 * area);
        EXPECT_NEAR(r.TotalArea, c.totalArea, 1e-9 * area);
        EXPECT_NEAR(r.TotalVolume, c.totalVolume, 1e-12 * area);
        EXPECT_NEAR(r.MeanHydraulicRadius, c.meanRadius, 1e-9 * std::fabs(c.meanRadius));
        EXPECT_GT(r.TotalArea, 0.0);
    }
}

// On such a line each chord has the same slope, 50, so no area is lost from one thickness to the
// next. The surface area is 50 * f * 1e4 = 773.4, and the increments may differ from zero only by
// rounding.
TEST_F(MPCalcTest, PointsOnALineThroughTheOriginLeaveNoMicropores) {
    for (std::uint32_t curve : {0u, 1u}) {
        SCOPED_TRACE(curve);
        // Set before MPPoints runs, so that the points are straight under the same curve that the
        // calculation uses.
        kind.m_thicknessCurve = curve;
        kind.CalcDataSet(MPInput(MPPoints(kind, 25, [](double t) { return 50.0 * t; })), results);
        ASSERT_TRUE(results);
        const SMPResults& r = *results;
        EXPECT_EQ(r.Valid, 1);
        // Three entries make at least two intervals, so the loop below cannot pass by having
        // almost nothing to check.
        ASSERT_GE(r.EntryCount, 3);
        EXPECT_EQ(r.IntervalCount, r.EntryCount - 1);
        EXPECT_NEAR(r.SurfaceArea, 50.0 * f * 1e4, 1e-9 * r.SurfaceArea);
        for (std::size_t i = 0; i < r.IntervalCount; ++i) {
            EXPECT_NEAR(r.IncrementalArea[i], 0.0, 1e-9 * r.SurfaceArea);
            EXPECT_NEAR(r.IncrementalVolume[i], 0.0, 1e-12 * r.SurfaceArea);
        }
        // Ten times looser than the check on each interval, because the rounding errors of the
        // intervals add up in the total.
        EXPECT_NEAR(r.TotalArea, 0.0, 1e-8 * r.SurfaceArea);
    }
}

TEST_F(MPCalcTest, AKneeGivesAreaAtItsRadiusAndConsistentTotals) {
    // Micropores fill up to 5 A (slope 100), the outer surface takes slope 20 after it.
    const auto knee = [](double t) { return t < 5.0 ? 100.0 * t : 500.0 + 20.0 * (t - 5.0); };
    // The range goes up to 0.8 so that the points pass well beyond the knee. With the Harkins-Jura
    // form sqrt(13.99 / (0.034 - log10 x)) the last thickness is about 10.3 A, which leaves both
    // slopes well covered.
    kind.CalcDataSet(MPInput(MPPoints(kind, 60, knee, 0.8)), results);
    ASSERT_TRUE(results);
    const SMPResults& r = *results;
    ASSERT_EQ(r.Valid, 1);
    const std::size_t m = r.IntervalCount;
    // The surface area follows the steep first branch, not the outer slope: 100 * f * 1e4 =
    // 1546.8.
    EXPECT_NEAR(r.SurfaceArea, 100.0 * f * 1e4, 1e-9 * r.SurfaceArea);
    EXPECT_EQ(r.SmallestRadius, r.Radius[0]);
    EXPECT_EQ(r.LargestRadius, r.Radius[m - 1]);
    double area = 0.0, volume = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        area += r.IncrementalArea[i];
        volume += r.IncrementalVolume[i];
        // The first interval is left out because it has no preceding radius in the array. For the
        // others the distribution times the radius step must give back the increment.
        if (i > 0) {
            EXPECT_NEAR(r.AreaDistribution[i] * (r.Radius[i] - r.Radius[i - 1]), r.IncrementalArea[i], 1e-9 * r.SurfaceArea);
            EXPECT_NEAR(r.AverageRadius[i], (r.Radius[i - 1] + r.Radius[i]) / 2.0, 1e-12);
        }
    }
    // The totals are summed again from the increments, so a total that skips or repeats an
    // interval shows up here.
    EXPECT_NEAR(r.TotalArea, area, 1e-9 * r.SurfaceArea);
    EXPECT_NEAR(r.TotalVolume, volume, 1e-12 * r.SurfaceArea);
    EXPECT_NEAR(r.MeanHydraulicRadius, r.TotalVolume * 1e4 / r.TotalArea, 1e-12);
    // The lost area sits around the knee and is most of the 80 units of slope lost there.
    EXPECT_GT(r.TotalArea, 0.5 * 80.0 * f * 1e4);
    // No more area can be lost than the first slope stands for, 1546.8. The factor 1.001 only
    // allows for rounding, and the lower bound above comes to about 619.
    EXPECT_LT(r.TotalArea, 1.001 * 100.0 * f * 1e4);
    // The search stops after m entries, since the arrays can be longer than the number of
    // intervals, as the last check of this test shows for the cumulative area.
    const auto peak = std::max_element(r.IncrementalArea.begin(), r.IncrementalArea.begin() + static_cast<long>(m));
    // The allowance of 0.6 is three grid steps of 0.2. The peak has to sit at the knee, but the
    // chords between sampled points may shift it by a few intervals.
    EXPECT_NEAR(r.Radius[static_cast<std::size_t>(peak - r.IncrementalArea.begin())], 5.0, 0.6);
    EXPECT_GT(r.MeanHydraulicRadius, 4.0);
    EXPECT_LT(r.MeanHydraulicRadius, 6.0);
    // This array has one entry past the last interval, and it must be exactly zero.
    EXPECT_EQ(r.CumulativeArea[m], 0.0);
}

TEST_F(MPCalcTest, OnlyTheFirstEnvelopePointBelowTheNextStep) {
    // Two points of nearly one thickness and nearly one amount: one interval, nothing to spread.
    // (A second point no higher than the first would be amounts that do not rise: no result.)
    kind.CalcDataSet(MPInput({{0.1, 30.0}, {0.1000001, 30.0000001}}), results);
    ASSERT_TRUE(results);
    // The next multiple of 0.2 lies above both thicknesses, so the grid is just 0 and the first
    // thickness. That is two entries and one interval.
    EXPECT_EQ(results->EntryCount, 2);
    EXPECT_EQ(results->IntervalCount, 1);
    EXPECT_EQ(results->TotalArea, 0.0);
    // With no area lost the mean radius is reported as 0 rather than as 0 / 0, which would be NaN.
    EXPECT_EQ(results->MeanHydraulicRadius, 0.0);
    // The only chord runs from the origin to the first point, so its slope is the quantity divided
    // by the thickness there.
    EXPECT_NEAR(results->SurfaceArea, 30.0 / kind.GetThicknessCurve().Thickness(0.1) * f * 1e4, 1e-9);
}

TEST_F(MPCalcTest, InputsPastTheOldTables) {
    // 1,500 points (the old work tables held 1,000), pressures below the equations' floor
    // (thickness 0) and repeated thicknesses: all sized to the data, nothing divided by zero.
    std::vector<std::pair<double, double>> rows{{1e-12, 0.0}, {1e-11, 1.0}};
    const auto curve = [](double t) { return t < 5.0 ? 100.0 * t : 500.0 + 20.0 * (t - 5.0); };
    for (const auto& row : MPPoints(kind, 1500, curve, 0.7)) {
        rows.push_back(row);
        // Repeats a row each time the count reaches a multiple of 100: 15 repeats, 1,517 rows in
        // all. Each repeat is a step of zero width in thickness, where a chord slope would be 0 /
        // 0.
        if (rows.size() % 100 == 0) rows.push_back(row);
    }
    kind.CalcDataSet(MPInput(rows), results);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->Valid, 1);
    // A division by zero anywhere in the chain would reach the totals as NaN or infinity, so these
    // two figures stand in for the arrays.
    EXPECT_TRUE(std::isfinite(results->TotalArea));
    EXPECT_TRUE(std::isfinite(results->MeanHydraulicRadius));
    EXPECT_GT(results->TotalArea, 0.0);
}

// Degenerate data sets: a result only when every figure in it is a number; otherwise no
// result (fewer than two grid entries), which the run reports with 5966.
TEST_F(MPCalcTest, DegenerateInputsGiveFiniteResultsOrNone) {
    const auto knee = [](double t) { return t < 5.0 ? 100.0 * t : 500.0 + 20.0 * (t - 5.0); };
    // For the factor 2e305 the quantities themselves stay finite, at most about 607 * 2e305 =
    // 1.2e308. The surface area would be 100 * 2e305 * f * 1e4, about 3.1e308, past the double
    // limit near 1.8e308, so the overflow arises inside the calculation.
    const auto scaled = [&](double s) {
        auto rows = MPPoints(kind, 30, knee, 0.8);
        for (auto& row : rows) row.second *= s;
        return rows;
    };
    // Spoils one quantity in the middle of an otherwise good isotherm, so the bad value has valid
    // neighbours on both sides.
    const auto with = [&](std::size_t k, double y) {
        auto rows = MPPoints(kind, 30, knee, 0.8);
        rows[k].second = y;
        return rows;
    };
    auto unsorted = MPPoints(kind, 30, knee, 0.8);
    // Whole rows change places, so each pressure keeps its quantity and only the order is wrong. A
    // result is still expected.
    std::swap(unsorted[3], unsorted[20]);
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        double factor;
        bool result;
    };
    const Case cases[] = {
        {"a knee", MPPoints(kind, 30, knee, 0.8), f, true},
        {"unsorted", unsorted, f, true},
        // Equal amounts do not rise: once the first chord stood as an area.
        {"equal points", {{0.1, 30.0}, {0.1, 30.0}, {0.1, 30.0}}, f, false},
        {"all zero", {{0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}}, f, false},
        {"negative", {{0.1, -10.0}, {0.2, -20.0}, {0.3, -30.0}}, f, false},
        {"quantity NaN", with(10, std::nan("")), f, false},
        {"quantity infinite", with(10, std::numeric_limits<double>::infinity()), f, false},
        {"density factor NaN", MPPoints(kind, 30, knee, 0.8), std::nan(""), false},
        {"slopes overflow", scaled(2e305), f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On entry the pointer still holds the previous case's result. A case that expects none
        // therefore also shows that an old result is not left standing.
        kind.CalcDataSet(MPInput(c.points, c.factor), results);
        // Failure has two forms, a null pointer or a result with fewer than two grid entries, and
        // both count as no result.
        const bool result = results && results->EntryCount >= 2;
        EXPECT_EQ(result, c.result);
        if (!result) continue;
        const SMPResults& r = *results;
        EXPECT_EQ(r.Valid, 1);
        for (double v : {r.SurfaceArea, r.TotalArea, r.TotalVolume, r.MeanHydraulicRadius, r.LargestRadius, r.SmallestRadius})
            EXPECT_TRUE(std::isfinite(v));
        // Checks the whole arrays and not only the first IntervalCount entries, so unused tail
        // entries must be finite too.
        for (const std::vector<double>* a : {&r.IncrementalArea, &r.CumulativeArea, &r.AreaDistribution,
                                             &r.IncrementalVolume, &r.CumulativeVolume, &r.VolumeDistribution})
            for (double v : *a) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(MPCalcTest, TooWideAGridOverrunsWithItsThreeTexts) {
    kind.m_thicknessCurve = 0;  // Halsey grows without bound near saturation
    // With the usual Halsey form 3.54 * (-5 / ln x)^(1/3) the thickness at 0.99999 is roughly 280
    // A. Steps of 0.2 from under 5 A would need well over the 1,000 values the grid allows.
    kind.CalcDataSet(MPInput({{0.1, 10.0}, {0.99999, 300.0}}), results);
    EXPECT_FALSE(results);
    EXPECT_EQ(kind.m_anyDataSetFailed, 1);
    EXPECT_TRUE(MPHasText(kind, CStr(u"1093-  INTERNAL: MP internal table overrun.")));
    const auto& texts = kind.GetErrorTexts();
    ASSERT_GE(texts.size(), 3u);
    // The last two texts end in computed numbers, so only their beginnings are compared: rfind
    // with position 0 is a starts-with test. The size check above keeps the index size() - 2
    // valid.
    EXPECT_EQ(texts[texts.size() - 2].Str().rfind(u"      first intvl= ", 0), 0u);
    EXPECT_EQ(texts.back().Str().rfind(u"      (last-first)/0.2 = ", 0), 0u);
}

// Holds several samples with one data set each and runs the report of the first over all of them.
// Samples are held by pointer so their addresses survive growth of the vector, and the list is
// declared after them so that it is destroyed first.
struct MPRun {
    MPRun() {}
    void Add(const std::vector<std::pair<double, double>>& rows, CStr file) {
        samples.push_back(std::make_unique<MPSample>(std::move(file)));
        // The rows go in before MakeDataSet, so the data set is made from a sample that already
        // has its isotherm.
        samples.back()->SetRelativeRows(rows);
        list.Append(samples.back()->MakeDataSet());
    }
    // Needs at least one Add, since the report belongs to the first sample.
    CMPMethodReportType& Kind() { return *samples[0]->mp; }
    std::vector<std::unique_ptr<MPSample>> samples;
    GADList list;
    MPSummaryReset summary;
};

std::vector<std::pair<double, double>> MPKneeRows() {
    std::vector<std::pair<double, double>> rows;
    // Uses an equation of its own because no report exists until a sample has been added. The
    // pressures end at 0.61, about 7.5 A, which is past the knee at 5 A.
    HarkinsEquation harkins;
    for (int k = 0; k < 30; ++k) {
        const double x = 0.01 + 0.6 * k / 29.0;
        const double t = harkins.Thickness(x);
        rows.emplace_back(x, t < 5.0 ? 100.0 * t : 500.0 + 20.0 * (t - 5.0));
    }
    return rows;
}

TEST(MPRunTest, FailuresByDataSetAndNoticesOnce) {
    MPRun run;
    run.Add(MPKneeRows(), u"/data/main.SMP");
    run.Add({{0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}}, u"/data/falling.SMP");  // nothing adsorbed
    run.Add({{0.1, 30.0}}, u"/data/single.SMP");                              // one point
    run.Add(MPKneeRows(), u"/data/overlay.SMP");
    CMPMethodReportType& kind = run.Kind();
    // The run succeeds although two of the four data sets fail: the first one has a result, and
    // that is enough for a report.
    ASSERT_TRUE(kind.DoPlotReport(run.list, 4));
    EXPECT_NE(kind.GetResults(0), nullptr);
    EXPECT_EQ(kind.GetResults(1), nullptr);
    EXPECT_EQ(kind.GetResults(2), nullptr);
    ASSERT_NE(kind.GetResults(3), nullptr);
    // Exact equality is intended. The same rows must give the same figures even after two failed
    // data sets in between, so nothing may carry over.
    EXPECT_EQ(kind.GetResults(3)->TotalArea, kind.GetResults(0)->TotalArea);
    EXPECT_EQ(kind.m_dataSetFailed[1], 1);
    EXPECT_EQ(kind.m_dataSetFailed[2], 1);
    EXPECT_EQ(kind.m_anyDataSetFailed, 1);
    EXPECT_EQ(MPCount(kind, CStr(5966u)), 1);
    EXPECT_EQ(MPCount(kind, CStr(res::IDS_MP_NO_AMOUNT)), 1);
    EXPECT_EQ(kind.GetPartCount(), 2);  // the tabular report and the error table
    const SMPResults& first = *kind.GetResults(0);
    // The summary values come from the first data set and not from the last one calculated.
    EXPECT_EQ(kind.GetTotalArea().Get(), first.TotalArea);
    EXPECT_EQ(kind.GetTotalVolume().Get(), first.TotalVolume);
    EXPECT_EQ(kind.GetMeanHydraulicRadius().Get(), first.MeanHydraulicRadius);
    EXPECT_EQ(kind.GetLargestRadius().Get(), first.LargestRadius);
    EXPECT_EQ(kind.GetSmallestRadius().Get(), first.SmallestRadius);

    // A second run repeats no notice and no heading; failures are counted again.
    ASSERT_TRUE(kind.DoPlotReport(run.list, 4));
    // Counted after two runs, so 1 means the second run added nothing, while the failure texts
    // below stand at 2.
    EXPECT_EQ(MPCount(kind, CStr(5422u)), 1);
    EXPECT_EQ(MPCount(kind, CStr(5420u)), 1);
    EXPECT_EQ(MPCount(kind, CStr(5416u) + CStr(u"/data/falling.SMP")), 1);
    EXPECT_EQ(MPCount(kind, CStr(5966u)), 2);
    EXPECT_EQ(MPCount(kind, CStr(res::IDS_MP_NO_AMOUNT)), 2);

    // Nothing to report: no data set, or a first data set without points.
    EXPECT_FALSE(kind.DoPlotReport(run.list, 0));
    MPRun lone;
    lone.Add({{0.1, 30.0}}, u"/data/lone.SMP");
    EXPECT_FALSE(lone.Kind().DoPlotReport(lone.list, 1));
    // The failure is recorded even though the run itself returns false, and the summary reads 0
    // where there is no result to take it from.
    EXPECT_EQ(lone.Kind().m_dataSetFailed[0], 1);
    EXPECT_EQ(lone.Kind().GetTotalArea().Get(), 0.0);
}

TEST(MPRunTest, MoreDataSetsThanRecordsAreClampedTo26) {
    MPRun run;
    for (int i = 0; i < 30; ++i) run.Add(MPKneeRows(), CStr::FromUtf8("/data/s" + std::to_string(i) + ".SMP"));
    CMPMethodReportType& kind = run.Kind();
    // The count passed, 40, is above both the 30 data sets and the 26 records. The run must stop
    // at index 25 without reading past the list.
    ASSERT_TRUE(kind.DoPlotReport(run.list, 40));
    EXPECT_NE(kind.GetResults(25), nullptr);
    EXPECT_EQ(kind.GetResults(26), nullptr);
    // Data sets beyond the limit are dropped, not failed, so no error part appears and the part
    // count stays 1.
    EXPECT_EQ(kind.m_anyDataSetFailed, 0);
    EXPECT_EQ(kind.GetPartCount(), 1);
}

} // namespace

namespace {

TEST(MPPartsTest, KindsAndTitlesByFlags) {
    TestObject owner{338, nullptr};
    CMPMethodReportType kind(&owner);
    // The first flag stands for the tabular report and the next four for the plots, where flag k
    // goes with m_plotData[k - 1]. The sixth is set here too, yet the part count stays at four.
    kind.m_reportFlags = {1, 1, 0, 1, 1, 1};
    kind.m_plotData[0].Quantity = MP_OVL_VOLUME_DISTRIBUTION;
    kind.m_plotData[2].Quantity = MP_OVL_VOLUME_DISTRIBUTION;
    kind.m_plotData[3].Quantity = MP_OVL_IMPORTED;  // drawn and titled as cumulative pore volume
    const CStr name(5951u);
    const CStr dvdr = CStr().AssignFormat(FormatFromResource(5962u) % UT_BJHPoreDim().GetLabel());
    struct Case {
        std::uint8_t failed;
        std::vector<int> kinds;
        std::vector<CStr> titles;
    };
    // Each kinds list runs one index past the parts, where kind 5, the error table, is expected. A
    // failure puts that same kind first and moves the other parts up by one. The second plot with
    // the same title gets the suffix 2.
    const Case cases[] = {
        {0, {0, 1, 3, 4, 5}, {name + u" " + CStr(5960u), name + u" " + dvdr, name + u" " + dvdr + u" 2",
                              name + u" " + CStr(5961u)}},
        {1, {5, 0, 1, 3, 4, 5}, {name + u" " + CStr(3070u), name + u" " + CStr(5960u), name + u" " + dvdr,
                                 name + u" " + dvdr + u" 2", name + u" " + CStr(5961u)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failed));
        kind.m_anyDataSetFailed = c.failed;
        EXPECT_EQ(kind.GetPartCount(), c.titles.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(kind.GetPartKind(static_cast<int>(i)), c.kinds[i]) << i;
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            CStr text;
            EXPECT_EQ(kind.GetPartTitle(text, static_cast<int>(i)), c.titles[i]) << i;
        }
    }
    // The four plots have indices 0 to 3. Title kind 5 gives index 0 rather than an index past the
    // plots.
    EXPECT_EQ(CMPMethodReportType::PlotIndexOfTitleKind(CMPMethodReportType::TitleKindOfQuantity(MP_OVL_AREA_DISTRIBUTION)), 3);
    EXPECT_EQ(CMPMethodReportType::PlotIndexOfTitleKind(5), 0);
}

} // namespace
