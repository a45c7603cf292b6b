/*
 * Checks the report style from memory to file and back. The style is changed through
 * GetReportStyle, written by SaveReportStyle and read again after NewRun, which stands for a new
 * start of the program. Some tests patch the file's bytes between the two, to show how older,
 * damaged or out-of-range contents are taken. The last ones use memory buffers for the line feed
 * translation beneath the file, and live objects for the change notification.
 */
#include "report/model/CCrLfStreamBuf.h"
#include "report/model/CReportDefaultsNotify.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"

#include "foundation/BinaryStream.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace NRSDefaults;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own folder and style file, so no test sees what another saved.
class ReportStyleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = sys::MakeTempFolder("", "style");
        ASSERT_FALSE(folder.empty());
        // Joined without a separator, so the temporary folder's name has to end in one.
        path = folder + "reportstyle.dta";
        NewRun();
    }
    void TearDown() override {
        // The style scope ends before its folder is removed.
        run.reset();
        std::filesystem::remove_all(folder);
    }
    // What the next start of the program sees: the same paths, nothing loaded yet.
    void NewRun() {
        // Without this the new scope would be made while the old one still lives, and the old one
        // would end after the new one began.
        run.reset();
        run = std::make_unique<ScopedReportStyle>(CStr::FromUtf8(path), CStr(kLogo));
    }

    static constexpr const char16_t* kLogo = u"/opt/dravelin/vhtlogo.emf";  // 25 characters
    std::string folder;
    std::string path;
    std::unique_ptr<ScopedReportStyle> run;
};

TEST_F(ReportStyleFixture, WithoutAFileTheDefaultsStand) {
    const SReportStyleData& style = GetReportStyle();
    EXPECT_FALSE(std::filesystem::exists(path));
    for (int slot = 0; slot < STYLE_SLOT_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        const SSingleFontData& font = GetReportStyleFont(slot);
        EXPECT_EQ(font.face, u"Microsoft Sans Serif");
        EXPECT_EQ(font.size, slot == 5 ? 16 : (slot == 6 || slot == 8) ? 14 : 13);
        EXPECT_EQ(font.bold, slot == 2 || slot == 5 ? 1 : 0);
        EXPECT_EQ(font.red + font.green + font.blue, 0);
    }
    EXPECT_TRUE(style.header.title.IsEmpty());
    EXPECT_TRUE(style.header.showTitle);
    EXPECT_TRUE(style.header.showLogo);
    EXPECT_EQ(style.header.logoFile, kLogo);
    EXPECT_DOUBLE_EQ(style.header.logoWidth.Get(), 2.0);
    EXPECT_DOUBLE_EQ(style.header.logoHeight.Get(), 0.25);
    for (int direction : {0, 1}) {
        for (bool linear : {true, false}) {
            EXPECT_EQ(GetMajorGridStyle(direction, linear), GRID_LINE_2);
            EXPECT_EQ(GetMinorGridStyle(direction, linear), GRID_NONE);
        }
    }
    SCurveStyleDefaults curves;
    GetCurveStyleDefaults(curves);
    EXPECT_EQ(curves.curveLineWidth, 2);
    EXPECT_EQ(curves.markerHatch, -1);
    EXPECT_EQ(curves.frameLineWidth, 1);
    EXPECT_DOUBLE_EQ(GetSplitterFraction(), 0.2);
}

// The default file: 855 bytes plus the logo path; the font sizes of 13 are lone 0x0D bytes that
// no translation may touch.
TEST_F(ReportStyleFixture, TheDefaultFileHasItsSizeAndKeepsLoneCarriageReturns) {
    ASSERT_TRUE(SaveReportStyle());
    const std::string bytes = ReadBytes(path);
    // 88 bytes up to the fonts, 11 fonts of 71 bytes and 36 bytes after them. The 25 characters of
    // the logo path take 50 of these.
    EXPECT_EQ(bytes.size(), 905u);
    // One for each font of size 13: eleven slots without 5, 6 and 8.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x0D'), 8);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x0A'), 0);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x01", 2));

    NewRun();
    EXPECT_EQ(GetReportStyleFontSize(0), 13);
    EXPECT_EQ(GetReportStyleFontSize(5), 16);
}

// The layout field by field, as earlier versions wrote it (0x0A already stored as 0x0D 0x0A).
TEST_F(ReportStyleFixture, TheFileLayoutIsPinned) {
    std::string expected;
    // Writes the lowest bytes of a value, low byte first.
    auto le = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) expected.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // Marker, a two-byte 1, the length in bytes with the terminator, then the units. An empty text
    // stops after the length.
    auto text = [&](const std::u16string& t) {
        expected.push_back('\xE0');
        le(1, 2);
        le(t.empty() ? 0 : 2 * (t.size() + 1), 4);
        for (char16_t c : t) le(c, 2);
        if (!t.empty()) le(0, 2);
    };
    auto real = [&](double d) { le(std::bit_cast<std::uint64_t>(d), 8); };
    // The line feed brings the translation into play, and the 9 pins where the red byte of slot 7
    // lies.
    GetReportStyle().header.title = u"A\nB";
    GetReportStyle().fonts[7].red = 9;
    ASSERT_TRUE(SaveReportStyle());

    le(1, 1);  // style
    le(1, 1);  // header
    text(u"A\nB");
    le(1, 2);
    le(1, 2);
    text(kLogo);
    // The logo's height is stored before its width.
    real(0.25);
    real(2.0);
    for (int slot = 0; slot < 11; ++slot) {
        le(1, 1);
        text(u"Microsoft Sans Serif");
        le(slot == 5 ? 16 : (slot == 6 || slot == 8) ? 14 : 13, 4);
        le(0, 4);
        le(0, 4);
        // Nine single bytes close each font record: red comes first and bold fourth.
        for (int b : {slot == 7 ? 9 : 0, 0, 0, slot == 2 || slot == 5 ? 1 : 0, 0, 0, 0, 1, 0}) le(static_cast<unsigned>(b), 1);
    }
    le(2, 2);
    // -1 in four bytes.
    le(0xFFFFFFFF, 4);
    le(1, 2);
    for (int i = 0; i < 8; ++i) le(i % 2 == 0 ? 1 : 0, 2);
    le(1, 2);
    le(1, 2);
    real(0.2);
    // The title's 0x0A 0x00 is stored as 0x0D 0x0A 0x00; its length field still counts the
    // bytes before translation.
    std::string stored;
    // For "A\nB" the length field says 8, while 9 bytes lie in the file.
    for (char c : expected) {
        if (c == '\n') stored.push_back('\r');
        stored.push_back(c);
    }
    EXPECT_EQ(ReadBytes(path), stored);
}

TEST_F(ReportStyleFixture, ALineBreakAndAByte26SurviveTheNextRun) {
    GetReportStyle().header.title = u"Lab 4\nNorth wing";
    // 26 is the byte 0x1A, which a Windows text-mode read takes for the end of the file. The size
    // of slot 4 and the grid kind lie behind it, so they show that reading went on.
    GetReportStyle().fonts[3].size = 26;
    GetReportStyle().minorGridKind = 0;
    ASSERT_TRUE(SaveReportStyle());
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find(std::string("\x0D\x0A\x00", 3)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("\x1A\x00\x00\x00", 4)), std::string::npos);

    NewRun();
    EXPECT_EQ(GetReportStyleHeader().title, u"Lab 4\nNorth wing");
    EXPECT_EQ(GetReportStyleFontSize(3), 26);
    EXPECT_EQ(GetReportStyleFontSize(4), 13);
    EXPECT_EQ(GetReportStyle().minorGridKind, 0);
}

// A title, logo path or face in the older narrow form reads, and so does everything after it;
// chunk boundaries at every offset show the peek at the form's marker seeking back.
TEST_F(ReportStyleFixture, OlderNarrowTextsReadWithEveryLaterField) {
    // Values other than the defaults in the last font and behind it: they come back only if the
    // reader finds the right place after the replaced title.
    GetReportStyle().fonts[10].red = 7;
    GetReportStyle().minorGridKind = 0;
    GetReportStyle().splitterFraction = 0.7;
    ASSERT_TRUE(SaveReportStyle());
    const std::string saved = ReadBytes(path);
    const std::string emptyText("\xE0\x01\x00\x00\x00\x00\x00", 7);
    ASSERT_EQ(saved.substr(2, 7), emptyText);
    // The older form: a four-byte marker, a four-byte length that leaves out the terminator, the
    // text and a zero byte.
    auto narrow = [](const std::string& text) {
        std::string bytes("\x68\x57\x76\x05", 4);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((text.size() >> (8 * i)) & 0xFF));
        return bytes + text + std::string(1, '\0');
    };
    // The 7 bytes of the empty title at offset 2 give way to 26: 4 + 4 + 17 + 1. The rest of the
    // file moves back unchanged.
    WriteBytes(path, saved.substr(0, 2) + narrow("Lab 4, North wing") + saved.substr(9));
    NewRun();
    EXPECT_EQ(GetReportStyleHeader().title, u"Lab 4, North wing");
    EXPECT_EQ(GetReportStyleHeader().logoFile, kLogo);
    EXPECT_EQ(GetReportStyleFont(10).red, 7);
    EXPECT_EQ(GetReportStyleFontSize(5), 16);
    EXPECT_EQ(GetReportStyle().minorGridKind, 0);
    EXPECT_DOUBLE_EQ(GetSplitterFraction(), 0.7);

    for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
        SCOPED_TRACE(chunk);
        std::stringbuf source(narrow("Lab 4") + "rest");
        CCrLfStreamBuf in(source, chunk);
        std::istream stream(&in);
        CStr title;
        title.Read(stream);
        EXPECT_EQ(title, u"Lab 4");
        // Reading exactly "rest" next shows that the title took its own 14 bytes and no more.
        std::string rest(4, '\0');
        stream.read(rest.data(), 4);
        EXPECT_EQ(rest, "rest");
    }
}

// Sizes that become pixel heights: beyond 1 to 750 hundredths of an inch the slot's default.
TEST_F(ReportStyleFixture, FontSizesOutOfRangeTakeTheirDefaults) {
    GetReportStyle().fonts[3].size = -13;
    // Multiplied by a device resolution this would overflow 32 bits.
    GetReportStyle().fonts[5].size = 2000000000;
    GetReportStyle().fonts[6].size = 0;
    GetReportStyle().fonts[7].size = 750;
    ASSERT_TRUE(SaveReportStyle());
    NewRun();
    EXPECT_EQ(GetReportStyleFontSize(3), 13);
    EXPECT_EQ(GetReportStyleFontSize(5), 16);
    EXPECT_EQ(GetReportStyleFontSize(6), 14);
    EXPECT_EQ(GetReportStyleFontSize(7), 750);
    CReportPageData page(u"Page");
    CReportTextData* text = page.AddTextItem();
    text->SetStyleSlot(5);
    text->SetHeightForLines(2);
    // The text height is worked out from the repaired 16, not from the size that was stored.
    EXPECT_EQ(text->GetHeight(), TextHeightForLines(16, 2));
    EXPECT_GT(text->GetHeight(), 0);
}

TEST_F(ReportStyleFixture, MinorGridFollowsItsFlagAndKind) {
    EXPECT_EQ(GetMinorGridStyle(0, true), GRID_NONE);
    // Turns on one flag: minor grid, direction 0, linear. The other direction and the other scale
    // must stay without a grid.
    GetReportStyle().gridFlags[SReportStyleData::GridFlagIndex(true, 0, true)] = true;
    EXPECT_EQ(GetMinorGridStyle(0, true), GRID_LINE_2);
    EXPECT_EQ(GetMinorGridStyle(0, false), GRID_NONE);
    EXPECT_EQ(GetMinorGridStyle(1, true), GRID_NONE);
    GetReportStyle().minorGridKind = 0;
    EXPECT_EQ(GetMinorGridStyle(0, true), GRID_LINE_1);
}

TEST_F(ReportStyleFixture, SetSplitterFractionSavesAtOnce) {
    SetSplitterFraction(0.35);
    ASSERT_TRUE(std::filesystem::exists(path));
    // No save was called, so the value can only have come from the file the setter wrote.
    NewRun();
    EXPECT_DOUBLE_EQ(GetSplitterFraction(), 0.35);
    SetSplitterFraction(1.5);
    // Values above 1 are cut to 1.
    EXPECT_DOUBLE_EQ(GetSplitterFraction(), 1.0);
}

// Files that do not hold a style of this version leave the defaults, and are read only once.
TEST_F(ReportStyleFixture, AnUnreadableFileGivesTheDefaults) {
    // A size other than the default shows whether a file was taken.
    GetReportStyle().fonts[1].size = 40;
    ASSERT_TRUE(SaveReportStyle());
    const std::string good = ReadBytes(path);
    // In turn another version, version 0, a file cut inside its last number, and one cut inside
    // the logo path. The third still holds the 40 for slot 1 in full, so the default expected
    // below means that a read failing late discards what it had already read.
    const std::vector<std::string> files = {std::string("\x02") + good.substr(1), std::string("\x00", 1) + good.substr(1),
                                            good.substr(0, good.size() - 3), good.substr(0, 40)};
    for (const std::string& bytes : files) {
        WriteBytes(path, bytes);
        NewRun();
        EXPECT_EQ(GetReportStyleFontSize(1), 13);
        EXPECT_EQ(GetReportStyleHeader().logoFile, kLogo);
        // A readable file put in place after the failed read changes nothing until the next run.
        WriteBytes(path, good);
        EXPECT_EQ(GetReportStyleFontSize(1), 13);
    }
}

// Values the windows turn into integers: a non-number takes its default, sizes their limits.
TEST_F(ReportStyleFixture, OutOfRangeSizesAndFractionsAreBroughtBack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double height, width, fraction;
        double wantHeight, wantWidth, wantFraction;
    };
    // Infinities count as non-numbers, so a fraction of -inf becomes 0.2 and not 0. Finite values
    // go to the nearest limit: a height of -3 becomes 0.1, a width of 1e300 becomes 7.5 and a
    // fraction of 7 becomes 1.
    for (const Case& c : {Case{nan, inf, nan, 0.25, 2.0, 0.2}, Case{-3.0, 1e300, -inf, 0.1, 7.5, 0.2},
                          Case{0.5, 3.0, 7.0, 0.5, 3.0, 1.0}}) {
        NewRun();
        SReportStyleData& style = GetReportStyle();
        style.header.logoHeight.Set(c.height);
        style.header.logoWidth.Set(c.width);
        style.splitterFraction = c.fraction;
        ASSERT_TRUE(SaveReportStyle());
        NewRun();
        EXPECT_DOUBLE_EQ(GetReportStyleHeader().logoHeight.Get(), c.wantHeight);
        EXPECT_DOUBLE_EQ(GetReportStyleHeader().logoWidth.Get(), c.wantWidth);
        EXPECT_DOUBLE_EQ(GetSplitterFraction(), c.wantFraction);
    }
}

TEST_F(ReportStyleFixture, AFailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(SaveReportStyle());
    const std::string before = ReadBytes(path);
    {
        // Points the style at another file while it lives. Its folder does not exist, so the save
        // has to fail.
        ScopedReportStyle elsewhere(CStr::FromUtf8(folder + "missing/reportstyle.dta"));
        EXPECT_FALSE(SaveReportStyle());
    }
    // A folder standing where the file should go cannot be replaced.
    const std::string blocked = folder + "blocked.dta";
    std::filesystem::create_directories(blocked + "/inside");
    {
        ScopedReportStyle elsewhere(CStr::FromUtf8(blocked));
        EXPECT_FALSE(SaveReportStyle());
    }
    EXPECT_EQ(ReadBytes(path), before);
    std::vector<std::string> names;
    // The listing shows that the failed saves left no partial file behind and did not create the
    // absent folder. It is sorted because a directory is listed in no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked.dta", "reportstyle.dta"}));
}

// The translation at every chunk size: 0x0D 0x0A split across two reads, a 0x0D last in the file.
TEST(CCrLfStreamBuf, ReadsBackWhatItWroteAtEveryChunkSize) {
    // The payload with a zero byte needs its length spelled out, or the string would end there.
    const std::vector<std::string> payloads = {
        std::string("a\nb"), std::string("\r"), std::string("\r\r\n\n"), std::string("x\r"),
        std::string("\x1A\n\x1A\r\x00\n", 6), std::string("\n\n\n"), std::string()};
    for (const std::string& payload : payloads) {
        std::stringbuf raw;
        {
            CCrLfStreamBuf out(raw);
            std::ostream stream(&out);
            stream << payload;
            // Pushes out what the stream buffer still holds before the raw bytes are taken.
            stream.flush();
        }
        const std::string stored = raw.str();
        // Each line feed costs one more byte: "\r\r\n\n" grows from 4 to 6.
        EXPECT_EQ(stored.size(), payload.size() + static_cast<std::size_t>(std::count(payload.begin(), payload.end(), '\n')));
        // With a chunk of 1 every stored pair is split between two reads.
        for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
            SCOPED_TRACE(testing::Message() << "payload size " << payload.size() << ", chunk " << chunk);
            std::stringbuf source(stored);
            CCrLfStreamBuf in(source, chunk);
            std::istream stream(&in);
            const std::string back(std::istreambuf_iterator<char>(stream), {});
            EXPECT_EQ(back, payload);
        }
    }
}

TEST(CCrLfStreamBuf, OnlyAPairBecomesALineFeed) {
    // With chunks of two the second pair lies across a border: its 0x0D ends one chunk and its
    // 0x0A begins the next. Both pairs shrink, while the lone 0x0D, the lone 0x0A and the final
    // 0x0D stay, so 7 bytes become 5.
    std::stringbuf source(std::string("\r\n\r\r\n\n\r", 7));
    CCrLfStreamBuf in(source, 2);
    std::istream stream(&in);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), std::string("\n\r\n\n\r"));
}

// Counts the calls, then runs an optional action. Nothing here registers a listener by hand:
// making one is enough to be told.
class Listener : public CReportDefaultsNotify {
public:
    void OnReportStyleChanged() override {
        ++told;
        if (onChange) onChange();
    }
    int told = 0;
    std::function<void()> onChange;
};

TEST(CReportDefaultsNotify, ListenersAreToldWhileTheyLive) {
    auto first = std::make_unique<Listener>();
    auto second = std::make_unique<Listener>();
    NotifyReportStyleChanged();
    EXPECT_EQ(first->told, 1);
    EXPECT_EQ(second->told, 1);

    // std::less orders pointers to unrelated objects, which a plain < need not do. The listener at
    // the lower address becomes early, whichever was made first.
    Listener* early = std::less<Listener*>()(first.get(), second.get()) ? first.get() : second.get();
    std::unique_ptr<Listener>& late = early == first.get() ? second : first;
    // Destroys the other listener in the middle of a notification, which must cope with its set of
    // listeners shrinking under way.
    early->onChange = [&] { late.reset(); };
    NotifyReportStyleChanged();
    EXPECT_EQ(early->told, 2);
    EXPECT_EQ(late, nullptr);
}

} // namespace
