/*
 * Pins the window records of two calibrations and four runs to fixed numbers and keys, and one
 * outgassing amount to its exact float bits, so that a changed value shows up as a failed test.
 */
#include "degas/CDiagDataDVL.h"
#include "degas/RunWizardWindows.h"
#include "degas/calibration/CWizConfMonTypeDVL.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

TEST(UnitWindowRecords, SixWizardWindows) {
    struct Case {
        const char* name;
        const SControllerDescriptor& record;
        std::uint16_t command;
        std::u16string key;
        std::int32_t caption, icon, minimized;
    };
    // In the run rows the minimized caption is the caption plus one, as in 8540 and 8541; both
    // calibration rows carry 0 there.
    const Case cases[] = {
        {"zero calibration", CCalTypeDVLZero::kDescriptor, 38, u"CalDVLZeroWindow", 8432, 200, 0},
        {"servo calibration", CCalTypeDVLServo::kDescriptor, 40, u"CalDVLServoWindow", 8434, 200, 0},
        {"degas run", DegasRunWindow(), 31, u"DegasWindow", 8540, 2013, 8541},
        {"quick-start run", QuickStartRunWindow(), 34, u"QuickStartWindow", 8542, 2013, 8543},
        {"evacuation run", EvacuationRunWindow(), 32, u"EvacWindow", 8544, 2013, 8545},
        {"backfill run", BackfillRunWindow(), 33, u"BackfillWindow", 8546, 2013, 8547},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.commandOffset, c.command) << c.name;
        EXPECT_EQ(c.record.reopenFlag, 0) << c.name;
        // Both sides are std::u16string, so the key is compared by its characters.
        EXPECT_EQ(std::u16string(c.record.placementKey), c.key) << c.name;
        EXPECT_EQ(c.record.captionId, c.caption) << c.name;
        EXPECT_EQ(c.record.iconId, c.icon) << c.name;
        EXPECT_EQ(c.record.minimizedCaptionId, c.minimized) << c.name;
    }
}

// Comparing bits instead of values lets no rounding difference through, not even one in the last
// place.
TEST(UnitWindowRecords, OutgasReferenceAmountBitsAsNumpy) {
    // numpy.float32(1/6000 * 50 / 300 * float(numpy.float32(273.15)) / 760): 9.983552e-06.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ManifoldOutgasReferenceAmount()), 0x37277f08u);
}

} // namespace
