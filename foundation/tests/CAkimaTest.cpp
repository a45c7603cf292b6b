#include "foundation/CAkima.h"

#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Point = CAkima::Point;

std::vector<Point> MakePoints(const double* xs, const double* ys, std::size_t n)
{
    std::vector<Point> points;
    for (std::size_t i = 0; i < n; ++i) points.push_back({xs[i], ys[i]});
    return points;
}

std::uint16_t BuildDefault(CAkima& a, const std::vector<Point>& points, std::int32_t direction = 0,
                           std::uint16_t xColumn = 0)
{
    return a.Build(points, static_cast<std::uint16_t>(points.size()), direction, xColumn, 0, 0,
                   2500);
}

TEST(CAkimaTest, MatchesScipyAkimaOnInteriorSegments)
{
    const auto points = MakePoints(numref::kAkimaX, numref::kAkimaY, std::size(numref::kAkimaX));
    CAkima a;
    ASSERT_EQ(BuildDefault(a, points), 1);
    for (std::size_t i = 0; i < std::size(numref::kAkimaQuery); ++i)
        EXPECT_NEAR(a.Evaluate(numref::kAkimaQuery[i]), numref::kAkimaValue[i], 1e-12) << i;
    // Backwards: the result does not depend on the previous evaluation.
    for (std::size_t i = std::size(numref::kAkimaQuery); i-- > 0;)
        EXPECT_NEAR(a.Evaluate(numref::kAkimaQuery[i]), numref::kAkimaValue[i], 1e-12) << i;
}

TEST(CAkimaTest, SkipsRepeatedAbscissasAndHoldsTheEnds)
{
    const std::vector<Point> points = {{1, 10}, {2, 20}, {2, 25}, {3, 30}};
    CAkima a;
    ASSERT_EQ(BuildDefault(a, points), 1);
    EXPECT_EQ(a.GetNodeCount(), 5);  // lead-in, three points, two extrapolated
    EXPECT_DOUBLE_EQ(a.Evaluate(1.0), 10.0);
    EXPECT_DOUBLE_EQ(a.Evaluate(2.0), 20.0);
    EXPECT_DOUBLE_EQ(a.Evaluate(3.0), 30.0);
    EXPECT_DOUBLE_EQ(a.Evaluate(1.5), 15.0);  // collinear points: the straight line
    EXPECT_EQ(a.Evaluate(0.0), 10.0);
    EXPECT_EQ(a.Evaluate(3.5), 30.0);  // the extrapolated nodes are never evaluated
}

TEST(CAkimaTest, ClampsToSegmentEndValues)
{
    const std::vector<Point> points = {{0, 0}, {1, 5}, {2, 5}, {3, 0}, {4, 1}, {5, 8}};
    CAkima a;
    ASSERT_EQ(BuildDefault(a, points), 1);
    for (double x = 1.0; x <= 2.0; x += 0.0625) EXPECT_EQ(a.Evaluate(x), 5.0) << x;
    for (double x = 0.0; x <= 5.0; x += 0.01) {
        const auto k = static_cast<std::size_t>(std::min(x, 4.999));
        const double lo = std::min(points[k].y, points[k + 1].y);
        const double hi = std::max(points[k].y, points[k + 1].y);
        const double v = a.Evaluate(x);
        EXPECT_GE(v, lo) << x;
        EXPECT_LE(v, hi) << x;
    }
}

TEST(CAkimaTest, DescendingInputGivesTheSameCurve)
{
    std::vector<Point> up, down;
    for (int i = 0; i < 12; ++i) up.push_back({0.5 * i + 0.1 * (i % 3), std::sin(0.7 * i)});
    down.assign(up.rbegin(), up.rend());
    CAkima a, b;
    ASSERT_EQ(BuildDefault(a, up, 0), 1);
    ASSERT_EQ(BuildDefault(b, down, 1), 1);
    for (double x = -1.0; x < 7.0; x += 0.05) EXPECT_EQ(a.Evaluate(x), b.Evaluate(x)) << x;

    // The y column as abscissa: a monotone curve read backwards.
    std::vector<Point> swapped;
    for (const Point& p : up) swapped.push_back({std::exp(p.x), p.x});
    CAkima c;
    ASSERT_EQ(BuildDefault(c, swapped, 0, 1), 1);
    EXPECT_DOUBLE_EQ(c.Evaluate(up[4].x), std::exp(up[4].x));
}

TEST(CAkimaTest, SubsampleStrideAndLogNodes)
{
    // 5000 points and at most 2500 nodes: step 2, scanning 0, 1, 3, 5, …
    std::vector<Point> points;
    for (int i = 0; i < 5000; ++i) points.push_back({static_cast<double>(i), 2.0 * i});
    CAkima a;
    ASSERT_EQ(a.Build(points, 5000, 0, 0, 0, 0, 2500), 1);
    const auto& nodes = a.GetNodes();
    EXPECT_EQ(nodes[1].x, 0.0);
    EXPECT_EQ(nodes[2].x, 1.0);
    EXPECT_EQ(nodes[3].x, 3.0);
    EXPECT_EQ(a.GetNodeCount(), 2499 + 2);  // the scan stops at maxNodes − 1 points

    const std::vector<Point> logPoints = {{1, 10}, {10, 100}, {100, 0}};
    CAkima b;
    ASSERT_EQ(b.Build(logPoints, 3, 0, 0, 1, 1, 2500), 1);
    EXPECT_EQ(b.GetNodes()[2].x, 1.0);
    EXPECT_EQ(b.GetNodes()[2].y, 2.0);
    EXPECT_EQ(b.GetNodes()[3].y, -9.0);  // log of 0 or below
    EXPECT_DOUBLE_EQ(b.Evaluate(0.0), 1.0);
}

TEST(CAkimaTest, BuildsThatCannotBeMade)
{
    const std::vector<Point> points = {{1, 1}, {2, 2}, {3, 3}};
    CAkima a;
    EXPECT_EQ(a.Build(points, 4, 0, 0, 0, 0, 2500), 0);  // more points asked than held
    EXPECT_EQ(a.Evaluate(2.0), 0.0);
    EXPECT_EQ(a.Build(points, 3, 0, 0, 0, 0, 2), 0);  // maxNodes below 3
    EXPECT_EQ(a.Build(points, 0, 0, 0, 0, 0, 2500), 0);  // nothing chosen
    EXPECT_FALSE(a.IsBuilt());

    ASSERT_EQ(a.Build(points, 1, 0, 0, 0, 0, 2500), 1);  // one point: its y everywhere
    EXPECT_EQ(a.Evaluate(-5.0), 1.0);
    EXPECT_EQ(a.Evaluate(50.0), 1.0);
}

// The first evaluation after a build starts its search from the remembered abscissa −308. A
// curve lying wholly below that must still find the right segment, not step before node 0.
TEST(CAkimaTest, CurveFarBelowTheInitialSearchStart)
{
    const std::vector<Point> points = {{-1000, 1}, {-900, 2}, {-800, 4}, {-700, 8}, {-600, 9}};
    CAkima a;
    ASSERT_EQ(BuildDefault(a, points), 1);
    const double v = a.Evaluate(-850.0);
    EXPECT_GT(v, 2.0);
    EXPECT_LT(v, 4.0);
    EXPECT_DOUBLE_EQ(a.Evaluate(-900.0), 2.0);
    EXPECT_TRUE(std::isnan(a.Evaluate(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
