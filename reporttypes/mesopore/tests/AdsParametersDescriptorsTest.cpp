// The adsorptive-parameter block as its member tables describe it, and its stored form.
#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "resources/ids/FreundlichReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Returns a reference into root, so callers keep the result of Describe in a named variable for as
// long as they use the node. With no values at all, at(0) throws instead of reading past the end.
const NMeta::STypeValue& AdsBlockNode(const NMeta::STypeValue& root) {
    EXPECT_EQ(root.Values.size(), 1u);
    return root.Values.at(0);
}

TEST(AdsParametersDescriptorsTest, DefaultBlockIsEightNumberedEntries) {
    // Each test that needs the descriptors registers them itself and so does not depend on the
    // order of the tests; a repeated registration keeps the first table.
    RegisterMesoporeReportTypes();
    AdsParameters block;
    const NMeta::STypeValue root = Describe(block);
    const NMeta::STypeValue& node = AdsBlockNode(root);
    EXPECT_EQ(node.Label, CStr(res::IDS_ADSPARAM_ENTRIES));
    EXPECT_TRUE(node.Raw.IsEmpty());
    ASSERT_EQ(node.Values.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        const NMeta::STypeValue& entry = node.Values[k];
        EXPECT_EQ(entry.Label, CStr::FromUtf8(std::to_string(k + 1)));
        // Three members are registered but two appear, since the second value's describer yields
        // nothing.
        ASSERT_EQ(entry.Values.size(), 2u) << k;
        EXPECT_EQ(entry.Values[0].Label, CStr(res::IDS_ADSPARAM_NAME));
        // Raw is the bare text and Literal the quoted form, so an empty name still shows as a pair
        // of quotes.
        EXPECT_EQ(entry.Values[0].Raw, CStr());
        EXPECT_EQ(entry.Values[0].Literal, CStr(u"\"\""));
        EXPECT_EQ(entry.Values[1].Label, CStr(res::IDS_ADSPARAM_VALUE));
        EXPECT_EQ(entry.Values[1].Raw, CStr(u"0"));
        EXPECT_EQ(entry.Values[1].Literal, CStr(u"0"));
    }
}

TEST(AdsParametersDescriptorsTest, NamesValuesAndTheSilentSecondValue) {
    RegisterMesoporeReportTypes();
    // The value is shown with 14 significant digits: a third gives fourteen threes, 1e20 switches
    // to exponent form, and 77.35 gets no padding zeros.
    struct Case {
        double value;
        const char16_t* text;
    } cases[] = {{1.0 / 3.0, u"0.33333333333333"}, {1e20, u"1e+20"}, {77.35, u"77.35"}};
    for (const Case& c : cases) {
        AdsParameters block;
        block.m_entries[2] = AdsData(u"N2", c.value, 5.0);
        const NMeta::STypeValue described = Describe(block);
        const NMeta::STypeValue& entry = AdsBlockNode(described).Values.at(2);
        EXPECT_EQ(entry.Values.at(0).Raw, CStr(u"N2"));
        EXPECT_EQ(entry.Values.at(0).Literal, CStr(u"\"N2\""));
        EXPECT_EQ(entry.Values.at(1).Raw, CStr(c.text));
        EXPECT_EQ(entry.Values.at(1).Literal, CStr(c.text));
        // Going from 5 to -123 in the second value must leave the whole description equal to the
        // earlier one.
        block.m_entries[2].m_value2 = -123.0;
        EXPECT_EQ(Describe(block), described);
    }
    // A second registration keeps the first table.
    RegisterTypeDescriptor<AdsData>(MakeFixedTextSource(u"other"), {});
    AdsParameters block;
    const NMeta::STypeValue root = Describe(block);
    EXPECT_EQ(AdsBlockNode(root).Values.at(0).Values.size(), 2u);
}

TEST(AdsParametersDescriptorsTest, StoredFormAndLookUp) {
    AdsParameters block;
    block.m_entries[1] = AdsData(u"Ar", 7.5, 1.25);
    std::ostringstream out;
    ASSERT_TRUE(block.WriteToStream(out));
    AdsParameters copy;
    std::istringstream in(out.str());
    ASSERT_TRUE(copy.ReadFromStream(in));
    EXPECT_EQ(copy.FindByName(u"ar").m_value, 7.5);
    EXPECT_EQ(copy.FindByName(u"AR").m_value2, 1.25);
    EXPECT_EQ(copy.IndexOfName(u"Ar"), 1);
    EXPECT_EQ(copy.IndexOfName(u"Kr"), AdsParameters::kNotFound);
    // Comparing addresses proves that the shared empty entry was returned and not a stored entry
    // that happens to be empty.
    EXPECT_EQ(&copy.FindByName(u"Kr"), &AdsData::Empty());
    EXPECT_TRUE(AdsData::Empty().IsEmpty());
    // The older entry form: 8 narrow bytes of name, then the two values.
    std::string old("CO2\0\0\0\0\0", 8);
    std::ostringstream values;
    WriteLE(values, 2.5);
    WriteLE(values, 0.0);
    AdsData entry;
    std::istringstream oldIn(old + values.str());
    // The first byte is the letter C and not the tag 0xE0, so DoRead takes the fixed 8-byte name
    // and then the two doubles, 24 bytes in total. The zeros that pad the name must not become
    // part of it.
    ASSERT_TRUE(entry.Read(oldIn));
    EXPECT_EQ(entry.m_name, CStr(u"CO2"));
    EXPECT_EQ(entry.m_value, 2.5);
}

} // namespace
