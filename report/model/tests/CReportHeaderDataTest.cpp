/*
 * Builds page headers under a temporary report style and checks their rectangles, table columns,
 * cell texts and the codes sent to an attached view. The style is shared state reached through
 * GetReportStyle(), so a test changes it before AddHeaderItem(), or calls ApplyStyleHeader()
 * afterwards to make the header read it again. Rectangles include both edges, so 75 to 774 is 700
 * wide, and an inch in the style becomes 100 units. The text item tests need no files; the header
 * tests share a fixture that first writes a logo to disk.
 */
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportStyle.h"
#include "report/model/tests/CStrPrinter.h"
#include "report/model/tests/RecordingView.h"

#include "foundation/CUnitsContext.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<std::int32_t>;

// Reads a column as far as its own row count, since columns of one table may differ in length. If
// GetColumn() yields nothing the result is empty, the same as for a column without rows, so check
// GetColumnCount() where the difference matters.
std::vector<CStr> Cells(const CReportTableData& table, std::size_t column) {
    std::vector<CStr> cells;
    auto info = table.GetColumn(column);
    for (std::size_t row = 0; info && row < info->data->GetRowCount(); ++row) cells.push_back(info->GetCellText(row));
    return cells;
}

TEST(CReportTextData, HeightFollowsTheFontSizeOfItsSlot) {
    ScopedReportStyle style;
    // Rounding comes after the multiplication: at size 13 one line is 26 high but three are 79,
    // not 3 x 26 = 78. Zero lines give height 0, which with inclusive edges puts the bottom one
    // unit above the top.
    const struct {
        std::int32_t size;
        std::uint16_t lines;
        std::int32_t height;
    } cases[] = {{13, 1, 26}, {13, 3, 79}, {16, 1, 28}, {16, 3, 84}, {14, 2, 55}, {13, 0, 0}};
    for (const auto& c : cases) {
        GetReportStyle().fonts[1].size = c.size;
        CReportTextData text;
        text.SetRect(MakeItemRect(75, 40, 774, 40), false);
        RecordingView<CReportDataItemBase> view;
        view.Attach(&text);
        text.SetHeightForLines(c.lines);
        EXPECT_EQ(text.GetHeight(), c.height) << c.size << " x " << c.lines;
        EXPECT_EQ(text.GetRect().top, 40);
        EXPECT_EQ(text.GetWidth(), 700);
        // The item starts with top and bottom both at 40, which is already height 1. Code 2
        // reports a changed size, so a height of 1 would send nothing; the heights listed all
        // differ from 1 and send it once.
        EXPECT_EQ(view.codes, (c.height == 1 ? Codes{} : Codes{2}));
    }
    // A size no font has (a negative one read from a file) saturates instead of overflowing.
    EXPECT_EQ(TextHeightForLines(static_cast<std::uint32_t>(-5), 65535), std::numeric_limits<std::int32_t>::max());
    // Taken as unsigned, -5 is 4294967291, so seven lines already give the largest height. The
    // bottom has to stop at the 32-bit maximum as well, because adding such a height to a top of
    // 100 would overflow.
    GetReportStyle().fonts[1].size = -5;
    CReportTextData text;
    text.SetRect(MakeItemRect(0, 100, 10, 100), false);
    text.SetHeightForLines(7);
    EXPECT_EQ(text.GetRect().bottom, std::numeric_limits<std::int32_t>::max());
}

TEST(CReportTextData, SettersNotifyAndTextExpandsItsPlaceholders) {
    // The expected 0.250 needs a point as its decimal sign, so the locale is fixed before the
    // number is formatted.
    LocaleScope locale("C.UTF-8");
    CReportTextData text;
    RecordingView<CReportDataItemBase> view;
    view.Attach(&text);
    text.SetText(CTableCellText(u"Mass {%0-v%} g", {TFormattedNumeric<double>(GetGenericNumericDesc(3), 0.25)}));
    text.SetAlignCenter();
    text.SetAlignLeft();
    text.SetMarkA(1);
    text.SetMarkB(1);
    text.SetPlaceholderContext(CUnitsContext::Create(u"x", {}, {}));
    // One code 0 for each of the six calls: the notices are not merged.
    EXPECT_EQ(view.codes, (Codes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(text.GetDisplayText(), u"Mass 0.250 g");
    EXPECT_EQ(text.GetStyleSlot(), 1);
}

// The page is a fixture member, so it is constructed before SetUp() and destroyed after
// TearDown(). Headers are therefore added in the test body, when style and logo file are in place,
// and those left on the page outlive both.
class HeaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = sys::MakeTempFolder("", "header");
        logo = folder + "vhtlogo.emf";
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a header looks at the file. They do not begin with BM, which makes the logo
        // a metafile.
        std::ofstream(logo, std::ios::binary) << "EMF!";
        style = std::make_unique<ScopedReportStyle>(CStr(), CStr::FromUtf8(logo));
    }
    void TearDown() override {
        style.reset();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::string logo;
    std::unique_ptr<ScopedReportStyle> style;
    CReportPageData page{u"Page"};
};

TEST_F(HeaderFixture, ConstructionLaysOutItsParts) {
    CReportHeaderData* header = page.AddHeaderItem();
    // The header itself starts one unit high, while its parts already reach from 25 to 50.
    EXPECT_TRUE(ItemRectEquals(header->GetRect(), MakeItemRect(75, 25, 775, 25)));
    EXPECT_TRUE(header->IsSelectable());
    const auto& parts = header->GetParts();
    EXPECT_EQ(parts[0], header->GetLogo());
    EXPECT_EQ(parts[1], header->GetTitleItem());
    EXPECT_EQ(parts[5], header->GetCommentItem());
    EXPECT_EQ(parts[7], header->GetPrepTable());
    // Index 0 is left out because the logo has a narrower rectangle of its own.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        EXPECT_FALSE(parts[i]->IsSelectable()) << i;
        EXPECT_TRUE(ItemRectEquals(parts[i]->GetRect(), MakeItemRect(75, 25, 775, 50))) << i;
    }
    // The default style: 2.0 x 0.25 in, centred on the content band.
    EXPECT_FALSE(parts[0]->IsSelectable());
    EXPECT_TRUE(ItemRectEquals(header->GetLogo()->GetRect(), MakeItemRect(325, 25, 525, 50)));
    EXPECT_TRUE(header->IsShowLogo());
    EXPECT_TRUE(header->IsShowTitle());
    EXPECT_TRUE(header->GetLogo()->IsMetafile());
    EXPECT_EQ(header->GetTitleItem()->GetStyleSlot(), 2);
    EXPECT_EQ(header->GetTitleItem()->GetAlignment(), 1);

    // The identity widths 250 + 250 + 100 + 100 fill the band of 700, while the field table takes
    // 670 and leaves 30 free. The preparation table has no columns until SetPrepColumns() is
    // called.
    const struct {
        CReportTableData* table;
        std::vector<std::int32_t> widths, alignments;
        std::vector<const char16_t*> titles;
    } tables[] = {
        {header->GetIdentityTable(), {250, 250, 100, 100}, {0, 0, 2, 2}, {u"", u"", u"", u""}},
        {header->GetLabelValueTable(), {175, 525}, {2, 0}, {u"Table2Col1", u"Table2Col2"}},
        {header->GetFieldTable(), {135, 200, 135, 200}, {2, 0, 2, 0}, {u"Table3Col1", u"Table3Col2", u"Table3Col3", u"Table3Col4"}},
        {header->GetLineTable(), {700}, {0}, {u"Table4Col1"}},
        {header->GetPrepTable(), {}, {}, {}},
    };
    for (const auto& t : tables) {
        EXPECT_EQ(t.table->GetCellStyleSlot(), 10);
        EXPECT_FALSE(t.table->IsShowColumnHeaders());
        EXPECT_FALSE(t.table->IsShowTitle());
        // A wrong count must end the test here, since the loop below dereferences GetColumn(i) for
        // each expected width.
        ASSERT_EQ(t.table->GetColumnCount(), t.widths.size());
        for (std::size_t i = 0; i < t.widths.size(); ++i) {
            EXPECT_EQ(t.table->GetColumn(i)->width, t.widths[i]);
            EXPECT_EQ(t.table->GetColumn(i)->alignment, t.alignments[i]);
            EXPECT_EQ(t.table->GetColumn(i)->title.GetText(), t.titles[i]);
        }
    }
    // One row with empty text, not an absence of rows: that would give an empty vector.
    EXPECT_EQ(Cells(*header->GetIdentityTable(), 3), std::vector<CStr>{CStr()});
}

TEST_F(HeaderFixture, TheLogoFollowsTheStyleUntilAReportSetsItsTitle) {
    GetReportStyle().header.logoWidth.Set(3.0);
    GetReportStyle().header.logoHeight.Set(0.5);
    GetReportStyle().header.title = u"Lab 4";
    CReportHeaderData* header = page.AddHeaderItem();
    // The band from 75 to 775 has its centre at 425. A logo of 3.0 in is 300 units wide, so it
    // runs from 275 to 575, and 0.5 in makes it end 50 below the top.
    EXPECT_TRUE(ItemRectEquals(header->GetLogo()->GetRect(), MakeItemRect(275, 25, 575, 75)));
    EXPECT_EQ(header->GetTitleItem()->GetDisplayText(), u"Lab 4");

    // A logo file that is not there hides the logo whatever the flag says.
    GetReportStyle().header.logoFile = CStr::FromUtf8(folder + "gone.emf");
    header->ApplyStyleHeader();
    EXPECT_FALSE(header->IsShowLogo());
    // Hiding the logo leaves its rectangle as it was.
    EXPECT_TRUE(ItemRectEquals(header->GetLogo()->GetRect(), MakeItemRect(275, 25, 575, 75)));

    // An empty report title hides title and logo for good.
    GetReportStyle().header.logoFile = CStr::FromUtf8(logo);
    header->SetTitle(CStr());
    // The file exists again, so only the title set by the report can keep the logo hidden when the
    // style is applied once more.
    header->ApplyStyleHeader();
    EXPECT_TRUE(header->IsReportTitleSet());
    EXPECT_FALSE(header->IsShowTitle());
    EXPECT_FALSE(header->IsShowLogo());
    // A later title that is not empty brings the title back, but not the logo.
    header->SetTitle(u"BET report");
    EXPECT_TRUE(header->IsShowTitle());
    EXPECT_FALSE(header->IsShowLogo());
    EXPECT_EQ(header->GetTitleItem()->GetDisplayText(), u"BET report");
}

// Every page has a header with the same logo: the bitmap is read once and kept until the last
// header showing it goes.
TEST_F(HeaderFixture, HeadersShareOneCopyOfABitmapLogo) {
    std::string bitmap(70, '\0');
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    // Pairs of byte offset and value. The header fields are little-endian and these values are
    // below 256, so setting the low byte is enough. The 70 bytes are 54 of headers and two rows of
    // 8: two pixels take 6 bytes, padded to a multiple of 4.
    const unsigned char fields[][2] = {{10, 54}, {14, 40}, {18, 2}, {22, 2}, {26, 1}, {28, 24}};
    for (const auto& f : fields) bitmap[f[0]] = static_cast<char>(f[1]);
    const std::string path = folder + "logo.emf";  // a bitmap whatever its name says
    std::ofstream(path, std::ios::binary) << bitmap;
    GetReportStyle().header.logoFile = CStr::FromUtf8(path);
    CReportPageData other(u"Other");
    CReportHeaderData* first = page.AddHeaderItem();
    CReportHeaderData* second = other.AddHeaderItem();
    ASSERT_TRUE(first->GetLogo()->IsBitmap());
    const std::uint8_t* bits = first->GetLogo()->GetBitmapBits();
    ASSERT_NE(bits, nullptr);
    // Equal addresses prove the sharing; equal content would also pass with two separate copies.
    EXPECT_EQ(second->GetLogo()->GetBitmapBits(), bits);
    // This destroys the first header, so its pointer must not be used from here on. The bits stay
    // valid because the header on the other page still uses them.
    page.ClearItems();
    EXPECT_EQ(second->GetLogo()->GetBitmapBits(), bits);
    EXPECT_NE(second->GetLogo()->GetBitmapInfo(), nullptr);
}

TEST_F(HeaderFixture, FieldsFillTheLeftPairFirstAndStopAtTenRows) {
    CReportHeaderData* header = page.AddHeaderItem();
    for (int i = 0; i < 3; ++i) header->AddField(CStr::FromUtf8("L" + std::to_string(i)), CStr::FromUtf8("V" + std::to_string(i)));
    // Fields alternate between the left pair, columns 0 and 1, and the right pair, columns 2 and
    // 3. Three fields leave the second row half filled, and that row is not counted yet.
    EXPECT_EQ(header->GetFieldRows(), 1);
    EXPECT_EQ(Cells(*header->GetFieldTable(), 0), (std::vector<CStr>{CStr(u"L0"), CStr(u"L2")}));
    EXPECT_EQ(Cells(*header->GetFieldTable(), 3), (std::vector<CStr>{CStr(u"V1")}));
    // Eighteen more make 21 in all, one above the limit of ten rows with two pairs each. The last
    // is dropped without an error.
    for (int i = 3; i < 21; ++i) header->AddFieldByIds(10348, 10349);
    EXPECT_EQ(header->GetFieldRows(), 10);
    std::size_t pairs = 0;
    for (std::size_t column : {0u, 2u}) pairs += Cells(*header->GetFieldTable(), column).size();
    EXPECT_EQ(pairs, 20u);

    // The eighth line is dropped rather than replacing an earlier one, so the last text is still
    // "6".
    for (int i = 0; i < 8; ++i) header->AddLine(CStr::FromUtf8(std::to_string(i)));
    EXPECT_EQ(header->GetLineCount(), 7);
    EXPECT_EQ(Cells(*header->GetLineTable(), 0).back(), u"6");
}

TEST_F(HeaderFixture, TextsOfTheIdentityTableAndTheComment) {
    CReportHeaderData* header = page.AddHeaderItem();
    header->SetProgramLine(u"Dravelin 1.0");
    header->SetNumberLine(3);
    EXPECT_EQ(Cells(*header->GetIdentityTable(), 0), (std::vector<CStr>{CStr(u"Dravelin 1.0"), CStr()}));
    EXPECT_EQ(Cells(*header->GetIdentityTable(), 2), std::vector<CStr>{CStr(u"Page 3")});

    // Empty texts and zero numbers leave nothing behind: no blank first row, and no sample, run or
    // port after the file name.
    header->SetIdentityLines(CStr(), CStr(), 0, 0, u"A.SMP");
    EXPECT_EQ(Cells(*header->GetIdentityTable(), 1), std::vector<CStr>{CStr(u"A.SMP")});
    CReportHeaderData* second = page.AddHeaderItem();
    second->SetIdentityLines(u"first", u"quartz", 2, 5, u"B.SMP");
    EXPECT_EQ(Cells(*second->GetIdentityTable(), 1), (std::vector<CStr>{CStr(u"first"), CStr(u"B.SMP  Sample: quartz  Run 2  Port 5")}));

    // The value comes first here and the label second, the reverse of AddLabelValue(). An empty
    // label is replaced by the text with id 10345.
    header->AddLabelValueOrDefault(u"value", CStr());
    header->AddLabelValue(u"Operator", u"kp");
    EXPECT_EQ(Cells(*header->GetLabelValueTable(), 0), (std::vector<CStr>{CStr(10345u), CStr(u"Operator")}));

    header->SetComment(u"dried overnight");
    EXPECT_EQ(header->GetCommentItem()->GetDisplayText(), CStr(10346u) + u" dried overnight");
    // An empty comment drops the leading text of id 10346 too, so nothing is displayed.
    header->SetComment(CStr());
    EXPECT_TRUE(header->GetCommentItem()->GetDisplayText().IsEmpty());
}

TEST_F(HeaderFixture, PreparationColumnsShareTheWidth) {
    CReportHeaderData* header = page.AddHeaderItem();
    header->SetPrepColumns(0);
    EXPECT_EQ(header->GetPrepTable()->GetColumnCount(), 0u);
    header->SetPrepColumns(3);
    EXPECT_EQ(header->GetPrepColumns(), 3);
    ASSERT_EQ(header->GetPrepTable()->GetColumnCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The division is whole: 700 / 3 = 233, which leaves one unit of the band unused.
        EXPECT_EQ(header->GetPrepTable()->GetColumn(i)->width, 233);
        EXPECT_EQ(header->GetPrepTable()->GetColumn(i)->alignment, 1);
        EXPECT_EQ(header->GetPrepTable()->GetColumn(i)->title.GetText(), CStr::FromUtf8("TablePrepCol" + std::to_string(i)));
    }
    header->AddPrepCell(1, u"250 °C");
    // With three columns the valid indexes are 0 to 2, so this cell and the next are ignored.
    // Column 0 staying empty shows that -1 is not moved to the nearest column.
    header->AddPrepCell(3, u"beyond");
    header->AddPrepCell(-1, u"before");
    EXPECT_EQ(Cells(*header->GetPrepTable(), 1), std::vector<CStr>{CStr(u"250 °C")});
    EXPECT_TRUE(Cells(*header->GetPrepTable(), 0).empty());
}

TEST_F(HeaderFixture, MovingAndResizingCarryTheParts) {
    CReportHeaderData* header = page.AddHeaderItem();
    RecordingView<CReportDataItemBase> view;
    view.Attach(header);
    // The move shifts the parts by the same distance as the header, 25 across and 100 down,
    // instead of laying them out again.
    header->MoveTo(100, 125, false);
    EXPECT_TRUE(ItemRectEquals(header->GetRect(), MakeItemRect(100, 125, 800, 125)));
    EXPECT_TRUE(ItemRectEquals(header->GetLogo()->GetRect(), MakeItemRect(350, 125, 550, 150)));
    for (auto* part : {static_cast<CReportDataItemBase*>(header->GetTitleItem()), static_cast<CReportDataItemBase*>(header->GetLineTable()),
                       static_cast<CReportDataItemBase*>(header->GetCommentItem())})
        EXPECT_TRUE(ItemRectEquals(part->GetRect(), MakeItemRect(100, 125, 800, 150)));
    // The preparation table is the exception: it keeps its old place here, and its old width in
    // the resize below.
    EXPECT_TRUE(ItemRectEquals(header->GetPrepTable()->GetRect(), MakeItemRect(75, 25, 775, 50)));
    EXPECT_TRUE(view.codes.empty());

    header->SetSize(500, 40, false);
    // The list was still empty after the move, so this single code comes from the resize.
    EXPECT_EQ(view.codes, Codes{2});
    EXPECT_EQ(header->GetHeight(), 40);
    EXPECT_EQ(header->GetFieldTable()->GetWidth(), 500);
    // Only the width is passed on to the parts. The table keeps its height of 26, from 125 to 150
    // inclusive, although the header is now 40 high.
    EXPECT_EQ(header->GetFieldTable()->GetHeight(), 26);
    // The logo is stretched to the header width as well and loses the 200 units it had from the
    // style.
    EXPECT_EQ(header->GetLogo()->GetWidth(), 500);
    EXPECT_EQ(header->GetPrepTable()->GetWidth(), 701);
}

} // namespace
