/*
 * Checks the list that keeps the sample files of an analysis: which slots answer, which files are
 * refused, how the ready flag moves, and what is stored and opened again. The fixture registers a
 * maker for type 300 that notes each document it opens, and keeps the global hooks so that a test
 * may replace them. Tests build a list directly, give it small documents made by Sample, and
 * compare slots, flags and log messages. Browsing needs no dialog, since Choose installs a hook
 * that answers with fixed files.
 */
#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SmallSample.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// A sample that writes its own section, so that saving a new one makes its file.
class ListedSample : public SmallSample {
public:
    using SmallSample::SmallSample;
    // The section's own save and the sample's save both run, and the result is nonzero only where
    // both agree: 1 & 0 is 0.
    int SaveToFile(CSubsetFile* file) override {
        if (!file || !IsOpen()) return 0;
        const int ok = CCoordSubset::SaveToFile(file);
        return CSampleBase::SaveToFile(file) & ok;
    }
};

class SamplesListTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        RegisterDataObjectType(
            300,
            [this](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                // Noted before the sample is built, so `made` shows which type's maker was chosen
                // even if the load then fails.
                made.push_back(300);
                auto* sample = new ListedSample(spec, mode);
                sample->Reload();
                return sample;
            },
            2);
        saved = AnalysisSamplesHooks();
    }
    // The hook set by Choose holds a pointer to this fixture, so it has to be replaced before the
    // fixture ends.
    void TearDown() override {
        AnalysisSamplesHooks() = saved;
        DataObjectTest::TearDown();
    }
    // The folder's attribute database learns the status as a saving program would store it.
    CFileSpec Sample(const std::string& name, const char16_t* status = nullptr) {
        // A null status sets no attribute at all, while an empty string stores an empty one. The
        // two are separate cases in the status test.
        const CFileSpec file = Spec(MakeDocument(name, {{300, ""}}, status));
        if (status) manager->SetFileAttribute(file, 3, CStr(std::u16string_view(status)));
        return file;
    }
    // Whether the log got message `id` with `arg`, and how often.
    template <class Arg>
    int Logged(unsigned id, const Arg& arg) const {
        // The expected text is built from the same resource and compared whole, so `arg` must be
        // formatted just as the list does it. Entries from earlier in the test count too, which is
        // why the cases use file names of their own.
        const CStr text(FormatFromResource(id) % arg);
        int n = 0;
        for (const SLogEntry& e : PendingLogEntries()) n += e.text == text ? 1 : 0;
        return n;
    }
    // The hook keeps its own copy of the files, so the caller's list may go. It gives the same
    // answer on each call and records what it was asked.
    void Choose(std::vector<CFileSpec> files) {
        AnalysisSamplesHooks().browse = [this, files](const SSampleBrowseRequest& r) -> std::optional<std::vector<CFileSpec>> {
            asked.push_back(r);
            return files;
        };
    }

    ScopedDataObjectRegistry registry;
    SAnalysisSamplesHooks saved;
    std::vector<SSampleBrowseRequest> asked;
    std::vector<std::uint16_t> made;  // the types of the documents opened
};

} // namespace

TEST_F(SamplesListTest, SlotAccessAndTheSingleSampleList) {
    CAnalysisSamplesData one(300, 1, 1, 8);
    EXPECT_TRUE(one.IsSingleSample());
    EXPECT_TRUE(one.SetSampleFile(0, Sample("a.SMP")));
    EXPECT_FALSE(one.SetSampleFile(1, Sample("b.SMP")));
    // Slot 1 is past the end of a list of one: setting is ignored, and reading gives 0 or an empty
    // path.
    one.SetSlotState(1, 5);
    EXPECT_EQ(one.GetSlotState(1), 0);
    EXPECT_TRUE(one.GetSlotFile(1).IsEmpty());

    // A list of three used as a single-sample list: only the current slot answers.
    CAnalysisSamplesData three(300, 3, 0, 0xFFFFFFFFu);
    three.SetSingleSample(true, 1);
    // Slots 0 and 2 exist but are not the current one, while -1 and 3 lie outside the list. Both
    // kinds must be refused alike by the setters and getters.
    struct Case {
        std::int32_t slot;
        bool taken;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(three.SetSampleFile(c.slot, Sample("s" + std::to_string(c.slot + 1) + ".SMP")), c.taken);
        three.SetSlotState(c.slot, 5);
        three.SetSlotValue(c.slot, 7);
        EXPECT_EQ(three.HasSlotState(c.slot), c.taken);
        EXPECT_EQ(three.GetSlotValue(c.slot), c.taken ? 7 : 0);
        EXPECT_EQ(!three.GetSlotFile(c.slot).IsEmpty(), c.taken);
        EXPECT_EQ(three.Sample(c.slot) != nullptr, c.taken);
    }
}

TEST_F(SamplesListTest, FilesAreRefusedByDuplicateAndStatus) {
    // A status is taken when it shares a bit with the accepted mask: 4 & 6 is 4 and passes, while
    // 1 & 6 and 2 & 8 are 0 and are refused. A missing or empty status passes mask 8, and so do
    // the prefixed forms 0x8 and 010.
    struct Case {
        const char16_t* status;
        std::uint32_t accepted;
        bool taken;
    } cases[] = {{nullptr, 8, true}, {u"", 8, true}, {u"2", 8, false}, {u"0x8", 8, true},
                 {u"010", 8, true}, {u"4", 6, true}, {u"1", 6, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        CAnalysisSamplesData list(300, 2, 0, c.accepted);
        const CFileSpec file = Sample("st" + std::to_string(n++) + ".SMP", c.status);
        EXPECT_EQ(list.SetSampleFile(0, file), c.taken);
        EXPECT_EQ(list.Sample(0) != nullptr, c.taken);
        EXPECT_EQ(list.IsAssigned(0), c.taken);
        EXPECT_EQ(Logged(res::IDS_SAMPLES_STATUS_REFUSED, file.GetFileName()), c.taken ? 0 : 1);
    }

    CAnalysisSamplesData list(300, 2, 0, 8);
    const CFileSpec file = Sample("twice.SMP");
    ASSERT_TRUE(list.SetSampleFile(0, file));
    CFileSpec other(file);
    // Only the case of the name differs, and it still counts as the same file.
    other.SetFileName(CStr(u"TWICE.smp"));
    EXPECT_FALSE(list.SetSampleFile(1, other));
    EXPECT_EQ(Logged(res::IDS_SAMPLES_DUPLICATE, other.GetFileName()), 1);
    EXPECT_TRUE(list.GetSlotFile(1).IsEmpty());
    // The slot that holds it may take it again.
    EXPECT_TRUE(list.CheckNotDuplicate(0, file));
}

TEST_F(SamplesListTest, ANewPathMakesItsFile) {
    CAnalysisSamplesData list(300, 2, 0, 8);
    const CFileSpec fresh = Spec(dir / "fresh.SMP");
    ASSERT_FALSE(fresh.Exists());
    // The path has no file yet, so the list must open a new sample and save it, which works
    // through ListedSample's own SaveToFile.
    EXPECT_TRUE(list.SetSampleFile(1, fresh));
    EXPECT_TRUE(fresh.Exists());
    EXPECT_EQ(list.GetSlotFile(1), fresh);

    // A folder that is not there leaves the slot empty.
    const CFileSpec nowhere = Spec(dir / "missing" / "x.SMP");
    EXPECT_FALSE(list.SetSampleFile(0, nowhere));
    EXPECT_EQ(Logged(res::IDS_FOLDER_MISSING, nowhere.GetFullPath()), 1);
    EXPECT_TRUE(list.GetSlotFile(0).IsEmpty() || !list.Sample(0));
}

TEST_F(SamplesListTest, TheReadyFlagFollowsTheAttachedDocuments) {
    // The accepted mask lets every status in, so the sample with status 1 is not refused and can
    // meet the kind mask 1.
    CAnalysisSamplesData list(300, 2, 1, 0xFFFFFFFFu);
    EXPECT_EQ(list.GetReadyFlag(), 0);
    ASSERT_TRUE(list.SetSampleFile(0, Sample("r1.SMP")));
    EXPECT_EQ(list.GetReadyFlag(), 1);
    // A sample with a status bit of the kind mask clears it.
    ASSERT_TRUE(list.SetSampleFile(1, Sample("r2.SMP", u"1")));
    EXPECT_EQ(list.GetReadyFlag(), 0);
    // Set by hand to show that emptying slot 1 leaves the flag alone while slot 0 still has its
    // document; emptying that one too brings it to 0.
    list.SetReadyFlag(1);
    list.AttachSample(1, nullptr);
    EXPECT_TRUE(list.GetSlotFile(1).IsEmpty());
    EXPECT_EQ(list.GetReadyFlag(), 1);
    list.AttachSample(0, nullptr);
    EXPECT_EQ(list.GetReadyFlag(), 0);
}

TEST_F(SamplesListTest, RecordKeepsPathsAndForgetsDeletedFiles) {
    CAnalysisSamplesData list(300, 2, 0, 8);
    ASSERT_TRUE(list.SetSampleFile(0, Sample("k1.SMP")));
    ASSERT_TRUE(list.SetSampleFile(1, Sample("k2.SMP")));
    std::stringstream bytes;
    ASSERT_TRUE(list.WriteBody(bytes));
    // The length 3 is given because the last byte is zero, where a plain C string would end.
    EXPECT_EQ(bytes.str().substr(0, 3), std::string("\x01\x01\x00", 3));
    const CFileSpec gone = list.GetSlotFile(1);
    // Removed after writing and before reading, so the record names a file that no longer exists.
    std::filesystem::remove(dir / "k2.SMP");

    CAnalysisSamplesData back(300, 2, 0, 8);
    ASSERT_TRUE(back.ReadBody(bytes));
    EXPECT_EQ(back.GetSlotFile(0), list.GetSlotFile(0));
    EXPECT_TRUE(back.GetSlotFile(1).IsEmpty());
    EXPECT_EQ(back.GetReadyFlag(), 1);
    EXPECT_FALSE(back.Sample(0));  // reading opens nothing
    EXPECT_EQ(Logged(res::IDS_SAMPLES_FILE_MISSING, gone.GetCompactPath(54)), 1);

    // Differs from the start of the good record only in its first byte, 2 in place of 1, and that
    // is enough to be refused.
    std::stringstream wrong(std::string("\x02\x01\x00", 3));
    EXPECT_FALSE(back.ReadBody(wrong));
}

TEST_F(SamplesListTest, ReopenAllLogsAFileThatIsGone) {
    CAnalysisSamplesData list(300, 2, 0, 8);
    ASSERT_TRUE(list.SetSampleFile(0, Sample("o1.SMP")));
    ASSERT_TRUE(list.SetSampleFile(1, Sample("o2.SMP")));
    const CFileSpec second = list.GetSlotFile(1);
    // Releasing drops the documents but keeps the paths, which ReopenAll then needs.
    list.ReleaseAll();
    EXPECT_FALSE(list.Sample(0));
    std::filesystem::remove(dir / "o2.SMP");
    // Cleared first, so the 1 found at the end must come from ReopenAll.
    list.SetReadyFlag(0);
    list.ReopenAll(VHI_EXCLUSIVE);
    EXPECT_TRUE(list.Sample(0));
    EXPECT_FALSE(list.Sample(1));
    EXPECT_TRUE(list.GetSlotFile(1).IsEmpty());
    EXPECT_EQ(Logged(res::IDS_SAMPLES_OPEN_FAILED, second.GetFullPath()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "o2.SMP"));  // not made again
    EXPECT_EQ(list.GetReadyFlag(), 1);
    EXPECT_FALSE(list.IsFileClosable(list.GetSlotFile(0)));
}

TEST_F(SamplesListTest, BrowsingPutsTheChosenFilesInOrder) {
    CAnalysisSamplesData list(300, 2, 0, 8);
    EXPECT_FALSE(list.BrowseSample(0, true));  // no selector: nothing

    // An empty optional stands for no choice made, and the list reports it as nothing done.
    AnalysisSamplesHooks().browse = [](const SSampleBrowseRequest&) { return std::optional<std::vector<CFileSpec>>(); };
    EXPECT_FALSE(list.BrowseSample(0, true));

    const CFileSpec a = Sample("b1.SMP"), b = Sample("b2.SMP"), c = Sample("b3.SMP");
    Choose({a, b, c});
    // Three files do not fit two slots. The whole choice is refused and none is placed; the
    // message carries the capacity, 2.
    EXPECT_FALSE(list.BrowseSample(0, true));
    EXPECT_EQ(Logged(res::IDS_SAMPLES_TOO_MANY, 2), 1);
    EXPECT_TRUE(list.GetSlotFile(0).IsEmpty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].multiSelect);
    EXPECT_EQ(asked[0].pattern, u"*.SMP");
    EXPECT_EQ(asked[0].statusMask, 8u);

    Choose({b});
    EXPECT_TRUE(list.BrowseSample(1, true));
    EXPECT_FALSE(asked.back().multiSelect);  // only from slot 0
    EXPECT_EQ(list.GetSlotFile(1), b);
    EXPECT_TRUE(list.IsAssigned(1));

    // The file an editor will not give up is skipped.
    AnalysisSamplesHooks().closeEditorOf = [a](const CFileSpec& f) { return !(f == a); };
    Choose({a, c});
    // Each file keeps its position: a would go to slot 0 and c to slot 1. Skipping a leaves slot 0
    // empty instead of moving c up, and c replaces b.
    EXPECT_TRUE(list.BrowseSample(0, true));
    EXPECT_TRUE(list.GetSlotFile(0).IsEmpty());
    EXPECT_EQ(list.GetSlotFile(1), c);
}

TEST_F(SamplesListTest, TheWritingApplicationsKindChoosesTheDataType) {
    for (std::uint16_t type : {std::uint16_t(501), std::uint16_t(777)})
        RegisterDataObjectType(
            type,
            [this, type](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
                made.push_back(type);
                auto* sample = new ListedSample(spec, mode);
                sample->Reload();
                return sample;
            },
            2);
    // Kind 1 leads to type 501 and kind 2 to 300. Kind 3 and an unlisted application fall back to
    // the list's own type, 777. A type asked for outright wins over the kind.
    struct Case {
        const char16_t* application;
        std::uint16_t asked;
        std::uint16_t expected;
    } cases[] = {{u"Other kind", 0, 501}, {u"Gas adsorption", 0, 300}, {u"Unlisted", 0, 777},
                 {u"Other kind", 300, 300}, {u"Kind three", 0, 777}};
    manager->SetApplicationItems({{0, CStr(u"Other kind"), 1}, {0, CStr(u"Gas adsorption"), 2}, {0, CStr(u"Kind three"), 3}});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const CFileSpec file = Sample("app" + std::to_string(n++) + ".SMP");
        manager->SetFileAttribute(file, 0, CStr(c.application));
        CAnalysisSamplesData list(777, 1, 0, 0xFFFFFFFFu);
        // Cleared for each case, so that the comparison sees this one open only.
        made.clear();
        list.OpenSample(0, file, VHI_EXCLUSIVE, true, c.asked);
        EXPECT_EQ(made, (std::vector<std::uint16_t>{c.expected}));
        EXPECT_TRUE(list.Sample(0));
    }
}
