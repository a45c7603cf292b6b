/*
 * Checks the Householder least-squares solver at three levels. The curve tests fit
 * saturation-pressure points with FitPsatCurve and compare ln P at query temperatures with the
 * reference arrays. The HFTI tests fill a matrix and right-hand side, solve, and look at rank,
 * column pivots and the solution, including problems whose columns are dependent. The last test
 * runs a single H12 reflection on a small strided block, where the expected lengths can be worked
 * out by hand. Expected numbers of the first two groups come from the gasref arrays, so a change
 * in point order or array shape there must be matched here.
 */
#include "adsorptive/CPsatVsT.h"
#include "adsorptive/HouseholderLeastSquares.h"

#include "adsorptive/tests/GasReferenceData.inc"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// The element takes pressure first and temperature second, the reverse of this function's
// parameters. The caller must keep n within both arrays, since nothing here checks it.
std::vector<NPsatVsT::SElement> Points(const double* t, const double* p, std::size_t n)
{
    std::vector<NPsatVsT::SElement> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back({p[i], t[i]});
    return points;
}

TEST(HouseholderLeastSquaresTest, CurveFitsMatchReference)
{
    struct Case {
        const char* what;
        std::vector<NPsatVsT::SElement> points;
        const double* coefficients;
        const double* query;
        const double* logP;
        std::size_t queries;
    };
    using namespace gasref;
    const Case cases[] = {
        {"first N2 point", Points(kN2T, kN2P, 1), kN2First1Coefficients, kN2First1Query, kN2First1LogP, std::size(kN2First1Query)},
        {"first 2", Points(kN2T, kN2P, 2), kN2First2Coefficients, kN2First2Query, kN2First2LogP, std::size(kN2First2Query)},
        {"first 3", Points(kN2T, kN2P, 3), kN2First3Coefficients, kN2First3Query, kN2First3LogP, std::size(kN2First3Query)},
        {"first 4", Points(kN2T, kN2P, 4), kN2First4Coefficients, kN2First4Query, kN2First4LogP, std::size(kN2First4Query)},
        {"all ten N2 points", Points(kN2T, kN2P, 10), kN2AllCoefficients, kN2AllQuery, kN2AllLogP, std::size(kN2AllQuery)},
        {"eight noisy points", Points(kNoisyT, kNoisyP, 8), kNoisy8Coefficients, kNoisy8Query, kNoisy8LogP, std::size(kNoisy8Query)},
    };
    for (const Case& c : cases) {
        SPsatCurve curve;
        ASSERT_TRUE(FitPsatCurve(c.points, curve)) << c.what;
        // A curve has one term per point up to five: two points give 2 terms, ten points give 5.
        EXPECT_EQ(curve.Terms, static_cast<int>(std::min<std::size_t>(c.points.size(), 5))) << c.what;
        for (std::size_t q = 0; q < c.queries; ++q)
            EXPECT_NEAR(curve.LogPressure(c.query[q]), c.logP[q], 1e-12) << c.what << " at " << c.query[q];
        // Coefficients agree only where the problem is well conditioned.
        for (int k = 0; k < curve.Terms && curve.Terms <= 3; ++k)
            EXPECT_NEAR(curve.C[k], c.coefficients[k], 1e-10 * std::max(1.0, std::fabs(c.coefficients[k]))) << c.what;
    }
}

TEST(HouseholderLeastSquaresTest, PivotOrderOfTheTenPointProblem)
{
    CNumMatrix a(10, 5);
    CNumVector<double> y(10), x;
    for (std::uint32_t i = 0; i < 10; ++i) {
        const double t = gasref::kN2T[i];
        // One row per point holds the basis 1, 1/T, ln T, T, T² and the right side holds ln P. The
        // column order matters because the expected pivots are column numbers of this layout.
        const double row[] = {1.0, 1.0 / t, std::log(t), t, t * t};
        for (int k = 0; k < 5; ++k) a(i, k) = row[k];
        y[i] = std::log(gasref::kN2P[i]);
    }
    const SHftiResult result = HFTI(a, y, x);
    EXPECT_EQ(result.Rank, 5u);
    std::vector<int> order(5);
    std::iota(order.begin(), order.end(), 0);
    // Pivots[j] is the column exchanged with column j at step j, not a finished permutation.
    // Replaying the swaps on 0..4 in rising j gives the final column order; another sequence of
    // swaps would give a different one.
    for (std::size_t j = 0; j < result.Pivots.size(); ++j) std::swap(order[j], order[result.Pivots[j]]);
    EXPECT_EQ(order, std::vector<int>(std::begin(gasref::kN2AllPivots), std::end(gasref::kN2AllPivots)));
}

TEST(HouseholderLeastSquaresTest, RankDeficientProblemsGetTheLeastNormSolution)
{
    struct Case {
        const char* what;
        const double* a;
        const double* b;
        const double* x;
        const int* shape;  // rows, columns, rank
    };
    using namespace gasref;
    const Case cases[] = {
        {"rank one", kRankOneA, kRankOneB, kRankOneX, kRankOneShape},
        {"a zero column", kZeroColumnA, kZeroColumnB, kZeroColumnX, kZeroColumnShape},
        {"wider than tall", kWideA, kWideB, kWideX, kWideShape},
    };
    for (const Case& c : cases) {
        const auto m = static_cast<std::uint32_t>(c.shape[0]), n = static_cast<std::uint32_t>(c.shape[1]);
        CNumMatrix a(m, n);
        // The reference matrices are flat and row by row, so element (i, j) is at i * n + j; for n
        // = 3, element (1, 2) is at index 5.
        for (std::uint32_t i = 0; i < m; ++i)
            for (std::uint32_t j = 0; j < n; ++j) a(i, j) = c.a[i * n + j];
        // x starts without elements; HFTI gives it one per column, which the count check below
        // confirms before x is indexed.
        CNumVector<double> b(m, c.b), x;
        const SHftiResult result = HFTI(a, b, x);
        EXPECT_EQ(result.Rank, static_cast<std::uint32_t>(c.shape[2])) << c.what;
        ASSERT_EQ(x.GetCount(), n) << c.what;
        for (std::uint32_t j = 0; j < n; ++j) EXPECT_NEAR(x[j], c.x[j], 1e-12) << c.what << " x" << j;
    }
    // Pins the reference numbers themselves, independently of the solver.
    EXPECT_NEAR(gasref::kRankOneX[0], 0.088, 1e-15);
    EXPECT_NEAR(gasref::kRankOneX[1], 0.176, 1e-15);

    // A matrix of zeros has rank 0. The solution is still sized to the two columns, and its first
    // value is 0 although b is not zero.
    CNumMatrix zero(3, 2);
    CNumVector<double> b(3), x;
    b.Fill(1.0);
    EXPECT_EQ(HFTI(zero, b, x).Rank, 0u);
    EXPECT_EQ(x.GetCount(), 2u);
    EXPECT_EQ(x[0], 0.0);
}

TEST(HouseholderLeastSquaresTest, H12OnStridedStorage)
{
    // The first column of a row-major 2 × 3 block, elements a row apart.
    double block[] = {3, 1, 7, 4, 2, 9};
    // Carries part of the reflection vector from the first H12 call to the second, so it must not
    // be changed in between.
    double up = 0;
    H12(1, 0, 1, 2, block, 3, up, block + 1, 3, 1, 2);
    // The pivot column is (3, 4), of length 5; its first element becomes that length with the sign
    // opposite to the old value.
    EXPECT_DOUBLE_EQ(block[0], -5.0);
    // Reflections keep lengths: column 2 was (1, 2), column 3 (7, 9).
    EXPECT_NEAR(block[1] * block[1] + block[4] * block[4], 5.0, 1e-13);
    // 7² + 9² = 49 + 81 = 130, just as 1² + 2² = 5 for the column before it.
    EXPECT_NEAR(block[2] * block[2] + block[5] * block[5], 130.0, 1e-12);
    // Applying it again restores what it reflected.
    H12(2, 0, 1, 2, block, 3, up, block + 1, 3, 1, 2);
    EXPECT_NEAR(block[1], 1.0, 1e-14);
    EXPECT_NEAR(block[5], 9.0, 1e-14);
}

} // namespace
