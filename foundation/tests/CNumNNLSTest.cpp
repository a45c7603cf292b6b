#include "foundation/CNumNNLS.h"

#include "foundation/tests/NnlsProblems.h"
#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

CNumMatrix MakeMatrix(std::uint32_t m, std::uint32_t n, std::initializer_list<double> values)
{
    CNumMatrix a(m, n);
    auto it = values.begin();
    for (std::uint32_t r = 0; r < m; ++r)
        for (std::uint32_t c = 0; c < n; ++c) a(r, c) = *it++;
    return a;
}

CNumVector<double> MakeVector(std::initializer_list<double> values)
{
    std::vector<double> v(values);
    return CNumVector<double>(static_cast<std::uint32_t>(v.size()), v.data());
}

// Optimality of x for min ‖Ax − b‖, x ≥ 0: x ≥ 0, the gradient Aᵀ(b − Ax) is ≤ 0 where x = 0
// and 0 where x > 0 (within tol).
void ExpectKkt(const CNumMatrix& a, const CNumVector<double>& b, const CNumVector<double>& x,
               double tol)
{
    const std::uint32_t m = a.GetRowCount(), n = a.GetColumnCount();
    std::vector<double> r(m);
    for (std::uint32_t i = 0; i < m; ++i) {
        r[i] = b[i];
        for (std::uint32_t j = 0; j < n; ++j) r[i] -= a(i, j) * x[j];
    }
    for (std::uint32_t j = 0; j < n; ++j) {
        double g = 0.0;
        for (std::uint32_t i = 0; i < m; ++i) g += a(i, j) * r[i];
        EXPECT_GE(x[j], 0.0) << j;
        if (x[j] > 0.0) {
            EXPECT_NEAR(g, 0.0, tol) << j;
        } else {
            EXPECT_LE(g, tol) << j;
        }
    }
}

TEST(CNumNNLSTest, IdentityExampleClipsTheNegativeComponent)
{
    const CNumMatrix a = MakeMatrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    const CNumVector<double> b = MakeVector({1, -2, 3});
    for (int startMode : {0, 1}) {
        CNumNNLS nnls(a, b);
        nnls.StartMode = startMode;
        nnls.Run();
        ASSERT_EQ(nnls.GetResult(), CNumNNLS::Solved) << startMode;
        const CNumVector<double>& x = nnls.GetSolution();
        ASSERT_EQ(x.GetCount(), 3u);
        EXPECT_DOUBLE_EQ(x[0], 1.0);
        EXPECT_EQ(x[1], 0.0);
        EXPECT_DOUBLE_EQ(x[2], 3.0);
    }
}

// scipy.optimize.nnls on the same problems (tools/numeric_reference.py), among them one with
// 300 variables: indices must not wrap at 256.
TEST(CNumNNLSTest, MatchesScipyOnRandomProblems)
{
    nnlsproblems::Lcg g(7);
    for (double expected : numref::kLcgFirstDraws) ASSERT_EQ(g.Uniform(), expected);

    for (const auto& c : numref::kNnlsCases) {
        CNumMatrix a;
        CNumVector<double> b;
        nnlsproblems::MakeRandomProblem(c.m, c.n, c.seed, a, b);
        for (int startMode : {0, 1}) {
            CNumNNLS nnls(a, b);
            nnls.StartMode = startMode;
            nnls.MaxIterations = 10 * c.n;
            nnls.SelectThreshold = 1e-12;
            nnls.Tolerance = 1e-10;
            nnls.Run();
            EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved) << c.n << " mode " << startMode;
            const CNumVector<double>& x = nnls.GetSolution();
            ASSERT_EQ(x.GetCount(), static_cast<std::uint32_t>(c.n));
            for (int j = 0; j < c.n; ++j)
                ASSERT_NEAR(x[j], c.x[j], 1e-9) << "n " << c.n << " mode " << startMode << " j " << j;
        }
    }
}

TEST(CNumNNLSTest, KernelFitWithFitSettingsIsOptimal)
{
    CNumMatrix a;
    CNumVector<double> b;
    nnlsproblems::MakeKernelProblem(120, 60, a, b);
    CNumNNLS nnls(a, b);
    nnls.Tolerance = 1e-7;
    nnls.StartMode = 1;
    double largest = 0.0;
    for (double v : b) largest = std::max(largest, v);
    nnls.SelectThreshold = 1e-5 * largest;
    nnls.MaxIterations = 100;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    // The threshold leaves gradients up to it unattended.
    ExpectKkt(a, b, nnls.GetSolution(), nnls.SelectThreshold);
}

TEST(CNumNNLSTest, WarmStartWithPositiveSolutionEndsAfterOneMainStep)
{
    const CNumMatrix a = MakeMatrix(3, 2, {1, 0, 0, 1, 1, 1});
    const CNumVector<double> b = MakeVector({1, 2, 3});  // exact for x = (1, 2)
    CNumNNLS nnls(a, b);
    nnls.StartMode = 1;
    nnls.Begin();
    EXPECT_TRUE(nnls.Step());  // phase 0 → 1
    EXPECT_TRUE(nnls.Step());  // solve, nothing dropped → 2
    EXPECT_EQ(nnls.GetPhase(), CNumNNLS::MainLoop);
    EXPECT_FALSE(nnls.Step());
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    EXPECT_NEAR(nnls.GetSolution()[0], 1.0, 1e-14);
    EXPECT_NEAR(nnls.GetSolution()[1], 2.0, 1e-14);
    nnls.End();
    EXPECT_EQ(nnls.GetSolution().GetCount(), 2u);  // the solution survives End
}

// A consistent system with a positive solution is solved by the warm start's pivoted
// factorisation alone, with 300 variables: past any 8-bit index.
TEST(CNumNNLSTest, WarmStartRecoversAConsistentPositiveSolution)
{
    CNumMatrix a;
    CNumVector<double> b;
    nnlsproblems::MakeRandomProblem(320, 300, 5, a, b);
    std::vector<double> truth(300);
    for (std::uint32_t j = 0; j < 300; ++j) truth[j] = 0.5 + j / 300.0;
    for (std::uint32_t r = 0; r < 320; ++r) {
        b[r] = 0.0;
        for (std::uint32_t j = 0; j < 300; ++j) b[r] += a(r, j) * truth[j];
    }
    CNumNNLS nnls(a, b);
    nnls.StartMode = 1;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    for (std::uint32_t j = 0; j < 300; ++j) ASSERT_NEAR(nnls.GetSolution()[j], truth[j], 1e-10) << j;
}

TEST(CNumNNLSTest, SettingsThatEndTheRunEarly)
{
    const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, 1});
    const CNumVector<double> b = MakeVector({3, 4});
    struct Case {
        const char* name;
        std::uint32_t maxIterations;
        double threshold;
        CNumNNLS::Result result;
    } cases[] = {
        {"no iterations", 0, 1e-6, CNumNNLS::IterationLimit},
        {"threshold above every score", 500, 10.0, CNumNNLS::Solved},
    };
    for (const Case& c : cases) {
        CNumNNLS nnls(a, b);
        nnls.MaxIterations = c.maxIterations;
        nnls.SelectThreshold = c.threshold;
        nnls.Run();
        EXPECT_EQ(nnls.GetResult(), c.result) << c.name;
        EXPECT_EQ(nnls.GetSolution()[0], 0.0) << c.name;
        EXPECT_EQ(nnls.GetSolution()[1], 0.0) << c.name;
    }
}

// Of equal scores the first wins: with one iteration allowed only variable 0 is freed.
TEST(CNumNNLSTest, FirstOfEqualScoresIsFreedFirst)
{
    const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, 1});
    const CNumVector<double> b = MakeVector({2, 2});
    CNumNNLS nnls(a, b);
    nnls.MaxIterations = 1;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::IterationLimit);
    EXPECT_DOUBLE_EQ(nnls.GetSolution()[0], 2.0);
    EXPECT_EQ(nnls.GetSolution()[1], 0.0);
}

TEST(CNumNNLSTest, DegenerateProblemsEndWithAResultCode)
{
    // No variables.
    {
        CNumMatrix a(3, 0);
        const CNumVector<double> b = MakeVector({1, 2, 3});
        CNumNNLS nnls(a, b);
        nnls.HistorySize = 4;
        nnls.SetProblem(a, b);
        nnls.Run();
        EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
        EXPECT_EQ(nnls.GetSolution().GetCount(), 0u);
    }
    // Every column zero: nothing qualifies, x stays 0.
    {
        const CNumMatrix a = MakeMatrix(2, 2, {0, 0, 0, 0});
        const CNumVector<double> b = MakeVector({1, 1});
        for (int criterion : {0, 1, 2}) {
            CNumNNLS nnls(a, b);
            nnls.Criterion = criterion;
            nnls.Run();
            EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved) << criterion;
            EXPECT_EQ(nnls.GetSolution()[0], 0.0);
            EXPECT_EQ(nnls.GetSolution()[1], 0.0);
        }
    }
    // Not finite, or shapes that do not match.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double v : bad) {
        const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, v});
        const CNumVector<double> b = MakeVector({1, 1});
        for (int startMode : {0, 1}) {
            CNumNNLS nnls(a, b);
            nnls.StartMode = startMode;
            nnls.Run();
            EXPECT_EQ(nnls.GetResult(), CNumNNLS::BadProblem);
            EXPECT_EQ(nnls.GetSolution()[1], 0.0);
        }
        const CNumMatrix good = MakeMatrix(2, 2, {1, 0, 0, 1});
        const CNumVector<double> badB = MakeVector({1, v});
        CNumNNLS nnls(good, badB);
        nnls.Run();
        EXPECT_EQ(nnls.GetResult(), CNumNNLS::BadProblem);
    }
    {
        const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, 1});
        const CNumVector<double> b = MakeVector({1, 1, 1});
        CNumNNLS nnls(a, b);
        nnls.Run();
        EXPECT_EQ(nnls.GetResult(), CNumNNLS::BadProblem);
    }
    {
        CNumNNLS nnls;
        nnls.Run();
        EXPECT_EQ(nnls.GetResult(), CNumNNLS::BadProblem);
    }
}

// Rank-deficient subproblems get the minimal-length solution: two equal columns share the
// weight.
TEST(CNumNNLSTest, SingularSystemGivesMinimalLengthSolution)
{
    const CNumMatrix a = MakeMatrix(3, 2, {1, 1, 2, 2, 3, 3});
    const CNumVector<double> b = MakeVector({2, 4, 6});
    CNumNNLS nnls(a, b);
    nnls.StartMode = 1;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    EXPECT_NEAR(nnls.GetSolution()[0], 1.0, 1e-12);
    EXPECT_NEAR(nnls.GetSolution()[1], 1.0, 1e-12);
}

// A column that nearly repeats the mean of two others leaves R too close to singular for the
// updated factorisation once all three are free, so the main loop solves that subproblem by the
// pivoted factorisation, with the other columns' transformations still in progress; the run
// still ends solved and optimal.
TEST(CNumNNLSTest, NearlyDependentColumnFallsBackToThePivotedSolve)
{
    struct Case {
        std::uint32_t m, n;
        std::uint64_t seed;
    } cases[] = {{20, 16, 5}, {20, 6, 1}, {12, 16, 1}};
    for (const Case& c : cases) {
        CNumMatrix a;
        CNumVector<double> b;
        nnlsproblems::MakeRandomProblem(c.m, c.n, c.seed, a, b);
        nnlsproblems::Lcg g(c.seed + 100);
        for (std::uint32_t r = 0; r < c.m; ++r)
            a(r, 2) = 0.5 * (a(r, 0) + a(r, 1)) + 1e-9 * g.Symmetric();
        for (int startMode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.m << "x" << c.n << " mode " << startMode);
            CNumNNLS nnls(a, b);
            nnls.StartMode = startMode;
            nnls.SelectThreshold = 1e-12;
            nnls.MaxIterations = 10 * c.n;
            nnls.Run();
            EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
            ExpectKkt(a, b, nnls.GetSolution(), 1e-8);
        }
    }
}

// The variable with the largest squared gradient wants to go negative. Chosen by its square
// alone it would fall back at once, again and again until the iteration limit; only a
// positive gradient qualifies.
TEST(CNumNNLSTest, SquaredGradientCriterionIgnoresNegativeGradients)
{
    const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, 1});
    const CNumVector<double> b = MakeVector({1, -5});
    CNumNNLS nnls(a, b);
    nnls.Criterion = 2;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    EXPECT_EQ(nnls.GetIterations(), 0u);  // End resets it; the solution tells the rest
    EXPECT_DOUBLE_EQ(nnls.GetSolution()[0], 1.0);
    EXPECT_EQ(nnls.GetSolution()[1], 0.0);
}

// A variable that is freed and at once falls back with a zero step (x = 0, z < 0, the ratio
// 0/(0 − z) = 0) leaves everything as it was, so the next iteration would do the same again. A
// negative weight makes the score choose such a variable; the run must end with a result code
// rather than run up to any iteration limit.
TEST(CNumNNLSTest, ZeroStepEndsAsStalled)
{
    const CNumMatrix a = MakeMatrix(2, 2, {1, 0, 0, 1});
    const CNumVector<double> b = MakeVector({1, -5});
    const double weights[] = {1.0, -1.0};
    CNumNNLS nnls(a, b);
    nnls.Criterion = 1;
    nnls.Weights = weights;
    nnls.MaxIterations = 0xffffffffu;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Stalled);
    EXPECT_EQ(nnls.GetSolution()[0], 0.0);
    EXPECT_EQ(nnls.GetSolution()[1], 0.0);
}

// Remembering bound sets for cycle detection changes no result of a run that does not cycle.
TEST(CNumNNLSTest, CycleHistoryLeavesANormalRunAlone)
{
    CNumMatrix a;
    CNumVector<double> b;
    nnlsproblems::MakeRandomProblem(20, 10, 1, a, b);
    CNumNNLS nnls(a, b);
    nnls.HistorySize = 8;
    nnls.SetProblem(a, b);
    nnls.SelectThreshold = 1e-12;
    nnls.Tolerance = 1e-10;
    nnls.Run();
    EXPECT_EQ(nnls.GetResult(), CNumNNLS::Solved);
    for (int j = 0; j < 10; ++j) EXPECT_NEAR(nnls.GetSolution()[j], numref::kNnlsX1[j], 1e-9);
}

TEST(CNumNNLSTest, ResetAndRunAgainKeepsTheSolution)
{
    const CNumMatrix a = MakeMatrix(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    const CNumVector<double> b = MakeVector({1, -2, 3});
    CNumNNLS nnls(a, b);
    nnls.Run();
    EXPECT_EQ(nnls.GetRunState(), CNumLongFunction::Finished);
    nnls.Run();  // finished: returns at once
    nnls.Reset();
    EXPECT_EQ(nnls.GetRunState(), CNumLongFunction::NotStarted);
    nnls.Run();
    EXPECT_DOUBLE_EQ(nnls.GetSolution()[2], 3.0);
    // A new problem starts afresh.
    const CNumVector<double> b2 = MakeVector({2, 2, -1});
    nnls.SetProblem(a, b2);
    nnls.Run();
    EXPECT_DOUBLE_EQ(nnls.GetSolution()[0], 2.0);
    EXPECT_DOUBLE_EQ(nnls.GetSolution()[1], 2.0);
    EXPECT_EQ(nnls.GetSolution()[2], 0.0);
}

} // namespace
