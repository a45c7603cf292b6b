/*
 * Writes small image files to a temporary folder and checks how an image item classifies them and
 * shares bitmap data through a cache keyed by path. LoadFromFile() settles the kind from the
 * leading bytes and reads no pixels. The first call for bitmap info or bits reads and checks the
 * file and counts the item as a user of the cache entry. Loading another file or destroying the
 * item gives that use back, and the entry goes with its last user.
 */
#include "report/model/BitmapCache.h"
#include "report/model/CReportImageData.h"

#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stores the value with its lowest byte first, the byte order of bitmap headers, whatever the host
// uses. The string must already hold at least at + 4 bytes, as nothing here makes it longer.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

// A 2 x 2 bitmap of 24 bits a pixel: 14 + 40 header bytes, then two rows of 8 bytes.
std::string SmallBitmap(char fill = '\x7F') {
    // Two pixels of 3 bytes make 6, padded to 8 a row, so the pixels end exactly at byte 70. The
    // tests of damaged files rely on this: one byte less is already too short. The fill byte lets
    // a test tell two versions of a file apart.
    std::string s(54 + 16, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 2, static_cast<std::uint32_t>(s.size()));
    Put32(s, 10, 54);
    Put32(s, 14, 40);
    Put32(s, 18, 2);
    Put32(s, 22, 2);
    Put16(s, 26, 1);
    Put16(s, 28, 24);
    for (std::size_t i = 54; i < s.size(); ++i) s[i] = fill;
    return s;
}

class ImageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = sys::MakeTempFolder("", "image");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Replaces a file of the same name, and closes it before returning, so the path can be loaded
    // at once.
    CStr Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder + name, std::ios::binary) << bytes;
        return CStr::FromUtf8(folder + name);
    }
    std::string folder;
};

TEST_F(ImageFixture, KindComesFromTheFirstTwoBytes) {
    // The first two names contradict their content, and content wins. A file with the single byte
    // B cannot match BM and counts as a metafile, although it still opens.
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
        std::int32_t kind;
    } cases[] = {
        {"logo.emf", SmallBitmap(), true, IMAGE_BITMAP},
        {"logo.bmp", std::string("\x01\x00\x00\x00 EMF", 8), true, IMAGE_METAFILE},
        {"short.emf", "B", true, IMAGE_METAFILE},
    };
    for (const auto& c : cases) {
        CReportImageData image;
        EXPECT_EQ(image.LoadFromFile(Write(c.name, c.bytes)), c.opens) << c.name;
        EXPECT_EQ(image.GetKind(), c.kind) << c.name;
        EXPECT_EQ(image.IsBitmap(), c.kind == IMAGE_BITMAP);
        EXPECT_EQ(image.IsMetafile(), c.kind == IMAGE_METAFILE);
    }
    CReportImageData missing;
    EXPECT_FALSE(missing.LoadFromFile(CStr::FromUtf8(folder + "none.emf")));
    EXPECT_EQ(missing.GetKind(), IMAGE_NONE);
    EXPECT_EQ(missing.GetBitmapInfo(), nullptr);
    // The path is kept even when the file cannot be opened.
    EXPECT_EQ(missing.GetPath(), CStr::FromUtf8(folder + "none.emf"));
}

// Two headers showing one file read it once; the entry lives until both are gone.
TEST_F(ImageFixture, OneFileIsReadOnceAndKeptUntilItsLastUser) {
    const CStr path = Write("logo.bmp", SmallBitmap('\x11'));
    // Held by pointer so that the test can choose when each user goes away.
    auto first = std::make_unique<CReportImageData>();
    auto second = std::make_unique<CReportImageData>();
    ASSERT_TRUE(first->LoadFromFile(path));
    ASSERT_TRUE(second->LoadFromFile(path));
    EXPECT_EQ(GetBitmapUserCount(path), 0);  // nothing read before first use

    const std::uint8_t* header = first->GetBitmapInfo();
    ASSERT_NE(header, nullptr);
    Write("logo.bmp", SmallBitmap('\x22'));  // a change on disk is not read again
    // The second item joins the entry only with this call, which is why the count below is 2 and
    // not 1.
    EXPECT_EQ(second->GetBitmapBits(), first->GetBitmapBits());
    EXPECT_EQ(second->GetBitmapBits()[0], 0x11);
    // The info pointer starts at byte 14 of the file, so its first byte is the low byte of the
    // header size, 40.
    EXPECT_EQ(header[0], 40);
    EXPECT_EQ(GetBitmapUserCount(path), 2);

    first.reset();
    EXPECT_EQ(GetBitmapUserCount(path), 1);
    EXPECT_EQ(second->GetBitmapBits()[0], 0x11);
    second.reset();
    EXPECT_EQ(GetBitmapUserCount(path), 0);
    // The file is still on disk, so null shows that this function looks in the cache without
    // reading.
    EXPECT_EQ(GetCachedBitmapBits(path), nullptr);
}

TEST_F(ImageFixture, LoadingAnotherFileGivesBackTheOldEntry) {
    const CStr a = Write("a.bmp", SmallBitmap());
    const CStr b = Write("b.bmp", SmallBitmap());
    CReportImageData image;
    image.LoadFromFile(a);
    ASSERT_NE(image.GetBitmapInfo(), nullptr);
    EXPECT_EQ(GetBitmapUserCount(a), 1);
    image.LoadFromFile(b);
    // The old entry is given back by the load itself, while the new one is not counted until its
    // bitmap is asked for.
    EXPECT_EQ(GetBitmapUserCount(a), 0);
    EXPECT_EQ(GetBitmapUserCount(b), 0);
    ASSERT_NE(image.GetBitmapInfo(), nullptr);
    EXPECT_EQ(GetBitmapUserCount(b), 1);
}

// A bitmap whose headers promise more than the file holds is never handed to the drawing code.
TEST_F(ImageFixture, BitmapsThatDoNotHoldWhatTheyPromiseDrawNothing) {
    using Edit = std::function<void(std::string&)>;
    // Each edit breaks one rule of a sound 70-byte file. Pixels at 60 would need 60 + 16 = 76
    // bytes, and 8 bits a pixel needs 256 palette entries of 4 bytes. The far offset needs sums
    // wider than 32 bits: 0xFFFFFFFF + 16 would wrap to 15 and seem to fit. One bit a pixel allows
    // two colours, not three.
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"header size 12", [](std::string& s) { Put32(s, 14, 12); }},
        {"header size huge", [](std::string& s) { Put32(s, 14, 0xFFFFFFF0u); }},
        {"width 0", [](std::string& s) { Put32(s, 18, 0); }},
        {"width negative", [](std::string& s) { Put32(s, 18, 0xFFFFFFFEu); }},
        {"height 0", [](std::string& s) { Put32(s, 22, 0); }},
        {"height huge", [](std::string& s) { Put32(s, 22, 0x7FFFFFFF); }},
        {"two planes", [](std::string& s) { Put16(s, 26, 2); }},
        {"7 bits a pixel", [](std::string& s) { Put16(s, 28, 7); }},
        {"unknown compression", [](std::string& s) { Put32(s, 30, 9); }},
        {"pixels beyond the end", [](std::string& s) { Put32(s, 10, 60); }},
        {"offset inside the header", [](std::string& s) { Put32(s, 10, 20); }},
        {"offset far away", [](std::string& s) { Put32(s, 10, 0xFFFFFFFFu); }},
        {"truncated", [](std::string& s) { s.resize(s.size() - 1); }},
        {"palette beyond the end", [](std::string& s) { Put16(s, 28, 8); }},
        {"too many colours", [](std::string& s) { Put16(s, 28, 1); Put32(s, 46, 3); }},
    };
    for (const auto& c : cases) {
        std::string bytes = SmallBitmap();
        c.edit(bytes);
        // Each round reuses the path, so a rejected file must leave no cache entry that the next
        // round could find.
        const CStr path = Write("bad.bmp", bytes);
        CReportImageData image;
        // Loading succeeds because only the leading BM is examined; the damage shows when info or
        // bits are requested.
        ASSERT_TRUE(image.LoadFromFile(path)) << c.name;
        EXPECT_TRUE(image.IsBitmap()) << c.name;
        EXPECT_EQ(image.GetBitmapInfo(), nullptr) << c.name;
        EXPECT_EQ(image.GetBitmapBits(), nullptr) << c.name;
        EXPECT_EQ(GetBitmapUserCount(path), 0) << c.name;
    }
    // The sound one, and one with a palette: 1 bit a pixel, two colours.
    std::string paletted = SmallBitmap();
    Put16(paletted, 28, 1);
    // Two palette entries of 4 bytes move the pixels from 54 to 62. A row of 2 bits is padded to 4
    // bytes, so two rows end at 70, again the exact file size.
    Put32(paletted, 10, 62);
    SBitmapLayout layout;
    EXPECT_TRUE(CheckBitmapFile(reinterpret_cast<const std::uint8_t*>(paletted.data()), paletted.size(), layout));
    EXPECT_EQ(layout.bitsOffset, 62u);
    const std::string good = SmallBitmap();
    EXPECT_TRUE(CheckBitmapFile(reinterpret_cast<const std::uint8_t*>(good.data()), good.size(), layout));
    EXPECT_EQ(layout.headerOffset, 14u);
    EXPECT_EQ(layout.bitsOffset, 54u);
}

} // namespace
