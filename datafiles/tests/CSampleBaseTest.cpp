/*
 * Drives a sample document through opening, status changes, sharing questions, saving and
 * numbering, using real files in the fixture's folder. A minimal sample class joins the sections
 * it saves, and most tests open it through one helper, change it, then look at the file through a
 * second, independent handle. Saving touches three things that are checked separately: the
 * sections and attributes of the sample file, the observers, and the folder's list in an SQLite
 * database. Several tests close the sample in an inner block, because closing has effects of its
 * own, such as putting an unsaved status back.
 */
#include "datafiles/CBaseEvtNotify.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CollectedDataBase.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "platform/sys/tests/ScopedFileSizeLimit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>

namespace {

// The smallest sample document: its information, collected data, numbering and attributes.
class TestSample : public SmallSample {
public:
    using SmallSample::SmallSample;
    // Uses & and not &&, so a section that fails does not keep the others from being written. The
    // base part, which writes the attributes, runs in its own statement after the sections, and
    // the result is nonzero only if every part succeeded.
    int SaveToFile(CSubsetFile* file) override {
        if (!file || !IsOpen()) return 0;
        int ok = CCoordSubset::SaveToFile(file) & info.SaveToFile(file) & GetNumbering().SaveToFile(file);
        return CSampleBase::SaveToFile(file) & ok;
    }
    // The information section is a separate object, so it has to be loaded again whenever the
    // sample gets its file; the base handles its own part first.
    void OnFileOpened(CSubsetFile* file) override {
        CSampleBase::OnFileOpened(file);
        info.Reload();
    }
};

// Notes its id in a vector shared with the other observers, which makes the order of the calls
// visible. The tests only construct it and make no call to register it. It holds a reference, so
// the vector must outlive it.
class Observer : public CBaseEvtNotify<CSampleBase> {
public:
    Observer(std::vector<int>& calls, int id) : calls(calls), id(id) {}
    void OnSampleSaved(const CFileSpec& sample, const CFileSpec&) override {
        calls.push_back(id);
        last = sample;
    }
    std::vector<int>& calls;
    int id;
    CFileSpec last;
};

class EditorFrame : public ui::Window, public IMainFrame {
public:
    // Compares the file name alone, without the folder, so a test can claim a name is being edited
    // without any such file on disk.
    bool IsFileOpenInEditor(const CFileSpec& file) const override { return open.count(file.GetFileName().ToUtf8()) != 0; }
    std::set<std::string> open;
};

class SampleBaseTest : public DataObjectTest {
protected:
    // A null status makes a document without the status attribute, which is a different case from
    // one that stores "0".
    std::filesystem::path Document(const std::string& name, const char16_t* status) {
        return MakeDocument(name, {{300, ""}}, status);
    }
    // Loading is a step of its own after construction; the status and the information are looked
    // at only after Reload.
    std::unique_ptr<TestSample> Open(const std::filesystem::path& p, std::int32_t mode) {
        auto s = std::make_unique<TestSample>(Spec(p), mode);
        s->Reload();
        return s;
    }
};

} // namespace

TEST_F(SampleBaseTest, StatusFromTheFileAndBackWhenClosedUnsaved) {
    struct Case {
        // A missing status and a stored "0" both read as 8. Only the leading number of the text
        // counts, so "2 (old)" gives 2.
        const char16_t* stored;
        std::uint16_t status;
    } cases[] = {{nullptr, 8}, {u"0", 8}, {u"4", 4}, {u"2 (old)", 2}};
    for (const auto& c : cases) {
        auto sample = Open(Document("s.SMP", c.stored), VHI_EXCLUSIVE);
        EXPECT_EQ(sample->GetStatus(), c.status);
    }

    const auto p = Document("s.SMP", u"2");
    TestObject other(300, Spec(p), VHI_SHARE);  // keeps the shared file and sees its attributes
    other.Reload();
    {
        auto sample = Open(p, VHI_EXCLUSIVE);
        sample->SetStatus(16);
        sample->SetStatus(1);
        // SetStatus shows in the shared file at once, before any save; that is why closing without
        // a save has something to undo.
        EXPECT_EQ(other.GetSubsetFile()->GetAttribute(3), u"1");
    }
    // The value that comes back is the "2" found at opening, not the 16 set in between: the second
    // change must not replace the remembered original.
    EXPECT_EQ(other.GetSubsetFile()->GetAttribute(3), u"2");

    // Without the attribute, two changes still go back to none.
    const auto bare = Document("bare.SMP", nullptr);
    TestObject watcher(300, Spec(bare), VHI_SHARE);
    watcher.Reload();
    {
        auto sample = Open(bare, VHI_EXCLUSIVE);
        sample->SetStatus(16);
        sample->SetStatus(1);
    }
    // Going back to none means an empty attribute, not a written "8"; the 8 on the next line is
    // again the default for a missing status.
    EXPECT_EQ(watcher.GetSubsetFile()->GetAttribute(3), u"");
    EXPECT_EQ(Open(bare, VHI_EXCLUSIVE)->GetStatus(), 8);
}

TEST_F(SampleBaseTest, PortLetters) {
    auto sample = Open(Document("s.SMP", nullptr), VHI_EXCLUSIVE);
    // Small values count from 'A', so 31 gives 65 + 31 = 96, the '`'. The values 65 and 126 are
    // taken as character codes themselves, and 127 and 200 fall back to 'Z'.
    const std::pair<std::uint8_t, char16_t> cases[] = {{0, u'A'}, {25, u'Z'}, {31, u'`'}, {65, u'A'}, {126, u'~'}, {127, u'Z'}, {200, u'Z'}};
    for (auto [port, letter] : cases) {
        sample->SetPortByte(port);
        EXPECT_EQ(sample->GetPortLetter(), letter) << int(port);
    }
}

TEST_F(SampleBaseTest, SharingAnswersByOwnAndRequestedAccess) {
    // Rows: own access; columns: requested 3, 4, 5, 7, 6 (R refuse, H handled, N not concerned).
    struct Case {
        // The share flag is tried on an exclusive hold only: it opens the sample to requests 4 and
        // 5, while a second exclusive request is still refused.
        std::int32_t own;
        bool shareFlag;
        const char* answers;
    } cases[] = {
        {VHI_SHARE, false, "HHHNN"},   {VHI_EXCLUSIVE, false, "RRRNN"}, {VHI_EXCLUSIVE, true, "RHHNN"},
        {VHI_SAMPLE_4, false, "HRHNN"}, {VHI_SAMPLE_5, false, "RHRRN"},  {VHI_SAMPLE_MODIFIABLE, false, "HHHRN"},
    };
    const std::int32_t requested[] = {VHI_EXCLUSIVE, VHI_SAMPLE_4, VHI_SAMPLE_5, VHI_SAMPLE_MODIFIABLE, VHI_MODIFIABLE};
    const auto p = Document("s.SMP", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        auto sample = Open(p, c.own);
        // Stops if the sample was opened with another access than asked for, since the row's
        // answers would then be compared with the wrong hold. Each sample is closed at the end of
        // its turn, so the holds do not meet.
        ASSERT_EQ(sample->GetAccessMode(), c.own);
        sample->SetShareFlag(c.shareFlag);
        for (int i = 0; i < 5; ++i) {
            const EVHIResponse expected = c.answers[i] == 'R' ? VHI_REFUSE : c.answers[i] == 'H' ? VHI_HANDLED : VHI_NOT_CONCERNED;
            EXPECT_EQ(sample->CanShareFile(sample->GetFileKey(), requested[i]), expected) << requested[i];
        }
        // Another file's key is answered as any data object answers it.
        EXPECT_EQ(sample->CanShareFile(SFileKey{0, CFileSpec(u"/elsewhere/x.SMP")}, VHI_EXCLUSIVE), VHI_NOT_CONCERNED);
        std::uint16_t status = 0;
        EXPECT_EQ(sample->QueryFileStatus(SFileKey{0, CFileSpec(u"/elsewhere/x.SMP")}, status), VHI_NOT_CONCERNED);
    }
}

TEST_F(SampleBaseTest, SaveWritesTheAttributesThenTellsTheObserversInOrder) {
    const auto p = Document("s.SMP", u"4");
    std::vector<int> calls;
    Observer first(calls, 1), second(calls, 2);
    {
        auto sample = Open(p, VHI_EXCLUSIVE);
        sample->info.SetComment(CStr(u"Alumina 3"));
        sample->info.sourceDescription = CStr(u"BET method");
        sample->SetStatus(2);
        // An empty file spec saves the sample under the name it already has.
        EXPECT_EQ(sample->SaveAs(CFileSpec()), 1);
        EXPECT_EQ(calls, (std::vector<int>{1, 2}));
        EXPECT_EQ(second.last, Spec(p));
    }
    // Opened after the sample is closed. The status reads "2" and not the original "4", so a saved
    // status is not put back on closing.
    CSubsetFile check(Spec(p), Key(p), 1);
    const std::pair<std::int16_t, const char16_t*> expected[] = {
        {1, u"V01.00"}, {2, u"Sample"}, {3, u"2"}, {4, u"Alumina 3"}, {9, u"BET method"}};
    for (auto [id, text] : expected) EXPECT_EQ(check.GetAttribute(id), text) << id;

    // A file whose attribute section cannot be written has not been saved.
    auto readOnly = Open(p, VHI_READ_ONLY);
    // The qualified call goes past the override in TestSample, so only the base's writing of the
    // attributes is tested. With read-only access it fails, and the answer must be 0.
    EXPECT_EQ(readOnly->CSampleBase::SaveToFile(readOnly->GetSubsetFile()), 0);
}

// The folder's file list held by another program while a sample is saved: the sample file is
// written and the save counts, the user is told once why the list is behind, and the next
// listing of the folder brings the list up to date, the file's write time unchanged or not.
TEST_F(SampleBaseTest, ASampleWrittenWhileTheFolderListCannotBeIsSavedAndTheListCatchesUp) {
    const auto p = Document("s.SMP", u"2");
    auto sample = Open(p, VHI_EXCLUSIVE);
    std::vector<SFileSearchHit> hits;
    // Lists the folder once before the lock is taken, so the later listing has to replace what was
    // known about the sample.
    ASSERT_EQ(manager->FindFilesByAttributes(Spec(p), hits, {}, {}), 0);
    const auto written = std::filesystem::last_write_time(p);
    const CFolderAttributeDb::SRetryPolicy policy = CFolderAttributeDb::RetryPolicy();
    // The policy is shared by the whole program. With no sleeps allowed, a locked database is
    // reported at once and not waited for; the old policy is put back further down.
    CFolderAttributeDb::RetryPolicy().maxSleeps = 0;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "VHTDIR.DB3").c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the program from writing the list
    // until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    sample->info.SetComment(CStr(u"Alumina 4"));
    EXPECT_EQ(sample->SaveAs(CFileSpec()), 1);
    // The second save meets the same lock and counts as well, but must not add a second message:
    // one entry is expected for both.
    EXPECT_EQ(sample->SaveAs(CFileSpec()), 1);
    std::vector<CStr> told;
    for (const SLogEntry& entry : PendingLogEntries())
        if (entry.kind != ELogKind::Information) told.push_back(entry.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Str().find(u"was saved"), std::u16string::npos) << told[0].ToUtf8();
    EXPECT_NE(told[0].Str().find(u"database is locked"), std::u16string::npos) << told[0].ToUtf8();
    EXPECT_EQ(CSubsetFile(Spec(p), Key(p), 1).GetAttribute(4), u"Alumina 4");

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    CFolderAttributeDb::RetryPolicy() = policy;
    // Sets the file's time back to the value from before the saves, so the change cannot be found
    // by comparing write times.
    std::filesystem::last_write_time(p, written);
    ASSERT_EQ(manager->FindFilesByAttributes(Spec(p), hits, {}, {}), 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].description, u"Alumina 4");
    EXPECT_EQ(CFolderAttributeDb(dir, {{0, u"Dravelin", 2}}).GetAttribute(p, 4), u"Alumina 4");
}

// Saved under a name into a folder whose list cannot be made at all (a folder stands where the
// database belongs): the sample is in place and the save counts; the cause is told.
TEST_F(SampleBaseTest, SavedUnderANameWhereNoFolderListCanBeMadeTheSampleIsInPlace) {
    auto sample = Open(Document("s.SMP", u"2"), VHI_EXCLUSIVE);
    const auto folder = dir / "unlisted";
    // Creates the folder and, inside it, a folder with the database's name, which SQLite cannot
    // open as a file.
    std::filesystem::create_directories(folder / "VHTDIR.DB3");
    sample->info.SetComment(CStr(u"Alumina 5"));
    EXPECT_EQ(sample->SaveAs(Spec(folder / "t.SMP")), 1);
    EXPECT_EQ(sample->GetFileSpec(), Spec(folder / "t.SMP"));
    EXPECT_EQ(CSubsetFile(Spec(folder / "t.SMP"), Key(folder / "t.SMP"), 1).GetAttribute(4), u"Alumina 5");
    std::vector<CStr> told;
    for (const SLogEntry& entry : PendingLogEntries())
        if (entry.kind == ELogKind::Warning && entry.text.Str().find(u"was saved") != std::u16string::npos)
            told.push_back(entry.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Str().find(u"unable to open database file"), std::u16string::npos) << told[0].ToUtf8();
}

// A new sample's first save stopped part-way (a file-size limit): nothing of the file stays, and
// the next save, with room, writes the whole sample.
TEST_F(SampleBaseTest, AFirstSaveStoppedPartWayLeavesNoFileAndTheNextWritesItWhole) {
    const auto p = dir / "new.SMP";
    auto sample = Open(p, VHI_EXCLUSIVE);
    ASSERT_TRUE(sample->IsOpen());
    sample->info.SetComment(CStr(u"Alumina 6"));
    {
        // The limit ends with this block, so the second save runs without it. That save uses the
        // same sample object, which shows that the failed one left it open and its comment intact.
        const CScopedFileSizeLimit limit(14600);  // the new file's header and directory fit
        EXPECT_EQ(sample->SaveAs(CFileSpec()), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(p));
    EXPECT_EQ(sample->SaveAs(CFileSpec()), 1);
    auto back = Open(p, VHI_READ_ONLY);
    EXPECT_EQ(back->info.GetComment(), CStr(u"Alumina 6"));
    EXPECT_EQ(CSubsetFile(Spec(p), Key(p), 1).GetAttribute(4), u"Alumina 6");
}

TEST_F(SampleBaseTest, NextNameSkipsTakenNamesAndStopsAfterOneRound) {
    auto type = Open(Document("type.SMP", nullptr), VHI_EXCLUSIVE);
    type->GetNumbering().SetIdTemplate(CStr(u"S~"));
    // Only the existence of these files matters, not their content. S0 and S1 are taken on disk,
    // S2 is taken because the main window reports it open, so S3 is the first free name.
    for (const char* taken : {"S0.SMP", "S1.SMP"}) std::ofstream(dir / taken) << "x";
    EditorFrame frame;
    ASSERT_TRUE(frame.Create(ui::WindowKind::Frame, u"main", ui::WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0));
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    // The open files are asked of the application's main window, so the frame has to be installed
    // there; the previous window is put back at the end.
    ui::Application::Instance().SetMainWindow(frame.GetHandle());
    frame.open = {"S2.SMP"};

    CFileSpec spec(Spec(dir / "new.SMP"));
    // The answer is the counter value behind the name found, here 3.
    EXPECT_EQ(MakeNextSampleFileName(spec, type.get(), type.get()), 3);
    EXPECT_EQ(spec.GetFileName(), u"S3.SMP");
    // The counter was saved with the template at each step.
    {
        NewSampleIDControl stored;
        CSubsetFile f(Spec(dir / "type.SMP"), Key(dir / "type.SMP"), 1);
        ASSERT_TRUE(f.ReadSubset(stored, nullptr, false));
        EXPECT_EQ(stored.GetCounter(), 3u);
    }

    // Every name taken: one round of the counter, one wrap message, and no name.
    for (const char* taken : {"S3.SMP", "S4.SMP", "S5.SMP", "S6.SMP", "S7.SMP", "S8.SMP", "S9.SMP"})
        std::ofstream(dir / taken) << "x";
    const std::size_t before = PendingLogEntries().size();
    EXPECT_EQ(MakeNextSampleFileName(spec, type.get(), type.get()), -1);
    EXPECT_EQ(PendingLogEntries().size() - before, 1u);
    ui::Application::Instance().SetMainWindow(previous);
}

TEST_F(SampleBaseTest, IdPlaceholdersAndTheLog) {
    auto sample = Open(Document("s.SMP", nullptr), VHI_EXCLUSIVE);
    sample->GetNumbering().counter = 7;
    sample->SetUserValue2(CStr(u"from $"));
    // With an empty id the text comes from the sample's own numbering: counter 7 gives "000-007".
    // Each "$" is replaced, also inside a longer text as in "from $".
    sample->FillIdPlaceholders(CStr());
    EXPECT_EQ(sample->info.GetUserValue(1), u"000-007");
    EXPECT_EQ(sample->GetUserValue2(), u"from 000-007");
    EXPECT_EQ(sample->GetComment(), u"000-007");

    EXPECT_FALSE(sample->GetSampleLog());
    // An entry added before the log exists is dropped, not kept for later, which is why the count
    // below is 1 and not 2.
    sample->AddLogEntry(CTimeStamp(), CStr(u"lost: no log yet"));
    EXPECT_TRUE(sample->CreateSampleLog());
    sample->AddLogEntry(CTimeStamp(), CStr(u"weighed"));
    ASSERT_EQ(sample->GetSampleLog()->GetEntryCount(), 1u);
    EXPECT_EQ(sample->GetSampleLog()->GetEntry(0).text, u"weighed");
}
