// Turning points of cycled pressure series: where the rising run tops out and the falling run
// after it bottoms out, with small wobbles inside the tolerance passed over.
#include "conditions/BranchTurningPoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TurningCase {
    const char* name;
    std::vector<double> values;
    std::size_t start;
    bool up;
    std::size_t top;
    std::size_t bottom;
};

TEST(BranchTurningPointsTest, FindsTopAndBottomPastWobblesWithinTolerance) {
    const TurningCase cases[] = {
        // Tolerance 0.018: 0.89 neither ends the rise nor moves the top; 0.21 neither ends the
        // fall nor moves the bottom.
        {"wobbles", {0.1, 0.5, 0.9, 0.89, 0.5, 0.2, 0.21}, 0, true, 2, 5},
        {"ties move forward", {0.1, 0.9, 0.9, 0.2, 0.2}, 0, true, 2, 4},
        {"second cycle", {0.1, 0.9, 0.1, 0.5, 0.95, 0.3, 0.6}, 3, true, 4, 5},
        {"rise off: the fall starts at start", {0.9, 0.8, 0.5, 0.7}, 0, false, 0, 2},
        {"only rising", {0.1, 0.2, 0.3}, 0, true, 2, 2},
        {"start at the last value", {0.1, 0.2, 0.3}, 2, true, 2, 2},
    };
    for (const auto& c : cases) {
        STurningPoints points;
        ASSERT_TRUE(FindBranchTurningPoints(c.values, c.start, c.up, points)) << c.name;
        EXPECT_EQ(points.top, c.top) << c.name;
        EXPECT_EQ(points.bottom, c.bottom) << c.name;
    }
}

TEST(BranchTurningPointsTest, StartOutsideTheSeriesLeavesTheOutputs) {
    STurningPoints points{7, 8};
    EXPECT_FALSE(FindBranchTurningPoints(std::vector<double>{}, 0, true, points));
    EXPECT_FALSE(FindBranchTurningPoints(std::vector<double>{0.1, 0.2}, 2, true, points));
    EXPECT_EQ(points.top, 7u);
    EXPECT_EQ(points.bottom, 8u);
}

TEST(BranchTurningPointsTest, ToleranceIsTwoPercentOfTheLargestValue) {
    const double values[] = {0.2, 50.0, 3.0};
    EXPECT_DOUBLE_EQ(TurningPointTolerance(values, 3), 1.0);
    EXPECT_EQ(TurningPointTolerance(values, 0), 0.0);
}

} // namespace
