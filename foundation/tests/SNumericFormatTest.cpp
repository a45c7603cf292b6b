/*
 * Checks how numbers are written and read under a given locale and unit, and which characters a
 * set of filter classes lets through. An SNumericFormat joins a unit type with an entry style,
 * which FormatSigned pads to, and a text style, which Format uses. Parsing goes the other way,
 * from the shown unit to the internal one, and leaves the output untouched on failure. Locale and
 * unit choice are shared state, so the tests hold them in scope objects.
 */
#include "foundation/CUnitSelection.h"
#include "foundation/CharFilter.h"
#include "foundation/SNumericFormat.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

// Sets three fields and leaves the rest at their defaults; limits for the automatic notation are
// set by the test that needs them.
SNumberStyle Style(int32_t width, int32_t decimals, int32_t notation = NOTATION_FIXED) {
    SNumberStyle s;
    s.width = width;
    s.decimals = decimals;
    s.notation = notation;
    return s;
}

// Without units no conversion takes place, so the texts show the internal numbers themselves.
SNumericFormat Dimensionless(const SNumberStyle& entry, const SNumberStyle& text) {
    return SNumericFormat(GetNoUnits(), entry, text);
}

std::string Utf8(const CStr& s) { return s.ToUtf8(); }

TEST(NumericFormat, FormatsInTheNumberLocale) {
    const auto format = Dimensionless(Style(7, 2), Style(0, 2));
    struct Case {
        const char* locale;
        double value;
        const char* text;
    };
    // The value -1234567.125 is exact in binary, so two decimals is a true tie, and the expected
    // .12 is the rounding to the even digit.
    const Case cases[] = {
        {"C", 3.14159, "3.14"},
        {"C", 1234.5, "1234.50"},
        {"en_US.UTF-8", 1234.5, "1,234.50"},
        {"en_US.UTF-8", -1234567.125, "-1,234,567.12"},
        {"de_DE.UTF-8", 1234.5, "1.234,50"},
        {"de_DE.UTF-8", 3.14159, "3,14"},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(Utf8(format.Format(c.value)), c.text) << c.locale;
    }
}

TEST(NumericFormat, EntryStylePadsAndGrowsByOneForNegatives) {
    LocaleScope scope("C");
    const auto format = Dimensionless(Style(7, 2), Style(0, 2));
    // In width 7 the text 3.50 gets three spaces. The sign takes an extra column instead of one of
    // them, so -3.50 fills eight.
    EXPECT_EQ(Utf8(format.FormatSigned(3.5)), "   3.50");
    EXPECT_EQ(Utf8(format.FormatSigned(-3.5)), "   -3.50");
}

TEST(NumericFormat, PlanDigitsFollowsTheDisplayFactor) {
    ScopedUnitChoices restore;
    // The selection is reached through a shared accessor, so the change would outlive this test;
    // the restoring scope must exist before it.
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa, factor 0.1333224
    struct Case {
        const char* what;
        CUnits units;
        SNumberStyle style;
        int32_t width, decimals;
    };
    // A unit type with a single unit of factor f lets the cases try values right at a limit, such
    // as 6.99 and 7.
    const auto byFactor = [](double f) { return MakeUnitType("factor", nullptr, {{0, 0, f, 0.0}}, true); };
    // Width 7 with 2 decimals leaves four digits before the point, so the span is 9999. In kPa
    // that is 9999 x 0.1333224 = 1333: four digits, the point and three decimals make 8. With
    // factor 7 it is 69993: five digits, the point and one decimal make 7.
    const Case cases[] = {
        {"kPa: one decimal more, span 9999 x f needs 4 digits", UT_GasPressure(), Style(7, 2), 8, 3},
        {"factor 1", byFactor(1.0), Style(7, 2), 7, 2},
        {"factor 7: one decimal less, span needs 5 digits", byFactor(7.0), Style(7, 2), 7, 1},
        {"factor 1/7", byFactor(1.0 / 7.0), Style(7, 2), 8, 3},
        {"just below 7", byFactor(6.99), Style(7, 2), 8, 2},
        {"factor 1000, no decimals left", byFactor(1000.0), Style(7, 2), 7, 0},
        {"decimals capped at width - 2", byFactor(0.0001), Style(5, 2), 2, 3},
        {"no width stays no width", byFactor(0.1333224), Style(0, 2), 0, 3},
    };
    for (const auto& c : cases) {
        const SNumericFormat format(c.units, c.style, c.style);
        const SNumberStyle planned = format.PlanDigits(c.style);
        EXPECT_EQ(planned.width, c.width) << c.what;
        EXPECT_EQ(planned.decimals, c.decimals) << c.what;
    }
    // Dimensionless and non-fixed styles are left alone.
    const SNumberStyle automatic = Style(7, 2, NOTATION_AUTOMATIC);
    EXPECT_EQ(SNumericFormat(byFactor(7.0), automatic, automatic).PlanDigits(automatic).notation, NOTATION_AUTOMATIC);
    // Five decimals in width 3 exceed the width - 2 cap of scaled styles, so getting 5 back shows
    // that the style was not adjusted.
    EXPECT_EQ(Dimensionless(Style(7, 2), Style(7, 2)).PlanDigits(Style(3, 5)).decimals, 5);
}

TEST(NumericFormat, AutomaticNotationChoosesPerValue) {
    LocaleScope scope("C");
    SNumberStyle text = Style(0, 2, NOTATION_AUTOMATIC);
    text.upper = 1e5;
    text.lower = 1e-3;
    text.scientificDecimals = 3;
    const auto format = Dimensionless(text, text);
    // The magnitude decides, so -12.5 stays fixed. 123456 lies above the upper limit and turns
    // scientific with three decimals. 0.001 equals the lower limit and is already scientific,
    // while zero, though below it, stays fixed.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"}, {12.5, "12.50"}, {-12.5, "-12.50"}, {123456.0, "1.235e+05"}, {0.001, "1.000e-03"}};
    for (auto [value, expected] : cases) EXPECT_EQ(Utf8(format.Format(value)), expected) << value;
    // Any other notation value writes the general form with `decimals` significant digits.
    EXPECT_EQ(Utf8(Dimensionless(Style(0, 3, 7), Style(0, 3, 7)).Format(3.14159)), "3.14");
}

TEST(NumericFormat, ParsesWholeTextsWithGroupingIntoInternalUnits) {
    const auto plain = Dimensionless(Style(7, 2), Style(0, 2));
    struct Case {
        const char* locale;
        const char16_t* text;
        bool ok;
        double value;
    };
    // Leading blanks are skipped, but anything left after the number, even one blank, refuses the
    // text. An empty text is accepted and reads as 0.
    const Case cases[] = {
        {"en_US.UTF-8", u"1,234.5", true, 1234.5},
        {"en_US.UTF-8", u" 12", true, 12.0},
        {"en_US.UTF-8", u"", true, 0.0},
        {"en_US.UTF-8", u"1.5e3", true, 1500.0},
        {"en_US.UTF-8", u"12abc", false, 0},
        {"en_US.UTF-8", u"12 ", false, 0},
        {"de_DE.UTF-8", u"1.234,5", true, 1234.5},
        {"de_DE.UTF-8", u"1,5", true, 1.5},
        {"C", u"1.5", true, 1.5},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        double out = -99.0;
        std::size_t end = 0;
        EXPECT_EQ(plain.ParseNumber(c.text, end, out), c.ok) << c.locale << " " << CStr(c.text).ToUtf8();
        EXPECT_EQ(out, c.ok ? c.value : -99.0) << "a failed parse leaves the value";
    }

    ScopedUnitChoices restore;
    GetUnitSelectionGasPressure()->SetCurrent(32);
    LocaleScope scope("C");
    const SNumericFormat kPa(UT_GasPressure(), Style(7, 2), Style(0, 2));
    double mmHg = 0;
    std::size_t end = 0;
    // The typed kPa value is divided by the factor: 101.32502 / 0.1333224 is about 759.99997,
    // hence the tolerance.
    ASSERT_TRUE(kPa.ParseNumber(u"101.32502", end, mmHg));
    EXPECT_NEAR(mmHg, 760.0, 1e-4);
}

// What is typed is read by the number locale, the one numbers are shown in, whatever the C
// locale is at the time (a user's script may have set another).
TEST(NumericFormat, ReadsByTheNumberLocaleWhateverTheCLocale) {
    const auto plain = Dimensionless(Style(7, 3), Style(0, 3));
    struct Case {
        const char* numbers;
        const char* c;
        const char16_t* text;
        bool ok;
        double value;
    };
    // The texts would mean something else in the other locale: read by German rules, "2.500" would
    // be 2500 instead of 2.5.
    const Case cases[] = {
        {"en_US.UTF-8", "de_DE.UTF-8", u"2.500", true, 2.5},  {"en_US.UTF-8", "de_DE.UTF-8", u"1,234.5", true, 1234.5},
        {"C", "de_DE.UTF-8", u"-1.5e3", true, -1500.0},      {"de_DE.UTF-8", "C", u"2,500", true, 2.5},
        {"de_DE.UTF-8", "en_US.UTF-8", u"1.234,5", true, 1234.5}, {"de_DE.UTF-8", "C", u"2,5x", false, 0},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.numbers);
        // Set after the LocaleScope, so that this is the C locale in force during the parse. For a
        // locale that is not installed setlocale returns null and changes nothing, and the case
        // would then prove nothing.
        ASSERT_NE(std::setlocale(LC_ALL, c.c), nullptr) << c.c << " missing: scripts/setup generates it";
        double out = -99.0;
        std::size_t end = 0;
        const bool ok = plain.ParseNumber(c.text, end, out);
        std::setlocale(LC_ALL, c.numbers);
        EXPECT_EQ(ok, c.ok) << c.numbers << " in C locale " << c.c << ": " << CStr(c.text).ToUtf8();
        EXPECT_EQ(out, c.ok ? c.value : -99.0) << c.numbers << " in C locale " << c.c << ": " << CStr(c.text).ToUtf8();
    }
}

TEST(NumericFormat, ParsesUnsigned16WithinRangeOnly) {
    LocaleScope scope("C");
    const auto format = Dimensionless(Style(5, 0), Style(0, 0));
    // Out-of-range numbers are refused, not wrapped: 65536 would otherwise become 0. A fraction is
    // not cut off, and "-0" passes because its value is 0.
    const std::tuple<const char16_t*, bool, uint16_t> cases[] = {
        {u"65535", true, 65535}, {u"65536", false, 0}, {u"-1", false, 0}, {u"-0", true, 0},
        {u"12.5", false, 0},     {u"99999999999999999999", false, 0}};
    for (auto [text, ok, value] : cases) {
        // Starts at 7, a value no case expects, so a failed parse that still wrote to it would
        // show.
        uint16_t out = 7;
        std::size_t end = 0;
        EXPECT_EQ(format.ParseUnsigned16(text, end, out), ok) << CStr(text).ToUtf8();
        EXPECT_EQ(out, ok ? value : 7);
    }
}

// Typed 16-bit counts: the locale's thousands separator is dropped wherever it stands, and the
// rest must be the whole number.
TEST(NumericFormat, ParsesUnsigned16WithTheLocalesGrouping) {
    const auto format = Dimensionless(Style(5, 0), Style(0, 0));
    // "65,536" loses its comma and is then out of range. A lone "," leaves nothing once the
    // separator is dropped and is refused like the empty text, which ParseNumber would read as 0.
    const std::tuple<const char*, const char16_t*, bool, uint16_t> cases[] = {
        {"en_US.UTF-8", u"1,000", true, 1000}, {"de_DE.UTF-8", u"1.000", true, 1000},
        {"en_US.UTF-8", u"65,536", false, 0},  {"en_US.UTF-8", u"12a", false, 0},
        {"de_DE.UTF-8", u"1.000x", false, 0},   {"en_US.UTF-8", u"", false, 0},
        {"en_US.UTF-8", u" ", false, 0},        {"en_US.UTF-8", u",", false, 0},
        {"en_US.UTF-8", u"0", true, 0},
    };
    for (auto [locale, text, ok, value] : cases) {
        LocaleScope scope(locale);
        uint16_t out = 7;
        std::size_t end = 0;
        EXPECT_EQ(format.ParseUnsigned16(text, end, out), ok) << locale << " " << CStr(text).ToUtf8();
        EXPECT_EQ(out, ok ? value : 7);
    }
}

TEST(CharFilter, ClassesDecideInOrder) {
    LocaleScope scope("C");
    struct Case {
        char16_t ch;
        int32_t classes;
        bool allowed;
    };
    // Class 0 filters nothing and lets the quote through, while the bit 0x800, which is no known
    // class, refuses 'x'. By the last two rows Text is decided before Digits, and Digits before
    // Path, whatever order the flags are written in.
    const Case cases[] = {
        {u'"', 0, true},           {u'"', CC_Text, false},      {u'"', CC_Printable, false},
        {u'"', CC_Path, false},    {u'x', 0x800, false},        {u'e', CC_Number, true},
        {u'D', CC_Number, true},   {u'x', CC_Number, false},    {u'.', CC_Number, true},
        {u'+', CC_Number, true},   {u'5', CC_Digits, true},     {u'-', CC_Digits, false},
        {u'+', CC_SignedInteger, true}, {u'E', CC_NumberExp, true}, {u'-', CC_NumberExp, true}, {u'f', CC_Hex, true},
        {u'g', CC_Hex, false},     {u'\t', CC_MultiLine, true}, {u'{', CC_MultiLine, false},
        {u'\x4E2D', CC_Printable, true}, {u'\x01', CC_Printable, false}, {u'\\', CC_Path, true},
        {u'*', CC_Path, false},    {u'*', CC_PathPattern, true}, {u'/', CC_Name, false},
        {u'~', CC_Name, true},     {u'!', CC_Text, true},
        // The first class present decides: digits refuse what text would take.
        {u'a', CC_Digits | CC_Text, true}, {u'a', CC_Digits | CC_Path, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCharAllowed(c.ch, c.classes), c.allowed) << int(c.ch) << " in 0x" << std::hex << c.classes;
}

TEST(CharFilter, NumberCharactersFollowTheRuntimeLocale) {
    {
        // The enclosing block ends this scope before the "C" one below begins, so the two never
        // nest.
        LocaleScope scope("de_DE.UTF-8");
        EXPECT_TRUE(IsCharAllowed(u',', CC_Number));
        EXPECT_TRUE(IsCharAllowed(u'-', CC_Number));
    }
    // The "C" locale names no signs, so only the fixed "+eEdD" and its point remain.
    LocaleScope scope("C");
    EXPECT_FALSE(IsCharAllowed(u',', CC_Number));
    // CC_NumberExp does take '-' in this same locale, as the table above shows; only CC_Number
    // depends on the locale for its minus.
    EXPECT_FALSE(IsCharAllowed(u'-', CC_Number));
}

} // namespace
