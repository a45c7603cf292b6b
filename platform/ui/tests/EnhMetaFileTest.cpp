// The metafile player: pictures stretched to any rectangle, and bytes that are refused before
// they are drawn.
#include "platform/ui/DC.h"
#include "platform/ui/EnhMetaFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as the format wants it: 0x464D4520 becomes 20 45 4D 46.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Builds one record from its type, its size in bytes and its data words. The size includes the 8
// bytes of type and size, so four words give 24.
Bytes Record(std::uint32_t type, std::initializer_list<std::uint32_t> words) {
    Bytes b;
    Put32(b, type);
    Put32(b, static_cast<std::uint32_t>(8 + 4 * words.size()));
    for (std::uint32_t w : words) Put32(b, w);
    return b;
}

// A metafile of the records over a 100 x 50 device frame with `handles` object slots.
Bytes Metafile(const std::vector<Bytes>& records, std::uint16_t handles) {
    // The records are joined first because the header states the total length and the number of
    // records.
    Bytes body;
    for (const Bytes& r : records) body.insert(body.end(), r.begin(), r.end());
    Bytes b;
    Put32(b, 1);
    // The header is itself a record, of type 1 and 88 bytes long; the fields written below fill it
    // exactly.
    Put32(b, 88);
    // The bounds are inclusive: 0 to 99 and 0 to 49 make 100 x 50 pixels.
    for (int v : {0, 0, 99, 49}) Put32(b, static_cast<std::uint32_t>(v));
    // The same frame in hundredths of a millimetre: 99 * 2540 / 96 = 2619.4 and 49 * 2540 / 96 =
    // 1296.5, both cut to whole numbers.
    for (int v : {0, 0, 2619, 1296}) Put32(b, static_cast<std::uint32_t>(v));  // 0.01 mm at 96 dpi
    Put32(b, 0x464D4520);
    Put32(b, 0x10000);
    Put32(b, static_cast<std::uint32_t>(88 + body.size()));
    // One more than the records passed in, since the header counts too.
    Put32(b, static_cast<std::uint32_t>(records.size() + 1));
    // Slot 0 is included in the count, so a value of 2 leaves slot 1 as the one usable for a
    // brush.
    Put16(b, handles);
    Put16(b, 0);
    // No description or palette; the device: 1000 pixels over 264 mm (96 dpi).
    for (int v : {0, 0, 0, 1000, 1000, 264, 264}) Put32(b, static_cast<std::uint32_t>(v));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Creates a solid brush in slot 1. The colour holds red in its lowest byte, so 0x0000C000 is green
// 192, which is what Green looks for.
const Bytes kGreenBrush = Record(39, {1, 0, 0x0000C000, 0});
const Bytes kSelect1 = Record(37, {1});
// The high bit marks a stock object instead of a slot, here the null pen. Without an outline, the
// rectangle shows the brush colour alone.
const Bytes kNullPen = Record(37, {0x80000008});
const Bytes kLeftHalf = Record(43, {0, 0, 49, 49});
// The last word repeats the record's own size: 8 bytes and three words make 20.
const Bytes kEof = Record(14, {0, 16, 20});

bool Green(unsigned long c) { return c == ui::Rgb(0, 192, 0); }

TEST(EnhMetaFile, StretchesTheFrameToTheRectangle) {
    const Bytes file = Metafile({kGreenBrush, kSelect1, kNullPen, kLeftHalf, kEof}, 2);
    auto metafile = ui::EnhMetaFile::FromBytes(file.data(), file.size());
    ASSERT_NE(metafile, nullptr);
    // The left half of a 100 x 50 picture, drawn into a 40 x 80 rectangle at (10, 10): the
    // proportion is not kept.
    ui::Bitmap bitmap(60, 100);
    {
        ui::DC dc(bitmap);
        EXPECT_TRUE(metafile->Play(dc, {10, 10, 50, 90}));
    }
    // Across, 100 columns shrink to 40, so the left half covers x from 10 to about 30; down, 50
    // rows grow to 80, from 10 to 90. The two green points lie near opposite corners of that area.
    EXPECT_TRUE(Green(bitmap.GetPixel(12, 12)));
    EXPECT_TRUE(Green(bitmap.GetPixel(27, 87)));
    EXPECT_FALSE(Green(bitmap.GetPixel(33, 50)));  // right half stays empty
    EXPECT_FALSE(Green(bitmap.GetPixel(5, 50)));   // outside the rectangle
}

TEST(EnhMetaFile, HeadersThatAreNotMetafilesAreRefused) {
    // The smallest sound file, 88 + 20 = 108 bytes. A case spoils a single byte of a copy or cuts
    // the copy short, so a refusal has one cause.
    const Bytes good = Metafile({kEof}, 1);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        // Length to cut the copy to; 0 leaves it whole.
        std::size_t cut;
    };
    const Case cases[] = {
        {"not a header record", 0, 2, 0},
        {"signature", 40, 0, 0},
        {"header size beyond the file", 4, 0xF0, 0},
        {"stated length beyond the file", 49, 0x10, 0},
        {"cut inside the header", 0, 1, 60},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        // The length field starts at byte 48, so 0x10 at 49 turns 108 into 4204. The last case
        // writes the 1 that is already there and depends on the cut alone.
        b[c.at] = c.value;
        if (c.cut) b.resize(c.cut);
        EXPECT_EQ(ui::EnhMetaFile::FromBytes(b.data(), b.size()), nullptr) << c.what;
    }
}

TEST(EnhMetaFile, PlaybackStopsAtTheFirstBadRecord) {
    Bytes shortSize = Record(43, {0, 0, 99, 49});
    // Byte 4 is the lowest byte of the record size, 24 in a sound rectangle. Here it becomes 6,
    // then 26 in oddSize, while setting byte 5 makes it 4120 in tooLong.
    shortSize[4] = 6;
    Bytes oddSize = Record(43, {0, 0, 99, 49});
    oddSize[4] = 26;
    Bytes tooLong = Record(43, {0, 0, 99, 49});
    tooLong[5] = 0x10;
    Bytes polygon = Record(86, {0, 0, 99, 49, 1000});  // 1000 points in a 28-byte record
    // The record has 8 + 18 * 4 = 80 bytes, so a bitmap header said to start at offset 80 already
    // lies outside it.
    Bytes dib = Record(81, {0, 0, 9, 9, 0, 0, 0, 0, 4, 4, 80, 40, 120, 64, 0, 0x00CC0020, 10, 10});  // offsets past its end
    const struct {
        const char* what;
        std::vector<Bytes> records;
        std::uint16_t handles;
    } cases[] = {
        {"size below 8", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, shortSize, kEof}, 2},
        {"size not a multiple of 4", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, oddSize, kEof}, 2},
        {"size beyond the file", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, tooLong, kEof}, 2},
        {"point count beyond the record", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, polygon, kEof}, 2},
        {"bitmap beyond the record", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, dib, kEof}, 2},
        {"object index beyond the handle table", {kGreenBrush, kSelect1, kNullPen, kLeftHalf, Record(37, {7}), kEof}, 2},
    };
    for (const auto& c : cases) {
        const Bytes file = Metafile(c.records, c.handles);
        auto metafile = ui::EnhMetaFile::FromBytes(file.data(), file.size());
        // The header is sound in these cases, so loading succeeds and the fault is found only
        // during playback.
        ASSERT_NE(metafile, nullptr) << c.what;
        ui::Bitmap bitmap(100, 50);
        ui::DC dc(bitmap);
        EXPECT_FALSE(metafile->Play(dc, {0, 0, 100, 50})) << c.what;
        // The bitmap has the size of the frame, so (10, 10) lies in the left half painted before
        // the bad record.
        EXPECT_TRUE(Green(bitmap.GetPixel(10, 10))) << c.what << ": what came before is drawn";
    }
    // A brush made in slot 0 (reserved for the file itself) is refused too.
    const Bytes slotZero = Metafile({Record(39, {0, 0, 0x0000C000, 0}), kEof}, 2);
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    EXPECT_FALSE(ui::EnhMetaFile::FromBytes(slotZero.data(), slotZero.size())->Play(dc, {0, 0, 10, 10}));
}

TEST(EnhMetaFile, BitmapRecordsAreStretched) {
    // A 2 x 1 bitmap, blue then red, 24 bits, stretched over the whole picture.
    Bytes dibRecord;
    Put32(dibRecord, 81);
    // 80 bytes of fixed fields, 40 of bitmap header and 8 of pixels; the offsets 80 and 120 in the
    // next line point at the last two parts.
    Put32(dibRecord, 80 + 40 + 8);
    for (int v : {0, 0, 99, 49, 0, 0, 0, 0, 2, 1, 80, 40, 120, 8, 0, 0x00CC0020, 100, 50}) Put32(dibRecord, static_cast<std::uint32_t>(v));
    for (int v : {40, 2, 1}) Put32(dibRecord, static_cast<std::uint32_t>(v));
    Put16(dibRecord, 1);
    Put16(dibRecord, 24);
    for (int v : {0, 8, 0, 0, 0, 0}) Put32(dibRecord, static_cast<std::uint32_t>(v));
    // Two pixels take 6 bytes, and rows are filled up to a multiple of 4, hence the two zeros at
    // the end.
    for (std::uint8_t v : {255, 0, 0, 0, 0, 255, 0, 0}) dibRecord.push_back(v);  // BGR blue, BGR red, padding
    const Bytes file = Metafile({dibRecord, kEof}, 1);
    auto metafile = ui::EnhMetaFile::FromBytes(file.data(), file.size());
    ASSERT_NE(metafile, nullptr);
    ui::Bitmap bitmap(40, 40);
    ui::DC dc(bitmap);
    EXPECT_TRUE(metafile->Play(dc, {0, 0, 40, 40}));
    // Either source pixel covers 20 of the 40 columns. Columns 5 and 35 keep clear of the border
    // at 20, where a smooth stretch could mix the colours.
    EXPECT_EQ(bitmap.GetPixel(5, 20), ui::Rgb(0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(35, 20), ui::Rgb(255, 0, 0));
}

} // namespace

namespace {

TEST(DCPictures, TextCutAfterTheLastCharacterThatFits) {
    ui::Bitmap b(200, 30);
    ui::DC dc(b);
    // Measured on the same DC, so the test does not depend on the width of the font in use.
    const int sam = dc.GetTextExtent(u"Sam").cx;
    // Room for "Sam" and a part of "p": cut after "m", no ellipsis.
    const ui::Rect box = dc.DrawTextCut(u"Sample", {0, 0, sam + 2, 20}, true);
    EXPECT_EQ(box.Width(), sam);
    EXPECT_EQ(dc.DrawTextCut(u"Sample", {0, 0, 1000, 20}, true).Width(), dc.GetTextExtent(u"Sample").cx);
    EXPECT_EQ(dc.DrawTextCut(u"Sample", {0, 0, 0, 20}, true).Width(), 0);
    dc.SetTextColor(0);
    dc.DrawTextCut(u"Sample", {10, 5, 10 + sam + 2, 25});
    // Finds the last column with a dark pixel, taking a red value below 128 as dark. The text
    // starts at x = 10, so nothing may lie beyond 10 + sam.
    int rightmost = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if ((b.GetPixel(x, y) & 0xFF) < 128) rightmost = std::max(rightmost, x);
    EXPECT_LE(rightmost, 10 + sam);
}

TEST(DCPictures, SmoothLinesAndStretchedIcons) {
    ui::Bitmap b(40, 40);
    ui::DC dc(b);
    dc.DrawSmoothLine(4, 20, 36, 20, 4, ui::Rgb(0, 0, 255));
    EXPECT_EQ(b.GetPixel(20, 20), ui::Rgb(0, 0, 255));
    EXPECT_EQ(b.GetPixel(20, 25), ui::Rgb(255, 255, 255));
    // An edge pixel of a 1.5-pixel slanted line is blended.
    dc.DrawSmoothLine(0, 0, 39, 30, 1.5, 0);
    bool blended = false;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            const unsigned long c = b.GetPixel(x, y);
            // Equal channels that are neither black nor white mean grey, the mix of the black line
            // with the white ground. The blue line's blended edges do not count, as their channels
            // differ.
            if ((c & 0xFF) > 0 && (c & 0xFF) < 255 && c == ui::Rgb(c & 0xFF, c & 0xFF, c & 0xFF)) blended = true;
        }
    EXPECT_TRUE(blended);
    dc.DrawIconStretched({0, 0, 40, 40}, 0);  // no picture: nothing, no failure
}

} // namespace

namespace {

// Plays the sample files from the source tree to the end and wants at least one pixel that is not
// white, because a player that skipped the records would also return true.
TEST(EnhMetaFile, FuzzSeedsPlaySoundly) {
    for (const char* name : {"shapes.emf", "picture.emf", "mapping.emf"}) {
        auto metafile = ui::EnhMetaFile::Open(std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/" + name);
        ASSERT_NE(metafile, nullptr) << name;
        ui::Bitmap bitmap(64, 48);
        ui::DC dc(bitmap);
        EXPECT_TRUE(metafile->Play(dc, {0, 0, 64, 48})) << name;
        bool drawn = false;
        // Both loops test drawn, so the search ends at the first coloured pixel.
        for (int y = 0; y < 48 && !drawn; ++y)
            for (int x = 0; x < 64 && !drawn; ++x) drawn = bitmap.GetPixel(x, y) != ui::Rgb(255, 255, 255);
        EXPECT_TRUE(drawn) << name;
    }
}

} // namespace
