/*
 * Exercises the table side of the report model, from raw column data up to finished tables on a
 * page. A CDataSetColumn holds either numbers or texts, a CTableColumnInfo turns its rows into
 * display text through a numeric format, a units context and a complement rule, and a
 * CReportTableData gathers such columns. Later tests cover the splitting of long texts into lines
 * and the table built from them. Unit choices and the locale both change the displayed text, so
 * tests that compare formatted numbers fix the locale, and unit tests use a selection of their
 * own.
 */
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportLines.h"
#include "report/model/tests/CStrPrinter.h"
#include "report/model/tests/RecordingView.h"

#include "foundation/CUnitSelection.h"
#include "foundation/CUnitsContext.h"
#include "foundation/tests/LocaleScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::int32_t>;
// Marks a missing value. NaN is unequal even to itself, so results are tested with std::isnan and
// not with EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A pore-volume unit the test owns: choice 0 cm³/g, choice 1 mm³/g (× 1000).
struct VolumeUnit {
    VolumeUnit()
        : selection(CUnitSelection::Create(u"TestPoreVolume", {{0, 10266}, {1, 10268}})),
          units(MakeUnitType("UT_TestPoreVolume", selection, {{0, 10266, 1.0, 0.0}, {1, 10268, 1000.0, 0.0}}, true)) {}
    // Must stay declared before units: members are initialised in declaration order, and the
    // initialiser of units reads selection.
    std::shared_ptr<CUnitSelection> selection;
    CUnits units;
};

// The same style fills both style arguments, so the number of decimals holds whichever of them the
// format uses.
SNumericFormat FixedFormat(const CUnits& units, int decimals) {
    SNumberStyle style;
    style.decimals = decimals;
    return SNumericFormat(units, style, style);
}

TEST(CDataSetColumn, KindFollowsTheLastAddAndMaxMinSkipMissingValues) {
    auto column = CDataSetColumn::Create();
    EXPECT_EQ(column->GetKind(), DATASET_EMPTY);
    EXPECT_EQ(column->GetMax(), 0.0);

    // The NaN still counts as a row, giving 4, but it is left out of the extremes: 3 and -1 come
    // from the other values.
    const double values[] = {kNaN, 3.0, -1.0, 3.0};
    column->AddValues(values, 4);
    EXPECT_EQ(column->GetKind(), DATASET_NUMBERS);
    EXPECT_EQ(column->GetRowCount(), 4u);
    EXPECT_EQ(column->GetMax(), 3.0);
    EXPECT_EQ(column->GetMin(), -1.0);

    // Adding a text to a column of numbers drops the numbers: after this line and the next the row
    // count is 2, not 6, and the maximum falls back to 0.
    column->AddText(u"a");
    // The argument refers into the very container that grows, so AddCell has to cope with its
    // source being moved during the call.
    column->AddCell(column->GetCells()[0]);  // its own cell
    EXPECT_EQ(column->GetKind(), DATASET_TEXT);
    EXPECT_EQ(column->GetRowCount(), 2u);
    EXPECT_EQ(column->GetMax(), 0.0);
    EXPECT_EQ(column->GetCells()[1].GetText(), u"a");

    column->SetValues(values + 1, 2);
    EXPECT_EQ(column->GetRowCount(), 2u);
    EXPECT_TRUE(column->GetCells().empty());
    // A column with nothing but missing values answers 0, like an empty one, so a maximum of 0
    // does not prove that there is data.
    column->AssignValues({kNaN});
    EXPECT_EQ(column->GetMax(), 0.0);
    ClearDataSetColumn(*column);
    EXPECT_EQ(column->GetKind(), DATASET_EMPTY);
    EXPECT_EQ(column->GetRowCount(), 0u);
}

// Packed texts read as the plain cells they stand for, in their place among the others,
// whether read one by one or made cells.
TEST(CDataSetColumn, PackedTextsReadAsPlainCellsInTheirPlace) {
    VolumeUnit volume;
    const auto context = CUnitsContext::Create(u"test", {{u"V", volume.selection}}, {});
    // One text that could be taken for a number or time, one empty, one with a unit placeholder
    // the context can resolve, and one with a value placeholder that has no value and so stays as
    // written.
    const std::u16string texts[] = {u"1:02:05.12", u"", u"in {%US:V%}", u"{%0-v%} stays"};
    auto packed = CDataSetColumn::Create(), plain = CDataSetColumn::Create();
    const double values[] = {1.0, 2.0};
    // Both columns must end up with the same five rows, so the first added text has to discard
    // these two numbers.
    packed->SetValues(values, 2);  // numbers give way to the texts
    for (auto* column : {packed.get(), plain.get()}) column->AddText(u"first");
    packed->ReservePackedTexts(4, 40);
    for (const std::u16string& text : texts) {
        packed->AddPackedText(text);
        plain->AddText(CStr(text));
    }
    EXPECT_EQ(packed->GetKind(), DATASET_TEXT);
    ASSERT_EQ(packed->GetRowCount(), 5u);
    CTableColumnInfo read(packed), reference(plain);
    read.context = reference.context = context;
    // Runs to row 5, one past the last, so that both forms also agree on a row that does not
    // exist.
    for (std::size_t row = 0; row <= 5; ++row) EXPECT_EQ(read.GetCellText(row), reference.GetCellText(row)) << row;
    // The placeholder names the context's entry V, whose selection stands at choice 0, hence
    // cm³/g.
    EXPECT_EQ(read.GetCellText(3), u"in cm³/g");
    std::u16string_view text;
    // ReadCell answers in two ways: a real cell comes back as a pointer, while a packed text gives
    // null and is handed over through the view.
    ASSERT_NE(packed->ReadCell(0, text), nullptr);
    EXPECT_EQ(packed->ReadCell(0, text)->GetText(), u"first");
    EXPECT_EQ(packed->ReadCell(4, text), nullptr) << "reading leaves the texts packed";
    EXPECT_EQ(text, u"{%0-v%} stays");
    // Null also means that there is no such row, and then the view is emptied. An empty packed
    // text can look the same, so a caller has to compare with GetRowCount to tell them apart.
    EXPECT_EQ(packed->ReadCell(5, text), nullptr);
    EXPECT_TRUE(text.empty());

    // A cell added after them follows them; a replaced one keeps its row.
    packed->AddText(u"last");
    plain->AddText(u"last");
    // Replacing a packed row needs real cells, so the packed texts are unpacked on the way; the
    // comparison below checks that none is lost or moved.
    EXPECT_TRUE(packed->SetCell(1, CTableCellText(CStr(u"set"), {})));
    plain->SetCell(1, CTableCellText(CStr(u"set"), {}));
    ASSERT_EQ(packed->GetCells().size(), plain->GetCells().size());
    for (std::size_t row = 0; row < plain->GetCells().size(); ++row)
        EXPECT_EQ(packed->GetCells()[row].GetText(), plain->GetCells()[row].GetText()) << row;
    // Row 2 was a packed text before and would have given null; now it is a cell, although its
    // text is empty.
    ASSERT_NE(packed->ReadCell(2, text), nullptr) << "made cells";

    packed->AddPackedText(u"again");
    packed->SetValues(values, 2);
    EXPECT_EQ(packed->GetRowCount(), 2u);
    EXPECT_TRUE(packed->GetCells().empty()) << "numbers drop the packed texts too";
    packed->AddPackedText(u"again");
    ClearDataSetColumn(*packed);
    EXPECT_EQ(packed->GetRowCount(), 0u);
}

TEST(CTableColumnInfo, NumbersShowInTheUnitInForceAndMissingOnesStayEmpty) {
    LocaleScope locale("C.UTF-8");
    ScopedUnitChoices choices;
    VolumeUnit volume;
    auto data = CDataSetColumn::Create();
    const double values[] = {0.126, kNaN, 2.0};
    data->AddValues(values, 3);
    CTableColumnInfo column(data);
    // 0.126 becomes 0.13, four characters, and one space pads it to the width of 5.
    EXPECT_EQ(column.GetCellText(0), u" 0.13");  // the default: width 5, 2 decimals

    column.numericFormat = FixedFormat(volume.units, 3);
    const struct {
        std::int32_t choice;
        const char16_t* texts[3];
        double value0;
    } cases[] = {
        {0, {u"0.126", u"", u"2.000"}, 0.126},
        // A unit a thousand times larger drops three decimals.
        {1, {u"126", u"", u"2000"}, 126.0},
    };
    for (const auto& c : cases) {
        volume.selection->SetCurrent(c.choice);
        for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(column.GetCellText(row), c.texts[row]) << row;
        EXPECT_DOUBLE_EQ(column.GetCellValue(0), c.value0);
        EXPECT_TRUE(std::isnan(column.GetCellValue(1)));
    }
    // A row past the end reads like a missing value: empty text and NaN, no failure.
    EXPECT_EQ(column.GetCellText(3), u"");
    EXPECT_TRUE(std::isnan(column.GetCellValue(3)));

    // The complement rule: base - v while its choice is current.
    volume.selection->SetCurrent(0);
    // With choice 0 current, row 2 shows 10 - 2 = 8.000 and row 0 gives 10 - 0.126 = 9.874.
    column.complement = SComplementRule{volume.selection, 0, 10.0};
    EXPECT_EQ(column.GetCellText(2), u"8.000");
    EXPECT_DOUBLE_EQ(column.GetCellValue(0), 9.874);
    // The rule is bound to choice 0, so under choice 1 the plain conversion returns: 2 × 1000 =
    // 2000.
    volume.selection->SetCurrent(1);
    EXPECT_EQ(column.GetCellText(2), u"2000");
}

TEST(CTableColumnInfo, FormatKindsAndTitleWithUnit) {
    LocaleScope locale("C.UTF-8");
    VolumeUnit volume;
    auto data = CDataSetColumn::Create();
    const double values[] = {12345.0, 0.5};
    data->AddValues(values, 2);
    CTableColumnInfo column(data);
    column.SetColumnNumberFormat(1);
    EXPECT_EQ(column.GetCellText(0), u"12345.0");
    column.SetColumnNumberFormatKind1(2);
    EXPECT_EQ(column.GetCellText(0), u"1.23e+04");
    // Automatic form: 12345 lies above the upper bound of 1000 and takes the exponent, 0.5 lies
    // between the bounds and stays fixed with two decimals.
    column.SetColumnNumberFormatAuto(0.001, 1000.0, 2);
    EXPECT_EQ(column.GetCellText(0), u"1.23e+04");
    EXPECT_EQ(column.GetCellText(1), u"0.50");

    column.title = CTableCellText(u"Pore volume", {});
    EXPECT_EQ(column.GetTitleText(true), u"Pore volume");  // no unit label, nothing added
    column.numericFormat = FixedFormat(volume.units, 2);
    EXPECT_EQ(column.GetTitleText(false), u"Pore volume");
    // The backspace character before the parenthesis is part of the title that GetTitleText
    // builds; code that compares or splits such titles has to allow for it.
    EXPECT_EQ(column.GetTitleText(true), u"Pore volume \b(cm³/g)");
    EXPECT_EQ(column.GetUnitLabel(), u"cm³/g");
}

TEST(CTableColumnInfo, TextCellsExpandTheirPlaceholders) {
    LocaleScope locale("C.UTF-8");
    auto data = CDataSetColumn::Create();
    // The 0 in the placeholder is the index into the cell's value list, and that value brings its
    // own format: 1.5 with two decimals gives 1.50. The cell remains a text, so its numeric value
    // is NaN.
    data->AddCell(CTableCellText(u"mass {%0-v%}", {TFormattedNumeric<double>(GetGenericNumericDesc(2), 1.5)}));
    CTableColumnInfo column(data);
    EXPECT_EQ(column.GetCellText(0), u"mass 1.50");
    EXPECT_TRUE(std::isnan(column.GetCellValue(0)));
}

TEST(CReportTableData, NoticesGoOutOnlyForChanges) {
    CReportPageData page(u"Page");
    CReportTableData* table = page.AddTableItem();
    RecordingView<CReportDataItemBase> view;
    view.Attach(table);
    // Both flags are already on in a new table, so setting them again is no change and sends
    // nothing. Neither title setter is expected to send a notice here either.
    table->SetShowTitle(true);
    table->SetShowColumnHeaders(true);
    table->SetTitle(u"Results");
    table->SetTitleNoNotify(CTableCellText(u"Results", {}));
    EXPECT_TRUE(view.codes.empty());

    table->SetShowTitle(false);
    table->SetShowColumnHeaders(false);
    table->SetWidth(700);
    auto column = table->AddColumn(u"A", CDataSetColumn::Create());
    // One code each for the hidden title, the hidden headings, the width and the added column.
    EXPECT_EQ(view.codes, (Codes{0, 0, 0, 0}));
    EXPECT_EQ(table->GetTitleText(), u"Results");
    EXPECT_EQ(column->width, 100);
    EXPECT_EQ(column->alignment, 0);
    EXPECT_EQ(column->title.GetText(), u"A");
    EXPECT_EQ(table->GetColumn(0), column);
    EXPECT_EQ(table->GetColumn(1), nullptr);
    EXPECT_EQ(table->GetCellStyleSlot(), 4);
    EXPECT_EQ(table->GetContextMenuFlag(), 1);
}

TEST(CReportTableData, ColumnsTakeTheTablesContextWhenAdded) {
    CReportTableData table;
    auto before = table.AddColumn(u"A", CDataSetColumn::Create());
    auto context = CUnitsContext::Create(u"report", {}, {});
    // A column takes over the context at the moment it is added, and later changes do not reach
    // it. Set the context first if placeholders in the columns are to be resolved.
    table.SetPlaceholderContext(context);
    auto after = table.AddColumn(u"B", CDataSetColumn::Create());
    EXPECT_EQ(before->context, nullptr);
    EXPECT_EQ(after->context, context);
}

TEST(CReportTableData, OptionTables) {
    struct Case {
        const char* name;
        bool headings;
        std::vector<int> kinds;  // 1 text, 2 numbers
        bool hideSecond;
        bool option;
    };
    // The first case meets all the conditions: no headings, exactly two columns, both text and
    // both visible. Each of the others breaks a single one, so a failure names the condition at
    // fault.
    const std::vector<Case> cases = {
        {"two text columns", false, {1, 1}, false, true},
        {"headings on", true, {1, 1}, false, false},
        {"three columns", false, {1, 1, 1}, false, false},
        {"a numeric column", false, {1, 2}, false, false},
        {"a hidden column", false, {1, 1}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportTableData table;
        table.SetShowColumnHeaders(c.headings);
        for (int kind : c.kinds) {
            auto data = CDataSetColumn::Create();
            if (kind == 1) data->AddText(u"x");
            const double one = 1.0;
            if (kind == 2) data->AddValues(&one, 1);
            table.AddColumn(u"", data);
        }
        if (c.hideSecond) table.GetColumn(1)->visible = 0;
        EXPECT_EQ(table.IsOptionTable(), c.option);
    }
}

TEST(CReportTableData, SetCellTextReplacesOnlyCellsThatExist) {
    CReportTableData table;
    auto data = CDataSetColumn::Create();
    // The cell starts with a placeholder and a value, to show that SetCellText discards the old
    // values along with the old text.
    data->AddCell(CTableCellText(u"{%0%}", {TFormattedNumeric<double>(GetGenericNumericDesc(1), 2.0)}));
    auto column = table.AddColumn(u"", data);
    table.SetCellText(*column, 0, u"new");
    // Row 1 does not exist, and the call must not append it: the row count stays 1.
    table.SetCellText(*column, 1, u"beyond");
    EXPECT_EQ(data->GetRowCount(), 1u);
    EXPECT_EQ(data->GetCells()[0].GetText(), u"new");
    EXPECT_TRUE(data->GetCells()[0].GetValues().empty());

    auto numbers = CDataSetColumn::Create();
    const double one = 1.0;
    numbers->AddValues(&one, 1);
    // A column of numbers has no text cells to replace, so it must stay numeric instead of being
    // turned into texts.
    table.SetCellText(*table.AddColumn(u"", numbers), 0, u"text");
    EXPECT_TRUE(numbers->IsNumeric());
}

TEST(SplitTextLines, BreaksAtCrLfAndCutsLongLines) {
    const std::u16string hundred(100, u'x');
    // A surrogate pair straddling unit 41 moves whole to the next line.
    const std::u16string pair = std::u16string(40, u'y') + u"\U0001F600" + u"z";
    // Only the piece after the last CR-LF is cut, at 41 units: a hundred characters alone give 41
    // + 41 + 18, but the same hundred closed by a CR-LF stay whole. A lone CR or LF does not break
    // a line, an empty line between two breaks is kept, and a closing break adds no empty line.
    const struct {
        std::u16string text;
        std::vector<std::u16string> lines;
    } cases[] = {
        {hundred, {std::u16string(41, u'x'), std::u16string(41, u'x'), std::u16string(18, u'x')}},
        {u"a\r\n\r\nb", {u"a", u"", u"b"}},
        {u"", {}},
        {u"a\r\n", {u"a"}},
        {u"a\rb\nc", {u"a\rb\nc"}},
        {hundred + u"\r\nb", {hundred, u"b"}},
        {pair, {std::u16string(40, u'y'), u"\U0001F600z"}},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> got;
        for (const CStr& line : SplitTextLines(CStr(c.text))) got.push_back(line.Str());
        EXPECT_EQ(got, c.lines) << CStr(c.text).ToUtf8();
    }
    // A long tail after the last CR-LF: every cut line is whole and in order.
    const std::u16string tail = u"head\r\n" + std::u16string(400000, u'x') + u"\r";
    const std::vector<CStr> lines = SplitTextLines(CStr(tail));
    // The tail has 400001 units; adding 40 before dividing by 41 rounds up, giving 9757 lines, and
    // the head makes 9758. The last line holds the remaining 5 units, four letters and the CR.
    ASSERT_EQ(lines.size(), 1 + (400001 + 40) / 41);
    EXPECT_EQ(lines.front().Str(), u"head");
    EXPECT_EQ(lines[1].Str(), std::u16string(41, u'x'));
    EXPECT_EQ(lines.back().Str(), std::u16string(400001 % 41 - 1, u'x') + u"\r");
    // The bound lies between six lines, which are not yet many, and seven, which are.
    EXPECT_FALSE(HasManyLines(SplitReportLines(u"1\r\n2\r\n3\r\n4\r\n5\r\n6")));
    EXPECT_TRUE(HasManyLines(SplitReportLines(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7")));
}

TEST(AddLinesTable, OneUntitledTextColumnWithoutHeadings) {
    CReportPageData page(u"Page");
    CReportTableData* table = AddLinesTable(page, {CStr(u"first"), CStr(u"second")});
    EXPECT_EQ(page.GetItemCount(), 1u);
    EXPECT_EQ(table->GetTitle().GetText(), CStr(10340u));
    // Were the text resource missing, both sides of the comparison above would be empty and still
    // equal; this check rules that out.
    EXPECT_FALSE(table->GetTitle().GetText().IsEmpty());
    EXPECT_TRUE(ItemRectEquals(table->GetRect(), MakeItemRect(75, 0, 775, 50)));
    EXPECT_TRUE(table->HasNoPlacementLinks());
    EXPECT_FALSE(table->IsShowColumnHeaders());
    ASSERT_EQ(table->GetColumnCount(), 1u);
    auto column = table->GetColumn(0);
    EXPECT_EQ(column->width, 500);
    EXPECT_EQ(column->alignment, 0);
    EXPECT_TRUE(column->title.GetText().IsEmpty());
    EXPECT_EQ(column->GetCellText(1), u"second");
}

} // namespace
