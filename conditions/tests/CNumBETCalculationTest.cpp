/*
 * Checks the BET surface area fit of CNumBETCalculation against reference results, against points
 * computed from a known C and Qm, and on small inputs that exercise status and grouping. Each
 * calculation gets relative pressures, adsorbed quantities, point flags and the cross-sectional
 * area in its constructor, and the getters are read straight afterwards with no separate run step.
 * The flags and pressures decide whether a point is fitted, kept as an other point or left out of
 * both groups. The status then tells whether the area, C and Qm carry a result.
 */
#include "conditions/CNumBETCalculation.h"

#include "ConditionsReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace {

template <class T, std::size_t N>
CNumVector<T> BetVec(const T (&values)[N])
{
    return CNumVector<T>(N, values);
}

// The element type is fixed to double, so lists of whole numbers such as {10, 20, 25} also become
// vectors of doubles.
CNumVector<double> BetVec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

// In these tests 6 puts a point below x = 1 into the fit and 2 makes it an other point. The values
// 0, 1 and 4 leave a point out of both groups, so 4 without 2 is not enough to have it fitted.
CNumVector<std::uint16_t> Flags(std::initializer_list<std::uint16_t> values)
{
    return CNumVector<std::uint16_t>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

// The tolerance scales with the expected value, so 1e-8 asks for about eight matching digits
// whatever the size. An expected value of 0 would demand an exact match.
void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what;
}

// The cases fill this struct by position, so the field order must match the initializers in
// kCases. N is taken from the X array, and Q, F and Model are read up to the same N, so they must
// be at least as long.
struct SReferenceCase {
    const char* Name;
    const double* X;
    const double* Q;
    const unsigned short* F;
    std::uint32_t N;
    double Slope, Intercept, SlopeError, InterceptError, R, C, Qm, Area, AreaError;
    const double* Model;
    // The three criteria: the consistency term rises strictly over the fitted points, C is
    // positive, and the monolayer pressure lies within the fitted range.
    bool Rises, CPositive, Inside;
};

using namespace condref;
const SReferenceCase kCases[] = {
    {"BET", kBetX, kBetQ, kBetFlags, std::size(kBetX), kBetSlope, kBetIntercept, kBetSlopeError,
     kBetInterceptError, kBetR, kBetC, kBetQm, kBetArea, kBetAreaError, kBetModel, kBetConsistencyRises,
     kBetCPositive, kBetMonolayerInside},
    {"Langmuir", kLangmuirX, kLangmuirQ, kLangmuirFlags, std::size(kLangmuirX), kLangmuirSlope,
     kLangmuirIntercept, kLangmuirSlopeError, kLangmuirInterceptError, kLangmuirR, kLangmuirC, kLangmuirQm,
     kLangmuirArea, kLangmuirAreaError, kLangmuirModel, kLangmuirConsistencyRises, kLangmuirCPositive,
     kLangmuirMonolayerInside},
};

} // namespace

// Noisy synthetic isotherms against scipy.stats.linregress (tools/conditions_reference.py); the
// sums form of the regression loses a few digits, hence 1e-8. The Rouquerol criteria computed
// in Python agree with what the kernel's consistency terms and C say.
TEST(CNumBETCalculationTest, MatchesReferenceFitAndRouquerolCriteria)
{
    for (const SReferenceCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        CNumBETCalculation bet(CNumVector<double>(c.N, c.X), CNumVector<double>(c.N, c.Q),
                               CNumVector<std::uint16_t>(c.N, c.F), 0.162);
        EXPECT_EQ(bet.GetStatus(), CNumBETCalculation::kComputed);
        ExpectRelative(bet.GetSlope(), c.Slope, 1e-8, "slope");
        ExpectRelative(bet.GetIntercept(), c.Intercept, 1e-8, "intercept");
        ExpectRelative(bet.GetSlopeError(), c.SlopeError, 1e-8, "slope error");
        ExpectRelative(bet.GetInterceptError(), c.InterceptError, 1e-8, "intercept error");
        ExpectRelative(bet.GetCorrelation(), c.R, 1e-8, "r");
        ExpectRelative(bet.GetC(), c.C, 1e-8, "C");
        ExpectRelative(bet.GetQm(), c.Qm, 1e-8, "Qm");
        ExpectRelative(bet.GetSurfaceArea(), c.Area, 1e-8, "area");
        ExpectRelative(bet.GetSurfaceAreaError(), c.AreaError, 1e-8, "area error");
        // sigma 0.162 nm2: 4.3526 m2/g per cm3 STP/g of monolayer.
        EXPECT_NEAR(bet.GetSurfaceArea() / bet.GetQm(), 4.3526, 5e-5);
        // This must be an ASSERT because the loop below indexes the model up to N.
        ASSERT_EQ(bet.GetModel().GetCount(), c.N);
        for (std::uint32_t k = 0; k < c.N; ++k) ExpectRelative(bet.GetModel()[k], c.Model[k], 1e-8, "model");

        const CNumVector<double>& fx = bet.GetFittedX();
        const CNumVector<double>& rise = bet.GetFittedConsistency();
        // Stops the test before fx[0] and fx[count - 1] are read; with an unsigned count of 0 the
        // last index would wrap around.
        ASSERT_GE(fx.GetCount(), 2u);
        bool rises = true;
        for (std::uint32_t k = 1; k < rise.GetCount(); ++k) rises = rises && rise[k] > rise[k - 1];
        // This is the relative pressure at which the BET equation reaches Qm: C = 100 gives 1 /
        // 11, about 0.091. A negative C makes the root NaN, which does no harm because the next
        // line tests C > 0 first. Using the first and last fitted x as the range takes the fitted
        // points to be in ascending order.
        const double monolayerX = 1.0 / (std::sqrt(bet.GetC()) + 1.0);
        const bool inside = bet.GetC() > 0 && monolayerX >= fx[0] && monolayerX <= fx[fx.GetCount() - 1];
        EXPECT_EQ(rises, c.Rises);
        EXPECT_EQ(bet.GetC() > 0, c.CPositive);
        EXPECT_EQ(inside, c.Inside);
        // The reference flags leave no point out: each one is either fitted or other.
        EXPECT_EQ(bet.GetFittedX().GetCount() + bet.GetOtherX().GetCount(), c.N);
    }
}

// Points on the BET line have no standard errors; the regression's unscaled variance factors
// would have claimed some.
TEST(CNumBETCalculationTest, ExactPointsHaveNoStandardErrors)
{
    const double c = 100.0, qm = 100.0;
    CNumVector<double> x = BetVec({0.06, 0.09, 0.12, 0.15, 0.18, 0.21, 0.24, 0.28});
    CNumVector<double> q(x.GetCount());
    // The BET equation solved for q. At x = 0.06 it gives 600 / (6.94 * 0.94), about 91.97.
    for (std::uint32_t k = 0; k < x.GetCount(); ++k)
        q[k] = c * qm * x[k] / (((c - 1.0) * x[k] + 1.0) * (1.0 - x[k]));
    CNumBETCalculation bet(x, q, Flags({6, 6, 6, 6, 6, 6, 6, 6}), 0.162);
    EXPECT_EQ(bet.GetStatus(), CNumBETCalculation::kComputed);
    // C gets a looser tolerance than Qm because it depends on slope / intercept, here 0.0099 /
    // 0.0001, so a rounding error in the tiny intercept is magnified. Qm comes from the sum of the
    // two, where that error hardly counts.
    EXPECT_NEAR(bet.GetC(), c, 1e-8 * c);
    EXPECT_NEAR(bet.GetQm(), qm, 1e-10 * qm);
    EXPECT_NEAR(bet.GetSlopeError(), 0.0, 1e-12);
    EXPECT_NEAR(bet.GetInterceptError(), 0.0, 1e-12);
    EXPECT_NEAR(bet.GetSurfaceAreaError(), 0.0, 1e-9 * bet.GetSurfaceArea());

    // Two points leave n - 2 = 0 degrees of freedom, so no residual variance can be formed. The
    // errors are expected to be exactly 0, not just close to it.
    CNumBETCalculation two(BetVec({0.1, 0.2}), BetVec({50.0, 60.0}), Flags({6, 6}), 0.162);
    EXPECT_EQ(two.GetSlopeError(), 0.0);
    EXPECT_EQ(two.GetInterceptError(), 0.0);
    EXPECT_EQ(two.GetSurfaceAreaError(), 0.0);
}

// Status is assigned, not combined: 35 for a used point at x >= 1 while the rest still fits,
// then 1 or 17 when the fit cannot give an area.
TEST(CNumBETCalculationTest, StatusAndGroups)
{
    struct SCase {
        const char* Name;
        CNumVector<double> X, Q;
        CNumVector<std::uint16_t> F;
        std::uint16_t Status;
        std::uint32_t Fitted, Other;
    };
    // q chosen so that x / ((1 - x) q) = x: the line through the origin, intercept exactly 0.
    const SCase cases[] = {
        {"fitted and other", BetVec({0.02, 0.1, 0.2, 0.3, 0.5}), BetVec({10, 20, 25, 30, 40}), Flags({2, 6, 6, 6, 2}),
         CNumBETCalculation::kComputed, 3, 2},
        {"unused points skipped", BetVec({0.1, 0.2, 0.3, 0.4}), BetVec({20, 25, 30, 35}), Flags({6, 4, 0, 6}),
         CNumBETCalculation::kComputed, 2, 0},
        {"used point at 1", BetVec({0.1, 0.2, 1.0, 0.3}), BetVec({20, 25, 90, 30}), Flags({6, 6, 2, 6}),
         CNumBETCalculation::kPointAtSaturation, 3, 0},
        {"unused point at 1", BetVec({0.1, 0.2, 1.0}), BetVec({20, 25, 90}), Flags({6, 6, 1}),
         CNumBETCalculation::kComputed, 2, 0},
        {"one fitted point", BetVec({0.1, 0.2, 1.2}), BetVec({20, 25, 90}), Flags({6, 2, 6}),
         CNumBETCalculation::kTooFewPoints, 1, 1},
        {"zero intercept", BetVec({0.2, 0.5}), BetVec({1.25, 2.0}), Flags({6, 6}), CNumBETCalculation::kZeroIntercept, 2,
         0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CNumBETCalculation bet(c.X, c.Q, c.F, 0.162);
        EXPECT_EQ(bet.GetStatus(), c.Status);
        EXPECT_EQ(bet.GetFittedX().GetCount(), c.Fitted);
        EXPECT_EQ(bet.GetOtherX().GetCount(), c.Other);
        EXPECT_EQ(bet.GetFittedTransform().GetCount(), c.Fitted);
        EXPECT_EQ(bet.GetOtherConsistency().GetCount(), c.Other);
        // The model has one value per input point, including points that were skipped or lie at
        // saturation, so it can be indexed like X.
        EXPECT_EQ(bet.GetModel().GetCount(), c.X.GetCount());
        // With either status the area, C, Qm and model are plain zeros, so callers must look at
        // the status to tell a missing result from a computed one.
        if (c.Status == CNumBETCalculation::kTooFewPoints || c.Status == CNumBETCalculation::kZeroIntercept) {
            EXPECT_EQ(bet.GetSurfaceArea(), 0.0);
            EXPECT_EQ(bet.GetC(), 0.0);
            EXPECT_EQ(bet.GetQm(), 0.0);
            for (double m : bet.GetModel()) EXPECT_EQ(m, 0.0);
        }
        if (c.Status == CNumBETCalculation::kTooFewPoints) {
            EXPECT_EQ(bet.GetSlope(), 0.0);
        } else if (c.Status == CNumBETCalculation::kZeroIntercept) {
            // The line itself was fitted, so its slope of 1 is kept; C, which divides by the
            // intercept, is what cannot be formed. With too few points there is no line and the
            // slope is 0 as well.
            EXPECT_NEAR(bet.GetSlope(), 1.0, 1e-12);
        } else if (c.Status == CNumBETCalculation::kPointAtSaturation) {
            // This status is a warning and not a failure, as the remaining points still give an
            // area.
            EXPECT_GT(bet.GetSurfaceArea(), 0.0);
        }
    }

    // Reset drops the input vectors and the fit and puts the cross-sectional area at 1.0, not back
    // at the 0.162 passed in.
    CNumBETCalculation reset(BetVec({0.1, 0.2}), BetVec({20, 25}), Flags({6, 6}), 0.162);
    reset.Reset();
    EXPECT_EQ(reset.GetStatus(), CNumBETCalculation::kTooFewPoints);
    EXPECT_EQ(reset.GetCrossSectionalArea(), 1.0);
    EXPECT_EQ(reset.GetRelativePressures().GetCount(), 0u);
    EXPECT_EQ(reset.GetSlope(), 0.0);
}
