/*
 * Feeds values one at a time into running statistics and compares the results with stored
 * reference numbers, then with hand-worked edge cases: no values, one value, a negative mean and
 * equal values.
 */
#include "foundation/CRunningStatistics.h"

#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(CRunningStatisticsTest, MatchesNumpy)
{
    CRunningStatistics s;
    for (double x : numref::kStatsData) s.Add(x);
    EXPECT_NEAR(s.GetMean(), numref::kStatsMean, 1e-12);
    EXPECT_NEAR(s.GetStandardDeviation(), numref::kStatsStd, 1e-10);
    EXPECT_NEAR(s.GetCoefficientOfVariation(), numref::kStatsCv, 1e-11);
    EXPECT_EQ(s.GetMinimum(), numref::kStatsMin);
    EXPECT_EQ(s.GetMaximum(), numref::kStatsMax);
    EXPECT_EQ(s.GetCount(), std::size(numref::kStatsData));
}

TEST(CRunningStatisticsTest, EmptySingleAndNonPositiveMean)
{
    CRunningStatistics s;
    EXPECT_EQ(s.GetMean(), 0.0);
    EXPECT_EQ(s.GetStandardDeviation(), 0.0);
    EXPECT_EQ(s.GetCoefficientOfVariation(), 0.0);
    // With no values the extremes are inverted, the minimum above the maximum.
    EXPECT_EQ(s.GetMinimum(), DBL_MAX);
    EXPECT_EQ(s.GetMaximum(), -DBL_MAX);

    s.Add(4.0);
    EXPECT_EQ(s.GetMean(), 4.0);
    EXPECT_EQ(s.GetStandardDeviation(), 0.0);
    EXPECT_EQ(s.GetSumOfCubes(), 64.0);
    EXPECT_EQ(s.GetSumOfFourthPowers(), 256.0);

    s.Reset();
    s.Add(-1.0);
    s.Add(-3.0);
    // The squares are divided by n: the mean is −2, so (1 + 1) / 2 = 1. Dividing by n − 1 would
    // give √2.
    EXPECT_EQ(s.GetStandardDeviation(), 1.0);
    EXPECT_EQ(s.GetCoefficientOfVariation(), 0.0);  // mean below 0

    // Rounding may make Σx²/n − mean² slightly negative for equal values; never NaN.
    s.Reset();
    for (int i = 0; i < 3; ++i) s.Add(0.1);
    EXPECT_GE(s.GetStandardDeviation(), 0.0);
    // The square root magnifies rounding: a leftover variance of 1e-17 already gives about 3e-9.
    EXPECT_LT(s.GetStandardDeviation(), 1e-8);
}

} // namespace
