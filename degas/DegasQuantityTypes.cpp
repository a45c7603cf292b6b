/*
 * Supplies the constant descriptor behind each degas quantity: its units, entry style, display
 * style, limits and default. Each function builds its descriptor in a local static on the first
 * call and returns a reference to that one object, so callers may keep the reference. The language
 * guarantees a single construction even if two threads make the first call together.
 */
#include "degas/DegasQuantityTypes.h"

#include "foundation/UnitCatalogue.h"

namespace {

SNumberStyle Style(int32_t width, int32_t decimals, int32_t notation = NOTATION_FIXED) {
    SNumberStyle s;
    s.width = width;
    s.decimals = decimals;
    s.notation = notation;
    return s;
}

// The last three arguments are all doubles, so swapping them compiles without a word: 20.0, 450.0,
// 30.0 means from 20 to 450, starting at 30.
TNumericDesc<double> Desc(const CUnits& units, const SNumberStyle& entry, const SNumberStyle& display, double lower,
                          double upper, double defaultValue) {
    return TNumericDesc<double>{SNumericFormat(units, entry, display), lower, upper, defaultValue};
}

} // namespace

const TNumericDesc<double>& DSoakTemp::Descriptor() {
    static const auto desc = Desc(UT_AbsTempInternalC(), Style(3, 0), Style(3, 0), 20.0, 450.0, 30.0);
    return desc;
}

const TNumericDesc<double>& DZQRampRate::Descriptor() {
    static const auto desc = Desc(UT_AbsTempRate(), Style(2, 0), Style(2, 0), 5.0, 20.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DDVRampRate::Descriptor() {
    // One decimal is just enough to enter the lower limit, 0.1, and the entry width of 4 fits the
    // upper one written as 10.0.
    static const auto desc = Desc(UT_AbsTempRate(), Style(4, 1), Style(0, 1), 0.1, 10.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DPrepRampRate::Descriptor() {
    // Differs from DDVRampRate only in the upper limit, 20 instead of 10.
    static const auto desc = Desc(UT_AbsTempRate(), Style(4, 1), Style(0, 1), 0.1, 20.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DDVTempTarget::Descriptor() {
    static const auto desc = Desc(UT_AbsTempInternalC(), Style(3, 0), Style(0, 0), 20.0, 450.0, 30.0);
    return desc;
}

const TNumericDesc<double>& DDVEvacRate::Descriptor() {
    static const auto desc = Desc(UT_GasPressureRate(), Style(4, 1), Style(0, 1), 1.0, 50.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DDVUnresEvac::Descriptor() {
    static const auto desc = Desc(UT_GasPressure(), Style(4, 1), Style(0, 1), 0.5, 30.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DDVEvacTime::Descriptor() {
    // Zero lies inside this range, unlike the other ranges here, so a time of 0 is a legal entry.
    static const auto desc = Desc(UT_Time_Minutes(), Style(5, 0), Style(0, 0), 0.0, 99999.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DDVHoldPress::Descriptor() {
    static const auto desc = Desc(UT_GasPressure(), Style(4, 0), Style(0, 0), 1.0, 1000.0, 100.0);
    return desc;
}

const TNumericDesc<double>& DDVVacSet::Descriptor() {
    // Counted in thousandths: the default of 10 stands for 0.01, the default DVacLevelStd has in
    // whole units.
    static const auto desc = Desc(UT_GasVacLevel(), Style(3, 0), Style(0, 0), 1.0, 500.0, 10.0);
    return desc;
}

// The set-point shows the two decimals it is entered with: with none, 1.33e-03 read 1e-03 on
// every page, a quarter off what the unit was sent.
const TNumericDesc<double>& DVacLevelStd::Descriptor() {
    static const auto desc = Desc(UT_GasPressure(), Style(9, 2, NOTATION_SCIENTIFIC), Style(0, 2, NOTATION_SCIENTIFIC),
                                  1e-7, 1000.0, 0.01);
    return desc;
}

const TNumericDesc<double>& GetStandardVacuumLevelDesc() {
    // Units and styles match DVacLevelStd, but the limits do not: 1e-5 is legal there and below
    // the range here.
    static const auto desc = Desc(UT_GasPressure(), Style(9, 2, NOTATION_SCIENTIFIC), Style(0, 2, NOTATION_SCIENTIFIC),
                                  0.001, 1000.0, 0.5);
    return desc;
}
