// The MP-method kind's stored forms: the version-4 body of a reset object byte by byte, the
// older bodies from hand-made bytes with the repair of plot quantities, refused versions, the
// column rules, the summary word and the converter of the oldest fixed record.
#include "reporttypes/micropore/mp/COldMPReportConverter.h"
#include "reporttypes/micropore/tests/MPTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Quantities = std::array<std::int32_t, 4>;

// Gathers the four plots' quantities into one array, so that a test compares the whole set at once
// and a failure shows all four.
Quantities QuantitiesOf(const CMPMethodReportType& kind) {
    Quantities q{};
    for (std::size_t i = 0; i < 4; ++i) q[i] = kind.m_plotData[i].Quantity;
    return q;
}

// GoogleTest builds a new fixture for each test, so `summary` clears the process-wide summary
// words before and after each one. Without that, a word set by one test's read would satisfy
// another test's check.
class MPRecordTest : public ::testing::Test {
protected:
    TestObject owner{338, nullptr};
    MPSummaryReset summary;
};

TEST_F(MPRecordTest, ResetObjectWritesTheVersion4Body) {
    CMPMethodReportType kind(&owner);
    MPBytes b;
    // The body opens with the version byte, then the thickness curve as a 32-bit word (1 after a
    // reset), then both equations, whichever curve is selected.
    b.Put<std::uint8_t>(4).Put<std::uint32_t>(1).Record(HalseyEquation()).Record(HarkinsEquation());
    b.U16({1, 0, 0, 0, 0, 0}).Columns({8, 9, 1, 2, 3, 4});
    // After a reset, plot i has quantity i + 2, which gives 2, 3, 4, 5. The repair of bad
    // quantities falls back to the same values.
    for (std::int32_t q : {2, 3, 4, 5}) b.QuantityPlot(2, 0, q);
    b.Range(0.0, 1.0, 1);
    EXPECT_EQ(WriteKind(kind), b.Str());

    // Every persisted member comes back, and reading sets the summary word.
    kind.m_thicknessCurve = 0;
    kind.m_halsey.SetConstant(CThicknessFunction::Constant0, 6.1);
    kind.m_harkins.SetConstant(CThicknessFunction::Constant2, 0.05);
    kind.m_reportFlags = {0, 1, 1, 0, 1, 1};
    kind.m_columns.SetColumn(4, MP_COL_AREA_DISTRIBUTION);
    kind.m_plotData[1].SetOverlay(MP_OVL_IMPORTED);
    // This code is 6, the highest quantity the repair accepts, so it must survive the read below.
    kind.m_plotData[3].Quantity = MP_OVL_IMPORTED;
    kind.range.upperLimit = 0.4;
    const std::string bytes = WriteKind(kind);
    CMPMethodReportType back(&owner);
    ASSERT_TRUE(ReadKind(back, bytes));
    // Writing the copy again compares all the written members at once. A member the writer dropped
    // would still pass here, which is why some members are also checked directly below.
    EXPECT_EQ(WriteKind(back), bytes);
    EXPECT_EQ(back.m_thicknessCurve, 0u);
    EXPECT_EQ(back.m_halsey.GetConstant(CThicknessFunction::Constant0), 6.1);
    EXPECT_EQ(back.m_plotData[1].Overlay(), MP_OVL_IMPORTED);
    EXPECT_EQ(QuantitiesOf(back), (Quantities{2, 3, 4, 6}));
    EXPECT_EQ(MPSummaryWanted(), 1);
}

TEST_F(MPRecordTest, OlderBodiesByVersion) {
    struct Case {
        const char* what;
        std::uint8_t version;
        std::uint8_t plotVersion;
        Quantities stored;
        std::array<std::uint16_t, 6> codes;  // the trailing words of version 2
        Quantities expect;
        double upper;  // the range read, or the reset range of version 1
    };
    // In version 2 the middle four of the six trailing words belong to the plots, and a code c
    // from 1 to 4 becomes quantity c + 1: 4, 3, 2, 1 gives 5, 4, 3, 2. In the second version 2 row
    // the outer words are valid codes, so reading one word too early would turn plot 0 from 6 into
    // 2. Repair goes by plot position: a stored 0, 1 or 7 in plot i becomes i + 2, so the 0 in
    // plot 2 of the last row becomes 4.
    const Case cases[] = {
        {"v1: plot records without quantities, range reset", 1, 1, {0, 0, 0, 0}, {}, {2, 3, 4, 5}, 1.0},
        {"v2: old codes 4, 3, 2, 1", 2, 2, {2, 2, 2, 2}, {9, 4, 3, 2, 1, 9}, {5, 4, 3, 2}, 0.25},
        {"v2: codes outside 1..4 keep the stored quantities", 2, 2, {6, 5, 4, 3}, {1, 0, 5, 7, 9, 1}, {6, 5, 4, 3}, 0.25},
        {"v3: stored 0, 1, 7 repaired, 6 kept", 3, 2, {0, 1, 7, 6}, {}, {2, 3, 4, 6}, 0.25},
        {"v4: the same repair", 4, 2, {7, 6, 0, 1}, {}, {2, 6, 4, 5}, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HalseyEquation halsey;
        halsey.SetConstant(CThicknessFunction::Constant1, 2.5);
        MPBytes b;
        b.Put(c.version);
        // Bodies before version 4 carry a legacy record between the version byte and the curve
        // word; leaving it out would shift all that follows.
        if (c.version < 4) b.LegacyRecord();
        b.Put<std::uint32_t>(0).Record(halsey).Record(HarkinsEquation());
        b.U16({0, 1, 0, 1, 0, 1}).Columns({8, 9, 6, 5, 4, 0});
        // The plot index doubles as the overlay code, so the plots differ and the overlay check on
        // plot 3 can tell them apart.
        for (std::size_t i = 0; i < 4; ++i) b.QuantityPlot(c.plotVersion, static_cast<std::uint16_t>(i), c.stored[i]);
        if (c.version == 2)
            for (std::uint16_t code : c.codes) b.Put(code);
        if (c.version >= 2) b.Range(0.001, 0.25, 1);
        CMPMethodReportType kind(&owner);
        // 0.5 is neither the stored 0.25 nor the reset value 1.0, so a read that left the range
        // alone would fail, version 1 included.
        kind.range.upperLimit = 0.5;
        ASSERT_TRUE(ReadKind(kind, b.Str()));
        EXPECT_EQ(kind.m_thicknessCurve, 0u);
        EXPECT_EQ(kind.m_halsey.GetConstant(CThicknessFunction::Constant1), 2.5);
        EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 6>{0, 1, 0, 1, 0, 1}));
        EXPECT_EQ(kind.m_columns.columns, (std::array<std::uint16_t, 6>{8, 9, 6, 5, 4, 0}));
        EXPECT_EQ(kind.m_plotData[3].Overlay(), MP_OVL_VOLUME_DISTRIBUTION);
        EXPECT_EQ(QuantitiesOf(kind), c.expect);
        EXPECT_EQ(kind.range.upperLimit, c.upper);
        EXPECT_EQ(MPSummaryWanted(), 1);
    }
}

TEST_F(MPRecordTest, RefusedVersionsAndShortBodiesReset) {
    CMPMethodReportType written(&owner);
    written.m_reportFlags = {0, 1, 1, 1, 1, 0};
    std::string bytes = WriteKind(written);
    // The nearest values on either side of the accepted versions 1 to 4.
    for (std::uint8_t version : {0, 5}) {
        SCOPED_TRACE(static_cast<int>(version));
        std::string refused = bytes;
        refused[0] = static_cast<char>(version);
        CMPMethodReportType kind(&owner);
        // These flags differ from both the written and the reset ones, so the check shows that a
        // refused read resets the object instead of leaving it as it was.
        kind.m_reportFlags = {0, 0, 0, 0, 1, 0};
        EXPECT_FALSE(ReadKind(kind, refused));
        EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 6>{1, 0, 0, 0, 0, 0}));
    }
    CMPMethodReportType kind(&owner);
    kind.m_thicknessCurve = 0;
    // The cut falls in the range at the end of the body, so the read fails only after the earlier
    // members have been taken in.
    EXPECT_FALSE(ReadKind(kind, bytes.substr(0, bytes.size() - 5)));
    EXPECT_EQ(kind.m_thicknessCurve, 1u);
    EXPECT_EQ(QuantitiesOf(kind), (Quantities{2, 3, 4, 5}));
}

TEST_F(MPRecordTest, ColumnRules) {
    MPColumnArray columns;
    EXPECT_EQ(columns.columns, (std::array<std::uint16_t, 6>{8, 9, 1, 2, 3, 4}));
    columns.SetColumn(0, 5);   // the range column stays the range
    columns.SetColumn(1, 0);
    columns.SetColumn(3, 10);  // no such code
    columns.SetColumn(6, 5);   // no such column
    columns.SetColumn(5, 6);
    EXPECT_EQ(columns.columns, (std::array<std::uint16_t, 6>{8, 9, 1, 2, 3, 6}));
    // The two fixed columns answer 0, the index of the only entry in their choice lists, not their
    // stored 8 and 9. The other columns answer their code, 0 to 6, matching the seven choices
    // below.
    EXPECT_EQ(columns.GetColumn(0), 0);
    EXPECT_EQ(columns.GetColumn(1), 0);
    EXPECT_EQ(columns.GetColumn(5), 6);

    std::vector<CStr> names;
    columns.GetColumnChoices(0, names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], CStr(5977u));
    names.clear();
    columns.GetColumnChoices(1, names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], CStr(5967u));
    names.clear();
    columns.GetColumnChoices(2, names);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0], CStr(5970u));
    EXPECT_EQ(names[6], CStr(5976u));
}

TEST_F(MPRecordTest, SummaryWordsAndSelection) {
    CMPMethodReportType kind(&owner);
    kind.m_reportFlags[MP_PART_SUMMARY] = 1;
    const std::string bytes = WriteKind(kind);
    // Selecting sets only the selection word. The wanted word stays 0, although the kind's summary
    // flag is on, until a read sets it.
    kind.MarkSelectedForSummary(true);
    EXPECT_EQ(MPReportSelected(), 1);
    EXPECT_EQ(MPSummaryWanted(), 0);
    ASSERT_TRUE(ReadKind(kind, bytes));
    EXPECT_TRUE(LegacySummaryFlags::IsOn(CMPMethodReportType::kSummaryEntry));
}

// The oldest fixed record, little-endian floats at their offsets.
struct OldRecord {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(COldMPReportConverter::kRecordLength, 0);
    // Copied bytewise because offsets such as 299 are not aligned for a float. There is no bounds
    // check: `at` + 4 must stay within the record.
    void Float(std::size_t at, float value) { std::memcpy(&bytes[at], &value, 4); }
    void Byte(std::size_t at, std::int8_t value) { bytes[at] = static_cast<std::uint8_t>(value); }
};

TEST_F(MPRecordTest, ConverterFillsTheKindFromTheOldRecord) {
    OldRecord old;
    old.Byte(43, 1);
    old.Byte(298, 2);  // anything but 1 is Halsey
    old.Float(299, 5.5f);
    old.Float(303, 2.25f);
    old.Float(307, 0.5f);
    old.Byte(311, 1);
    for (std::size_t i = 0; i < 4; ++i) old.Byte(314 + i, static_cast<std::int8_t>(6 - i));
    old.Byte(338, 1);
    // The byte is signed and widens with its sign, so -1 arrives as the flag 0xFFFF, not 0x00FF.
    old.Byte(378, -1);
    // Offset 338 begins the old data of plot 1, whose X minimum and maximum lie 2 and 6 bytes in.
    old.Float(338 + 2, 3.0f);
    old.Float(338 + 6, 12.0f);

    CMPMethodReportType kind(&owner);
    // Written directly because `SetColumn` ignores column 0. The 8 expected below shows that the
    // converter restores the fixed columns.
    kind.m_columns.columns[0] = 0;
    const HarkinsEquation harkins;
    COldMPReportConverter converter(kind);
    ASSERT_TRUE(converter.Convert(old.bytes.data(), old.bytes.size()));
    EXPECT_EQ(kind.m_thicknessCurve, 0u);
    // 5.5, 2.25 and 0.5 are exact in a float, so the widened doubles can be compared for equality;
    // 0.1f would not equal 0.1.
    EXPECT_EQ(kind.m_halsey.GetConstant(CThicknessFunction::Constant0), 5.5);
    EXPECT_EQ(kind.m_halsey.GetConstant(CThicknessFunction::Constant1), 2.25);
    EXPECT_EQ(kind.m_halsey.GetConstant(CThicknessFunction::Constant2), 0.5);
    EXPECT_EQ(kind.m_harkins.GetConstant(CThicknessFunction::Constant0), harkins.GetConstant(CThicknessFunction::Constant0));
    EXPECT_EQ(kind.m_columns.columns, (std::array<std::uint16_t, 6>{8, 9, 6, 5, 4, 3}));
    EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 6>{1, 0, 1, 0, 0xFFFF, 1}));
    EXPECT_EQ(kind.m_plotData[1].Minimum().X(), 3.0);
    EXPECT_EQ(kind.m_plotData[1].Maximum().X(), 12.0);

    // Curve byte 1 puts the constants into the Harkins-Jura equation.
    old.Byte(298, 1);
    // A new kind, so that nothing left by the first conversion can satisfy these checks.
    CMPMethodReportType second(&owner);
    COldMPReportConverter again(second);
    ASSERT_TRUE(again.Convert(old.bytes.data(), old.bytes.size()));
    EXPECT_EQ(second.m_thicknessCurve, 1u);
    EXPECT_EQ(second.m_harkins.GetConstant(CThicknessFunction::Constant0), 5.5);
    EXPECT_EQ(second.m_halsey.GetConstant(CThicknessFunction::Constant0), HalseyEquation().GetConstant(CThicknessFunction::Constant0));

    // A record one byte short converts nothing.
    CMPMethodReportType untouched(&owner);
    COldMPReportConverter shortConverter(untouched);
    EXPECT_FALSE(shortConverter.Convert(old.bytes.data(), old.bytes.size() - 1));
    // Comparing the written bodies covers the persisted members together, so a partial conversion
    // would show.
    EXPECT_EQ(WriteKind(untouched), WriteKind(CMPMethodReportType(&owner)));
}

} // namespace
