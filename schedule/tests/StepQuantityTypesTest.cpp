/*
 * Compares the descriptor of each typed value with a literal table, one row per type, in a single
 * loop. Steps take their limits, default values and number formatting from these types, so a
 * changed entry here also changes default step bytes and texts.
 */
#include "schedule/steps/DScrDVLQuantityTypes.h"

#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"

#include <gtest/gtest.h>

namespace {

// The thirteen typed values of the unit's step family: unit, limits, default and entry width
// and decimals, one row each.
TEST(StepQuantityTypes, EachTypedValueHasItsUnitLimitsDefaultAndWidth) {
    // The descriptor is held by reference, so a row compares the type's descriptor without copying
    // it.
    struct Row {
        const char* name;
        const TNumericDesc<double>& desc;
        CUnits units;
        double lower, upper, defaultValue;
        int width, decimals;
    };
    // The width counts the decimal point: 99999.99 fills all 8 places with 2 decimals. Stable
    // points start at 11, their lower limit, not at 1 like the other counts.
    const Row rows[] = {
        {"DScrDVLTimeMin", DScrDVLTimeMin::Descriptor(), UT_Time_Minutes(), 0.01, 99999.99, 1.0, 8, 2},
        {"DScrDVLTimeSec", DScrDVLTimeSec::Descriptor(), UT_Time_Seconds(), 0.01, 99999.99, 1.0, 8, 2},
        {"DScrDVLPressSlope", DScrDVLPressSlope::Descriptor(), GetNoUnits(), 0.000001, 500, 1.0, 10, 6},
        {"DScrDVLTempSlope", DScrDVLTempSlope::Descriptor(), GetNoUnits(), 0.1, 50, 1.0, 4, 1},
        {"DScrDVLInterval", DScrDVLInterval::Descriptor(), GetNoUnits(), 1, 1000, 1.0, 8, 2},
        {"DScrDVLStablePoints", DScrDVLStablePoints::Descriptor(), GetNoUnits(), 11, 99, 11.0, 4, 0},
        {"DScrDVLMantleNum", DScrDVLMantleNum::Descriptor(), GetNoUnits(), 1, 6, 1.0, 1, 0},
        {"DRepeatInt", DRepeatInt::Descriptor(), GetNoUnits(), 1, 50, 1.0, 3, 0},
        {"DServoTarget3", DServoTarget3::Descriptor(), UT_GasPressure(), 0, 1000, 760.0, 8, 3},
        {"DEvacRate", DEvacRate::Descriptor(), UT_GasPressureRate(), 1, 50, 5.0, 5, 1},
        {"DOutgasDuration", DOutgasDuration::Descriptor(), UT_Time_Seconds(), 60, 99999, 180.0, 5, 0},
        {"DTempCHeaterDegas", DTempCHeaterDegas::Descriptor(), UT_AbsTempInternalC(), 20, 400, 20.0, 4, 0},
        {"DHeatingMantleRampRate", DHeatingMantleRampRate::Descriptor(), UT_AbsTempRate(), 0.1, 20, 10.0, 4, 1},
    };
    for (const Row& r : rows) {
        // The loop goes on after a failed check, and the trace adds the row's name to the message.
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.desc.format.units.IsEqual(r.units));
        EXPECT_DOUBLE_EQ(r.desc.lowerLimit, r.lower);
        EXPECT_DOUBLE_EQ(r.desc.upperLimit, r.upper);
        EXPECT_DOUBLE_EQ(r.desc.defaultValue, r.defaultValue);
        EXPECT_EQ(r.desc.format.entryStyle.width, r.width);
        EXPECT_EQ(r.desc.format.entryStyle.decimals, r.decimals);
    }
}

} // namespace
