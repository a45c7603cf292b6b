/*
 * Checks the tables a CPressureTable adds to a report page: the measured points, whose columns
 * depend on the export options and the mode words, and the targets, shown as absolute or relative
 * pressures. Each test fills a table, lets it add its report table and compares titles, widths and
 * cell texts with texts formatted by the same quantity types, so the expectations follow the units
 * in force. A last test covers the number style that FormatNumericFieldText picks for a value.
 */
#include "conditions/CPressureTable.h"
#include "conditions/FormatNumericFieldText.h"

#include "conditions/tests/PointReports.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The second and third arguments set withDetailsA and withDetailsB; the tests call them flag 4 and
// flag 5.
CExportOptions Flags(bool headings, bool flag4, bool flag5) {
    CExportOptions options;
    options.withHeadings = headings;
    options.withDetailsA = flag4;
    options.withDetailsB = flag5;
    return options;
}

CStr Heading(unsigned id, const CStr& unit) { return CStr(FormatFromResource(id) % unit); }

// Titles come in column order, so one comparison checks the number of columns, their order and
// their headings.
std::vector<CStr> Titles(const CReportTableData& table) {
    std::vector<CStr> titles;
    for (std::size_t c = 0; c < table.GetColumnCount(); ++c) titles.push_back(table.GetColumn(c)->title.GetText());
    return titles;
}

class PressureTableReportTest : public ::testing::Test {
protected:
    // The constructor arguments are absolute pressure, relative pressure, adsorbed volume, dosed
    // quantity and elapsed minutes, as the expected cells below show. The report puts the dosed
    // quantity before the adsorbed volume, so the two swap places there.
    PressureTableReportTest() {
        CPressureData first(740.5, 0.95, 12.5, 30.25, 42);
        first.GetPointValue(3) = 741.25;  // as used, told apart from the absolute column
        table.InsertRow(first, 0);
        table.InsertRow(CPressureData(380, 0.5, 8, 20, 7), 1);
    }
    CReportPageData page{u"Page"};
    CPressureTable table{StandardReports()};
};

// With both flags the table has both pressure columns whatever the mode. With one flag it has a
// single pressure column, absolute for mode 1 and relative for mode 0. Flag 4 adds the adsorbed
// volume, flag 5 the dosed quantity and the elapsed time.
TEST_F(PressureTableReportTest, PointsTableColumnsByFlagsAndMode) {
    const CStr absolute = Heading(6300, DPressureAbs().GetUnitLabel());
    const CStr relative = Heading(6295, DPressureRel().GetUnitLabel());
    const CStr dosed = Heading(6309, DQuantityDosed().GetUnitLabel());
    const CStr adsorbed = Heading(6301, DVolumeAds().GetUnitLabel());
    const CStr elapsed = CStr(6294u) + u" (" + CStr(10279u) + u")";
    struct Case {
        const char* name;
        bool flag4, flag5;
        std::uint16_t mode, overridden;
        std::vector<CStr> headings;
    } cases[] = {
        {"both flags, mode clear", true, true, 0, 0, {absolute, relative, dosed, adsorbed, elapsed}},
        {"both flags, mode overridden", true, true, 1, 1, {absolute, relative, dosed, adsorbed, elapsed}},
        {"flag 4, mode set", true, false, 1, 0, {absolute, adsorbed}},
        {"flag 4, mode clear", true, false, 0, 0, {relative, adsorbed}},
        {"flag 5", false, true, 1, 0, {absolute, dosed, elapsed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.ModeWord = c.mode;
        table.ModeOverride = c.overridden;
        const CExportOptions options = Flags(true, c.flag4, c.flag5);
        // The call returns the page item last in the chain, as a base pointer. The cast gives null
        // for anything but a table, so the assertion has to come before the first use.
        auto* item = dynamic_cast<CReportTableData*>(table.AddPointsReportTable(&page, nullptr, false, &options));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTitleText(), CStr(6296u));
        EXPECT_EQ(Titles(*item), c.headings);
        for (std::size_t k = 0; k < item->GetColumnCount(); ++k) {
            const auto& column = *item->GetColumn(k);
            EXPECT_EQ(column.alignment, COLUMN_ALIGN_RIGHT);
            // The elapsed time column is narrower than the others, and its heading is the only
            // thing that tells it apart here.
            EXPECT_EQ(column.width, column.title.GetText() == elapsed ? 88 : 104);
            ASSERT_EQ(column.data->GetRowCount(), 2u);
        }
    }
}

TEST_F(PressureTableReportTest, PointsTableCells) {
    table.ModeWord = 0;
    CReportTableData anchor;
    const CExportOptions options = Flags(false, true, true);
    auto* item = dynamic_cast<CReportTableData*>(table.AddPointsReportTable(&page, &anchor, true, &options));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAnchor(), &anchor);
    // Without headings the title is a blank and the column headings are off.
    EXPECT_EQ(item->GetTitleText(), u" ");
    // The first row shows 741.25, the point value at index 3, and not the 740.5 it was built with.
    // The second row had no such value set by hand and shows its 380.
    const std::vector<std::vector<CStr>> expected{
        {DPressureAbs(741.25).Format(), DPressureRel(0.95).Format(), DQuantityDosed(30.25).Format(),
         DVolumeAds(12.5).Format(), u"42"},
        {DPressureAbs(380).Format(), DPressureRel(0.5).Format(), DQuantityDosed(20).Format(), DVolumeAds(8).Format(),
         u"7"},
    };
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(item->GetColumn(c)->GetCellText(r), expected[r][c]) << r << c;
    // Elapsed minutes stay numbers.
    EXPECT_EQ(item->GetColumn(4)->GetCellValue(0), 42);

    const CExportOptions titled = Flags(true, true, false);
    // The third argument changes the title: with headings on, true gives text 6297 and false gives
    // 6296, as the column test expects.
    auto* entered = dynamic_cast<CReportTableData*>(table.AddPointsReportTable(&page, nullptr, true, &titled));
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->GetTitleText(), CStr(6297u));
}

// When nothing is added, the anchor passed in comes back, so a caller can go on chaining from the
// result. For the points table the headings flag alone is not enough; one of the two detail flags
// is needed.
TEST_F(PressureTableReportTest, NothingChosenOrNoOptionsAddsNothing) {
    CReportTableData anchor;
    const CExportOptions none = Flags(true, false, false);
    EXPECT_EQ(table.AddPointsReportTable(&page, &anchor, false, &none), &anchor);
    EXPECT_EQ(table.AddPointsReportTable(&page, &anchor, false, nullptr), &anchor);
    EXPECT_EQ(table.AddTargetsReportTable(&page, &anchor, true, true, nullptr), &anchor);
    const CExportOptions all = Flags(true, true, true);
    // Without a page even full options add nothing, and the anchor still comes back.
    EXPECT_EQ(table.AddTargetsReportTable(nullptr, &anchor, true, true, &all), &anchor);
    EXPECT_EQ(page.GetItemCount(), 0u);
}

TEST_F(PressureTableReportTest, TargetsTable) {
    // The first row carries a start, an increment, a dose and an interval; the second is a bare
    // target with an interval of 0. Together they cover filled and empty cells in each column.
    CPressureTable targets(StandardReports());
    CPressureData range(0, 0.3);
    range.StartPressure = 0.76;
    range.PressureIncrement.Set(0.05);
    range.DoseIncrement.Set(2.5);
    range.EquilibrationInterval.Set(10);
    CPressureData point(0, 0.1);  // no increment, dose or interval
    point.EquilibrationInterval.Set(0);
    targets.InsertRow(range, 0);
    targets.InsertRow(point, 1);
    const CExportOptions options = Flags(true, false, false);

    // The absolute display is worked out from the relative values times 1000, not from the row's
    // own absolute pressure, which is 0 in both rows: 0.76 becomes 760, the increment 0.05 becomes
    // 50 and the target 0.3 becomes 300.
    auto* absolute = dynamic_cast<CReportTableData*>(targets.AddTargetsReportTable(&page, nullptr, true, true, &options));
    ASSERT_NE(absolute, nullptr);
    EXPECT_EQ(absolute->GetTitleText(), CStr(6293u));
    const CStr mmHg = DPressureAbs().GetUnitLabel();
    EXPECT_EQ(Titles(*absolute), (std::vector<CStr>{Heading(8628, mmHg), Heading(8630, mmHg),
                                                    Heading(6311, DVolumeAds().GetUnitLabel()), CStr(6312u),
                                                    Heading(8629, mmHg)}));
    // In the second row the missing start prints as a formatted 0, the missing increment as empty
    // text, the missing dose as one blank and the interval of 0 as empty text.
    const std::vector<std::vector<CStr>> cells{
        {DPressureAbs(760).Format(), DPressureAbs(50).Format(), DDoseIncrement(2.5).Format(), u"10",
         DPressureAbs(300).Format()},
        {DPressureAbs(0).Format(), u"", u" ", u"", DPressureAbs(100).Format()},
    };
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t c = 0; c < 5; ++c) {
            EXPECT_EQ(absolute->GetColumn(c)->GetCellText(r), cells[r][c]) << r << c;
            EXPECT_EQ(absolute->GetColumn(c)->width, 105);
            EXPECT_EQ(absolute->GetColumn(c)->alignment, COLUMN_ALIGN_RIGHT);
        }

    // Relative display without dosing columns: start, increment and target only.
    auto* relative =
        dynamic_cast<CReportTableData*>(targets.AddTargetsReportTable(&page, absolute, false, false, &options));
    ASSERT_NE(relative, nullptr);
    const CStr rel = DPressureRel().GetUnitLabel();
    EXPECT_EQ(Titles(*relative), (std::vector<CStr>{Heading(8628, rel), Heading(8630, rel), Heading(8629, rel)}));
    EXPECT_EQ(relative->GetColumn(0)->GetCellText(0), DPressureRel(0.76).Format());
    EXPECT_EQ(relative->GetColumn(1)->GetCellText(0), DPressureRel(0.05).Format());
    EXPECT_EQ(relative->GetColumn(1)->GetCellText(1), u"");
    EXPECT_EQ(relative->GetColumn(2)->GetCellText(0), DPressureRel(0.3).Format());
    // The first table was passed as the anchor, so the second one hangs below it.
    EXPECT_EQ(relative->GetAnchor(), absolute);
}

TEST(FormatNumericFieldText, PlansTheTextStyleForTheValue) {
    // A fixed style comes back as the descriptor plans it for the unit in force.
    const DPressureAbs pressure(760);
    const SNumericFormat& format = DPressureAbs::Descriptor().format;
    // The expected digits are taken from the descriptor and not written out, since they depend on
    // the unit in force.
    const SNumberStyle planned = format.PlanDigits(format.textStyle);
    const SNumberStyle style = FormatNumericFieldText(pressure);
    EXPECT_EQ(style.notation, NOTATION_FIXED);
    EXPECT_EQ(style.decimals, planned.decimals);
    EXPECT_EQ(style.width, planned.width);

    // An automatic style turns scientific outside its bounds, but not for 0.
    SNumberStyle automatic;
    automatic.notation = NOTATION_AUTOMATIC;
    automatic.decimals = 3;
    automatic.scientificDecimals = 2;
    automatic.lower = 0.001;
    automatic.upper = 1000;
    // NewNumericDesc returns an object the caller owns. Its limits of plus and minus 1e9 take in
    // all the values below.
    const std::unique_ptr<TNumericDesc<double>> desc(NewNumericDesc(-1e9, 1e9, 0, automatic, automatic));
    struct Case {
        double value;
        ENotation notation;
        std::int32_t decimals;
    } cases[] = {{5, NOTATION_FIXED, 3}, {0, NOTATION_FIXED, 3}, {1e-4, NOTATION_SCIENTIFIC, 2},
                 {-2e5, NOTATION_SCIENTIFIC, 2}, {1000, NOTATION_SCIENTIFIC, 2}};
    // The bounds apply to the magnitude, so -2e5 turns scientific like a large positive value. The
    // upper bound itself already counts as outside: 1000 turns scientific, while 5 stays fixed
    // with 3 decimals.
    for (const Case& c : cases) {
        const SNumberStyle s = FormatNumericFieldText(TFormattedNumeric<double>(*desc, c.value));
        EXPECT_EQ(s.notation, c.notation) << c.value;
        EXPECT_EQ(s.decimals, c.decimals) << c.value;
    }
}

} // namespace
