/*
 * Pins down how sample IDs are numbered: a template of fixed characters and tildes is combined
 * with a counter to give an ID, and the ID goes into a file name. The control also works the other
 * way, splitting a typed ID into template and counter. Most tests set its fields directly, call
 * one operation and compare the result. Records pass through string streams, while typed IDs and
 * import use documents in the scratch folder.
 */
#include "datafiles/NewSampleIDControl.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/RawSection.h"
#include "datafiles/tests/SampleBytes.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/DataFiles.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sample_bytes;

namespace {

class NumberingTest : public DataObjectTest {
protected:
    std::string Write(const NewSampleIDControl& c) {
        std::ostringstream out;
        EXPECT_TRUE(c.WriteToStream(out));
        return out.str();
    }
    bool Read(NewSampleIDControl& c, const std::string& bytes) {
        std::istringstream in(bytes);
        return c.ReadFromStream(in);
    }
    // Entries pile up during a test, so callers compare the counts from before and after a call.
    std::size_t Messages() { return PendingLogEntries().size(); }
    NewSampleIDControl control;
};

std::u16string Tildes(int n) {
    return std::u16string(static_cast<std::size_t>(n), u'~');
}

} // namespace

// Digits fill the tildes from the right and other characters stand. Missing digits become zeros,
// so 7 in two places gives 07; surplus leading digits are dropped, so 1234567 in six places gives
// 234-567.
TEST_F(NumberingTest, IdsFromCounterAndTemplate) {
    struct Case {
        std::u16string idTemplate;
        std::uint32_t counter;
        const char16_t* id;
    } cases[] = {
        {u"~~~-~~~", 42, u"000-042"},
        {u"~~~-~~~", 1234567, u"234-567"},
        {u"Run", 5, u"Run"},
        {u"A$~~", 7, u"A$07"},
        {Tildes(12), 4294967295u, u"004294967295"},
    };
    for (const auto& c : cases) {
        control.idTemplate = CStr(c.idTemplate);
        control.counter = c.counter;
        EXPECT_EQ(control.FormatNextId(), c.id);
    }
}

// The limit is ten to the power of the number of tildes: six places hold 0 to 999999, and the next
// step returns to 0 with one logged message. Without tildes the limit is 1, so even 0 wraps to 0
// and logs.
TEST_F(NumberingTest, CounterWrapsOnceItOutgrowsThePlaces) {
    struct Case {
        std::u16string idTemplate;
        std::uint32_t counter;
        std::uint32_t after;
        bool wraps;
    } cases[] = {
        {u"~~~-~~~", 41, 42, false},
        {u"~~~-~~~", 999999, 0, true},
        {u"Run", 0, 0, true},
        // 10^25 is past 64 bits: the limit saturates and only the counter's own width wraps.
        {Tildes(25), 4294967294u, 4294967295u, false},
        {Tildes(25), 4294967295u, 0, true},
    };
    for (const auto& c : cases) {
        control.idTemplate = CStr(c.idTemplate);
        control.counter = c.counter;
        const std::size_t before = Messages();
        control.AdvanceCounter();
        EXPECT_EQ(control.GetCounter(), c.after);
        ASSERT_EQ(Messages() - before, c.wraps ? 1u : 0u);
        if (c.wraps) {
            EXPECT_EQ(PendingLogEntries().back().text, CStr(res::IDS_SAMPLE_COUNTER_WRAPPED));
        }
    }
    control.idTemplate = CStr(u"~~~-~~~");
    control.counter = 999999;
    control.AdvanceCounter();
    EXPECT_EQ(control.FormatNextId(), u"000-000");
}

// The ID replaces each dollar sign of the name template; a template without one gets the ID after
// a space, so Run becomes Run 000-042.
TEST_F(NumberingTest, FileNamesFromTheTemplate) {
    control.counter = 42;
    EXPECT_EQ(control.MakeFileName(CStr(u"Run")), u"Run 000-042");
    EXPECT_EQ(control.MakeFileName(CStr(u"S$-x")), u"S000-042-x");
    control.fileNameTemplate = CStr(u"P-$");
    EXPECT_EQ(control.MakeFileName(), u"P-000-042");
    // A "$" typed into the ID is taken as it stands, not expanded again.
    control.idTemplate = CStr(u"$~~$");
    // The ID here is $42$, and each of the two dollar signs in the template becomes one whole ID.
    EXPECT_EQ(control.MakeFileName(CStr(u"$$")), u"$42$$42$");
    EXPECT_EQ(NewSampleIDControl::CheckFileNameTemplate(CStr(u"Sample")), NewSampleIDControl::kErrorNoIdPlace);
    EXPECT_EQ(NewSampleIDControl::CheckFileNameTemplate(CStr(u"S$")), 0);
}

// Each typed digit becomes a tilde, and the digits, joined across the characters between them,
// become the counter: A12B3 gives A~~B~ and 123. Leading zeros count as places, so AB-0042 keeps
// four.
TEST_F(NumberingTest, TypedIds) {
    TestObject sample(300, Spec(MakeDocument("S1.SMP", {{300, "x"}})), VHI_EXCLUSIVE);
    sample.Reload();
    NewSampleIDControl own(&sample);
    struct Case {
        const char16_t* typed;
        int error;
        const char16_t* idTemplate;
        std::uint32_t counter;
    } cases[] = {
        {u"12", 2, u"~~~-~~~", 0},
        {u"", 2, u"~~~-~~~", 0},
        {u"4294967296", 2, u"~~~-~~~", 0},  // beyond the counter's 32 bits
        {u"A12B3", 0, u"A~~B~", 123},
        {u"AB-0042", 0, u"AB-~~~~", 42},
        {u"$-4294967295", 0, u"$-~~~~~~~~~~", 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(CStr(c.typed).ToUtf8()));
        // Puts back the reset template and counter 0, which a refused text must leave alone,
        // whatever the order of the cases.
        own.Reset();
        EXPECT_EQ(NewSampleIDControl::CheckTypedId(CStr(c.typed)), c.error);
        EXPECT_EQ(own.ApplyTypedId(CStr(c.typed)), c.error == 0);
        EXPECT_EQ(own.GetIdTemplate(), c.idTemplate);
        EXPECT_EQ(own.GetCounter(), c.counter);
    }
    own.ApplyTypedId(CStr(u"$-001"));
    EXPECT_EQ(own.MakeFileName(), u"$-001");
}

// The first value offered for another file is remembered and wins over later ones, so the offer of
// 9 still gives 5.
TEST_F(NumberingTest, CountersPerFile) {
    TestObject sample(300, CFileSpec(u"/data/S1.SMP"), 0);
    NewSampleIDControl own(&sample);
    own.SelectCounter(CFileSpec(u"/data/T.SMP"), 5);
    own.SelectCounter(CFileSpec(u"/data/T.SMP"), 9);
    EXPECT_EQ(own.GetCounter(), 5u);
    EXPECT_TRUE(own.HasCounterFor(CFileSpec(u"/data/T.SMP")));
    // The owner's own file, in any case, takes the value as given and is not remembered.
    own.SelectCounter(CFileSpec(u"/DATA/s1.smp"), 11);
    own.SelectCounter(CFileSpec(u"/data/S1.SMP"), 12);
    EXPECT_EQ(own.GetCounter(), 12u);
    EXPECT_FALSE(own.HasCounterFor(CFileSpec(u"/data/S1.SMP")));

    // A copy takes over the current counter, but not the values remembered for other files.
    NewSampleIDControl copy(own);
    EXPECT_EQ(copy.GetCounter(), 12u);
    EXPECT_FALSE(copy.HasCounterFor(CFileSpec(u"/data/T.SMP")));
}

// Version 4 holds the counter, both templates, two 16-bit values and the folder. After an older
// record is read, the name template is a plain $ and the own-folder value 0, whatever other texts
// the record held.
TEST_F(NumberingTest, RecordVersions) {
    control.Reset();
    control.folder = CStr(u"/data");
    const std::string v4 = "\x04" + I32(0) + Text("~~~-~~~") + Text("$") + I16(0) + I16(0) + Text("/data");
    EXPECT_EQ(Write(control), v4);

    struct Case {
        const char* name;
        std::string record;
        const char16_t* idTemplate;
        const char16_t* nameTemplate;
        std::int16_t ownFolder;
    } cases[] = {
        {"v4", "\x04" + I32(17) + Text("AB~~") + Text("R$") + I16(1) + I16(1) + Text("/own"), u"AB~~", u"R$", 1},
        {"v3", "\x03" + I32(17) + Text("AB~~"), u"AB~~", u"$", 0},
        {"v2", "\x02" + I32(17) + Text("AB~~") + Text("x") + Text("") + Text("y"), u"AB~~", u"$", 0},
        {"v1", "\x01" + I32(17) + Narrow("AB~~", 9) + Narrow("x", 51) + Narrow("y", 41) + Narrow("z", 41), u"AB~~",
         u"$", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewSampleIDControl back;
        back.fileNameTemplate = CStr(u"stale");
        ASSERT_TRUE(Read(back, c.record));
        EXPECT_EQ(back.GetCounter(), 17u);
        EXPECT_EQ(back.GetIdTemplate(), c.idTemplate);
        EXPECT_EQ(back.fileNameTemplate, c.nameTemplate);
        EXPECT_EQ(back.useOwnFolder, c.ownFolder);
    }
    // Cut short: the control falls back to its reset values.
    NewSampleIDControl cut;
    cut.counter = 9;
    // Only the two terminator bytes of the last text are missing, yet the read fails as a whole.
    EXPECT_FALSE(Read(cut, v4.substr(0, v4.size() - 2)));
    EXPECT_EQ(cut.GetCounter(), 0u);
}

// Import takes the template from section 250 of the other file but keeps the control's own counter
// of 5, not the stored 77.
TEST_F(NumberingTest, ImportKeepsTheCounter) {
    const auto p = dir / "m.SMP";
    {
        CSubsetFile f(Spec(p), Key(p), 2);
        // RawSection writes the record as it stands; a TestObject would put a four-byte length
        // before it.
        RawSection r(250, "\x04" + I32(77) + Text("X~~") + Text("$") + I16(0) + I16(0) + Text(""));
        EXPECT_TRUE(f.WriteSubset(r));
        f.SetAttribute(0, u"Dravelin");
        EXPECT_TRUE(f.WriteAttributes());
    }
    TestObject sample(300, Spec(MakeDocument("S1.SMP", {{300, "x"}})), VHI_EXCLUSIVE);
    sample.Reload();
    NewSampleIDControl own(&sample);
    own.counter = 5;
    own.ImportFromFile(Spec(p), VHI_NORMAL);
    EXPECT_EQ(own.GetIdTemplate(), u"X~~");
    EXPECT_EQ(own.GetCounter(), 5u);
}
