/*
 * Checks the straight-line fit of adsorbed quantity against film thickness, and the areas and
 * volume drawn from it. Each test fills an STPlotInput with pressures, quantities, a thickness
 * function and a thickness range, and constructing CTPlotCalc from it does the whole calculation.
 * The results are then read from its fields, with m_Status telling whether there is a fit. The
 * input refers to the thickness function by pointer, so the function has to exist while the
 * calculation runs. Expected values come from reference data or from points placed on a known
 * line.
 */
#include "conditions/CTPlotCalc.h"

#include "conditions/CThicknessFunction.h"

#include "ConditionsReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

CNumVector<double> TPlotVec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

// Relative pressures whose Harkins-Jura thickness is t.
double PressureAtThickness(double t)
{
    // Solves t = sqrt(13.99 / (0.034 - log10 p)) for p, so tests can choose thicknesses directly.
    // For t = 3.5 the exponent is 0.034 - 1.142 = -1.108, which gives p of about 0.078. t must not
    // be 0.
    return std::pow(10.0, 0.034 - 13.99 / (t * t));
}

} // namespace

// q = a + b t + noise, t by Harkins-Jura, against scipy.stats.linregress over the points in
// range (tools/conditions_reference.py).
TEST(CTPlotCalcTest, MatchesReferenceFit)
{
    using namespace condref;
    const CThicknessFunction hj(CThicknessFunction::HarkinsJura);
    STPlotInput in;
    in.m_Pressures = CNumVector<double>(std::size(kTPlotX), kTPlotX);
    in.m_Quantities = CNumVector<double>(std::size(kTPlotQ), kTPlotQ);
    in.m_DensityFactor = 0.0015468;
    in.m_Thickness = &hj;
    in.m_ThicknessMin = kTPlotLow;
    in.m_ThicknessMax = kTPlotHigh;
    in.m_TotalArea = 500.0;
    in.m_CorrectionFactor = 1.0;
    const CTPlotCalc calc(in);
    ASSERT_EQ(calc.m_Status, CTPlotCalc::Fitted);
    // The tolerance scales with the expected value, as slope, intercept and errors differ in size;
    // the correlation cannot exceed 1 and gets a fixed one.
    EXPECT_NEAR(calc.m_Slope, kTPlotSlope, 1e-8 * kTPlotSlope);
    EXPECT_NEAR(calc.m_Intercept, kTPlotIntercept, 1e-8 * kTPlotIntercept);
    EXPECT_NEAR(calc.m_SlopeError, kTPlotSlopeError, 1e-8 * kTPlotSlopeError);
    EXPECT_NEAR(calc.m_InterceptError, kTPlotInterceptError, 1e-8 * kTPlotInterceptError);
    EXPECT_NEAR(calc.m_Correlation, kTPlotR, 1e-8);
    EXPECT_NEAR(calc.m_MicroporeVolume, 0.0015468 * kTPlotIntercept, 1e-8 * calc.m_MicroporeVolume);
    EXPECT_NEAR(calc.m_MicroporeVolumeError, 0.0015468 * kTPlotInterceptError, 1e-8 * calc.m_MicroporeVolumeError);
    // 15.468 is the density factor times 10000, the step from the slope to an area.
    EXPECT_NEAR(calc.m_ExternalArea, 15.468 * kTPlotSlope, 1e-8 * calc.m_ExternalArea);
    EXPECT_NEAR(calc.m_ExternalAreaError, 15.468 * kTPlotSlopeError, 1e-8 * calc.m_ExternalAreaError);
    EXPECT_DOUBLE_EQ(calc.m_MicroporeArea, 500.0 - calc.m_ExternalArea);
    // Every input point gets a thickness, also those outside the fitted range.
    ASSERT_EQ(calc.m_Thicknesses.GetCount(), std::size(kTPlotX));
    for (std::size_t i = 0; i < std::size(kTPlotX); ++i)
        EXPECT_DOUBLE_EQ(calc.m_Thicknesses[i], hj.Thickness(kTPlotX[i]));
}

TEST(CTPlotCalcTest, StatusesAndRange)
{
    const CThicknessFunction hj(CThicknessFunction::HarkinsJura);
    const CThicknessFunction noTable(CThicknessFunction::UserTable);
    // A type value outside the known ones, made by a cast, to show that it is reported by status
    // like an absent function.
    const CThicknessFunction unknown(static_cast<CThicknessFunction::EType>(6));
    // Thicknesses 3.4, 3.5, 4.2, 5.0, 5.1 and one at 4.5 with a negative quantity.
    const CNumVector<double> x = TPlotVec({PressureAtThickness(3.4), PressureAtThickness(3.5), PressureAtThickness(4.2),
                                      PressureAtThickness(5.0), PressureAtThickness(5.1), PressureAtThickness(4.5)});
    // The points at 3.4 and 5.1 lie off the line of the three between them, and at 4.5 the line
    // would give 20, not -3. Taking any of them into the fit would visibly shift the slope.
    const CNumVector<double> q = TPlotVec({1.0, 10.0, 17.0, 25.0, 9.0, -3.0});

    struct SCase {
        const char* Name;
        const CThicknessFunction* Function;
        CNumVector<double> X, Q;
        double Low, High, Total;
        std::int32_t Status;
        std::uint32_t Thicknesses;
    };
    // The last column shows how far the calculation got. With one point or no usable function it
    // stops before any thickness is computed, hence 0. An empty range or three equal pressures are
    // noticed only afterwards, so the thicknesses are there: 6 and 3.
    const SCase cases[] = {
        {"both ends inclusive", &hj, x, q, 3.5, 5.0, 100.0, CTPlotCalc::Fitted, 6},
        {"no total area", &hj, x, q, 3.5, 5.0, 0.0, CTPlotCalc::FittedWithoutTotalArea, 6},
        {"nothing in range", &hj, x, q, 6.0, 9.0, 100.0, CTPlotCalc::TooFewPointsInRange, 6},
        {"one pressure", &hj, TPlotVec({0.2, 0.2, 0.2}), TPlotVec({5.0, 6.0, 7.0}), 0.0, 99.0, 100.0, CTPlotCalc::OnePressure, 3},
        {"one point", &hj, TPlotVec({0.3}), TPlotVec({5.0}), 0.0, 99.0, 100.0, CTPlotCalc::TooFewPoints, 0},
        {"no function", nullptr, x, q, 3.5, 5.0, 100.0, CTPlotCalc::NoThicknessFunction, 0},
        {"table without spline", &noTable, x, q, 3.5, 5.0, 100.0, CTPlotCalc::NoThicknessFunction, 0},
        {"type above 5", &unknown, x, q, 3.5, 5.0, 100.0, CTPlotCalc::NoThicknessFunction, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        STPlotInput in;
        in.m_Pressures = c.X;
        in.m_Quantities = c.Q;
        in.m_DensityFactor = 0.0015468;
        in.m_Thickness = c.Function;
        in.m_ThicknessMin = c.Low;
        in.m_ThicknessMax = c.High;
        in.m_TotalArea = c.Total;
        in.m_CorrectionFactor = 1.0;
        const CTPlotCalc calc(in);
        EXPECT_EQ(calc.m_Status, c.Status);
        EXPECT_EQ(calc.m_Thicknesses.GetCount(), c.Thicknesses);
        // The input pressures are kept in the result whatever the status, even where no thickness
        // was computed.
        EXPECT_EQ(calc.m_Pressures.GetCount(), c.X.GetCount());
        // Relies on the order of the status values: those above FittedWithoutTotalArea mean that
        // there is no fit, and then the results must be zero.
        if (c.Status > CTPlotCalc::FittedWithoutTotalArea) {
            EXPECT_EQ(calc.m_Slope, 0.0);
            EXPECT_EQ(calc.m_ExternalArea, 0.0);
            EXPECT_EQ(calc.m_MicroporeArea, 0.0);
        }
    }

    // The three points at 3.5, 4.2 and 5.0 A lie on q = 10 t - 25: slope and intercept exact,
    // and no standard errors for points on the line.
    STPlotInput in;
    in.m_Pressures = x;
    in.m_Quantities = q;
    in.m_DensityFactor = 0.0015468;
    in.m_Thickness = &hj;
    in.m_ThicknessMin = 3.5;
    in.m_ThicknessMax = 5.0;
    in.m_TotalArea = 1.0;
    in.m_CorrectionFactor = 1.0;
    const CTPlotCalc fitted(in);
    // From the end points: (25 - 10) / (5.0 - 3.5) = 10, and 10 - 10 * 3.5 = -25. The middle point
    // agrees: 10 * 4.2 - 25 = 17.
    EXPECT_NEAR(fitted.m_Slope, 10.0, 1e-9);
    EXPECT_NEAR(fitted.m_Intercept, -25.0, 1e-8);
    EXPECT_NEAR(fitted.m_SlopeError, 0.0, 1e-9);
    EXPECT_NEAR(fitted.m_ExternalArea, 154.68, 1e-6);
    // Total area 1 less 154.68: the difference is kept as it is, negative, and not cut off at 0.
    EXPECT_NEAR(fitted.m_MicroporeArea, -153.68, 1e-6);
    EXPECT_DOUBLE_EQ(fitted.m_Thicknesses[5], 4.5);  // fitted out, thickness kept
    // The external area is divided by the correction factor, so half the factor doubles it.
    in.m_CorrectionFactor = 0.5;
    EXPECT_NEAR(CTPlotCalc(in).m_ExternalArea, 2 * 154.68, 1e-6);

    CTPlotCalc reset(in);
    // Reset must lead from a finished fit back to the state of a default-constructed object, with
    // the thicknesses released as well.
    reset.Reset();
    EXPECT_EQ(reset.m_Status, CTPlotCalc::NotComputed);
    EXPECT_EQ(reset.m_Slope, 0.0);
    EXPECT_EQ(reset.m_Thicknesses.GetCount(), 0u);
    EXPECT_EQ(CTPlotCalc().m_Status, CTPlotCalc::NotComputed);
}

// A thickness exactly on a bound is fitted: without the low point (or the high one) only one
// point would be left in range.
TEST(CTPlotCalcTest, PointsExactlyOnTheBoundsAreFitted)
{
    const CThicknessFunction hj(CThicknessFunction::HarkinsJura);
    const CNumVector<double> x = TPlotVec({PressureAtThickness(3.0), PressureAtThickness(3.5), PressureAtThickness(4.0),
                                           PressureAtThickness(4.5)});
    const CNumVector<double> q = TPlotVec({2.0, 5.0, 7.0, 12.0});
    // The bounds are taken from the function itself and not written as 3.5 and 4.0, since going
    // through the pressure and back can differ in the last digits, and this test needs exact
    // equality.
    const double t1 = hj.Thickness(x[1]), t2 = hj.Thickness(x[2]);
    struct SCase {
        const char* Name;
        double Low, High;
        std::int32_t Status;
    };
    // The points at 3.0 and 4.5 are outside in both cases. Raising the low bound by one
    // representable step drops the point at t1 and leaves a single one, too few for a line.
    const SCase cases[] = {
        {"both bounds on points", t1, t2, CTPlotCalc::Fitted},
        {"low just above the point", std::nextafter(t1, 99.0), t2, CTPlotCalc::TooFewPointsInRange},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        STPlotInput in;
        in.m_Pressures = x;
        in.m_Quantities = q;
        in.m_DensityFactor = 1.0;
        in.m_Thickness = &hj;
        in.m_ThicknessMin = c.Low;
        in.m_ThicknessMax = c.High;
        in.m_TotalArea = 1.0;
        in.m_CorrectionFactor = 1.0;
        const CTPlotCalc calc(in);
        EXPECT_EQ(calc.m_Status, c.Status);
        if (c.Status == CTPlotCalc::Fitted) {
            // With two points the line runs through both: about 2 / 0.5 = 4 for the slope and 5 -
            // 3.5 * 4 = -9 for the intercept.
            EXPECT_NEAR(calc.m_Slope, 2.0 / (t2 - t1), 1e-9);
            EXPECT_NEAR(calc.m_Intercept, 5.0 - t1 * 2.0 / (t2 - t1), 1e-8);
        }
    }
}

// Points on one amount (a plateau recorded as one number) fit the level line through that amount,
// exactly: slope 0, intercept the amount, no errors, and a correlation of 0 as the product of
// the variances is. The sums form left a slope of rounding and a correlation of any size.
TEST(CTPlotCalcTest, PointsOnOneAmountFitTheLevelLineThroughIt)
{
    const CThicknessFunction hj(CThicknessFunction::HarkinsJura);
    const CNumVector<double> x = TPlotVec({PressureAtThickness(3.5), PressureAtThickness(3.9), PressureAtThickness(4.3),
                                           PressureAtThickness(4.7), PressureAtThickness(5.0)});
    // 148 is exact in binary, while 147.85, 0.1 and 1234.5678 are not, so sums over them can leave
    // rounding residues that 148 would not show.
    for (const double amount : {148.0, 147.85, 0.1, 1234.5678}) {
        SCOPED_TRACE(amount);
        STPlotInput in;
        in.m_Pressures = x;
        in.m_Quantities = TPlotVec({amount, amount, amount, amount, amount});
        in.m_DensityFactor = 0.0015468;
        in.m_Thickness = &hj;
        // The range is wider than the thicknesses from 3.5 to 5.0, so all five points take part.
        in.m_ThicknessMin = 3.4;
        in.m_ThicknessMax = 5.1;
        in.m_TotalArea = 100.0;
        in.m_CorrectionFactor = 1.0;
        const CTPlotCalc calc(in);
        ASSERT_EQ(calc.m_Status, CTPlotCalc::Fitted);
        // Compared for equality, without a tolerance: a slope that is merely tiny would already
        // fail here.
        EXPECT_EQ(calc.m_Slope, 0.0);
        EXPECT_EQ(calc.m_Intercept, amount);
        EXPECT_EQ(calc.m_SlopeError, 0.0);
        EXPECT_EQ(calc.m_InterceptError, 0.0);
        EXPECT_EQ(calc.m_Correlation, 0.0);
        EXPECT_EQ(calc.m_ExternalArea, 0.0);
    }
}
