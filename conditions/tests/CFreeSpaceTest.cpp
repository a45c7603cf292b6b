/*
 * Checks the warm and cold volumes that the free-space classes and zone functions return against
 * formulas written out by hand. Stored values are compared exactly, computed ones through
 * ExpectFreeSpace() with a tolerance that grows with the value. Temperatures of 0 and densities of
 * 0 or less are covered because the formulas would otherwise divide by them.
 */
#include "conditions/CFreeSpace.h"

#include "FixedConditions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The single-precision value of 273.15. The exact decimal would shift results by about 2 parts in
// 1e8, far outside the 1e-12 tolerance.
constexpr double K = 273.1499938964844;

void ExpectFreeSpace(const CFreeSpace& fs, double warm, double cold)
{
    EXPECT_NEAR(fs.GetWarmFreeSpace(false), warm, 1e-12 * (1.0 + std::fabs(warm)));
    EXPECT_NEAR(fs.GetColdFreeSpace(false), cold, 1e-12 * (1.0 + std::fabs(cold)));
}

} // namespace

TEST(CFreeSpaceTest, StoredValuesAndPortVolume)
{
    const CMeasuredFreeSpace measured(15.2, 45.7, 0.8, 1.25);
    EXPECT_EQ(measured.GetWarmFreeSpace(false), 15.2);
    EXPECT_EQ(measured.GetColdFreeSpace(false), 45.7);
    EXPECT_EQ(measured.GetWarmFreeSpace(true), 15.2 + 1.25);
    EXPECT_EQ(measured.GetColdFreeSpace(true), 45.7 + 1.25);
    EXPECT_EQ(measured.GetFactor(), 0.8);
    EXPECT_EQ(measured.GetPortVolume(), 1.25);
    // Copying into the base type keeps only the base part, so the values must live there: 2.0 +
    // 4.0 = 6.0.
    const CFreeSpace copy = CEnteredFreeSpace(1.0, 2.0, 3.0, 4.0);
    EXPECT_EQ(copy.GetColdFreeSpace(true), 6.0);
    EXPECT_EQ(CFreeSpace().GetWarmFreeSpace(true), 0.0);
}

// The sample's volume (mass / density) scaled to each temperature; no sample term without a
// density above 0.
TEST(CFreeSpaceTest, CalculatedModel)
{
    const CFixedConditions temperatures(295.0, 77.35);
    struct SCase {
        double Mass, Density, Warm, Cold;
    };
    // The sample takes 0.5 / 2.0 = 0.25, about 0.23 when scaled to 295 and 0.88 at 77.35.
    const SCase cases[] = {
        {0.5, 2.0, 15.0 - 0.25 * K / 295.0, 45.0 - 0.25 * K / 77.35},
        {0.5, 0.0, 15.0, 45.0},
        {0.5, -1.0, 15.0, 45.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Density);
        const CCalculatedFreeSpace fs(temperatures, 15.0, 45.0, c.Mass, c.Density, 0.3, 0.7);
        ExpectFreeSpace(fs, c.Warm, c.Cold);
        EXPECT_EQ(fs.GetFactor(), 0.3);
        EXPECT_EQ(fs.GetPortVolume(), 0.7);
    }
    // Without a sample volume the temperatures do not matter, not even 0.
    ExpectFreeSpace(CCalculatedFreeSpace(CFixedConditions(0.0, 0.0), 15.0, 45.0, 0.5, 0.0, 0.0, 0.0), 15.0, 45.0);
}

// The three zone formulas; at T = 0 the two zone forms hold no free space at all.
TEST(CFreeSpaceTest, ZoneFormulas)
{
    const double w = 12.0, c = 3.5, t = 77.35;
    // Here the sample is 1.2 / 2.4 = 0.5.
    ExpectFreeSpace(ColdFreeSpaceLessSample(1.2, 2.4, t, 40.0, 0, 0), 0.0, 40.0 - 0.5 * K / t);
    ExpectFreeSpace(ColdFreeSpaceLessSample(1.2, 0.0, t, 40.0, 0, 0), 0.0, 40.0);
    ExpectFreeSpace(ColdFreeSpaceLessSample(1.2, 2.4, 0.0, 40.0, 0, 0), 0.0, 40.0);

    ExpectFreeSpace(EmptyTubeFreeSpace(w, c, t, 0, 0), (c + w) * K / 298.0, c * K / t + w * K / 298.0);
    ExpectFreeSpace(EmptyTubeFreeSpace(w, c, 0.0, 0, 0), 0.0, 0.0);

    const double s = 0.4;
    // The sample is taken from the cold zone in both volumes: 3.5 - 0.4 = 3.1.
    ExpectFreeSpace(ZoneFreeSpaceLessSample(w, c, s, t, 0, 0), (c - s) * K / 298.0 + w * K / 298.0,
                    (c - s) * K / t + w * K / 298.0);
    ExpectFreeSpace(ZoneFreeSpaceLessSample(w, c, s, 0.0, 0, 0), 0.0, 0.0);
    // The port volume is kept even where T = 0 empties both volumes.
    EXPECT_EQ(ZoneFreeSpaceLessSample(w, c, s, 0.0, 0.2, 0.9).GetPortVolume(), 0.9);
}
