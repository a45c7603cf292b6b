/*
 * Checks that message texts are composed without exceptions, whatever the format and the number of
 * arguments. A format is loaded into a boost::wformat from a text or a resource string, fed with %
 * and turned into a CStr.
 */
#include "app/shell/MessageComposition.h"

#include "foundation/CStr.h"
#include "platform/sys/VersionInfo.h"
#include "resources/ids/App.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

TEST(MessageComposition, PlaceholdersAndArgumentsThatDoNotMatchNeverRaise) {
    struct Case {
        const wchar_t* format;
        int args;
        const char16_t* result;
    };
    // Three arguments for four placeholders leave the last one blank, a second argument for a
    // single placeholder is dropped, and a null format gives an empty text.
    const Case cases[] = {
        {L"Dialog %d: Control %d: need %d  avail %d", 4, u"Dialog 1: Control 2: need 3  avail 4"},
        {L"Dialog %d: Control %d: need %d  avail %d", 3, u"Dialog 1: Control 2: need 3  avail "},
        {L"Global\\VarnholtronicCorporation%sApplicationRunning", 2, u"Global\\VarnholtronicCorporation1ApplicationRunning"},
        {nullptr, 1, u""},
    };
    for (const auto& c : cases) {
        boost::wformat format;
        boost::wformat& same = FormatFromText(format, c.format);
        EXPECT_EQ(&same, &format);
        for (int i = 1; i <= c.args; ++i) same % i;
        EXPECT_EQ(CStr(format).Str(), c.result);
    }
}

TEST(MessageComposition, FeedingAfterTheTextWasTakenStartsAFreshSet) {
    boost::wformat format;
    FormatFromText(format, L"%1%-%2%") % 1 % 2;
    EXPECT_EQ(CStr(format).Str(), u"1-2");
    // Boost clears the arguments at the first % after the text was taken, so 7 fills the first
    // placeholder and the second stays blank.
    format % 7;
    EXPECT_EQ(CStr(format).Str(), u"7-");
}

TEST(MessageComposition, ApplicationTitleFromItsResource) {
    boost::wformat format;
    CStr title(FormatFromResource(format, res::IDS_APP_TITLE) % CStr::FromUtf8(sys::ProductName()) %
               CStr::FromUtf8(sys::ProductVersion()));
    EXPECT_EQ(title.ToUtf8(), sys::ProductName() + " " + sys::ProductVersion());
    boost::wformat missing;
    EXPECT_TRUE(CStr(FormatFromResource(missing, 4000000000u) % 1 % 2).IsEmpty());
}
