#include "report/model/ReportNumberText.h"

#include "foundation/CUnits.h"
#include "foundation/SNumericFormat.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kNumberTextLocales[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};

std::vector<double> NumberTextValues() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {0.0,       -0.0,       1e-300,    5e-324,       123456789.0, 0.1 + 0.2,     1e21,     -1e21,
            nan,       -nan,       inf,       -inf,         0.125,       0.375,         2.5,      -2.5,
            0.5,       1.5,        999999.5,  1234567.125,  -1234567.125, 1e300,        -1e300,   100000.0,
            1e15,      0.000123456, 12.0,     -7.0,         99.995,      1.0 / 3.0,     6.02214076e23};
}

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

// Every text, in locales with and without digit grouping, is the one the stream writes.
TEST(ReportNumberText, FormatsAsTheNumberFormatDoes) {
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
            for (const double value : NumberTextValues())
                EXPECT_EQ(FormatNumberText(format, value).ToUtf8(), format.Format(value).ToUtf8())
                    << locale << " value " << value << " notation " << style.notation << " decimals " << style.decimals
                    << " width " << style.width;
        }
    }
}

TEST(ReportNumberText, WritesAsTheStreamDoes) {
    struct Flags {
        std::ios_base::fmtflags set;
        std::streamsize precision;
        std::streamsize width;
    };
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
                    s->setf(c.set, std::ios_base::floatfield | std::ios_base::showpos | std::ios_base::showpoint |
                                       std::ios_base::uppercase);
                    s->precision(c.precision);
                    s->width(c.width);
                }
                expected << value << L'|';
                WriteStreamNumber(written, value);
                written << L'|';
                EXPECT_EQ(written.str(), expected.str()) << name << " value " << value << " precision " << c.precision;
            }
        }
    }
}
