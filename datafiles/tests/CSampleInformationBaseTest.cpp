/*
 * Checks the stored form of a sample's information and mass, byte by byte, for the current version
 * 19 and for records of older versions. Records are put together by hand from small byte helpers,
 * read through a string stream and compared field by field, or written again and compared whole.
 * The versions fall into groups with different rules: fixed-width narrow text up to 14,
 * length-carrying text from 15, and a nested mass record from 18. Further tests cover the limits
 * of the user field accessors, the labels used when the object is described, and the titles used
 * in report headers.
 */
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/SampleBytes.h"
#include "foundation/NMeta.h"
#include "resources/ids/DataFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

using namespace sample_bytes;

namespace {

// Supplies the section number the base leaves open, so that the information can be tested without
// a full sample class.
class TestInfo : public CSampleInformationBase {
public:
    explicit TestInfo(CCoordSubset* sample) : CSampleInformationBase(sample) {}
    std::uint16_t GetSubsetId() const override { return 301; }
};

class SampleInformationTest : public ::testing::Test {
protected:
    std::string Write(const CDataContainer& c) {
        std::ostringstream out;
        EXPECT_TRUE(c.WriteToStream(out));
        return out.str();
    }
    bool Read(CDataContainer& c, const std::string& bytes) {
        std::istringstream in(bytes);
        return c.ReadFromStream(in);
    }
    // Must stay declared before info, which is given its address; members are built in the order
    // of declaration. The empty file spec means no file is involved.
    TestObject sample{1, CFileSpec(), 0};
    TestInfo info{&sample};
};

// The fields are mass type, sample mass, tare, gross and density. The defaults agree with each
// other: sample 1 plus tare 1 is gross 2. Size: 4 + 4 * 8 = 36 bytes, and the version byte makes
// 37.
const std::string kMassAfterReset = I32(0) + F64(1) + F64(1) + F64(2) + F64(1);

} // namespace

TEST_F(SampleInformationTest, MassAfterResetIsThirtySevenGoldenBytes) {
    CSampleMass mass;
    mass.Reset();
    const std::string bytes = Write(mass);
    EXPECT_EQ(bytes, "\x01" + kMassAfterReset);
    EXPECT_EQ(bytes.size(), 37u);

    CSampleMass back;
    // Five different values, so two fields read in the wrong order would show up.
    EXPECT_TRUE(Read(back, "\x01" + I32(1) + F64(0.25) + F64(10) + F64(10.25) + F64(2.5)));
    EXPECT_EQ(back.massType, CSampleMass::TareAndGross);
    EXPECT_EQ(back.tareMass.Get(), 10);
    EXPECT_EQ(back.grossMass.Get(), 10.25);
    EXPECT_EQ(back.sampleMass.Get(), 0.25);
    EXPECT_EQ(back.density.Get(), 2.5);
}

TEST_F(SampleInformationTest, InformationAfterResetWritesVersionNineteen) {
    info.Reset();
    // The first byte, 0x13, is version 19. Then come the data type, four user values, the hidden
    // flags of fields 2 to 4, four labels, the notes, the mass with its own version byte, the
    // option number, the short code and the source description.
    const std::string expected = std::string("\x13") + I16(0) + Text("$") + Text("") + Text("") + Text("") +
                                 I16(0) + I16(0) + I16(1) + Text("Sample") + Text("Operator") +
                                 Text("Submitter") + Text("User field 4") + Text("") + "\x01" + kMassAfterReset +
                                 I16(0) + Text("") + Text("None");
    EXPECT_EQ(Write(info), expected);

    TestInfo back(&sample);
    back.Reset();
    // Moves one field away from its default, so a read that changed nothing could not pass the
    // comparison below.
    back.userValue[1] = CStr(u"other");
    ASSERT_TRUE(Read(back, expected));
    EXPECT_EQ(Write(back), expected);
}

namespace {

struct LegacyCase {
    int version;
    const char* notes;       // expected notes
    double density;          // the density written (versions 6 and later) and the one expected
    double expectedDensity;
};

// A legacy record with recognisable values; widths as each version stored them.
std::string LegacyRecord(int v, double density) {
    // Version 1 stores every text in 40 bytes; from version 2 the widths differ by field.
    const bool wide = v >= 2;
    std::string r(1, static_cast<char>(v));
    r += F64(0.125) + I16(1);
    r += Narrow("Quartz \xE9", wide ? 51 : 40) + Narrow("Ann", wide ? 41 : 40) + Narrow("Lab 2", wide ? 41 : 40);
    r += I16(1) + I16(0);
    r += Narrow("Name", wide ? 21 : 40) + Narrow("Who", wide ? 21 : 40) + Narrow("Where", wide ? 21 : 40);
    // The notes appear with version 4 in 255 bytes and grow to 512 from version 5. Versions 1 to 3
    // have none.
    if (wide && v == 4) r += Narrow("short note", 255);
    if (wide && v >= 5) r += Narrow("long note", 512);
    if (v >= 6) r += F64(density) + I16(7);
    // These texts have no field to go to and must be stepped over exactly. They add up to 676 + 2
    // + 2 = 680, followed by 18 bytes, the same block the later text forms carry.
    if (v >= 9) r += Repeat(Text("x"), 676);
    if (v >= 10) r += Repeat(Text("y"), 2);
    if (v >= 11) r += Repeat(Text("z"), 2) + std::string(18, '\x01');
    if (v >= 12) r += I16(0) + Narrow("Fourth", 41) + Narrow("L4", 21);
    if (v >= 14) r += Narrow("AB", 3);
    return r;
}

} // namespace

TEST_F(SampleInformationTest, ReadsEveryLegacyVersion) {
    // Up to version 14 a density out of range is replaced by 1: 0.0005 and 600 are, 2.5 is kept.
    // Versions 1 to 5 store no density, so the 1 from Reset remains.
    const LegacyCase cases[] = {
        {1, "", 0, 1},       {2, "", 0, 1},          {3, "", 0, 1},         {4, "short note", 0, 1},
        {5, "long note", 0, 1}, {6, "long note", 0.0005, 1}, {7, "long note", 600, 1},
        {8, "long note", 2.5, 2.5}, {9, "long note", 2.5, 2.5}, {10, "long note", 2.5, 2.5},
        {11, "long note", 2.5, 2.5}, {12, "long note", 2.5, 2.5}, {13, "long note", 2.5, 2.5},
        {14, "long note", 0.0005, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        info.Reset();
        info.sourceDescription = CStr(u"kept");
        // Set so that versions 1 to 3 prove something: they carry no notes, yet the read must
        // leave the notes empty and not as they were.
        info.notes = CStr(u"before");
        info.massInfo.massType = CSampleMass::TareAndGross;
        ASSERT_TRUE(Read(info, LegacyRecord(c.version, c.density)));
        EXPECT_EQ(info.GetSampleMass().Get(), 0.125);
        EXPECT_EQ(info.collectedDataType, Entered);
        // The narrow byte 0xE9 has to become the character U+00E9.
        EXPECT_EQ(info.userValue[1], u"Quartz \u00E9");
        EXPECT_EQ(info.userValue[3], u"Lab 2");
        EXPECT_EQ(info.userLabel[3], u"Where");
        EXPECT_EQ(info.userField2Hidden, 1);
        EXPECT_EQ(info.notes, CStr::FromUtf8(c.notes));
        EXPECT_EQ(info.massInfo.density.Get(), c.expectedDensity);
        EXPECT_EQ(info.optionNumber, c.version >= 6 ? 7 : 0);
        EXPECT_EQ(info.userField4Hidden, c.version >= 12 ? 0 : 1);
        EXPECT_EQ(info.userValue[4], c.version >= 12 ? u"Fourth" : u"");
        EXPECT_EQ(info.shortCode, c.version >= 14 ? u"AB" : u"");
        // What older records do not carry stays as it was.
        EXPECT_EQ(info.sourceDescription, u"kept");
        EXPECT_EQ(info.massInfo.massType, CSampleMass::TareAndGross);
    }
}

TEST_F(SampleInformationTest, ReadsTheTextFormsBeforeNineteen) {
    const std::string texts = Text("Desc") + Text("") + Text("") + Text("Four") + I16(0) + I16(1) + I16(0) +
                              Text("A") + Text("B") + Text("C") + Text("D") + Text("notes");
    const std::string skipped = Repeat(Text("s"), 680) + std::string(18, '\0');
    struct Case {
        int version;
        std::string record;
        double density;
        const char16_t* source;
    } cases[] = {
        // Densities of these versions are taken as stored.
        {15, F64(0.5) + I16(0) + texts + F64(0.0005) + I16(3) + skipped + Text("SC"), 0.0005, u""},
        {17, F64(0.5) + I16(0) + texts + F64(600) + I16(3) + skipped + Text("SC") + Text("Method A"), 600,
         u"Method A"},
        {18, I16(0) + texts + "\x01" + I32(0) + F64(0.5) + F64(1) + F64(1.5) + F64(3) + I16(3) + skipped +
                 Text("SC") + Text("Method B"),
         3, u"Method B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        info.Reset();
        ASSERT_TRUE(Read(info, std::string(1, static_cast<char>(c.version)) + c.record));
        EXPECT_EQ(info.GetSampleMass().Get(), 0.5);
        EXPECT_EQ(info.GetComment(), u"Desc");
        EXPECT_EQ(info.userValue[4], u"Four");
        EXPECT_EQ(info.userField3Hidden, 1);
        EXPECT_EQ(info.userField4Hidden, 0);
        EXPECT_EQ(info.userLabel[4], u"D");
        EXPECT_EQ(info.notes, u"notes");
        EXPECT_EQ(info.massInfo.density.Get(), c.density);
        EXPECT_EQ(info.optionNumber, 3);
        EXPECT_EQ(info.shortCode, u"SC");
        EXPECT_EQ(info.sourceDescription, c.source);
    }
}

TEST_F(SampleInformationTest, TruncatedOrUnknownRecordsFallBackOrAreRefused) {
    info.Reset();
    const std::string good = Write(info);
    info.userValue[2] = CStr(u"changed");
    // A record cut short resets the section to its defaults.
    EXPECT_FALSE(Read(info, good.substr(0, good.size() - 3)));
    EXPECT_EQ(info.userValue[2], u"");
    EXPECT_EQ(info.userValue[1], u"$");
    // Version 0 or a newer version leaves it as it was.
    info.userValue[2] = CStr(u"changed");
    // The bytes 0 and 0x14, which is 20, lie just outside the versions known. They are refused
    // before any field is touched, unlike a record cut short.
    for (char v : {'\0', '\x14'}) {
        std::string bad = good;
        bad[0] = v;
        EXPECT_FALSE(Read(info, bad));
        EXPECT_EQ(info.userValue[2], u"changed");
    }
}

TEST_F(SampleInformationTest, UserFieldAccessorsKeepToTheirRanges) {
    info.Reset();
    info.userValue[2] = CStr(u"$-a-$");
    info.userValue[4] = CStr(u"$");
    // Only fields 1 to 3 are filled; 0, 4 and 5 are ignored. The id itself contains a "$", so the
    // replacement must not look again at text it has just put in: "$-a-$" becomes "S$1-a-S$1" and
    // stops there.
    for (std::int16_t k : {1, 2, 3, 4, 0, 5}) info.FillIdPlaceholder(k, CStr(u"S$1"));
    EXPECT_EQ(info.userValue[1], u"S$1");
    EXPECT_EQ(info.userValue[2], u"S$1-a-S$1");
    EXPECT_EQ(info.userValue[4], u"$");
    info.SetUserValue(4, CStr(u"no"));
    info.SetUserValue(3, CStr(u"yes"));
    EXPECT_EQ(info.userValue[4], u"$");
    EXPECT_EQ(info.GetUserValue(3), u"yes");
    // Numbers out of range are answered, not refused: an empty text for values and labels, and
    // hidden for the flag.
    EXPECT_EQ(info.GetUserValue(0), u"");
    EXPECT_EQ(info.GetUserLabel(9), u"");
    EXPECT_EQ(info.IsUserFieldHidden(1), 0);
    EXPECT_EQ(info.IsUserFieldHidden(4), 1);
    EXPECT_EQ(info.IsUserFieldHidden(0), 1);
    info.SetComment(CStr(u"described"));
    EXPECT_EQ(info.userValue[1], u"described");
}

TEST_F(SampleInformationTest, DescribedUserFieldsCarryTheUsersLabel) {
    // The descriptors have to be registered before the object is described.
    RegisterSampleInformationDescriptors();
    info.Reset();
    info.userLabel[1] = CStr(u"Material");
    // An empty label falls back to the built-in "User field 2", so the field never appears without
    // a name.
    info.userLabel[2].Empty();
    info.userValue[2] = CStr(u"v2");
    const auto tree = DescribeObject(static_cast<const CSampleInformationBase*>(&info), typeid(CSampleInformationBase));
    ASSERT_GE(tree.Values.size(), 5u);
    EXPECT_EQ(tree.Values[1].Label, u"Material");
    EXPECT_EQ(tree.Values[1].Literal, u"\"$\"");
    EXPECT_EQ(tree.Values[2].Label, u"User field 2");
    EXPECT_EQ(tree.Values[2].Raw, u"v2");
    EXPECT_EQ(tree.Values[0].Literal, u"Measured");
}

namespace {

class ReportHeaderTextTest : public DataObjectTest {};

} // namespace

TEST_F(ReportHeaderTextTest, ProgramTitleAndApplicationName) {
    const CStr drop(res::IDS_REPORT_PROGRAM_TITLE_DROP);
    // An empty resource text would make the next check prove nothing. That check shows that only
    // the first occurrence is taken out; the second stays at the end.
    ASSERT_FALSE(drop.IsEmpty());
    EXPECT_EQ(GetReportProgramTitle(CStr(u"Dravelin") + drop + u" 2" + drop), CStr(u"Dravelin 2") + drop);
    EXPECT_EQ(GetReportProgramTitle(CStr(u"Dravelin")), u"Dravelin");

    const auto path = dir / "s.SMP";
    // The name in attribute 8 wins when there is one; otherwise the title in attribute 0 is used.
    // An object without a file gives an empty text.
    for (const auto& [name, title, want] : {std::tuple<const char16_t*, const char16_t*, const char16_t*>{u"Prep 1", u"Dravelin", u"Prep 1"},
                                            {u"", u"Dravelin", u"Dravelin"}}) {
        {
            // Closed at the end of the block, so the attributes are on disk before the object
            // below opens the file.
            CSubsetFile f(Spec(path), Key(path), 2);
            f.SetAttribute(8, name);
            f.SetAttribute(0, title);
            ASSERT_TRUE(f.WriteAttributes());
        }
        TestObject root(300, Spec(path), VHI_SHARE);
        root.Reload();
        EXPECT_EQ(GetApplicationNameOrTitle(root), want);
    }
    EXPECT_EQ(GetApplicationNameOrTitle(TestObject(300, CFileSpec(), 0)), u"");
}
