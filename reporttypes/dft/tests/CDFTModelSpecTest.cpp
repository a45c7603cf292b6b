// The model header and the stored model choice: record forms of every version, the comparisons
// the list and the sub-editor filter use, the member table, and the program-wide list.
#include "reporttypes/dft/tests/DFTTestSupport.h"

#include "foundation/NMeta.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/DFTDescriptors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Pins the stored model choice to exact bytes and exact comparison results. Expected records are
// put together by hand with DFTBytes, then compared with what Written gets from WriteToStream, or
// fed through a string stream into ReadFromStream, so a change of field order or width breaks a
// test even when reading and writing still agree with each other. The tests share no state except
// the descriptor registration, and each one builds its own specs and lists.
std::string Written(const CDFTModelSpec& spec) {
    std::ostringstream out;
    EXPECT_TRUE(spec.WriteToStream(out));
    return out.str();
}

TEST(CDFTModelSpecTest, ResetRecordIsVersionTwoFourteenZerosAndFourEmptyStrings) {
    CDFTModelSpec spec;
    spec.Set(eDFTSurfaceEnergy, eDFTTypeOther, eDFTCylinder, 87.3, u"Ar", u"x");
    spec.m_modelFile = u"/models/a.dft";
    spec.Reset();
    EXPECT_EQ(spec.m_modelFile, u"/models/a.dft");  // the path outlives a reset
    // The 14 zeros are three 16-bit enumeration values and one 8-byte temperature: 3 * 2 + 8. With
    // the version byte that makes 15, and each empty text adds 7 bytes.
    const std::string golden =
        DFTBytes().Byte(2).Raw(std::string(14, '\0')).Text(u"").Text(u"").Text(u"").Text(u"").Str();
    EXPECT_EQ(Written(spec), golden);
    EXPECT_EQ(golden.size(), 15u + 4 * 7);
}

TEST(CDFTModelSpecTest, VersionTwoRoundTripsEveryField) {
    CDFTModelSpec spec;
    spec.Set(eDFTPoreSize, eDFTTypeOther, eDFTCylinder, 77.35, u"N2", u"N2 cylinder model");
    spec.m_label = u"Label";
    spec.m_description = u"Größe µ";
    // The temperature comes before the four texts here, while the member tree lists it last. The
    // two orders are independent, and changing this one makes stored records unreadable.
    const std::string golden = DFTBytes()
                                   .Byte(2)
                                   .Put<std::uint16_t>(0)
                                   .Put<std::uint16_t>(1)
                                   .Put<std::uint16_t>(1)
                                   .Put(77.35)
                                   .Text(u"N2")
                                   .Text(u"N2 cylinder model")
                                   .Text(u"Label")
                                   .Text(u"Größe µ")
                                   .Str();
    EXPECT_EQ(Written(spec), golden);
    CDFTModelSpec back;
    std::istringstream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_TRUE(back.IsSameModel(spec));
    EXPECT_EQ(back.m_description, u"Größe µ");
    EXPECT_EQ(back.m_label, u"Label");
    EXPECT_EQ(back.m_bathTemperature, 77.35);
}

// Version 1 keeps its texts in fixed Windows-1252 fields; a field is read whole and ends at its
// first zero byte, or runs to its last byte when it has none.
TEST(CDFTModelSpecTest, VersionOneFixedFieldsReadToTheirFirstZeroOrWhole) {
    // Exactly as long as its field, so no zero byte ends it. The label must stop after 40
    // characters and not run on into the description behind it.
    const std::string forty(40, 'A');
    const std::string body = DFTBytes()
                                 .Put<std::uint16_t>(1)
                                 .Put<std::uint16_t>(0)
                                 .Put<std::uint16_t>(1)
                                 .Put(87.27)
                                 .Fixed("Ar", 4)
                                 .Fixed("Abc", 40)
                                 .Raw(forty)
                                 .Fixed("caf\xE9", 128)  // e acute in Windows-1252
                                 .Str();
    CDFTModelSpec spec;
    // The version byte is put in front by hand because ReadFromStream reads the version itself and
    // picks the fixed or the counted text form from it.
    std::istringstream in(std::string(1, '\x01') + body);
    ASSERT_TRUE(spec.ReadFromStream(in));
    EXPECT_EQ(spec.m_category, eDFTSurfaceEnergy);
    EXPECT_EQ(spec.m_geometry, eDFTCylinder);
    EXPECT_EQ(spec.m_gas, u"Ar");
    EXPECT_EQ(spec.m_identifier, u"Abc");
    EXPECT_EQ(spec.m_label.GetLength(), 40);
    EXPECT_EQ(spec.m_description, u"café");
    EXPECT_EQ(spec.m_bathTemperature, 87.27);
    // Written back as version 2.
    EXPECT_EQ(Written(spec)[0], '\x02');
}

TEST(CDFTModelSpecTest, RefusedOrShortRecordsLeaveTheResetHeader) {
    // The category is 1 here, while a reset record holds 0, so a reader that kept a half-read
    // header would show up in the comparison below.
    const std::string body = DFTBytes().Put<std::uint16_t>(1).Raw(std::string(12, '\0')).Text(u"N2").Text(u"M").Text(u"").Text(u"").Str();
    // Version 0 needs the counted string constructor, since a plain literal would end at its zero
    // byte. The short version 2 body keeps the 14 fixed bytes and 6 more, less than even one empty
    // text. The short version 1 body has 100 of its 212 text bytes.
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"version 3", std::string(1, '\x03') + body},
        {"version 0", std::string(1, '\x00') + body},
        {"short body", std::string(1, '\x02') + body.substr(0, 20)},
        {"short fixed fields", std::string(1, '\x01') + body.substr(0, 14) + std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        CDFTModelSpec spec;
        // Filled beforehand, so the test proves that a failed read clears old values and does not
        // merely leave a fresh spec untouched.
        spec.Set(eDFTSurfaceEnergy, eDFTTypeOther, eDFTCylinder, 77.0, u"Ar", u"kept?");
        std::istringstream in(c.bytes);
        EXPECT_FALSE(spec.ReadFromStream(in)) << c.why;
        EXPECT_EQ(Written(spec), Written(CDFTModelSpec())) << c.why;
    }
}

TEST(CDFTModelSpecTest, ComparisonsOfKindModelGasAndTemperature) {
    CDFTModelSpecBase a;
    a.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"Carbon Slit");
    CDFTModelSpecBase b = a;
    // Identifiers compare without regard to case, and so do gases further down.
    b.m_identifier = u"CARBON slit";
    EXPECT_TRUE(a.IsSameModel(b));
    b.m_geometry = eDFTCylinder;
    EXPECT_FALSE(a.IsSameModel(b));
    EXPECT_FALSE(a.IsSameKind(b));
    b.m_geometry = eDFTSlit;
    b.m_identifier = u"Other";
    // The kind ignores the identifier but not the geometry: two models of one kind may differ in
    // name, and IsSameModel needs both to agree.
    EXPECT_TRUE(a.IsSameKind(b));
    EXPECT_FALSE(a.IsSameModel(b));
    EXPECT_TRUE(a.IsForGas(u"n2"));
    EXPECT_FALSE(a.IsForGas(u"Ar"));
    // Around 77.0, a distance of 1.5 is near on both sides and a distance of exactly 2 no longer
    // is.
    for (const auto& [t, near] : {std::pair{75.5, true}, {78.5, true}, {75.0, false}, {79.0, false}})
        EXPECT_EQ(a.IsNearTemperature(t), near) << t;
}

TEST(CDFTModelSpecTest, AssignAndCopiesKeepTheTargetsListTag) {
    CDFTModelSpec source;
    source.Set(eDFTPoreSize, eDFTTypeDFT, eDFTCylinder, 77.0, u"N2", u"M");
    source.m_modelFile = u"/m.dft";
    source.m_headerRead = true;
    source.m_listTag = 2;
    CDFTModelSpec target;
    target.m_listTag = 5;
    // The tag belongs to the target object and not to the model it describes. Assignment therefore
    // carries the path and the header flag over but leaves 5 in place, while a copy-constructed
    // spec starts at 0.
    target = source;
    EXPECT_EQ(target.m_listTag, 5);
    EXPECT_EQ(target.m_modelFile, u"/m.dft");
    EXPECT_TRUE(target.m_headerRead);
    const CDFTModelSpec copy(source);
    EXPECT_EQ(copy.m_listTag, 0);
    EXPECT_EQ(copy.GetStoredVersion(), 0);
    EXPECT_TRUE(copy.IsSameModel(source));
}

TEST(CDFTModelSpecTest, CategoryTextsAndEnumerationTexts) {
    CDFTModelSpec spec;
    EXPECT_EQ(spec.GetCategoryText(), CStr(3340u));
    spec.m_category = eDFTSurfaceEnergy;
    EXPECT_EQ(spec.GetCategoryText(), CStr(3341u));
    // An unknown category falls back to the surface-energy text in the member function, whereas
    // the free function below has a separate text for it.
    spec.m_category = static_cast<EDFTCategory>(7);
    EXPECT_EQ(spec.GetCategoryText(), CStr(3341u));
    EXPECT_EQ(GetDFTCategoryText(7), CStr(3433u));
    EXPECT_EQ(GetDFTTypeText(1), CStr(3621u));
    EXPECT_EQ(GetDFTGeometryText(1), CStr(3624u));
}

TEST(CDFTModelSpecTest, MemberTreeListsTheEightMembers) {
    RegisterDFTModelDescriptors();
    CDFTModelSpec spec;
    spec.Set(eDFTPoreSize, eDFTTypeOther, eDFTCylinder, 77.35, u"N2", u"Model");
    spec.m_label = u"L";
    spec.m_description = u"D";
    const NMeta::STypeValue tree = Describe(spec);
    ASSERT_EQ(tree.Values.size(), 8u);
    // Enumerations give their number as raw value and a text as literal; strings are quoted in the
    // literal only. The temperature's label is joined from two texts, the second in parentheses.
    const struct {
        const char16_t* raw;
        CStr literal;
        CStr label;
    } golden[] = {
        {u"0", CStr(3622u), CStr(3617u)},
        {u"1", CStr(3621u), CStr(3465u)},
        {u"1", CStr(3624u), CStr(3618u)},
        {u"N2", CStr(u"\"N2\""), CStr(3469u)},
        {u"Model", CStr(u"\"Model\""), CStr(3464u)},
        {u"L", CStr(u"\"L\""), CStr(3465u)},
        {u"D", CStr(u"\"D\""), CStr(3531u)},
        {u"77.35", CStr(u"77.35"), CStr(3509u) + u" (" + CStr(3619u) + u")"},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(tree.Values[i].Raw, golden[i].raw) << i;
        EXPECT_EQ(tree.Values[i].Literal, golden[i].literal) << i;
        EXPECT_EQ(tree.Values[i].Label, golden[i].label) << i;
    }
}

TEST(CDFTModelSpecTest, ListFindsTheFirstMatchingEntry) {
    CDFTModelList list;
    CDFTModelSpec wanted;
    wanted.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"Slit");
    EXPECT_EQ(list.Find(wanted), -1);
    // Entry 0 differs in name, while entries 1 and 2 both match when case is ignored. Find must
    // return 1, the lower index.
    for (const char16_t* id : {u"Other", u"SLIT", u"slit"}) {
        auto entry = std::make_unique<CDFTModelSpec>();
        entry->Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", id);
        list.push_back(std::move(entry));
    }
    EXPECT_EQ(list.Find(wanted), 1);
    wanted.m_type = eDFTTypeOther;
    EXPECT_EQ(list.Find(wanted), -1);
    // Instance hands out one shared object. The entries above went into a local list, so this test
    // leaves nothing behind in the shared one.
    EXPECT_EQ(&CDFTModelList::Instance(), &CDFTModelList::Instance());
}

} // namespace
