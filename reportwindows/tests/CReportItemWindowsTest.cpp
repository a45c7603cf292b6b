// The text, image and page-header windows.
#include "ReportWindowsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/TFormattedNumeric.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "report/model/ReportStyleFont.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportImageData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportHeaderWin.h"
#include "reportwindows/CReportImageWin.h"
#include "reportwindows/CReportTableWin.h"
#include "reportwindows/CReportTextWin.h"
#include "reportwindows/ReportItemViews.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Dark in all three channels. The pale edge pixels of smoothed letters do not count, so a position
// found with this lies on the letter itself.
bool TextInk(unsigned long c) { return (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128; }

const std::string kShapesEmf = std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/shapes.emf";

// The real windows for every kind the program registers.
class ItemWindowsTest : public ReportWindowsTest {
protected:
    // The four guards are made before RegisterReportItemViews, so they are in place when the
    // program's own windows are registered for these kinds.
    void SetUp() override {
        ReportWindowsTest::SetUp();
        text_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportTextData), nullptr);
        table_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportTableData), nullptr);
        header_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportHeaderData), nullptr);
        image_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportImageData), nullptr);
        RegisterReportItemViews();
    }
    // Taken down in the reverse order of SetUp, and before the base fixture ends.
    void TearDown() override {
        image_.reset();
        header_.reset();
        table_.reset();
        text_.reset();
        ReportWindowsTest::TearDown();
    }
    std::unique_ptr<ScopedReportItemViewMaker> text_, table_, header_, image_;
};

// Runs the export into memory. It needs no created window, so a detached one can be asked as well.
std::wstring WrittenText(CReportDataItemViewBase& w) {
    std::wostringstream out;
    w.WriteText(out);
    return out.str();
}

TEST_F(ItemWindowsTest, TextFormatsAndExport) {
    // Formats by alignment; anything else draws as 0.
    EXPECT_EQ(CReportTextWin::TextFormat(0), 0x2810u);
    EXPECT_EQ(CReportTextWin::TextFormat(1), 0x2811u);
    EXPECT_EQ(CReportTextWin::TextFormat(2), 0x2812u);
    EXPECT_EQ(CReportTextWin::TextFormat(7), 0u);

    CReportTextData item;
    item.SetRect(MakeItemRect(0, 0, 199, 100), false);
    CReportTextWin w;
    ASSERT_TRUE(w.CreateItemWindow(&item, &host_));
    // The export: CR LF, the text, CR LF; an empty text two line ends.
    item.SetText(CTableCellText(CStr(u"Smith & Sons"), {}));
    EXPECT_EQ(WrittenText(w), L"\r\nSmith & Sons\r\n");
    item.SetText(CTableCellText());
    EXPECT_EQ(WrittenText(w), L"\r\n\r\n");
    // Without an item the window writes the same as for an empty text: two line ends and nothing
    // between.
    CReportTextWin detached;
    EXPECT_EQ(WrittenText(detached), L"\r\n\r\n");
}

TEST_F(ItemWindowsTest, RightAlignedTextWrapsAndKeepsAmpersands) {
    // Alignment 2, wrapped into 192 pixels: every line ends at the right edge; "&" is drawn as
    // it is (as a prefix it would vanish and the line would be narrower).
    const std::u16string text = u"one two three four five six & seven";
    ui::Bitmap b(192, 80);
    ui::DC dc(b);
    ui::Rect r{0, 0, 192, 80};
    const int height = dc.DrawText(text, r, CReportTextWin::TextFormat(2));
    const int lineHeight = dc.GetTextMetrics().height;
    EXPECT_GE(height, 2 * lineHeight) << "wrapped";
    // Goes through the drawn height one text line at a time and finds the rightmost dark pixel of
    // each, so a single line that is not right-aligned is enough to fail.
    for (int line = 0; line * lineHeight < height; ++line) {
        int rightmost = 0;
        for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y)
            for (int x = 0; x < 192; ++x)
                if (TextInk(b.GetPixel(x, y))) rightmost = std::max(rightmost, x);
        // The last column is 191; the few pixels of room allow for the blank space beside a line's
        // last letter.
        EXPECT_GE(rightmost, 184) << "line " << line;
    }
    ui::Bitmap one(400, 20);
    ui::DC oneDc(one);
    ui::Rect wide{0, 0, 400, 20};
    // Only measures: the width comes back in the rectangle. It equals the plain text extent only
    // if the "&" is counted as a character.
    oneDc.DrawText(u"a & b", wide, CReportTextWin::TextFormat(0) | ui::DT_CALCRECT);
    EXPECT_EQ(wide.Width(), oneDc.GetTextExtent(u"a & b").cx);
}

TEST_F(ItemWindowsTest, TextFitsItsItemAtItsWidth) {
    // 2.00 inch at 96 dpi: 96 * 201 / 100 = 192.96, measured 192 wide.
    CReportTextData item;
    item.SetRect(MakeItemRect(0, 0, 200, 10), false);
    std::u16string words;
    for (int i = 0; i < 40; ++i) words += u"word ";
    item.SetText(CTableCellText(CStr(words), {}));
    CReportTextWin w;
    ASSERT_TRUE(w.CreateItemWindow(&item, &host_));
    w.FitToContent();
    ui::Bitmap b(1, 1);
    ui::DC dc(b);
    SStyleFontSelection font;
    // The measuring must use the same style font as the window, or the lines would break at other
    // words and the height would not match. The font is put back before the DC goes.
    SelectReportStyleFont(font, 1, dc);
    ui::Rect measure{0, 0, 192, 0};
    const int h = dc.DrawText(words, measure, 0x2810 | ui::DT_CALCRECT);
    RestoreReportStyleFont(font);
    // Pixels become hundredths of an inch, with 12 pixels added around the text and 48 added to
    // round to the nearest. For h = 80 that is 9200 / 96 = 95.8, which gives 96; plain integer
    // division would give 95.
    EXPECT_EQ(item.GetHeight(), (100 * (h + 2 * 4 + 4) + 48) / 96);
}

TEST_F(ItemWindowsTest, UnitChangeRepaintsPlaceholderNumbers) {
    ScopedUnitChoices choices;
    auto selection = CUnitSelection::Create(u"TestTextVolume", {{0, 10266}, {1, 10268}});
    // The second unit has a factor of 1000, so 0.126 in the first shows as 126 in the second; that
    // is the number looked for after the change.
    CUnits units = MakeUnitType("UT_TestTextVolume", selection, {{0, 10266, 1.0, 0.0}, {1, 10268, 1000.0, 0.0}}, true);
    SNumberStyle style;
    style.decimals = 3;
    const TNumericDesc<double> desc{SNumericFormat(units, style, style), 0.0, 1e9, 0.0};
    CReportTextData item;
    item.SetRect(MakeItemRect(0, 0, 300, 40), false);
    item.SetText(CTableCellText(CStr(u"Volume {%0%}"), {TFormattedNumeric<double>(desc, 0.126)}));
    CReportTextWin w;
    ASSERT_TRUE(w.CreateItemWindow(&item, &host_));
    const std::wstring before = WrittenText(w);
    selection->SetCurrent(1);
    // Setting the current unit and telling the windows are two separate steps; the listeners hear
    // of the change through this call.
    NotifyUnitSelectionChanged();
    EXPECT_NE(WrittenText(w), before);
    EXPECT_NE(WrittenText(w).find(L"126"), std::wstring::npos);
    // The list holds pointers to the listener base, which may sit at another address than the
    // window itself, so the window is converted before it is looked up.
    EXPECT_NE(std::find(GetUnitChangeListeners().begin(), GetUnitChangeListeners().end(),
                        static_cast<CUnitSelectionChangeNotify*>(&w)),
              GetUnitChangeListeners().end());
}

TEST_F(ItemWindowsTest, MetafilesAreSharedByPath) {
    ASSERT_TRUE(std::filesystem::exists(kShapesEmf));
    CReportImageData a, b;
    ASSERT_TRUE(a.LoadFromFile(CStr::FromUtf8(kShapesEmf)));
    ASSERT_TRUE(b.LoadFromFile(CStr::FromUtf8(kShapesEmf)));
    ASSERT_TRUE(a.IsMetafile());
    // The cache is asked with the path as the item reports it, not with the text the file was
    // loaded by.
    const CStr path = a.GetPath();
    CEnhMetaFileCache& cache = CEnhMetaFileCache::Instance();
    {
        // Held by pointers so that each can be closed by itself and the count watched after each
        // step.
        auto first = std::make_unique<CReportImageWin>();
        auto second = std::make_unique<CReportImageWin>();
        a.SetRect(MakeItemRect(0, 0, 99, 99), false);
        b.SetRect(MakeItemRect(0, 0, 99, 99), false);
        ASSERT_TRUE(first->CreateItemWindow(&a, &host_));
        ASSERT_TRUE(second->CreateItemWindow(&b, &host_));
        // A square: the 100 x 50 picture is stretched over it.
        ui::Bitmap pic(100, 100);
        {
            ui::DC dc(pic);
            first->DrawImage(dc, 0, 0, 100, 100);
            second->DrawImage(dc, 0, 0, 100, 100);
        }
        // Two windows on two items count as two users of one entry, because the path is the same.
        EXPECT_EQ(cache.GetCount(path), 2);
        EXPECT_NE(cache.Find(path), nullptr);
        // Stretched to the square: green well below the picture's own half height.
        EXPECT_EQ(pic.GetPixel(5, 80), ui::Rgb(0, 192, 0));
        EXPECT_EQ(pic.GetPixel(95, 60), ui::Rgb(0, 192, 0));
        first.reset();
        EXPECT_EQ(cache.GetCount(path), 1);
        second.reset();
    }
    // The entry goes with its last user: the count is 0 and the path is no longer found.
    EXPECT_EQ(cache.GetCount(path), 0);
    EXPECT_EQ(cache.Find(path), nullptr);
}

// A 300 x 100 bitmap: left half red, right half blue (24 bits, bottom-up).
void WriteBitmap(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as the bitmap format requires, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v)), out.put(static_cast<char>(v >> 8)); };
    // A row is 900 bytes, already a multiple of four, so it needs no padding. Another width would,
    // and the size would have to allow for it. Here it is 54 + 900 * 100 = 90054.
    const std::uint32_t row = 300 * 3, size = 54 + row * 100;
    out.put('B'), out.put('M');
    u32(size), u32(0), u32(54), u32(40), u32(300), u32(100);
    u16(1), u16(24);
    for (int i = 0; i < 6; ++i) u32(0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool left = x < 150;
            // The bytes go out as blue, green, red: 0, 0, 255 is red on the left and 255, 0, 0 is
            // blue on the right.
            out.put(static_cast<char>(left ? 0 : 255)), out.put(0), out.put(static_cast<char>(left ? 255 : 0));
        }
}

TEST_F(ItemWindowsTest, BitmapsAreSqueezedAndRightClickReplacesAnyPicture) {
    const std::string folder = ::testing::TempDir();
    const std::string bmp = folder + "/wide-logo.bmp";
    WriteBitmap(bmp);
    CReportImageData item;
    ASSERT_TRUE(item.LoadFromFile(CStr::FromUtf8(kShapesEmf)));
    item.SetRect(MakeItemRect(0, 0, 99, 99), false);
    // The right click must open the picture selector all the same; selecting and replacing are
    // separate matters.
    item.SetSelectable(false);
    CReportImageWin w;
    ASSERT_TRUE(w.CreateItemWindow(&item, &host_));

    // The picture selector answers the bitmap: the item becomes a bitmap item, even though it
    // is not selectable.
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // The answer is set before the click, because the dialog opens while the click is being
    // handled.
    script.AnswerFileDialog({CStr::FromUtf8(bmp).Str()});
    ui::test::MouseClick(w.GetHandle(), {10, 10}, true);
    ui::test::ProcessPending();
    EXPECT_EQ(item.GetKind(), IMAGE_BITMAP);
    // 300 x 100 squeezed into a square: the colour boundary sits at its middle.
    ui::Bitmap square(100, 100);
    {
        ui::DC dc(square);
        w.DrawImage(dc, 0, 0, 100, 100);
    }
    // The boundary at 150 of 300 moves to 50 of 100, so 45 must be red and 55 blue. A picture that
    // was cut off instead of squeezed would be red at both points.
    EXPECT_EQ(square.GetPixel(45, 10), ui::Rgb(255, 0, 0));
    EXPECT_EQ(square.GetPixel(55, 90), ui::Rgb(0, 0, 255));
    // Anything else is a metafile.
    script.AnswerFileDialog({CStr::FromUtf8(kShapesEmf).Str()});
    w.ChoosePicture();
    EXPECT_EQ(item.GetKind(), IMAGE_METAFILE);
    // Cancelled: nothing changes.
    script.AnswerFileDialog({});
    w.ChoosePicture();
    EXPECT_EQ(item.GetKind(), IMAGE_METAFILE);
}

// A header whose logo is the test metafile, on a 6.00-inch page header.
class HeaderWinTest : public ItemWindowsTest {
protected:
    // The style is filled in before the header item is made, because the item takes its logo and
    // title from it at that moment. A test that changes the style later has to call
    // ApplyStyleHeader. The logo's 2.0 by 0.5 inches become 200 by 50 in item units.
    void SetUp() override {
        ItemWindowsTest::SetUp();
        // The style's title and a 2.00-inch logo (the test metafile).
        NRSDefaults::SRSCommonHeader& style = GetReportStyle().header;
        style.title = CStr(u"Sample report");
        style.showTitle = true;
        style.showLogo = true;
        style.logoFile = CStr::FromUtf8(kShapesEmf);
        style.logoWidth.Set(2.0);
        style.logoHeight.Set(0.5);
        model_ = MakeReportModel(CStr(u"Report"));
        page_ = model_->AddPage(CStr(u"Summary"));
        header_ = page_->AddHeaderItem();
        header_->SetProgramLine(CStr(u"Station V1.0"));
        header_->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
        header_->SetNumberLine(1);
        SetRect(header_, 0, 0, 600, 100);
        // Not a lone item: a lone one fills its page window.
        SetRect(page_->AddTextItem(), 0, 0, 600, 40);
    }
    // Attach makes the item windows, the header's among them. The pointer returned belongs to
    // pageWin_ and is null if the header window has another type, so callers check it first.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    CReportHeaderWin* Make() {
        pageWin_ = std::make_unique<CReportPageWin>(2);
        EXPECT_TRUE(pageWin_->CreatePageWindow(CStr(u"page"), {0, 0, 900, 700}, &host_));
        pageWin_->Attach(page_);
        return dynamic_cast<CReportHeaderWin*>(pageWin_->GetHeaderWindow());
    }
    // The page window closes first, while the registered makers and the host it was opened on are
    // still there.
    void TearDown() override {
        pageWin_.reset();
        ItemWindowsTest::TearDown();
    }
    std::shared_ptr<CReportModel> model_;
    CReportPageData* page_ = nullptr;
    // Hides the guard of the same name in the base fixture, which the base's TearDown still
    // resets. Like page_, it points into the model and lives as long as model_.
    CReportHeaderData* header_ = nullptr;
    std::unique_ptr<CReportPageWin> pageWin_;
};

TEST_F(HeaderWinTest, PartsStackInOrderAndHiddenOnesMoveAway) {
    CReportHeaderWin* h = Make();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->GetChildren().size(), 8u);
    // Not in the page's list: the page goes through the header.
    EXPECT_EQ(pageWin_->GetItemWindows().size(), 2u);
    ASSERT_TRUE(header_->IsShowLogo());
    ASSERT_TRUE(header_->IsShowTitle());
    h->LayoutHeaderChildren();
    const ui::Rect R = h->GetItemRect();
    ASSERT_EQ(R.right - R.left, 600);
    const SItemRect logo = header_->GetLogo()->GetRect();
    const SItemRect title = header_->GetTitleItem()->GetRect();
    const SItemRect identity = header_->GetIdentityTable()->GetRect();
    // The logo first, centred at its own 2.00 inches: left + (600 - 200 + 1) / 2.
    EXPECT_EQ(logo.top, R.top + 2);
    // (600 - 200 + 1) / 2 is 200 in integer division.
    EXPECT_EQ(logo.left, R.left + 200);
    EXPECT_EQ(logo.right - logo.left, 200);  // the style's rectangle, 425 - 100 to 425 + 100
    EXPECT_EQ(title.top, logo.bottom + 6);
    EXPECT_EQ(title.left, R.left + 2);
    EXPECT_EQ(identity.top, title.bottom + 6);
    // Restacking keeps every part's size.
    h->LayoutHeaderChildren();
    EXPECT_EQ(header_->GetLogo()->GetRect().right - header_->GetLogo()->GetRect().left, 200);
    // An empty free text takes no space and writes nothing.
    EXPECT_EQ(header_->GetCommentItem()->GetRect().left, CReportHeaderWin::kHiddenLeft);
    const std::wstring text = WrittenText(*h);
    EXPECT_NE(text.find(L"Sample report"), std::wstring::npos);
    EXPECT_NE(text.find(L"Station V1.0"), std::wstring::npos);
    header_->SetComment(CStr(u"Remark"));
    h->OnItemUpdate(0);
    const std::wstring withComment = WrittenText(*h);
    EXPECT_NE(withComment.find(L"Remark"), std::wstring::npos);
    header_->SetComment(CStr());
    // With the comment emptied again the export is back to the first text exactly, so the empty
    // part leaves no stray line end.
    EXPECT_EQ(WrittenText(*h), text);
}

TEST_F(HeaderWinTest, TitleOffMovesItAwayAndTheTableFollowsTheLogo) {
    GetReportStyle().header.showTitle = false;
    // The header was made while the style still showed the title, so the change has to be applied
    // to it.
    header_->ApplyStyleHeader();
    CReportHeaderWin* h = Make();
    ASSERT_NE(h, nullptr);
    h->LayoutHeaderChildren();
    EXPECT_EQ(header_->GetTitleItem()->GetRect().left, CReportHeaderWin::kHiddenLeft);
    // The table moves up to the usual gap of 6 below the logo; the hidden title leaves no space of
    // its own.
    EXPECT_EQ(header_->GetIdentityTable()->GetRect().top, header_->GetLogo()->GetRect().bottom + 6);
    EXPECT_EQ(WrittenText(*h).find(L"Sample report"), std::wstring::npos);
    // The title's window is out of sight to the right.
    auto* titleWin = h->FindChildView(header_->GetTitleItem());
    ASSERT_NE(titleWin, nullptr);
    EXPECT_GT(titleWin->GetItemWnd().GetWindowRect().left - pageWin_->GetWindowRect().left, 10000);
}

TEST_F(HeaderWinTest, PageNumberCellDuringPrinting) {
    CReportHeaderWin* h = Make();
    ASSERT_NE(h, nullptr);
    const CStr saved = h->GetPageNumberCellText();
    EXPECT_FALSE(saved.IsEmpty());
    h->SetPageNumberText(2, 5);
    EXPECT_EQ(h->GetPageNumberCellText(), u"Page 2 of 5");
    h->SetPageNumberText(3, 0);
    // A total of 0 leaves out the "of" part.
    EXPECT_EQ(h->GetPageNumberCellText(), u"Page 3");
    h->RestorePageNumberCellText(saved);
    EXPECT_EQ(h->GetPageNumberCellText(), saved);

    // Printed through the page: every sheet restores the cell.
    ui::Bitmap paper(850, 1100);
    ui::DC dc(paper, ui::DeviceCaps{100, 100, ui::DT_RASPRINTER, 2});
    // The order matters: the page is prepared for the DC, then split into sheets, and only then is
    // each sheet printed with its number and the total.
    pageWin_->PreparePrint(dc, {0, 0, 850, 1100});
    const int sheets = pageWin_->Paginate(dc);
    for (int s = 0; s < sheets; ++s) {
        pageWin_->PrintSheet(dc, s, s, sheets);
        // Checked after each sheet and not only at the end, since a number left behind by one
        // sheet would be taken as the cell's own text by the next.
        EXPECT_EQ(h->GetPageNumberCellText(), saved);
    }
}

} // namespace
