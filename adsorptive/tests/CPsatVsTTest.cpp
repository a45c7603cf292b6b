/*
 * Tests the list of at most ten saturation points and the two lookups on it, pressure at a
 * temperature and temperature at a pressure. Both lookups rest on a curve fitted to the points,
 * and the second searches that curve for the asked pressure. When a lookup has no proper answer it
 * returns false but still sets its output, to an end of the list or to 0 if the list is empty. The
 * tests therefore check the output after failures too.
 */
#include "adsorptive/CPsatVsT.h"

#include "adsorptive/tests/GasReferenceData.inc"
#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CPsatVsT N2List()
{
    CPsatVsT list;
    for (std::size_t i = 0; i < std::size(gasref::kN2T); ++i) list.Add(gasref::kN2P[i], gasref::kN2T[i]);
    return list;
}

TEST(CPsatVsTTest, ListRules)
{
    CPsatVsT list = N2List();
    // The list is full, so both calls are ignored. The insertion does not push out the last point
    // either, which is why 903.122 remains.
    list.Add(950, 79.3);  // an eleventh point
    list.InsertAt(0, 500, 74);
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list.GetLastPressure(), 903.122);

    CPsatVsT small;
    EXPECT_EQ(small.GetLastPressure(), 0.0);
    EXPECT_EQ(small.GetLastTemperature(), 0.0);
    // On an empty list index 1 lies beyond the append position 0, and the point is dropped
    // silently.
    small.InsertAt(1, 1, 1);  // past the end
    small.InsertAt(0, 700, 77);
    small.InsertAt(1, 800, 78);  // index = count appends
    small.InsertAt(0, 600, 76);
    ASSERT_EQ(small.GetCount(), 3u);
    EXPECT_EQ(small.GetPressure(0), 600);
    EXPECT_EQ(small.GetTemperature(2), 78);
    EXPECT_EQ(small.GetPressure(3), 0.0);
    // The setters return the number of points, also when the index is out of range and nothing is
    // stored.
    EXPECT_EQ(small.SetPressure(3, 5), 3u);
    EXPECT_EQ(small.SetTemperature(1, 77.5), 3u);
    EXPECT_EQ(small.GetTemperature(1), 77.5);
    small.RemoveAt(3);
    small.RemoveAt(0);
    EXPECT_EQ(small.GetCount(), 2u);
    EXPECT_EQ(small.GetPressure(0), 700);
}

TEST(CPsatVsTTest, PsatAtTemperature)
{
    CPsatVsT one;
    double p = -1;
    EXPECT_FALSE(one.PsatAtTemperature(p, 77));
    EXPECT_EQ(p, 0.0);
    one.Add(760, 77.35);
    EXPECT_TRUE(one.PsatAtTemperature(p, 77.35));
    EXPECT_NEAR(p, 760, 1e-12);
    // A single point answers for its own temperature only; elsewhere its pressure comes back with
    // false.
    EXPECT_FALSE(one.PsatAtTemperature(p, 77.4));
    EXPECT_EQ(p, 760);

    CPsatVsT two;
    two.Add(600, 75);
    two.Add(900, 79);
    for (double t : {75.0, 79.0}) {  // the ends lie inside
        ASSERT_TRUE(two.PsatAtTemperature(p, t));
        EXPECT_NEAR(p, t == 75 ? 600 : 900, 1e-9);
    }
    ASSERT_TRUE(two.PsatAtTemperature(p, 77));
    // Through two points ln P is a straight line in 1/T, and b is its slope.
    const double b = std::log(900.0 / 600.0) / (1 / 79.0 - 1 / 75.0);
    EXPECT_NEAR(std::log(p), std::log(600.0) + b * (1 / 77.0 - 1 / 75.0), 1e-12);
    EXPECT_FALSE(two.PsatAtTemperature(p, 74.9));
    EXPECT_EQ(p, 600);
    EXPECT_FALSE(two.PsatAtTemperature(p, 79.1));
    EXPECT_EQ(p, 900);
}

TEST(CPsatVsTTest, TemperatureAtPsatMatchesRootFinding)
{
    const CPsatVsT list = N2List();
    SPsatCurve curve;
    ASSERT_TRUE(FitPsatCurve(list.GetPoints(), curve));
    for (std::size_t i = 0; i < std::size(gasref::kPsatTargets); ++i) {
        const double target = gasref::kPsatTargets[i];
        double t = 0;
        ASSERT_TRUE(list.TemperatureAtPsat(t, target)) << target;
        EXPECT_LE(std::fabs(curve.Pressure(t) - target), target * 1e-5) << target;
        // The search may stop within target * 1e-5 of the pressure. Divided by the slope of the
        // curve this becomes a temperature tolerance, with half as much again for margin.
        EXPECT_NEAR(t, gasref::kPsatRoots[i], 1.5 * target * 1e-5 / std::fabs(gasref::kPsatSlopes[i])) << target;
    }
    double t = 0;
    // 599 and 904 lie just outside the list's 600.193 to 903.122, so each gives the temperature of
    // the end it passed.
    EXPECT_FALSE(list.TemperatureAtPsat(t, 599));
    EXPECT_EQ(t, 75.4);
    EXPECT_FALSE(list.TemperatureAtPsat(t, 904));
    EXPECT_EQ(t, 78.85);
    EXPECT_FALSE(CPsatVsT().TemperatureAtPsat(t, 760));
    EXPECT_EQ(t, 0.0);
}

TEST(CPsatVsTTest, TemperatureAtPsatWhereTheCurveStartsAboveTheFirstPoint)
{
    // Six points on a smooth curve, the first pulled down: the fit passes above it.
    CPsatVsT list;
    for (int i = 0; i < 6; ++i) {
        const double t = 75 + i;
        // The points follow ln P = 15 - 700 / T, with the first lowered by 3 percent.
        list.Add(std::exp(15 - 700 / t) * (i == 0 ? 0.97 : 1.0), t);
    }
    SPsatCurve curve;
    ASSERT_TRUE(FitPsatCurve(list.GetPoints(), curve));
    ASSERT_GT(curve.Pressure(75), list.GetPressure(0));
    double t = 0;
    // The pressure belongs to the list, though the curve is already above it at 75. The first
    // temperature is then a valid answer, not a failure.
    EXPECT_TRUE(list.TemperatureAtPsat(t, list.GetPressure(0)));
    EXPECT_EQ(t, 75);
}

TEST(CPsatVsTTest, CurvesWithoutFiniteValuesAnswerFalseWithAnEnd)
{
    // A point at 0 K: 1/T and ln T are not finite.
    CPsatVsT zero;
    zero.Add(1, 0);
    zero.Add(700, 77);
    zero.Add(800, 78);
    double p = 0, t = 0;
    // 77.5 is inside the range, but the fit is not finite, so the nearer end answers: 78 K with
    // 800. For 10 K the nearer end is the point at 0 K.
    EXPECT_FALSE(zero.PsatAtTemperature(p, 77.5));
    EXPECT_EQ(p, 800);
    EXPECT_FALSE(zero.PsatAtTemperature(p, 10));
    EXPECT_EQ(p, 1);
    EXPECT_FALSE(zero.TemperatureAtPsat(t, 750));
    EXPECT_EQ(t, 78);

    // Two points at one temperature: rank 1, and the search still ends.
    CPsatVsT equal;
    equal.Add(600, 77);
    equal.Add(700, 77);
    EXPECT_TRUE(equal.TemperatureAtPsat(t, 650));
    EXPECT_EQ(t, 77);
}

TEST(CPsatVsTTest, TemperatureAtPsatStopsAtItsStepCap)
{
    // Two points 1e-11 K apart whose pressures span 600 decades: one unit in the last place of T
    // moves P by several percent, far beyond the search's tolerance, so only the step cap ends it.
    CPsatVsT steep;
    steep.Add(1e-300, 1.0);
    steep.Add(1e300, 1.0 + 1e-11);
    SPsatCurve curve;
    ASSERT_TRUE(FitPsatCurve(steep.GetPoints(), curve));
    const double mid = 1.0 + 5e-12;
    ASSERT_TRUE(std::isfinite(curve.Pressure(mid)));
    // The smallest possible step in T changes P by more than 0.1 percent, against a search
    // tolerance of 1e-5 of the target.
    EXPECT_GT(curve.Pressure(std::nextafter(mid, 2.0)) / curve.Pressure(mid), 1.001);
    double t = 0;
    EXPECT_FALSE(steep.TemperatureAtPsat(t, 1.0));
    EXPECT_EQ(t, 1.0);  // the end nearer in pressure
    // 6e299 is 4e299 away from the upper pressure and 6e299 from the lower, so the upper end is
    // returned.
    EXPECT_FALSE(steep.TemperatureAtPsat(t, 6e299));
    EXPECT_EQ(t, 1.0 + 1e-11);
}

TEST(CPsatVsTTest, PointsDescribeThemselves)
{
    // The descriptors must be registered before Describe is asked for the labels.
    NPsatVsT::RegisterDescriptors();
    const NMeta::STypeValue tree = Describe(NPsatVsT::SElement{760, 77.35});
    ASSERT_EQ(tree.Values.size(), 2u);
    EXPECT_EQ(tree.Values[0].Label, CStr(u"Pressure"));
    EXPECT_EQ(tree.Values[0].Raw, CStr(u"760"));
    EXPECT_EQ(tree.Values[1].Label, CStr(u"Temperature"));
    EXPECT_EQ(tree.Values[1].Raw, CStr(u"77.35"));
}

} // namespace
