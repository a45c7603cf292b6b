/*
 * Checks that message texts with numbered arguments come out the same by two routes: a
 * boost::wformat built from a text or a resource, and a plain substitution that returns an
 * optional text. One table pins what the format object gives for wrong argument counts and broken
 * texts. The last test feeds both routes the same text and arguments, so the format object is the
 * reference wherever the substitution does not decline.
 */
#include "foundation/MessageFormat.h"

#include "foundation/CStr.h"
#include "foundation/PositionalFormat.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

// Formats never raise: a wrong argument count or a broken format text still gives a text.
TEST(MessageFormat, ArgumentErrorsAreSwitchedOff) {
    struct Case {
        const char16_t* format;
        int args;
        const char16_t* result;
    } cases[] = {
        {u"%1% and %2%", 2, u"a and 1"},
        {u"%1% and %2%", 1, u"a and "},        // too few
        {u"%1%", 3, u"a"},                     // too many
        {u"%s: %d", 2, u"a: 1"},               // printf style
        {u"100%", 0, u"100%"},                 // bad format text
    };
    for (const auto& c : cases) {
        boost::wformat f = FormatFromText(c.format);
        // Arguments are fed cumulatively: args = 3 passes "a", 1 and 2.5, and with "%1%" the last
        // two are surplus.
        if (c.args > 0) f % CStr(u"a");
        if (c.args > 1) f % 1;
        if (c.args > 2) f % 2.5;
        EXPECT_EQ(CStr(f).Str(), c.result) << CStr(c.format).ToUtf8();
    }
}

TEST(MessageFormat, FromResource) {
    EXPECT_EQ(CStr(FormatFromResource(res::IDS_SYSTEM_ERROR_TEXT) % 5 % CStr(u"\u00E4")).Str(), u"Error 5: \u00E4");
    EXPECT_TRUE(CStr(FormatFromResource(4000000000u) % 1).IsEmpty());
}

// The plain substitution writes what the format object writes, or declines.
TEST(MessageFormat, PositionalSubstitutionMatchesTheFormatObject) {
    // The first value itself contains "%1%", so inserted text must not be scanned again for
    // placeholders. The others carry an unpaired surrogate and a surrogate pair.
    const CStr name(u"N\u00E4me %1%"), comment(u"a\xD800" u"b"), pair(u"\xD83D\xDE00");
    struct Case {
        const char16_t* format;
        bool substituted;
    } cases[] = {
        {u"%1%: %2%", true},
        {u"%2% then %1%, %1% again", true},
        {u"100%% of %1%", true},
        {u"plain text", true},
        {u"", true},
        {u"%1%%2%", true},
        {u"lone \xDC00 and pair \xD83D\xDE00: %3%", true},
        {u"%4%", false},      // past the arguments
        {u"%0%", false},
        {u"%s: %d", false},   // printf style
        {u"%1$s", false},
        {u"100%", false},     // broken text
        {u"%12%", false},
        {u"%|1$|", false},
    };
    for (const auto& c : cases) {
        const CStr text(c.format);
        const std::optional<CStr> plain = SubstitutePositional(text, {&name, &comment, &pair});
        ASSERT_EQ(plain.has_value(), c.substituted) << text.ToUtf8();
        if (!plain) continue;
        boost::wformat f = FormatFromText(text);
        f % name % comment % pair;
        EXPECT_EQ(plain->Str(), CStr(f).Str()) << text.ToUtf8();
    }
}
