/*
 * Compares the constant descriptors of the analysis quantities with expected values written out by
 * hand. The first test walks a table with one row per descriptor of double and passes both number
 * styles of a row through a shared style check. A set of addresses, filled in that loop and once
 * more after it, catches two accessors that return one object. The second test pins finer points:
 * exact widened constants, the order of combined units, and the value a new object starts with.
 */
#include "foundation/AnalysisQuantityTypes.h"

#include "foundation/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Written in the table as {width, decimals, notation}, so {7, 3, 0} is width 7, 3 decimals and
// notation 0. In the rows below, the text style repeats the decimals and notation of the entry
// style; its width is either the same or 0.
struct StyleCase {
    int32_t width, decimals, notation;
};

// The name and the style's role go only into the failure message. EXPECT rather than ASSERT lets
// one run report all wrong fields of a style and still go on to the later rows.
void ExpectStyle(const SNumberStyle& style, const StyleCase& expected, const char* name, const char* which) {
    EXPECT_EQ(style.width, expected.width) << name << ' ' << which;
    EXPECT_EQ(style.decimals, expected.decimals) << name << ' ' << which;
    EXPECT_EQ(style.notation, expected.notation) << name << ' ' << which;
    // Only the preparation pressures carry switch values; no descriptor has scientific decimals.
    EXPECT_EQ(style.scientificDecimals, 0) << name << ' ' << which;
    // The branch follows the expected notation, not the one found, so a descriptor with the wrong
    // notation is still held to the right pair of switch values. A row with {8, 1, 1} comes here;
    // one with {7, 3, 0} takes the other branch, where both values must be zero.
    if (expected.notation == NOTATION_SCIENTIFIC) {
        EXPECT_EQ(style.upper, -8.0) << name << ' ' << which;
        EXPECT_EQ(style.lower, 0.0) << name << ' ' << which;
    } else {
        EXPECT_EQ(style.upper, 0.0) << name << ' ' << which;
        EXPECT_EQ(style.lower, 0.0) << name << ' ' << which;
    }
}

TEST(AnalysisQuantityTypes, EveryDescriptorHoldsItsUnitsStylesLimitsAndDefault) {
    struct Case {
        const char* name;
        const TNumericDesc<double>* desc;
        // Held by value, so the result of a Combine call in a row lives as long as the table.
        CUnits units;
        StyleCase entry, text;
        double lower, upper, defaultValue;
    };
    // Limits and defaults are compared exactly, so they must be written as the descriptors hold
    // them: 283.15 in place of double(283.15f) would fail. Each default lies within its limits, at
    // times on one of them, as with DMaxDecants, whose default 6 is also its upper limit. Keep
    // that when adding a row.
    const Case cases[] = {
        {"DAbsPressTolerance", &DAbsPressTolerance::Descriptor(), UT_GasPressure(), {7, 3, 0}, {0, 3, 0}, 0.0, 760.0, 5.0},
        {"DAlphaS", &DAlphaS::Descriptor(), GetNoUnits(), {9, 4, 0}, {0, 4, 0}, 0.0, 1000.0, 1.0},
        {"DAmbientTemperature", &DAmbientTemperature::Descriptor(), UT_AbsTemp(), {6, 2, 0}, {0, 2, 0}, double(283.15f), double(323.15f), double(295.15f)},
        {"DBathTemp", &DBathTemp::Descriptor(), UT_AbsAnlTemp(), {7, 3, 0}, {0, 3, 0}, 0.0, 999.0, 77.3},
        {"DDFTPoreVolume", &DDFTPoreVolume::Descriptor(), UT_Volume(), {8, 5, 0}, {8, 5, 0}, 0.0, 10.0, 0.0},
        {"DDFTSurfaceArea", &DDFTSurfaceArea::Descriptor(), UT_SurfaceArea(), {8, 3, 0}, {8, 3, 0}, 0.0, 2e3, 0.0},
        {"DDoseAmount", &DDoseAmount::Descriptor(), UT_GasAmountAdsorbed(), {6, 3, 0}, {6, 3, 0}, 0.001, 10.0, 0.001},
        {"DDoseIncrement", &DDoseIncrement::Descriptor(), UT_GasAmountAdsorbed(), {8, 4, 0}, {0, 4, 0}, 0.0, 999.0, 1.0},
        {"DDVLCalVacuum", &DDVLCalVacuum::Descriptor(), UT_GasPressure(), {9, 4, 0}, {0, 4, 0}, 0.0001, 999.9999, 0.01},
        {"DEvacPress", &DEvacPress::Descriptor(), UT_GasPressure(), {4, 1, 0}, {0, 1, 0}, 0.5, 30.0, 5.0},
        {"DEvacRate", &DEvacRate::Descriptor(), UT_GasPressureRate(), {5, 1, 0}, {0, 1, 0}, 1.0, 50.0, 5.0},
        {"DEvacRateMin", &DEvacRateMin::Descriptor(), UT_GasPressureRateMin(), {5, 1, 0}, {0, 1, 0}, 1.0, 50.0, 5.0},
        {"DEvacuationTime", &DEvacuationTime::Descriptor(), UT_Time_Hours(), {6, 2, 0}, {0, 2, 0}, 0.0, 999.99, 0.1},
        {"DFreespaceVolume", &DFreespaceVolume::Descriptor(), UT_freeSpaceVolume(), {9, 4, 0}, {0, 4, 0}, 0.0, 9999.0, 1.0},
        {"DHeaterRate", &DHeaterRate::Descriptor(), UT_AbsTempRate(), {4, 1, 0}, {0, 1, 0}, 0.1, 10.0, 5.0},
        {"DHighPressureEquilDelay", &DHighPressureEquilDelay::Descriptor(), UT_Time_Seconds(), {5, 0, 0}, {0, 0, 0}, 1.0, 10000.0, 600.0},
        {"DInversePressure", &DInversePressure::Descriptor(), UT_GasPressureInv(), {9, 6, 0}, {0, 6, 0}, 0.0, 99.999999, 1.0},
        {"DInverseVolume", &DInverseVolume::Descriptor(), UT_GasAmountAdsorbedInv(), {9, 6, 0}, {0, 6, 0}, 0.0, 99.999999, 1.0},
        {"DLangmuirTransform", &DLangmuirTransform::Descriptor(), UT_GasPressure().Combine(UT_GasAmountAdsorbedInv()), {9, 3, 0}, {0, 3, 0}, 0.0, 99999.999, 1.0},
        {"DLogVolumeAds", &DLogVolumeAds::Descriptor(), UT_GasLogAmountAdsorbed(), {6, 4, 0}, {0, 4, 0}, -4.0, 4.0, -4.0},
        {"DLowPressDose", &DLowPressDose::Descriptor(), UT_GasAmountAdsorbed(), {7, 4, 0}, {0, 4, 0}, 0.01, 50.0, 0.01},
        {"DMaxDecants", &DMaxDecants::Descriptor(), GetNoUnits(), {2, 0, 0}, {0, 0, 0}, 0.0, 6.0, 6.0},
        {"DMaxVolumeInc", &DMaxVolumeInc::Descriptor(), UT_GasAmountAdsorbed(), {9, 5, 0}, {0, 5, 0}, 0.001, 999.0, 25.0},
        {"DMolecularDiameter", &DMolecularDiameter::Descriptor(), UT_SmallLength(), {9, 3, 0}, {0, 3, 0}, 1.0, 99999.999, 1.0},
        {"DMonolayerCapacity", &DMonolayerCapacity::Descriptor(), UT_GasAmountAdsorbed(), {8, 4, 0}, {0, 4, 0}, 0.0001, 999.9999, 1.0},
        {"DNanoparticleSize", &DNanoparticleSize::Descriptor(), UT_SmallLength(), {8, 3, 0}, {0, 3, 0}, 0.0, 9999.999, 10.0},
        {"DOutgasDuration", &DOutgasDuration::Descriptor(), UT_Time_Seconds(), {5, 0, 0}, {5, 0, 0}, 60.0, 99999.0, 180.0},
        {"DPoMeasurementInterval", &DPoMeasurementInterval::Descriptor(), UT_Time_Minutes(), {5, 0, 0}, {5, 0, 0}, 1.0, 30000.0, 120.0},
        {"DPoreSize", &DPoreSize::Descriptor(), UT_SmallLength().Combine(UT_BJHPoreDim()), {9, 3, 0}, {0, 3, 0}, 1.0, 99999.999, 1.0},
        {"DPoreVolume", &DPoreVolume::Descriptor(), UT_Volume(), {9, 6, 0}, {0, 6, 0}, 0.0, 99.999999, 1.0},
        {"DPoreWidth", &DPoreWidth::Descriptor(), UT_SmallLength(), {8, 2, 0}, {8, 2, 0}, 0.01, 10000.0, 0.01},
        {"DPoreWidth3", &DPoreWidth3::Descriptor(), UT_SmallLength(), {9, 3, 0}, {0, 3, 0}, 1.0, 99999.999, 1.0},
        {"DPortVolume", &DPortVolume::Descriptor(), UT_freeSpaceVolume(), {6, 4, 0}, {0, 4, 0}, 0.0, 9.9999, 0.0},
        {"DPressure", &DPressure::Descriptor(), GetNoUnits(), {9, 2, 0}, {0, 2, 0}, 0.0, 1000.0, 760.0},
        {"DPressureAbs", &DPressureAbs::Descriptor(), UT_GasPressure(), {11, 6, 0}, {0, 6, 0}, 0.0, 1000.0, 760.0},
        {"DPressureAbsHigh", &DPressureAbsHigh::Descriptor(), UT_GasPressure(), {11, 6, 0}, {0, 6, 0}, 0.0, 7500.0, 760.0},
        {"DPressureAlphaS", &DPressureAlphaS::Descriptor(), UT_RelativePressure(), {11, 9, 0}, {0, 9, 0}, 0.000000001, 1.0, 1.0},
        {"DQuantityDosed", &DQuantityDosed::Descriptor(), UT_GasAmountAdsorbedAbs(), {10, 4, 0}, {0, 4, 0}, 0.0, 10000.0, 0.0001},
        {"DRepeatInt", &DRepeatInt::Descriptor(), GetNoUnits(), {3, 0, 0}, {0, 0, 0}, 1.0, 50.0, 1.0},
        {"DSurfaceArea", &DSurfaceArea::Descriptor(), UT_SurfaceArea(), {9, 4, 0}, {0, 4, 0}, 0.0001, 9999.9999, 1.0},
        {"DSurfaceArea0", &DSurfaceArea0::Descriptor(), UT_SurfaceArea(), {9, 4, 0}, {0, 4, 0}, 0.0, 9999.9999, 0.0},
        {"DSurfaceEnergy", &DSurfaceEnergy::Descriptor(), UT_Energy(), {7, 2, 0}, {7, 2, 0}, 0.0, 1000.0, 0.0},
        {"DTempCHeaterDegas", &DTempCHeaterDegas::Descriptor(), UT_AbsTempInternalC(), {4, 0, 0}, {0, 0, 0}, 20.0, 400.0, 20.0},
        {"DTemperature", &DTemperature::Descriptor(), UT_AbsTemp(), {5, 2, 0}, {0, 2, 0}, 10.0, 50.0, 25.0},
        {"DThickness", &DThickness::Descriptor(), UT_SmallLength(), {8, 4, 0}, {0, 4, 0}, 0.0, 100.0, 1.0},
        {"DVolumeAds", &DVolumeAds::Descriptor(), UT_GasAmountAdsorbed(), {10, 4, 0}, {0, 4, 0}, 0.0, 10000.0, 0.0001},
        {"NF_LnPressure", &NF_LnPressure(), UT_GasLnPressure(), {8, 5, 0}, {0, 5, 0}, -12.0, 7.0, 0.0},
        {"NF_LogPressure", &NF_LogPressure(), UT_GasLogPressure(), {7, 5, 0}, {7, 5, 0}, -5.0, 3.0, 0.0},
        {"NF_SignedGeneric6", &NF_SignedGeneric6(), GetNoUnits(), {10, 6, 0}, {10, 6, 0}, -9.999999, 9.999999, 0.0},
        {"NF_SignedVolumeAds", &NF_SignedVolumeAds(), UT_GasAmountAdsorbed(), {10, 5, 0}, {0, 5, 0}, -10000.0, 10000.0, 0.0},
        {"NF_PrepPressureNarrow", &NF_PrepPressureNarrow(), UT_GasPressure(), {8, 1, 1}, {0, 1, 1}, 0.001, 1.0, 0.01},
        {"NF_PrepPressureWide", &NF_PrepPressureWide(), UT_GasPressure(), {8, 1, 1}, {0, 1, 1}, 0.00000001, 1.0, 0.05},
    };
    // Untyped addresses, so that descriptors of different types can share the one set.
    std::set<const void*> seen;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.desc->format.units.IsEqual(c.units)) << c.name;
        ExpectStyle(c.desc->format.entryStyle, c.entry, c.name, "cell");
        ExpectStyle(c.desc->format.textStyle, c.text, c.name, "text");
        EXPECT_EQ(c.desc->lowerLimit, c.lower) << c.name;
        EXPECT_EQ(c.desc->upperLimit, c.upper) << c.name;
        EXPECT_EQ(c.desc->defaultValue, c.defaultValue) << c.name;
        // insert().second is false when the address is already in the set. The values alone could
        // not show this: DMolecularDiameter and DPoreWidth3 have the same units, styles, limits
        // and default, yet must be two objects.
        EXPECT_TRUE(seen.insert(c.desc).second) << c.name << " shares its descriptor";
    }
    // Checked apart from the table, whose pointers take descriptors of double only; the same style
    // check and the same set of addresses are used.
    const auto& interval = UIEquilibrationInterval::Descriptor();
    EXPECT_TRUE(interval.format.units.IsEqual(UT_Time_Seconds()));
    ExpectStyle(interval.format.entryStyle, {5, 0, 0}, "UIEquilibrationInterval", "cell");
    ExpectStyle(interval.format.textStyle, {5, 0, 0}, "UIEquilibrationInterval", "text");
    EXPECT_EQ(interval.lowerLimit, 1);
    EXPECT_EQ(interval.upperLimit, 10000);
    EXPECT_EQ(interval.defaultValue, 5);
    // Must come after the loop, so that the address is compared with those of all the rows.
    EXPECT_TRUE(seen.insert(&interval).second);
}

TEST(AnalysisQuantityTypes, ExactValuesUnitsAndProductOrder) {
    // Single-precision values widened, not the nearest doubles of 283.15 and so on.
    EXPECT_EQ(DAmbientTemperature::Descriptor().lowerLimit, 283.1499938964844);
    EXPECT_EQ(DAmbientTemperature::Descriptor().upperLimit, 323.1499938964844);
    EXPECT_EQ(DAmbientTemperature::Descriptor().defaultValue, 295.1499938964844);
    // The float nearest to 295.15 lies about 0.000006 below it. This line fails if the default is
    // ever retyped as a plain double.
    EXPECT_NE(DAmbientTemperature::Descriptor().defaultValue, 295.15);

    // DPressure has no unit of its own: shown as stored.
    EXPECT_TRUE(DPressure::Descriptor().format.units.IsEqual(GetNoUnits()));
    // DPressureAbs has the same limits and default, 0.0 to 1000.0 and 760.0, but carries
    // UT_GasPressure, so a mix-up of the two would show in the units.
    EXPECT_FALSE(DPressure::Descriptor().format.units.SharesUnitWith(UT_GasPressure()));

    // Combine puts the simple units of the object it is called on first and those of its argument
    // after them. The positions are checked one by one, which pins the order as well as the
    // content.
    const auto& langmuir = DLangmuirTransform::Descriptor().format.units.GetSimpleUnits();
    // ASSERT, because indexing a shorter vector below would be undefined behaviour.
    ASSERT_EQ(langmuir.size(), 2u);
    EXPECT_EQ(langmuir[0], UT_GasPressure().GetSimpleUnits()[0]);
    EXPECT_EQ(langmuir[1], UT_GasAmountAdsorbedInv().GetSimpleUnits()[0]);
    const auto& poreSize = DPoreSize::Descriptor().format.units.GetSimpleUnits();
    ASSERT_EQ(poreSize.size(), 2u);
    EXPECT_EQ(poreSize[0], UT_SmallLength().GetSimpleUnits()[0]);
    EXPECT_EQ(poreSize[1], UT_BJHPoreDim().GetSimpleUnits()[0]);

    // A class value starts at its descriptor's default.
    EXPECT_EQ(DVolumeAds().Get(), 0.0001);
    // None of the three defaults checked here is zero, so a value that merely started zeroed would
    // not pass.
    EXPECT_EQ(DLogVolumeAds().Get(), -4.0);
    EXPECT_EQ(UIEquilibrationInterval().Get(), 5);
}

} // namespace
