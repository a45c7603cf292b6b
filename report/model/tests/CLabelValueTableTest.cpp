/*
 * Checks two builders that fill a table item of a report page: one adds rows of a label and a
 * value, the other fills a set number of columns one by one. The tests call a builder, then read
 * the item back through GetReportItem and compare widths, cell texts, title and placement. Given a
 * page, a builder leaves the item with that page; without one, the item can be taken from the
 * builder. Tests that compare formatted numbers set the locale first.
 */
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/tests/CStrPrinter.h"

#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the cell texts as stored, with places such as {%0-v%} not yet filled in; GetCellText
// gives the filled text. A missing column yields an empty list, which fails the comparison instead
// of crashing.
std::vector<CStr> Column(const CReportTableData& table, std::size_t index) {
    std::vector<CStr> cells;
    auto column = table.GetColumn(index);
    for (std::size_t row = 0; column && row < column->data->GetRowCount(); ++row) cells.push_back(column->data->GetCells()[row].GetText());
    return cells;
}

TEST(CLabelValueTable, ColumnsAreAddedWithTheFirstRowAndShareTheWidth) {
    // The span is 775 - 75 = 700. A fraction of 0.33 gives the label 231 and the value the
    // remaining 469. With fixedSplit the fraction of 0.5 has no effect, and the widths are 43 and
    // 656.
    const struct {
        double fraction;
        bool fixedSplit, valueCode;
        std::int32_t label, value, valueAlignment;
    } cases[] = {{0.5, false, false, 350, 350, 0}, {0.33, false, true, 231, 469, 1}, {0.5, true, false, 43, 656, 0}};
    for (const auto& c : cases) {
        CReportPageData page(u"Page");
        CLabelValueTable table(&page, CTableCellText(u"Sample", {}), 75, 775);
        CReportTableData* item = table.GetReportItem();
        EXPECT_TRUE(ItemRectEquals(item->GetRect(), MakeItemRect(75, 0, 775, 50)));
        EXPECT_FALSE(item->IsShowColumnHeaders());
        EXPECT_EQ(item->GetTitleText(), u"Sample");
        // The fraction and the two switches must be set before the first row, since the columns
        // are made with that row and take their widths and alignment then.
        table.SetLabelFraction(c.fraction);
        table.fixedSplit = c.fixedSplit;
        table.valueCode = c.valueCode;
        EXPECT_EQ(item->GetColumnCount(), 0u);
        table.AddRow(u"Mass", u"0.1 g");
        // ASSERT, because the lines below go through the column pointers.
        ASSERT_EQ(item->GetColumnCount(), 2u);
        EXPECT_EQ(item->GetColumn(0)->width, c.label);
        EXPECT_EQ(item->GetColumn(1)->width, c.value);
        EXPECT_EQ(item->GetColumn(0)->alignment, 2);
        EXPECT_EQ(item->GetColumn(1)->alignment, c.valueAlignment);
        EXPECT_TRUE(item->IsOptionTable());
    }
}

TEST(CLabelValueTable, RowsOfEveryKind) {
    LocaleScope locale("C.UTF-8");
    CReportPageData page(u"Page");
    CLabelValueTable table(&page, CTableCellText(), 75, 775);
    // One call makes three rows: the label with the first text, a blank label with the second, and
    // a blank row. The seven calls here therefore give nine rows, and the quantity row has index
    // 5.
    table.AddRowPair(u"Range", u"from 1", u"to 2");
    // Text 10348 serves here as the label and also as the value for true; false gives 10349, as
    // the next row shows.
    table.AddYesNoRow(10348, true);
    table.AddYesNoRowText(u"Outgas", false);
    table.AddQuantityRow(u"Mass", TFormattedNumeric<double>(GetGenericNumericDesc(3), 0.25), u"g");
    // With no unit text the stored cell is {%0%} alone, whereas the plus-minus row without one
    // ends in {%0-u%}.
    table.AddNumericRow(u"Count", 0, 4.0, nullptr);
    table.AddPlusMinusRowById(10348, 1, 2.0, 0.5, u"m²/g");
    table.AddPlusMinusRow(u"C", TFormattedNumeric<double>(GetGenericNumericDesc(1), 1.0),
                          TFormattedNumeric<double>(GetGenericNumericDesc(1), 0.1), nullptr);
    CReportTableData* item = table.GetReportItem();
    EXPECT_EQ(Column(*item, 0), (std::vector<CStr>{CStr(u"Range"), CStr(u" "), CStr(u" "), CStr(10348u), CStr(u"Outgas"),
                                                   CStr(u"Mass"), CStr(u"Count"), CStr(10348u), CStr(u"C")}));
    EXPECT_EQ(Column(*item, 1), (std::vector<CStr>{CStr(u"from 1"), CStr(u"to 2"), CStr(u" "), CStr(10348u), CStr(10349u),
                                                   CStr(u"{%0-v%} g"), CStr(u"{%0%}"), CStr(u"{%0-v%} ± {%1-v%} m²/g"),
                                                   CStr(u"{%0-v%} ± {%1-v%} {%0-u%}")}));
    auto values = item->GetColumn(1);
    // The descriptor made with 3 gives three decimals, so 0.25 is shown as 0.250.
    EXPECT_EQ(values->GetCellText(5), u"0.250 g");
    EXPECT_EQ(values->GetCellText(7), u"2.0 ± 0.5 m²/g");
    // The value and its deviation stay in the cell as two numbers; they are not flattened into
    // text.
    EXPECT_EQ(values->data->GetCells()[7].GetValues().size(), 2u);

    // Clearing removes the rows but keeps both columns, so the column fetched earlier can still be
    // used.
    table.ClearColumns();
    EXPECT_EQ(values->data->GetRowCount(), 0u);
    EXPECT_EQ(item->GetColumnCount(), 2u);
}

TEST(CLabelValueTable, HiddenLabelsAllShowTheBlankLabel) {
    CReportPageData page(u"Page");
    CLabelValueTable table = CLabelValueTable::Create(false, &page, CTableCellText(u"T", {}), 75, 775);
    table.AddRow(u"Mass", u"1");
    table.AddRowById(10348, u"2");
    table.AddYesNoRowText(u"Outgas", true);
    // A label that carries a number is replaced too, and its number goes with it: the cell's value
    // list is empty below.
    table.AddRowCells(CTableCellText(u"{%0%}", {TFormattedNumeric<double>(GetGenericNumericDesc(1), 1.0)}), CTableCellText());
    EXPECT_EQ(Column(*table.GetReportItem(), 0), std::vector<CStr>(4, CStr(10347u)));
    EXPECT_TRUE(table.GetReportItem()->GetColumn(0)->data->GetCells()[3].GetValues().empty());
    EXPECT_FALSE(table.GetReportItem()->IsShowTitle());
    CLabelValueTable shown = CLabelValueTable::Create(true, &page, CTableCellText(u"T", {}), 75, 775);
    EXPECT_TRUE(shown.GetReportItem()->IsShowTitle());
}

TEST(CLabelValueTable, PlacementTitleAndFlag) {
    CReportPageData page(u"Page");
    CReportTableData* above = page.AddTableItem();
    CLabelValueTable table(&page, CTableCellText(), 0, 700);
    // With no item above, the placement has no links; passing one makes it the anchor, with a gap
    // of 12.
    EXPECT_TRUE(table.GetItem(nullptr)->HasNoPlacementLinks());
    EXPECT_EQ(table.GetItem(above)->GetAnchor(), above);
    EXPECT_EQ(table.GetReportItem()->GetVerticalGap(), 12);
    table.SetTitle(u"New");
    table.HideTitle();
    table.SetItemFlag(0);
    table.SetRect(MakeItemRect(1, 2, 3, 4));
    EXPECT_EQ(table.GetReportItem()->GetTitleText(), u"New");
    EXPECT_FALSE(table.GetReportItem()->IsShowTitle());
    EXPECT_EQ(table.GetReportItem()->GetContextMenuFlag(), 0);
    EXPECT_TRUE(ItemRectEquals(table.GetReportItem()->GetRect(), MakeItemRect(1, 2, 3, 4)));
    EXPECT_EQ(table.TakeItem(), nullptr);  // the page keeps it

    // With no page to hold the item, the builder can hand it over. The pointer it gives still
    // matches GetReportItem afterwards.
    CLabelValueTable alone(nullptr, CTableCellText(), 0, 700);
    alone.AddRow(u"a", u"b");
    auto taken = alone.TakeItem();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken.get(), alone.GetReportItem());
    // The two are the item above and the first table's; the one built without a page was never
    // added.
    EXPECT_EQ(page.GetItemCount(), 2u);
}

TEST(CColumnTable, ColumnsTakeTheirShareWhenItIsNarrower) {
    // A column is 100 wide unless its share is smaller: 700 / 3 is over 100 and gives 100, 200 / 3
    // gives 67, and 700 / 8 = 87.5 gives 87. A reversed span, 200 to 0, has a negative share and
    // keeps 100.
    const struct {
        std::int32_t left, right;
        std::uint16_t count;
        std::int32_t width;
    } cases[] = {{75, 775, 3, 100}, {0, 200, 3, 67}, {200, 0, 3, 100}, {0, 700, 7, 100}, {0, 700, 8, 87}};
    for (const auto& c : cases) {
        CReportPageData page(u"Page");
        CColumnTable table(&page, CTableCellText(u"T", {}), c.count, c.left, c.right);
        CReportTableData* item = table.GetReportItem();
        // Stops here on a wrong count, since the loop below would otherwise go through a null
        // column.
        ASSERT_EQ(item->GetColumnCount(), c.count);
        for (std::uint16_t i = 0; i < c.count; ++i) EXPECT_EQ(table.GetColumn(i)->width, c.width) << c.left << ".." << c.right;
        // The table's width is the span as given, not the sum of its columns: 700 for three
        // columns of 100, and -200 for the reversed span.
        EXPECT_EQ(item->GetTableWidth(), c.right - c.left);
        EXPECT_TRUE(item->IsShowColumnHeaders());
    }
    // A count of 0 is accepted and still makes an item, though there is no share to work out.
    CColumnTable none(nullptr, CTableCellText(), 0, 0, 700);
    EXPECT_EQ(none.GetReportItem()->GetColumnCount(), 0u);
}

TEST(CColumnTable, FilledColumnByColumn) {
    LocaleScope locale("C.UTF-8");
    CReportPageData page(u"Page");
    // Without a heading, the title is stored as a single blank instead of the text passed in, and
    // the column headers are off.
    CColumnTable table = CColumnTable::Create(false, &page, CTableCellText(u"T", {}), 2, 75, 775);
    EXPECT_EQ(table.GetReportItem()->GetTitleText(), u" ");
    EXPECT_FALSE(table.GetReportItem()->IsShowColumnHeaders());
    table.AddColumnText(0, u"a");
    table.AddColumnValue(1, 1.5);
    // The columns are 0 and 1, so index 2 is one past the end: the value is dropped and no column
    // is made. The title for column 5 is ignored in the same way.
    table.AddColumnValue(2, 9.0);
    table.SetColumnTitle(1, u"Value");
    table.SetColumnTitle(5, u"none");
    EXPECT_EQ(table.GetColumn(0)->GetCellText(0), u"a");
    // The leading blank belongs to the formatted number, which is padded to a width.
    EXPECT_EQ(table.GetColumn(1)->GetCellText(0), u" 1.50");
    EXPECT_EQ(table.GetColumn(1)->title.GetText(), u"Value");
    EXPECT_EQ(table.GetColumn(2), nullptr);
    // Clearing a column also takes its data back to the empty kind, so it no longer counts as
    // text.
    table.ClearColumn(0);
    EXPECT_EQ(table.GetColumn(0)->data->GetKind(), DATASET_EMPTY);
    table.ClearAll();
    EXPECT_EQ(table.GetColumn(1)->data->GetRowCount(), 0u);

    CColumnTable shown = CColumnTable::Create(true, &page, CTableCellText(u"Heading", {}), 2, 75, 775);
    EXPECT_EQ(shown.GetReportItem()->GetTitleText(), u"Heading");
    CReportTableData* above = page.AddTableItem();
    EXPECT_EQ(shown.GetItem(above)->GetVerticalGap(), 12);
}

} // namespace
