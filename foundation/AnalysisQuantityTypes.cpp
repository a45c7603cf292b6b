/*
 * Builds one constant descriptor per quantity, joining a unit set, a number style for entry,
 * another for text, a lower and an upper limit and a default. Each accessor holds its descriptor
 * in a function-local static, so it is built on the first call, after which the same object is
 * returned by reference. That also avoids depending on the initialisation order of other source
 * files, since the unit sets are fetched only when a quantity is first used. Limits and defaults
 * must be given in internal units, whatever unit is displayed.
 */
#include "foundation/AnalysisQuantityTypes.h"

#include "foundation/UnitCatalogue.h"

namespace {

// Sets only width and decimals; the other fields keep the defaults of SNumberStyle.
SNumberStyle Style(int32_t width, int32_t decimals) {
    SNumberStyle style;
    style.width = width;
    style.decimals = decimals;
    return style;
}

// Scientific, with the switch values the preparation pressures carry (-8 upper, 0 lower).
SNumberStyle ScientificStyle(int32_t width, int32_t decimals) {
    // Starts from the plain style, so only the notation and the two switch values differ from it.
    SNumberStyle style = Style(width, decimals);
    style.notation = NOTATION_SCIENTIFIC;
    style.upper = -8.0;
    style.lower = 0.0;
    return style;
}

// T is given explicitly by the callers, so the limits and the default are converted to the
// descriptor's value type, double or uint16_t.
template <class T>
TNumericDesc<T> MakeDesc(const CUnits& units, const SNumberStyle& entry, const SNumberStyle& text, T lower, T upper,
                         T defaultValue) {
    return TNumericDesc<T>{SNumericFormat(units, entry, text), lower, upper, defaultValue};
}

} // namespace

const TNumericDesc<double>& DAbsPressTolerance::Descriptor() {
    // The entry width counts the decimal point: 760.000 is 3 + 1 + 3 = 7 characters. Raising a
    // limit by a digit means widening the entry style too.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), Style(7, 3), Style(0, 3), 0.0, 760.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DAlphaS::Descriptor() {
    // The upper limit written with four decimals, 1000.0000, fills the entry width of 9.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(GetNoUnits(), Style(9, 4), Style(0, 4), 0.0, 1000.0, 1.0);
    return desc;
}

// The limits and default were single-precision numbers; stored comparisons rely on their widened
// values (283.1499938964844, not 283.15).
const TNumericDesc<double>& DAmbientTemperature::Descriptor() {
    // Read as kelvin, the limits are 10 and 50 degrees Celsius and the default is 22.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_AbsTemp(), Style(6, 2), Style(0, 2), double(283.15f), double(323.15f), double(295.15f));
    return desc;
}

const TNumericDesc<double>& DBathTemp::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_AbsAnlTemp(), Style(7, 3), Style(0, 3), 0.0, 999.0, 77.3);
    return desc;
}

const TNumericDesc<double>& DDFTPoreVolume::Descriptor() {
    // Entry and text share one style here; 10.00000 takes all 8 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Volume(), Style(8, 5), Style(8, 5), 0.0, 10.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DDFTSurfaceArea::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SurfaceArea(), Style(8, 3), Style(8, 3), 0.0, 2e3, 0.0);
    return desc;
}

const TNumericDesc<double>& DDoseAmount::Descriptor() {
    // The lower limit, also the default, is one step of the third decimal, so the smallest
    // accepted amount still shows as 0.001 rather than 0.000.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(6, 3), Style(6, 3), 0.001, 10.0, 0.001);
    return desc;
}

const TNumericDesc<double>& DDoseIncrement::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(8, 4), Style(0, 4), 0.0, 999.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DDVLCalVacuum::Descriptor() {
    // Both limits sit on the four-decimal grid: 0.0001 is its smallest non-zero value, and
    // 999.9999 the largest with three leading digits.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), Style(9, 4), Style(0, 4), 0.0001, 999.9999, 0.01);
    return desc;
}

const TNumericDesc<double>& DEvacPress::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), Style(4, 1), Style(0, 1), 0.5, 30.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DEvacRate::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressureRate(), Style(5, 1), Style(0, 1), 1.0, 50.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DEvacRateMin::Descriptor() {
    // Same styles, limits and default as DEvacRate; only the unit set differs, so a change to one
    // calls for a look at the other.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressureRateMin(), Style(5, 1), Style(0, 1), 1.0, 50.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DEvacuationTime::Descriptor() {
    // 999.99 is the largest value that fits 6 characters with two decimals.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Time_Hours(), Style(6, 2), Style(0, 2), 0.0, 999.99, 0.1);
    return desc;
}

const TNumericDesc<double>& DFreespaceVolume::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_freeSpaceVolume(), Style(9, 4), Style(0, 4), 0.0, 9999.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DHeaterRate::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_AbsTempRate(), Style(4, 1), Style(0, 1), 0.1, 10.0, 5.0);
    return desc;
}

const TNumericDesc<double>& DHighPressureEquilDelay::Descriptor() {
    // No decimals and therefore no point: the upper limit 10000 takes exactly 5 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Time_Seconds(), Style(5, 0), Style(0, 0), 1.0, 10000.0, 600.0);
    return desc;
}

const TNumericDesc<double>& DInversePressure::Descriptor() {
    // Six decimals keep small reciprocals visible: the inverse of 1000 is 0.001000, which two
    // decimals would show as 0.00.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressureInv(), Style(9, 6), Style(0, 6), 0.0, 99.999999, 1.0);
    return desc;
}

const TNumericDesc<double>& DInverseVolume::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbedInv(), Style(9, 6), Style(0, 6), 0.0, 99.999999, 1.0);
    return desc;
}

const TNumericDesc<double>& DLangmuirTransform::Descriptor() {
    // The unit set is composed from pressure and inverse amount, the dimensions of pressure
    // divided by amount adsorbed, which a Langmuir plot uses.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure().Combine(UT_GasAmountAdsorbedInv()), Style(9, 3), Style(0, 3), 0.0, 99999.999, 1.0);
    return desc;
}

const TNumericDesc<double>& DLogVolumeAds::Descriptor() {
    // The values are logarithms, so negative ones are valid. In base 10 the limits stand for
    // 0.0001 and 10000, and the default is the lower limit.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasLogAmountAdsorbed(), Style(6, 4), Style(0, 4), -4.0, 4.0, -4.0);
    return desc;
}

const TNumericDesc<double>& DLowPressDose::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(7, 4), Style(0, 4), 0.01, 50.0, 0.01);
    return desc;
}

const TNumericDesc<double>& DMaxDecants::Descriptor() {
    // A whole-number quantity held as a double; the default equals the upper limit, so lowering
    // the limit means lowering the default as well.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(GetNoUnits(), Style(2, 0), Style(0, 0), 0.0, 6.0, 6.0);
    return desc;
}

const TNumericDesc<double>& DMaxVolumeInc::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(9, 5), Style(0, 5), 0.001, 999.0, 25.0);
    return desc;
}

const TNumericDesc<double>& DMolecularDiameter::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength(), Style(9, 3), Style(0, 3), 1.0, 99999.999, 1.0);
    return desc;
}

const TNumericDesc<double>& DMonolayerCapacity::Descriptor() {
    // Zero lies outside the limits; the smallest capacity is 0.0001, one step of the fourth
    // decimal.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(8, 4), Style(0, 4), 0.0001, 999.9999, 1.0);
    return desc;
}

const TNumericDesc<double>& DNanoparticleSize::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength(), Style(8, 3), Style(0, 3), 0.0, 9999.999, 10.0);
    return desc;
}

const TNumericDesc<double>& DOutgasDuration::Descriptor() {
    // The default of 180 is three times the lower limit, and 99999 is the largest whole number in
    // 5 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Time_Seconds(), Style(5, 0), Style(5, 0), 60.0, 99999.0, 180.0);
    return desc;
}

const TNumericDesc<double>& DPoMeasurementInterval::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Time_Minutes(), Style(5, 0), Style(5, 0), 1.0, 30000.0, 120.0);
    return desc;
}

const TNumericDesc<double>& DPoreSize::Descriptor() {
    // Combines the small-length units with those of UT_BJHPoreDim, unlike the pore widths, which
    // use the small-length units alone.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength().Combine(UT_BJHPoreDim()), Style(9, 3), Style(0, 3), 1.0, 99999.999, 1.0);
    return desc;
}

const TNumericDesc<double>& DPoreVolume::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Volume(), Style(9, 6), Style(0, 6), 0.0, 99.999999, 1.0);
    return desc;
}

const TNumericDesc<double>& DPoreWidth::Descriptor() {
    // The limits span six decades, from 0.01 to 10000.00; the latter fills the 8 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength(), Style(8, 2), Style(8, 2), 0.01, 10000.0, 0.01);
    return desc;
}

const TNumericDesc<double>& DPoreWidth3::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength(), Style(9, 3), Style(0, 3), 1.0, 99999.999, 1.0);
    return desc;
}

const TNumericDesc<double>& DPortVolume::Descriptor() {
    // 9.9999 is the largest value of 6 characters with four decimals, and zero is both lower limit
    // and default.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_freeSpaceVolume(), Style(6, 4), Style(0, 4), 0.0, 9.9999, 0.0);
    return desc;
}

const TNumericDesc<double>& DPressure::Descriptor() {
    // Has no unit set, so the number stands by itself, while DPressureAbs gives the same limits
    // and default a pressure unit.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(GetNoUnits(), Style(9, 2), Style(0, 2), 0.0, 1000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DPressureAbs::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), Style(11, 6), Style(0, 6), 0.0, 1000.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DPressureAbsHigh::Descriptor() {
    // Differs from DPressureAbs only in the upper limit; 7500.000000 still fits the 11 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), Style(11, 6), Style(0, 6), 0.0, 7500.0, 760.0);
    return desc;
}

const TNumericDesc<double>& DPressureAlphaS::Descriptor() {
    // Nine decimals are needed to show the lower limit 0.000000001, which keeps zero out of the
    // range. The upper limit 1.000000000 is 11 characters.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_RelativePressure(), Style(11, 9), Style(0, 9), 0.000000001, 1.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DQuantityDosed::Descriptor() {
    // The default 0.0001 lies just above the lower limit, so zero is allowed but is not the
    // starting value.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbedAbs(), Style(10, 4), Style(0, 4), 0.0, 10000.0, 0.0001);
    return desc;
}

const TNumericDesc<double>& DRepeatInt::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(GetNoUnits(), Style(3, 0), Style(0, 0), 1.0, 50.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DSurfaceArea::Descriptor() {
    // Excludes zero by starting at 0.0001; DSurfaceArea0 is the variant that admits it.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SurfaceArea(), Style(9, 4), Style(0, 4), 0.0001, 9999.9999, 1.0);
    return desc;
}

const TNumericDesc<double>& DSurfaceArea0::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SurfaceArea(), Style(9, 4), Style(0, 4), 0.0, 9999.9999, 0.0);
    return desc;
}

const TNumericDesc<double>& DSurfaceEnergy::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_Energy(), Style(7, 2), Style(7, 2), 0.0, 1000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& DTempCHeaterDegas::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_AbsTempInternalC(), Style(4, 0), Style(0, 0), 20.0, 400.0, 20.0);
    return desc;
}

const TNumericDesc<double>& DTemperature::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_AbsTemp(), Style(5, 2), Style(0, 2), 10.0, 50.0, 25.0);
    return desc;
}

const TNumericDesc<double>& DThickness::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_SmallLength(), Style(8, 4), Style(0, 4), 0.0, 100.0, 1.0);
    return desc;
}

const TNumericDesc<double>& DVolumeAds::Descriptor() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(10, 4), Style(0, 4), 0.0, 10000.0, 0.0001);
    return desc;
}

const TNumericDesc<uint16_t>& UIEquilibrationInterval::Descriptor() {
    // The braces make the compiler reject a constant that does not fit 16 bits, such as 70000,
    // instead of wrapping it.
    static const TNumericDesc<uint16_t> desc =
        MakeDesc<uint16_t>(UT_Time_Seconds(), Style(5, 0), Style(5, 0), uint16_t{1}, uint16_t{10000}, uint16_t{5});
    return desc;
}

const TNumericDesc<double>& NF_LnPressure() {
    // For natural logarithms, -12 to 7 covers about 0.000006 to 1097, and the default 0 stands for
    // 1.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasLnPressure(), Style(8, 5), Style(0, 5), -12.0, 7.0, 0.0);
    return desc;
}

const TNumericDesc<double>& NF_LogPressure() {
    // For base-10 logarithms, -5 to 3 covers 0.00001 to 1000, again with 0 standing for 1.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasLogPressure(), Style(7, 5), Style(7, 5), -5.0, 3.0, 0.0);
    return desc;
}

const TNumericDesc<double>& NF_SignedGeneric6() {
    // The limits are symmetric, with 9.999999 the largest one-digit value at six decimals.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(GetNoUnits(), Style(10, 6), Style(10, 6), -9.999999, 9.999999, 0.0);
    return desc;
}

const TNumericDesc<double>& NF_SignedVolumeAds() {
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasAmountAdsorbed(), Style(10, 5), Style(0, 5), -10000.0, 10000.0, 0.0);
    return desc;
}

const TNumericDesc<double>& NF_PrepPressureNarrow() {
    // Scientific notation matters with one decimal: in fixed notation the limit 0.001 would show
    // as 0.0.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), ScientificStyle(8, 1), ScientificStyle(0, 1), 0.001, 1.0, 0.01);
    return desc;
}

const TNumericDesc<double>& NF_PrepPressureWide() {
    // Shares styles and upper limit with the narrow variant, but reaches down to 0.00000001 and
    // defaults to 0.05.
    static const TNumericDesc<double> desc =
        MakeDesc<double>(UT_GasPressure(), ScientificStyle(8, 1), ScientificStyle(0, 1), 0.00000001, 1.0, 0.05);
    return desc;
}
