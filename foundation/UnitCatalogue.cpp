/*
 * Defines the choices of units a user can make and the unit types that turn held values into shown
 * ones. A selection lists numbered choices; a unit type ties one selection to a table that gives,
 * for a choice number, a label, a factor and an offset, used as shown = held × factor + offset.
 * Several types are built on the same selection object, while the types without a choice carry
 * just a label. A type's initializer calls its selection's getter, so the selection exists first
 * whatever the order of calls. The choice numbers in a type's table must be those of its
 * selection.
 */
#include "foundation/UnitCatalogue.h"

#include "foundation/CUnitSelection.h"
#include "foundation/MolarVolume.h"
#include "resources/ids/Foundation.h"

#include <cmath>

using namespace res;
using NBaseUnit::SConversion;

// Function-local statics throughout: made on first use, in whatever order callers need them.

std::shared_ptr<CUnitSelection> GetUnitSelectionAbsAnlTemp() {
    // Create runs on the first call; later calls return another shared_ptr to the same object. The
    // numbers are identifiers, not positions, and no number occurs in two selections of this file.
    static const auto selection = CUnitSelection::Create(CStr(u"AbsAnlTemp"), {{57, IDS_UNITCHOICE_KELVIN}, {56, IDS_UNITCHOICE_CELSIUS}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionAbsTemp() {
    // Kelvin and Celsius have other numbers here than in AbsAnlTemp, so the two selections stay
    // separate. Four unit types build on this one, two of them without any offset.
    static const auto selection = CUnitSelection::Create(CStr(u"AbsTemp"), {{54, IDS_UNITCHOICE_KELVIN}, {53, IDS_UNITCHOICE_CELSIUS}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionBJHPoreDim() {
    static const auto selection = CUnitSelection::Create(CStr(u"BJHPoreDim"), {{29, IDS_UNITCHOICE_PORE_WIDTH}, {30, IDS_UNITCHOICE_PORE_RADIUS}, {31, IDS_UNITCHOICE_PORE_DIAMETER}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionPoresize() {
    static const auto selection = CUnitSelection::Create(CStr(u"Poresize"), {{2, IDS_UNITCHOICE_PORE_DIAMETER}, {3, IDS_UNITCHOICE_PORE_RADIUS}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionGasAdsorbed() {
    static const auto selection = CUnitSelection::Create(CStr(u"GasAdsorbed"), {{26, IDS_UNITCHOICE_MMOL_PER_G}, {27, IDS_UNITCHOICE_CM3_STP_PER_G}, {28, IDS_UNITCHOICE_UMOL_PER_G}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionGasPressure() {
    // These numbers are repeated in kPressureChoices; a choice added here needs an entry there and
    // in each factor and label array, as well as in the inverse type's own table.
    static const auto selection = CUnitSelection::Create(CStr(u"GasPressure"), {{32, IDS_UNITCHOICE_KPA}, {33, IDS_UNITCHOICE_MBAR}, {34, IDS_UNITCHOICE_MMHG}, {35, IDS_UNITCHOICE_ATM}, {36, IDS_UNITCHOICE_BAR}, {37, IDS_UNITCHOICE_PSI}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionGasPressureSym() {
    static const auto selection = CUnitSelection::Create(CStr(u"GasPressureSym"), {{38, IDS_UNITCHOICE_SYMBOL_UPPER}, {39, IDS_UNITCHOICE_SYMBOL_LOWER}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionGaugePressure() {
    static const auto selection = CUnitSelection::Create(CStr(u"GaugePressure"), {{12, IDS_UNITCHOICE_GAUGE_PSI}, {21, IDS_UNITCHOICE_GAUGE_KPA}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionIntrusion() {
    static const auto selection = CUnitSelection::Create(CStr(u"Intrusion"), {{66, IDS_UNITCHOICE_CM3_PER_G}, {67, IDS_UNITCHOICE_MM3_PER_G}});
    return selection;
}

std::shared_ptr<CUnitSelection> GetUnitSelectionLength() {
    static const auto selection = CUnitSelection::Create(CStr(u"Length"), {{1, IDS_UNITCHOICE_ANGSTROM}, {0, IDS_UNITCHOICE_NM}, {18, IDS_UNITCHOICE_UM}});
    return selection;
}
namespace {

// 273.15 as the single-precision value it was stored as, widened: offsets are exactly this.
const double kCelsiusOffset = static_cast<double>(273.15f);

// Pressure factors for the choices 32 to 37 (kPa, mbar, mmHg, atm, bar, psi) from mmHg.
constexpr int32_t kPressureChoices[6] = {32, 33, 34, 35, 36, 37};
// Held mmHg times the factor gives the shown unit, in the order of kPressureChoices: 760 mmHg
// gives 101.325024 kPa, 1 atm and 14.696 psi.
constexpr double kFactorsP[6] = {0.1333224, 1.333224, 1.0, 1.0 / 760.0, 0.00133322, 14.696 / 760.0};
// Differs from kFactorsP only in the kPa and mbar digits (760 mmHg gives 101.32472 kPa), so
// swapping the arrays changes shown values. The two pressure rates use this one.
constexpr double kFactorsQ[6] = {0.133322, 1.33322, 1.0, 1.0 / 760.0, 0.00133322, 14.696 / 760.0};

using Labels6 = unsigned[6];

// One entry per pressure choice; `shape` gives factor and offset from the list factor.
template <class Shape>
std::vector<SConversion> PressureTable(const double (&factors)[6], const Labels6& labels, Shape shape) {
    std::vector<SConversion> table;
    for (int i = 0; i < 6; ++i) {
        auto [factor, offset] = shape(i, factors[i]);
        // Choice, label and factor are joined by index alone, so the three arrays must keep one
        // order.
        table.push_back({kPressureChoices[i], static_cast<uint16_t>(labels[i]), factor, offset});
    }
    return table;
}

std::pair<double, double> Scale(int, double f) { return {f, 0.0}; }

// The shape is a plain function pointer, so a lambda passed here must not capture. The closing
// flag is fixed at true; a type that needs false has to call MakeUnitType itself.
CUnits PressureType(const char* name, const double (&factors)[6], const Labels6& labels,
                    std::pair<double, double> (*shape)(int, double)) {
    return MakeUnitType(name, GetUnitSelectionGasPressure(), PressureTable(factors, labels, shape), true);
}

} // namespace

// Temperatures.

const CUnits& UT_AbsAnlTemp() {
    // 300 K shows as about 26.850006 °C, because the offset is the widened float and not exactly
    // 273.15.
    static const CUnits units = MakeUnitType("UT_AbsAnlTemp", GetUnitSelectionAbsAnlTemp(),
        {{57, IDS_UNIT_KELVIN, 1.0, 0.0}, {56, IDS_UNIT_CELSIUS, 1.0, -kCelsiusOffset}}, true);
    return units;
}

const CUnits& UT_AbsTemp() {
    static const CUnits units = MakeUnitType("UT_AbsTemp", GetUnitSelectionAbsTemp(),
        {{54, IDS_UNIT_KELVIN, 1.0, 0.0}, {53, IDS_UNIT_CELSIUS, 1.0, -kCelsiusOffset}}, true);
    return units;
}

// Held in degrees Celsius.
const CUnits& UT_AbsTempInternalC() {
    // The offset moves to Kelvin and changes sign against UT_AbsTemp: a held 25 shows as about
    // 298.15 K.
    static const CUnits units = MakeUnitType("UT_AbsTempInternalC", GetUnitSelectionAbsTemp(),
        {{54, IDS_UNIT_KELVIN, 1.0, kCelsiusOffset}, {53, IDS_UNIT_CELSIUS, 1.0, 0.0}}, true);
    return units;
}

const CUnits& UT_AbsTempRate() {
    // A step of one kelvin equals one degree Celsius, so a rate of 10 shows as 10 under both
    // choices and only the label changes.
    static const CUnits units = MakeUnitType("UT_AbsTempRate", GetUnitSelectionAbsTemp(),
        {{54, IDS_UNIT_KELVIN_PER_MIN, 1.0, 0.0}, {53, IDS_UNIT_CELSIUS_PER_MIN, 1.0, 0.0}}, false);
    return units;
}

// A temperature difference: no offset.
const CUnits& UT_RelTemp() {
    // An offset here would turn a difference of 5 K into about -268 °C.
    static const CUnits units = MakeUnitType("UT_RelTemp", GetUnitSelectionAbsTemp(),
        {{54, IDS_UNIT_KELVIN, 1.0, 0.0}, {53, IDS_UNIT_CELSIUS, 1.0, 0.0}}, true);
    return units;
}

// Pressures, internal mmHg.

const CUnits& UT_GasPressure() {
    static const CUnits units = PressureType("UT_GasPressure", kFactorsP,
        {IDS_UNIT_KPA, IDS_UNIT_MBAR, IDS_UNIT_MMHG, IDS_UNIT_ATM, IDS_UNIT_BAR, IDS_UNIT_PSI}, Scale);
    return units;
}

// A reciprocal pressure scales by the reciprocal factor: 0.01 per mmHg shows as 7.6 per atm.
const CUnits& UT_GasPressureInv() {
    // Written out rather than derived: atm and psi are 760 and 760/14.696, not 1/(1/760).
    static const CUnits units = MakeUnitType("UT_GasPressureInv", GetUnitSelectionGasPressure(),
        {{32, IDS_UNIT_PER_KPA, 1.0 / 0.1333224, 0.0},
         {33, IDS_UNIT_PER_MBAR, 1.0 / 1.333224, 0.0},
         {34, IDS_UNIT_PER_MMHG, 1.0, 0.0},
         {35, IDS_UNIT_PER_ATM, 760.0, 0.0},
         {36, IDS_UNIT_PER_BAR, 1.0 / 0.00133322, 0.0},
         {37, IDS_UNIT_PER_PSI, 760.0 / 14.696, 0.0}},
        true);
    return units;
}

// The time unit is part of the label and of the internal unit; only the pressure converts.
const CUnits& UT_GasPressureRate() {
    static const CUnits units = PressureType("UT_GasPressureRate", kFactorsQ,
        {IDS_UNIT_KPA_PER_S, IDS_UNIT_MBAR_PER_S, IDS_UNIT_MMHG_PER_S, IDS_UNIT_ATM_PER_S, IDS_UNIT_BAR_PER_S,
         IDS_UNIT_PSI_PER_S}, Scale);
    return units;
}

const CUnits& UT_GasPressureRateMin() {
    // Same factors as UT_GasPressureRate, but held per minute. Nothing here converts between the
    // two, so a value must go with the type that matches its time unit.
    static const CUnits units = PressureType("UT_GasPressureRateMin", kFactorsQ,
        {IDS_UNIT_KPA_PER_MIN, IDS_UNIT_MBAR_PER_MIN, IDS_UNIT_MMHG_PER_MIN, IDS_UNIT_ATM_PER_MIN,
         IDS_UNIT_BAR_PER_MIN, IDS_UNIT_PSI_PER_MIN}, Scale);
    return units;
}

const CUnits& UT_GasSqrtPressure() {
    // The root of a product is the product of the roots, so the held root takes the root of the
    // factor: 100 mmHg is held as 10 and shows as about 11.55 for mbar, the root of 133.3224.
    static const CUnits units = PressureType("UT_GasSqrtPressure", kFactorsP,
        {IDS_UNIT_SQRT_KPA, IDS_UNIT_SQRT_MBAR, IDS_UNIT_SQRT_MMHG, IDS_UNIT_SQRT_ATM, IDS_UNIT_SQRT_BAR,
         IDS_UNIT_SQRT_PSI},
        [](int, double f) { return std::pair{std::sqrt(f), 0.0}; });
    return units;
}

// The internal value is itself ln of a pressure in mmHg: shown = internal + ln(factor).
const CUnits& UT_GasLnPressure() {
    // 100 mmHg is held as about 4.605; for kPa about -2.015 is added, giving 2.590, the ln of
    // 13.33224. For mmHg ln(1) is 0 and the value stays.
    static const CUnits units = PressureType("UT_GasLnPressure", kFactorsP,
        {IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE},
        [](int, double f) { return std::pair{1.0, std::log(f)}; });
    return units;
}

const CUnits& UT_GasLogPressure() {
    // The same shift in base 10: 760 mmHg is held as about 2.881, and the atm offset log10(1/760)
    // brings it to about 0.
    static const CUnits units = PressureType("UT_GasLogPressure", kFactorsP,
        {IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE, IDS_UNIT_NONE},
        [](int, double f) { return std::pair{1.0, std::log10(f)}; });
    return units;
}

// Only kPa, mbar and mmHg: the other pressure choices fall back to kPa.
const CUnits& UT_GasVacLevel() {
    // The factors are the kPa and mbar values of kFactorsQ, not those UT_GasPressure uses.
    static const CUnits units = MakeUnitType("UT_GasVacLevel", GetUnitSelectionGasPressure(),
        {{32, IDS_UNIT_VAC_KPA, 0.133322, 0.0}, {33, IDS_UNIT_VAC_MBAR, 1.33322, 0.0},
         {34, IDS_UNIT_VAC_MMHG, 1.0, 0.0}},
        true);
    return units;
}

// Internal psi.
const CUnits& UT_GaugePressure() {
    // 14.696 psi shows as 101.325 kPa. This is a scale only: no atmospheric pressure is added, so
    // 0 stays 0.
    static const CUnits units = MakeUnitType("UT_GaugePressure", GetUnitSelectionGaugePressure(),
        {{12, IDS_UNIT_GAUGE_PSI, 1.0, 0.0}, {21, IDS_UNIT_GAUGE_KPA, 101.325 / 14.696, 0.0}}, true);
    return units;
}

// Pressure symbols: values never scale, only the label style changes.

namespace {

// Both choices get factor 1 and offset 0, so a switch of symbol style leaves the number alone.
// UT_GasPressureSym is the one caller that passes false for the flag.
CUnits SymbolType(const char* name, unsigned upper, unsigned lower, bool labelFlag) {
    return MakeUnitType(name, GetUnitSelectionGasPressureSym(),
                        {{38, static_cast<uint16_t>(upper), 1.0, 0.0}, {39, static_cast<uint16_t>(lower), 1.0, 0.0}},
                        labelFlag);
}

} // namespace

const CUnits& UT_GasPressureSym() {
    static const CUnits units =
        SymbolType("UT_GasPressureSym", IDS_UNIT_PRESSURE_SYMBOL_UPPER, IDS_UNIT_PRESSURE_SYMBOL_LOWER, false);
    return units;
}

const CUnits& UT_GasPo() {
    static const CUnits units = SymbolType("UT_GasPo", IDS_UNIT_PO_UPPER, IDS_UNIT_PO_LOWER, true);
    return units;
}

const CUnits& UT_RelativePressure() {
    static const CUnits units =
        SymbolType("UT_RelativePressure", IDS_UNIT_RELPRESSURE_UPPER, IDS_UNIT_RELPRESSURE_LOWER, true);
    return units;
}

const CUnits& UT_InvRelativePressure() {
    static const CUnits units =
        SymbolType("UT_InvRelativePressure", IDS_UNIT_INVRELPRESSURE_UPPER, IDS_UNIT_INVRELPRESSURE_LOWER, true);
    return units;
}

// Amounts adsorbed, internal cm³/g STP.
constexpr double kCm3PerMmol = kMolarVolumeSTP / 1000.0;

// kCm3PerMmol is the volume of one mmol of gas at STP, so a held amount of just that many cm³/g
// shows as 1 mmol/g or 1000 µmol/g.
const CUnits& UT_GasAmountAdsorbed() {
    static const CUnits units = MakeUnitType("UT_GasAmountAdsorbed", GetUnitSelectionGasAdsorbed(),
        {{26, IDS_UNIT_MMOL_PER_G, 1.0 / kCm3PerMmol, 0.0}, {27, IDS_UNIT_CM3_STP_PER_G, 1.0, 0.0},
         {28, IDS_UNIT_UMOL_PER_G, 1000.0 / kCm3PerMmol, 0.0}},
        true);
    return units;
}

// Same factors as the per-gram type, but the held value is a total in cm³ STP; no sample mass
// enters the conversion.
const CUnits& UT_GasAmountAdsorbedAbs() {
    static const CUnits units = MakeUnitType("UT_GasAmountAdsorbedAbs", GetUnitSelectionGasAdsorbed(),
        {{26, IDS_UNIT_MMOL, 1.0 / kCm3PerMmol, 0.0}, {27, IDS_UNIT_CM3_STP_ABS, 1.0, 0.0},
         {28, IDS_UNIT_UMOL, 1000.0 / kCm3PerMmol, 0.0}},
        true);
    return units;
}

// Grams per amount, so the factors are the reciprocals of those in UT_GasAmountAdsorbed: a held 1
// shows as kCm3PerMmol g/mmol, and the µmol figure is a thousandth of that.
const CUnits& UT_GasAmountAdsorbedInv() {
    static const CUnits units = MakeUnitType("UT_GasAmountAdsorbedInv", GetUnitSelectionGasAdsorbed(),
        {{26, IDS_UNIT_G_PER_MMOL, kCm3PerMmol, 0.0}, {27, IDS_UNIT_G_PER_CM3_STP, 1.0, 0.0},
         {28, IDS_UNIT_G_PER_UMOL, (kCm3PerMmol / 1000.0), 0.0}},
        true);
    return units;
}

// The internal value is log10 of an amount in cm³/g STP.
const CUnits& UT_GasLogAmountAdsorbed() {
    // A factor inside a logarithm becomes an added term, so the factors of UT_GasAmountAdsorbed
    // appear here as log10 offsets. The µmol figure therefore lies 3 above the mmol one.
    static const CUnits units = MakeUnitType("UT_GasLogAmountAdsorbed", GetUnitSelectionGasAdsorbed(),
        {{26, IDS_UNIT_NONE, 1.0, std::log10(1.0 / kCm3PerMmol)}, {27, IDS_UNIT_NONE, 1.0, 0.0},
         {28, IDS_UNIT_NONE, 1.0, std::log10(1000.0 / kCm3PerMmol)}},
        true);
    return units;
}

// Small lengths, internal ångström; the inverse and differential types are per ångström.

const CUnits& UT_SmallLength() {
    // 25 Å shows as 2.5 nm or 0.0025 µm.
    static const CUnits units = MakeUnitType("UT_SmallLength", GetUnitSelectionLength(),
        {{1, IDS_UNIT_ANGSTROM, 1.0, 0.0}, {0, IDS_UNIT_NM, 0.1, 0.0}, {18, IDS_UNIT_UM, 0.0001, 0.0}}, true);
    return units;
}

// Reciprocal factors, because a per-length value grows with the length unit: 0.5 per ångström is 5
// per nm and 5000 per µm.
const CUnits& UT_SmallLength_Inv() {
    static const CUnits units = MakeUnitType("UT_SmallLength_Inv", GetUnitSelectionLength(),
        {{1, IDS_UNIT_PER_ANGSTROM, 1.0, 0.0}, {0, IDS_UNIT_PER_NM, 10.0, 0.0}, {18, IDS_UNIT_PER_UM, 10000.0, 0.0}},
        true);
    return units;
}

// The length stands in the denominator, so the factors are those of UT_SmallLength_Inv; the area
// itself is not converted.
const CUnits& UT_DifferentialArea() {
    static const CUnits units = MakeUnitType("UT_DifferentialArea", GetUnitSelectionLength(),
        {{1, IDS_UNIT_DIFFAREA_ANGSTROM, 1.0, 0.0}, {0, IDS_UNIT_DIFFAREA_NM, 10.0, 0.0},
         {18, IDS_UNIT_DIFFAREA_UM, 10000.0, 0.0}},
        true);
    return units;
}

const CUnits& UT_DifferentialVolume() {
    static const CUnits units = MakeUnitType("UT_DifferentialVolume", GetUnitSelectionLength(),
        {{1, IDS_UNIT_DIFFVOLUME_ANGSTROM, 1.0, 0.0}, {0, IDS_UNIT_DIFFVOLUME_NM, 10.0, 0.0},
         {18, IDS_UNIT_DIFFVOLUME_UM, 10000.0, 0.0}},
        true);
    return units;
}

// Pore dimensions and intrusion.

const CUnits& UT_BJHPoreDim() {
    // The held value is the full width or diameter, which share factor 1; the radius is half of
    // it, so 40 shows as 20.
    static const CUnits units = MakeUnitType("UT_BJHPoreDim", GetUnitSelectionBJHPoreDim(),
        {{29, IDS_UNIT_PORE_WIDTH, 1.0, 0.0}, {30, IDS_UNIT_PORE_RADIUS, 0.5, 0.0},
         {31, IDS_UNIT_PORE_DIAMETER, 1.0, 0.0}},
        false);
    return units;
}

// The reciprocal doubles for the radius: width 40 is held as 0.025 and shows as 0.05, which is
// 1/20. The labels are those of UT_BJHPoreDim.
const CUnits& UT_BJHPoreDim_Inv() {
    static const CUnits units = MakeUnitType("UT_BJHPoreDim_Inv", GetUnitSelectionBJHPoreDim(),
        {{29, IDS_UNIT_PORE_WIDTH, 1.0, 0.0}, {30, IDS_UNIT_PORE_RADIUS, 2.0, 0.0},
         {31, IDS_UNIT_PORE_DIAMETER, 1.0, 0.0}},
        false);
    return units;
}

const CUnits& UT_CircleArea() {
    // Halves for the radius as UT_BJHPoreDim does, but follows the separate Poresize selection.
    static const CUnits units = MakeUnitType("UT_CircleArea", GetUnitSelectionPoresize(),
        {{2, IDS_UNIT_PORE_DIAMETER, 1.0, 0.0}, {3, IDS_UNIT_PORE_RADIUS, 0.5, 0.0}}, false);
    return units;
}

const CUnits& UT_IntrusionSpecific() {
    // 0.25 cm³/g shows as 250 mm³/g.
    static const CUnits units = MakeUnitType("UT_IntrusionSpecific", GetUnitSelectionIntrusion(),
        {{66, IDS_UNIT_INTRUSION_CM3_PER_G, 1.0, 0.0}, {67, IDS_UNIT_INTRUSION_MM3_PER_G, 1000.0, 0.0}}, true);
    return units;
}

// Units without a choice: they only give a label.

const CUnits& UT_AtomicArea() {
    // No selection, factor or offset is passed from here on, so a value must already be in the
    // unit its label names.
    static const CUnits units = MakeSingleChoiceUnitType("UT_AtomicArea", IDS_UNIT_ATOMIC_AREA);
    return units;
}

const CUnits& UT_Density() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Density", IDS_UNIT_DENSITY);
    return units;
}

const CUnits& UT_Energy() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Energy", IDS_UNIT_ENERGY);
    return units;
}

const CUnits& UT_GraphicSize() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_GraphicSize", IDS_UNIT_GRAPHIC_SIZE);
    return units;
}

const CUnits& UT_InvalidUnits() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_InvalidUnits", IDS_UNIT_NONE);
    return units;
}

const CUnits& UT_Mass() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Mass", IDS_UNIT_MASS);
    return units;
}

const CUnits& UT_MolarEnergy() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_MolarEnergy", IDS_UNIT_MOLAR_ENERGY);
    return units;
}

const CUnits& UT_Percentage() {
    // No factor of 100 is applied here: a fraction of 0.5 has to be held as 50 to read as a
    // percentage.
    static const CUnits units = MakeSingleChoiceUnitType("UT_Percentage", IDS_UNIT_PERCENTAGE);
    return units;
}

const CUnits& UT_SurfaceArea() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_SurfaceArea", IDS_UNIT_SURFACE_AREA);
    return units;
}

const CUnits& UT_Time_Hours() {
    // Hours, minutes and seconds are three separate types, not choices of one selection. Moving a
    // value from one type to another changes only the label, so the caller must apply the 60 or
    // 3600.
    static const CUnits units = MakeSingleChoiceUnitType("UT_Time_Hours", IDS_UNIT_HOURS);
    return units;
}

const CUnits& UT_Time_Minutes() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Time_Minutes", IDS_UNIT_MINUTES);
    return units;
}

const CUnits& UT_Time_Seconds() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Time_Seconds", IDS_UNIT_SECONDS);
    return units;
}

const CUnits& UT_Volume() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_Volume", IDS_UNIT_VOLUME);
    return units;
}

const CUnits& UT_Volume_STP() {
    // Differs from UT_Volume by its label alone; no conversion between a measured volume and its
    // STP volume takes place here.
    static const CUnits units = MakeSingleChoiceUnitType("UT_Volume_STP", IDS_UNIT_VOLUME_STP);
    return units;
}

const CUnits& UT_freeSpaceVolume() {
    static const CUnits units = MakeSingleChoiceUnitType("UT_freeSpaceVolume", IDS_UNIT_FREE_SPACE_VOLUME);
    return units;
}
