/*
 * Tests the pore distributions, which hold n + 1 falling boundary diameters with n values between
 * them and derive running sums, increments and derivatives from these. The measured and the
 * imported distribution share that arithmetic; the imported one can also carry an amount that lies
 * before the first or after the last boundary. Results go into vectors passed by the caller, and
 * an invalid distribution empties them and returns false. Further tests turn a cumulative series
 * into increments and fill graph curves in the chosen display units.
 */
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/mesopore/distributions/CBJHPoreDistribution.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "sample/CImportedPoreDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// V and S convert between the two vector types, so that cases can be written as braced lists and
// compared as a whole, element by element.
CNumVector<double> V(std::vector<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

std::vector<double> S(const CNumVector<double>& v)
{
    return std::vector<double>(v.begin(), v.end());
}

} // namespace

// One more boundary than values is not sufficient: a single boundary without values fits that
// count and is still invalid, since it encloses no interval.
TEST(CPoreDistribution, ValidOnlyWithOneBoundaryMoreThanValues)
{
    struct Case {
        std::vector<double> boundaries, values;
        bool valid;
    };
    const Case cases[] = {
        {{100.0}, {}, false},
        {{100.0, 50.0}, {1.0}, true},
        {{}, {}, false},
        {{100.0, 50.0}, {1.0, 2.0}, false},
        {{100.0, 50.0, 20.0}, {1.0}, false},
    };
    for (const Case& c : cases) {
        const CBJHPoreDistribution d(V(c.boundaries), V(c.values));
        EXPECT_EQ(d.IsValid(), c.valid) << c.boundaries.size() << " boundaries";
        CNumVector<double> out;
        // The output starts with three entries, so finding it empty later proves that the call
        // cleared it.
        out.Resize(3);
        EXPECT_EQ(d.GetCumulative(out, true), c.valid);
        if (!c.valid) {
            // An invalid distribution answers with nothing, whatever the output held.
            EXPECT_TRUE(out.IsEmpty());
            EXPECT_TRUE(d.GetBoundaries().IsEmpty());
            CNumVector<double> x;
            EXPECT_FALSE(d.GetDerivative(out, false));
            EXPECT_FALSE(d.GetLogDerivative(out, true));
            EXPECT_FALSE(d.GetCumulativeCurve(x, out, true));
            EXPECT_TRUE(x.IsEmpty());
        }
    }
}

TEST(CPoreDistribution, RunningSumsAndCurvesBothWays)
{
    const CBJHPoreDistribution bjh(V({400.0, 200.0, 100.0, 10.0}), V({1.0, 2.0, 3.0}));
    CNumVector<double> out;
    // True sums from the largest pores down: 1, 1 + 2, 1 + 2 + 3. False gives at each place the
    // sum from there to the end: 6, 5, 3.
    ASSERT_TRUE(bjh.GetCumulative(out, true));
    EXPECT_EQ(S(out), (std::vector<double>{1.0, 3.0, 6.0}));
    ASSERT_TRUE(bjh.GetCumulative(out, false));
    EXPECT_EQ(S(out), (std::vector<double>{6.0, 5.0, 3.0}));
    CNumVector<double> x;
    ASSERT_TRUE(bjh.GetCumulativeCurve(x, out, true));
    // A forward sum is complete at the lower edge of its interval, so the curve leaves out the
    // first boundary, 400.
    EXPECT_EQ(S(x), (std::vector<double>{200.0, 100.0, 10.0}));
    EXPECT_EQ(S(out), (std::vector<double>{1.0, 3.0, 6.0}));
    ASSERT_TRUE(bjh.GetIntervalMidpoints(out));
    EXPECT_EQ(S(out), (std::vector<double>{300.0, 150.0, 55.0}));

    // The imported extension: the start value in front when above 0 or when there is no end
    // value, else the end value behind.
    struct Case {
        // With start or end the two increments become three, one per boundary. With both given,
        // the start value wins and the end value is left out.
        double start, end;
        std::vector<double> increments, forward, backward;
    };
    // In the first case 5 goes in front of 1 and 2: forward 5, 6, 8 and backward 8, 3, 2. In the
    // second 4 goes behind: forward 1, 3, 7 and backward 7, 6, 4. With neither, a 0 goes in front
    // to keep the count.
    const Case cases[] = {
        {5.0, 0.0, {5.0, 1.0, 2.0}, {5.0, 6.0, 8.0}, {8.0, 3.0, 2.0}},
        {0.0, 4.0, {1.0, 2.0, 4.0}, {1.0, 3.0, 7.0}, {7.0, 6.0, 4.0}},
        {0.0, 0.0, {0.0, 1.0, 2.0}, {0.0, 1.0, 3.0}, {3.0, 3.0, 2.0}},
        {5.0, 4.0, {5.0, 1.0, 2.0}, {5.0, 6.0, 8.0}, {8.0, 3.0, 2.0}},
    };
    for (const Case& c : cases) {
        const CImportedPoreDistribution imported(V({300.0, 100.0, 30.0}), V({1.0, 2.0}), c.start, c.end);
        ASSERT_TRUE(imported.GetIncrementCurve(x, out));
        EXPECT_EQ(S(x), (std::vector<double>{300.0, 100.0, 30.0}));
        EXPECT_EQ(S(out), c.increments) << c.start << " " << c.end;
        ASSERT_TRUE(imported.GetCumulative(out, true));
        EXPECT_EQ(S(out), c.forward);
        ASSERT_TRUE(imported.GetCumulative(out, false));
        EXPECT_EQ(S(out), c.backward);
        ASSERT_TRUE(imported.GetCumulativeCurve(x, out, true));
        EXPECT_EQ(S(x).size(), 3u);
        EXPECT_EQ(S(out), c.forward);
    }
}

TEST(CPoreDistribution, IntervalDerivativesPassZeroWidthsOn)
{
    // The middle interval runs from 10 to 10. Its width and its logarithm are both 0, so its
    // derivative is infinite and is handed on as such; the neighbours are not affected.
    const CBJHPoreDistribution d(V({100.0, 10.0, 10.0, 5.0}), V({2.0, 3.0, 1.0}));
    CNumVector<double> out;
    ASSERT_TRUE(d.GetIntervalDerivative(out, true));
    EXPECT_DOUBLE_EQ(out[0], 2.0);  // log10(100 / 10) = 1
    EXPECT_EQ(out[1], std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(out[2], 1.0 / std::log10(2.0));
    ASSERT_TRUE(d.GetDerivative(out, false));
    // Without the logarithm the value is divided by the width: 2 / (100 - 10), and 1 / (10 - 5) =
    // 0.2 for the last.
    EXPECT_DOUBLE_EQ(out[0], 2.0 / 90.0);
    EXPECT_EQ(out[1], std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(out[2], 0.2);

    // A ratio not above 0 stands as 1e-9 in place of its logarithm.
    const CBJHPoreDistribution negative(V({-10.0, 5.0}), V({1.0}));
    ASSERT_TRUE(negative.GetIntervalDerivative(out, true));
    // The ratio is -10 / 5 = -2, which has no logarithm, so the result is 1 / 1e-9 = 1e9.
    EXPECT_DOUBLE_EQ(out[0], 1e9);
}

TEST(CPoreDistribution, SmoothedDerivativeFollowsTheCumulativeCurve)
{
    // Cumulative volume growing linearly in log10 D towards smaller pores: 0.1 per decade.
    std::vector<double> boundaries;
    std::vector<double> values;
    // 31 boundaries run from 1000 down to 1 with ten intervals per decade; 0.01 in each makes the
    // 0.1 per decade expected below.
    for (int i = 0; i <= 30; ++i) boundaries.push_back(1000.0 * std::pow(10.0, -i / 10.0));
    values.assign(30, 0.01);
    const CBJHPoreDistribution bjh(V(boundaries), V(values));
    CNumVector<double> out;
    ASSERT_TRUE(bjh.GetLogDerivative(out, true));
    ASSERT_EQ(out.GetCount(), 30u);
    // Three points at each end are left out, where a smoothed derivative has neighbours on one
    // side only.
    for (std::uint32_t i = 3; i < 27; ++i) EXPECT_NEAR(out[i], 0.1, 1e-6) << i;
    ASSERT_TRUE(bjh.GetDerivative(out, true));
    // dV/dD = 0.1 / (ln 10 D) at the lower boundaries.
    for (std::uint32_t i = 3; i < 27; ++i) EXPECT_NEAR(out[i] * boundaries[i + 1] * std::log(10.0), 0.1, 1e-5) << i;

    // Start and end values of 0 add nothing to the amounts, so the imported kind must give the
    // same slope and the same 30 points.
    const CImportedPoreDistribution imported(V(boundaries), V(values), 0.0, 0.0);
    ASSERT_TRUE(imported.GetLogDerivative(out, true));
    ASSERT_EQ(out.GetCount(), 30u);
    for (std::uint32_t i = 3; i < 27; ++i) EXPECT_NEAR(out[i], 0.1, 1e-6) << i;

    // One interval gives a curve of one point: nothing to smooth, but the distribution stands.
    const CBJHPoreDistribution single(V({100.0, 50.0}), V({1.0}));
    // True with an empty output differs from the false of an invalid distribution, so callers must
    // check the count as well.
    EXPECT_TRUE(single.GetDerivative(out, true));
    EXPECT_TRUE(out.IsEmpty());
}

// The majority of steps sets the direction, but it must be clear: two against one is enough, four
// against three is not. A rising series gives later minus earlier and its first amount becomes the
// start value. A falling one gives earlier minus later and its last amount becomes the end value.
// Steps against the direction stay as negative increments.
TEST(CPoreDistribution, IncrementsFromCumulativeByDirection)
{
    struct Case {
        std::vector<double> amounts;
        bool ok;
        std::vector<double> increments;
        double start, end;
    };
    const Case cases[] = {
        {{0, 1, 3, 2, 5, 6, 8}, true, {1, 2, -1, 3, 1, 2}, 0.0, 0.0},  // five rises, one fall
        {{0, 1, 0, 1}, true, {1, -1, 1}, 0.0, 0.0},                     // two rises, one fall
        {{0, 1, 0, 1, 0, 1, 0, 1}, false, {}, 0.0, 0.0},                // four rises, three falls
        {{0, 1, 0}, false, {}, 0.0, 0.0},                               // one of each
        {{9, 7, 4, 0}, true, {2, 3, 4}, 0.0, 0.0},                      // falling: end value 0
        {{9, 7, 8, 4, 2}, true, {2, -1, 4, 2}, 0.0, 2.0},               // three falls, one rise
        {{3, 3, 3}, false, {}, 0.0, 0.0},                               // no step at all
        {{2, 5, 6}, true, {3, 1}, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        // Only the count of the diameters matters here, so they are left without meaningful
        // values.
        CNumVector<double> diameters(static_cast<std::uint32_t>(c.amounts.size()));
        CNumVector<double> amounts = V(c.amounts);
        // -1.0 cannot come out of these cases, so it shows whether the function wrote to the
        // outputs.
        double start = -1.0;
        double end = -1.0;
        EXPECT_EQ(IncrementsFromCumulative(diameters, amounts, start, end), c.ok) << c.amounts.size();
        if (c.ok) {
            EXPECT_EQ(S(amounts), c.increments);
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
            // The diameters keep their count while the amounts lose one, which is the relation a
            // valid distribution needs.
            EXPECT_EQ(diameters.GetCount(), c.amounts.size());
        } else {
            // The amounts are converted in place, so a refusal must come before the first change
            // to them.
            EXPECT_EQ(S(amounts), c.amounts);
            EXPECT_EQ(start, -1.0);
        }
    }
    // Series of different counts are refused.
    CNumVector<double> diameters(3);
    CNumVector<double> amounts = V({1.0, 2.0});
    double start = 0.0;
    double end = 0.0;
    EXPECT_FALSE(IncrementsFromCumulative(diameters, amounts, start, end));
}

TEST(CImportedPoreDistribution, FillsCurvesInDisplayUnits)
{
    // The unit selection is shared by the whole program; this object puts the earlier choices back
    // when the test ends.
    ScopedUnitChoices restore;
    GetUnitSelectionLength()->SetCurrent(18);  // µm
    const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());

    CImportedPoreDataSet set;
    set.m_boundaries = V({1000.0, 100.0, 10.0});
    set.m_values = V({0.2, 0.3});
    set.m_startValue = 0.1;
    const CImportedPoreDistribution d(set);
    EXPECT_EQ(d.m_startValue, 0.1);

    CReportGraphCurve curve(CTableCellText{});
    SetCurveXData(curve, CDataSetColumn::Create(), 1);
    SetCurveYData(curve, CDataSetColumn::Create(), 2);
    struct Case {
        int kind;
        std::vector<double> x, y;
    };
    // Kind 0 is cumulative with the start value 0.1 in front, kind 1 the increments. Kinds 2 and 3
    // are per diameter and per log diameter, drawn at midpoints: (1000 + 100) / 2 = 550 becomes
    // 0.055. Only the diameters are converted: kind 2 still divides by the stored width, 900. The
    // intervals span one decade each, so kind 3 equals the values. Kind 4 is unknown and leaves
    // the curve empty.
    const Case cases[] = {
        {0, {0.1, 0.01, 0.001}, {0.1, 0.3, 0.6}},
        {1, {0.1, 0.01, 0.001}, {0.1, 0.2, 0.3}},
        {2, {0.055, 0.0055}, {0.2 / 900.0, 0.3 / 90.0}},
        {3, {0.055, 0.0055}, {0.2, 0.3}},
        {4, {}, {}},
    };
    for (const Case& c : cases) {
        // An old point is put into both columns first, so a fill that only appended would give one
        // point too many.
        const double stale = 42.0;
        curve.GetXData()->AddValues(&stale, 1);
        curve.GetYData()->AddValues(&stale, 1);
        d.FillCurve(curve, c.kind, units, true, false);
        const std::vector<double>& x = curve.GetXData()->GetValues();
        const std::vector<double>& y = curve.GetYData()->GetValues();
        ASSERT_EQ(x.size(), c.x.size()) << "kind " << c.kind;
        ASSERT_EQ(y.size(), c.y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(x[i], c.x[i], 1e-12 * c.x[i]) << "kind " << c.kind;
            EXPECT_NEAR(y[i], c.y[i], 1e-12 * c.y[i]) << "kind " << c.kind;
        }
    }
    // A later fill replaces what an earlier one left.
    d.FillCurve(curve, 1, units, true, false);
    // Kind 1 gives three points and kind 3 gives two, so a leftover third point would be seen.
    d.FillCurve(curve, 3, units, true, false);
    EXPECT_EQ(curve.GetXData()->GetValues().size(), 2u);
    // Backward cumulative, and a distribution that is not valid fills nothing.
    d.FillCurve(curve, 0, units, false, false);
    EXPECT_EQ(curve.GetYData()->GetValues(), (std::vector<double>{0.6, 0.5, 0.3}));
    // A default distribution has no boundaries and so is not valid, yet the fill still clears the
    // curve.
    CImportedPoreDistribution().FillCurve(curve, 0, units, true, false);
    EXPECT_TRUE(curve.GetXData()->GetValues().empty());
    EXPECT_TRUE(curve.GetYData()->GetValues().empty());
}

TEST(CImportedPoreDistribution, MicroporeOverlayTakesCumulativeAndPerSizeOnly)
{
    ScopedUnitChoices restore;
    GetUnitSelectionLength()->SetCurrent(18);  // µm
    const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());
    CImportedPoreDataSet set;
    set.m_boundaries = V({1000.0, 100.0, 10.0});
    set.m_values = V({0.2, 0.3});
    set.m_startValue = 0.1;

    CReportGraphCurve curve(CTableCellText{});
    SetCurveXData(curve, CDataSetColumn::Create(), 1);
    SetCurveYData(curve, CDataSetColumn::Create(), 2);
    // The overlay takes the data set itself, without a distribution object made by the caller. Its
    // start value counts here too: 0.1 + 0.2 + 0.3 = 0.6 at the last point.
    FillImportedDistributionCurve(curve, set, 0, units);
    ASSERT_EQ(curve.GetYData()->GetValues().size(), 3u);
    EXPECT_NEAR(curve.GetYData()->GetValues()[2], 0.6, 1e-15);
    EXPECT_NEAR(curve.GetXData()->GetValues()[0], 0.1, 1e-15);
    FillImportedDistributionCurve(curve, set, 2, units);
    ASSERT_EQ(curve.GetYData()->GetValues().size(), 2u);
    EXPECT_NEAR(curve.GetYData()->GetValues()[0], 0.2 / 900.0, 1e-15);
    // Increments and the log derivative are not micropore quantities: the curve is left as it was.
    FillImportedDistributionCurve(curve, set, 1, units);
    // Increments would have given three points, so a count of two shows the previous per-size
    // curve still in place.
    EXPECT_EQ(curve.GetYData()->GetValues().size(), 2u);
}
