/*
 * Checks how the tube record and its section are read and written, using byte strings built by
 * hand. U16 and F64 encode single values; SystemV1, SystemV2, NarrowName and Middle join them into
 * records of several versions, and Read feeds the bytes to a CSampleTubeData. The result of a read
 * also depends on the selected feature set, so UseFeatures has to run before a Loose is built. The
 * later tests cover computed volumes, file attributes, dialog choice and description texts.
 */
#include "sample/CSampleTube.h"

#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/NMeta.h"
#include "sample/SampleTubeDescriptors.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace {

// Low byte first, so U16(300) gives 0x2C 0x01. The braces pick the character-list constructor;
// parentheses would take the first value as a repeat count.
std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Shifts the bit pattern out from the lowest byte up, so the result does not depend on the byte
// order of the machine running the test.
std::string F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return s;
}

// System volumes: base 10, then per stem i first 1+i, second 4+i, first addition 7+i, second 10+i.
std::string SystemV2() {
    std::string s = std::string(1, '\x02') + F64(10);
    for (int i = 0; i < 3; ++i) s += F64(1 + i) + F64(4 + i) + F64(7 + i) + F64(10 + i);
    return s;
}

// The older layout has no second volumes: three values per stem and 81 bytes in total, against 105
// for SystemV2. The marker byte tells the two apart, and a wrong length would shift the fields
// behind the block.
std::string SystemV1() {
    std::string s = std::string(1, '\x01') + F64(10);
    for (int i = 0; i < 3; ++i) s += F64(1 + i) + F64(7 + i) + F64(10 + i);
    return s;
}

// A 51-byte narrow name: the text, then zeros.
std::string NarrowName(const std::string& text) { return text + std::string(51 - text.size(), '\0'); }

// Fields 2 to 7 of a record: stem 2, tube volume 2.5, options 0 and 1, the flag, the system volumes.
std::string Middle(std::int16_t flag, const std::string& system) {
    return U16(2) + F64(2.5) + U16(0) + U16(1) + U16(static_cast<std::uint16_t>(flag)) + system;
}

class CSampleTubeTest : public DataObjectTest {
protected:
    // Each call registers its set under a fresh name (features1, features2 and so on), so one test
    // can switch sets repeatedly without reusing a name.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("features" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    // A tube section under a file-less sample that took the current feature set.
    struct Loose {
        Loose() : sample(300, CFileSpec(), 0), tube(&sample) {}
        // Has to stay declared before tube: members are built in declaration order, and tube is
        // constructed from the address of this one.
        TestObject sample;
        CSampleTube tube;
    };
    // Takes the bare record, without the one byte that the section writes in front of it.
    static bool Read(CSampleTubeData& data, const std::string& bytes) {
        std::istringstream in(bytes);
        return data.ReadFromStream(in);
    }
    int m_sets = 0;
};

TEST_F(CSampleTubeTest, VersionFiveRecordAndSection) {
    Loose l;
    CSampleTubeData& d = l.tube.GetData();
    EXPECT_EQ(d.m_name, CStr(6961u));
    EXPECT_EQ(d.m_tubeType, 2);
    EXPECT_EQ(d.m_stemSize, 1);
    EXPECT_EQ(d.m_tubeVolume.Get(), 1.0);
    EXPECT_EQ(d.m_nonIdeality.Get(), 6.2e-05);
    d.m_name = u"";
    d.m_warmFreeSpace.Set(20.5);
    d.m_coldFreeSpace.Set(60.25);
    d.m_sealType = 1;
    std::ostringstream out;
    ASSERT_TRUE(d.WriteToStream(out));
    std::string system = std::string(1, '\x02');
    for (int i = 0; i < 13; ++i) system += F64(1.0);
    const std::string golden = std::string(1, '\x05') + "\xE0" + U16(1) + std::string(4, '\0') + U16(1) + F64(1.0) +
                               U16(0) + U16(0) + U16(0) + system + U16(2) + F64(20.5) + F64(60.25) + F64(6.2e-05) +
                               U16(1);
    // 10 bytes up to the stem size, 14 for the tube volume and three 16-bit fields, 105 for the
    // system volumes and 28 for the tube type, three doubles and the seal type make 157. The
    // section adds its own byte, hence 158.
    EXPECT_EQ(out.str().size(), 157u);
    EXPECT_EQ(out.str(), golden);
    EXPECT_EQ(CDataContainer::GetSerializedSize(l.tube), 158u);

    Loose back;
    ASSERT_TRUE(Read(back.tube.GetData(), golden));
    EXPECT_EQ(back.tube.GetComment(), u"");
    EXPECT_EQ(back.tube.GetData().m_coldFreeSpace.Get(), 60.25);
    EXPECT_EQ(back.tube.GetData().m_sealType, 1);

    // A newer record is refused and the section reset.
    Loose newer;
    // A value other than the default, so that the 0 expected below shows a reset and not an
    // untouched field.
    newer.tube.GetData().m_sealType = 2;
    // Section byte 1, then record version 6 in place of 5. The other bytes are those accepted
    // above, so the refusal rests on the version alone.
    std::istringstream in("\x01\x06" + golden.substr(1));
    EXPECT_FALSE(newer.tube.ReadFromStream(in));
    EXPECT_EQ(newer.tube.GetData().m_sealType, 0);
}

TEST_F(CSampleTubeTest, OlderVersionsFromHandBuiltBytes) {
    // The tail stores tube type 0, whose outcome depends on this feature: in FeatureRules a
    // version 2 record with type 0 ends as 1 without it and as 2 with it.
    UseFeatures({1040});
    const std::string tail = U16(0) + F64(30) + F64(70) + F64(1e-4) + U16(2);
    const std::string v4 = std::string(1, '\x04') + NarrowName("Tube \xE9t\xE9") + Middle(1, SystemV2()) + tail;
    // Version 3 has one double more than version 4, here 3.0, between the cold free space and the
    // non-ideality. A reader that missed it would take 3.0 for the non-ideality. The sizes 1 + 51
    // + 121 + 2 + 32 + 2 give 209.
    const std::string v3 = std::string(1, '\x03') + NarrowName("Three") + Middle(1, SystemV2()) + U16(0) + F64(30) +
                           F64(70) + F64(3.0) + F64(1e-4) + U16(2);
    const std::string v1 = std::string(1, '\x01') + NarrowName("Old") + Middle(1, SystemV1());
    EXPECT_EQ(v3.size(), 209u);

    Loose a;
    ASSERT_TRUE(Read(a.tube.GetData(), v4));
    const CSampleTubeData& d = a.tube.GetData();
    // The narrow byte E9 comes back as U+00E9, and the zeros that fill the field to 51 bytes are
    // not part of the name.
    EXPECT_EQ(d.m_name, u"Tube \u00E9t\u00E9");
    EXPECT_EQ(d.m_stemSize, 2);
    EXPECT_EQ(d.m_tubeVolume.Get(), 2.5);
    EXPECT_EQ(d.m_secondOption, 1);
    EXPECT_EQ(d.m_systemVolumes.m_secondVolume[2].Get(), 6.0);
    EXPECT_EQ(d.m_tubeType, 2);  // 0 with feature 1040 stays 0, then becomes the default
    EXPECT_EQ(d.m_coldFreeSpace.Get(), 70.0);
    EXPECT_EQ(d.m_nonIdeality.Get(), 1e-4);
    EXPECT_EQ(d.m_sealType, 2);

    Loose b;
    ASSERT_TRUE(Read(b.tube.GetData(), v3));
    EXPECT_EQ(b.tube.GetData().m_warmFreeSpace.Get(), 30.0);  // no port-volume feature
    EXPECT_EQ(b.tube.GetData().m_nonIdeality.Get(), 1e-4);

    Loose c;
    ASSERT_TRUE(Read(c.tube.GetData(), v1));
    // Version 1 ends after the system volumes and stores no second ones, so those read as 0.0, and
    // the non-ideality is the 6.2e-05 of a new record.
    const auto& system = c.tube.GetData().m_systemVolumes;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(system.m_secondVolume[i].Get(), 0.0);
        EXPECT_EQ(system.m_firstAddition[i].Get(), 7.0 + i);
    }
    EXPECT_EQ(c.tube.GetData().m_warmFreeSpace.Get(), 1.0);
    EXPECT_EQ(c.tube.GetData().m_nonIdeality.Get(), 6.2e-05);
}

TEST_F(CSampleTubeTest, FeatureRules) {
    struct Case {
        const char* name;
        // The array behind this list lives as long as the Case that is initialized in place.
        // Building the cases through a temporary, as a std::vector would, leaves the list
        // dangling.
        std::initializer_list<std::int32_t> features;
        std::string record;
        std::int16_t type;
        double warm, cold;
    };
    const std::string body = NarrowName("T") + Middle(0, SystemV2());
    const auto v2 = [&](std::int16_t type) { return "\x02" + body + U16(type) + F64(30) + F64(70) + F64(1e-4) + U16(0); };
    // The port value matters together with feature 8210: 3.0 lowers both free spaces by 0.23, so
    // 30 becomes 29.77 and 70 becomes 69.77. With 0.0, or without the feature, they stay as
    // stored.
    const auto v3 = [&](double port) {
        return "\x03" + body + U16(1) + F64(30) + F64(70) + F64(port) + F64(1e-4) + U16(0);
    };
    const std::string v1 = "\x01" + body;
    // A version 1 record stores no tube type, so the result comes from the default 2 and the
    // features: 1025 alone gives 1, and 8208 beside it keeps 2.
    const Case cases[] = {
        {"v1 plain keeps the type", {}, v1, 2, 1.0, 1.0},
        {"v1 8210 sets 0, then 2", {8210}, v1, 2, 1.0, 1.0},
        {"v1 1025 sets 1", {1025}, v1, 1, 1.0, 1.0},
        {"v1 1025 with 8208 keeps", {1025, 8208}, v1, 2, 1.0, 1.0},
        {"v2 type 0 plain reads 1", {}, v2(0), 1, 30, 70},
        {"v2 type 0 with 1040 ends 2", {1040}, v2(0), 2, 30, 70},
        {"v2 type 0 with 8208 ends 2", {8208}, v2(0), 2, 30, 70},
        {"v2 type 1 stays", {}, v2(1), 1, 30, 70},
        {"v3 port 3.0 with 8210", {8210}, v3(3.0), 1, 30 - 0.23, 70 - 0.23},
        {"v3 port 0.0 with 8210", {8210}, v3(0.0), 1, 30, 70},
        {"v3 port 3.0 without 8210", {}, v3(3.0), 1, 30, 70},
    };
    for (const auto& c : cases) {
        UseFeatures(c.features);
        Loose l;
        ASSERT_TRUE(Read(l.tube.GetData(), c.record)) << c.name;
        EXPECT_EQ(l.tube.GetData().m_tubeType, c.type) << c.name;
        EXPECT_DOUBLE_EQ(l.tube.GetData().m_warmFreeSpace.Get(), c.warm) << c.name;
        EXPECT_DOUBLE_EQ(l.tube.GetData().m_coldFreeSpace.Get(), c.cold) << c.name;
    }
}

TEST_F(CSampleTubeTest, SystemVolumesInUseAndComputedVolumes) {
    Loose l;
    CSampleTubeData& d = l.tube.GetData();
    ASSERT_TRUE(Read(d, "\x05" + std::string("\xE0") + U16(1) + std::string(4, '\0') + Middle(1, SystemV2()) + U16(2) +
                            F64(1) + F64(1) + F64(1e-4) + U16(0)));
    EXPECT_EQ(d.m_systemDataFlag, 1);
    // A flagless record keeps the volumes in use.
    std::string flagless = "\x05" + std::string("\xE0") + U16(1) + std::string(4, '\0') + Middle(0, SystemV1()) +
                           U16(2) + F64(1) + F64(1) + F64(1e-4) + U16(0);
    // Read into the same object as the first record. Applying this block would leave
    // m_secondVolume[0] at 0 instead of 4.0, yet its 81 bytes still have to be consumed to reach
    // the tube type.
    ASSERT_TRUE(Read(d, flagless));
    EXPECT_EQ(d.m_systemDataFlag, 1);
    EXPECT_EQ(d.m_systemVolumes.m_secondVolume[0].Get(), 4.0);

    // Stem 2, tube volume 2.5: second option set leaves the additions out.
    d.m_secondOption = 1;
    // Stem size 2 is used as a zero-based index: first volume 3 plus base 10 is 13, second volume
    // 6 plus tube volume 2.5 is 8.5. Clearing the option adds 9 and 12, giving 22 and 20.5.
    EXPECT_DOUBLE_EQ(d.GetFirstComputedVolume(), 3 + 10);
    EXPECT_DOUBLE_EQ(d.GetSecondComputedVolume(), 6 + 2.5);
    d.m_secondOption = 0;
    EXPECT_DOUBLE_EQ(d.GetFirstComputedVolume(), 3 + 10 + 9);
    EXPECT_DOUBLE_EQ(d.GetSecondComputedVolume(), 6 + 2.5 + 12);
    d.m_stemSize = 7;  // indexes no table
    EXPECT_DOUBLE_EQ(d.GetFirstComputedVolume(), 10);

    // Built without an owner, and still expected to have none after the assignment has brought the
    // values over.
    CSampleTubeData copy(nullptr);
    copy = d;
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(copy.m_systemVolumes.m_firstAddition[2].Get(), 9.0);
}

TEST_F(CSampleTubeTest, DocumentAttributesSectionWithoutAndTemplates) {
    ScopedDataObjectRegistry registry;
    RegisterSampleTubeType();
    manager->RegisterApplicationName(1021, u"Dravelin");
    const auto stb = dir / "wide.STB";
    {
        // Opened for exclusive use, so the enclosing block destroys the document before the file
        // is opened again below.
        std::unique_ptr<CCoordSubset> doc(CreateDataObject(1021, Spec(stb), VHI_EXCLUSIVE, false));
        auto* tube = dynamic_cast<CSampleTube*>(doc.get());
        ASSERT_NE(tube, nullptr);
        ASSERT_TRUE(tube->IsOpen());
        tube->SetComment(u"Wide stem");
        tube->GetData().m_stemSize = 2;
        EXPECT_EQ(tube->SaveAs(CFileSpec()) & 0xFFFF, 1);
    }
    {
        CSubsetFile file(Spec(stb), Key(stb), 1);
        EXPECT_EQ(file.GetAttribute(0), u"Dravelin");
        EXPECT_EQ(file.GetAttribute(1), u"V01.00");
        EXPECT_EQ(file.GetAttribute(2), u"SampTube");
        EXPECT_EQ(file.GetAttribute(4), u"Wide stem");
    }
    {
        std::unique_ptr<CCoordSubset> reopened(CreateObjectFromFile(Spec(stb), VHI_EXCLUSIVE, false));
        auto* tube = dynamic_cast<CSampleTube*>(reopened.get());
        ASSERT_NE(tube, nullptr);
        EXPECT_EQ(tube->GetComment(), u"Wide stem");
        EXPECT_EQ(tube->GetData().m_stemSize, 2);
    }

    // A section that was not written is not reported saved, though the attributes were.
    {
        struct FailingTube : CSampleTube {
            using CSampleTube::CSampleTube;
            bool WriteBody(std::ostream&) const override { return false; }
        };
        const auto other = dir / "failing.STB";
        FailingTube failing(Spec(other), VHI_EXCLUSIVE);
        ASSERT_TRUE(failing.IsOpen());
        EXPECT_EQ(failing.SaveToFile(failing.GetSubsetFile()), 0);
        EXPECT_EQ(failing.GetSubsetFile()->GetAttribute(2), u"SampTube");
    }

    const auto smp = MakeDocument("s.SMP", {{300, "sample"}});
    {
        TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
        CSampleTube section(&sample);
        sample.Reload();
        section.SetComment(u"In a sample");
        EXPECT_EQ(sample.SaveAs(CFileSpec()), 1);
    }
    CSubsetFile file(Spec(smp), Key(smp), 1);
    // Inside a sample document the tube leaves these file attributes empty, although the section
    // itself has a comment.
    EXPECT_EQ(file.GetAttribute(2), u"");
    EXPECT_EQ(file.GetAttribute(4), u"");
    EXPECT_EQ(file.GetSectionIds().count(1021), 1u);
    {
        TestObject sample(300, Spec(smp), VHI_EXCLUSIVE);
        CSampleTube section(&sample);
        // No Reload is called here: building the section on the opened sample is enough to have
        // its stored comment.
        EXPECT_EQ(section.GetComment(), u"In a sample");
        EXPECT_EQ(section.AddNoviceSubEditor(nullptr, 1), nullptr);
    }

    struct Case {
        std::int16_t type;
        bool feature8208;
        std::uint16_t dialog;
    };
    // Type 0 gives 5240 with or without feature 8208. With the feature, types 2 and 1 give 5320
    // and 5322; without it, types 1 and 9 share 5323.
    for (const Case c : {Case{0, false, 5240}, Case{0, true, 5240}, Case{2, true, 5320}, Case{1, true, 5322},
                         Case{1, false, 5323}, Case{9, false, 5323}}) {
        if (c.feature8208)
            UseFeatures({8208});
        else
            UseFeatures({});
        Loose l;
        l.tube.GetData().SetTubeType(c.type);
        EXPECT_EQ(l.tube.GetEditorTemplate(), c.dialog) << c.type << ' ' << c.feature8208;
    }
}

TEST_F(CSampleTubeTest, DescriptionsAndTexts) {
    RegisterSampleTubeDescriptors();
    Loose l;
    l.tube.GetData().m_sealType = 5;
    const auto tree = Describe(l.tube);
    // The record may be among the values or the objects; exactly one entry in total makes index 0
    // valid for whichever list is not empty.
    ASSERT_EQ(tree.Values.size() + tree.Objects.size(), 1u);
    const auto& record = tree.Objects.empty() ? tree.Values[0] : tree.Objects[0];
    ASSERT_EQ(record.Values.size() + record.Objects.size(), 12u);
    EXPECT_EQ(FindTypeDescriptor(typeid(CSampleTubeData)).Label(), CStr(8650u));
    const unsigned labels[] = {3464, 8653, 3525, 8654, 8655, 8656, 3465, 8701, 8700, 8658, 8659};
    // Eleven values and one object make the twelve entries. The split between them is asserted
    // after this loop, so both bounds are needed here.
    for (std::size_t i = 0; i < record.Values.size() && i < std::size(labels); ++i)
        EXPECT_EQ(record.Values[i].Label, CStr(labels[i])) << i;
    EXPECT_EQ(record.Values.back().Literal, CStr(3433u));  // seal type 5
    ASSERT_EQ(record.Objects.size(), 1u);
    const auto& system = record.Objects[0];
    EXPECT_EQ(system.Label, CStr(8657u));
    ASSERT_EQ(system.Values.size(), 5u);
    EXPECT_EQ(system.Values[1].Label, CStr(8661u));
    ASSERT_EQ(system.Values[1].Values.size(), 3u);
    // Labels count from one while the index counts from zero, so index 2 is labelled 3.
    EXPECT_EQ(system.Values[1].Values[2].Label, u"3");

    EXPECT_EQ(GetStemSizeText(2), CStr(7594u));
    EXPECT_EQ(GetStemSizeText(3), CStr(3433u));
    EXPECT_EQ(GetSealTypeText(1), CStr(7002u) + u" / " + CStr(7606u));
    EXPECT_EQ(GetTubeTypeText(-1), CStr(3433u));
    EXPECT_FALSE(GetTubeTypeText(0).IsEmpty());
}

} // namespace
