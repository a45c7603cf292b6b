#include "logging/CLogUI.h"

#include "logging/tests/LogTestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/ResourceLibrary.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Logging.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <tuple>

namespace fs = std::filesystem;

namespace {

SLogEntry Entry(std::int64_t time, int severity, std::u16string text, int kind = 0) {
    SLogEntry e;
    e.time = time;
    e.userName = u"operator";
    e.accountType = u"Lab";
    e.kind = static_cast<ELogKind>(kind);
    e.severity = severity;
    e.text = CStr(std::move(text));
    return e;
}

class CLogUITest : public LogTestFolder {};

} // namespace

// The table is made with exactly this statement; the stored schema keeps its text verbatim.
TEST_F(CLogUITest, OpenMakesTheTableWithItsOwnStatementAndPragmasOnEveryConnection) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(log.Connection(), nullptr);  // Open leaves the connection closed
    EXPECT_EQ(log.DatabasePath().GetSystemPath(), DatabasePath());

    SqliteFile file(DatabasePath());
    EXPECT_EQ(file.Text("SELECT sql FROM sqlite_master WHERE name='VhtAppLog'"),
              "CREATE TABLE VhtAppLog (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, "
              "UserName VARCHAR, AccountType VARCHAR, Severity INTEGER, Message VARCHAR)");

    ASSERT_TRUE(log.OpenDatabase());
    EXPECT_TRUE(log.TableExists("VhtAppLog"));
    // The name is a bound value: quotes in it are part of the name, never of the statement.
    EXPECT_FALSE(log.TableExists("nothere' OR type='table"));
    ASSERT_EQ(sqlite3_exec(log.Connection(), "CREATE TABLE \"it's here\" (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(log.TableExists("it's here"));
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(log.Connection(), "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "truncate");
    sqlite3_finalize(s);
    ASSERT_EQ(sqlite3_prepare_v2(log.Connection(), "PRAGMA synchronous", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
}

// Truncate mode keeps the journal of the last write as an empty file while a connection is open;
// a closed connection (after Open, at a rotation, at the program's end) leaves none behind.
TEST_F(CLogUITest, AClosedConnectionLeavesNoJournalBesideTheDatabase) {
    const std::string journal = DatabasePath() + "-journal";
    auto log = std::make_unique<CLogUI>(Spec(IniPath()));
    ASSERT_TRUE(log->Open());
    EXPECT_FALSE(fs::exists(journal));
    ASSERT_TRUE(log->OpenDatabase());
    ASSERT_TRUE(log->InsertRow(Entry(1, 2, u"written"), false));
    EXPECT_TRUE(fs::exists(journal));
    log->CloseDatabase();
    EXPECT_FALSE(fs::exists(journal));
    ASSERT_TRUE(log->OpenDatabase());
    ASSERT_TRUE(log->InsertRow(Entry(2, 2, u"written again"), false));
    EXPECT_TRUE(fs::exists(journal));
    log.reset();
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(SqliteFile(DatabasePath()).Int("SELECT COUNT(*) FROM VhtAppLog"), 2);
}

namespace {

std::vector<std::string>& TracedStatements() {
    static std::vector<std::string> seen;
    return seen;
}

// Installed on every connection opened in this process while registered.
int TraceEveryConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void*, void*, void* x) {
            TracedStatements().push_back(static_cast<const char*>(x));
            return 0;
        },
        nullptr);
    return SQLITE_OK;
}

} // namespace

// Every statement of a run, from making the file to a query, is the log's own text word for word.
TEST_F(CLogUITest, IssuesItsStatementsVerbatim) {
    TracedStatements().clear();
    auto entry = reinterpret_cast<void (*)()>(&TraceEveryConnection);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    {
        CLogUI log(Spec(IniPath()));
        EXPECT_TRUE(log.Open());
        EXPECT_TRUE(log.OpenDatabase());
        EXPECT_TRUE(log.InsertRow(Entry(100, 2, u"one"), false));
        log.WasClosedAbnormally();
        log.Query(CStr::FromUtf8(DatabasePath()), 5, 1700000000000LL, {2, 0});
    }
    sqlite3_cancel_auto_extension(entry);

    const std::string pragmas[] = {"PRAGMA journal_mode = TRUNCATE;", "PRAGMA synchronous = OFF;"};
    // Each close that finds the journal leaves truncate mode, which deletes it.
    const std::string leaving = "PRAGMA journal_mode = DELETE;";
    EXPECT_EQ(TracedStatements(),
              (std::vector<std::string>{
                  pragmas[0],
                  pragmas[1],
                  "SELECT name FROM sqlite_master where type='table' AND name=?",
                  "CREATE TABLE VhtAppLog (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, "
                  "UserName VARCHAR, AccountType VARCHAR, Severity INTEGER, Message VARCHAR) ",
                  "SELECT COUNT(*) FROM VhtAppLog;",
                  leaving,
                  pragmas[0],
                  pragmas[1],
                  "BEGIN IMMEDIATE TRANSACTION",
                  "INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                  "VALUES (?, ?, ?, ?, ?)",
                  "COMMIT",
                  "SELECT Message FROM VhtAppLog WHERE ID = (SELECT MAX(ID) FROM VhtAppLog);",
                  "SELECT TimeStamp, UserName, AccountType, Severity, Message FROM VhtAppLog "
                  "WHERE Severity IN (?,?) AND TimeStamp >= ? AND TimeStamp <= ? ORDER BY ID DESC;",
                  leaving,
              }));
}

TEST_F(CLogUITest, LogSizeIsClampedAsAnUnsignedValue) {
    struct Case {
        const char* value;  // null: no key
        int expected;
    };
    const Case cases[] = {{nullptr, 20000}, {"5", 20000},     {"500000", 200000},
                          {"30000", 30000}, {"-1", 200000},   {"abc", 20000}};
    for (const Case& c : cases) {
        fs::remove(IniPath());
        if (c.value) WriteIni("[public]\nLogSize=" + std::string(c.value) + "\n");
        CLogUI log(Spec(IniPath()));
        ASSERT_TRUE(log.Open());
        EXPECT_EQ(log.LogSize(), c.expected) << (c.value ? c.value : "(none)");
    }
}

TEST_F(CLogUITest, QueriesSelectBySeverityAndInclusiveTimeNewestFirst) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    const std::u16string unicode = u"Druck 5 \u00b0C \u2013 \u6d4b\u8bd5 \U0001F600";
    for (int severity = 0; severity <= 5; ++severity)
        ASSERT_TRUE(log.InsertRow(Entry(1000 + severity, severity, u"s" + std::u16string(1, u'0' + severity)), false));
    ASSERT_TRUE(log.InsertRow(Entry(2000, 2, unicode), false));
    EXPECT_EQ(log.RowCount(), 7);

    auto texts = [](const std::vector<SLogEntry>& entries) {
        std::vector<std::u16string> out;
        for (const auto& e : entries) out.push_back(e.text.Str());
        return out;
    };
    const CStr own = CStr::FromUtf8(DatabasePath());
    // An empty list stands for severities 0 to 3 only.
    EXPECT_EQ(texts(log.Query(own, 0, 5000, {})),
              (std::vector<std::u16string>{unicode, u"s3", u"s2", u"s1", u"s0"}));
    EXPECT_EQ(texts(log.Query(own, 1001, 1004, {1, 4, 5})), (std::vector<std::u16string>{u"s4", u"s1"}));
    EXPECT_TRUE(log.Query(own, 3000, 4000, {}).empty());

    const auto rows = log.Query(own, 2000, 2000, {2});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].time, 2000);
    EXPECT_EQ(rows[0].userName.Str(), u"operator");
    EXPECT_EQ(rows[0].accountType.Str(), u"Lab");
    EXPECT_EQ(rows[0].severity, 2);
    EXPECT_EQ(rows[0].kind, ELogKind::Information);
    EXPECT_EQ(rows[0].text.Str(), unicode);
}

// Every mix of severities (none stands for 0 to 3) against every kind of time bound, through
// bound values: what comes back is exactly the rows a plain filter picks, newest first.
TEST_F(CLogUITest, QueryTakesEverySeverityMixAndTimeBound) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t times[] = {kMin, -5, 0, 1000, 1001, 2000, kMax};
    std::vector<std::pair<std::int64_t, int>> rows;  // in insertion (ID) order
    for (std::int64_t time : times)
        for (int severity = 0; severity <= 4; ++severity) {
            ASSERT_TRUE(log.InsertRow(Entry(time, severity, u"row"), true));
            rows.emplace_back(time, severity);
        }
    const std::pair<std::int64_t, std::int64_t> bounds[] = {
        {kMin, kMax}, {0, 1000}, {1000, 1000}, {1001, 1000}, {-5, -5}, {kMax, kMax}, {kMin, -1}};
    const CStr own = CStr::FromUtf8(DatabasePath());
    for (unsigned mix = 0; mix < 32; ++mix) {
        std::vector<std::int32_t> severities;
        for (int severity = 0; severity <= 4; ++severity)
            if (mix & (1u << severity)) severities.push_back(severity);
        const unsigned picked = mix ? mix : 0xF;
        for (const auto& [from, to] : bounds) {
            SCOPED_TRACE(testing::Message() << "mix " << mix << " from " << from << " to " << to);
            std::vector<std::pair<std::int64_t, int>> expected;
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if ((picked & (1u << it->second)) && it->first >= from && it->first <= to) expected.push_back(*it);
            std::vector<std::pair<std::int64_t, int>> got;
            for (const SLogEntry& e : log.Query(own, from, to, severities)) got.emplace_back(e.time, e.severity);
            EXPECT_EQ(got, expected);
        }
    }
}

// A database that refuses the row (its file made read-only) fails the entry and says so.
TEST_F(CLogUITest, RecordEntryIsFalseWhenTheDatabaseRefuses) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    EXPECT_TRUE(log.RecordEntry(Entry(1, 2, u"stored")));
    log.CloseDatabase();
    // Immutable refuses writes even to root; not every file system offers it.
    const std::string lock = "chattr +i '" + DatabasePath() + "' 2>/dev/null";
    const std::string unlock = "chattr -i '" + DatabasePath() + "' 2>/dev/null";
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "the file cannot be made immutable here";
    struct Unlock {
        std::string command;
        ~Unlock() { (void)std::system(command.c_str()); }
    } unlockAtEnd{unlock};
    Boxes().clear();
    // Whether the connection opens read-only or not at all, the row is refused and shown.
    const bool opened = log.OpenDatabase();
    EXPECT_FALSE(log.RecordEntry(Entry(2, 2, u"refused"))) << "opened: " << opened;
    EXPECT_FALSE(Boxes().empty());
    ASSERT_EQ(std::system(unlock.c_str()), 0);
    EXPECT_EQ(SqliteFile(DatabasePath()).Text("SELECT group_concat(Message) FROM VhtAppLog"), "stored");
}

TEST_F(CLogUITest, QueryOfAnotherFileLeavesTheOwnConnectionOpen) {
    const std::string archive = Folder() + "/DRAVELIN-1.DB3";
    {
        SqliteFile other(archive);
        other.Exec("CREATE TABLE VhtAppLog (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, "
                   "UserName VARCHAR, AccountType VARCHAR, Severity INTEGER, Message VARCHAR)");
        other.Exec("INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                   "VALUES (7, 'u', 'a', 3, 'archived')");
    }
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    ASSERT_TRUE(log.InsertRow(Entry(8, 3, u"current"), false));

    const auto rows = log.Query(CStr::FromUtf8(archive), 0, 100, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text.Str(), u"archived");
    ASSERT_NE(log.Connection(), nullptr);
    ASSERT_TRUE(log.InsertRow(Entry(9, 3, u"after"), false));
    EXPECT_EQ(SqliteFile(DatabasePath()).Int("SELECT COUNT(*) FROM VhtAppLog"), 2);

    // Letter case does not make the own file another one.
    std::string upper = DatabasePath();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(log.Query(CStr::FromUtf8(upper), 0, 100, {}).size(), 2u);

    // A file without the table: reported, empty, own connection back.
    const std::string empty = Folder() + "/empty.DB3";
    SqliteFile{empty};
    Boxes().clear();
    EXPECT_TRUE(log.Query(CStr::FromUtf8(empty), 0, 100, {}).empty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(sys::Utf8ToUtf16(empty)), std::u16string::npos);
    EXPECT_TRUE(log.InsertRow(Entry(10, 3, u"still stored"), false));

    // A missing file: reported, and not made.
    const std::string missing = Folder() + "/DRAVELIN-9.DB3";
    Boxes().clear();
    EXPECT_TRUE(log.Query(CStr::FromUtf8(missing), 0, 100, {}).empty());
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(log.InsertRow(Entry(11, 3, u"and stored again"), false));
}

TEST_F(CLogUITest, AbnormalEndIsTheNewestRowNotBeingTheClosingEntry) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    EXPECT_FALSE(log.WasClosedAbnormally());  // a fresh log: no run before this one
    const std::u16string closing(sys::ResourceString(res::IDS_LOG_PROGRAM_CLOSED));
    ASSERT_FALSE(closing.empty());
    ASSERT_TRUE(log.InsertRow(Entry(1, 3, closing), false));
    EXPECT_FALSE(log.WasClosedAbnormally());
    ASSERT_TRUE(log.InsertRow(Entry(2, 2, u"later"), false));
    EXPECT_TRUE(log.WasClosedAbnormally());
}

// A file over LogSize is moved to the next free archive name; the new file starts with a row
// naming the archive, its paths compacted. The archive is an ordinary database for the
// command-line program.
TEST_F(CLogUITest, RotationArchivesTheFullFileUnderTheNextFreeNumber) {
    const std::string folder = Folder() + "/message-log-files-of-the-degassing-station";
    const std::string ini = folder + "/DRAVELIN.INI", database = folder + "/DRAVELIN.DB3";
    fs::create_directories(folder);
    { std::ofstream(folder + "/DRAVELIN-1.DB3") << "taken"; }
    {
        CLogUI log(Spec(ini));
        ASSERT_TRUE(log.Open());
    }
    FillRows(database, 20000);

    sys::SteppedClock clock(0, 1'234'567);
    sys::ScopedClock useClock(clock);
    CLogUI log(Spec(ini));
    ASSERT_TRUE(log.Open());
    EXPECT_EQ(log.RowCount(), 20000);
    ASSERT_TRUE(log.OpenDatabase());
    ASSERT_TRUE(log.InsertRow(Entry(50, 2, u"the last straw"), false));

    const std::string archive = folder + "/DRAVELIN-2.DB3";
    ASSERT_TRUE(fs::exists(archive));
    EXPECT_EQ(RunSqlite3(archive, "SELECT COUNT(*), MAX(Message) FROM VhtAppLog;"), "20001|the last straw\n");
    EXPECT_EQ(RunSqlite3(archive, "PRAGMA integrity_check;"), "ok\n");

    EXPECT_EQ(log.RowCount(), 0);
    SqliteFile current(database);
    EXPECT_EQ(current.Int("SELECT COUNT(*) FROM VhtAppLog"), 1);
    EXPECT_EQ(current.Int("SELECT Severity FROM VhtAppLog"), 2);
    EXPECT_EQ(current.Int("SELECT TimeStamp FROM VhtAppLog"), 1'234'567);
    EXPECT_EQ(current.Text("SELECT UserName || '/' || AccountType FROM VhtAppLog"), "operator/Lab");
    const std::string first = current.Text("SELECT Message FROM VhtAppLog");
    EXPECT_NE(first.find("20000"), std::string::npos) << first;
    // The paths are the quoted parts: database, archive, database; each at most 54 characters.
    std::vector<std::string> quoted;
    for (std::size_t open = first.find('"'); open != std::string::npos; open = first.find('"', open + 1)) {
        std::size_t close = first.find('"', open + 1);
        ASSERT_NE(close, std::string::npos) << first;
        quoted.push_back(first.substr(open + 1, close - open - 1));
        open = close;
    }
    ASSERT_EQ(quoted.size(), 3u) << first;
    const char* names[] = {"/DRAVELIN.DB3", "/DRAVELIN-2.DB3", "/DRAVELIN.DB3"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(quoted[k].size(), 54u) << quoted[k];
        EXPECT_NE(quoted[k].find("..."), std::string::npos) << quoted[k];
        EXPECT_EQ(quoted[k].substr(quoted[k].size() - std::strlen(names[k])), names[k]);
    }
    // The connection is open on the new file and counting starts again.
    ASSERT_TRUE(log.InsertRow(Entry(51, 2, u"next"), false));
    EXPECT_EQ(log.RowCount(), 1);
    EXPECT_TRUE(Boxes().empty());
}

// When the full file cannot be moved aside it stays whole and in use: no row is lost, and the
// next row tries again.
TEST_F(CLogUITest, ARotationThatCannotMoveTheFileKeepsEveryRow) {
    {
        CLogUI log(Spec(IniPath()));
        ASSERT_TRUE(log.Open());
    }
    FillRows(DatabasePath(), 19999);
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    ASSERT_TRUE(log.InsertRow(Entry(1, 2, u"fills it"), false));  // also leaves the journal file

    // An immutable folder refuses the rename, even to root; not every file system offers it.
    const std::string lock = "chattr +i '" + Folder() + "' 2>/dev/null";
    const std::string unlock = "chattr -i '" + Folder() + "' 2>/dev/null";
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "the folder cannot be made immutable here";
    struct Unlock {
        std::string command;
        ~Unlock() { (void)std::system(command.c_str()); }
    } unlockAtEnd{unlock};

    EXPECT_TRUE(log.InsertRow(Entry(2, 2, u"over the top"), false));
    EXPECT_FALSE(fs::exists(Folder() + "/DRAVELIN-1.DB3"));
    EXPECT_EQ(log.RowCount(), 20001);
    EXPECT_EQ(SqliteFile(DatabasePath()).Int("SELECT COUNT(*) FROM VhtAppLog"), 20001);

    ASSERT_EQ(std::system(unlock.c_str()), 0);
    EXPECT_TRUE(log.InsertRow(Entry(3, 2, u"moves it now"), false));
    EXPECT_EQ(RunSqlite3(Folder() + "/DRAVELIN-1.DB3", "SELECT COUNT(*) FROM VhtAppLog;"), "20002\n");
    EXPECT_EQ(SqliteFile(DatabasePath()).Int("SELECT COUNT(*) FROM VhtAppLog"), 1);
}

TEST_F(CLogUITest, RotationPastAHundredArchivesWarnsAndStillArchives) {
    fs::create_directories(Folder());
    for (int n = 1; n <= 100; ++n) std::ofstream(Folder() + "/DRAVELIN-" + std::to_string(n) + ".DB3");
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    const std::string archive = log.RotateFile().GetSystemPath();
    EXPECT_EQ(archive, Folder() + "/DRAVELIN-101.DB3");
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_FALSE(fs::exists(DatabasePath()));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(u"DRAVELIN-101.DB3"), std::u16string::npos);
}

TEST_F(CLogUITest, HeldEntriesKeepTheNewestHundred) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    for (int i = 0; i < 105; ++i) log.RecordEntry(Entry(i, 2, u"e"));
    ASSERT_EQ(log.HeldEntries().size(), 100u);
    EXPECT_EQ(log.HeldEntries().front().time, 5);
    EXPECT_EQ(log.HeldEntries().back().time, 104);
}

TEST_F(CLogUITest, AnUnopenableDatabaseIsReportedAndFails) {
    CLogUI log(Spec(Folder() + "/missing/folder/DRAVELIN.INI"));
    EXPECT_FALSE(log.Open());
    EXPECT_EQ(log.Connection(), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(u"missing/folder/DRAVELIN.DB3"), std::u16string::npos);
    EXPECT_FALSE(log.InsertRow(Entry(1, 2, u"lost"), false));
}

TEST_F(CLogUITest, ShowEntryMapsKindsToBoxesAndNeverStacksThem) {
    CLogUI log(Spec(IniPath()));
    struct Case {
        int kind;
        int answer;     // what the person presses
        bool shown;
        int expected;
    };
    const Case cases[] = {{3, 0, true, 0}, {4, 1, true, 1}, {5, 2, true, 2},
                          {6, 2, true, 2}, {0, 1, false, 0}, {2, 1, false, 0}};
    for (const Case& c : cases) {
        Boxes().clear();
        NextAnswers() = {c.answer};
        EXPECT_EQ(log.ShowEntry(Entry(1, 2, u"question?", c.kind), nullptr), c.expected) << c.kind;
        EXPECT_EQ(Boxes().size(), c.shown ? 1u : 0u) << c.kind;
        if (c.shown) {
            EXPECT_EQ(Boxes()[0].text, u"question?");
        }
    }

    // While a box is open the message loop runs on; a second question answers 0 unseen.
    Boxes().clear();
    int inner = -1;
    WhileShowing() = [&] { inner = log.ShowEntry(Entry(2, 2, u"again?", 4), nullptr); };
    NextAnswers() = {1};
    EXPECT_EQ(log.ShowEntry(Entry(1, 2, u"first?", 4), nullptr), 1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(Boxes().size(), 1u);
}

// Another connection holding the write lock makes BEGIN IMMEDIATE busy; the insert waits it out.
TEST_F(CLogUITest, BusyWriteLockOfAnotherConnectionIsRetriedUntilReleased) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    SqliteFile other(DatabasePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE TRANSACTION"), SQLITE_OK);
    ASSERT_EQ(other.Exec("INSERT INTO VhtAppLog (Message) VALUES ('other')"), SQLITE_OK);

    std::vector<unsigned> sleeps;
    log.SetRetrySleep([&](unsigned ms) {
        sleeps.push_back(ms);
        if (sleeps.size() == 3) {
            EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        }
    });
    EXPECT_TRUE(log.InsertRow(Entry(1, 2, u"mine"), false));
    EXPECT_EQ(sleeps, (std::vector<unsigned>{100, 100, 100}));
    EXPECT_EQ(other.Int("SELECT COUNT(*) FROM VhtAppLog"), 2);
    EXPECT_TRUE(Boxes().empty());
}

// A reader still holding its shared lock makes COMMIT busy; the commit is retried too, and a
// failed insert leaves no transaction open behind it.
TEST_F(CLogUITest, BusyCommitIsRetriedAndAStuckOneRollsBack) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    ASSERT_TRUE(log.InsertRow(Entry(1, 2, u"first"), false));

    SqliteFile reader(DatabasePath());
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader.Handle(), "SELECT * FROM VhtAppLog", -1, &reading, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);  // shared lock held

    int sleeps = 0;
    log.SetRetrySleep([&](unsigned) {
        if (++sleeps == 2) sqlite3_reset(reading);
    });
    EXPECT_TRUE(log.InsertRow(Entry(2, 2, u"second"), false));
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(reader.Int("SELECT COUNT(*) FROM VhtAppLog"), 2);

    // Held for good: 500 retries, reported, rolled back; the next entry goes in normally.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    sleeps = 0;
    log.SetRetrySleep([&](unsigned) { ++sleeps; });
    EXPECT_FALSE(log.InsertRow(Entry(3, 2, u"lost"), false));
    EXPECT_EQ(sleeps, 500);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(sys::Utf8ToUtf16(DatabasePath())), std::u16string::npos);
    EXPECT_EQ(log.RowCount(), 2);
    sqlite3_finalize(reading);
    EXPECT_TRUE(log.InsertRow(Entry(4, 2, u"fourth"), false));
    EXPECT_EQ(reader.Int("SELECT COUNT(*) FROM VhtAppLog"), 3);
    EXPECT_EQ(reader.Text("SELECT group_concat(Message) FROM VhtAppLog"), "first,second,fourth");
}

TEST_F(CLogUITest, WriteLockHeldForGoodFailsTheEntryAfterFiveHundredRetries) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    SqliteFile other(DatabasePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE TRANSACTION"), SQLITE_OK);
    int sleeps = 0;
    log.SetRetrySleep([&](unsigned) { ++sleeps; });
    EXPECT_FALSE(log.InsertRow(Entry(1, 2, u"lost"), false));
    EXPECT_EQ(sleeps, 500);
    EXPECT_EQ(Boxes().size(), 1u);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(log.InsertRow(Entry(2, 2, u"stored"), false));
    EXPECT_EQ(other.Text("SELECT group_concat(Message) FROM VhtAppLog"), "stored");
}

// Rows handed over one at a time come in Query's order with each row's own values, even when
// the visitor takes the texts or a row has none; false from the visitor stops the query.
TEST_F(CLogUITest, ForEachEntryStreamsQueryRowsAndStopsWhenTold) {
    CLogUI log(Spec(IniPath()));
    ASSERT_TRUE(log.Open());
    ASSERT_TRUE(log.OpenDatabase());
    ASSERT_TRUE(log.InsertRow(Entry(10, 2, u"first"), false));
    ASSERT_EQ(sqlite3_exec(log.Connection(),
                           "INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                           "VALUES (11, NULL, NULL, 0, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(log.InsertRow(Entry(12, 3, u"third"), false));
    ASSERT_TRUE(log.InsertRow(Entry(13, 1, u"not asked for"), false));
    const CStr own = CStr::FromUtf8(DatabasePath());

    using Row = std::tuple<std::int64_t, int, std::u16string, std::u16string, std::u16string>;
    std::vector<Row> listed;
    for (SLogEntry& e : log.Query(own, 0, 100, {0, 2, 3}))
        listed.emplace_back(e.time, e.severity, e.userName.Str(), e.accountType.Str(), e.text.Str());
    ASSERT_EQ(listed, (std::vector<Row>{{12, 3, u"operator", u"Lab", u"third"},
                                        {11, 0, u"", u"", u""},
                                        {10, 2, u"operator", u"Lab", u"first"}}));

    std::vector<Row> streamed;
    EXPECT_TRUE(log.ForEachEntry(own, 0, 100, {0, 2, 3}, [&](SLogEntry& e) {
        CStr taken(std::move(e.text));
        streamed.emplace_back(e.time, e.severity, e.userName.Str(), e.accountType.Str(), taken.Str());
        return true;
    }));
    EXPECT_EQ(streamed, listed);

    int seen = 0;
    EXPECT_TRUE(log.ForEachEntry(own, 0, 100, {}, [&](SLogEntry&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);
    // Stopped early, the statement is done with: the log goes on storing.
    EXPECT_TRUE(log.InsertRow(Entry(14, 2, u"after the stop"), false));

    // A file that cannot be read: false, reported, nothing visited, the own connection back.
    for (const std::string& bad : {Folder() + "/DRAVELIN-9.DB3", Folder() + "/empty.DB3"}) {
        SCOPED_TRACE(bad);
        if (bad.find("empty") != std::string::npos) SqliteFile{bad};
        Boxes().clear();
        seen = 0;
        EXPECT_FALSE(log.ForEachEntry(CStr::FromUtf8(bad), 0, 100, {}, [&](SLogEntry&) {
            ++seen;
            return true;
        }));
        EXPECT_EQ(seen, 0);
        EXPECT_EQ(Boxes().size(), 1u);
        EXPECT_TRUE(log.InsertRow(Entry(15, 2, u"stored again"), false));
    }
}
