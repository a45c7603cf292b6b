/*
 * Tests the pore walks of CBJHCalc, which does its computing in the constructor: a test fills an
 * SBJHCalcInput, builds a calc from it, then reads the status, the totals and the getters. Input
 * supplies a wide-open default that tests alter field by field, and ReferenceBranch puts the
 * tabulated branch into it in either direction. Results are held against tabulated values, against
 * an unrestricted run of the same branch, or against cases small enough to work by hand. The
 * status comes first, because any status other than 0 leaves the increments empty and the total
 * volume at -1.0.
 */
#include "conditions/CThicknessFunction.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/MesoporeReport.h"

#include "PoreReferenceData.inc"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// KelvinRadius divides this by -ln(x): at x = 0.6 and fraction 0 that gives 9.53 / 0.5108 = 18.66.
constexpr double kKelvin = 9.53;
constexpr double kFactor = 0.0015468;

// The input holds a plain pointer to the curve, so the curve must outlive the code that reads
// through it. A function-local static is built at the first call and lasts until the program ends.
const CThicknessFunction& HarkinsJura()
{
    static const CThicknessFunction thickness(CThicknessFunction::HarkinsJura);
    return thickness;
}

// Gives the standard BJH walk with a fraction of 0 and a diameter range of 0 to 1e9, so the range
// cuts nothing off until a test narrows it. Pressures must fall for desorption and rise for
// adsorption; a branch in the wrong order ends with status 2 and is not sorted.
SBJHCalcInput Input(std::vector<double> x, std::vector<double> y, bool adsorption = false)
{
    SBJHCalcInput in;
    in.m_pressures = std::move(x);
    in.m_quantities = std::move(y);
    in.m_thickness = &HarkinsJura();
    in.m_bjh = true;
    in.m_adsorption = adsorption;
    in.m_correction = CBJHCalc::eBJHStandard;
    in.m_volumeFactor = kFactor;
    in.m_kelvinConstant = kKelvin;
    in.m_fraction = 0.0;
    in.m_maxDiameter = 1e9;
    in.m_minDiameter = 0.0;
    return in;
}

// The table runs in desorption order, from high to low pressure. Adsorption is expected the other
// way round, so both columns are reversed together and each quantity stays with its pressure.
SBJHCalcInput ReferenceBranch(bool adsorption)
{
    std::vector<double> x(std::begin(poreref::kBranchX), std::end(poreref::kBranchX));
    std::vector<double> y(std::begin(poreref::kBranchY), std::end(poreref::kBranchY));
    if (adsorption) {
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
    }
    return Input(x, y, adsorption);
}

// The tolerance scales with the wanted value: 250 allows an error of 2.5e-7. The floor of 1e-300
// only matters for a wanted 0, where the result must then be practically 0 as well. Both pointers
// must have n readable entries; nothing here checks that.
void ExpectRelative(const double* got, const double* want, std::size_t n, const char* what)
{
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(std::fabs(want[i]), 1e-300)) << what << " " << i;
}

} // namespace

// The three walks against the same walks written out independently (tools/pore_reference.py)
// with plain sums over the open pores.
TEST(CBJHCalc, WalksAgreeWithTheIndependentComputation)
{
    using namespace poreref;
    struct Case {
        const char* name;
        bool bjh;
        CBJHCalc::ECorrection correction;
        double fraction;
        bool adsorption;
        int intervals;
        // Boundaries and pressures have intervals + 1 entries, because n adjoining intervals have
        // n + 1 edges. The other four arrays have one entry per interval.
        const double *boundaries, *pressures, *averages, *lengths, *areas, *volumes;
        double totalArea, totalVolume;
    };
    const Case cases[] = {
        {"A", true, CBJHCalc::eBJHStandard, 0.0, false, kCase0Intervals, kCase0Boundaries, kCase0Pressures,
         kCase0Averages, kCase0Lengths, kCase0Areas, kCase0Volumes, kCase0TotalArea, kCase0TotalVolume},
        {"A KJS f 0.2 adsorption", true, CBJHCalc::eBJHKrukJaroniecSayari, 0.2, true, kCase1Intervals,
         kCase1Boundaries, kCase1Pressures, kCase1Averages, kCase1Lengths, kCase1Areas, kCase1Volumes,
         kCase1TotalArea, kCase1TotalVolume},
        {"B", true, CBJHCalc::eBJHMeasuredThinning, 0.0, false, kCase2Intervals, kCase2Boundaries, kCase2Pressures,
         kCase2Averages, kCase2Lengths, kCase2Areas, kCase2Volumes, kCase2TotalArea, kCase2TotalVolume},
        // The DH walk ignores the correction.
        {"C", false, CBJHCalc::eBJHMeasuredThinning, 0.0, false, kCase3Intervals, kCase3Boundaries,
         kCase3Pressures, kCase3Averages, kCase3Lengths, kCase3Areas, kCase3Volumes, kCase3TotalArea,
         kCase3TotalVolume},
        {"C adsorption", false, CBJHCalc::eBJHStandard, 0.0, true, kCase4Intervals, kCase4Boundaries,
         kCase4Pressures, kCase4Averages, kCase4Lengths, kCase4Areas, kCase4Volumes, kCase4TotalArea,
         kCase4TotalVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SBJHCalcInput in = ReferenceBranch(c.adsorption);
        // These must be set before the calc is built; the constructor has already run the walk by
        // the time it returns.
        in.m_bjh = c.bjh;
        in.m_correction = c.correction;
        in.m_fraction = c.fraction;
        const CBJHCalc calc(in);
        // ASSERT leaves the whole test, so the remaining cases do not run after a failure here.
        // Going on would compare arrays of the wrong length.
        ASSERT_EQ(calc.m_status, 0);
        ASSERT_EQ(calc.m_intervalCount, c.intervals);
        // The default range lets the whole walk through, so the reported range and the walk have
        // the same length. The comparison of GetWalkLengths below relies on this, since that
        // getter answers for the walk while the others answer for the range.
        ASSERT_EQ(calc.m_rangeCount, static_cast<std::uint32_t>(c.intervals));
        const std::size_t n = static_cast<std::size_t>(c.intervals);

        // One vector serves the getters in turn, each of which resizes it; the count is asserted
        // first because ExpectRelative reads through a bare pointer.
        CNumVector<double> v;
        calc.GetBoundaryDiameters(v);
        ASSERT_EQ(v.GetCount(), n + 1);
        ExpectRelative(v.data(), c.boundaries, n + 1, "boundary");
        calc.GetBoundaryPressures(v);
        ASSERT_EQ(v.GetCount(), n + 1);
        ExpectRelative(v.data(), c.pressures, n + 1, "pressure");
        calc.GetAverageDiameters(v);
        ASSERT_EQ(v.GetCount(), n);
        ExpectRelative(v.data(), c.averages, n, "average");
        ExpectRelative(calc.GetWalkLengths().data(), c.lengths, n, "length");
        calc.GetAreaIncrements(v);
        ASSERT_EQ(v.GetCount(), n);
        ExpectRelative(v.data(), c.areas, n, "area");
        calc.GetVolumeIncrements(v);
        ASSERT_EQ(v.GetCount(), n);
        ExpectRelative(v.data(), c.volumes, n, "volume");
        EXPECT_NEAR(calc.m_totalArea, c.totalArea, 1e-9 * c.totalArea);
        EXPECT_NEAR(calc.m_totalVolume, c.totalVolume, 1e-9 * c.totalVolume);

        // Both distributions share the boundaries; the cumulative curve ends at the total.
        EXPECT_EQ(calc.GetAreaDistribution().GetBoundaries().GetCount(), n + 1);
        // With true the sums run from the largest pores down, so the last of the n entries holds
        // the sum of all increments.
        ASSERT_TRUE(calc.GetVolumeCumulative(v, true));
        EXPECT_NEAR(v[static_cast<std::uint32_t>(n - 1)], calc.m_totalVolume, 1e-12);
    }
}

// A branch made from a known distribution of cylindrical pores comes back from walk A.
TEST(CBJHCalc, RecoversAKnownPoreDistribution)
{
    // The walk only approximates the distribution from a limited number of points, hence the 2 %
    // margin here against the 1e-9 used for the tabulated walks.
    const CBJHCalc calc(ReferenceBranch(false));
    ASSERT_EQ(calc.m_status, 0);
    EXPECT_NEAR(calc.m_totalVolume, poreref::kTrueTotalVolume, 0.02 * poreref::kTrueTotalVolume);
    CNumVector<double> perLog;
    ASSERT_TRUE(calc.GetVolumeLogDerivative(perLog, false));
    // Index of the interval with the highest value per log diameter. The same index serves for the
    // boundaries, where interval i lies between b[i] and b[i + 1].
    const std::uint32_t peak =
        static_cast<std::uint32_t>(std::max_element(perLog.begin(), perLog.end()) - perLog.begin());
    const CNumVector<double>& b = calc.GetVolumeDistribution().GetBoundaries();
    // Diameters fall along the array, so b[peak] is the upper edge and b[peak + 1] the lower one,
    // and the true peak has to lie between them.
    EXPECT_GE(b[peak], poreref::kTruePeakDiameter);
    EXPECT_LE(b[peak + 1], poreref::kTruePeakDiameter);
}

// Each case gives an input, the status it must end with and the pressures left after preparation.
// Preparation puts the points in falling order, drops those that do not fit and appends (0, 0)
// when the last quantity is above 0. An input refused earlier leaves the prepared list empty.
TEST(CBJHCalc, StatusesAndPreparedPoints)
{
    struct Case {
        const char* name;
        SBJHCalcInput input;
        int status;
        std::vector<double> prepared;  // pressures after preparation, when the status leaves them
    };
    // This and the inputs below up to the NaN factor share one good branch and differ from it in a
    // single field, so the status can only come from that field.
    SBJHCalcInput noThickness = Input({0.9, 0.5}, {100, 50});
    noThickness.m_thickness = nullptr;
    SBJHCalcInput zeroKelvin = Input({0.9, 0.5}, {100, 50});
    zeroKelvin.m_kelvinConstant = 0.0;
    SBJHCalcInput nanKelvin = Input({0.9, 0.5}, {100, 50});
    nanKelvin.m_kelvinConstant = std::nan("");
    SBJHCalcInput negativeFactor = Input({0.9, 0.5}, {100, 50});
    negativeFactor.m_volumeFactor = -1.0;
    // The branch gives one interval, and its average diameter is above 1.0, so the walk succeeds
    // and the range then leaves nothing.
    SBJHCalcInput outOfRange = Input({0.9, 0.5}, {100, 50});
    outOfRange.m_maxDiameter = 1.0;
    SBJHCalcInput infiniteKelvin = Input({0.9, 0.5}, {100, 50});
    infiniteKelvin.m_kelvinConstant = std::numeric_limits<double>::infinity();
    SBJHCalcInput infiniteFactor = Input({0.9, 0.5}, {100, 50});
    infiniteFactor.m_volumeFactor = std::numeric_limits<double>::infinity();
    SBJHCalcInput nanFactor = Input({0.9, 0.5}, {100, 50});
    nanFactor.m_volumeFactor = std::nan("");
    // The quantities are finite, so they pass preparation; it is the walk's own arithmetic that
    // leaves the range of a double.
    SBJHCalcInput dhOverflow = Input({0.9, 0.5, 0.3}, {1e308, 5e307, 1e307});
    dhOverflow.m_bjh = false;
    // The last quantity decides between this case and the next. Ending at 0, the branch gets no
    // extra point and two points are too few for the DH walk; ending at 5 it gets (0, 0), and
    // three points give a result.
    SBJHCalcInput dhTwo = Input({0.5, 0.3}, {10, 0});
    dhTwo.m_bjh = false;
    SBJHCalcInput dhThree = Input({0.5, 0.3}, {10, 5});
    dhThree.m_bjh = false;
    // The filter looks at the neighbour in the input, kept or not. In the unkept neighbours case
    // 0.95 is dropped for lying above 0.9, yet 0.8 with 55 stays, because it is compared with 0.95
    // and 60 and not with 0.9 and 50. In the clamped run 0.5 is lost for the same reason: its
    // neighbour is the NaN point, and a comparison with NaN is false.
    const Case cases[] = {
        {"one point", Input({0.5}, {10}), 1, {}},
        {"desorption rising everywhere", Input({0.1, 0.2, 0.3}, {1, 2, 3}), 2, {}},
        {"adsorption falling everywhere", Input({0.3, 0.2, 0.1}, {3, 2, 1}, true), 2, {}},
        {"walk formed nothing", Input({0.5, 0.3}, {10, 0}), 3, {0.5, 0.3}},
        {"DH with two points", dhTwo, 3, {0.5, 0.3}},
        {"DH with (0, 0) appended", dhThree, 0, {0.5, 0.3, 0.0}},
        {"nothing in range", outOfRange, 4, {0.9, 0.5, 0.0}},
        {"no thickness curve", noThickness, 5, {}},
        {"Kelvin constant 0", zeroKelvin, 6, {}},
        {"Kelvin constant NaN", nanKelvin, 6, {}},
        {"Kelvin constant infinite", infiniteKelvin, 6, {}},
        {"volume factor below 0", negativeFactor, 7, {}},
        {"volume factor infinite", infiniteFactor, 7, {}},
        {"volume factor NaN", nanFactor, 7, {}},
        // Branches that hold no pore volume are named before any filtering.
        {"equal points", Input({0.5, 0.5, 0.5}, {10, 10, 10}), CBJHCalc::eAmountsFlat, {}},
        {"all zero", Input({0.0, 0.0, 0.0}, {0, 0, 0}), CBJHCalc::eNoAmount, {}},
        {"equal amounts", Input({0.9, 0.5, 0.3}, {10, 10, 10}), CBJHCalc::eAmountsFlat, {}},
        {"falling as the pressure rises", Input({0.9, 0.5, 0.3}, {10, 20, 30}), CBJHCalc::eAmountsFall, {}},
        {"a plateau settling by 1 %", Input({0.9, 0.5, 0.3}, {99, 99.5, 100}), CBJHCalc::eOnPlateau, {}},
        {"infinite quantity never stays", Input({0.9, 0.5}, {std::numeric_limits<double>::infinity(), 50}), 2, {}},
        // Quantities whose pore lengths overflow: no interval that means anything.
        {"walk A overflows", Input({0.9, 0.5}, {1e308, 1e307}), 3, {0.9, 0.5, 0.0}},
        {"DH walk overflows", dhOverflow, 3, {0.9, 0.5, 0.3, 0.0}},
        // Nothing adsorbed: once intervals from the differences of amounts below 0.
        {"negative quantities falling", Input({0.9, 0.5}, {-10, -50}), CBJHCalc::eNoAmount, {}},
        // Pressures above 0.9998 become equal there: all but the first of the run are dropped;
        // NaN points never stay.
        {"clamped run", Input({0.99999, 0.99995, 0.9999, 0.9, std::nan(""), 0.5}, {100, 90, 80, 50, 40, 20}), 0,
         {0.9998, 0.9, 0.0}},
        {"filter against unkept neighbours", Input({0.9, 0.95, 0.8, 0.7}, {50, 60, 55, 40}), 0, {0.9, 0.8, 0.7, 0.0}},
        {"adsorption reversed", Input({0.1, 0.5, 0.9}, {10, 50, 100}, true), 0, {0.9, 0.5, 0.1, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CBJHCalc calc(c.input);
        EXPECT_EQ(calc.m_status, c.status);
        // Exact equality works because preparation hands pressures on unchanged, apart from those
        // set to 0.9998.
        EXPECT_EQ(calc.GetPreparedPressures(), c.prepared);
        CNumVector<double> v;
        calc.GetVolumeIncrements(v);
        if (c.status != 0) {
            // No partial result may show: a failed calc gives no increments, an invalid
            // distribution and -1.0, a total that no real branch would give.
            EXPECT_TRUE(v.IsEmpty());
            EXPECT_FALSE(calc.GetVolumeDistribution().IsValid());
            EXPECT_EQ(calc.m_totalVolume, -1.0);
        } else {
            EXPECT_FALSE(v.IsEmpty());
            // An overflow would still leave a vector with entries, so being non-empty is not
            // enough and the values are tested one by one.
            EXPECT_TRUE(std::isfinite(calc.m_totalArea) && std::isfinite(calc.m_totalVolume));
            for (double x : v) EXPECT_TRUE(std::isfinite(x));
        }
    }
    // Status 4 keeps the walk's intervals.
    EXPECT_EQ(CBJHCalc(outOfRange).m_intervalCount, 1);

    // The not-computed object.
    const CBJHCalc none;
    // A default object has a status of its own, 8, and its parameters stand at 1.0 and its flags
    // at true, not at zero. The totals are -1.0 as after a failed walk.
    EXPECT_EQ(none.m_status, 8);
    EXPECT_EQ(none.m_correction, CBJHCalc::eBJHStandard);
    EXPECT_TRUE(none.m_bjh && none.m_adsorption);
    EXPECT_EQ(none.m_kelvinConstant, 1.0);
    EXPECT_EQ(none.m_volumeFactor, 1.0);
    EXPECT_EQ(none.m_maxDiameter, 1.0);
    EXPECT_EQ(none.m_minDiameter, 1.0);
    EXPECT_EQ(none.m_fraction, 1.0);
    EXPECT_EQ(none.m_totalArea, -1.0);
    EXPECT_EQ(none.m_totalVolume, -1.0);
    CNumVector<double> v;
    none.GetBoundaryDiameters(v);
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_FALSE(none.GetAreaCumulative(v, true));
}

// A step that desorbs less than the thinning of the open pores merges with the next; when the
// merge reaches the last point the open interval is dropped without an error.
TEST(CBJHCalc, WalkAMergeReachingTheLastPointDropsTheInterval)
{
    // The first step gives up 200 and forms the interval from 0.95 to 0.7. The second gives up
    // only 0.0001, so it is joined to the step that follows, which ends at the appended (0, 0); no
    // points remain to complete the interval.
    const CBJHCalc calc(Input({0.95, 0.7, 0.6}, {300, 100, 99.9999}));
    EXPECT_EQ(calc.m_status, 0);
    EXPECT_EQ(calc.m_intervalCount, 1);
    CNumVector<double> p;
    calc.GetBoundaryPressures(p);
    EXPECT_EQ(std::vector<double>(p.begin(), p.end()), (std::vector<double>{0.95, 0.7}));

    // With a real step instead the walk goes on to 0.6.
    const CBJHCalc longer(Input({0.95, 0.7, 0.6}, {300, 100, 50}));
    // Three given points become four with (0, 0), and two intervals come out: 0.95 to 0.7 and 0.7
    // to 0.6. The stretch down to the appended point is not one of them.
    EXPECT_EQ(longer.m_intervalCount, 2);
}

// An interval belongs to the range when its average diameter does, whatever its edges are. The
// limits are taken from a full run over the same branch, so the expected first index and count are
// known exactly.
TEST(CBJHCalc, RangeIsBoundedByAverageDiameters)
{
    const CBJHCalc all(ReferenceBranch(false));
    ASSERT_EQ(all.m_status, 0);
    // Both are references into the full calc, which therefore has to live as long as the loop
    // below.
    const std::vector<double>& avg = all.GetWalkAverageDiameters();
    const std::vector<double>& bounds = all.GetWalkBoundaryDiameters();
    struct Case {
        std::size_t first, last;
    };
    // The first pair should give 20 - 5 + 1 = 16 intervals, the second a range of just one.
    for (const Case& c : {Case{5, 20}, Case{12, 12}}) {
        SBJHCalcInput in = ReferenceBranch(false);
        // The maximum lies between an interval's average and its upper boundary: reported whole.
        in.m_maxDiameter = (avg[c.first] + bounds[c.first]) / 2.0;
        // The minimum lies exactly on an average, and that interval still counts, so the lower
        // limit is inclusive.
        in.m_minDiameter = avg[c.last];
        const CBJHCalc calc(in);
        ASSERT_EQ(calc.m_status, 0);
        EXPECT_EQ(calc.m_rangeFirst, c.first);
        EXPECT_EQ(calc.m_rangeCount, c.last - c.first + 1);
        CNumVector<double> b;
        calc.GetBoundaryDiameters(b);
        ASSERT_EQ(b.GetCount(), calc.m_rangeCount + 1);
        // The first reported edge lies above the maximum asked for, because the interval is not
        // cut at the limit.
        EXPECT_GT(b[0], in.m_maxDiameter);
        EXPECT_EQ(b[0], bounds[c.first]);
        CNumVector<double> volumes;
        calc.GetVolumeIncrements(volumes);
        double total = 0.0;
        for (double v : volumes) total += v;
        // The total covers the reported range alone, not the whole walk.
        EXPECT_NEAR(calc.m_totalVolume, total, 1e-15);
        EXPECT_LT(calc.m_totalVolume, all.m_totalVolume);
    }
}

// An average diameter exactly on the maximum is inside the range; one rounding step below the
// average leaves that interval out.
TEST(CBJHCalc, AverageExactlyOnTheMaximumIsReported)
{
    const CBJHCalc all(ReferenceBranch(false));
    ASSERT_EQ(all.m_status, 0);
    // The same input gives the same average bit for bit in the next run, which is what makes a
    // test exactly on the limit possible.
    const double avg = all.GetWalkAverageDiameters()[5];
    SBJHCalcInput in = ReferenceBranch(false);
    in.m_maxDiameter = avg;
    EXPECT_EQ(CBJHCalc(in).m_rangeFirst, 5u);
    // nextafter towards 0 gives the next smaller double. Averages fall along the walk, so the
    // range now starts one interval later, at 6.
    in.m_maxDiameter = std::nextafter(avg, 0.0);
    EXPECT_EQ(CBJHCalc(in).m_rangeFirst, 6u);
}

// With x = 0.6 the plain radius is 18.66. A fraction of 1 halves it to 9.33, and the
// Kruk-Jaroniec-Sayari correction then adds 3 to give 12.33. The DH walk takes neither and stays
// at 18.66.
TEST(CBJHCalc, KelvinRadiusDivisorAndCorrection)
{
    const double x = 0.6;
    const double plain = kKelvin / -std::log(x);
    struct Case {
        bool bjh;
        CBJHCalc::ECorrection correction;
        double fraction;
        double radius;
    };
    const Case cases[] = {
        {true, CBJHCalc::eBJHStandard, 0.0, plain},
        {true, CBJHCalc::eBJHStandard, 1.0, plain / 2.0},
        {true, CBJHCalc::eBJHKrukJaroniecSayari, 1.0, plain / 2.0 + 3.0},
        {true, CBJHCalc::eBJHMeasuredThinning, 1.0, plain / 2.0},
        {false, CBJHCalc::eBJHKrukJaroniecSayari, 1.0, plain},  // DH: neither
    };
    for (const Case& c : cases) {
        // Without points the calc stops at status 1, but it has stored its parameters, and these
        // are all that KelvinRadius and KelvinPressure need.
        SBJHCalcInput in = Input({}, {});
        in.m_bjh = c.bjh;
        in.m_correction = c.correction;
        in.m_fraction = c.fraction;
        const CBJHCalc calc(in);
        EXPECT_EQ(calc.m_status, 1);
        EXPECT_NEAR(calc.KelvinRadius(x), c.radius, 1e-12);
        // The Kelvin pressure inverts the radius of a diameter.
        EXPECT_NEAR(calc.KelvinPressure(2.0 * calc.KelvinRadius(x)), x, 1e-12);
        // The formula alone would give about 9.53 / 71.4 = 0.13 here, so the exact 0.0 shows that
        // tiny pressures are cut off before the logarithm, and before the 3 is added.
        EXPECT_EQ(calc.KelvinRadius(1e-31), 0.0);
    }
    const CBJHCalc calc(Input({}, {}));
    // A diameter of 0 or less has no Kelvin pressure; the answer is the same 0.9998 at which
    // preparation caps the pressures.
    EXPECT_EQ(calc.KelvinPressure(0.0), 0.9998);
    EXPECT_EQ(calc.KelvinPressure(-5.0), 0.9998);

    // The free function adds the film thickness to the plain Kelvin radius and doubles the sum; it
    // takes no fraction and no correction.
    EXPECT_NEAR(PoreDiameterAtPressure(x, kKelvin, HarkinsJura()),
                2.0 * (HarkinsJura().Thickness(x) + plain), 1e-12);
}

TEST(CBJHCalc, CorrectionLabels)
{
    EXPECT_EQ(GetBJHCorrectionLabel(CBJHCalc::eBJHStandard), CStr(res::IDS_BJH_CORRECTION_STANDARD));
    EXPECT_EQ(GetBJHCorrectionLabel(CBJHCalc::eBJHKrukJaroniecSayari), CStr(8774u));
    EXPECT_EQ(GetBJHCorrectionLabel(CBJHCalc::eBJHMeasuredThinning), CStr(8775u));
    // Two missing texts would compare equal above, so one of them is also checked for having
    // content.
    EXPECT_FALSE(CStr(8775u).IsEmpty());
    for (std::int32_t outside : {3, -1})
        EXPECT_EQ(GetBJHCorrectionLabel(static_cast<CBJHCalc::ECorrection>(outside)), CStr(res::IDS_META_NO_VALUE));
}
