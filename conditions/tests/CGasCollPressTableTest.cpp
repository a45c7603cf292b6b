/*
 * Pins how CGasCollPressTable stores, resets, imports and merges its pressure rows, with the
 * record framing written out by hand around the row bytes. Helpers build points and filled tables
 * and turn tables or rows into byte strings, which the tests compare or feed back through
 * ReadFromStream under different version bytes. Each test makes its own tables, but within a test
 * the steps build on each other, so a later expectation can depend on the count, flag or rows an
 * earlier step left. The last test reads a table through its registered descriptors.
 */
#include "conditions/CGasCollPressTable.h"

#include "conditions/GasCollDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "conditions/tests/ConditionsBytes.h"
#include "conditions/tests/PointReports.h"
#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string GcptBytes(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

std::string GcptRowBytes(const CPressureData& row) {
    std::ostringstream out;
    row.Write(out);
    return out.str();
}

CPressureData GcptPoint(double absolute, double relative, double adsorbed, double dosed, std::uint16_t minutes) {
    return CPressureData(absolute, relative, adsorbed, dosed, minutes);
}

// Row i gets the pressure scale * (i + 1), so scale 5 gives 5 in row 0 and 60 in row 11. Tables
// filled with different scales can then be told apart after a merge. The old rows go first, while
// m_singlePo and m_enteredType keep what the caller set. The adsorption count is stored as given,
// with no check against rows.
void GcptFill(CGasCollPressTable& table, int rows, double scale, std::uint16_t adsorption) {
    table.GetPoints().RemoveAll();
    for (int i = 0; i < rows; ++i)
        table.GetPoints().InsertRow(GcptPoint(scale * (i + 1), 0.01 * (i + 1), 2.0 * i, 3.0 * i, static_cast<std::uint16_t>(i)),
                                    static_cast<std::uint16_t>(i));
    table.m_adsorptionCount = adsorption;
}

CNumVector<double> GcptVector(std::initializer_list<double> values) {
    CNumVector<double> v(static_cast<std::uint32_t>(values.size()));
    std::uint32_t i = 0;
    for (double x : values) v[i++] = x;
    return v;
}

TEST(CGasCollPressTable, VersionThreeGoldenEmptyAndTwoRows) {
    CGasCollPressTable table(StandardReports());
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.m_legacySelection, 1);
    // The default row is written even when the table is empty, ahead of the stored rows. Its bytes
    // come from CPressureData::Write, so the golden string fixes the table's framing and the order
    // of rows, not the layout inside a row.
    const std::string defaultRow = GcptRowBytes(CPressureData());
    EXPECT_EQ(GcptBytes(table), U8(3) + U8(7) + U16(0) + U16(0) + defaultRow + U16(1) + U16(0) + U16(0) + U16(0));

    const CPressureData a = GcptPoint(10.0, 0.05, 1.5, 2.5, 3);
    const CPressureData b = GcptPoint(20.0, 0.1, 2.5, 4.5, 7);
    table.GetPoints().InsertRow(a, 0);
    table.GetPoints().InsertRow(b, 1);
    table.m_adsorptionCount = 2;
    table.m_enteredType = NGasCollPressTable::EnteredImported;
    // The word after the two leading bytes is the row count, and the record's last two words are
    // the adsorption count 2 and the entered type 1. In the empty record above, all three are 0.
    const std::string golden = U8(3) + U8(7) + U16(2) + U16(0) + defaultRow + GcptRowBytes(a) + GcptRowBytes(b) +
                               U16(1) + U16(0) + U16(2) + U16(1);
    EXPECT_EQ(GcptBytes(table), golden);

    CGasCollPressTable back(StandardReports());
    std::istringstream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.GetRowCount(), 2);
    // Index 2 reads back the dosed amount, the fourth argument of GcptPoint, so the value order
    // differs from the argument order.
    EXPECT_EQ(back.GetPoints().GetRow(1).GetPointValue(2), 4.5);
    EXPECT_EQ(back.GetPoints().GetRow(1).ElapsedMinutes, 7);
    EXPECT_EQ(back.m_adsorptionCount, 2);
    EXPECT_EQ(back.m_enteredType, 1);
    EXPECT_EQ(back.m_legacySelection, 1);
}

TEST(CGasCollPressTable, OlderRecordsCarryTheLegacyWordAndNewerAreRefused) {
    CGasCollPressTable source(StandardReports());
    GcptFill(source, 3, 100.0, 2);
    // Dropping the version byte lets the same body be replayed below as version 2, 3 and 4.
    const std::string body = GcptBytes(source).substr(1);

    CGasCollPressTable table(StandardReports());
    // The appended word is 0 while a new table starts with 1, so finding 0 afterwards shows that
    // the value came from the record.
    std::istringstream v2(U8(2) + body + U16(0));
    ASSERT_TRUE(table.ReadFromStream(v2));
    EXPECT_EQ(table.m_legacySelection, 0);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(v2.peek(), std::char_traits<char>::eof());  // all three words were read
    // Reset keeps the word an old record brought.
    table.Reset();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.m_legacySelection, 0);

    CGasCollPressTable fresh(StandardReports());
    std::istringstream v3(U8(3) + body + U16(0));
    ASSERT_TRUE(fresh.ReadFromStream(v3));
    EXPECT_EQ(fresh.m_legacySelection, 1);
    EXPECT_EQ(v3.get(), 0);  // the trailing word is not the table's

    CGasCollPressTable newer(StandardReports());
    std::istringstream v4(U8(4) + body);
    EXPECT_FALSE(newer.ReadFromStream(v4));
    EXPECT_EQ(newer.GetRowCount(), 0);

    // Points cut short: the two words are not read and the read fails.
    CGasCollPressTable cut(StandardReports());
    std::istringstream shortRecord(U8(3) + body.substr(0, 40));
    EXPECT_FALSE(cut.ReadFromStream(shortRecord));
}

TEST(CGasCollPressTable, AdsorptionEndBlankRowAndImportedPoints) {
    CGasCollPressTable table(StandardReports());
    // With a count of 0 the end stays 0 and does not drop below it, whatever the flag. With a
    // count of 10 the end is 10 when m_singlePo is 1 and 9, one less than the count, when it is 0.
    EXPECT_EQ(table.GetAdsorptionEnd(), 0);
    table.m_singlePo = 1;
    EXPECT_EQ(table.GetAdsorptionEnd(), 0);
    table.m_adsorptionCount = 10;
    EXPECT_EQ(table.GetAdsorptionEnd(), 10);
    table.m_singlePo = 0;
    EXPECT_EQ(table.GetAdsorptionEnd(), 9);

    // Type 1, four rows and a count of 3 all differ from what the blank reset leaves, so a field
    // it failed to set would show in the checks.
    table.m_enteredType = 1;
    GcptFill(table, 4, 1.0, 3);
    table.ResetToBlankRow();
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.m_adsorptionCount, 1);
    EXPECT_EQ(table.m_enteredType, 0);
    for (std::uint32_t c = 0; c < NPressureData::kColumnCount; ++c)
        EXPECT_EQ(table.GetPoints().GetRow(0).GetPointValue(c), 0.0) << c;

    const auto five = GcptVector({1, 2, 3, 4, 5});
    // The last argument is the zero-based index of the top point, so 2 gives an adsorption count
    // of 3. The second and third vectors land at indexes 1 and 4, which is why row 4 shows .5 and
    // 50.
    table.SetImportedPoints(five, GcptVector({.1, .2, .3, .4, .5}), GcptVector({10, 20, 30, 40, 50}), five, 2);
    ASSERT_EQ(table.GetRowCount(), 5);
    EXPECT_EQ(table.m_adsorptionCount, 3);
    const CPressureData& row = table.GetPoints().GetRow(4);
    EXPECT_EQ(row.GetPointValue(0), 5.0);
    EXPECT_EQ(row.GetPointValue(3), 5.0);
    EXPECT_EQ(row.GetPointValue(1), .5);
    EXPECT_EQ(row.GetPointValue(4), 50.0);
    EXPECT_EQ(row.GetPointValue(2), 5.0);
    EXPECT_EQ(row.ElapsedMinutes, 0);

    // Unequal lengths, or a top past the points: no rows, the count kept.
    table.SetImportedPoints(five, five, five, GcptVector({1, 2, 3, 4}), 2);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.m_adsorptionCount, 3);
    // Five points have the indexes 0 to 4, so a top of 5 is the first one past the end.
    table.SetImportedPoints(five, five, five, five, 5);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.m_adsorptionCount, 3);
}

TEST(CGasCollPressTable, MergeMeasuredAndTakeAssignments) {
    CGasCollPressTable own(StandardReports());
    GcptFill(own, 10, 1.0, 4);
    own.GetPoints().GetRow(3).GetPointValue(4) = 77.0;  // a derived column stays
    CGasCollPressTable newer(StandardReports());
    GcptFill(newer, 12, 5.0, 9);
    newer.m_singlePo = 1;

    // The newer table has 12 rows against 10, so the merge overwrites ten and adds two. The result
    // is 1 here, where rows are taken, and 0 below, where they are not.
    EXPECT_EQ(own.MergeMeasured(newer), 1);
    ASSERT_EQ(own.GetRowCount(), 12);
    EXPECT_EQ(own.m_adsorptionCount, 9);
    EXPECT_EQ(own.m_singlePo, 1);
    for (std::uint16_t i = 0; i < 12; ++i) {
        EXPECT_EQ(own.GetPoints().GetRow(i).GetPointValue(0), 5.0 * (i + 1)) << i;
        EXPECT_EQ(own.GetPoints().GetRow(i).GetPointValue(3), 5.0 * (i + 1)) << i;
        EXPECT_EQ(own.GetPoints().GetRow(i).ElapsedMinutes, i);
    }
    EXPECT_EQ(own.GetPoints().GetRow(3).GetPointValue(4), 77.0);

    // A shorter copy: the count and flag are taken, the rows are not.
    CGasCollPressTable shorter(StandardReports());
    // Scale 9 would put 9 in row 0, so the 5 still found there after the second merge shows that
    // the rows were left alone.
    GcptFill(shorter, 2, 9.0, 1);
    EXPECT_EQ(own.MergeMeasured(shorter), 0);
    EXPECT_EQ(own.m_adsorptionCount, 1);
    EXPECT_EQ(own.m_singlePo, 0);
    EXPECT_EQ(own.GetRowCount(), 12);
    EXPECT_EQ(own.GetPoints().GetRow(0).GetPointValue(0), 5.0);

    // Assignments: rows past the other's take its default row's (none).
    for (auto& row : own.GetPoints()) row.SetAllAssigned(true);
    shorter.GetPoints().GetRow(0).SetAllAssigned(false);
    shorter.GetPoints().GetRow(0).SetAssigned(2, true);
    // Row 1 is not cleared first, so the exact mask expected below also relies on a newly built
    // point having no assignments in positions 0 to 29.
    shorter.GetPoints().GetRow(1).SetAssigned(29, true);
    own.TakeAssignments(shorter);
    EXPECT_EQ(own.GetPoints().GetRow(0).AssignedMask & ((1u << 30) - 1), 1u << 2);
    EXPECT_EQ(own.GetPoints().GetRow(1).AssignedMask & ((1u << 30) - 1), 1u << 29);
    EXPECT_EQ(own.GetPoints().GetRow(5).AssignedMask & ((1u << 30) - 1), 0u);
    // Position 30 is not copied.
    EXPECT_TRUE(own.GetPoints().GetRow(5).IsAssigned(30));
}

TEST(CGasCollPressTable, MemberTable) {
    // Registration comes before the lookup by typeid and the call to Describe, since both work
    // from the registered descriptors.
    RegisterPressureTableDescriptors();
    RegisterGasCollDescriptors();
    CGasCollPressTable table(StandardReports());
    table.m_adsorptionCount = 7;
    table.m_enteredType = 1;
    EXPECT_EQ(FindTypeDescriptor(typeid(CGasCollPressTable)).Label(), CStr(8695u));
    const auto tree = Describe(table);
    ASSERT_EQ(tree.Objects.size(), 1u);
    EXPECT_EQ(tree.Objects[0].Label, CStr());
    ASSERT_EQ(tree.Values.size(), 2u);
    EXPECT_EQ(tree.Values[0].Label, CStr(3524u) + u" (" + CStr(8765u) + u")");
    EXPECT_EQ(tree.Values[0].Raw, u"7");
    EXPECT_EQ(tree.Values[1].Label, CStr(3465u));
    // The entered type is shown by name and not as a number: 1 gives text 3544, while 0 and 2 give
    // 3543 and 3433.
    EXPECT_EQ(tree.Values[1].Literal, CStr(3544u));
    EXPECT_EQ(NGasCollPressTable::EnteredTypeName(0), CStr(3543u));
    EXPECT_EQ(NGasCollPressTable::EnteredTypeName(2), CStr(3433u));
}

} // namespace
