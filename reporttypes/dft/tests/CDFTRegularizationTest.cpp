// The smoothing choice: the version-3 record and the two older ones, the index rules, the value
// constructor and the member table.
#include "reporttypes/dft/tests/DFTTestSupport.h"

#include "foundation/NMeta.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "reporttypes/dft/models/DFTDescriptors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The fifteen entries in stored order. Entries 0 to 13 are the fixed choices, and entry 14 is the
// user value, which starts at 0.2. The order matters because a stored index points into this
// table.
constexpr double kDefaults[15] = {0.0,   0.00001, 0.0000316, 0.0001, 0.000316, 0.001, 0.00316, 0.01,
                                  0.0316, 0.1,    0.316,     1.0,    3.16,     10.0,  0.2};

// Checks the stream result on the way, so a failed write is reported here and not only as a byte
// mismatch in the caller.
std::string Written(const CDFTRegularization& reg) {
    std::ostringstream out;
    EXPECT_TRUE(reg.WriteToStream(out));
    return out.str();
}

bool Read(CDFTRegularization& reg, const std::string& bytes) {
    std::istringstream in(bytes);
    return reg.ReadFromStream(in);
}

// Compares as many entries as the caller passes and streams the index, so a failure names the
// entry. The list must not be longer than m_values.
void ExpectValues(const CDFTRegularization& reg, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(reg.m_values[i].Get(), values[i]) << i;
}

TEST(CDFTRegularizationTest, DefaultsAreTheVersionThreeRecordOf125Bytes) {
    DFTBytes golden;
    // The size adds up as 1 version byte, 2 index bytes, 15 values of 8 bytes and 2 flag bytes: 1
    // + 2 + 120 + 2 = 125.
    golden.Byte(3).Put<std::uint16_t>(0);
    for (double v : kDefaults) golden.Put(v);
    golden.Put<std::int16_t>(1);
    const CDFTRegularization reg;
    EXPECT_EQ(Written(reg), golden.Str());
    EXPECT_EQ(golden.Str().size(), 125u);
    EXPECT_EQ(reg.GetValue(), 0.0);  // index 0: no smoothing

    // Index, user value and flag all differ from the defaults here, so the round trip fails if any
    // of them is not stored.
    CDFTRegularization changed;
    changed.m_index = CDFTRegularization::eRegUserValue;
    changed.m_values[14].Set(0.7);
    changed.m_logSmoothing = 0;
    CDFTRegularization back;
    ASSERT_TRUE(Read(back, Written(changed)));
    EXPECT_EQ(back.GetValue(), 0.7);
    EXPECT_EQ(back.m_logSmoothing, 0);
}

TEST(CDFTRegularizationTest, OlderVersionsAndOutOfRangeIndexes) {
    // Builds a record without its version byte. Each case puts that byte in front with insert, so
    // the same body can serve several versions.
    const auto body = [](std::uint16_t index, const std::vector<double>& values) {
        DFTBytes b;
        b.Put(index);
        for (double v : values) b.Put(v);
        return b;
    };
    std::vector<double> fifteen(std::begin(kDefaults), std::end(kDefaults));
    // Differs from the default 0.0001 at this entry, so a reader that skipped the stored values
    // and kept the defaults would be noticed.
    fifteen[3] = 0.5;
    // The oldest record holds five values, on a scale of its own. Its index 2 means 0.004, which
    // is no preset today, so the value moves to entry 14 and the other entries keep their
    // defaults.
    const std::vector<double> five = {0, 0.001, 0.004, 0.01, 0.1};
    std::vector<double> defaultsWithUser(std::begin(kDefaults), std::end(kDefaults));
    const auto withUser = [&defaultsWithUser](double user) {
        std::vector<double> v = defaultsWithUser;
        v[14] = user;
        return v;
    };
    const struct {
        const char* why;
        std::string bytes;
        int index;
        std::vector<double> values;
        std::int16_t flag;
    } cases[] = {
        {"version 2 reads fifteen values, no flag", body(3, fifteen).Str().insert(0, 1, '\x02'), 3, fifteen, 0},
        {"version 3 with index 15", body(15, fifteen).Put<std::int16_t>(1).Str().insert(0, 1, '\x03'), 0, fifteen, 1},
        {"version 2 with index 40", body(40, fifteen).Str().insert(0, 1, '\x02'), 0, fifteen, 0},
        // The chosen value of the oldest record lives on as the user value.
        {"version 1 with index 2", body(2, five).Str().insert(0, 1, '\x01'), 14, withUser(0.004), 0},
        {"version 1 with index 15", body(15, five).Str().insert(0, 1, '\x01'), 14, withUser(0.0), 0},
    };
    for (const auto& c : cases) {
        CDFTRegularization reg;
        ASSERT_TRUE(Read(reg, c.bytes)) << c.why;
        EXPECT_EQ(reg.GetIndex(), c.index) << c.why;
        ExpectValues(reg, c.values);
        EXPECT_EQ(reg.m_logSmoothing, c.flag) << c.why;
    }
    // Index 7 was not stored by version 1: the user value is what entry 7 held before reading.
    CDFTRegularization reg;
    // Entry 7 must differ from its default 0.01 before the read. The read first carries 0.02 over
    // to entry 14 and then puts entry 7 back to 0.01, and both halves are checked below.
    reg.m_values[7].Set(0.02);
    ASSERT_TRUE(Read(reg, body(7, five).Str().insert(0, 1, '\x01')));
    EXPECT_EQ(reg.GetIndex(), 14);
    EXPECT_EQ(reg.GetValue(), 0.02);
    EXPECT_EQ(reg.m_values[7].Get(), 0.01);
}

TEST(CDFTRegularizationTest, RefusedAndShortRecordsLeaveTheDefaults) {
    std::string v3 = Written(CDFTRegularization(0.5));
    // Four refusals: an unknown version 4, version 0, a version-3 record cut after 60 of its 125
    // bytes, and a version-1 record that ends after its index. The last needs the explicit length
    // 3, since its zero byte would otherwise end the string.
    for (const std::string& bytes : {std::string(v3).replace(0, 1, 1, '\x04'), std::string(v3).replace(0, 1, 1, '\x00'),
                                     v3.substr(0, 60), std::string("\x01\x02\x00", 3)}) {
        // Starts from 0.5 and not from the defaults, so the comparison shows that a failed read
        // resets the object instead of leaving it untouched.
        CDFTRegularization reg(0.5);
        EXPECT_FALSE(Read(reg, bytes));
        EXPECT_EQ(Written(reg), Written(CDFTRegularization()));
    }
}

TEST(CDFTRegularizationTest, ValueConstructorChoosesTheEntryThatShowsAlike) {
    // 0.000031 takes entry 2 because it and 0.0000316 both read 0.00003 at five decimals. The sign
    // is dropped, so -0.05 becomes the user value 0.05. 0.2 matches no preset and lands in entry
    // 14.
    const struct {
        double value;
        int index;
        double chosen;
    } cases[] = {{0.01, 7, 0.01}, {0.0, 0, 0.0}, {10.0, 13, 10.0}, {0.000031, 2, 0.0000316}, {-0.05, 14, 0.05}, {0.2, 14, 0.2}};
    for (const auto& c : cases) {
        const CDFTRegularization reg(c.value);
        EXPECT_EQ(reg.GetIndex(), c.index) << c.value;
        EXPECT_EQ(reg.GetValue(), c.chosen) << c.value;
    }
    const CDFTRegularization copy(CDFTRegularization(-0.05));
    EXPECT_EQ(copy.GetValue(), 0.05);
}

TEST(CDFTRegularizationTest, PresetValuesAndValueText) {
    CDFTRegularization reg;
    EXPECT_EQ(reg.GetPresetValue(9), 0.1);
    EXPECT_EQ(reg.GetPresetValue(15), 0.0);
    // Sets the index directly, past the range checks made when reading, so the getters have to
    // cope with 15 themselves: empty text and value 0.0.
    reg.m_index = static_cast<CDFTRegularization::EType>(7);
    EXPECT_EQ(reg.GetValueText(), CStr(u"Regularization: 0.01000"));
    reg.m_index = static_cast<CDFTRegularization::EType>(15);
    EXPECT_TRUE(reg.GetValueText().IsEmpty());
    EXPECT_EQ(reg.GetValue(), 0.0);
    EXPECT_EQ(CDFTRegularization::DRegParam().Get(), 0.0);
    CDFTRegularization::DRegParam typed;
    typed.FromText(u"12");
    EXPECT_EQ(typed.Get(), 12.0);  // outside the limits: kept for the editor to report
    EXPECT_FALSE(typed.GetDesc().IsWithinLimits(12.0));
}

TEST(CDFTRegularizationTest, MemberTreeListsIndexValuesAndFlag) {
    // The member descriptors are registered before Describe is asked for the tree.
    RegisterDFTModelDescriptors();
    CDFTRegularization reg;
    reg.m_index = CDFTRegularization::eRegUserValue;
    const NMeta::STypeValue tree = Describe(reg);
    ASSERT_EQ(tree.Values.size(), 3u);
    EXPECT_EQ(tree.Values[0].Raw, u"14");
    EXPECT_EQ(tree.Values[0].Literal, CStr(3615u));
    EXPECT_EQ(tree.Values[0].Label, CStr(3465u));
    const NMeta::STypeValue& values = tree.Values[1];
    EXPECT_EQ(values.Label, CStr(3475u));
    ASSERT_EQ(values.Values.size(), 15u);
    // Raw is the short number form, where 0.00001 turns into 1e-05, while Literal is the formatted
    // text with its unit.
    const char16_t* raws[15] = {u"0",    u"1e-05", u"3.16e-05", u"0.0001", u"0.000316", u"0.001", u"0.00316", u"0.01",
                                u"0.0316", u"0.1", u"0.316",    u"1",      u"3.16",     u"10",    u"0.2"};
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(values.Values[i].Raw, raws[i]) << i;
        // Labels count from 1 although the entries count from 0, so the user value in entry 14 is
        // labelled 15.
        EXPECT_EQ(values.Values[i].Label, CStr::FromUtf8(std::to_string(i + 1))) << i;
        EXPECT_EQ(values.Values[i].Literal, reg.m_values[i].FormatWithUnit()) << i;
    }
    // The leading space belongs to the text: the number is padded on the left to eight characters.
    EXPECT_EQ(values.Values[7].Literal.Left(8), u" 0.01000");
    EXPECT_EQ(tree.Values[2].Raw, u"1");
    EXPECT_EQ(tree.Values[2].Literal, CStr(10348u));
    EXPECT_EQ(tree.Values[2].Label, CStr(3555u) + u" (" + CStr(3616u) + u")");
    EXPECT_EQ(GetDFTRegularizationIndexText(3), u"3");
    // An index past the last entry gives a resource text instead of the number.
    EXPECT_EQ(GetDFTRegularizationIndexText(15), CStr(3433u));
}

} // namespace
