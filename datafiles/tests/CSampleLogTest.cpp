/*
 * Checks a sample's log of timed entries: its stored forms, its behaviour when others use the same
 * file, and its listeners. The log lives in section 705, and version 2 spread the entries over
 * chunk sections from 1100 upwards. The tests write raw sections, let a log read them while it is
 * constructed, then compare its texts and the bytes it saves. For sharing, a second holder
 * attached to the hub refuses the write. What happens next depends on the sample's access: with
 * exclusive access the log reads the section back, adds its own new entries and writes; with the
 * weaker holds it saves nothing.
 */
#include "datafiles/CSampleLog.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/RawSection.h"
#include "datafiles/tests/SampleBytes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sample_bytes;

namespace {

// A fixed time that differs only in the minute, so entries can be told apart and compared. Months
// count from 0 in std::tm, so 2 is March.
CTimeStamp Stamp(int minute) {
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = minute;
    CTimeStamp s;
    s.SetFromTm(t);
    return s;
}

std::string StampBytes(int minute) {
    std::ostringstream out;
    Stamp(minute).WriteRaw(out);
    return out.str();
}

std::string Entry(int minute, const std::string& text) {
    return StampBytes(minute) + Text(text);
}

// The older entry form: a 16-bit length and narrow bytes.
std::string NarrowEntry(int minute, const std::string& text) {
    // The length comes first and there is no closing zero, so an empty text is just a length of 0.
    return StampBytes(minute) + I16(static_cast<std::int16_t>(text.size())) + text;
}

// Gives UTF-8, so a narrow byte 0xF6 in a record is expected here as the two bytes of U+00F6.
std::vector<std::string> Texts(const CSampleLog& log) {
    std::vector<std::string> texts;
    for (const auto& e : log.GetEntries()) texts.push_back(e.text.ToUtf8());
    return texts;
}

class SampleLogTest : public DataObjectTest {
protected:
    // A sample file holding the given raw sections, and its root opened.
    void Open(std::initializer_list<std::pair<std::uint16_t, std::string>> sections, std::int32_t mode = VHI_EXCLUSIVE) {
        path = dir / "s.SMP";
        {
            // The file is closed at the end of this block, before the sample opens it with the
            // wanted access. Sections left from an earlier call are not removed here.
            CSubsetFile f(Spec(path), Key(path), 2);
            for (auto& [id, bytes] : sections) {
                RawSection r(id, bytes);
                EXPECT_TRUE(f.WriteSubset(r));
            }
            f.SetAttribute(0, u"Dravelin");
            EXPECT_TRUE(f.WriteAttributes());
        }
        sample = std::make_unique<TestObject>(300, Spec(path), mode);
        sample->Reload();
    }
    // Reads the section afresh through the sample's file, not from the log's memory.
    std::string StoredLog() {
        RawSection r(705);
        EXPECT_TRUE(sample->GetSubsetFile()->ReadSection(r));
        return r.bytes;
    }
    std::filesystem::path path;
    std::unique_ptr<TestObject> sample;
};

struct Listener : CSampleLogNotify {
    Listener(std::vector<int>& calls, int id) : calls(calls), id(id) {}
    // Adds the id to a shared list, which shows both the order and the number of calls.
    void OnEntryAdded() override { calls.push_back(id); }
    std::vector<int>& calls;
    int id;
};

} // namespace

TEST_F(SampleLogTest, SavesVersionThreeGoldenBytes) {
    Open({{300, "\x01" + I32(0)}});
    CSampleLog log(sample.get());
    log.AddEntry(Stamp(1), CStr(u"Degassed"));
    log.AddEntry(Stamp(2), CStr(u""));
    log.AddEntry(Stamp(3), CStr(u"Analysed"));
    ASSERT_EQ(log.SaveToFile(sample->GetSubsetFile()), 1);
    // The count is 2 although three entries were added: an entry without text is not taken.
    EXPECT_EQ(StoredLog(), "\x03" + I16(0) + I32(2) + Entry(1, "Degassed") + Entry(3, "Analysed"));
    EXPECT_EQ(log.MeasureSection(), StoredLog().size());
}

TEST_F(SampleLogTest, ReadsOldFormsAndSavesThemAsVersionThree) {
    // Both entry forms stand in one record, so the form has to be recognised entry by entry. The
    // last one is empty and is still kept, because only AddEntry turns empty texts away.
    const std::string v1 = "\x01" + I16(9) + I16(3) + Entry(1, "one") + NarrowEntry(2, "tw\xF6") + NarrowEntry(3, "");
    const std::string chunk0 = "\x01" + I16(2) + Entry(1, "c0a") + Entry(2, "c0b");
    const std::string chunk1 = "\x01" + I16(1) + Entry(3, "c1");
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::string>> sections;
        std::vector<std::string> texts;
        bool loads;
    } cases[] = {
        {"v1", {{705, v1}}, {"one", "tw\u00F6", ""}, true},
        {"v2", {{705, "\x02" + I16(0) + I16(2)}, {1100, chunk0}, {1101, chunk1}}, {"c0a", "c0b", "c1"}, true},
        // A missing chunk keeps what came before it and fails the load.
        {"v2 without chunk 1", {{705, "\x02" + I16(0) + I16(2)}, {1100, chunk0}}, {"c0a", "c0b"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        path = dir / "s.SMP";
        {
            CSubsetFile f(Spec(path), Key(path), 2);
            // All cases use the same file name. A chunk 1101 left from the case before would make
            // the case of the missing chunk load.
            f.RemoveAllSections();
            RawSection root(300, "\x01" + I32(0));
            EXPECT_TRUE(f.WriteSubset(root));
            for (auto& [id, bytes] : c.sections) {
                RawSection r(id, bytes);
                EXPECT_TRUE(f.WriteSubset(r));
            }
        }
        sample = std::make_unique<TestObject>(300, Spec(path), VHI_EXCLUSIVE);
        sample->Reload();
        CSampleLog log(sample.get());
        // Checked before LoadFromFile is called: the constructor has already read the log.
        EXPECT_EQ(Texts(log), c.texts);
        // This second load replaces the entries and does not append to them; otherwise the count
        // saved below would be 6 and not 3.
        EXPECT_EQ(log.LoadFromFile(sample->GetSubsetFile()) != 0, c.loads);
        if (!c.loads) continue;
        EXPECT_EQ(log.GetEntry(0).time, Stamp(1));
        ASSERT_EQ(log.SaveToFile(sample->GetSubsetFile()), 1);
        const std::string stored = StoredLog();
        EXPECT_EQ(stored.substr(0, 1), "\x03");
        // The count follows the version byte and a 16-bit value, so it starts at offset 3.
        EXPECT_EQ(stored.substr(3, 4), I32(3));
        sample.reset();
    }
}

// Read from a stream, and from a file, where the entries are taken from the section's bytes in
// memory and any in another form or cut short are left to the stream reader.
TEST_F(SampleLogTest, VersionThreeReadsExactlyItsCount) {
    const std::string two = Entry(1, "a") + Entry(2, "b");
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> texts;
        bool ok;
    } cases[] = {
        {"count below the entries", I16(0) + I32(1) + two, {"a"}, true},
        {"count above the entries", I16(0) + I32(5) + two, {}, false},
        {"a count no section could hold", I16(0) + I32(-1) + two, {}, false},
        {"an entry cut short", I16(0) + I32(2) + two.substr(0, two.size() - 3), {}, false},
        {"a narrow entry between", I16(0) + I32(3) + Entry(1, "a") + NarrowEntry(2, "n\xE4") + Entry(3, "c"),
         {"a", "n\u00E4", "c"}, true},
        {"a text cut inside its units", I16(0) + I32(1) + Entry(1, "abc").substr(0, 18 + 7 + 3), {}, false},
    };
    TestObject root(300, CFileSpec(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSampleLog log(&root);
        std::istringstream in("\x03" + c.body);
        EXPECT_EQ(log.ReadFromStream(in), c.ok);
        EXPECT_EQ(Texts(log), c.texts);

        path = dir / "s.SMP";
        {
            CSubsetFile f(Spec(path), Key(path), 2);
            f.RemoveAllSections();
            RawSection rootSection(300, "\x01" + I32(0)), logSection(705, "\x03" + c.body);
            EXPECT_TRUE(f.WriteSubset(rootSection));
            EXPECT_TRUE(f.WriteSubset(logSection));
        }
        sample = std::make_unique<TestObject>(300, Spec(path), VHI_EXCLUSIVE);
        sample->Reload();
        CSampleLog fromFile(sample.get());
        EXPECT_EQ(Texts(fromFile), c.texts);
        // Reading the same section again must give the same answer and the same entries, from the
        // file's path as from the stream above.
        EXPECT_EQ(fromFile.LoadFromFile(sample->GetSubsetFile()) != 0, c.ok);
        EXPECT_EQ(Texts(fromFile), c.texts);
        if (c.ok) {
            EXPECT_EQ(fromFile.GetEntry(0).time, Stamp(1));
        }
        sample.reset();
    }
}

TEST_F(SampleLogTest, EntriesAddedHereSurviveAReadBackBeforeTheWrite) {
    Open({{300, "\x01" + I32(0)}, {705, "\x03" + I16(0) + I32(1) + Entry(1, "a")}});
    CSampleLog log(sample.get());
    ASSERT_EQ(Texts(log), std::vector<std::string>{"a"});
    // Another holder wrote the section meanwhile, and refuses writes while it holds it.
    RawSection theirs(705, "\x03" + I16(0) + I32(2) + Entry(1, "a") + Entry(2, "b"));
    // Written before the other holder is attached, so nothing refuses it, and the log is not told:
    // it still knows only "a".
    ASSERT_TRUE(sample->GetSubsetFile()->WriteSubset(theirs));
    struct Refuser : CBaseVHI {
        EVHIResponse IsFileFree(const SFileKey&, std::int32_t) override { return VHI_REFUSE; }
        EVHIResponse CanShareFile(const SFileKey&, std::int32_t) override { return VHI_HANDLED; }
    } other;
    // Attached to the log's own section, so the hub asks this holder when the log wants to write.
    // Sharing is granted; only the write is refused.
    ASSERT_FALSE(CVHIHub::GetInstance()->AttachFile(&other, 705, Spec(path), VHI_NORMAL).IsNull());
    log.AddEntry(Stamp(3), CStr(u"c"));
    ASSERT_EQ(log.SaveToFile(sample->GetSubsetFile()), 1);
    // The entries from the file come first and the unsaved one follows, so neither side's entry is
    // lost or doubled.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(StoredLog(), "\x03" + I16(0) + I32(3) + Entry(1, "a") + Entry(2, "b") + Entry(3, "c"));
}

namespace {

// A holder that refuses writes while it holds the file.
struct SampleLogRefuser : CBaseVHI {
    EVHIResponse IsFileFree(const SFileKey&, std::int32_t) override { return VHI_REFUSE; }
    EVHIResponse CanShareFile(const SFileKey&, std::int32_t) override { return VHI_HANDLED; }
};

} // namespace

// What another holder left in the file decides the read-back: a chunked log comes back with its
// chunks; one that does not read writes nothing, answers 0 and keeps the entries for later.
TEST_F(SampleLogTest, AReadBackTakesChunksAndAFailedOneWritesNothing) {
    const std::string chunk0 = "\x01" + I16(1) + Entry(1, "a");
    const std::string chunk1 = "\x01" + I16(1) + Entry(2, "b");
    const std::string damaged = "\x03" + I16(0) + I32(5) + Entry(1, "a");
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::string>> theirs;
        int answer;
        std::vector<std::string> texts;
    } cases[] = {
        {"chunked", {{705, "\x02" + I16(0) + I16(2)}, {1100, chunk0}, {1101, chunk1}}, 1, {"a", "b", "c"}},
        {"damaged", {{705, damaged}}, 0, {"a", "c"}},
        {"a chunk missing", {{705, "\x02" + I16(0) + I16(3)}, {1100, chunk0}, {1101, chunk1}}, 0, {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{300, "\x01" + I32(0)}, {705, "\x03" + I16(0) + I32(1) + Entry(1, "a")}});
        {
            CSampleLog log(sample.get());
            for (const auto& [id, bytes] : c.theirs) {
                RawSection r(id, bytes);
                ASSERT_TRUE(sample->GetSubsetFile()->WriteSubset(r));
            }
            const std::string before = StoredLog();
            SampleLogRefuser other;
            const SFileKey key = CVHIHub::GetInstance()->AttachFile(&other, 705, Spec(path), VHI_NORMAL);
            ASSERT_FALSE(key.IsNull());
            log.AddEntry(Stamp(3), CStr(u"c"));
            EXPECT_EQ(log.SaveToFile(sample->GetSubsetFile()), c.answer);
            // After a failed read-back the log still has its own entries, "a" and the new "c";
            // nothing of the other holder's record is mixed in.
            EXPECT_EQ(Texts(log), c.texts);
            if (c.answer == 0) {
                EXPECT_EQ(StoredLog(), before);
            }
            else EXPECT_EQ(StoredLog(), "\x03" + I16(0) + I32(3) + Entry(1, "a") + Entry(2, "b") + Entry(3, "c"));
            // The hub has to forget the holder before it goes out of scope. The inner block also
            // ends the log before the sample it was given is released.
            CVHIHub::GetInstance()->Detach(&other, key);
        }
        sample.reset();
    }
}

// Holds that may read or share but not write: a refused write saves nothing and answers 0,
// and the entries added stay new for the next save.
TEST_F(SampleLogTest, ARefusedWriteWithoutAReadBackAnswersNothingSaved) {
    // None of these modes leads to a read-back, so the refusal is final and the section must keep
    // its single entry.
    for (std::int32_t mode : {VHI_NORMAL, VHI_SHARE, VHI_MODIFIABLE}) {
        SCOPED_TRACE(mode);
        Open({{300, "\x01" + I32(0)}, {705, "\x03" + I16(0) + I32(1) + Entry(1, "a")}}, mode);
        {
            CSampleLog log(sample.get());
            SampleLogRefuser other;
            const SFileKey key = CVHIHub::GetInstance()->AttachFile(&other, 705, Spec(path), VHI_NORMAL);
            ASSERT_FALSE(key.IsNull());
            log.AddEntry(Stamp(3), CStr(u"c"));
            EXPECT_EQ(log.SaveToFile(sample->GetSubsetFile()), 0);
            EXPECT_EQ(StoredLog(), "\x03" + I16(0) + I32(1) + Entry(1, "a"));
            CVHIHub::GetInstance()->Detach(&other, key);
        }
        sample.reset();
    }
}

// The hub's questions by access mode: only its own key concerns the log; holds 3, 4, 5 and 7
// refuse others' writes, and holds 3 and 5 read the section again when told; another key is
// neither answered nor read again, whatever the sample's access.
TEST_F(SampleLogTest, HubAnswersByAccessModeAndKey) {
    for (std::int32_t mode : {VHI_NORMAL, VHI_SHARE, VHI_EXCLUSIVE, VHI_SAMPLE_4, VHI_SAMPLE_5, VHI_MODIFIABLE,
                              VHI_SAMPLE_MODIFIABLE}) {
        SCOPED_TRACE(mode);
        Open({{300, "\x01" + I32(0)}, {705, "\x03" + I16(0) + I32(1) + Entry(1, "a")}}, mode);
        {
            CSampleLog log(sample.get());
            const SFileKey own = log.GetSectionKey();
            ASSERT_FALSE(own.IsNull());
            // The log answers by the access its own key is held in at the hub.
            const std::int32_t held = CVHIHub::GetInstance()->GetAccessMode(&log, own);
            const bool holds = held == VHI_EXCLUSIVE || held == VHI_SAMPLE_4 || held == VHI_SAMPLE_5 ||
                               held == VHI_SAMPLE_MODIFIABLE;
            EXPECT_EQ(log.IsFileFree(own, 0), holds ? VHI_REFUSE : VHI_HANDLED);
            EXPECT_EQ(log.IsFileFree(sample->GetSectionKey(), 0), VHI_NOT_CONCERNED);

            RawSection theirs(705, "\x03" + I16(0) + I32(2) + Entry(1, "a") + Entry(2, "b"));
            ASSERT_TRUE(sample->GetSubsetFile()->WriteSubset(theirs));
            // The section on disk now has two entries. With the sample's key nothing may be read,
            // so the count stays 1; only the log's own key can bring in the second.
            log.RereadFromFile(sample->GetSectionKey(), 0);
            EXPECT_EQ(log.GetEntryCount(), 1u);
            log.RereadFromFile(own, 0);
            EXPECT_EQ(log.GetEntryCount(), held == VHI_EXCLUSIVE || held == VHI_SAMPLE_5 ? 2u : 1u);
        }
        sample.reset();
    }
}

TEST_F(SampleLogTest, ListenersAndUserNotes) {
    TestObject root(300, CFileSpec(), 0);
    CSampleLog log(&root);
    std::vector<int> calls;
    Listener first(calls, 1), second(calls, 2);
    log.AddListener(&first);
    log.AddListener(&second);
    // Adding a listener twice has no effect. "x" calls 1 and 2, the empty entry calls nobody, and
    // after the removal "y" calls only 2, which gives 1, 2, 2.
    log.AddListener(&first);
    log.AddEntry(Stamp(1), CStr(u"x"));
    log.AddEntry(Stamp(1), CStr());
    log.RemoveListener(&first);
    log.AddEntry(Stamp(1), CStr(u"y"));
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

    EXPECT_FALSE(log.AddUserEntry(nullptr));  // no note dialog installed
    std::optional<CStr> answer;
    // The prompt belongs to the class, not to this log, and refers to a local variable, so it is
    // taken out again before the test ends.
    CSampleLog::SetNotePrompt([&](ui::Window*) { return answer; });
    // No answer at all and an empty answer are separate cases; neither may add an entry.
    for (auto typed : {std::optional<CStr>(), std::optional<CStr>(CStr())}) {
        answer = typed;
        EXPECT_FALSE(log.AddUserEntry(nullptr));
    }
    answer = CStr(u"weighed again");
    EXPECT_TRUE(log.AddUserEntry(nullptr));
    CSampleLog::SetNotePrompt({});
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"x", "y", "Note: weighed again"}));
    EXPECT_FALSE(log.GetEntries().back().time.IsUnset());
    // An index past the end gives an empty entry and is not an error.
    EXPECT_EQ(log.GetEntry(99).text, u"");
}
