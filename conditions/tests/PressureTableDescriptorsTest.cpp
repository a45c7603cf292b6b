/*
 * Compares the trees that Describe builds for a pressure row and a pressure table with the
 * expected labels, raw values and literals. Each test registers the descriptors before it
 * describes anything. Entries are addressed by position, so adding or reordering a described
 * member shifts the indices used here. A table's tree nests its rows inside the object for its
 * base part, while its own switch sits at the top level.
 */
#include "conditions/PressureTableDescriptors.h"

#include "conditions/CPressureTable.h"
#include "conditions/tests/PointReports.h"
#include "foundation/NMeta.h"
#include "report/model/ReportTypeText.h"

#include <gtest/gtest.h>

namespace {

// Gives the form "a (b)" that many of the expected labels share, from two numbered texts.
CStr Joined(unsigned a, unsigned b) { return CStr(a) + u" (" + CStr(b) + u")"; }

TEST(PressureTableDescriptors, RowEntriesInOrderWithTheirLabels) {
    RegisterPressureTableDescriptors();
    CPressureData row(120.0, 0.15, 2.0, 3.0, 42);
    // The two ids fill the slots in the order they are set, which the entries for slots 0 and 1
    // confirm further down.
    row.SetReportId(103, true);
    row.SetReportId(121, true);
    row.Selected = 1;
    const auto tree = Describe(row);
    ASSERT_EQ(tree.Values.size(), 9u);

    const auto& columns = tree.Values[0].Values;
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_EQ(columns[0].Label, Joined(3514, 3478));
    EXPECT_EQ(columns[1].Label, Joined(3514, 3543));
    EXPECT_EQ(columns[2].Label, CStr(8732u));
    // The fourth column has no label at all, and the descriptor must leave it empty.
    EXPECT_EQ(columns[3].Label, u"");
    EXPECT_EQ(columns[0].Raw, u"120");

    const auto& elapsed = tree.Values[1];
    EXPECT_EQ(elapsed.Label, Joined(3537, 3545));
    // The elapsed time is described as a list of one, whose entry is labelled by its position
    // counted from 1.
    ASSERT_EQ(elapsed.Values.size(), 1u);
    EXPECT_EQ(elapsed.Values[0].Label, u"1");
    EXPECT_EQ(elapsed.Values[0].Raw, u"42");

    EXPECT_EQ(tree.Values[2].Label, CStr(8731u));
    const auto& ids = tree.Values[3];
    EXPECT_EQ(ids.Label, CStr(3564u));
    ASSERT_EQ(ids.Values.size(), 31u);  // every slot, not only the two in use
    EXPECT_EQ(ids.Values[0].Literal, ReportTypeIdToText(103));
    EXPECT_EQ(ids.Values[1].Literal, ReportTypeIdToText(121));
    // The last slot is unused and still appears, with 0 as its raw value.
    EXPECT_EQ(ids.Values[30].Raw, u"0");

    EXPECT_EQ(tree.Values[4].Label, CStr(3546u));
    // The same literal is expected in the next test for a table switch that is set to 1.
    EXPECT_EQ(tree.Values[4].Literal, CStr(10348u));
    EXPECT_EQ(tree.Values[5].Label, Joined(3514, 3541));
    EXPECT_EQ(tree.Values[6].Label, Joined(3514, 3547));
    EXPECT_EQ(tree.Values[7].Label, CStr(8707u));
    EXPECT_EQ(tree.Values[8].Label, CStr(3536u));
    EXPECT_EQ(tree.Values[8].Raw, u"5");
}

TEST(PressureTableDescriptors, TablesDescribeTheirRowsAndSwitches) {
    RegisterPressureTableDescriptors();
    CPressureTable table(StandardReports());
    table.InsertRow(CPressureData(1.0, 0.1), 0);
    table.InsertRow(CPressureData(2.0, 0.2), 1);
    table.OmitRelativeColumn = 1;
    const auto tree = Describe(table);
    // The type's label is read from its descriptor, as the tree checked here covers only the
    // contents.
    EXPECT_EQ(FindTypeDescriptor(typeid(CPressureTable)).Label(), CStr(8695u));
    ASSERT_EQ(tree.Objects.size(), 1u);  // the base part
    ASSERT_EQ(tree.Values.size(), 1u);
    EXPECT_EQ(tree.Values[0].Label, Joined(8681, 3438));
    EXPECT_EQ(tree.Values[0].Literal, CStr(10348u));

    const auto& base = tree.Objects[0];
    ASSERT_EQ(base.Values.size(), 1u);
    EXPECT_EQ(base.Values[0].Label, Joined(8681, 3466));
    ASSERT_EQ(base.Objects.size(), 1u);
    const auto& rows = base.Objects[0].Values;
    ASSERT_EQ(rows.size(), 1u);
    // Each row's nine entries, prefixed by its position.
    ASSERT_EQ(rows[0].Values.size(), 18u);
    // Both rows share one flat list of 2 * 9 = 18 entries. Index 9 is therefore the first entry of
    // the second row, and its label starts with that row's position counted from 1.
    EXPECT_EQ(rows[0].Values[9].Label.Left(3), u"2. ");
}

} // namespace
