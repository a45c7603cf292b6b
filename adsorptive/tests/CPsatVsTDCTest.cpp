/*
 * Covers the default saturation-pressure table, its stored form and its report. Expected streams
 * are put together byte by byte, so the tests fix the layout itself and not just that writing and
 * reading agree. Reading accepts versions 1 and 2, and a stream it refuses leaves the ten default
 * points in the table. The report test builds its expected texts with the same quantity types the
 * table shows, under whatever pressure unit is selected at that moment.
 */
#include "adsorptive/CPsatVsTDC.h"

#include "adsorptive/tests/AdsorptiveBytes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CPsatVsTDCTest, DefaultsWriteAndReadBack)
{
    CPsatVsTDC table;
    ASSERT_EQ(table.GetCount(), 10u);
    EXPECT_EQ(table.GetTemperature(0), 75.4);
    EXPECT_EQ(table.GetPressure(0), 600.193);
    EXPECT_EQ(table.GetTemperature(9), 78.85);
    EXPECT_EQ(table.GetPressure(9), 903.122);

    std::ostringstream out;
    ASSERT_TRUE(table.WriteToStream(out));
    AdsorptiveBytes expected;
    // A version byte, a 32-bit count, then pressure before temperature for each point: 1 + 4 + 10
    // * 16 = 165 bytes.
    expected.u8(2).u32(10);
    for (std::size_t i = 0; i < 10; ++i) expected.f64(table.GetPressure(i)).f64(table.GetTemperature(i));
    EXPECT_EQ(out.str(), expected.data);
    EXPECT_EQ(out.str().size(), 165u);

    CPsatVsTDC read;
    // A new table already holds the defaults, which equal the data written; without clearing, a
    // read that did nothing would pass.
    read.Clear();
    std::istringstream in(out.str());
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.GetPoints().size(), 10u);
    EXPECT_EQ(read.GetPressure(4), 742.119);
}

TEST(CPsatVsTDCTest, VersionsAndDamage)
{
    // The version 1 layout has a 23-byte head and 18 bytes per point, each point led by its own
    // 16-bit value. Three points take 77 bytes, so a cut at 50 falls inside the second point,
    // which ends at byte 59.
    auto oldTable = [](std::uint16_t count) {
        AdsorptiveBytes b;
        b.u8(1).u16(count).u16(0).u16(2).f64(0).f64(0);
        for (std::uint16_t i = 0; i < count; ++i) b.u16(2).f64(100.0 + i).f64(70.0 + i);
        return b.data;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool good;
        std::size_t count;
        double firstPressure;
    };
    // Count 10 with 600.193 marks the defaults after a failed read. A version 2 table with no
    // points is valid and stays empty, and asking it for pressure 0 gives 0.
    const Case cases[] = {
        {"version 1, 3 points", oldTable(3), true, 3, 100},
        {"version 1 keeps the first 10 of 12", oldTable(12), true, 10, 100},
        {"version 1 cut short", oldTable(3).substr(0, 50), false, 10, 600.193},
        {"version 2, 2 points", AdsorptiveBytes().u8(2).u32(2).f64(5).f64(60).f64(6).f64(61).data, true, 2, 5},
        {"version 2, 0 points", AdsorptiveBytes().u8(2).u32(0).data, true, 0, 0},
        {"version 2 cut short", AdsorptiveBytes().u8(2).u32(2).f64(5).f64(60).f64(6).data, false, 10, 600.193},
        {"version 0", AdsorptiveBytes().u8(0).u32(0).data, false, 10, 600.193},
        {"version 3", AdsorptiveBytes().u8(3).u32(0).data, false, 10, 600.193},
    };
    for (const Case& c : cases) {
        CPsatVsTDC t;
        t.Clear();
        // One odd point beforehand shows that a good read replaces the content and a failed one
        // does not leave it standing.
        t.Add(1, 2);
        std::istringstream in(c.bytes);
        EXPECT_EQ(t.ReadFromStream(in), c.good) << c.what;
        EXPECT_EQ(t.GetCount(), c.count) << c.what;
        EXPECT_EQ(t.GetPressure(0), c.firstPressure) << c.what;
    }
    CPsatVsTDC twelve;
    std::istringstream in(oldTable(12));
    twelve.ReadFromStream(in);
    // Index 9 holds 100 + 9 and 70 + 9, so the points kept are the first ten and the last two are
    // dropped.
    EXPECT_EQ(twelve.GetPressure(9), 109.0);
    EXPECT_EQ(twelve.GetTemperature(9), 79.0);
}

// Flattens each column to its title and cells joined by "|". The row-number column has no title,
// so it reads "|1|2".
std::vector<std::string> ReportColumns(const CReportTableData& table)
{
    std::vector<std::string> columns;
    for (const auto& column : table.GetColumns()) {
        std::string text = column->GetTitleText(false).ToUtf8();
        for (std::size_t row = 0; row < column->data->GetRowCount(); ++row) text += "|" + column->GetCellText(row).ToUtf8();
        columns.push_back(text);
    }
    return columns;
}

TEST(CPsatVsTDCTest, ReportRowsWithTheUnitsInTheHeadings)
{
    ScopedUnitChoices units;
    // Chosen before any label or value is formatted, since the expected texts below follow the
    // current unit.
    GetUnitSelectionGasPressure()->SetCurrent(32);
    CPsatVsTDC table;
    table.Clear();
    table.Add(600.193, 75.4);
    table.Add(759.833, 77.35);
    CReportPageData page(u"Page");
    CReportTableData* previous = page.AddTableItem();
    CReportTableData* item = table.AddToReport(page, previous, true);
    ASSERT_NE(item, nullptr);
    // The new item is anchored to the one passed in, which places it relative to that item.
    EXPECT_EQ(item->GetAnchor(), previous);
    EXPECT_EQ(item->GetTitleText(), CStr(3232u));
    EXPECT_EQ(item->GetRect().left, 75);
    EXPECT_EQ(item->GetRect().right, 775);
    const std::string pressureUnit = DPoPress().GetUnitLabel().ToUtf8();
    const std::string temperatureUnit = DPsatTemperature().GetUnitLabel().ToUtf8();
    const std::vector<std::string> expected = {
        "|1|2",
        "Saturation pressure (" + pressureUnit + ")|" + DPoPress(600.193).Format().ToUtf8() + "|" + DPoPress(759.833).Format().ToUtf8(),
        "Temperature (" + temperatureUnit + ")|" + DPsatTemperature(75.4).Format().ToUtf8() + "|" +
            DPsatTemperature(77.35).Format().ToUtf8(),
    };
    EXPECT_EQ(ReportColumns(*item), expected);
    for (const auto& column : item->GetColumns()) EXPECT_EQ(column->alignment, COLUMN_ALIGN_RIGHT);
    // An empty label would make the heading comparison above pass without showing a unit.
    EXPECT_FALSE(pressureUnit.empty());

    // The user's pressure unit shows in the heading and the cells.
    GetUnitSelectionGasPressure()->SetCurrent(34);
    // If both units had the same label, the comparison that follows could not tell whether the
    // change took effect.
    ASSERT_NE(DPoPress().GetUnitLabel().ToUtf8(), pressureUnit);
    CReportPageData other(u"Page");
    CReportTableData* plain = table.AddToReport(other, nullptr, false);
    const auto columns = ReportColumns(*plain);
    EXPECT_EQ(columns[1], "Saturation pressure (" + DPoPress().GetUnitLabel().ToUtf8() + ")|" +
                              DPoPress(600.193).Format().ToUtf8() + "|" + DPoPress(759.833).Format().ToUtf8());
    EXPECT_EQ(plain->GetTitleText(), u" ") << "without the heading the title is a blank";
}

} // namespace
