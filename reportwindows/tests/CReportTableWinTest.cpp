// The table window: decimal alignment, missing numbers, headings with breaks, side-by-side
// blocks, headings kept in view, sheets, the text and tab-separated exports, the context menu.
#include "ReportWindowsFixture.h"

#include "foundation/QuantityTypes.h"
#include "platform/sys/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportNumberText.h"
#include "report/model/ReportStyleFont.h"
#include "reportwindows/CReportTableWin.h"
#include "resources/ids/ReportWindows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Ink(unsigned long c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }

// The columns of the bitmap's rows [top, bottom) that hold dark pixels: first and last, -1 if none.
std::pair<int, int> InkSpan(const ui::Bitmap& b, int top, int bottom, int left = 0, int right = -1) {
    if (right < 0) right = b.GetSize().cx;
    int first = -1, last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (Ink(b.GetPixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

class TableWinTest : public ReportWindowsTest {
protected:
    std::shared_ptr<CTableColumnInfo> TextColumn(const char16_t* title, std::vector<std::u16string> cells, int alignment = 0,
                                                 int width = 100) {
        auto data = CDataSetColumn::Create();
        for (const auto& c : cells) data->AddText(CStr(c));
        auto column = table_.AddColumn(CStr(title), data);
        column->alignment = alignment;
        column->width = width;
        return column;
    }
    std::shared_ptr<CTableColumnInfo> NumberColumn(const char16_t* title, std::vector<double> values, int alignment, int width = 200) {
        auto data = CDataSetColumn::Create();
        data->AddValues(values.data(), values.size());
        auto column = table_.AddColumn(CStr(title), data);
        column->alignment = alignment;
        column->width = width;
        column->SetColumnNumberFormat(1);
        return column;
    }
    CReportTableWin& Window(int left = 0, int top = 0, int right = 699, int bottom = 300) {
        table_.SetRect(MakeItemRect(left, top, right, bottom), false);
        EXPECT_TRUE(window_.CreateItemWindow(&table_, &host_));
        window_.OnItemUpdate(0);
        return window_;
    }
    std::wstring Text() {
        std::wostringstream out;
        window_.WriteText(out);
        return out.str();
    }

    CReportTableData table_;
    CReportTableWin window_;
};

TEST_F(TableWinTest, CentredNumbersAlignOnTheirDecimalPoint) {
    auto column = NumberColumn(u"Volume", {12.5, 3.0, kNaN}, COLUMN_ALIGN_CENTRE);
    CReportTableWin& w = Window();
    ASSERT_NE(column->GetCellText(0).Str().find(u"12.5"), std::u16string::npos);
    ASSERT_NE(column->GetCellText(1).Str().find(u"3.0"), std::u16string::npos);
    ui::Bitmap b(200, 60);
    {
        ui::DC dc(b);
        dc.SetTextColor(0);
        for (int row = 0; row < 3; ++row) w.DrawTableCell(dc, {0, row * 20, 200, row * 20 + 20}, *column, row);
    }
    // "12" ends at the middle (100), ".5" starts there.
    const auto before = InkSpan(b, 0, 20, 0, 100), after = InkSpan(b, 0, 20, 100, 200);
    EXPECT_GE(before.second, 90);
    EXPECT_LT(before.second, 100);
    EXPECT_GE(after.first, 100);
    EXPECT_LE(after.first, 104);
    EXPECT_LT(after.second, 120);
    // "3" before the middle, ".0" after; the missing number draws nothing.
    EXPECT_GE(InkSpan(b, 20, 40, 0, 100).second, 90);
    EXPECT_EQ(InkSpan(b, 40, 60), std::make_pair(-1, -1));
    // A missing number measures nothing either.
    ui::Bitmap probe(1, 1);
    ui::DC dc(probe);
    EXPECT_EQ(w.MeasureTableCell(dc, {0, 0, 200, 0}, *column, 2), 0);
    EXPECT_GT(w.MeasureTableCell(dc, {0, 0, 200, 0}, *column, 0), 0);
}

TEST_F(TableWinTest, NumberRowsAreOneLineUnlessTheyWrapInTheirColumn) {
    // Left-aligned numbers: measured, not aligned. In a wide column each row is one line (a
    // missing number none); squeezed to a tenth of an inch, a long number overflows its column
    // on one line rather than read as several numbers.
    auto column = NumberColumn(u"A", {1.5, 123456789.25, kNaN, 3.0}, COLUMN_ALIGN_LEFT);
    CReportTableWin& w = Window();
    const std::vector<int> wide = w.GetRowOffsets();
    ASSERT_EQ(wide.size(), 5u);
    const int line = wide[1] - wide[0];
    EXPECT_GT(line, 0);
    EXPECT_EQ(std::vector<int>({wide[2] - wide[1], wide[3] - wide[2], wide[4] - wide[3]}), std::vector<int>({line, 0, line}));
    column->width = 16;
    w.OnItemUpdate(0);
    const std::vector<int>& narrow = w.GetRowOffsets();
    EXPECT_EQ(narrow[2] - narrow[1], line);
    EXPECT_EQ(narrow[3] - narrow[2], 0);
}

TEST_F(TableWinTest, TextExportAndTabSeparatedRows) {
    table_.SetTitle(CStr(u"T"));
    TextColumn(u"Name", {u"a", u"bb"}, COLUMN_ALIGN_LEFT);
    TextColumn(u"Qty", {u"1", u"22"}, COLUMN_ALIGN_RIGHT);
    TextColumn(u"Mid", {u"x"}, COLUMN_ALIGN_CENTRE);
    Window();
    EXPECT_EQ(Text(), L"          T\r\n"
                      L"\r\n"
                      L"  Name    Qty    Mid  \r\n"
                      L"  ----    ---    ---  \r\n"
                      L"  a         1     x   \r\n"
                      L"  bb       22         \r\n");
    std::wostringstream tabs;
    window_.WriteTabSeparated(tabs);
    EXPECT_EQ(tabs.str(), L"a\t1\tx\nbb\t22\t\n");
}

TEST_F(TableWinTest, TextExportEdges) {
    // A title longer than all columns starts with a single blank; a missing number writes
    // blanks; a heading of several words breaks into lines of whole words.
    table_.SetTitle(CStr(u"Pore volumes of the sample"));
    NumberColumn(u"V", {1.5, kNaN}, COLUMN_ALIGN_RIGHT);
    TextColumn(u"Relative pressure\bat the point", {u"0.10", u"0.20"}, COLUMN_ALIGN_LEFT);
    Window();
    const std::wstring text = Text();
    EXPECT_EQ(text.substr(0, 28), L" Pore volumes of the sample\r");
    std::wistringstream lines(text);
    std::wstring line;
    std::vector<std::wstring> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_GE(all.size(), 7u);
    const std::wstring missing = all.back();
    EXPECT_EQ(missing.substr(0, 7), L"       ") << "the missing number leaves blanks";
    EXPECT_NE(missing.find(L"0.20"), std::wstring::npos);
    int headingLines = 0;
    for (const auto& l : all)
        if (l.find(L"Relative") != std::wstring::npos || l.find(L"point") != std::wstring::npos) ++headingLines;
    EXPECT_GE(headingLines, 2);
}

TEST_F(TableWinTest, HeadingBreakMarkGivesTwoLinesOnScreenAndPaper) {
    auto column = TextColumn(u"Relative pressure", {u"1"}, COLUMN_ALIGN_LEFT, 300);
    CReportTableWin& w = Window();
    const int one = w.GetHeaderHeight();
    column->title = CTableCellText(CStr(u"Relative\bpressure"), {});
    w.LayoutTable(nullptr);
    const int lineHeight = w.GetHeaderHeight() - one;
    EXPECT_GT(lineHeight, 8);
    ui::Bitmap paper(10, 10);
    ui::DC printer(paper, ui::DeviceCaps::TestPrinter());
    w.LayoutTable(&printer);
    const int printed = w.GetHeaderHeight();
    column->title = CTableCellText(CStr(u"Relative pressure"), {});
    w.LayoutTable(&printer);
    EXPECT_GT(printed - w.GetHeaderHeight(), 6 * lineHeight / 2);  // one more line at 600 dpi
}

// A one-word heading wider than its column keeps its start: the narrow column shows the first
// part of what the wide column shows whole.
TEST_F(TableWinTest, AHeadingWiderThanItsColumnIsCutAtItsEnd) {
    auto column = TextColumn(u"log(Po/P)^2.60663", {u"1"}, COLUMN_ALIGN_CENTRE, 400);
    CReportTableWin& w = Window();
    const auto profile = [&](int width) {
        column->width = width;
        w.LayoutTable(nullptr);
        ui::Bitmap b(400, 80);
        {
            ui::DC dc(b);
            w.DrawColumnHeaders(dc, 0, 0, 0, 1, false);
        }
        // Above the underline: the heading's own ink, column by column.
        const int bottom = w.GetHeaderHeight() - (96 / 16 + 1) - 2;
        std::vector<bool> ink;
        for (int x = 0; x < 400; ++x) ink.push_back(InkSpan(b, 0, bottom, x, x + 1).first >= 0);
        return ink;
    };
    const std::vector<bool> whole = profile(400), cut = profile(50);
    const auto first = [](const std::vector<bool>& ink) { return std::find(ink.begin(), ink.end(), true) - ink.begin(); };
    const auto wholeStart = first(whole), cutStart = first(cut);
    ASSERT_LT(wholeStart, 400);
    ASSERT_LT(cutStart, 10);
    const int shown = (50 - 6) * 96 / 100;
    int compared = 0;
    for (auto x = cutStart; x < shown - 1; ++x, ++compared)
        EXPECT_EQ(cut[static_cast<std::size_t>(x)], whole[static_cast<std::size_t>(wholeStart - cutStart + x)]) << x;
    EXPECT_GT(compared, 30);
    // Nothing beyond the column.
    EXPECT_EQ(std::find(cut.begin() + shown, cut.end(), true), cut.end());
}

TEST_F(TableWinTest, SideBySideBlocksAndHeadingsAtTheTopOfTheBand) {
    table_.SetSideBySide(true);
    table_.SetTitle(CStr(u"Isotherm"));
    std::vector<double> values;
    for (int i = 0; i < 100; ++i) values.push_back(i / 10.0);
    NumberColumn(u"P/Po", values, COLUMN_ALIGN_CENTRE, 100);
    NumberColumn(u"Quantity", values, COLUMN_ALIGN_CENTRE, 100);
    CReportTableWin& w = Window(0, 0, 699, 2000);
    EXPECT_EQ(w.GetBlocks(), 3);
    EXPECT_EQ(w.RowsPerBlock(), 34);
    EXPECT_EQ(w.GetBlockGap(), (672 % 192) / 2);
    EXPECT_EQ(w.GetLeftMargin(), (672 - 2 * w.GetBlockGap() - 3 * 192) / 2);
    w.FitToContent();
    const int rows = w.GetRowHeight();
    EXPECT_EQ(w.GetItemRectPixels().Height(), w.GetTitleHeight() + w.GetHeaderHeight() + 34 * rows + 2 * 4 + 4);

    // Scrolled by 200 pixels: the heading's underline sits at the top of the band.
    ui::test::ProcessPending();
    w.SetVisibleBand(200, 120, 0, 600);
    ui::Bitmap b(680, 400);
    {
        ui::DC dc(b);
        w.PaintTable(dc);
    }
    const int underline = 200 + w.GetHeaderHeight() - (96 / 16 + 1) - 1;
    EXPECT_TRUE(Ink(b.GetPixel(w.GetLeftMargin() + 20, underline))) << underline;
    // Each block has its heading.
    EXPECT_TRUE(Ink(b.GetPixel(w.GetLeftMargin() + 2 * (192 + w.GetBlockGap()) + 20, underline)));
}

TEST_F(TableWinTest, EmptyTableSaysSoOnScreen) {
    table_.SetShowTitle(false);
    table_.SetShowColumnHeaders(false);
    TextColumn(u"Name", {}, COLUMN_ALIGN_LEFT);
    CReportTableWin& w = Window(0, 0, 699, 100);
    ui::test::ProcessPending();
    ui::Bitmap b(680, 110);
    {
        ui::DC dc(b);
        w.PaintTable(dc);
    }
    // At the top, centred across the item.
    const auto span = InkSpan(b, 0, 110);
    ASSERT_GE(span.first, 0);
    EXPECT_NEAR((span.first + span.second) / 2, 672 / 2, 12);
}

// The notice names the table it stands for; a table without columns is a heading and has no rows
// to miss; on paper the notice stands in the table's own place on the sheet, below its title.
TEST_F(TableWinTest, AnEmptyTableSaysSoByNameInItsPlaceAndAHeadingSaysNothing) {
    CReportTableWin& w = Window(0, 0, 699, 100);
    EXPECT_EQ(w.GetNoRowsNotice(), CStr(res::IDS_REPORT_TABLE_NO_ROWS));
    table_.SetTitle(CStr(u"Results"));
    table_.SetShowColumnHeaders(false);
    w.OnItemUpdate(0);
    EXPECT_EQ(w.GetNoRowsNotice().ToUtf8(), "The table \"Results\" has no rows.");

    // A heading: its title alone, nothing below it.
    ui::test::ProcessPending();
    ui::Bitmap screen(680, 110);
    {
        ui::DC dc(screen);
        w.PaintTable(dc);
    }
    ASSERT_GT(w.GetTitleHeight(), 0);
    EXPECT_GE(InkSpan(screen, 0, w.GetTitleHeight()).first, 0) << "the title";
    EXPECT_EQ(InkSpan(screen, w.GetTitleHeight(), 110).first, -1) << "nothing under a heading";

    // A table with a column and no rows, 5 inches down the sheet: title and notice below that.
    TextColumn(u"Name", {}, COLUMN_ALIGN_LEFT);
    table_.SetRect(MakeItemRect(0, 500, 699, 600), false);
    ui::Bitmap paper(850, 1100);
    ui::DC dc(paper, ui::DeviceCaps{100, 100, ui::DT_RASPRINTER, 2});
    const ui::Rect band{0, 100, 850, 1000};
    w.PaginateForPrint(dc, {0, 0, 850, 1100}, band);
    ASSERT_EQ(w.GetSlices().size(), 1u);
    const ui::Rect printed = w.PrintPage(dc, static_cast<int>(w.GetSlices()[0].page), band);
    EXPECT_EQ(printed.top, 500);
    EXPECT_EQ(InkSpan(paper, 0, printed.top).first, -1) << "nothing above the table";
    const int below = printed.top + w.GetTitleHeight();
    EXPECT_GT(printed.bottom, below) << "room for the notice";
    EXPECT_GE(InkSpan(paper, below, printed.bottom).first, 0) << "the notice under the title";
    EXPECT_EQ(InkSpan(paper, printed.bottom, 1100).first, -1);
}

TEST_F(TableWinTest, SheetsRepeatTitleAndHeadingsAndRowsMoveWhenTheyDoNotFit) {
    table_.SetTitle(CStr(u"Data"));
    std::vector<std::u16string> cells;
    for (int i = 0; i < 90; ++i) cells.push_back(u"row " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
    TextColumn(u"Name", cells, COLUMN_ALIGN_LEFT, 300);
    CReportTableWin& w = Window(0, 0, 699, 1000);
    ui::Bitmap paper(850, 1100);
    ui::DC dc(paper, ui::DeviceCaps{100, 100, ui::DT_RASPRINTER, 2});
    const ui::Rect page{0, 0, 850, 1100};

    // Placed near the sheet's bottom: title, headings and two rows do not fit, so the table
    // starts on the next sheet at the band's top.
    table_.SetRect(MakeItemRect(0, 950, 699, 1950), false);
    const ui::Rect band{0, 100, 850, 1000};
    unsigned last = w.PaginateForPrint(dc, page, band);
    const auto& slices = w.GetSlices();
    ASSERT_GE(slices.size(), 1u);
    EXPECT_EQ(slices[0].page, 1u);
    EXPECT_EQ(slices[0].rect.top, band.top);
    EXPECT_EQ(slices[0].firstRow, 0);
    EXPECT_EQ(last, slices.back().page);
    for (std::size_t i = 1; i < slices.size(); ++i) {
        EXPECT_EQ(slices[i].firstRow, slices[i - 1].endRow);
        EXPECT_LT(slices[i].firstRow, slices[i].endRow) << "no sheet without rows";
    }

    // A row that ends exactly at the band's bottom stays; one unit less of band moves it.
    table_.SetRect(MakeItemRect(0, 0, 699, 1000), false);
    const ui::Rect tall{0, 0, 850, 100000};
    w.PaginateForPrint(dc, page, tall);
    const int top = w.GetSlices()[0].rect.top;
    const int heads = w.GetTitleHeight() + w.GetHeaderHeight();
    const int end10 = top + heads + w.GetRowOffsets()[10];
    w.PaginateForPrint(dc, page, {0, 0, 850, end10});
    EXPECT_EQ(w.GetSlices()[0].endRow, 10);
    w.PaginateForPrint(dc, page, {0, 0, 850, end10 - 1});
    EXPECT_EQ(w.GetSlices()[0].endRow, 9);

    // The second sheet repeats the title at the band's top.
    table_.SetRect(MakeItemRect(0, 950, 699, 1950), false);
    w.PaginateForPrint(dc, page, band);
    ASSERT_GE(w.GetSlices().size(), 2u);
    const ui::Rect second = w.PrintPage(dc, static_cast<int>(w.GetSlices()[1].page), band);
    EXPECT_EQ(second.top, band.top);
    EXPECT_GE(InkSpan(paper, band.top, band.top + w.GetTitleHeight()).first, 0);
}

TEST_F(TableWinTest, ARowTallerThanTheBandGetsASheetOfItsOwn) {
    std::u16string lines;
    for (int i = 0; i < 60; ++i) lines += u"line\n";
    TextColumn(u"Name", {u"short", lines, u"after"}, COLUMN_ALIGN_LEFT, 300);
    CReportTableWin& w = Window(0, 0, 699, 1000);
    ui::Bitmap paper(10, 10);
    ui::DC dc(paper, ui::DeviceCaps{100, 100, ui::DT_RASPRINTER, 2});
    w.PaginateForPrint(dc, {0, 0, 850, 1100}, {0, 0, 850, 300});
    const auto& slices = w.GetSlices();
    ASSERT_EQ(slices.size(), 3u);
    for (const SPrintSlice& s : slices) EXPECT_LT(s.firstRow, s.endRow) << "sheet " << s.page;
    EXPECT_EQ(slices[1].firstRow, 1);
    EXPECT_EQ(slices[1].rect.bottom, 300) << "cut at the band";
}

TEST_F(TableWinTest, FitTextToWidth) {
    ui::Bitmap b(1, 1);
    ui::DC dc(b);
    const CStr word(u"Adsorptionisotherm");
    // No width (a column under 6/100 inch) leaves the text as it is.
    EXPECT_EQ(CReportTableWin::FitTextToWidth(word, dc, 0), word);
    EXPECT_EQ(CReportTableWin::FitTextToWidth(word, dc, -5), word);
    EXPECT_EQ(CReportTableWin::FitTextToWidth(word, dc, 1000), word);
    // A word wider than the column is cut into pieces DrawText can break at.
    const CStr cut = CReportTableWin::FitTextToWidth(word, dc, dc.GetTextExtent(word.Str()).cx / 2);
    EXPECT_GE(std::count(cut.Str().begin(), cut.Str().end(), u' '), 2);
    EXPECT_EQ(cut.Str().back(), u' ');
    // A number is never cut: two pieces would read as two numbers.
    for (const char16_t* number : {u"0.123456789", u"-1.5e+07", u"1,234.5"}) {
        const CStr fitted = CReportTableWin::FitTextToWidth(CStr(number), dc, 3);
        EXPECT_EQ(fitted.Str(), std::u16string(number) + u" ");
    }
    const CStr notANumber(u"e1234567890123");
    const std::u16string pieces = CReportTableWin::FitTextToWidth(notANumber, dc, dc.GetTextExtent(notANumber.Str()).cx / 2).Str();
    EXPECT_GE(std::count(pieces.begin(), pieces.end(), u' '), 2);
    EXPECT_EQ(CReportTableWin::SplitWords(CStr(u"  a b  "), u" ").size(), 2u);
    EXPECT_TRUE(CReportTableWin::SplitWords(CStr(), u" ").empty());
}

// A relative pressure with 9 decimals in a 0.90-in column (the BET point table's) fits on one
// line in the default style's cell font, on screen and on a 600-dpi printer: the style's face
// draws in its metric-compatible family.
TEST_F(TableWinTest, NineDecimalPressuresFitTheirColumnOnScreenAndPaper) {
    const SNumericFormat& format = DPressureRel::Descriptor().format;
    ui::Bitmap b(10, 10);
    for (const ui::DeviceCaps& caps : {ui::DeviceCaps{}, ui::DeviceCaps::TestPrinter()}) {
        ui::DC dc(b, caps);
        SStyleFontSelection font;
        SelectReportStyleFont(font, table_.GetCellStyleSlot(), dc);
        const int width = (90 - 6) * dc.GetDeviceCaps(ui::LOGPIXELSX) / 100;
        for (double p : {0.000012345, 0.123456789, 0.987654321}) {
            const CStr text = FormatNumberText(format, p);
            ASSERT_EQ(text.Str().size(), 11u);
            EXPECT_LT(dc.GetTextExtent(text.Str()).cx, width) << caps.logPixelsX << " " << text.ToUtf8();
            EXPECT_EQ(CReportTableWin::FitTextToWidth(text, dc, width), text);
        }
        RestoreReportStyleFont(font);
    }
}

TEST_F(TableWinTest, ShiftF10OpensTheCopyMenuOnSelectableTablesOnly) {
    TextColumn(u"Name", {u"a", u"b"}, COLUMN_ALIGN_LEFT);
    CReportTableWin& w = Window(0, 0, 699, 100);
    table_.SetSelectable(false);
    ui::test::Focus(w.GetHandle());
    ui::test::PressKey(0x79, true);
    EXPECT_EQ(w.GetShownMenu(), 0u);

    // Nor when the item withholds its menu.
    table_.SetSelectable(true);
    table_.SetContextMenuFlag(0);
    ui::test::Focus(w.GetHandle());
    ui::test::PressKey(0x79, true);
    EXPECT_EQ(w.GetShownMenu(), 0u);

    table_.SetContextMenuFlag(1);
    ui::test::Focus(w.GetHandle());
    ui::test::PressKey(0x79, true);
    ASSERT_NE(w.GetShownMenu(), 0u);
    const ui::Rect screen = w.GetWindowRect();
    EXPECT_EQ(w.GetMenuPoint().x, screen.left);
    EXPECT_EQ(w.GetMenuPoint().y, screen.top);
    ui::SetClipboardText(u"before");
    ASSERT_TRUE(ui::test::ChoosePopupItem(w, w.GetShownMenu(), res::ID_REPORT_TABLE_COPY));
    ui::test::ProcessPending();
    EXPECT_EQ(ui::GetClipboardText(), sys::WideToUtf16(Text()));
}

TEST_F(TableWinTest, CellTextOfTextColumnsOnly) {
    TextColumn(u"Name", {u"a"}, COLUMN_ALIGN_LEFT);
    NumberColumn(u"V", {1.0}, COLUMN_ALIGN_LEFT);
    CReportTableWin& w = Window();
    w.SetCellText(0, 0, CStr(u"Page 1 of 2"));
    EXPECT_EQ(w.GetCellText(0, 0), u"Page 1 of 2");
    EXPECT_EQ(w.GetCellText(0, 1), u"");
    EXPECT_EQ(w.GetCellText(5, 0), u"");
    EXPECT_EQ(w.GetCellText(0, 9), u"");
}

} // namespace
