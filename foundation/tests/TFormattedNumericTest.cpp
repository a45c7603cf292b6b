/*
 * Checks how quantities are parsed, held to their limits and shown, and pins the descriptors
 * behind them. A quantity holds a value in its internal unit and refers to a descriptor with
 * format, limits and default; conversion happens on the way to text. The unit shown comes from
 * shared selections, so SetCurrent affects whatever is formatted afterwards. Tests that switch
 * units use the QuantityTest fixture, and the last ones cover generic descriptors, cell
 * placeholders and integer types.
 */
#include "foundation/CTableCellText.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitsContext.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace {

// Googletest builds a fresh fixture for each test, so both scopes open before the test body and
// close after it, the unit choices before the locale.
class QuantityTest : public ::testing::Test {
protected:
    LocaleScope m_locale{"C"};
    ScopedUnitChoices m_restoreChoices;
};

TEST_F(QuantityTest, TypedValuesAreClampedOnlyWhenTheyShowInsideTheLimits) {
    struct Case {
        const char16_t* typed;
        double stored;
    };
    // The limits of DSampleMass are 0.0001 and 999.9999 with four decimals, and they are compared
    // with the rounded value. A value outside them, such as -3, is stored as typed, so FromText
    // does not guarantee a value within the limits.
    const Case cases[] = {
        {u"999.99996", 999.99996},  // shows as 1000.0000: outside, kept as typed for the editor to report
        {u"0.00009", 0.0001},       // shows as the lower limit: inside, clamped onto it
        {u"5", 5.0},
        {u"-3", -3.0},
    };
    for (const auto& c : cases) {
        DSampleMass mass;
        EXPECT_EQ(mass.FromText(c.typed), c.stored) << CStr(c.typed).ToUtf8();
        EXPECT_EQ(mass.Get(), c.stored);
    }
    DSampleMass mass;
    // The check judges what would be shown, not the raw number: 0.00009 lies below the limit yet
    // shows as 0.0001 and passes.
    EXPECT_FALSE(mass.GetDesc().IsWithinLimits(999.99996));
    EXPECT_TRUE(mass.GetDesc().IsWithinLimits(0.00009));

    DPressureRel relative;
    // With nine decimals this shows as 1.000000000, which is the upper limit, so the excess is
    // clamped away.
    EXPECT_EQ(relative.FromText(u"1.0000000004"), 1.0);
}

TEST_F(QuantityTest, UnparsableTextKeepsTheValue) {
    DSampleMass mass(2.5);
    EXPECT_EQ(mass.FromText(u"2,5kg"), 2.5);
    std::size_t end = 0;
    // TryParse must leave the output alone when it fails; -1 makes any write visible.
    double out = -1;
    EXPECT_FALSE(mass.TryParse(u"x", end, out));
    EXPECT_EQ(out, -1);

    UISoakTime soak;
    EXPECT_EQ(soak.FromText(u"-5"), 10);
    EXPECT_EQ(soak.FromText(u"20"), 20);
    EXPECT_EQ(soak.FromText(u"10001"), 10001) << "outside as displayed: kept";
}

TEST_F(QuantityTest, FormattingWithUnits) {
    GetUnitSelectionGasPressure()->SetCurrent(34);
    // With selection 34 the internal 760 shows unchanged as 760.00 mmHg, so gas pressures are held
    // in mmHg.
    DPressure2 pressure(760.0);
    EXPECT_EQ(pressure.Format().ToUtf8(), "760.00");
    // Entry text is padded to the entry width, 7 for this type, which puts one blank before the
    // six characters.
    EXPECT_EQ(pressure.FormatForEntry().ToUtf8(), " 760.00");
    EXPECT_EQ(pressure.FormatWithUnit().ToUtf8(), "760.00 mmHg");
    // Naming a unit replaces only the unit text; the number is still the one for the current
    // selection and is not converted to atm.
    EXPECT_EQ(pressure.FormatWithUnit(res::IDS_UNIT_ATM).ToUtf8(), "760.00 atm");
    EXPECT_EQ(DAdsorbateMolWeight(28.01).FormatWithUnit().ToUtf8(), "28.01 ") << "the blank stays";
    // The comparison is made at the two decimals shown: 760.01 differs from 760.00, while 760.001
    // shows the same text.
    EXPECT_TRUE(pressure.DiffersWhenShown(760.01));
    EXPECT_FALSE(pressure.DiffersWhenShown(760.001));

    GetUnitSelectionGasPressure()->SetCurrent(32);
    // The decimals follow the unit as well: 760.00 mmHg becomes 101.325 kPa with three decimals.
    EXPECT_EQ(pressure.FormatWithUnit().ToUtf8(), "101.325 kPa");
    GetUnitSelectionAbsTemp()->SetCurrent(54);
    // This type holds degrees Celsius internally, so 26.85 becomes 26.85 + 273.15 = 300 K.
    EXPECT_EQ(DCelsius0(26.85).FormatWithUnit().ToUtf8(), "300 K");
}

// A quantity in scientific form is a value someone set: its text shows at least its style's
// decimals and every digit the value holds, up to six significant digits, in the unit shown. A
// value that is no short number there (one set in another unit) keeps the style's decimals.
// The number format itself, which result columns use, keeps its decimals.
TEST_F(QuantityTest, ScientificQuantitiesShowTheDigitsTheyHold) {
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa
    const auto& kPa = UT_GasPressure();
    // Builds a scientific descriptor whose entry and text styles may ask for different decimals.
    // The entry width of 9 leaves one blank before a text such as 1.34e-03.
    const auto desc = [&](int32_t entryDecimals, int32_t textDecimals) {
        SNumberStyle entry, text;
        entry.width = 9;
        entry.decimals = entryDecimals;
        entry.notation = text.notation = NOTATION_SCIENTIFIC;
        text.decimals = textDecimals;
        return TNumericDesc<double>{SNumericFormat(kPa, entry, text), 0.0, 1000.0, 0.01};
    };
    // Quantities refer to their descriptor instead of copying it, so these must outlive every
    // quantity built from them below.
    const TNumericDesc<double> two = desc(2, 2), one = desc(1, 1), none = desc(2, 0);
    struct Case {
        const char* locale;
        const TNumericDesc<double>& desc;
        double shown;  // kPa, or NaN: `internal` as it stands
        double internal;
        const char* text;
    };
    // Marks the row whose internal value is used directly. NaN equals nothing, itself included, so
    // the loop has to test for it with isnan.
    const double asStored = std::numeric_limits<double>::quiet_NaN();
    // 0.001335 needs three decimals and gets them although its style asks for two, while 0.5 is
    // filled up to 5.00e-01. 0.00123456 has six significant digits and shows them all; 0.001234567
    // has seven and falls back to two decimals.
    const Case cases[] = {
        {"C", two, 0.00133, 0, "1.33e-03"},
        {"C", two, 0.001335, 0, "1.335e-03"},
        {"C", two, 0.5, 0, "5.00e-01"},
        {"C", two, 0.00123456, 0, "1.23456e-03"},
        // Seven significant digits are more than anyone sets: the style's own.
        {"C", two, 0.001234567, 0, "1.23e-03"},
        // 0.01 mmHg is 1.333224e-03 kPa.
        {"C", two, asStored, 0.01, "1.33e-03"},
        {"C", one, 0.0133, 0, "1.33e-02"},
        {"C", one, 0.05, 0, "5.0e-02"},
        // The digits a value holds, whatever decimals its style asks for.
        {"C", none, 0.00133, 0, "1.33e-03"},
        {"de_DE.UTF-8", two, 0.001335, 0, "1,335e-03"},
        {"C", two, 0.0, 0, "0.00e+00"},
    };
    for (const Case& c : cases) {
        // The locale changes per row, because the decimal separator is taken from it when the text
        // is made.
        LocaleScope scope(c.locale);
        const TFormattedNumeric<double> q(c.desc, std::isnan(c.shown) ? c.internal : kPa.ToInternal(c.shown));
        EXPECT_EQ(q.Format().ToUtf8(), c.text) << c.shown << " " << c.locale;
    }
    const TFormattedNumeric<double> typed(two, kPa.ToInternal(0.001336));
    EXPECT_EQ(typed.FormatWithUnit().ToUtf8(), "1.336e-03 kPa");
    // Only the quantity's own text shows all its digits. The entry text and the plain number
    // format below round 1.336 to 1.34 by the style's decimals.
    EXPECT_EQ(typed.FormatForEntry().ToUtf8(), " 1.34e-03");
    EXPECT_EQ(two.format.Format(typed.Get()).ToUtf8(), "1.34e-03");
    // The comparison uses the longer text: 1.336e-03 and 1.34e-03 differ here, though both would
    // read 1.34e-03 as entry text.
    EXPECT_TRUE(typed.DiffersWhenShown(kPa.ToInternal(0.00134)));
}

TEST(QuantityTypes, EachTypeBindsItsOwnDescriptorWithItsDefaultInsideItsLimits) {
    LocaleScope locale("C");
    struct Case {
        const char* name;
        const TNumericDesc<double>& desc;
        // A fresh object of each type is copied into the common base type. The copy still refers
        // to the same descriptor, which is what the address check in the loop relies on.
        TFormattedNumeric<double> fresh;
    };
// Spells the type once and derives from it the name for failure messages, the descriptor and a
// default-constructed object.
#define QUANTITY(T) Case{#T, T::Descriptor(), T()}
    const Case cases[] = {
        QUANTITY(DActiveGasPctConc), QUANTITY(DAdsorbateCSArea), QUANTITY(DAdsorbateMolWeight),
        QUANTITY(DBETTransform), QUANTITY(DCalPressure1000Scale), QUANTITY(DCelsius0), QUANTITY(DDCF),
        QUANTITY(DGasMixturePercent), QUANTITY(DHardSphereDiameter), QUANTITY(DHeatOfAdsorption),
        QUANTITY(DHeatingMantleRampRate), QUANTITY(DKelvin2), QUANTITY(DLength), QUANTITY(DMC1000Torr),
        QUANTITY(DMCServoTarget0), QUANTITY(DMCServoTarget), QUANTITY(DMFCGasConstant), QUANTITY(DManifoldPress),
        QUANTITY(DNonIdeality), QUANTITY(DPoPress), QUANTITY(DPressure0), QUANTITY(DPressure2), QUANTITY(DPressure4),
        QUANTITY(DPressureAbsFull), QUANTITY(DPressureRel), QUANTITY(DPsatTemperature), QUANTITY(DDVCalVac),
        QUANTITY(DSampleDensity), QUANTITY(DSampleMass), QUANTITY(DServoTarget3), QUANTITY(DServoTarget),
        QUANTITY(DThermalConductivity), QUANTITY(DVacSet), QUANTITY(DVaporParamA), QUANTITY(DVaporParamB),
        QUANTITY(DVaporParamC), QUANTITY(DVaporTemperature), QUANTITY(NRSDefaults::DRSBitmapHeight),
        QUANTITY(NRSDefaults::DRSBitmapWidth), QUANTITY(DGeneric0), QUANTITY(DGeneric1), QUANTITY(DGeneric4),
        QUANTITY(DGeneric6)};
#undef QUANTITY
    const TNumericDesc<double>* previous = nullptr;
    for (const auto& c : cases) {
        EXPECT_EQ(&c.fresh.GetDesc(), &c.desc) << c.name;
        // Compares addresses with the row before, so neighbouring types that shared one descriptor
        // would be caught.
        EXPECT_NE(&c.desc, previous) << c.name;
        EXPECT_EQ(c.fresh.Get(), c.desc.defaultValue) << c.name;
        EXPECT_LE(c.desc.lowerLimit, c.desc.upperLimit) << c.name;
        EXPECT_TRUE(c.desc.IsWithinLimits(c.desc.defaultValue)) << c.name;
        // A text width of 0 means no padding: only the entry form is filled up with blanks, while
        // both forms have the same decimals.
        EXPECT_EQ(c.desc.format.textStyle.width, 0) << c.name;
        EXPECT_EQ(c.desc.format.textStyle.decimals, c.desc.format.entryStyle.decimals) << c.name;
        previous = &c.desc;
    }
    static_assert(std::is_base_of_v<TFormattedNumeric<double>, DSampleMass>);
    static_assert(std::is_base_of_v<TFormattedNumeric<uint16_t>, UIRampRate>);
    // The types must be distinct classes, not aliases of one class that differ only in their
    // descriptor.
    EXPECT_NE(typeid(DPressure0), typeid(DPressure2));
    EXPECT_EQ(UIRampRate().Get(), 10);
    EXPECT_EQ(GetPassFailLimitDesc().format.entryStyle.width, 11);
}

// The quantity types as the table of the product fixes them: unit type, entry width, decimals,
// limits and default, row by row.
TEST(QuantityTypes, TableIsPinned) {
    // For double, min() is the smallest positive normal value, so lowest() is needed for the most
    // negative one.
    constexpr double kLowest = std::numeric_limits<double>::lowest();
    constexpr double kHighest = std::numeric_limits<double>::max();
    struct Row {
        const char* name;
        const TNumericDesc<double>* desc;
        CUnits units;
        int32_t width, decimals;
        double lower, upper, defaultValue;
    };
    // Limits and defaults are compared exactly, without tolerance, so each literal has to name the
    // same double as the descriptor. A deliberate change to a descriptor needs the same change in
    // its row.
    const Row rows[] = {
        {"DActiveGasPctConc", &DActiveGasPctConc::Descriptor(), UT_Percentage(), 7, 3, 0, 100, 0},
        {"DAdsorbateCSArea", &DAdsorbateCSArea::Descriptor(), UT_AtomicArea(), 6, 3, 0.001, 99.999, 0.162},
        {"DAdsorbateMolWeight", &DAdsorbateMolWeight::Descriptor(), GetNoUnits(), 7, 2, 2, 1000, 28.01},
        {"DBETTransform", &DBETTransform::Descriptor(), UT_GasAmountAdsorbedInv(), 9, 6, 0, 99.999999, 1},
        {"DCalPressure1000Scale", &DCalPressure1000Scale::Descriptor(), UT_GasPressure(), 7, 2, 500, 1000, 760},
        {"DCelsius0", &DCelsius0::Descriptor(), UT_AbsTempInternalC(), 4, 0, 0, 1000, 0},
        {"DDCF", &DDCF::Descriptor(), GetNoUnits(), 9, 7, 0.0000001, 1, 0.0015468},
        {"DGasMixturePercent", &DGasMixturePercent::Descriptor(), UT_Percentage(), 8, 4, 0, 100, 0},
        {"DHardSphereDiameter", &DHardSphereDiameter::Descriptor(), UT_SmallLength(), 4, 1, 1, 10, 3.86},
        {"DHeatOfAdsorption", &DHeatOfAdsorption::Descriptor(), UT_MolarEnergy(), 8, 3, 0.001, 1000, 1},
        {"DHeatingMantleRampRate", &DHeatingMantleRampRate::Descriptor(), UT_AbsTempRate(), 4, 1, 0.1, 20, 10},
        {"DKelvin2", &DKelvin2::Descriptor(), UT_AbsTemp(), 7, 2, 0, 1000, 0},
        {"DLength", &DLength::Descriptor(), UT_SmallLength(), 8, 4, 0, 100, 1},
        {"DMC1000Torr", &DMC1000Torr::Descriptor(), UT_GasPressure(), 7, 2, 0, 1000, 0},
        {"DMCServoTarget0", &DMCServoTarget0::Descriptor(), UT_GasPressure(), 3, 0, 0, 925, 760},
        {"DMCServoTarget", &DMCServoTarget::Descriptor(), UT_GasPressure(), 5, 1, 0, 925, 760},
        {"DMFCGasConstant", &DMFCGasConstant::Descriptor(), GetNoUnits(), 5, 3, 0.01, 2, 1},
        {"DManifoldPress", &DManifoldPress::Descriptor(), UT_GasPressure(), 7, 2, 0.01, 7650, 925},
        {"DNonIdeality", &DNonIdeality::Descriptor(), GetNoUnits(), 10, 7, -1, 1, 0.000062},
        {"DPoPress", &DPoPress::Descriptor(), UT_GasPressure(), 10, 3, 0.1, 999999, 760},
        {"DPressure0", &DPressure0::Descriptor(), UT_GasPressure(), 4, 0, 0, 1000, 0},
        {"DPressure2", &DPressure2::Descriptor(), UT_GasPressure(), 7, 2, 0, 1000, 0},
        {"DPressure4", &DPressure4::Descriptor(), UT_GasPressure(), 9, 4, 0, 1000, 0},
        {"DPressureAbsFull", &DPressureAbsFull::Descriptor(), UT_GasPressure(), 6, 0, 0, 380000, 760},
        {"DPressureRel", &DPressureRel::Descriptor(), UT_RelativePressure(), 11, 9, 0, 1, 1},
        {"DPsatTemperature", &DPsatTemperature::Descriptor(), UT_AbsAnlTemp(), 6, 2, 0, 999, 0},
        {"DDVCalVac", &DDVCalVac::Descriptor(), UT_GasVacLevel(), 2, 0, 1, 30, 1},
        {"DSampleDensity", &DSampleDensity::Descriptor(), UT_Density(), 6, 3, 0, 99.999, 1},
        {"DSampleMass", &DSampleMass::Descriptor(), UT_Mass(), 8, 4, 0.0001, 999.9999, 1},
        {"DServoTarget3", &DServoTarget3::Descriptor(), UT_GasPressure(), 8, 3, 0, 1000, 760},
        {"DServoTarget", &DServoTarget::Descriptor(), UT_GasPressure(), 6, 1, 0, 1000, 760},
        {"DThermalConductivity", &DThermalConductivity::Descriptor(), GetNoUnits(), 6, 2, 0.01, 100, 1},
        {"DVacSet", &DVacSet::Descriptor(), UT_GasVacLevel(), 3, 0, 1, 500, 10},
        {"DVaporParamA", &DVaporParamA::Descriptor(), GetNoUnits(), 9, 4, 0, 9999.9999, 0},
        {"DVaporParamB", &DVaporParamB::Descriptor(), GetNoUnits(), 9, 4, 0, 9999.9999, 0},
        {"DVaporParamC", &DVaporParamC::Descriptor(), GetNoUnits(), 9, 4, -400, 0, 0},
        {"DVaporTemperature", &DVaporTemperature::Descriptor(), UT_AbsTempInternalC(), 4, 1, 20, 43, 43},
        {"NRSDefaults::DRSBitmapHeight", &NRSDefaults::DRSBitmapHeight::Descriptor(), UT_GraphicSize(), 5, 3, 0.1, 7.5, 0.25},
        {"NRSDefaults::DRSBitmapWidth", &NRSDefaults::DRSBitmapWidth::Descriptor(), UT_GraphicSize(), 5, 3, 0.1, 7.5, 2},
        {"DGeneric0", &DGeneric0::Descriptor(), GetNoUnits(), 12, 0, kLowest, kHighest, 0},
        {"DGeneric1", &DGeneric1::Descriptor(), GetNoUnits(), 12, 1, kLowest, kHighest, 0},
        {"DGeneric4", &DGeneric4::Descriptor(), GetNoUnits(), 12, 4, kLowest, kHighest, 0},
        {"DGeneric6", &DGeneric6::Descriptor(), GetNoUnits(), 12, 6, kLowest, kHighest, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Units are compared with IsEqual, so the descriptor need not hold the same object as the
        // row.
        EXPECT_TRUE(r.desc->format.units.IsEqual(r.units));
        EXPECT_EQ(r.desc->format.entryStyle.width, r.width);
        EXPECT_EQ(r.desc->format.entryStyle.decimals, r.decimals);
        EXPECT_EQ(r.desc->format.textStyle.decimals, r.decimals);
        EXPECT_EQ(r.desc->lowerLimit, r.lower);
        EXPECT_EQ(r.desc->upperLimit, r.upper);
        EXPECT_EQ(r.desc->defaultValue, r.defaultValue);
    }
}

TEST(GenericNumericDesc, GrowsOnDemandAndKeepsEntries) {
    // Both references are held while the collection of descriptors grows, and must still name the
    // same entries afterwards. Quantities refer to descriptors by address, so an entry that moved
    // would leave them dangling.
    const TNumericDesc<double>& three = GetGenericNumericDesc(3);
    const TNumericDesc<double>& two = GetGenericNumericDesc(2);
    EXPECT_EQ(&GetGenericNumericDesc(3), &three);
    // Asks for far more decimals than before to force growth.
    GetGenericNumericDesc(12);
    EXPECT_EQ(&GetGenericNumericDesc(2), &two) << "growing keeps earlier entries in place";
    for (unsigned n = 0; n <= 3; ++n) {
        // Entry n has n decimals in its text, no padding, no unit and the full range of double as
        // limits.
        const auto& desc = GetGenericNumericDesc(n);
        EXPECT_EQ(desc.format.textStyle.decimals, static_cast<int32_t>(n));
        EXPECT_EQ(desc.format.entryStyle.width, 0);
        EXPECT_EQ(desc.lowerLimit, std::numeric_limits<double>::lowest());
        EXPECT_EQ(desc.upperLimit, std::numeric_limits<double>::max());
        EXPECT_TRUE(desc.format.units.IsEqual(GetNoUnits()));
    }
}

TEST_F(QuantityTest, PlaceholdersExpandInTheUnitsInForceWhenDrawn) {
    GetUnitSelectionGasPressure()->SetCurrent(34);
    // The cell keeps the quantities and the pattern, not finished text. A token with -v gives the
    // value alone and one with -u the unit alone, so the unit can be written once for both
    // numbers.
    const CTableCellText range(u"{%0-v%} to {%1-v%} {%0-u%}", {DPressure2(760.0), DPressure2(380.0)});
    const auto context = GetDefaultPlaceholderContext();
    EXPECT_EQ(context->ExpandNumericPlaceholders(range).ToUtf8(), "760.00 to 380.00 mmHg");
    GetUnitSelectionGasPressure()->SetCurrent(32);
    // The same cell object, expanded again, follows the new selection: 380 mmHg is about 50.6625
    // kPa and shows as 50.663.
    EXPECT_EQ(context->ExpandNumericPlaceholders(range).ToUtf8(), "101.325 to 50.663 kPa");

    // A bare index gives value and unit together. Index 1 has no quantity in this cell, and unit
    // tokens are not resolved by this call, so both remain as written.
    const CTableCellText one(u"{%0%}; {%1%}; {%US:GasPressure%}", {DPressure2(760.0)});
    EXPECT_EQ(context->ExpandNumericPlaceholders(one).ToUtf8(), "101.325 kPa; {%1%}; {%US:GasPressure%}")
        << "tokens that name nothing stay";
    EXPECT_EQ(context->GetName(), CStr(u"default"));
    // Repeated calls return the same context instead of building a new one.
    EXPECT_EQ(GetDefaultPlaceholderContext(), context);
}

TEST_F(QuantityTest, ContextsExpandUnitTokensByKey) {
    GetUnitSelectionGasPressure()->SetCurrent(33);
    // The first list serves {%US:...%} tokens with unit selections, the second serves {%UT:...%}
    // tokens with unit types. The lists are separate: P stands only in the first, so {%UT:P%} is
    // left as it is.
    const auto context = CUnitsContext::Create(u"test", {{u"P", GetUnitSelectionGasPressure()}},
                                               {{u"Rate", UT_GasPressureRate()}});
    // The rate unit follows the gas pressure selection too, giving mbar/s while mbar is selected.
    EXPECT_EQ(context->ExpandUnitTokens(u"[{%US:P%}] [{%UT:Rate%}] [{%UT:P%}]").ToUtf8(), "[mbar] [mbar/s] [{%UT:P%}]");
    EXPECT_EQ(GetUnitsContextGasLib()->GetName(), CStr(u"UnitsContextGasLib"));
    EXPECT_TRUE(GetUnitsContextGasLib()->GetSelections().empty());
    // The key Rate was given only to the local context above, so the free function does not find
    // it and keeps the token.
    EXPECT_EQ(ExpandUnitTokens(u"{%UT:Rate%}").ToUtf8(), "{%UT:Rate%}");
}

} // namespace

namespace {

// Makes a descriptor whose limits are the whole range of T, so a rejected text is rejected by the
// type and not by narrower limits. Entry and text share one style of width 6, so plain Format pads
// here as well.
template <class T>
TNumericDesc<T> IntegerDesc() {
    SNumberStyle style;
    style.width = 6;
    return TNumericDesc<T>{SNumericFormat(GetNoUnits(), style, style), std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max(), 0};
}

TEST(IntegerQuantities, ParseWithinTheirTypeOnly) {
    LocaleScope locale("en_US.UTF-8");
    // Both descriptors must outlive the quantities below, which refer to them.
    const auto shortDesc = IntegerDesc<int16_t>();
    const auto longDesc = IntegerDesc<uint32_t>();
    TFormattedNumeric<int16_t> small(shortDesc, 5);
    TFormattedNumeric<uint32_t> large(longDesc, 5);
    // 32767 and -32768 are the ends of the type; 32768 must fail instead of wrapping to -32768.
    // The comma in "1,000" is accepted as the digit grouping of en_US. Empty and blank texts fail
    // and do not read as 0.
    const std::tuple<const char16_t*, bool, int16_t> shortCases[] = {
        {u"32767", true, 32767}, {u"-32768", true, -32768}, {u"32768", false, 0}, {u"1,000", true, 1000},
        {u"1.5", false, 0}, {u"", false, 0}, {u" ", false, 0}};
    for (auto [text, ok, value] : shortCases) {
        std::size_t end = 0;
        // Starts at 5, a value that no row expects, so a failed parse that wrote to it would show.
        // The 0 in failing rows is not used.
        int16_t out = 5;
        EXPECT_EQ(small.TryParse(text, end, out), ok) << CStr(text).ToUtf8();
        EXPECT_EQ(out, ok ? value : 5);
    }
    // 4294967295 is the largest value that fits. "-1" must be refused, since converting it to
    // unsigned would yield that same number.
    const std::tuple<const char16_t*, bool, uint32_t> longCases[] = {
        {u"4294967295", true, 4294967295u}, {u"4294967296", false, 0}, {u"-1", false, 0}, {u"", false, 0}};
    for (auto [text, ok, value] : longCases) {
        std::size_t end = 0;
        uint32_t out = 5;
        EXPECT_EQ(large.TryParse(text, end, out), ok) << CStr(text).ToUtf8();
        EXPECT_EQ(out, ok ? value : 5u);
    }
    EXPECT_EQ(small.FromText(u"-12"), -12);
    // Three characters in a width of 6 leave three leading blanks.
    EXPECT_EQ(small.Format().ToUtf8(), "   -12");
}

} // namespace
