/*
 * Formats one fixed moment by locale and by a given pattern, and expects empty text for fields out
 * of range or a result that is too long.
 */
#include "platform/sys/LocaleDateTime.h"

#include <gtest/gtest.h>

namespace {

std::tm July4th() {
    // Years count from 1900, months and days of the year from zero: 125 is 2025, 6 is July, and
    // 181 days up to June plus 3 give 184.
    std::tm t{};
    t.tm_year = 125;
    t.tm_mon = 6;
    t.tm_mday = 4;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    t.tm_wday = 5;
    t.tm_yday = 184;
    return t;
}

TEST(LocaleDateTime, ShortDateAndTimeOfTheLocale) {
    struct { const char* locale; const char16_t* date; const char16_t* time; } cases[] = {
        {"en_US.UTF-8", u"07/04/2025", u"01:05:09 PM"},
        {"de_DE.UTF-8", u"04.07.2025", u"13:05:09"},
        {"C", u"07/04/25", u"13:05:09"},
        {"xx_NOT_INSTALLED", u"07/04/25", u"13:05:09"},  // falls back to "C"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::FormatLocaleShortDate(July4th(), c.locale), c.date) << c.locale;
        EXPECT_EQ(sys::FormatLocaleTime(July4th(), c.locale), c.time) << c.locale;
    }
}

TEST(LocaleDateTime, FixedFormIgnoresTheLocaleAndRejectsBadFields) {
    EXPECT_EQ(sys::FormatFixedTime(July4th(), "%m/%d/%Y %H:%M:%S", 127), u"07/04/2025 13:05:09");
    // Ten characters against a limit of 5 give nothing, not a cut date.
    EXPECT_EQ(sys::FormatFixedTime(July4th(), "%m/%d/%Y", 5), u"");  // would not fit
    std::tm bad = July4th();
    // Months end at 11.
    bad.tm_mon = 12;
    EXPECT_EQ(sys::FormatFixedTime(bad, "%m", 127), u"");
    EXPECT_EQ(sys::FormatLocaleShortDate(bad, "C"), u"");
}

} // namespace
