/*
 * Tests the sample-information section through its stream form, the fills from older records, the
 * sample file and its descriptions. The helpers at the top build streams byte by byte for chosen
 * record, list and parameter versions; the fixture reads them into `info` and compares the fields.
 * Several tests first put marker values into the section, so that a field the reader leaves alone
 * cannot pass for one it set. A failed read is expected to leave the defaults, whereas a refused
 * fill is expected to leave the section as it was.
 */
#include "sample/CGasAdsSmpInfo.h"

#include "datafiles/CSampleLog.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SampleBytes.h"
#include "foundation/NMeta.h"
#include "sample/CSampleTube.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>
#include <tuple>
#include <vector>

using namespace sample_bytes;

namespace {

// Goes through the float's bit pattern, so the stored four bytes are exact for negative values
// too.
std::string F32(float f) { return I32(std::bit_cast<std::int32_t>(f)); }

// Version 1 keeps the name in a fixed 16-byte field, other versions as a Text string. The version
// is not checked here, which lets tests build elements the reader must refuse, such as 0 and 3.
std::string Param(std::uint8_t version, const std::string& name, double value, std::int16_t notUsed) {
    return std::string(1, static_cast<char>(version)) + (version == 1 ? Narrow(name, 16) : Text(name)) + F64(value) +
           I16(notUsed);
}

// The list stream: version 1, the count, the reserved word, the default element, three elements.
std::string List(std::int16_t count, const std::string& elements) {
    // The count is written as given, independent of `elements`, so a test can make the two
    // disagree.
    return "\x01" + I16(count) + I16(0) + Param(2, "Parameter", 0, 1) + elements;
}

// Names and values all differ from the defaults, so a list that was read cannot be mistaken for
// one that was reset. An empty name and a negative value are among them.
const std::string kThree = Param(2, "Mass loss", 1.5, 0) + Param(2, "Batch", -2, 1) + Param(2, "", 1000, 0);

// The base parts of versions 12, 15 and 19, each with net mass 0.5 (12 and 15 store it first).
std::string BaseV12() {
    // Version 12 holds its texts in fixed-width fields, so a width that is off by one byte shifts
    // everything behind it.
    std::string r = F64(0.5) + I16(1) + Narrow("Quartz", 51) + Narrow("Ann", 41) + Narrow("C:\\lab", 41) + I16(0) +
                    I16(0) + Narrow("Name", 21) + Narrow("Who", 21) + Narrow("Where", 21) + Narrow("note", 512);
    // 676 + 2 + 2 gives the same 680 empty texts that version 15 has in this place.
    r += F64(2.5) + I16(7) + Repeat(Text(""), 676 + 2 + 2) + std::string(18, '\0');
    return r + I16(1) + Narrow("", 41) + Narrow("", 21);
}
// The run of texts that versions 15 and 19 share; only what stands before and after it differs.
std::string Texts() {
    return Text("Quartz") + Text("Ann") + Text("C:\\lab") + Text("") + I16(0) + I16(0) + I16(1) + Text("Name") +
           Text("Who") + Text("Where") + Text("L4") + Text("note");
}
std::string BaseV15() { return F64(0.5) + I16(1) + Texts() + F64(2.5) + I16(7) + Repeat(Text(""), 680) + std::string(18, '\0') + Text("SC"); }
std::string BaseV19() {
    // The four doubles are net 0.5, tare 10, gross 10.5 and density 2.5. Here the masses follow
    // the texts, where version 15 puts the net mass first.
    return I16(1) + Texts() + "\x01" + I32(1) + F64(0.5) + F64(10) + F64(10.5) + F64(2.5) + I16(7) + Text("SC") +
           Text("Source");
}

class CGasAdsSmpInfoTest : public DataObjectTest {
protected:
    static std::string Write(const CDataContainer& c) {
        std::ostringstream out;
        EXPECT_TRUE(c.WriteToStream(out));
        return out.str();
    }
    static bool Read(CDataContainer& c, const std::string& bytes) {
        std::istringstream in(bytes);
        return c.ReadFromStream(in);
    }
    // Marks every parameter so that a reader that leaves one alone shows.
    void Scribble() {
        for (CUserParameter& p : info.GetUserParameters()) {
            p.name = CStr(u"old");
            p.value = 99;
            p.notUsed = 7;
        }
    }
    void ExpectParameters(const std::vector<std::tuple<const char16_t*, double, std::int16_t>>& expected) {
        const CUserParameterList& list = info.GetUserParameters();
        // ASSERT_EQ leaves only this helper: a wrong count skips the comparisons below, but the
        // calling test goes on.
        ASSERT_EQ(list.GetCount(), 3u);
        for (std::uint16_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list[i].name, std::get<0>(expected[i]));
            EXPECT_EQ(list[i].value, std::get<1>(expected[i]));
            EXPECT_EQ(list[i].notUsed, std::get<2>(expected[i]));
        }
    }
    void ExpectDefaultParameters() {
        // The list numbers its default names from 1, unlike a single CUserParameter, whose default
        // name is plain "Parameter".
        ExpectParameters({{u"Parameter 1", 0, 1}, {u"Parameter 2", 0, 1}, {u"Parameter 3", 0, 1}});
    }

    // Declared before `info`, which takes its address, so that it is built first and destroyed
    // last.
    TestObject sample{300, CFileSpec(), 0};
    CGasAdsSmpInfo info{&sample};
};

TEST_F(CGasAdsSmpInfoTest, DefaultSectionWritesVersionNineteenAndReadsBack) {
    // A section without a file holds the defaults from the start.
    ExpectDefaultParameters();
    EXPECT_EQ(info.GetSubsetId(), 301);
    const std::string bytes = Write(info);
    EXPECT_EQ(bytes[0], '\x13');
    // Layout byte 2 and then the list must end the record: version 19 writes no masses behind the
    // list, as version 15 does with layout 2.
    const std::string tail = "\x02" + List(3, Param(2, "Parameter 1", 0, 1) + Param(2, "Parameter 2", 0, 1) +
                                               Param(2, "Parameter 3", 0, 1));
    // Keeps the unsigned subtraction in the next line from wrapping when the record is too short.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    Scribble();
    // A marker in the base part, as Scribble() touches only the parameters.
    info.userValue[2] = CStr(u"changed");
    ASSERT_TRUE(Read(info, bytes));
    ExpectDefaultParameters();
    EXPECT_EQ(info.userValue[2], u"");
    EXPECT_EQ(Write(info), bytes);

    // Values set by the user survive the round trip too.
    info.GetUserParameters()[1].value = -12.25;
    info.GetUserParameters()[1].notUsed = 0;
    const std::string edited = Write(info);
    Scribble();
    ASSERT_TRUE(Read(info, edited));
    ExpectParameters({{u"Parameter 1", 0, 1}, {u"Parameter 2", -12.25, 0}, {u"Parameter 3", 0, 1}});
}

TEST_F(CGasAdsSmpInfoTest, RecordVersionsAndLayouts) {
    struct Case {
        const char* name;
        std::string record;
        bool defaultParameters;  // else kThree
        // The expected net, tare and gross mass. In the version 15 layout 2 case the trailing 0.75
        // must win over the 0.5 of the base part.
        double first, second, third;
        CSampleMass::EMassType type;
    } cases[] = {
        // No layout byte and no list before 13: the parameters take their defaults.
        {"v12", "\x0C" + BaseV12(), true, 0.5, 1, 1, CSampleMass::Direct},
        {"v15 layout 1", "\x0F" + BaseV15() + "\x01" + List(3, kThree), false, 0.5, 1, 1, CSampleMass::Direct},
        {"v15 layout 2", "\x0F" + BaseV15() + "\x02" + List(3, kThree) + I16(0) + F64(0.75) + F64(20) + F64(20.75),
         false, 0.75, 20, 20.75, CSampleMass::Direct},
        // From 18 on the masses are the base part's, whatever the layout byte says.
        {"v19 layout 2", "\x13" + BaseV19() + "\x02" + List(3, kThree), false, 0.5, 10, 10.5,
         CSampleMass::TareAndGross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the masses back to their defaults, so that no case sees those of the one before;
        // tare and gross are expected at 1 where the record does not store them.
        info.Reset();
        Scribble();
        // The cases that expect Direct can pass only if the read itself sets the type.
        info.massInfo.massType = CSampleMass::TareAndGross;
        ASSERT_TRUE(Read(info, c.record));
        if (c.defaultParameters)
            ExpectDefaultParameters();
        else
            ExpectParameters({{u"Mass loss", 1.5, 0}, {u"Batch", -2, 1}, {u"", 1000, 0}});
        EXPECT_EQ(info.massInfo.sampleMass.Get(), c.first);
        EXPECT_EQ(info.massInfo.tareMass.Get(), c.second);
        EXPECT_EQ(info.massInfo.grossMass.Get(), c.third);
        EXPECT_EQ(info.massInfo.massType, c.type);
        EXPECT_EQ(info.massInfo.density.Get(), 2.5);
        EXPECT_EQ(info.GetComment(), u"Quartz");
        EXPECT_EQ(info.userValue[3], u"C:\\lab");
        EXPECT_EQ(info.collectedDataType, Entered);
    }
}

TEST_F(CGasAdsSmpInfoTest, StoredCountOtherThanThreeStillReadsThree) {
    // The stream holds three elements whatever the count says. A reader that trusted 1000 would
    // run off the end and fail, and one that trusted 0 would leave the markers in place.
    for (std::int16_t count : {2, 0, 1, 4, 1000}) {
        SCOPED_TRACE(count);
        Scribble();
        ASSERT_TRUE(Read(info, "\x13" + BaseV19() + "\x02" + List(count, kThree)));
        ExpectParameters({{u"Mass loss", 1.5, 0}, {u"Batch", -2, 1}, {u"", 1000, 0}});
    }
}

TEST_F(CGasAdsSmpInfoTest, DamagedListFailsTheReadAndResetsTheSection) {
    const std::string head = "\x13" + BaseV19() + "\x02";
    // Each list has a single defect behind an intact base part, so the failure can come only from
    // the list.
    const std::string cases[] = {
        "\x02" + List(3, kThree).substr(1),                                          // list version 2
        List(3, Param(2, "a", 1, 0) + Param(3, "b", 2, 0) + Param(2, "c", 3, 0)),   // element version 3
        List(3, Param(2, "a", 1, 0) + Param(0, "b", 2, 0) + Param(2, "c", 3, 0)),   // element version 0
        List(3, kThree).substr(0, List(3, kThree).size() - 1),                      // cut short
        List(3, Param(2, "a", 1, 0) + Param(2, "b", 2, 0)),                         // two elements only
    };
    for (const std::string& list : cases) {
        Scribble();
        info.userValue[2] = CStr(u"changed");
        EXPECT_FALSE(Read(info, head + list));
        ExpectDefaultParameters();
        // The base part had already been read without error, so the cleared value shows that a bad
        // list resets the whole section and not just the parameters.
        EXPECT_EQ(info.userValue[2], u"");
    }
    // A version-15 layout-2 record cut inside its trailing masses fails as well.
    EXPECT_FALSE(Read(info, "\x0F" + BaseV15() + "\x02" + List(3, kThree) + I16(0) + F64(0.75)));
    ExpectDefaultParameters();
    // 1 is the default mass: neither the 0.5 of the base part nor the 0.75 that was still readable
    // may remain.
    EXPECT_EQ(info.massInfo.sampleMass.Get(), 1);
}

TEST_F(CGasAdsSmpInfoTest, UserParameterVersionsAndRefusal) {
    CUserParameter p;
    EXPECT_EQ(p.name, u"Parameter");
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.notUsed, 1);

    // All sixteen bytes of a version-1 name are the name.
    ASSERT_TRUE(Read(p, Param(1, "ABCDEFGHIJKLMNOP", 3.5, 0)));
    EXPECT_EQ(p.name, u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(p.value, 3.5);
    EXPECT_EQ(p.notUsed, 0);
    ASSERT_TRUE(Read(p, Param(1, "Short", 1, 0)));
    // A name shorter than the 16-byte field ends where its text ends, without the padding.
    EXPECT_EQ(p.name, u"Short");
    // Written back as version 2.
    EXPECT_EQ(Write(p), Param(2, "Short", 1, 0));

    // A newer version is refused and the parameter takes its defaults.
    EXPECT_FALSE(Read(p, Param(3, "New", 1, 0)));
    // Neither the refused "New" nor the earlier "Short" may remain.
    EXPECT_EQ(p.name, u"Parameter");
    EXPECT_EQ(p.notUsed, 1);

    // The list keeps three parameters whatever size is asked for.
    CUserParameterList list;
    // SetSize returns the size the list really has, not the one asked for.
    EXPECT_EQ(list.SetSize(5), 3u);
    EXPECT_EQ(list.SetSize(0), 3u);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list[7].name, u"Parameter");  // past the end: the default element
}

TEST_F(CGasAdsSmpInfoTest, GasDataRecordFill) {
    std::string record(19604, '\0');
    auto put = [&](std::size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
    // The 30 characters cover 8498 to 8527, and the mass put at 8520 below overwrites four of
    // them. The expected text is therefore 8520 - 8498 = 22 characters long, so the order of these
    // calls matters.
    put(8498, std::string(30, 'D'));  // runs into the mass: ends where the mass begins
    put(72, "Operator");
    // Negative, to show that this fill stores the absolute value; 0.125 is exact in binary, so the
    // test can compare for equality.
    put(8520, F32(-0.125f));
    // This text does not come from the record: the fill keeps the one already there and turns its
    // backslashes into slashes.
    info.userValue[3] = CStr(u"C:\\data\\lab");
    info.collectedDataType = Entered;
    info.massInfo.massType = CSampleMass::TareAndGross;

    ASSERT_TRUE(info.FillFromGasDataRecord(record));
    EXPECT_EQ(info.userValue[1], CStr(std::u16string(22, u'D')));
    EXPECT_EQ(info.userValue[2], u"Operator");
    EXPECT_EQ(info.userValue[3], u"C:/data/lab");
    EXPECT_EQ(info.collectedDataType, Measured);
    EXPECT_EQ(info.massInfo.sampleMass.Get(), 0.125);
    EXPECT_EQ(info.massInfo.massType, CSampleMass::Direct);

    // A record too short for the mass changes nothing.
    info.userValue[1] = CStr(u"kept");
    // The mass takes bytes 8520 to 8523, so a record of 8523 bytes lacks just its last byte.
    EXPECT_FALSE(info.FillFromGasDataRecord(std::string_view(record).substr(0, 8523)));
    EXPECT_EQ(info.userValue[1], u"kept");
}

TEST_F(CGasAdsSmpInfoTest, LegacyHeaderFills) {
    auto header = [](char kind, float mass) {
        std::string h(3072, '\0');
        h[0] = kind;
        // Covers bytes 1 to 41 with no terminator, so the name must stop at its field's end and
        // not run on into "Bob" at 42.
        h.replace(1, 41, std::string(41, 'A'));  // fills its field up to the next
        h.replace(42, 3, "Bob");
        // Only the 21 characters from 83 to 103 belong to the field; the other nine must be
        // dropped.
        h.replace(83, 30, std::string(30, 'C'));  // longer than its field
        h.replace(193, 4, F32(mass));
        return h;
    };
    using Fill = bool (CGasAdsSmpInfo::*)(std::string_view);
    struct Case {
        const char* name;
        Fill fill;
        char kind;
        CollectedDataType type;
        double mass;
        // Whether the fill also clears what the header does not hold, such as the notes and the
        // parameters.
        bool resets;
    } cases[] = {
        {"as read", &CGasAdsSmpInfo::FillFromLegacyHeader, 4, Entered, -0.5, false},
        {"as read, kind 3", &CGasAdsSmpInfo::FillFromLegacyHeader, 3, Measured, -0.5, false},
        {"absolute", &CGasAdsSmpInfo::FillFromLegacyHeaderAbs, 4, Entered, 0.5, false},
        {"reset", &CGasAdsSmpInfo::ResetFromLegacyHeader, 1, Measured, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.Reset();
        // The notes and the first parameter are not in the header, so they show whether a fill
        // resets the section or only writes over it.
        info.notes = CStr(u"notes");
        info.GetUserParameters()[0].value = 5;
        info.massInfo.massType = CSampleMass::TareAndGross;
        const std::string h = header(c.kind, -0.5f);
        ASSERT_TRUE((info.*c.fill)(h));
        EXPECT_EQ(info.userValue[1], CStr(std::u16string(41, u'A')));
        // The texts cross over: offset 83 goes to userValue[2] and offset 42 to userValue[3].
        EXPECT_EQ(info.userValue[2], CStr(std::u16string(21, u'C')));
        EXPECT_EQ(info.userValue[3], u"Bob");
        EXPECT_EQ(info.collectedDataType, c.type);
        // Only the plain fill keeps the sign of the stored -0.5; the other two give 0.5.
        EXPECT_EQ(info.massInfo.sampleMass.Get(), c.mass);
        EXPECT_EQ(info.massInfo.massType, CSampleMass::Direct);
        EXPECT_EQ(info.notes, c.resets ? u"" : u"notes");
        EXPECT_EQ(info.GetUserParameters()[0].value, c.resets ? 0 : 5);

        // Too short for the mass: refused before anything changes, the reset included.
        EXPECT_FALSE((info.*c.fill)(std::string_view(h).substr(0, 196)));
        // 196 bytes hold three of the four mass bytes at 193. Had ResetFromLegacyHeader reset the
        // section before checking the length, "Bob" would be gone.
        EXPECT_EQ(info.userValue[3], u"Bob");
    }
}

TEST_F(CGasAdsSmpInfoTest, LinksStayAcrossResetAndReads) {
    auto log = std::make_shared<CSampleLog>(&sample);
    CSampleTube tube(&sample);
    info.SetSampleLog(log);
    info.SetSampleTube(&tube);
    info.Reset();
    // Write(info) finishes before the read starts, so the section can safely be read from its own
    // stream.
    ASSERT_TRUE(Read(info, Write(info)));
    EXPECT_EQ(info.GetSampleLog(), log);
    EXPECT_EQ(info.GetSampleTube(), &tube);
    info.SetSampleLog(nullptr);
    // Only the test's own pointer is left, so the section gives up its share of the log when it is
    // set to null.
    EXPECT_EQ(log.use_count(), 1);
}

TEST_F(CGasAdsSmpInfoTest, ReadsItselfFromTheSampleFile) {
    const auto smp = MakeDocument("s.SMP", {{300, "sample"}});
    {
        // The inner block ends the first document and section before the same file is opened again
        // below.
        TestObject document(300, Spec(smp), VHI_EXCLUSIVE);
        CGasAdsSmpInfo section(&document);
        document.Reload();
        section.GetUserParameters()[2].name = CStr(u"Porosity");
        section.GetUserParameters()[2].notUsed = 0;
        section.SetComment(u"Alumina");
        // An empty file spec saves to the document's own file, where the second document finds the
        // edits.
        EXPECT_EQ(document.SaveAs(CFileSpec()), 1);
    }
    TestObject document(300, Spec(smp), VHI_EXCLUSIVE);
    CGasAdsSmpInfo section(&document);
    // No Reload() is called this time: the new section must hold the stored values as soon as it
    // is built.
    EXPECT_EQ(section.GetComment(), u"Alumina");
    EXPECT_EQ(section.GetUserParameters()[2].name, u"Porosity");
    EXPECT_EQ(section.GetUserParameters()[2].notUsed, 0);
    // A parameter that was not edited comes back with its numbered default name.
    EXPECT_EQ(section.GetUserParameters()[1].name, u"Parameter 2");
}

TEST_F(CGasAdsSmpInfoTest, Descriptions) {
    RegisterSampleInformationDescriptors();
    RegisterUserParameterDescriptors();
    RegisterGasAdsSmpInfoDescriptors();
    // Puts the second parameter in use while the others keep notUsed at 1, so that both literals
    // are covered: 10349 for 0 and 10348 for 1.
    info.GetUserParameters()[1].notUsed = 0;
    info.GetUserParameters()[1].value = 2.5;
    const NMeta::STypeValue root = Describe(info);
    // The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(root.Objects.size(), 2u);
    // The generic part first, without a label of its own.
    EXPECT_EQ(root.Objects[0].Label, u"");
    EXPECT_FALSE(root.Objects[0].Values.empty());
    const NMeta::STypeValue& list = root.Objects[1];
    EXPECT_EQ(list.Label, CStr(8652u));
    ASSERT_EQ(list.Objects.size(), 3u);
    const char16_t* positions[] = {u"1", u"2", u"3"};
    // Parameters are labelled by position counted from 1, not by name, so index 0 carries "1".
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(list.Objects[i].Label, positions[i]);
    const auto& second = list.Objects[1].Values;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].Label, CStr(3450u));
    EXPECT_EQ(second[0].Raw, u"Parameter 2");
    EXPECT_EQ(second[1].Label, CStr(3451u));
    EXPECT_EQ(second[1].Raw, u"2.5");
    EXPECT_EQ(second[2].Label, CStr(3452u));
    EXPECT_EQ(second[2].Literal, CStr(10349u));
    EXPECT_EQ(list.Objects[0].Values[2].Literal, CStr(10348u));
}

} // namespace
