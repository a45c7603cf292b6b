/*
 * Checks the limits, default value and number formats of the degas quantity descriptors against
 * one table of expected values. Each row pairs a descriptor with its unit object, and a single
 * loop runs the same six checks on it, so covering another quantity takes only another row.
 */
#include "degas/DegasQuantityTypes.h"

#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

TEST(DegasQuantityTypes, LimitsDefaultsAndFormats) {
    LocaleScope locale("C");
    struct Case {
        const char* name;
        const TNumericDesc<double>& desc;
        const CUnits& units;
        double lower, upper, defaultValue;
        // The two styles can differ in padding: DDVEvacTime goes up to 99999, so its default 10 is
        // padded to five characters for entry, while the display text is plain "10".
        const char16_t* entry;    // the default in the entry style
        const char16_t* display;  // and in the display style
    };
    const Case cases[] = {
        {"DSoakTemp", DSoakTemp::Descriptor(), UT_AbsTempInternalC(), 20, 450, 30, u" 30", u" 30"},
        {"DZQRampRate", DZQRampRate::Descriptor(), UT_AbsTempRate(), 5, 20, 10, u"10", u"10"},
        {"DDVRampRate", DDVRampRate::Descriptor(), UT_AbsTempRate(), 0.1, 10, 10, u"10.0", u"10.0"},
        {"DPrepRampRate", DPrepRampRate::Descriptor(), UT_AbsTempRate(), 0.1, 20, 10, u"10.0", u"10.0"},
        {"DDVTempTarget", DDVTempTarget::Descriptor(), UT_AbsTempInternalC(), 20, 450, 30, u" 30", u"30"},
        {"DDVEvacRate", DDVEvacRate::Descriptor(), UT_GasPressureRate(), 1, 50, 5, u" 5.0", u"5.0"},
        {"DDVUnresEvac", DDVUnresEvac::Descriptor(), UT_GasPressure(), 0.5, 30, 5, u" 5.0", u"5.0"},
        {"DDVEvacTime", DDVEvacTime::Descriptor(), UT_Time_Minutes(), 0, 99999, 10, u"   10", u"10"},
        {"DDVHoldPress", DDVHoldPress::Descriptor(), UT_GasPressure(), 1, 1000, 100, u" 100", u"100"},
        {"DVacLevelStd", DVacLevelStd::Descriptor(), UT_GasPressure(), 1e-7, 1000, 0.01, u" 1.00e-02", u"1.00e-02"},
        {"standard vacuum", GetStandardVacuumLevelDesc(), UT_GasPressure(), 0.001, 1000, 0.5, u" 5.00e-01", u"5.00e-01"},
    };
    // The expected texts hold under the two selections made below, so these must come before the
    // loop formats anything.
    ScopedUnitChoices units;
    GetUnitSelectionAbsTemp()->SetCurrent(53);
    GetUnitSelectionGasPressure()->SetCurrent(34);
    for (const auto& c : cases) {
        // Expectations rather than assertions, so a failing row does not hide later ones; the
        // streamed name tells which row failed.
        EXPECT_TRUE(c.desc.format.units.IsEqual(c.units)) << c.name;
        EXPECT_DOUBLE_EQ(c.desc.lowerLimit, c.lower) << c.name;
        EXPECT_DOUBLE_EQ(c.desc.upperLimit, c.upper) << c.name;
        EXPECT_DOUBLE_EQ(c.desc.defaultValue, c.defaultValue) << c.name;
        EXPECT_EQ(c.desc.format.FormatSigned(c.defaultValue), c.entry) << c.name;
        EXPECT_EQ(c.desc.format.Format(c.defaultValue), c.display) << c.name;
    }
}

} // namespace
