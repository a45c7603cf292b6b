/*
 * Pins the unit selections and the unit types built on them: names, choice identifiers, labels and
 * conversion numbers. A selection is one shared object holding the current choice, and a unit type
 * reads that choice when it converts or labels, so the tests move the selection first and then ask
 * the type. Conversion is linear, shown = internal * factor + offset, and the expected table is
 * written out here independently of the catalogue. Because the choices are shared state, each test
 * holds a ScopedUnitChoices while it changes them.
 */
#include "foundation/CUnitSelection.h"
#include "foundation/CUnits.h"
#include "foundation/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using SelectionFn = std::shared_ptr<CUnitSelection> (*)();

// The choice names are stored in users' .INI files: a changed text silently drops their choice.
// These are pinned; never edit them to make this test pass.
TEST(UnitCatalogue, SelectionNamesAndChoiceLabelsArePinned) {
    struct Case {
        SelectionFn selection;
        const char16_t* name;
        // Identifier and label in the order the selection lists them. The first entry is also the
        // one expected to be current before the test changes anything, so the order of a row
        // matters.
        std::vector<std::pair<int32_t, const char16_t*>> choices;
    };
    const Case cases[] = {
        {GetUnitSelectionAbsAnlTemp, u"AbsAnlTemp", {{57, u"K"}, {56, u"°C"}}},
        {GetUnitSelectionAbsTemp, u"AbsTemp", {{54, u"K"}, {53, u"°C"}}},
        {GetUnitSelectionBJHPoreDim, u"BJHPoreDim", {{29, u"Width"}, {30, u"Radius"}, {31, u"Diameter"}}},
        {GetUnitSelectionPoresize, u"Poresize", {{2, u"Diameter"}, {3, u"Radius"}}},
        {GetUnitSelectionGasAdsorbed, u"GasAdsorbed", {{26, u"mmol/g"}, {27, u"cm³/g STP"}, {28, u"µmol/g"}}},
        {GetUnitSelectionGasPressure, u"GasPressure",
         {{32, u"kPa"}, {33, u"mbar"}, {34, u"mmHg"}, {35, u"atm"}, {36, u"bar"}, {37, u"psi"}}},
        {GetUnitSelectionGasPressureSym, u"GasPressureSym", {{38, u"P/Po"}, {39, u"p/p°"}}},
        {GetUnitSelectionGaugePressure, u"GaugePressure", {{12, u"psig"}, {21, u"kPag"}}},
        {GetUnitSelectionIntrusion, u"Intrusion", {{66, u"cm³/g"}, {67, u"mm³/g"}}},
        {GetUnitSelectionLength, u"Length", {{1, u"Å"}, {0, u"nm"}, {18, u"µm"}}},
    };
    ScopedUnitChoices restore;
    for (const auto& c : cases) {
        auto selection = c.selection();
        // Two calls must give the same object. With separate objects, a choice set through one
        // would not be seen by code asking through the other.
        EXPECT_EQ(selection, c.selection()) << "one object per accessor";
        EXPECT_EQ(selection->GetName(), CStr(c.name));
        // This has to be fatal: the loop below indexes GetChoices() by the expected count and
        // would run past a shorter list.
        ASSERT_EQ(selection->GetChoices().size(), c.choices.size()) << selection->GetName().ToUtf8();
        EXPECT_EQ(selection->GetCurrent(), c.choices.front().first);
        for (std::size_t i = 0; i < c.choices.size(); ++i) {
            EXPECT_EQ(selection->GetChoices()[i].identifier, c.choices[i].first);
            // The label belongs to the current choice, so each choice is made current before its
            // text is compared.
            selection->SetCurrent(c.choices[i].first);
            EXPECT_EQ(selection->GetChoiceLabel(), CStr(c.choices[i].second)) << selection->GetName().ToUtf8();
        }
    }
}

// The expected behaviour of a unit type under one choice: shown = internal * factor + offset. The
// °C row of UT_AbsTemp has factor 1 and offset -T, so an internal 300 is shown as about 26.85.
struct Entry {
    int32_t choice;
    const char16_t* label;
    double factor;
    double offset;
};

// One unit type with its accessor, the selection that drives it and a row for each conversion it
// should have. The name is compared with the type's own name as well as being used in failure
// traces.
struct TypeCase {
    const char* name;
    const CUnits& (*units)();
    SelectionFn selection;  // null: a single-choice type
    std::vector<Entry> entries;
};

// 273.15 rounded to single precision and written out as a double. Plain 273.15 differs by about
// 6e-6, which the comparisons below would reject.
const double T = 273.1499938964844;
// Factors from mmHg in the order kPa, mbar, mmHg, atm, bar, psi, which is the order of choices 32
// to 37. For psi, 760 mmHg * 14.696 / 760 gives 14.696.
const double P[6] = {0.1333224, 1.333224, 1.0, 1 / 760.0, 0.00133322, 14.696 / 760};
// The same order for the two rate types, whose kPa and mbar factors have one digit less than those
// in P. The difference is far above the tolerance of the comparisons, so the two lists can't be
// merged.
const double Q[6] = {0.133322, 1.33322, 1.0, 1 / 760.0, 0.00133322, 14.696 / 760};

// Builds the six pressure rows from one factor list. The shape function turns a plain factor into
// the factor and offset of the type at hand; P is used unless the caller passes another list.
std::vector<Entry> Pressures(const char16_t* const (&labels)[6], const std::function<Entry(int, double)>& shape,
                             const double (&list)[6] = P) {
    std::vector<Entry> entries;
    for (int i = 0; i < 6; ++i) {
        Entry e = shape(i, list[i]);
        // Choice and label are filled in here, so whatever the shape function put there is
        // overwritten. Index 0 becomes choice 32 (kPa) and index 5 choice 37 (psi).
        e.choice = 32 + i;
        e.label = labels[i];
        entries.push_back(e);
    }
    return entries;
}

// Shape for types that are proportional to pressure: the factor is used as it is, without an
// offset.
Entry Scaled(int, double f) { return {0, nullptr, f, 0.0}; }

std::vector<TypeCase> Catalogue() {
    const char16_t* const pressure[6] = {u"kPa", u"mbar", u"mmHg", u"atm", u"bar", u"psi"};
    const char16_t* const none[6] = {u"", u"", u"", u"", u"", u""};
    // How the numbers follow from the plain factor f: an inverse type uses 1/f, so 1/atm has 760;
    // a square root uses √f; a logarithm keeps factor 1 and moves f into the offset, since ln(x *
    // f) = ln x + ln f. Temperature differences and rates carry no offset, and UT_AbsTempInternalC
    // is held in °C, so there K adds T. UT_GasVacLevel has rows for only three of its selection's
    // six choices.
    return {
        {"UT_AbsAnlTemp", UT_AbsAnlTemp, GetUnitSelectionAbsAnlTemp, {{57, u"K", 1, 0}, {56, u"°C", 1, -T}}},
        {"UT_AbsTemp", UT_AbsTemp, GetUnitSelectionAbsTemp, {{54, u"K", 1, 0}, {53, u"°C", 1, -T}}},
        {"UT_AbsTempInternalC", UT_AbsTempInternalC, GetUnitSelectionAbsTemp, {{54, u"K", 1, T}, {53, u"°C", 1, 0}}},
        {"UT_AbsTempRate", UT_AbsTempRate, GetUnitSelectionAbsTemp, {{54, u"K/min", 1, 0}, {53, u"°C/min", 1, 0}}},
        {"UT_RelTemp", UT_RelTemp, GetUnitSelectionAbsTemp, {{54, u"K", 1, 0}, {53, u"°C", 1, 0}}},
        {"UT_GasPressure", UT_GasPressure, GetUnitSelectionGasPressure, Pressures(pressure, Scaled)},
        {"UT_GasPressureInv", UT_GasPressureInv, GetUnitSelectionGasPressure,
         {{32, u"1/kPa", 1 / 0.1333224, 0}, {33, u"1/mbar", 1 / 1.333224, 0}, {34, u"1/mmHg", 1, 0},
          {35, u"1/atm", 760, 0}, {36, u"1/bar", 1 / 0.00133322, 0}, {37, u"1/psi", 760 / 14.696, 0}}},
        {"UT_GasPressureRate", UT_GasPressureRate, GetUnitSelectionGasPressure,
         Pressures({u"kPa/s", u"mbar/s", u"mmHg/s", u"atm/s", u"bar/s", u"psi/s"}, Scaled, Q)},
        {"UT_GasPressureRateMin", UT_GasPressureRateMin, GetUnitSelectionGasPressure,
         Pressures({u"kPa/min", u"mbar/min", u"mmHg/min", u"atm/min", u"bar/min", u"psi/min"}, Scaled, Q)},
        {"UT_GasSqrtPressure", UT_GasSqrtPressure, GetUnitSelectionGasPressure,
         Pressures({u"√kPa", u"√mbar", u"√mmHg", u"√atm", u"√bar", u"√psi"},
                   [](int, double f) { return Entry{0, nullptr, std::sqrt(f), 0}; })},
        {"UT_GasLnPressure", UT_GasLnPressure, GetUnitSelectionGasPressure,
         Pressures(none, [](int, double f) { return Entry{0, nullptr, 1, std::log(f)}; })},
        {"UT_GasLogPressure", UT_GasLogPressure, GetUnitSelectionGasPressure,
         Pressures(none, [](int, double f) { return Entry{0, nullptr, 1, std::log10(f)}; })},
        {"UT_GasVacLevel", UT_GasVacLevel, GetUnitSelectionGasPressure,
         {{32, u"kPa", 0.133322, 0}, {33, u"mbar", 1.33322, 0}, {34, u"mmHg", 1, 0}}},
        {"UT_GaugePressure", UT_GaugePressure, GetUnitSelectionGaugePressure,
         {{12, u"psig", 1, 0}, {21, u"kPag", 6.8947332607512255, 0}}},
        {"UT_GasPressureSym", UT_GasPressureSym, GetUnitSelectionGasPressureSym, {{38, u"P", 1, 0}, {39, u"p", 1, 0}}},
        {"UT_GasPo", UT_GasPo, GetUnitSelectionGasPressureSym, {{38, u"Po", 1, 0}, {39, u"p°", 1, 0}}},
        {"UT_RelativePressure", UT_RelativePressure, GetUnitSelectionGasPressureSym,
         {{38, u"P/Po", 1, 0}, {39, u"p/p°", 1, 0}}},
        {"UT_InvRelativePressure", UT_InvRelativePressure, GetUnitSelectionGasPressureSym,
         {{38, u"Po/P", 1, 0}, {39, u"p°/p", 1, 0}}},
        {"UT_GasAmountAdsorbed", UT_GasAmountAdsorbed, GetUnitSelectionGasAdsorbed,
         {{26, u"mmol/g", 1 / 22.414, 0}, {27, u"cm³/g STP", 1, 0}, {28, u"µmol/g", 1000 / 22.414, 0}}},
        {"UT_GasAmountAdsorbedAbs", UT_GasAmountAdsorbedAbs, GetUnitSelectionGasAdsorbed,
         {{26, u"mmol", 1 / 22.414, 0}, {27, u"cm³ STP", 1, 0}, {28, u"µmol", 1000 / 22.414, 0}}},
        {"UT_GasAmountAdsorbedInv", UT_GasAmountAdsorbedInv, GetUnitSelectionGasAdsorbed,
         {{26, u"g/mmol", 22.414, 0}, {27, u"g/cm³ STP", 1, 0}, {28, u"g/µmol", 0.022414, 0}}},
        {"UT_GasLogAmountAdsorbed", UT_GasLogAmountAdsorbed, GetUnitSelectionGasAdsorbed,
         {{26, u"", 1, std::log10(1 / 22.414)}, {27, u"", 1, 0}, {28, u"", 1, std::log10(1000 / 22.414)}}},
        {"UT_SmallLength", UT_SmallLength, GetUnitSelectionLength,
         {{1, u"Å", 1, 0}, {0, u"nm", 0.1, 0}, {18, u"µm", 0.0001, 0}}},
        {"UT_SmallLength_Inv", UT_SmallLength_Inv, GetUnitSelectionLength,
         {{1, u"/Å", 1, 0}, {0, u"/nm", 10, 0}, {18, u"/µm", 10000, 0}}},
        {"UT_DifferentialArea", UT_DifferentialArea, GetUnitSelectionLength,
         {{1, u"m²/g·Å", 1, 0}, {0, u"m²/g·nm", 10, 0}, {18, u"m²/g·µm", 10000, 0}}},
        {"UT_DifferentialVolume", UT_DifferentialVolume, GetUnitSelectionLength,
         {{1, u"cm³/g·Å", 1, 0}, {0, u"cm³/g·nm", 10, 0}, {18, u"cm³/g·µm", 10000, 0}}},
        {"UT_BJHPoreDim", UT_BJHPoreDim, GetUnitSelectionBJHPoreDim,
         {{29, u"Width", 1, 0}, {30, u"Radius", 0.5, 0}, {31, u"Diameter", 1, 0}}},
        {"UT_BJHPoreDim_Inv", UT_BJHPoreDim_Inv, GetUnitSelectionBJHPoreDim,
         {{29, u"Width", 1, 0}, {30, u"Radius", 2, 0}, {31, u"Diameter", 1, 0}}},
        {"UT_CircleArea", UT_CircleArea, GetUnitSelectionPoresize, {{2, u"Diameter", 1, 0}, {3, u"Radius", 0.5, 0}}},
        {"UT_IntrusionSpecific", UT_IntrusionSpecific, GetUnitSelectionIntrusion,
         {{66, u"cm³/g", 1, 0}, {67, u"mm³/g", 1000, 0}}},
        {"UT_AtomicArea", UT_AtomicArea, nullptr, {{0, u"nm²", 1, 0}}},
        {"UT_Density", UT_Density, nullptr, {{0, u"g/cm³", 1, 0}}},
        {"UT_Energy", UT_Energy, nullptr, {{0, u"J", 1, 0}}},
        {"UT_GraphicSize", UT_GraphicSize, nullptr, {{0, u"in", 1, 0}}},
        {"UT_InvalidUnits", UT_InvalidUnits, nullptr, {{0, u"", 1, 0}}},
        {"UT_Mass", UT_Mass, nullptr, {{0, u"g", 1, 0}}},
        {"UT_MolarEnergy", UT_MolarEnergy, nullptr, {{0, u"kJ/mol", 1, 0}}},
        {"UT_Percentage", UT_Percentage, nullptr, {{0, u"%", 1, 0}}},
        {"UT_SurfaceArea", UT_SurfaceArea, nullptr, {{0, u"m²/g", 1, 0}}},
        {"UT_Time_Hours", UT_Time_Hours, nullptr, {{0, u"h", 1, 0}}},
        {"UT_Time_Minutes", UT_Time_Minutes, nullptr, {{0, u"min", 1, 0}}},
        {"UT_Time_Seconds", UT_Time_Seconds, nullptr, {{0, u"s", 1, 0}}},
        {"UT_Volume", UT_Volume, nullptr, {{0, u"cm³/g", 1, 0}}},
        {"UT_Volume_STP", UT_Volume_STP, nullptr, {{0, u"cm³ STP", 1, 0}}},
        {"UT_freeSpaceVolume", UT_freeSpaceVolume, nullptr, {{0, u"cm³", 1, 0}}},
    };
}

// Walks the whole table: each type's identity and structure are checked first, then each of its
// rows is made current and converted in both directions.
TEST(UnitCatalogue, EveryUnitTypeConvertsAndLabelsByItsTable) {
    ScopedUnitChoices restore;
    const auto catalogue = Catalogue();
    // The count guards the table itself, so a row lost or added by accident is noticed. A new unit
    // type needs both its row and a new number here.
    ASSERT_EQ(catalogue.size(), 45u);
    for (const auto& type : catalogue) {
        SCOPED_TRACE(type.name);
        const CUnits& units = type.units();
        EXPECT_EQ(&units, &type.units());
        // Fatal because front() on the next line needs an element. Each type in the table is
        // expected to consist of exactly one simple unit.
        ASSERT_EQ(units.GetSimpleUnits().size(), 1u);
        const auto& simple = *units.GetSimpleUnits().front();
        EXPECT_EQ(simple.name, type.name);
        // Compared with the rows of the table and not with the selection's choices: UT_GasVacLevel
        // has three conversions although its selection offers six.
        EXPECT_EQ(simple.conversions.size(), type.entries.size());
        EXPECT_EQ(simple.selection, type.selection ? type.selection() : nullptr);
        for (const auto& e : type.entries) {
            SCOPED_TRACE(e.choice);
            // A single-choice type has no selection to move; its row's choice of 0 then serves
            // only the trace.
            if (type.selection) type.selection()->SetCurrent(e.choice);
            // Zero isolates the offset, one shows factor plus offset, and the other two catch
            // errors in scale and sign. Under °C, 0 must show as -T and 1 as 1 - T.
            for (double x : {0.0, 1.0, 123.456, -7.5}) {
                const double shown = units.ToDisplay(x);
                EXPECT_DOUBLE_EQ(shown, x * e.factor + e.offset);
                // The way back can't be exact: adding and removing an offset near 273 rounds away
                // low digits. The allowance grows with the value, from 1e-12 at 0 to about 1.2e-10
                // at 123.456, and the added 1 keeps it from vanishing at zero.
                EXPECT_NEAR(units.ToInternal(shown), x, 1e-12 * (1 + std::fabs(x)));
            }
            // The factor is reported without the offset, so °C gives 1 here although its
            // conversion also subtracts T.
            EXPECT_DOUBLE_EQ(units.GetFactor(), e.factor);
            EXPECT_EQ(units.GetLabel(), CStr(e.label));
        }
    }
}

// Spells out conversions that can be checked by hand, apart from the table above. Each block sets
// a selection first; the types below it follow that choice until the next SetCurrent on the same
// selection.
TEST(UnitCatalogue, WorkedExamples) {
    ScopedUnitChoices restore;
    auto pressure = GetUnitSelectionGasPressure();
    // Choice 35 is atm, so 760 mmHg is shown as 1; under 37, psi, the same pressure gives 14.696.
    pressure->SetCurrent(35);
    EXPECT_DOUBLE_EQ(UT_GasPressure().ToDisplay(760.0), 1.0);
    pressure->SetCurrent(37);
    EXPECT_DOUBLE_EQ(UT_GasPressure().ToDisplay(760.0), 14.696);
    pressure->SetCurrent(36);
    // P and Q agree on the bar factor, so the pressure and both rates must give the same number.
    // EXPECT_EQ asks for the exact double, not a near one.
    for (const CUnits* u : {&UT_GasPressure(), &UT_GasPressureRate(), &UT_GasPressureRateMin()})
        EXPECT_EQ(u->ToDisplay(1.0), 0.00133322);
    EXPECT_EQ(UT_GasPressureInv().ToDisplay(1.0), 1 / 0.00133322);
    // Choice 32 is kPa. The input is already a logarithm: ln 760 is about 6.6333, the offset ln
    // 0.1333224 about -2.0150, and the sum 4.6183 is the logarithm of about 101.325 kPa.
    pressure->SetCurrent(32);
    EXPECT_DOUBLE_EQ(UT_GasLnPressure().ToDisplay(std::log(760.0)), std::log(760.0 * 0.1333224));

    // Under kPag, 14.696 * 6.8947332607512255 comes to 101.325.
    GetUnitSelectionGaugePressure()->SetCurrent(21);
    EXPECT_DOUBLE_EQ(UT_GaugePressure().ToDisplay(14.696), 101.325);
    GetUnitSelectionGasAdsorbed()->SetCurrent(26);
    EXPECT_DOUBLE_EQ(UT_GasAmountAdsorbed().ToDisplay(22.414), 1.0);
    GetUnitSelectionGasAdsorbed()->SetCurrent(28);
    EXPECT_DOUBLE_EQ(UT_GasAmountAdsorbed().ToDisplay(22.414), 1000.0);
    // Lengths are held in Å: 10 Å are 1 nm under choice 0 and 0.001 µm under choice 18.
    GetUnitSelectionLength()->SetCurrent(0);
    EXPECT_DOUBLE_EQ(UT_SmallLength().ToDisplay(10.0), 1.0);
    GetUnitSelectionLength()->SetCurrent(18);
    EXPECT_DOUBLE_EQ(UT_SmallLength().ToDisplay(10.0), 0.001);
    // Choice 54 is K. An internal 0 °C must show exactly the single-precision offset, so EXPECT_EQ
    // is used without a tolerance.
    GetUnitSelectionAbsTemp()->SetCurrent(54);
    EXPECT_EQ(UT_AbsTempInternalC().ToDisplay(0.0), 273.1499938964844);
    EXPECT_TRUE(UT_GasPressure().IsEqual(UT_GasPressure()));
}

} // namespace
