/*
 * Supplies the numeric facts behind the quantity types: unit type, entry width, decimals, lower
 * limit, upper limit and default. Each accessor hands them to MakeDesc and keeps the result in a
 * function-local static, built once on the first call and returned by reference, so its address
 * stays the same from then on. Building on first use also lets a quantity constructed during
 * another file's static initialisation find its descriptor ready. Widths and decimals suit the
 * internal unit; SNumericFormat::PlanDigits refits them when the display unit has another factor.
 */
#include "foundation/QuantityTypes.h"

#include "foundation/UnitCatalogue.h"

#include <limits>

namespace {

// lowest() is the most negative double; min() would be the smallest positive normal one and would
// shut out zero and negatives.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();

// Fixed notation in both styles; the text style has no width.
template <class T>
TNumericDesc<T> MakeDesc(const CUnits& units, int32_t width, int32_t decimals, T lower, T upper, T defaultValue) {
    // The width counts the point and the decimals, so 7 with 2 decimals leaves 4 places before the
    // point, as in 1000.00. Callers keep lower <= default <= upper.
    SNumberStyle entry;
    entry.width = width;
    entry.decimals = decimals;
    SNumberStyle text;
    text.decimals = decimals;
    return TNumericDesc<T>{SNumericFormat(units, entry, text), lower, upper, defaultValue};
}

} // namespace

const TNumericDesc<double>& DActiveGasPctConc::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_Percentage(), 7, 3, 0.0, 100.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DAdsorbateCSArea::Descriptor() {
    // The lower limit is one step of the third decimal, so the smallest value in range shows as
    // 0.001 and not as zero.
    static const TNumericDesc<double> desc = MakeDesc(UT_AtomicArea(), 6, 3, 0.001, 99.999, 0.162);
    return desc;
}

const TNumericDesc<double>& DAdsorbateMolWeight::Descriptor() {
    // With no units, PlanDigits returns the styles as given here, without any refitting.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 7, 2, 2.0, 1000.0, 28.01);
    return desc;
}

const TNumericDesc<double>& DBETTransform::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasAmountAdsorbedInv(), 9, 6, 0.0, 99.999999, 1.0);
    return desc;
}

const TNumericDesc<double>& DCalPressure1000Scale::Descriptor() {
    // The lower limit lies well above zero, so 0.0 would be no valid default here; 760 is inside
    // the range.
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 7, 2, 500.0, 1000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DCelsius0::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_AbsTempInternalC(), 4, 0, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DDCF::Descriptor() {
    // The default needs all seven decimals: 0.0015468 takes exactly the nine columns. Fewer
    // decimals would round it on display.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 9, 7, 0.0000001, 1.0, 0.0015468);
    return desc;
}

const TNumericDesc<double>& DGasMixturePercent::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_Percentage(), 8, 4, 0.0, 100.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DHardSphereDiameter::Descriptor() {
    // The default has more digits than the one decimal shows: 3.86 reads 3.9 at a factor of 1. At
    // a factor of 0.1 PlanDigits adds a decimal, and it reads 0.39.
    static const TNumericDesc<double> desc = MakeDesc(UT_SmallLength(), 4, 1, 1.0, 10.0, 3.86);
    return desc;
}

const TNumericDesc<double>& DHeatOfAdsorption::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_MolarEnergy(), 8, 3, 0.001, 1000.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DHeatingMantleRampRate::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_AbsTempRate(), 4, 1, 0.1, 20.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DKelvin2::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_AbsTemp(), 7, 2, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DLength::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_SmallLength(), 8, 4, 0.0, 100.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DMC1000Torr::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 7, 2, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DMCServoTarget0::Descriptor() {
    // At a factor of 0.133322 the plan gains one decimal and the width grows from 3 to 5, so 760
    // shows as 101.3. The cap of width minus 2 holds the entry style at one decimal for smaller
    // factors too.
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 3, 0, 0.0, 925.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DMCServoTarget::Descriptor() {
    // Shares its limits and default with DMCServoTarget0; a change to one has to be made in both
    // to keep them alike.
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 5, 1, 0.0, 925.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DMFCGasConstant::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 5, 3, 0.01, 2.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DManifoldPress::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 7, 2, 0.01, 7650.0, 925.0);
    return desc;
}

const TNumericDesc<double>& DNonIdeality::Descriptor() {
    // -1.0000000 fills the ten columns, sign included, before the extra column FormatSigned gives
    // negative values.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 10, 7, -1.0, 1.0, 0.000062);
    return desc;
}

const TNumericDesc<double>& DPoPress::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 10, 3, 0.1, 999999.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DPressure0::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 4, 0, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DPressure2::Descriptor() {
    // At a factor of 0.133322 PlanFixedDigits makes this three decimals and width 8, so 1000 shows
    // as 133.322 with one blank before it.
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 7, 2, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DPressure4::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 9, 4, 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DPressureAbsFull::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 6, 0, 0.0, 380000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DPressureRel::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_RelativePressure(), 11, 9, 0.0, 1.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DPsatTemperature::Descriptor() {
    // The limit is 999 and not 1000 because 1000.00 would need seven columns where the width is 6.
    static const TNumericDesc<double> desc = MakeDesc(UT_AbsAnlTemp(), 6, 2, 0.0, 999.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DDVCalVac::Descriptor() {
    // A width of 2 caps the planned decimals at 0, so the entry style stays whole whatever the
    // unit factor.
    static const TNumericDesc<double> desc = MakeDesc(UT_GasVacLevel(), 2, 0, 1.0, 30.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DSampleDensity::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_Density(), 6, 3, 0.0, 99.999, 1.0);
    return desc;
}

const TNumericDesc<double>& DSampleMass::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_Mass(), 8, 4, 0.0001, 999.9999, 1.0);
    return desc;
}

const TNumericDesc<double>& DServoTarget3::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 8, 3, 0.0, 1000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DServoTarget::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasPressure(), 6, 1, 0.0, 1000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DThermalConductivity::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 6, 2, 0.01, 100.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DVacSet::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GasVacLevel(), 3, 0, 1.0, 500.0, 10.0);
    return desc;
}

const TNumericDesc<double>& DVaporParamA::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 9, 4, 0.0, 9999.9999, 0.0);
    return desc;
}

const TNumericDesc<double>& DVaporParamB::Descriptor() {
    // Equal in numbers to the descriptor of DVaporParamA but a separate object, so the two types
    // do not share an identity.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 9, 4, 0.0, 9999.9999, 0.0);
    return desc;
}

const TNumericDesc<double>& DVaporParamC::Descriptor() {
    // Zero is both the upper limit and the default, so a positive value is out of range; -400.0000
    // fills the nine columns.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 9, 4, -400.0, 0.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DVaporTemperature::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_AbsTempInternalC(), 4, 1, 20.0, 43.0, 43.0);
    return desc;
}

const TNumericDesc<double>& NRSDefaults::DRSBitmapHeight::Descriptor() {
    // Same limits as DRSBitmapWidth, but a default of 0.25 against 2.0, which makes the default
    // shape eight times as wide as high.
    static const TNumericDesc<double> desc = MakeDesc(UT_GraphicSize(), 5, 3, 0.1, 7.5, 0.25);
    return desc;
}

const TNumericDesc<double>& NRSDefaults::DRSBitmapWidth::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(UT_GraphicSize(), 5, 3, 0.1, 7.5, 2.0);
    return desc;
}

const TNumericDesc<double>& DGeneric0::Descriptor() {
    // The limits admit every finite double. The width is a minimum, so a number longer than 12
    // characters is written in full, not cut.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 12, 0, kLowest, kHighest, 0.0);
    return desc;
}

const TNumericDesc<double>& DGeneric1::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 12, 1, kLowest, kHighest, 0.0);
    return desc;
}

const TNumericDesc<double>& DGeneric4::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 12, 4, kLowest, kHighest, 0.0);
    return desc;
}

const TNumericDesc<double>& DGeneric6::Descriptor() {
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 12, 6, kLowest, kHighest, 0.0);
    return desc;
}

const TNumericDesc<uint16_t>& UIRampRate::Descriptor() {
    // The explicit template argument is needed: T deduced from the int literals would give
    // TNumericDesc<int>, which cannot initialise this static.
    static const TNumericDesc<uint16_t> desc = MakeDesc<uint16_t>(UT_AbsTempRate(), 2, 0, 5, 20, 10);
    return desc;
}

const TNumericDesc<uint16_t>& UISoakTime::Descriptor() {
    // 10000 fills the five columns and stays well inside the 65535 that uint16_t can hold.
    static const TNumericDesc<uint16_t> desc = MakeDesc<uint16_t>(UT_Time_Minutes(), 5, 0, 0, 10000, 10);
    return desc;
}

const TNumericDesc<double>& GetPassFailLimitDesc() {
    // -10000.0000 takes all 11 columns, sign included.
    static const TNumericDesc<double> desc = MakeDesc(GetNoUnits(), 11, 4, -10000.0, 10000.0, 0.0);
    return desc;
}
