/*
 * Checks version information read from the running program's own module, and queries that cannot
 * be answered. The expected versions come from sys, so they follow the build instead of being
 * written here. A successful load has to come before any query; a later failed load makes the same
 * object invalid again, and its earlier data no longer answers.
 */
#include "foundation/CFileVersionInfo.h"

#include "foundation/CStr.h"
#include "platform/sys/VersionInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Standard(const CFileVersionInfo& info, int index, int size = 64) {
    char16_t buffer[64] = {u'#'};
    return info.GetStandardString(index, buffer, size) ? std::u16string(buffer) : u"<none>";
}

TEST(CFileVersionInfo, TheProgramCarriesTheBuildsVersion) {
    CFileVersionInfo info;
    EXPECT_FALSE(info.IsValid());
    ASSERT_TRUE(info.LoadFromModule());
    EXPECT_EQ(info.GetTranslationCount(), 1);
    EXPECT_EQ(Standard(info, 9), u"Dravelin");
    EXPECT_EQ(Standard(info, 10), CStr::FromUtf8(sys::ProductVersion()).Str());
    EXPECT_EQ(Standard(info, 3), CStr::FromUtf8(sys::FileVersion()).Str());
    EXPECT_EQ(Standard(info, 1), u"Dravelin project");
    EXPECT_EQ(Standard(info, 0), u"<none>");  // a name the information lacks ("Comments")
    EXPECT_EQ(Standard(info, 9, 4), u"Dra");   // size - 1 characters and the zero
    EXPECT_EQ(info.GetString(u"productname", nullptr, 0), 1);  // exists, nothing copied

    const std::string& v = sys::ProductVersion();  // "major.minor.patch"
    const unsigned major = static_cast<unsigned>(std::stoul(v));
    // stoul stops at the next full stop: "4.2.1" gives major 4 and minor 2, packed as (4 << 16) |
    // 2 = 262146.
    const unsigned minor = static_cast<unsigned>(std::stoul(v.substr(v.find('.') + 1)));
    EXPECT_EQ(info.GetProductVersionMS(), (major << 16) | minor);
}

TEST(CFileVersionInfo, RefusedQueries) {
    CFileVersionInfo info;
    ASSERT_TRUE(info.LoadFromModule());
    char16_t buffer[8] = {};
    EXPECT_EQ(info.GetStandardString(13, buffer, 8), 0);
    EXPECT_EQ(info.GetStandardString(-1, buffer, 8), 0);
    EXPECT_EQ(info.GetString(nullptr, buffer, 8), 0);
    EXPECT_EQ(info.GetString(u"ProductName", buffer, 0), 0);

    // Files without version information leave the object not valid, and every query fails.
    for (const char* path : {"/etc/hostname", "/no/such/file"}) {
        EXPECT_FALSE(info.Load(CStr::FromUtf8(path)));
        EXPECT_FALSE(info.IsValid());
        EXPECT_FALSE(info.LoadTranslations());
        EXPECT_EQ(info.GetStandardString(9, buffer, 8), 0);
        EXPECT_EQ(info.GetString(u"ProductName", nullptr, 0), 0);
    }
    // The address of a local int is no loaded module, so the load must fail.
    int other = 0;
    EXPECT_FALSE(info.LoadFromModule(&other));
}

} // namespace
