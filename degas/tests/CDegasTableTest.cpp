/*
 * Checks the degas table without an editor: its stream format, its row limits and its report
 * columns. Hand-built byte strings are read through string streams, compared with expected values
 * and in part written back and compared byte for byte. A table stream holds a version, a row count
 * and rows that each start with their own version, so table and row versions are tested
 * separately. The report test flattens each generated table into strings, which depend on the
 * temperature unit chosen beforehand.
 */
#include "degas/CDegasTable.h"

#include "degas/tests/DegasBytes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <gtest/gtest.h>

namespace {

// Filled by position in the case table, in the argument order of RowV5.
struct RowValues {
    double soak, zq, dv, hm, prep;
    std::uint16_t time;
};

void ExpectRow(const CDegasTableEntry& row, const RowValues& v, const std::string& what) {
    EXPECT_DOUBLE_EQ(row.m_soakTemp.Get(), v.soak) << what;
    EXPECT_DOUBLE_EQ(row.m_zqRampRate.Get(), v.zq) << what;
    EXPECT_DOUBLE_EQ(row.m_dvRampRate.Get(), v.dv) << what;
    EXPECT_DOUBLE_EQ(row.m_hmRampRate.Get(), v.hm) << what;
    EXPECT_DOUBLE_EQ(row.m_prepRampRate.Get(), v.prep) << what;
    EXPECT_EQ(row.m_soakTime.Get(), v.time) << what;
}

// Older rows store fewer rates, and reading fills the gaps. The single rate 7 of a version 2 row
// lands in zq, hm and prep while dv takes 10; version 3 adds a stored dv, version 4 a stored hm,
// and version 5 stores prep as well. Reading a version 5 row and writing it must give the same
// bytes.
TEST(CDegasTableEntry, EveryRowVersionReads) {
    struct Case {
        const char* what;
        std::string bytes;
        RowValues expected;
    };
    // Temperatures from version 2 on are clamped into range; rates only snap to a limit they
    // show as, so 20.04 becomes 20 for the mantle rate while 25 stays 25 and the preparation
    // rate keeps the stored value.
    const Case cases[] = {
        {"v1 words", DegasBytes().u8(1).u16(200).u16(10).u16(30).data, {200, 10, 10, 10, 10, 30}},
        {"v2 hot", DegasBytes().u8(2).f64(500.0).u16(7).u16(45).data, {450, 7, 10, 7, 7, 45}},
        {"v2 cold", DegasBytes().u8(2).f64(10.0).u16(12).u16(45).data, {20, 12, 10, 12, 12, 45}},
        {"v3 rate at the limit", DegasBytes().u8(3).f64(100).f64(20.04).f64(2.5).u16(60).data, {100, 20.04, 2.5, 20, 20.04, 60}},
        {"v3 rate beyond", DegasBytes().u8(3).f64(100).f64(25).f64(2.5).u16(60).data, {100, 25, 2.5, 25, 25, 60}},
        {"v4", DegasBytes().u8(4).f64(100).f64(8).f64(2.5).f64(3.5).u16(60).data, {100, 8, 2.5, 3.5, 8, 60}},
        {"v5", RowV5(150, 6, 1.5, 2.5, 3.5, 90), {150, 6, 1.5, 2.5, 3.5, 90}},
    };
    for (const auto& c : cases) {
        CDegasTableEntry row;
        std::istringstream in(c.bytes);
        EXPECT_TRUE(row.ReadFromStream(in)) << c.what;
        ExpectRow(row, c.expected, c.what);
    }

    CDegasTableEntry row;
    std::istringstream in(RowV5(150, 6, 1.5, 2.5, 3.5, 90));
    ASSERT_TRUE(row.ReadFromStream(in));
    std::ostringstream out;
    ASSERT_TRUE(row.WriteToStream(out));
    EXPECT_EQ(out.str(), RowV5(150, 6, 1.5, 2.5, 3.5, 90));
    // Five doubles of 8 bytes and the 16-bit soak time make the 42 bytes after the version.
    EXPECT_EQ(out.str().size(), 43u) << "a version byte and 42 bytes";
}

TEST(CDegasTable, CountsAndTheVersionTwoWord) {
    const std::string three = RowV5(100, 6, 1, 1, 1, 10) + RowV5(200, 7, 2, 2, 2, 20) + RowV5(300, 8, 3, 3, 3, 30);
    CDegasTable table;
    // The marker 0x42 sits right behind the trailing word. Getting it next proves that the reader
    // consumed the three rows and the word and nothing more.
    std::istringstream v2(DegasBytes().u8(2).u16(3).raw(three).u16(0xBEEF).u8(0x42).data);
    ASSERT_TRUE(table.ReadFromStream(v2));
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(v2.get(), 0x42) << "the word after the rows is skipped";
    std::ostringstream out;
    ASSERT_TRUE(table.WriteToStream(out));
    // Writing uses version 3, which has no trailing word, even when the table came from version 2.
    EXPECT_EQ(out.str(), DegasBytes().u8(3).u16(3).raw(three).data);

    std::istringstream empty(DegasBytes().u8(3).u16(0).data);
    // A count of zero is valid: it replaces the three rows read before with none and adds no
    // default row.
    ASSERT_TRUE(table.ReadFromStream(empty));
    EXPECT_EQ(table.GetRowCount(), 0);

    // Refused records reset the table to one default row without failing the stream.
    for (const std::string& bytes : {DegasBytes().u8(3).u16(6).raw(three).data, DegasBytes().u8(4).u16(1).data,
                                     DegasBytes().u8(0).u16(1).data}) {
        // The inputs are a count of 6, above the five rows allowed, and the table versions 4 and
        // 0. Two rows go in first, so a count of 1 can come only from the reset.
        CDegasTable refused;
        refused.InsertRow(CDegasTableEntry(), 0);
        refused.InsertRow(CDegasTableEntry(), 0);
        std::istringstream in(bytes);
        EXPECT_FALSE(refused.ReadFromStream(in));
        EXPECT_TRUE(in.good());
        EXPECT_EQ(refused.GetRowCount(), 1);
    }

    // A row of an unknown version makes the table unreadable: nothing after it is in step.
    std::istringstream badRow(DegasBytes().u8(3).u16(2).raw(RowV5(100, 6, 1, 1, 1, 10)).u8(6).data);
    CDegasTable partial;
    // The first row is valid with 100, but it is dropped with the rest: one row remains and its
    // temperature is the default.
    EXPECT_FALSE(partial.ReadFromStream(badRow));
    EXPECT_TRUE(badRow.good());
    EXPECT_EQ(partial.GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(partial.GetRow(0)->m_soakTemp.Get(), CDegasTableEntry().m_soakTemp.Get());
}

TEST(CDegasTable, RowEditsStayWithinTheFiveRows) {
    CDegasTable table;
    table.Reset();
    EXPECT_EQ(table.GetRowCount(), 1);
    table.GetRow(0)->m_soakTemp.Set(100);
    CDegasTableEntry second;
    second.m_soakTemp.Set(200);
    ASSERT_TRUE(table.InsertRow(second, 1));
    CDegasTableEntry first;
    first.m_soakTemp.Set(50);
    ASSERT_TRUE(table.InsertRow(first, 0));
    EXPECT_DOUBLE_EQ(table.GetRow(0)->m_soakTemp.Get(), 50);
    EXPECT_DOUBLE_EQ(table.GetRow(1)->m_soakTemp.Get(), 100);
    EXPECT_DOUBLE_EQ(table.GetRow(2)->m_soakTemp.Get(), 200);

    EXPECT_FALSE(table.InsertRow(first, 4)) << "past the count";
    // The argument refers to a row inside the table being changed; its value 50 has to arrive
    // intact at index 3.
    ASSERT_TRUE(table.InsertRow(*table.GetRow(0), 3));
    ASSERT_TRUE(table.InsertRow(first, 0));
    EXPECT_EQ(table.GetRowCount(), 5);
    EXPECT_FALSE(table.InsertRow(first, 0)) << "full";
    EXPECT_EQ(table.GetRow(5), nullptr);
    EXPECT_FALSE(table.RemoveRow(5));
    ASSERT_TRUE(table.RemoveRow(0));
    // The rows before the removal are 50, 50, 100, 200, 50; dropping the first leaves 50, 100,
    // 200, 50, which is why row 3 of the copy is 50 as well.
    EXPECT_DOUBLE_EQ(table.GetRow(0)->m_soakTemp.Get(), 50);
    EXPECT_EQ(table.GetRowCount(), 4);

    CDegasTable copy(4);
    copy.CopyValues(table);
    EXPECT_EQ(copy.GetRowCount(), 4);
    // CopyValues takes over the ramp-rate kind too, so the 4 given to the constructor becomes the
    // source's 0.
    EXPECT_EQ(copy.GetRampRateKind(), 0);
    EXPECT_DOUBLE_EQ(copy.GetRow(3)->m_soakTemp.Get(), 50);
}


// Every column of a report table as "heading|cell|cell...".
std::vector<std::string> ReportColumns(const CReportTableData& table) {
    std::vector<std::string> columns;
    for (const auto& column : table.GetColumns()) {
        std::string text = column->GetTitleText(false).ToUtf8();
        for (std::size_t row = 0; row < column->data->GetRowCount(); ++row) text += "|" + column->GetCellText(row).ToUtf8();
        columns.push_back(text);
    }
    return columns;
}

TEST(CDegasTable, ReportShowsTheRateOfItsKindUnderAPlainTimeHeading) {
    struct Case {
        std::uint16_t kind;
        const char* rates;
    };
    // Each string holds the rate cells of the default row and the added row. Kind 0 prints zq
    // without decimals, 1 and 2 print dv, 3 hm and 4 prep; kind 5 keeps the column with two empty
    // cells.
    const Case cases[] = {{0, "10| 6"}, {1, "10.0|1.5"}, {2, "10.0|1.5"}, {3, "10.0|2.5"}, {4, "10.0|3.5"}, {5, "|"}};
    ScopedUnitChoices units;
    GetUnitSelectionAbsTemp()->SetCurrent(53);
    const std::string timeHeading = CStr(8328u).ToUtf8();
    for (const auto& c : cases) {
        CDegasTable table(c.kind);
        table.Reset();
        CDegasTableEntry row;
        row.m_soakTemp.Set(150);
        row.m_zqRampRate.Set(6);
        row.m_dvRampRate.Set(1.5);
        row.m_hmRampRate.Set(2.5);
        row.m_prepRampRate.Set(3.5);
        row.m_soakTime.Set(90);
        table.InsertRow(row, 1);

        CReportPageData page(u"Page");
        CReportTableData* previous = page.AddTableItem();
        CReportTableData* item = table.AddToReport(page, previous, u"Preparation");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetAnchor(), previous) << c.kind;
        EXPECT_EQ(item->GetTitleText(), u"Preparation");
        EXPECT_EQ(item->GetRect().left, 75);
        EXPECT_EQ(item->GetRect().right, 775);
        const std::vector<std::string> expected = {
            "Step|1|2",
            "Temperature (°C)| 30|150",
            std::string("Ramp rate (°C/min)|") + c.rates,
            timeHeading + "|10|90",
        };
        EXPECT_EQ(ReportColumns(*item), expected) << c.kind;
    }
    EXPECT_EQ(timeHeading, "Soak time (min)") << "shown plain here: a placeholder would print as it stands";

    // Temperatures follow the user's unit, heading and cells alike.
    GetUnitSelectionAbsTemp()->SetCurrent(54);
    CDegasTable table(4);
    table.Reset();
    CReportPageData page(u"Page");
    const auto columns = ReportColumns(*table.AddToReport(page, nullptr, u"Preparation"));
    // 30 °C is 303.15 K, shown as 303. The rate stays 10.0 because a step of one degree has the
    // same size in both units.
    EXPECT_EQ(columns[1], "Temperature (K)|303");
    EXPECT_EQ(columns[2], "Ramp rate (K/min)|10.0");
}

} // namespace
