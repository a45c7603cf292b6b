/*
 * Exercises an instrument event log kept as one binary file per unit, from the bytes of a record
 * up to queries, daily pruning and damage recovery. Tests either log events through `log_` or put
 * hand-built records on disk, then read the result back with `Texts` or compare raw bytes. The
 * `LogFileUpdate` key steers much of it: when it holds today's date an event is simply appended,
 * otherwise the file is first pruned through a temporary file. Tests that need a plain append
 * therefore set that key before logging.
 */
#include "InstLogTestSupport.h"

#include "platform/sys/LocaleDateTime.h"

#include <sys/stat.h>

using namespace NInstLog;

namespace {

// The loop variable has to be unsigned: a byte such as 0xe0 held in a signed char would be
// negative, and the shift would index before the table. Here it gives digits[14] and digits[0], so
// "e0".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Tells a rewritten file from an appended one: an append keeps the inode, while a replacement
// built beside the old file gets another. A file that cannot be examined yields 0.
ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Goes through the current clock, not the system time, so moving the test clock moves this date
// too. The text must equal what the log stores in `LogFileUpdate`, since tests use it to mark the
// file as already pruned.
std::u16string Today() {
    std::tm local{};
    sys::CurrentClock().ToLocalTime(sys::CurrentClock().WallTime(), local);
    return sys::FormatLocaleShortDate(local);
}

} // namespace

using InstLogFileTest = InstLogFixture;

TEST_F(InstLogFileTest, RecordBytes) {
    struct Case {
        const char16_t* text;
        const char* hex;
    };
    // The four bytes at offset 5 are the little-endian length of the text in bytes. "AB" gives 6:
    // two 16-bit units plus a terminating zero unit. Empty text gives 0 and has no terminator, so
    // the event code follows at once. The tails are equal because code and time are the same in
    // both cases.
    const Case cases[] = {
        {u"AB", "02 00 e0 01 00 06 00 00 00 41 00 42 00 00 00 02 00 "
                "14 00 0d 00 16 00 0e 00 0a 00 7b 00 02 00 3d 01 00 00"},
        {u"", "02 00 e0 01 00 00 00 00 00 02 00 "
              "14 00 0d 00 16 00 0e 00 0a 00 7b 00 02 00 3d 01 00 00"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(LogPath());
        unit_->keys[u"LogFileUpdate"] = Today();
        log_->LogMessageEvent(StampAt(kPinnedTime), CStr(c.text), true);
        EXPECT_EQ(Hex(Bytes(LogPath())), c.hex);
    }
}

TEST_F(InstLogFileTest, ReadsOlderVersionsAndStopsAtNewerOrDamagedRecords) {
    std::string v0 = std::string("\0\0", 2);
    {
        std::ostringstream text;
        CStr(u"zero").Write(text);
        v0 += text.str() + std::string("\2\0", 2) + std::string(18, '\0');
    }
    // Version 1 has a 16-bit length and one byte per character. The explicit sizes matter: without
    // them, each literal would end at its first zero byte.
    std::string v1 = std::string("\1\0\3\0one", 7) + std::string("\2\0", 2) + std::string(18, '\0');
    const std::string two = Record(2, u"two", kPinnedTime);
    const std::string v3 = std::string("\3\0", 2) + two.substr(2);
    // Claims far more text than the file holds.
    std::string tooLong = two;
    // Sets the lowest and highest bytes of the length, turning 8 into 0x7f0000ff, over two
    // billion. The value stays positive even as a signed 32-bit number, so a reader must compare
    // it with the bytes that remain.
    tooLong[5] = '\xff';
    tooLong[8] = '\x7f';

    struct Case {
        std::string bytes;
        std::vector<std::u16string> texts;
    };
    // Reading stops at the first record it cannot take, so the intact record after the version 3
    // or oversized one is not returned. In the last case 20 bytes cover the header, text and code,
    // and the cut falls in the time.
    const Case cases[] = {
        {v0 + v1 + two, {u"zero", u"one", u"two"}},
        {two + v3 + two, {u"two"}},
        {two + tooLong + two, {u"two"}},
        {two + two.substr(0, 20), {u"two"}},
    };
    for (const Case& c : cases) {
        WriteFile(LogPath(), c.bytes);
        EXPECT_EQ(Texts(0, AllCodes(false)), c.texts);
    }
}

TEST_F(InstLogFileTest, MaximumKeepsTheLastEventsOfTheFile) {
    std::string bytes;
    for (int i = 1; i <= 5; ++i) bytes += Record(2, u"e" + std::u16string(1, char16_t(u'0' + i)), kPinnedTime + i);
    WriteFile(LogPath(), bytes);
    // The limit picks the last two records first and the filter's direction then orders them, so
    // both directions return e4 and e5. A limit of 0 means no limit.
    EXPECT_EQ(Texts(2, AllCodes(true)), (std::vector<std::u16string>{u"e5", u"e4"}));
    EXPECT_EQ(Texts(2, AllCodes(false)), (std::vector<std::u16string>{u"e4", u"e5"}));
    EXPECT_EQ(Texts(0, AllCodes(true)).size(), 5u);
    // A default filter selects no codes, so it matches nothing.
    SEventFilter none;
    EXPECT_TRUE(Texts(0, none).empty());

    NInstLog::IteratorPtr it;
    log_->Query(it, 1, AllCodes());
    // The first step leaves the only event and the second goes past the end. That must be
    // harmless, with the iterator staying at its end and giving the default description.
    it->Next();
    it->Next();
    EXPECT_TRUE(it->IsEnd());
    EXPECT_EQ(it->Current().desc, DefaultEventDesc());
}

TEST_F(InstLogFileTest, PrunesOncePerDay) {
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"first"), true);
    EXPECT_EQ(unit_->keys[u"LogFileUpdate"], Today());
    const ino_t pruned = Inode(LogPath());
    // Same day: appended in place, no rewrite.
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"second"), true);
    EXPECT_EQ(Inode(LogPath()), pruned);
    // The next day the file is rewritten once.
    clock_.SetWallTime(kPinnedTime + 86400);
    log_->LogMessageEvent(StampAt(kPinnedTime + 86400), CStr(u"third"), true);
    EXPECT_NE(Inode(LogPath()), pruned);
    EXPECT_EQ(Texts(0, AllCodes(false)), (std::vector<std::u16string>{u"first", u"second", u"third"}));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "U1.TMP"));
}

TEST_F(InstLogFileTest, RetentionByCategoryBeyondTheNewestEvents) {
    constexpr std::int64_t day = 86400;
    unit_->keys[u"Service"] = u"1";
    unit_->keys[u"Conductivity"] = u"soon";  // not a number: 0 days
    struct Old {
        int code;
        std::int64_t age;
        const char16_t* text;
        bool kept;
    };
    // Each pair brackets a limit: 60 days for analysis and 90 for calibration by default, 1 day
    // for service through its key. Code 5 is dropped even at one second old.
    const Old old[] = {
        {0, 59 * day, u"analysis 59", true},     {0, 61 * day, u"analysis 61", false},
        {1, 89 * day, u"calibration 89", true},  {1, 91 * day, u"calibration 91", false},
        {2, 60 * day, u"message 60", true},      {3, day / 2, u"service half", true},
        {3, 2 * day, u"service 2", false},       {4, 1, u"conductivity 1s", false},
        {5, 1, u"other", false},
    };
    std::string bytes;
    for (const Old& o : old) bytes += Record(o.code, o.text, kPinnedTime - o.age);
    const std::string recent = Record(2, u"recent", kPinnedTime - 100 * day);
    // One record short of the protected count, because the event logged below fills the last
    // place. That pushes the whole table out of protection, so only age decides there. These
    // records are 100 days old yet survive, which shows that "newest" goes by position in the
    // file, not by time.
    for (std::size_t i = 0; i + 1 < kKeptNewest; ++i) bytes += recent;
    WriteFile(LogPath(), bytes);

    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"now"), true);
    const auto texts = Texts(0, AllCodes(false));
    // Guards the iterator arithmetic below, which would be invalid with fewer entries.
    ASSERT_GE(texts.size(), kKeptNewest);
    std::vector<std::u16string> expected;
    for (const Old& o : old)
        if (o.kept) expected.push_back(o.text);
    EXPECT_EQ(std::vector<std::u16string>(texts.begin(), texts.end() - kKeptNewest), expected);
    EXPECT_EQ(texts.back(), u"now");
}

TEST_F(InstLogFileTest, AnalysisAtZeroDaysKeepsTheNewestTenThousand) {
    unit_->keys[u"Analysis"] = u"0";
    std::string bytes;
    // The oldest event is only 12000 seconds old, so even a limit of one day would keep them all.
    // With "now" there are 12001 events; keeping 10000 drops e0 to e2000, leaving e2001 first.
    for (int i = 0; i < 12000; ++i) bytes += Record(0, u"e" + CStr::FromUtf8(std::to_string(i)).Str(), kPinnedTime - 12000 + i);
    WriteFile(LogPath(), bytes);
    log_->LogAnalysisEvent(StampAt(kPinnedTime), CStr(u"now"), true);
    const auto texts = Texts(0, AllCodes(false));
    ASSERT_EQ(texts.size(), kKeptNewest);
    EXPECT_EQ(texts.front(), u"e2001");
    EXPECT_EQ(texts.back(), u"now");
}

TEST_F(InstLogFileTest, AFailedRewriteChangesNothing) {
    // The temporary file cannot be made: a folder holds its name.
    std::filesystem::create_directories(folder_ + "U1.TMP/x");
    std::string bytes;
    for (std::size_t i = 0; i < kKeptNewest + 5; ++i) bytes += Record(2, u"old", kPinnedTime - 400 * 86400);
    WriteFile(LogPath(), bytes);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"now"), true);
    EXPECT_EQ(Bytes(LogPath()), bytes + Record(2, u"now", kPinnedTime));
    // The date is stored only after a successful rewrite, so a failed one does not count as the
    // day's pruning.
    EXPECT_EQ(unit_->keys.count(u"LogFileUpdate"), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "U1.TMP/x"));
}

namespace {

// The files of the folder other than the log itself.
std::vector<std::string> FilesBesideTheLog(const std::string& folder) {
    // Directory order is unspecified, so callers can compare these lists directly only while they
    // hold at most one name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != "U1.log") names.push_back(entry.path().filename());
    return names;
}

} // namespace

TEST_F(InstLogFileTest, ADamagedFileIsKeptAsideAndLaterEventsStayVisible) {
    const std::string a = Record(2, u"a", kPinnedTime);
    const std::string b = Record(2, u"b", kPinnedTime);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        // An append torn by a crash or a full disk.
        {"torn last record", a + b.substr(0, b.size() - 3), {u"a", u"c", u"d"}},
        {"damaged middle record", a + std::string("\x09\0garbage", 9) + b, {u"a", u"c", u"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // A new log per case keeps state from the previous one, such as a warning already given,
        // from hiding this case's warning. Earlier warnings still count in the total, hence the
        // baseline below.
        log_ = CreateInstLog(unit_);
        const std::size_t warnings = Warnings().size();
        unit_->keys[u"LogFileUpdate"] = Today();
        WriteFile(LogPath(), c.bytes);
        log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"c"), true);
        log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"d"), true);
        // The intact "b" behind the damaged middle record is gone from the log and survives only
        // in the copy set aside.
        EXPECT_EQ(Texts(0, AllCodes(false)), c.texts);
        EXPECT_EQ(Warnings().size(), warnings + 1);
        // The damaged file is kept whole beside the log, and pruning on a later day leaves it.
        const auto aside = FilesBesideTheLog(folder_);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(aside[0].rfind("U1-damaged-", 0), 0u) << aside[0];
        EXPECT_EQ(Bytes(folder_ + aside[0]), c.bytes);
        clock_.SetWallTime(kPinnedTime + 86400);
        log_->LogMessageEvent(StampAt(kPinnedTime + 86400), CStr(u"e"), true);
        EXPECT_EQ(FilesBesideTheLog(folder_), aside);
        EXPECT_EQ(Texts(0, AllCodes(false)).size(), c.texts.size() + 1);
        // The next case calls `Today()` again and logs at the pinned time, so the clock must
        // return to that day.
        clock_.SetWallTime(kPinnedTime);
    }
}

TEST_F(InstLogFileTest, ATornAppendIsNeitherCompletedNorHidesLaterEvents) {
    unit_->keys[u"LogFileUpdate"] = Today();
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"a"), true);
    // Half a record lands after a whole one, as an interrupted write leaves it.
    const std::string torn = Record(2, u"lost", kPinnedTime).substr(0, 9);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next event is logged.
    std::ofstream(LogPath(), std::ios::binary | std::ios::app) << torn;
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"b"), true);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"c"), true);
    EXPECT_EQ(Texts(0, AllCodes(false)), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(Bytes(LogPath()), Record(2, u"a", kPinnedTime) + Record(2, u"b", kPinnedTime) + Record(2, u"c", kPinnedTime));
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(InstLogFileTest, AnUnreadableLogReadsEmptyWithOneWarning) {
    // A folder where the file should be: reading it used to throw out of the query.
    std::filesystem::create_directories(LogPath());
    EXPECT_TRUE(Texts(0, AllCodes(false)).empty());
    EXPECT_TRUE(Texts(0, AllCodes(true)).empty());
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"a"), true);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"b"), true);
    // One for the reads, one for the appends.
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(InstLogFileTest, RewritesTheFileUnderItsOwnName) {
    // The existing name differs from the usual one only in case. It must be found and kept, or the
    // old event would be lost to a second file.
    WriteFile(folder_ + "U1.LOG", Record(2, u"old", kPinnedTime - 1));
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"new"), true);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"U1.LOG"});
    EXPECT_EQ(Texts(0, AllCodes(false)), (std::vector<std::u16string>{u"old", u"new"}));
}

TEST_F(InstLogFileTest, AFailedAppendIsLoggedOnce) {
    // With the folder gone and no pruning date set, both the rewrite and the append fail for two
    // events, yet one warning covers them all.
    std::filesystem::remove_all(folder_);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"a"), true);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"b"), true);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(InstLogFileTest, OptionFlagSevenCopiesNotifiedEventsToTheMessageLog) {
    unit_->keys[u"LogFileUpdate"] = Today();
    // Logged before the flag is set, so it must not be copied although it is notified. The next
    // event has the flag but no notification; only the third meets both conditions.
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"quiet"), true);
    SetOptionFlag(7);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"unnotified"), false);
    log_->LogMessageEvent(StampAt(kPinnedTime), CStr(u"AB"), true);
    std::vector<std::u16string> infos;
    for (const auto& e : PendingLogEntries())
        if (e.kind == ELogKind::Information) infos.push_back(e.text.Str());
    EXPECT_EQ(infos, std::vector<std::u16string>{u"Unit 1 (U1): AB"});
}

TEST(InstLogFileNameTest, UnitNamesStayInTheFolder) {
    struct Case {
        std::u16string name;
        const char16_t* file;
    };
    // Dots, separators, colons and control characters are dropped rather than replaced, so
    // "../../etc/x" becomes "etcx". A name with nothing left, such as "..", falls back to "_".
    const Case cases[] = {
        {u"U1", u"U1.LOG"},        {u"../../etc/x", u"etcx.LOG"}, {u"a\\b:c", u"abc.LOG"},
        {u"S\n4711\x7f", u"S4711.LOG"}, {u"..", u"_.LOG"},
    };
    for (const Case& c : cases) {
        FakeUnit unit("/data/hw/", c.name);
        auto config = std::make_shared<CInstLogConfig>(std::make_shared<FakeUnit>(unit));
        const CFileSpec spec = CInstLogFile(config).GetFileSpec(unit);
        EXPECT_EQ(spec.GetFileName(), CStr(c.file)) << CStr(c.name).ToUtf8();
        EXPECT_EQ(spec.GetFolderPath(), CStr(u"/data/hw/"));
    }
}
