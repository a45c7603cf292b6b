#include "foundation/CInterpolationTable.h"

#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TEST(CInterpolationTableTest, LinearMatchesNumpyInterp)
{
    CInterpolationTable t(std::size(numref::kInterpX), numref::kInterpX, numref::kInterpY,
                          CInterpolationTable::Linear);
    for (std::size_t i = 0; i < std::size(numref::kInterpQuery); ++i)
        EXPECT_NEAR(t.Evaluate(numref::kInterpQuery[i]), numref::kInterpValue[i], 1e-14) << i;
    // The same values in reverse query order: the segment hint walks both ways.
    for (std::size_t i = std::size(numref::kInterpQuery); i-- > 0;)
        EXPECT_NEAR(t.Evaluate(numref::kInterpQuery[i]), numref::kInterpValue[i], 1e-14) << i;
}

TEST(CInterpolationTableTest, SplineMatchesScipyAkimaOnInteriorSegments)
{
    CInterpolationTable t(std::size(numref::kAkimaX), numref::kAkimaX, numref::kAkimaY,
                          CInterpolationTable::Spline);
    for (std::size_t i = 0; i < std::size(numref::kAkimaQuery); ++i)
        EXPECT_NEAR(t.Evaluate(numref::kAkimaQuery[i]), numref::kAkimaValue[i], 1e-12) << i;
}

TEST(CInterpolationTableTest, SetPointsSortsAndAveragesEqualX)
{
    const double xs[] = {3, 1, 2, 2};
    const double ys[] = {30, 10, 20, 40};
    CInterpolationTable t(4, xs, ys, CInterpolationTable::Linear);
    ASSERT_EQ(t.GetXs().GetCount(), 3u);
    const double ex[] = {1, 2, 3}, ey[] = {10, 30, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.GetXs()[i], ex[i]);
        EXPECT_EQ(t.GetYs()[i], ey[i]);
    }

    // A pair with x NaN has no place and is left out rather than upsetting the sort.
    const double nx[] = {2, std::numeric_limits<double>::quiet_NaN(), 1};
    const double ny[] = {20, 99, 10};
    t.SetPoints(3, nx, ny);
    ASSERT_EQ(t.GetXs().GetCount(), 2u);
    EXPECT_EQ(t.Evaluate(1.5), 15.0);

    // Vectors: the x vector's count, but never past the end of a shorter y vector.
    t.SetPoints(CNumVector<double>(3, xs), CNumVector<double>(2, ys));
    ASSERT_EQ(t.GetXs().GetCount(), 2u);
    EXPECT_EQ(t.GetXs()[0], 1.0);
    EXPECT_EQ(t.GetYs()[1], 30.0);
}

TEST(CInterpolationTableTest, EndsAndSmallTables)
{
    const double xs[] = {0, 1, 2, 4};
    const double ys[] = {0, 2, 2, 0};
    CInterpolationTable linear(4, xs, ys, CInterpolationTable::Linear);
    EXPECT_EQ(linear.Evaluate(-1.0), -2.0);  // extends the first segment
    EXPECT_EQ(linear.Evaluate(6.0), -2.0);   // and the last
    EXPECT_EQ(linear.Evaluate(1.0), 2.0);

    CInterpolationTable spline(4, xs, ys, CInterpolationTable::Spline);
    EXPECT_EQ(spline.Evaluate(-1.0), 0.0);
    EXPECT_EQ(spline.Evaluate(6.0), 0.0);
    // Between equal end values the clamp holds the curve exactly there.
    for (double x = 1.0; x <= 2.0; x += 0.125) EXPECT_EQ(spline.Evaluate(x), 2.0) << x;
    // Never outside its segment's end values.
    for (double x = 0.0; x <= 4.0; x += 0.01) {
        const double v = spline.Evaluate(x);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 2.0);
    }

    spline.SetMode(CInterpolationTable::Linear);
    EXPECT_EQ(spline.Evaluate(3.0), 1.0);
    spline.SetMode(CInterpolationTable::Spline);
    EXPECT_EQ(spline.Evaluate(0.0), 0.0);

    CInterpolationTable empty(CInterpolationTable::Spline);
    EXPECT_EQ(empty.Evaluate(1.0), 0.0);
    const double one[] = {5.0};
    CInterpolationTable single(1, one, one, CInterpolationTable::Spline);
    EXPECT_EQ(single.Evaluate(-7.0), 5.0);
    // Two points: the spline is the straight line.
    const double x2[] = {0, 2}, y2[] = {1, 3};
    CInterpolationTable two(2, x2, y2, CInterpolationTable::Spline);
    EXPECT_DOUBLE_EQ(two.Evaluate(0.5), 1.5);
    EXPECT_TRUE(std::isnan(two.Evaluate(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
