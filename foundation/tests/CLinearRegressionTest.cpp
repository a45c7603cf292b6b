/*
 * Checks straight-line fits against reference figures, exact lines and data too poor to fit.
 * Points enter as arrays through the constructor or singly through AddPoint, and the getters then
 * give the results. A result that cannot be computed is 0, not NaN or infinity.
 * ScaleToResidualVariance changes the object itself.
 */
#include "foundation/CLinearRegression.h"

#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Also bounds the reading of kLineY and kOriginY, which therefore need at least as many values as
// kLineX.
constexpr int kCount = static_cast<int>(std::size(numref::kLineX));

TEST(CLinearRegressionTest, MatchesScipyLinregress)
{
    CLinearRegression r(kCount, numref::kLineX, numref::kLineY, CLinearRegression::WithIntercept);
    EXPECT_NEAR(r.GetSlope(), numref::kLineSlope, 1e-12);
    EXPECT_NEAR(r.GetIntercept(), numref::kLineIntercept, 1e-12);
    EXPECT_NEAR(r.GetCorrelation(), numref::kLineR, 1e-12);
    EXPECT_NEAR(r.GetCovariance(), numref::kLineCovariance, 1e-12);
    EXPECT_NEAR(r.GetResidualRms(), numref::kLineResidualRms, 1e-10);

    // Scaling turns the variance factors into squared standard errors, hence the square roots
    // below; slope and intercept must not move.
    r.ScaleToResidualVariance();
    EXPECT_NEAR(r.GetSlope(), numref::kLineSlope, 1e-12);
    EXPECT_NEAR(r.GetIntercept(), numref::kLineIntercept, 1e-12);
    EXPECT_NEAR(std::sqrt(r.GetSlopeVarianceFactor()), numref::kLineSlopeStderr, 1e-12);
    EXPECT_NEAR(std::sqrt(r.GetInterceptVarianceFactor()), numref::kLineInterceptStderr, 1e-12);
}

TEST(CLinearRegressionTest, ThroughOriginMatchesLstsq)
{
    CLinearRegression r(kCount, numref::kLineX, numref::kOriginY, CLinearRegression::ThroughOrigin);
    EXPECT_NEAR(r.GetSlope(), numref::kOriginSlope, 1e-13);
    EXPECT_NEAR(r.GetResidualRms(), numref::kOriginResidualRms, 1e-10);
    // The line is forced through the origin, so both intercepts and the variance factor are
    // exactly 0, not merely near it.
    EXPECT_EQ(r.GetIntercept(), 0.0);
    EXPECT_EQ(r.GetInverseIntercept(), 0.0);
    EXPECT_EQ(r.GetInterceptVarianceFactor(), 0.0);
}

TEST(CLinearRegressionTest, InverseInterceptRegressesXOnY)
{
    // x = 2y − 4 exactly.
    CLinearRegression r;
    // The points are (-2, 1), (0, 2) and (6, 5); the inverse intercept is x at y = 0, here -4.
    for (double y : {1.0, 2.0, 5.0}) r.AddPoint(2.0 * y - 4.0, y);
    EXPECT_NEAR(r.GetInverseIntercept(), -4.0, 1e-12);
    EXPECT_NEAR(r.GetCorrelation(), 1.0, 1e-12);
}

TEST(CLinearRegressionTest, DegenerateSumsGiveZero)
{
    CLinearRegression empty;
    for (double v : {empty.GetSlope(), empty.GetIntercept(), empty.GetInverseIntercept(),
                     empty.GetCovariance(), empty.GetCorrelation(), empty.GetResidualRms(),
                     empty.GetSlopeVarianceFactor(), empty.GetInterceptVarianceFactor()})
        EXPECT_EQ(v, 0.0);

    // All x equal: D = 0.
    CLinearRegression vertical;
    // The slope's usual denominator is 3·12 − 6² = 0 here.
    vertical.AddPoint(2.0, 1.0);
    vertical.AddPoint(2.0, 3.0);
    vertical.AddPoint(2.0, 4.0);
    EXPECT_EQ(vertical.GetSlope(), 0.0);
    EXPECT_EQ(vertical.GetCorrelation(), 0.0);

    // Two points: the variance factors are 0 and scaling does nothing.
    CLinearRegression two;
    // Two points lie exactly on y = 2x + 1, leaving n − 2 = 0 degrees of freedom for a variance.
    two.AddPoint(0.0, 1.0);
    two.AddPoint(1.0, 3.0);
    EXPECT_EQ(two.GetSlopeVarianceFactor(), 0.0);
    EXPECT_EQ(two.GetInterceptVarianceFactor(), 0.0);
    two.ScaleToResidualVariance();
    EXPECT_DOUBLE_EQ(two.GetSlope(), 2.0);

    // A requested mode of 2 or more is taken as 0.
    CLinearRegression mode(7);
    EXPECT_EQ(mode.GetMode(), CLinearRegression::WithIntercept);

    CLinearRegression originEmpty(CLinearRegression::ThroughOrigin);
    EXPECT_EQ(originEmpty.GetSlope(), 0.0);
    EXPECT_EQ(originEmpty.GetSlopeVarianceFactor(), 0.0);
    EXPECT_EQ(originEmpty.GetResidualRms(), 0.0);
}

} // namespace
