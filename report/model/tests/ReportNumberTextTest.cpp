/*
 * Checks number texts against the standard wide streams, which serve as the reference. The same
 * values and locales go through the number format, through FormatNumberText and through
 * CStreamTextWriter, and the results must match what a stream with the same settings writes. The
 * last test instead checks an upper bound on text length against the texts really produced.
 * Expected texts are computed at run time, so they follow the locale data of the machine.
 */
#include "report/model/ReportNumberText.h"

#include "platform/sys/CodePage.h"

#include "foundation/CUnits.h"
#include "foundation/SNumericFormat.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These locales must be installed: std::locale throws for a name it does not know. en_US has a
// decimal point, de_DE a decimal comma.
const char* const kNumberTextLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};

// Signed zeros, the smallest subnormal, infinities and NaN of both signs, and values that sit on a
// rounding edge. 0.125 is an exact tie at two decimals, and 999999.5 at six significant digits
// rounds up into another power of ten, 1e+06.
std::vector<double> NumberTextValues() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {0.0,       -0.0,       1e-300,    5e-324,       123456789.0, 0.1 + 0.2,     1e21,     -1e21,
            nan,       -nan,       inf,       -inf,         0.125,       0.375,         2.5,      -2.5,
            0.5,       1.5,        999999.5,  1234567.125,  -1234567.125, 1e300,        -1e300,   100000.0,
            1e15,      0.000123456, 12.0,     -7.0,         99.995,      1.0 / 3.0,     6.02214076e23};
}

// The one decimals argument serves fixed and scientific notation alike. The styles here pass lower
// and upper together with the automatic notation; elsewhere they stay 0.
SNumberStyle NumberTextStyle(int width, int decimals, int notation, double lower = 0, double upper = 0) {
    SNumberStyle style;
    style.width = width;
    style.decimals = decimals;
    style.scientificDecimals = decimals;
    style.notation = notation;
    style.lower = lower;
    style.upper = upper;
    return style;
}

} // namespace

// Every text, in locales with and without digit grouping, is the one the stream writes, through
// the number format and through FormatNumberText.
TEST(ReportNumberText, FormatsAsTheNumberFormatDoes) {
    // Beyond ordinary styles the table has a negative width, negative decimals and a notation
    // passed as a bare 3. With 150 decimals taken in full, 1e300 needs 301 digits, a separator and
    // 150 more, which no short buffer holds.
    const std::vector<SNumberStyle> styles = {
        NumberTextStyle(5, 2, NOTATION_FIXED),       NumberTextStyle(0, 0, NOTATION_FIXED),
        NumberTextStyle(14, 6, NOTATION_FIXED),      NumberTextStyle(0, 2, NOTATION_SCIENTIFIC),
        NumberTextStyle(15, 0, NOTATION_SCIENTIFIC), NumberTextStyle(0, 3, NOTATION_AUTOMATIC, 1e-3, 1e5),
        NumberTextStyle(0, 6, 3),                    NumberTextStyle(12, 0, 3),
        NumberTextStyle(-4, -1, NOTATION_FIXED),     NumberTextStyle(0, 150, NOTATION_FIXED),
    };
    for (const char* locale : kNumberTextLocales) {
        LocaleScope scope(locale);
        for (const SNumberStyle& style : styles) {
            const SNumericFormat format(GetNoUnits(), style, style);
            for (const double value : NumberTextValues()) {
                // What a stream of the style writes (the number format's own path lays numbers
                // out without one).
                std::wostringstream stream;
                // Read inside the LocaleScope, so the reference stream uses the same number locale
                // as the format under test.
                stream.imbue(GetNumberLocale());
                // Starts from the flags of a fresh stream, so that the style alone decides the
                // rest.
                stream.flags(std::ios_base::dec | std::ios_base::skipws);
                const double shown = format.units.ToDisplay(value);
                // The digits are planned from the style alone, but the stream format also takes
                // the shown value, since automatic notation chooses by magnitude. Hence the
                // conversion to display units has to come first.
                ApplyNumberStyle(stream, format.MakeStreamFormat(format.PlanDigits(style), shown));
                stream << shown;
                const std::string expected = sys::Utf16ToUtf8(sys::WideToUtf16(stream.str()));
                EXPECT_EQ(format.Format(value).ToUtf8(), expected)
                    << locale << " value " << value << " notation " << style.notation << " decimals " << style.decimals
                    << " width " << style.width;
                EXPECT_EQ(FormatNumberText(format, value).ToUtf8(), expected) << locale << " value " << value;
            }
        }
    }
}

TEST(ReportNumberText, WriterWritesNumbersAsTheStreamDoes) {
    struct Flags {
        std::ios_base::fmtflags set;
        std::streamsize precision;
        std::streamsize width;
    };
    // An empty set means general notation, tried with precisions from -1 to 17. The last case
    // alone sets a width.
    const Flags cases[] = {
        {{}, 6, 0},
        {{}, 0, 0},
        {{}, 17, 0},
        {{}, -1, 0},
        {std::ios_base::fixed, 3, 0},
        {std::ios_base::scientific, 4, 0},
        {std::ios_base::fixed | std::ios_base::scientific, 6, 0},  // hexadecimal: the stream's way
        {std::ios_base::showpos, 6, 0},
        {std::ios_base::scientific | std::ios_base::uppercase, 2, 0},
        {std::ios_base::showpoint, 6, 0},
        {{}, 6, 12},
    };
    for (const char* name : kNumberTextLocales) {
        const std::locale locale(name);
        for (const Flags& c : cases) {
            for (const double value : NumberTextValues()) {
                std::wostringstream expected, written;
                for (std::wostringstream* s : {&expected, &written}) {
                    s->imbue(locale);
                    // The mask names the float field and the three other flags, so those a case
                    // does not set are cleared and both streams start alike.
                    s->setf(c.set, std::ios_base::floatfield | std::ios_base::showpos | std::ios_base::showpoint |
                                       std::ios_base::uppercase);
                    s->precision(c.precision);
                    s->width(c.width);
                }
                // Twice: a width on the stream pads the first only.
                expected << value << L'|' << value << L'|';
                {
                    // The block ends the writer before the stream is read. There is no flush call,
                    // so text the writer still holds must reach the stream when it is destroyed.
                    CStreamTextWriter writer(written);
                    for (int i = 0; i < 2; ++i) {
                        writer.Number(value);
                        writer.Put(L'|');
                    }
                }
                EXPECT_EQ(written.str(), expected.str()) << name << " value " << value << " precision " << c.precision;
            }
        }
    }
}

TEST(ReportNumberText, WriterKeepsTextsInOrderAcrossItsPieces) {
    // Thousands of lines: the writer hands them on in several pieces, numbers falling back to the
    // stream in between when its state asks for that.
    for (const bool plain : {true, false}) {
        std::wostringstream expected, written;
        if (!plain) {
            expected.setf(std::ios_base::showpos);
            written.setf(std::ios_base::showpos);
        }
        // Where wchar_t has 32 bits the pair must become one character, while the lone surrogate
        // has no partner to join. The x also ends the escape, as it is not a hex digit.
        const std::u16string title = u"Pore \u00B5m \U0001F600 \xD800x";  // a pair and a lone surrogate
        {
            CStreamTextWriter writer(written);
            for (int i = 0; i < 3000; ++i) {
                writer.Text(title);
                // Runs of 0 to 3 blanks, so a run of none is covered too.
                writer.Blanks(i % 4);
                writer.Number(i / 7.0);
                writer.Text(std::wstring_view(L"\t-"));
                writer.Put(L'\n');
            }
            // Longer than a piece, each.
            writer.Text(std::u16string(9000, u'x'));
            writer.Blanks(10000);
            writer.Text(std::wstring(9000, L'y'));
        }
        // The same texts put straight on a stream, without the writer. Any piece handed on late,
        // twice or out of order shows as a difference.
        for (int i = 0; i < 3000; ++i)
            expected << sys::Utf16ToWide(title) << std::wstring(static_cast<std::size_t>(i % 4), L' ') << i / 7.0 << L"\t-\n";
        expected << std::wstring(9000, L'x') << std::wstring(10000, L' ') << std::wstring(9000, L'y');
        EXPECT_EQ(written.str(), expected.str()) << (plain ? "plain" : "showpos");
    }
}

TEST(ReportNumberText, WriterRoundsAsPrintfAcrossMagnitudesAndTies) {
    // Exact halves (binary fractions), neighbours of powers of ten, and random values from 1e-7
    // to 1e17, in fixed and general notation at every precision the short way takes and beyond.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.0625, 1234.5, 1e-5, 9.5e-5, 1e-4,
                                  99.995, 0.045, 1.0000005, 9.9999995, 999999.5, 4503599627370495.5, 9007199254740993.0};
    // 23 powers of ten with the doubles next to them. The one just below 1000 rounds up to 1000 at
    // no decimals, so the text gets a digit more than the value's whole part has.
    for (int k = -6; k <= 16; ++k) {
        const double power = std::pow(10.0, k);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
    }
    // A fixed seed repeats the engine's sequence on each run, so a failure can be reproduced with
    // the same library.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-7, 17);
    for (int i = 0; i < 1200; ++i) values.push_back((i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random)));
    // Multiples of 1/64 have at most six decimals and often end in a 5: 0.015625 lies exactly
    // between 0.01562 and 0.01563 at five places.
    for (int i = 0; i < 300; ++i) values.push_back(static_cast<double>(random() % 100000) / 64.0);  // ties at many places
    for (const std::ios_base::fmtflags form : {std::ios_base::fixed, std::ios_base::fmtflags()}) {
        // In general notation 17 significant digits tell any two doubles apart, so the top of the
        // range shows the last bit of the value.
        for (int precision = 0; precision <= 17; ++precision) {
            std::wostringstream expected, written;
            for (std::wostringstream* s : {&expected, &written}) {
                s->setf(form, std::ios_base::floatfield);
                s->precision(precision);
            }
            {
                CStreamTextWriter writer(written);
                for (const double value : values) {
                    expected << value << L'|';
                    writer.Number(value);
                    writer.Put(L'|');
                }
            }
            // One comparison covers 1589 values, so the test stops at the first precision that
            // differs.
            ASSERT_EQ(written.str(), expected.str()) << (form == std::ios_base::fixed ? "fixed" : "general") << " precision " << precision;
        }
    }
}

TEST(ReportNumberText, LongestFixedTextBoundsEveryTextOfTheStyle) {
    const std::u16string_view allowed = u" 0123456789.,-+eE";
    // A display unit a thousand times the internal one: its style loses three decimals.
    const CUnits kilo = MakeUnitType("UT_TestKilo", nullptr, {{0, 10003, 1000.0, 0.0}}, false);
    std::mt19937_64 random(5);
    for (const char* locale : kNumberTextLocales) {
        LocaleScope scope(locale);
        for (const SNumberStyle& style : {NumberTextStyle(0, 0, NOTATION_FIXED), NumberTextStyle(5, 2, NOTATION_FIXED),
                                          NumberTextStyle(14, 6, NOTATION_FIXED), NumberTextStyle(-4, -1, NOTATION_FIXED),
                                          NumberTextStyle(3, 4, NOTATION_FIXED)}) {
            for (const bool scaled : {false, true}) {
                const SNumericFormat format(scaled ? kilo : GetNoUnits(), style, style);
                // 99.96 shown without decimals becomes 100, three digits where the whole part has
                // two. The bound has to allow for such a carry.
                for (const double largest : {0.0, 0.5, 9.995, 99.96, 1234.5, 999999.5, 5e13}) {
                    const std::size_t longest = LongestFixedNumberText(format, largest, allowed);
                    // A result of 0 means that no bound can be given, so it must not appear for
                    // these styles.
                    ASSERT_GT(longest, 0u) << locale;
                    std::uniform_real_distribution<double> shown(-largest, largest);
                    std::vector<double> values = {largest, -largest, 0.0, -0.0};
                    for (int i = 0; i < 100; ++i) values.push_back(shown(random));
                    for (const double value : values) {
                        // The values are drawn as displayed numbers. The scaled format multiplies
                        // by 1000, so it is given a thousandth: for 1234.5 shown it gets 1.2345.
                        const std::u16string text = FormatNumberText(format, scaled ? value / 1000.0 : value).Str();
                        EXPECT_LE(text.size(), longest) << locale << " " << value << " width " << style.width;
                        EXPECT_EQ(text.find_first_not_of(allowed), std::u16string::npos) << locale << " " << value;
                    }
                }
            }
        }
    }
    // What it cannot bound: other notations, huge values, a locale character not allowed.
    LocaleScope scope("en_US.UTF-8");
    const SNumericFormat automatic(GetNoUnits(), NumberTextStyle(0, 3, NOTATION_AUTOMATIC, 1e-3, 1e5),
                                   NumberTextStyle(0, 3, NOTATION_AUTOMATIC, 1e-3, 1e5));
    const SNumericFormat fixed(GetNoUnits(), NumberTextStyle(5, 2, NOTATION_FIXED), NumberTextStyle(5, 2, NOTATION_FIXED));
    EXPECT_EQ(LongestFixedNumberText(automatic, 10, allowed), 0u);
    // 5e13 was still bounded above; 1e15 is past what the function takes on.
    EXPECT_EQ(LongestFixedNumberText(fixed, 1e15, allowed), 0u);
    // Zero even though no value up to 10 would be grouped: the locale's separator counts, not
    // whether it is needed.
    EXPECT_EQ(LongestFixedNumberText(fixed, 10, u" 0123456789.-"), 0u);  // en_US groups with ","
}
