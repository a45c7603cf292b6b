/*
 * Defines the descriptor behind each step quantity: its units, entry width, decimals, limits and
 * default. The macro writes one Descriptor() per type, which builds its object through Desc on the
 * first call and returns that same object afterwards.
 */
#include "schedule/steps/DScrDVLQuantityTypes.h"

#include "foundation/UnitCatalogue.h"

namespace {

// Fixed notation; the entry style has the width, the text style only the decimals.
TNumericDesc<double> Desc(const CUnits& units, std::int32_t width, std::int32_t decimals, double lower, double upper,
                          double defaultValue) {
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<double>{SNumericFormat(units, entry, text), lower, upper, defaultValue};
}

} // namespace

// The local static is initialised once, even when first calls run at the same time, so the
// returned reference may be kept.
#define DRAVELIN_STEP_DESC(Name, units, width, decimals, lower, upper, defaultValue)                          \
    const TNumericDesc<double>& Name::Descriptor() {                                                         \
        static const TNumericDesc<double> desc = Desc(units, width, decimals, lower, upper, defaultValue);    \
        return desc;                                                                                         \
    }

// Widths count the decimal point: 99999.99 fills the 8 characters here, and 500.000000 the 10 of
// the pressure slope.
DRAVELIN_STEP_DESC(DScrDVLTimeMin, UT_Time_Minutes(), 8, 2, 0.01, 99999.99, 1.0)
DRAVELIN_STEP_DESC(DScrDVLTimeSec, UT_Time_Seconds(), 8, 2, 0.01, 99999.99, 1.0)
DRAVELIN_STEP_DESC(DScrDVLPressSlope, GetNoUnits(), 10, 6, 0.000001, 500.0, 1.0)
DRAVELIN_STEP_DESC(DScrDVLTempSlope, GetNoUnits(), 4, 1, 0.1, 50.0, 1.0)
DRAVELIN_STEP_DESC(DScrDVLInterval, GetNoUnits(), 8, 2, 1.0, 1000.0, 1.0)
DRAVELIN_STEP_DESC(DScrDVLStablePoints, GetNoUnits(), 4, 0, 11.0, 99.0, 11.0)
DRAVELIN_STEP_DESC(DScrDVLMantleNum, GetNoUnits(), 1, 0, 1.0, 6.0, 1.0)

#undef DRAVELIN_STEP_DESC
