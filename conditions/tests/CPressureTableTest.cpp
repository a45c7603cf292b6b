/*
 * Checks the pressure table as a whole: its stored form in each version, its rows and mode words,
 * its gas list and its report list. Streams are built from the rows' own bytes plus the table's
 * header and trailing words. A table is constructed over a report list and keeps only the reports
 * that select points; rows refer to those by position. Reading turns the stored ids of each row
 * into bits, and writing turns the bits back into ids.
 */
#include "conditions/CPressureTable.h"

#include "conditions/tests/ConditionsBytes.h"
#include "conditions/tests/PointReports.h"
#include "editor/grid/CVHPoint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Uses the row's own writer, so the expected table bytes below fix only what the table adds around
// its rows.
std::string RowBytes(const CPressureData& row) {
    std::ostringstream out;
    row.Write(out);
    return out.str();
}

// A row with only a relative target and, if given, its own start pressure.
CPressureData Target(double relative, double start = 0.0) {
    CPressureData row(0.0, relative);
    row.StartPressure = start;
    return row;
}

// An entry whose first intensity is the value that matters: the sync test relies on a gas with 0
// there being left out.
SMassSpecTableEntry Gas(const char16_t* name, double firstIntensity) {
    SMassSpecTableEntry e;
    e.name = name;
    e.masses[0] = 28;
    e.intensities[0] = firstIntensity;
    return e;
}

// Fixes the current table record and reads it back. An empty table answers GetRow(0) with its
// default row, so that call needs no check of the count.
TEST(CPressureTable, NewTableAndVersionSevenRecord) {
    CPressureTable table(StandardReports());
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.ModeWord, 1);
    EXPECT_EQ(table.GetMassSpecList().GetCount(), 0);
    EXPECT_EQ(&table.GetRow(0), &table.GetDefault());

    ASSERT_TRUE(table.InsertRow(Target(0.1), 0));
    ASSERT_TRUE(table.InsertRow(Target(0.2, 0.15), 1));
    table.OmitRelativeColumn = 1;
    std::ostringstream out;
    ASSERT_TRUE(table.WriteToStream(out));
    // The order is version, row count, a zero word, the default row, the rows, the mode word and
    // the flag that omits the relative column. Without ids a row takes 66 bytes: 5 + 3 * 66 + 4 =
    // 207.
    const std::string golden = U8(7) + U16(2) + U16(0) + RowBytes(CPressureData()) + RowBytes(Target(0.1)) +
                               RowBytes(Target(0.2, 0.15)) + U16(1) + U16(1);
    EXPECT_EQ(out.str().size(), 207u);
    EXPECT_EQ(out.str(), golden);

    CPressureTable back(StandardReports());
    std::istringstream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.OmitRelativeColumn, 1);
    EXPECT_TRUE(back.OmitsRelativeColumn());
    // The stored start 0.15 is kept although the row before ends at 0.1.
    EXPECT_EQ(back.GetRow(1).StartPressure, 0.15);
    EXPECT_FALSE(back.ClearModeWordIfOld());
}

// Versions 3 and 4 put one byte behind each row; the others have the rows back to back. Trailing
// blocks that a version carries must be skipped by their exact length, or the flag behind them is
// misread.
TEST(CPressureTable, EveryOlderVersionWithItsSkips) {
    const std::string defaultRow = RowBytes(CPressureData());
    const std::string rows = RowBytes(Target(0.1)) + RowBytes(Target(0.3));
    const std::string current = U16(2) + U16(0) + defaultRow + rows + U16(5);
    // The byte behind the first row is 1 and sets that row's selected value; those behind the
    // default row and the second row are 0.
    const std::string old = U16(2) + U16(0) + defaultRow + U8(0) + RowBytes(Target(0.1)) + U8(1) +
                            RowBytes(Target(0.3)) + U8(0) + U16(5);
    // Filler for the skipped blocks. The nonzero bytes would show up in the mode word or the flag
    // if a block were read as data.
    const std::string s20(20, '\x11'), s2(2, '\x22'), s36(36, '\x33');
    struct Case {
        std::uint8_t version;
        std::string body;
        std::uint16_t omit;
        bool selectedFromTrailer;
    };
    const Case cases[] = {
        {1, current, 0, false},
        {2, current + s20, 0, false},
        {3, old + s20 + s2 + s36, 0, true},
        {4, old + s20 + s2 + s36 + U16(1), 1, true},
        {5, current + s20 + s2 + s36 + U16(1), 1, false},
        {6, current + s36 + U16(1), 1, false},
        {7, current + U16(1), 1, false},
    };
    for (const auto& c : cases) {
        CPressureTable table(StandardReports());
        std::istringstream in(U8(c.version) + c.body);
        ASSERT_TRUE(table.ReadFromStream(in)) << int(c.version);
        // Nothing may be left over, so each block was skipped in full.
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << int(c.version);
        ASSERT_EQ(table.GetRowCount(), 2) << int(c.version);
        EXPECT_EQ(table.ModeWord, 5) << int(c.version);
        EXPECT_EQ(table.OmitRelativeColumn, c.omit) << int(c.version);
        EXPECT_EQ(table.GetRow(0).Selected, c.selectedFromTrailer ? 1 : 0) << int(c.version);
        // The start pressure is filled in from the row before only by the current rows part.
        EXPECT_EQ(table.GetRow(1).StartPressure, c.selectedFromTrailer ? 0.0 : 0.1) << int(c.version);
        EXPECT_EQ(table.GetRow(0).StartPressure, 0.0) << int(c.version);
        // Only a table read from version 1 has its mode word cleared by this call, and the return
        // value says so.
        EXPECT_EQ(table.ClearModeWordIfOld(), c.version == 1) << int(c.version);
    }
    // A version above 7 is refused, although what follows would be complete for version 7.
    CPressureTable newer(StandardReports());
    std::istringstream in(U8(8) + current + U16(0));
    EXPECT_FALSE(newer.ReadFromStream(in));
}

// A failed read must not leave some rows read and others not: all go back to the default values,
// while the count that was read stays.
TEST(CPressureTable, DamagedRecordsResetTheRowsAndKeepTheCount) {
    CPressureTable table(StandardReports());
    table.InsertRow(Target(0.5), 0);
    table.InsertRow(Target(0.6), 1);
    table.InsertRow(Target(0.7), 2);
    std::ostringstream out;
    table.WriteToStream(out);
    const std::string bytes = out.str();

    // With 66 bytes a row, dropping 80 cuts into the second of the three rows. The first was
    // complete and is reset all the same.
    CPressureTable shortRead(StandardReports());
    std::istringstream in(bytes.substr(0, bytes.size() - 80));
    EXPECT_FALSE(shortRead.ReadFromStream(in));
    ASSERT_EQ(shortRead.GetRowCount(), 3);
    for (std::uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shortRead.GetRow(i).Values.Columns[1], 1e-9);
        EXPECT_EQ(shortRead.GetRow(i).Values.Columns[3], 1e-5);
    }

    // A count far beyond the bytes fails before the table grows, also when the default row
    // itself runs short.
    for (const std::string& tail : {RowBytes(CPressureData()), RowBytes(CPressureData()).substr(0, 40)}) {
        // Version 3 and version 7 use the two different row layouts, and each must refuse the
        // count of 65535.
        for (std::uint8_t version : {3, 7}) {
            CPressureTable huge(StandardReports());
            std::istringstream hugeIn(U8(version) + U16(0xFFFF) + U16(0) + tail);
            EXPECT_FALSE(huge.ReadFromStream(hugeIn));
            EXPECT_EQ(huge.GetRowCount(), 0);
        }
    }
}

TEST(CPressureTable, ModesSelectionBytesInsertAndCopy) {
    CPressureTable table(StandardReports());
    // The given mode is adopted only while the table has no rows. Below, with one row in it, the
    // call returns the table's own mode, 1.
    EXPECT_EQ(table.AdoptModeIfEmpty(0), 0);
    table.ModeWord = 1;
    EXPECT_TRUE(table.InsertRow(Target(0.1), 0));
    EXPECT_EQ(table.AdoptModeIfEmpty(0), 1);
    // The count is 1, so index 2 would leave a gap and is refused; index 1 appends.
    EXPECT_FALSE(table.InsertRow(Target(0.2), 2));
    EXPECT_TRUE(table.InsertRow(Target(0.2), 1));
    EXPECT_TRUE(table.IsModeSetOrOverridden());
    table.ModeWord = 0;
    EXPECT_TRUE(table.IsModeClearOrOverridden());
    // The override lets the table count as set although its mode word is 0.
    table.ModeOverride = 1;
    EXPECT_TRUE(table.IsModeSetOrOverridden());

    // The table keeps 300, but a row holds one byte, so it gets 300 - 256 = 44. The default row is
    // not touched.
    table.SetCurrentReport(300);
    table.SetAssignmentFlag(0);
    EXPECT_EQ(table.CurrentReport, 300);
    EXPECT_EQ(table.GetRow(0).CurrentReport, 44);
    EXPECT_EQ(table.GetRow(1).AssignmentFlag, 0);
    EXPECT_EQ(table.GetDefault().CurrentReport, 0);
    // Rows shifted by an insertion keep their bytes; the inserted copy starts fresh.
    EXPECT_TRUE(table.InsertRow(Target(0.05), 0));
    EXPECT_EQ(table.GetRow(0).CurrentReport, 0);
    EXPECT_EQ(table.GetRow(1).CurrentReport, 44);
    EXPECT_EQ(table.GetRow(2).CurrentReport, 44);

    table.OmitRelativeColumn = 1;
    CPressureTable copy(StandardReports());
    // Set beforehand to show that AssignFrom clears the flag instead of leaving it. Only
    // AssignAllFrom takes it over from the source.
    copy.OmitRelativeColumn = 1;
    copy.AssignFrom(table);
    EXPECT_EQ(copy.OmitRelativeColumn, 0);
    EXPECT_EQ(copy.GetRowCount(), 3);
    EXPECT_EQ(copy.CurrentReport, 300);
    EXPECT_EQ(copy.ModeOverride, 1);
    copy.AssignAllFrom(table);
    EXPECT_EQ(copy.OmitRelativeColumn, 1);

    // Assigning a table to itself must change nothing, not even the flag that AssignFrom otherwise
    // clears.
    table.AssignFrom(table);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.OmitRelativeColumn, 1);

    // Assigning through the element table copies nothing.
    CPressureDataTable& rows = copy;
    rows = CPressureTable(StandardReports());
    EXPECT_EQ(copy.GetRowCount(), 3);

    // Reset gives each row its default values but keeps the number of rows.
    table.Reset();
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetRow(2).Values.Columns[1], 1e-9);
    EXPECT_EQ(table.GetRow(2).CurrentReport, 44);  // assigned, so the bytes stay
    EXPECT_EQ(table.ModeWord, 1);
    EXPECT_EQ(table.ModeOverride, 0);
    EXPECT_EQ(table.OmitRelativeColumn, 0);
}

// Gases the table already has stay if the given list has them, even when the library does not know
// them. New ones are added in the given order, and only if the library has a first intensity above
// 0: Xe has 0 there and Kr is unknown.
TEST(CPressureTable, MassSpecListFollowsTheGivenListAndTheLibrary) {
    CPressureTableBase::SetMassSpecLookup([](const CStr& name) {
        if (name == u"N2") return Gas(u"N2", 100);
        if (name == u"Ar") return Gas(u"Ar", 50);
        if (name == u"Xe") return Gas(u"Xe", 0);  // known, but no first intensity
        return CMassSpecList::EmptyEntry();
    });
    CPressureTable table(StandardReports());
    CMassSpecList given;
    // Every given entry has intensity 1, so Xe can be turned down only because of the library's
    // own value.
    for (const auto* name : {u"N2", u"A", u"B", u"Ar", u"Xe", u"Kr"}) given.Add(Gas(name, 1));
    for (const auto* name : {u"A", u"B"}) ASSERT_TRUE(table.GetMassSpecList().Add(Gas(name, 1)));
    table.SyncMassSpecList(given);
    std::vector<CStr> names;
    for (const auto& e : table.GetMassSpecList()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<CStr>{u"A", u"B", u"N2", u"Ar"}));

    // Two neighbouring gases the given list lacks both go.
    CMassSpecList fewer;
    fewer.Add(Gas(u"N2", 1));
    table.SyncMassSpecList(fewer);
    names.clear();
    for (const auto& e : table.GetMassSpecList()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<CStr>{u"N2"}));
    // The lookup is set on the class and outlives this test's tables, so it is emptied for later
    // tests.
    CPressureTableBase::SetMassSpecLookup({});
}

// x is the chosen column and y the quantity adsorbed, the third constructor value.
TEST(CPressureTable, CollectsPointsOfAColumnAgainstTheQuantityAdsorbed) {
    CPressureTable table(StandardReports());
    table.InsertRow(CPressureData(100.0, 0.1, 5.0), 0);
    table.InsertRow(CPressureData(200.0, 0.2, 6.0), 1);
    table.GetRow(1).Values.Columns[10] = 0.75;
    TDynamicTableBase<CVHPoint, 0> points;
    // Five points beforehand, two afterwards: the result is sized to the rows.
    points.SetSize(5);
    table.CollectPoints(points, 1);
    ASSERT_EQ(points.GetCount(), 2);
    EXPECT_EQ(points[1].X(), 0.2);
    EXPECT_EQ(points[1].Y(), 6.0);
    // A column number beyond the last slot reads slot 10, where row 1 holds 0.75.
    table.CollectPoints(points, 4000);
    EXPECT_EQ(points[1].X(), 0.75);
}

// The list counts only reports that select points, so 102 has no position, while 103, 104 and 121
// have 0, 1 and 2. Ids outside the list must survive reading and writing.
TEST(CPressureTable, ReportListMasksAndIds) {
    CPressureTable table(StandardReports());
    const CReportListBase& list = table.GetReportList();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.IndexOfId(102), -1);
    EXPECT_EQ(list.IndexOfId(121), 2);

    CPressureData row = Target(0.1);
    for (std::uint16_t id : {103, 121, 999}) row.SetReportId(id, true);
    table.InsertRow(row, 0);
    // The write turns masks into ids: a row put in by hand needs its mask first.
    table.GetRow(0).RebuildMask(list);
    std::ostringstream out;
    table.WriteToStream(out);
    CPressureTable back(StandardReports());
    std::istringstream in(out.str());
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.GetRow(0).AssignedMask, 0b101u);  // 999 is in no list: no bit, but kept
    back.GetRow(0).SetAssigned(0, false);
    back.GetRow(0).SetAssigned(1, true);
    EXPECT_TRUE(back.GetRow(0).IsAssigned(1));

    std::ostringstream again;
    back.WriteToStream(again);
    // Writing also updates the table's own rows: 103 has been dropped, 121 and 999 have moved up
    // and 104 was added at the end.
    const CPressureData& written = back.GetRow(0);
    EXPECT_EQ(std::vector<std::uint16_t>(written.ReportIds.begin(), written.ReportIds.begin() + written.ReportIdCount),
              (std::vector<std::uint16_t>{121, 999, 104}));

    // A table assigned to itself keeps its list.
    back.AssignFrom(back);
    EXPECT_EQ(back.GetReportList().GetCount(), 3);
    // Starts with an empty report list to show that AssignFrom brings the source's list along with
    // the rows.
    CPressureTable copy(PointReportList{});
    EXPECT_EQ(copy.GetReportList().GetCount(), 0);
    copy.AssignFrom(back);
    EXPECT_EQ(copy.GetReportList().IndexOfId(104), 1);
}

// A cloned report list still selects points: a table over the clone keeps its three positions.
TEST(CPressureTable, ClonedReportListKeepsItsPointReports) {
    CReportListBase clone;
    clone.CloneFrom(StandardReports(), nullptr);
    // The source list has four reports, one of which does not select points. The clone has to keep
    // that property for each, as the table uses it to pick its three.
    ASSERT_EQ(clone.GetCount(), 4);
    for (std::uint16_t i = 0; i < clone.GetCount(); ++i)
        EXPECT_EQ(clone.GetAt(i)->UsesPointSelection(), StandardReports().GetAt(i)->UsesPointSelection()) << i;
    CPressureTable table(clone);
    EXPECT_EQ(table.GetReportList().GetCount(), 3);
    EXPECT_EQ(table.GetReportList().IndexOfId(121), 2);
}

} // namespace
