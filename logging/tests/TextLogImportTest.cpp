/*
 * Checks how opening a CLogUI brings an old UTF-16 text log into the VhtAppLog table. Each test
 * writes DRAVELIN.LOG into its temporary folder, scripts the answer to the question box where it
 * matters, opens the log, and reads the table through a separate SQLite connection. Rows are
 * compared as time, severity and message, in the order they were stored. The import depends on the
 * table being new, so a test that wants a second run first removes the database or drops the
 * table.
 */
#include "LogTestSupport.h"

#include "logging/CLogUI.h"
#include "platform/sys/Clock.h"

#include <tuple>

namespace {

// The text as UTF-16, big-endian without a byte-order mark unless one is asked for.
std::string Utf16(const std::u16string& text, bool littleWithMark = false) {
    std::string out;
    if (littleWithMark) out += "\xFF\xFE";
    for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        // The braces build a string of exactly two chars, so the zero high byte of a Latin letter
        // is kept. U+00E9 becomes 00 E9, or E9 00 in little-endian.
        out += littleWithMark ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// Seconds since 1970 of a UTC date and time (the test clock's zone).
std::int64_t Utc(int y, int mo, int d, int h, int mi, int s) {
    // tm counts years from 1900 and months from 0, so July 2025 is 125 and 6. timegm reads the
    // fields as UTC whatever the machine's time zone.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return timegm(&t);
}

using Row = std::tuple<std::int64_t, int, std::string>;

class TextLogImportTest : public LogTestFolder {
protected:
    std::string OldLogPath() const { return Folder() + "/DRAVELIN.LOG"; }
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // log is opened.
    void WriteOldLog(const std::string& bytes) const { std::ofstream(OldLogPath(), std::ios::binary) << bytes; }
    bool OpenLog() {
        // The new log is built before the assignment destroys the one before it; a test that needs
        // the old one gone first must reset ui_ itself.
        ui_ = std::make_unique<CLogUI>(Spec(IniPath()));
        return ui_->Open();
    }
    // Ordering by ID gives the order of insertion. If the query cannot be prepared, the statement
    // stays null, no row is stepped and the list is empty. Each row must also have an empty,
    // non-null user name.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        SqliteFile file(DatabasePath());
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(file.Handle(), "SELECT TimeStamp, Severity, Message, UserName FROM VhtAppLog ORDER BY ID", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), "");
            rows.emplace_back(sqlite3_column_int64(s, 0), sqlite3_column_int(s, 1),
                              reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        }
        sqlite3_finalize(s);
        return rows;
    }

    sys::SteppedClock clock_{0, 1'700'000'000, 0};
    sys::ScopedClock useClock_{clock_};
    std::unique_ptr<CLogUI> ui_;
};

TEST_F(TextLogImportTest, HeadersStartEntriesAndOtherLinesContinueThem) {
    WriteOldLog(Utf16(u"1/2/03 1:05:00 AM first\r\n"
                      u"more\r\n"
                      u"and more\n"
                      u"xx 1/2/2003 1:05:00 PM afternoon\r\n"
                      u"1/2/2003 12:30:00 PM noon\r\n"
                      u"1/2/2003 12:30:00 am midnight\r\n"
                      u"1/2/2003 9:05:00 no marker\r\n"
                      u"13/40/2003 9:05:00 not a date\r\n"
                      u"1/2/2003 9:05:00 AMbig\r\n"
                      u"1/2/2003 9:05:00",
                      true));
    NextAnswers() = {kAnswerFirst};
    ASSERT_TRUE(OpenLog());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(std::u16string(Boxes()[0].text).find(u"DRAVELIN.LOG"), std::u16string::npos);
    EXPECT_EQ(Boxes()[0].kind, ELogKind::OkCancel);
    // A header's message is stored with "\r\n", while a continuing line keeps its own "\r", if it
    // has one, and gets "\n". So "and more" ends in a bare "\n", and the last line gains one it
    // did not have in the file.
    const std::vector<Row> expected = {
        {Utc(2003, 1, 2, 1, 5, 0), 0, "first\r\nmore\r\nand more\n"},
        {Utc(2003, 1, 2, 13, 5, 0), 0, "afternoon\r\n"},  // text before the date is ignored
        {Utc(2003, 1, 2, 12, 30, 0), 0, "noon\r\n"},
        {Utc(2003, 1, 2, 0, 30, 0), 0, "midnight\r\n"},  // 12 AM is hour 0
        // A header whose date does not hold continues the entry before it, stored once.
        {Utc(2003, 1, 2, 9, 5, 0), 0, "no marker\r\n13/40/2003 9:05:00 not a date\r\n"},
        // "AM" not followed by a blank is text; the last line has no message and is text too.
        {Utc(2003, 1, 2, 9, 5, 0), 0, "AMbig\r\n1/2/2003 9:05:00\n"},
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_FALSE(std::filesystem::exists(OldLogPath()));
}

TEST_F(TextLogImportTest, BigEndianWithoutMarkAndAnEmptyLog) {
    // No answer is scripted, so the presenter gives 0, and the import runs all the same.
    WriteOldLog(Utf16(u"7/4/2025 13:05:09 \u00E9t\u00E9\n"));
    ASSERT_TRUE(OpenLog());
    EXPECT_EQ(Rows(), (std::vector<Row>{{Utc(2025, 7, 4, 13, 5, 9), 0, "\xC3\xA9t\xC3\xA9\r\n"}}));

    // The log is dropped before its database file is removed, so the next open starts with a new
    // table.
    ui_.reset();
    std::filesystem::remove(DatabasePath());
    WriteOldLog("");
    ASSERT_TRUE(OpenLog());
    // An old log of zero bytes still yields one row, with time 0 and no text.
    EXPECT_EQ(Rows(), (std::vector<Row>{{0, 0, ""}}));
}

TEST_F(TextLogImportTest, RunsOnlyForANewTableAndCancelRemovesTheFile) {
    WriteOldLog(Utf16(u"1/2/2003 9:05:00 kept out\n"));
    NextAnswers() = {kAnswerCancel};
    ASSERT_TRUE(OpenLog());
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(std::filesystem::exists(OldLogPath()));

    WriteOldLog(Utf16(u"1/2/2003 9:05:00 too late\n"));
    Boxes().clear();
    ASSERT_TRUE(OpenLog());  // the table exists: no import
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(std::filesystem::exists(OldLogPath()));
}

TEST_F(TextLogImportTest, AFileThatCannotBeRemovedIsNoted) {
    // A folder by the old log's name, with a file in it, cannot be removed (even by root).
    std::filesystem::create_directory(OldLogPath());
    std::ofstream(OldLogPath() + "/inside") << "x";
    for (int answer : {kAnswerCancel, kAnswerFirst}) {
        // Dropping the table makes the second round import again. The check for the file comes
        // first because SqliteFile would create a missing database, and the first round has none
        // to drop.
        if (std::filesystem::exists(DatabasePath())) SqliteFile(DatabasePath()).Exec("DROP TABLE VhtAppLog");
        NextAnswers() = {answer};
        ASSERT_TRUE(OpenLog());
        const std::vector<Row> rows = Rows();
        ASSERT_FALSE(rows.empty());
        // The note is the last row stored: severity 3 after a cancel, 2 after an accepted import.
        // Opening succeeds in both cases.
        EXPECT_EQ(std::get<1>(rows.back()), answer == kAnswerCancel ? 3 : 2);
        EXPECT_NE(std::get<2>(rows.back()).find("could not be removed"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(OldLogPath()));
    }
}

TEST_F(TextLogImportTest, LongLinesDoNotExhaustTheStack) {
    // A digit can begin a date, so each of the 200,000 positions is a possible header start; a
    // matcher that recurses per character would run out of stack here.
    std::u16string line(200000, u'7');
    WriteOldLog(Utf16(line + u" 1/2/2003 9:05:00 x\n" + line + u"\n"));
    ASSERT_TRUE(OpenLog());
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<0>(rows[0]), Utc(2003, 1, 2, 9, 5, 0));
    // "x\r\n" is 3 bytes, then come the 200,000 digits of the second line and its "\n": 200,004 in
    // all.
    EXPECT_EQ(std::get<2>(rows[0]).size(), 3u + line.size() + 1u);
}

} // namespace
