/*
 * Tests the SQLite database VHTDIR.DB3, in which CFolderAttributeDb keeps the attributes of a
 * folder's data files. The fixture puts in a reader that counts how often files are opened, and a
 * retry policy that does not really sleep. A search brings the database up to date and returns the
 * matching files; the counters then show which files were opened for it. CountRows looks at the
 * stored rows through a connection of its own, apart from the object under test.
 */
#include "datafiles/CFolderAttributeDb.h"

#include "datafiles/CSubsetFile.h"
#include "datafiles/tests/SectionFixture.h"
#include "foundation/LogDispatch.h"

#include <sqlite3.h>

#include <chrono>
#include <map>

namespace {

class CFolderAttributeDbTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The reader and the retry policy are static, shared by all objects of the class, so the
        // old values are kept here and put back in TearDown. The new reader captures this fixture
        // and must not outlive it.
        savedReader = CFolderAttributeDb::Reader();
        savedPolicy = CFolderAttributeDb::RetryPolicy();
        CFolderAttributeDb::Reader() = [this](const std::filesystem::path& file, CFAttrGroup& group) {
            // Attempts are counted before the file is opened and reads after it has opened, so a
            // damaged file shows up in attempts alone.
            ++attempts[file.filename().string()];
            CSubsetFile f(Spec(file), Key(file), 3);
            if (!f.IsOpen()) return false;
            ++reads;
            group = f.GetAttributeGroup();
            return true;
        };
        CFolderAttributeDb::RetryPolicy().sleep = [](int) {};
    }
    void TearDown() override {
        CFolderAttributeDb::Reader() = savedReader;
        CFolderAttributeDb::RetryPolicy() = savedPolicy;
        ScratchFolder::TearDown();
    }
    // Writes a file with the application in attribute 0, the description in attribute 4 and status
    // 8, the values that the searches look for and return.
    std::filesystem::path MakeDataFile(const std::string& name, const char16_t* app, const char16_t* description) {
        const auto p = dir / name;
        CSubsetFile f(Spec(p), Key(p), 2);
        f.SetAttribute(0, app);
        f.SetAttribute(4, description);
        f.SetStatusAttribute(8);
        EXPECT_TRUE(f.WriteAttributes());
        return p;
    }
    // Sets a file's write time `secondsAgo` before now.
    static void Age(const std::filesystem::path& p, int secondsAgo) {
        std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    }
    // With no criteria passed in, the application list given to the constructor decides which
    // files are found. Query returns 0 on success.
    std::vector<SFileSearchHit> Search(CFolderAttributeDb& db, std::vector<SFAttrItem> include = {}) {
        std::vector<SFileSearchHit> hits;
        EXPECT_EQ(db.Query(hits, include, {}), 0);
        return hits;
    }
    std::vector<SFAttrItem> apps{{0, u"Dravelin", 2}};
    int reads = 0;
    std::map<std::string, int> attempts;
    CFolderAttributeDb::AttributeReader savedReader;
    CFolderAttributeDb::SRetryPolicy savedPolicy;
};

// Returns -1 if the statement cannot be prepared or gives no row, which keeps a failed query apart
// from a count of 0. SQLite accepts the null statement of a failed prepare in both step and
// finalize.
int CountRows(const std::filesystem::path& db, const char* sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(h);
    return n;
}

TEST_F(CFolderAttributeDbTest, SearchListsDataFilesAndRefreshesOnlyChangedOnes) {
    MakeDataFile("a.SMP", u"Dravelin", u"first");
    const auto b = MakeDataFile("o'brien.SMP", u"Dravelin", u"quoted");
    MakeDataFile("foreign.SMP", u"Other", u"not ours");
    MakeDataFile("noext", u"Dravelin", u"never read");
    Spit(dir / "CACHE.VHT", "cache");
    // Gives the file an old time, so that the later change to 10 seconds ago is sure to be
    // noticed.
    Age(b, 100);

    CFolderAttributeDb db(dir, apps);
    ASSERT_TRUE(db.IsUsable());
    auto hits = Search(db);
    EXPECT_EQ(reads, 3); // a, o'brien, foreign: not the database, the cache or the name without extension
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].fileName, u"a.SMP");
    EXPECT_EQ(hits[0].description, u"first");
    EXPECT_EQ(hits[0].status, 8);
    EXPECT_EQ(hits[1].fileName, u"o'brien.SMP");
    // The apostrophe is stored as an asterisk. The three rows hold the application, the
    // description and the status.
    EXPECT_EQ(CountRows(db.GetDatabasePath(), "SELECT COUNT(*) FROM Attributes WHERE FileName = 'o*brien.SMP'"), 3);
    // The foreign file has a row too: it has to be remembered, or each search would open it again.
    EXPECT_EQ(CountRows(db.GetDatabasePath(), "SELECT COUNT(*) FROM LastModified"), 3);

    // Explicit criteria; the foreign file is found by its application.
    hits = Search(db, {{0, u"Other", 0}});
    // The criterion is added to the constructor's list and does not replace it: two Dravelin files
    // and one of the other application make three.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(reads, 3); // nothing changed: nothing re-read

    Age(b, 10);
    Search(db);
    EXPECT_EQ(reads, 4);

    // A fresh object reads the records from the database, apostrophe restored.
    CFolderAttributeDb again(dir, apps);
    EXPECT_EQ(again.GetAttribute(b, 4), u"quoted");
    EXPECT_EQ(again.GetFileTime(b), CFolderAttributeDb::LastWriteTime(b));
}

// Nobody asked to open the files of a folder scan: a damaged one is left out without a word and
// not opened again until it changes. A file without a readable status counts as new (8).
TEST_F(CFolderAttributeDbTest, DamagedFilesAreLeftOutQuietlyAndTriedAgainOnlyWhenChanged) {
    ScopedMessageLog log;
    MakeDataFile("good.ANC", u"Dravelin", u"fine");
    const auto cut = MakeDataFile("cut.ANC", u"Dravelin", u"cut short");
    // Half of the file is left, so it has a proper beginning but cannot be read to its end.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    Spit(dir / "text.ANC", "not a data file at all");
    for (const char* name : {"nostatus.ADP", "wordstatus.ADP"}) {
        const auto p = dir / name;
        CSubsetFile f(Spec(p), Key(p), 2);
        f.SetAttribute(0, u"Dravelin");
        // The first file has no status at all, the second has a word where a number belongs. Both
        // must count as 8.
        if (name[0] == 'w') f.SetAttribute(3, u"analysed");
        ASSERT_TRUE(f.WriteAttributes());
    }
    Age(cut, 100);

    CFolderAttributeDb db(dir, apps);
    std::vector<SFileSearchHit> hits = Search(db);
    // The good file and the two without a usable status; the cut file and the text file are
    // missing.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].fileName, u"good.ANC");
    for (const SFileSearchHit& hit : hits) EXPECT_EQ(hit.status, 8) << hit.fileName.ToUtf8();
    EXPECT_EQ(attempts["cut.ANC"], 1);
    EXPECT_EQ(attempts["text.ANC"], 1);

    // The failure was remembered together with the file's time, so no second attempt is made.
    // After the new time below, cut.ANC is tried once more.
    Search(db);
    EXPECT_EQ(attempts["cut.ANC"], 1);
    EXPECT_EQ(attempts["text.ANC"], 1);
    Age(cut, 10);
    Search(db);
    EXPECT_EQ(attempts["cut.ANC"], 2);
    EXPECT_TRUE(PendingLogEntries().empty()) << PendingLogEntries().front().text.ToUtf8();
}

TEST_F(CFolderAttributeDbTest, NoCriteriaNoHits) {
    MakeDataFile("a.SMP", u"Dravelin", u"x");
    CFolderAttributeDb db(dir, {});
    // Neither the constructor nor the search names a criterion. That finds nothing, not
    // everything.
    EXPECT_TRUE(Search(db).empty());
}

TEST_F(CFolderAttributeDbTest, NamesDifferingInCaseGiveOneHit) {
    MakeDataFile("a.SMP", u"Dravelin", u"lower");
    // Where the file system ignores case, both calls name the same file. The test does not say
    // which of the two descriptions wins.
    MakeDataFile("A.SMP", u"Dravelin", u"upper");
    CFolderAttributeDb db(dir, apps);
    const auto hits = Search(db);
    ASSERT_EQ(hits.size(), 1u);
}

TEST_F(CFolderAttributeDbTest, LoadSkipsAttributeFiveAndForgetsVanishedFiles) {
    const auto a = MakeDataFile("a.SMP", u"Dravelin", u"x");
    const auto gone = MakeDataFile("gone.SMP", u"Dravelin", u"y");
    {
        CFolderAttributeDb db(dir, apps);
        Search(db);
        // Attribute 5 does reach the database, as the row count below shows; it is loading that
        // leaves it out.
        ASSERT_TRUE(db.UpdateAttributes(a, SFAttrItem{5, u"not mirrored", 0}));
    }
    // Removed while no object has the folder open, so the next constructor has to discover the
    // loss.
    std::filesystem::remove(gone);
    const auto dbPath = dir / "VHTDIR.DB3";
    ASSERT_EQ(CountRows(dbPath, "SELECT COUNT(*) FROM Attributes WHERE AttributeID = 5"), 1);
    // Loading happens in the constructor: it takes a.SMP without attribute 5 and deletes the rows
    // of the vanished file.
    CFolderAttributeDb db(dir, apps);
    ASSERT_EQ(db.GetRecords().size(), 1u);
    EXPECT_EQ(db.GetRecords().begin()->second.attributes.FindIndex(5), CFAttrGroup::kNotFound);
    EXPECT_EQ(CountRows(dbPath, "SELECT COUNT(*) FROM Attributes WHERE FileName = 'gone.SMP'"), 0);
}

TEST_F(CFolderAttributeDbTest, UnchangedFolderIsNotReloaded) {
    MakeDataFile("a.SMP", u"Dravelin", u"before");
    CFolderAttributeDb db(dir, apps);
    Search(db);
    // Another writer changes the row; the folder itself is unchanged, so the copy stays.
    const auto folderTime = std::filesystem::last_write_time(dir);
    sqlite3* h = nullptr;
    sqlite3_open((dir / "VHTDIR.DB3").c_str(), &h);
    sqlite3_exec(h, "UPDATE Attributes SET Value = 'after' WHERE AttributeID = 4", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    // Its journal came and went: the folder's write time is put back as if it had not.
    std::filesystem::last_write_time(dir, folderTime);
    // Load compares the folder's write time and, finding it unchanged, keeps its copy. The
    // description therefore stays "before" although the row now says "after".
    EXPECT_EQ(db.Load(), 0);
    EXPECT_EQ(db.GetAttribute(dir / "a.SMP", 4), u"before");
}

TEST_F(CFolderAttributeDbTest, TimesAreSixtyFourBit) {
    const auto a = MakeDataFile("a.SMP", u"Dravelin", u"x");
    // A hundred years are 876,000 hours or 3,153,600,000 seconds, which alone is more than the
    // 2,147,483,647 that fit into 32 signed bits.
    std::filesystem::last_write_time(a, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365 * 100));
    const std::int64_t t = CFolderAttributeDb::LastWriteTime(a);
    ASSERT_GT(t, std::int64_t(0x7FFFFFFF));
    {
        CFolderAttributeDb db(dir, apps);
        Search(db);
    }
    // A second object has to take the time from the database, so a value cut short on storing
    // would be noticed.
    CFolderAttributeDb db(dir, apps);
    EXPECT_EQ(db.GetFileTime(a), t);
}

TEST_F(CFolderAttributeDbTest, BusyDatabaseIsWaitedFor) {
    const auto a = MakeDataFile("a.SMP", u"Dravelin", u"x");
    CFolderAttributeDb db(dir, apps);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "VHTDIR.DB3").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so a write through db finds the database busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    int sleeps = 0;
    CFolderAttributeDb::RetryPolicy().sleep = [&](int ms) {
        EXPECT_EQ(ms, 100);
        // The lock is given up during the third sleep, so the next try succeeds and exactly three
        // sleeps are counted.
        if (++sleeps == 3) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    };
    EXPECT_TRUE(db.UpdateAttributes(a, SFAttrItem{4, u"waited", 0}));
    EXPECT_EQ(sleeps, 3);

    // With the other connection holding on, the budget runs out and nothing is stored.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sleeps = 0;
    // With the lock held throughout, five sleeps use up the budget and the update returns false.
    // TearDown restores this limit along with the sleep function.
    CFolderAttributeDb::RetryPolicy().maxSleeps = 5;
    CFolderAttributeDb::RetryPolicy().sleep = [&](int) { ++sleeps; };
    EXPECT_FALSE(db.UpdateAttributes(a, SFAttrItem{4, u"refused", 0}));
    EXPECT_EQ(sleeps, 5);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The first value is still there, so the refused update did not replace it.
    EXPECT_EQ(CountRows(dir / "VHTDIR.DB3", "SELECT COUNT(*) FROM Attributes WHERE Value = 'waited'"), 1);
}

TEST_F(CFolderAttributeDbTest, MissingFolderIsUnusable) {
    CFolderAttributeDb db(dir / "missing", apps);
    EXPECT_FALSE(db.IsUsable());
    // Starts with one entry to show that a search on an unusable folder leaves the caller's list
    // alone. Search reports this as 5 and Query as 1.
    std::vector<SFileSearchHit> hits(1);
    EXPECT_EQ(db.Search(hits, {}, {}), 5);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(db.Query(hits, {}, {}), 1);
}

} // namespace
