// Screenshots of the real item windows in a report frame: a page with its header, a text, a
// decimal-aligned table and a picture; a table in three side-by-side blocks, scrolled; the
// toolbar with scrolled tabs.
#include "ReportWindowsFixture.h"

#include "foundation/CSoftTimer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MdiFrameWindow.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportImageData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportImageWin.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/CReportTableWin.h"
#include "reportwindows/ReportItemViews.h"
#include "resources/ids/ReportWindows.h"

#include <filesystem>

namespace {

// These tests open real report frames inside an MDI main window and save each one as a PNG, so a
// person can compare the drawing while a few expectations check the state behind it. SetUp swaps
// the stub item windows of the base fixture for the real ones and fills the shared header style.
// Each test then builds a model, opens it through Show, brings the frame into the wanted state and
// grabs it into Folder. TearDown undoes the setup, with the frames going first because they live
// inside the main window.
const std::string kScreenshotEmf = std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/shapes.emf";
const std::string kScreenshotBmp = std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/picture.emf";

class ScreenshotTest : public ReportWindowsTest {
protected:
    // The base SetUp comes first because the steps here replace what it and its members put in
    // place. A failed ASSERT ends this method and makes the test framework skip the test body, but
    // TearDown still runs.
    void SetUp() override {
        ReportWindowsTest::SetUp();
        // One scoped entry per item kind is set up before the real makers are registered, so the
        // registration falls inside the lifetime of these objects. They are released in TearDown,
        // after the last frame is gone.
        for (const std::type_info* t : {&typeid(CReportTextData), &typeid(CReportTableData), &typeid(CReportHeaderData),
                                        &typeid(CReportImageData)})
            scoped_.push_back(std::make_unique<ScopedReportItemViewMaker>(*t, nullptr));
        RegisterReportItemViews();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1000, 800}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        // This is a reference to the shared style, so the assignments below change the style
        // itself and not a copy. They come before any frame is opened.
        NRSDefaults::SRSCommonHeader& style = GetReportStyle().header;
        style.title = CStr(u"Sample 7: BET surface area");
        style.showTitle = true;
        style.showLogo = true;
        style.logoFile = CStr::FromUtf8(kScreenshotEmf);
        style.logoWidth.Set(2.0);
        style.logoHeight.Set(0.5);
    }
    // The order matters: the frames close while their main window still exists, the pending
    // messages are handled, and only then does the application get its former main window back.
    // The base TearDown comes last and destroys the host window.
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        scoped_.clear();
        ReportWindowsTest::TearDown();
    }
    // Opens the model in a frame and returns it, or null when the main window has no MDI child or
    // the last one is of another class. The frame is taken from the back of the child list, so
    // callers open one model per test. The fixed position and size keep the pictures comparable
    // between runs, and the pending messages are handled before the caller looks at the frame.
    CReportModelFrame* Show(const std::shared_ptr<CReportModel>& model, int width, int height) {
        ShowReportModel(res::IDI_REPORT, model, CReportDest(), CFileSpec());
        const auto children = main_.GetMdiChildren();
        auto* frame = children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
        if (!frame) return nullptr;
        ui::SetWindowPos(frame->GetHandle(), 0, 10, 10, width, height, ui::SWP_NOZORDER);
        ui::test::ProcessPending();
        return frame;
    }
    // The folder lies two parent steps above the program folder: a program in /b/tests/bin writes
    // to /b/screenshots. An existing folder is no error for create_directories, so each test can
    // call this.
    static std::filesystem::path Folder() {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        return folder;
    }
    // Adds one centred column whose data set is filled from the given values. The title must be a
    // null-terminated string, and the width counts towards how many blocks fit side by side.
    static std::shared_ptr<CTableColumnInfo> Column(CReportTableData& t, const char16_t* title, std::vector<double> values,
                                                    int width) {
        auto data = CDataSetColumn::Create();
        data->AddValues(values.data(), values.size());
        auto c = t.AddColumn(CStr(title), data);
        c->alignment = COLUMN_ALIGN_CENTRE;
        c->width = width;
        c->SetColumnNumberFormat(4);
        return c;
    }

    // Held by pointer so that SetUp can add the entries in a loop and TearDown can release them
    // before the base class cleans up.
    std::vector<std::unique_ptr<ScopedReportItemViewMaker>> scoped_;
    CScopedSoftTimerList timers_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
};

TEST_F(ScreenshotTest, PageWithHeaderTextTableAndPicture) {
    auto model = MakeReportModel(CStr(u"Sample 7"));
    CReportPageData* page = model->AddPage(CStr(u"Summary"));
    CReportHeaderData* header = page->AddHeaderItem();
    header->SetProgramLine(CStr(u"Station V1.00"));
    header->SetIdentityLines(CStr(u"Sample 7: alumina"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
    header->SetNumberLine(1);
    header->AddLabelValue(CStr(u"Sample mass:"), CStr(u"0.5120 g"));
    header->SetRect(MakeItemRect(0, 0, 800, 100), false);
    CReportTextData* text = page->AddTextItem();
    text->SetRect(MakeItemRect(75, 10, 775, 40), false);
    text->SetText(CTableCellText(CStr(u"The BET surface area follows from the points between 0.05 and 0.30 relative "
                                      u"pressure & the molecular cross-section of nitrogen."),
                                 {}));
    CReportTableData* table = page->AddTableItem();
    table->SetRect(MakeItemRect(75, 0, 775, 100), false);
    table->SetTitle(CStr(u"Isotherm points"));
    Column(*table, u"Relative\bpressure", {0.05012, 0.1003, 0.15, 0.2, 0.25, 0.3}, 200);
    Column(*table, u"Quantity\badsorbed (cm\u00B3/g)", {12.5, 14.25, 15.75, 17.125, 18.5, 20.0}, 200);
    // The top of 0 given to the table above is provisional: its place is set relative to the text,
    // with a distance of 12.
    table->PlaceBelow(text, 12);
    CReportModelFrame* frame = Show(model, 900, 760);
    ASSERT_NE(frame, nullptr);
    CReportModelSplitterWnd* s = frame->GetView()->GetSplitter();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetHeaderPane(), nullptr);
    // A picture beside the text, as a page shows a logo or a photograph.
    CReportImageData picture;
    // The picture is not part of the model, so its window is created by hand in the body pane. The
    // picture is declared before its window, so at the end of the test the window, which was given
    // a pointer to it, is destroyed first. Both go before TearDown closes the frame.
    ASSERT_TRUE(picture.LoadFromFile(CStr::FromUtf8(kScreenshotBmp)));
    picture.SetRect(MakeItemRect(640, 120, 790, 190), false);
    CReportImageWin pictureWin;
    ASSERT_TRUE(pictureWin.CreateItemWindow(&picture, s->GetBodyPane()));
    ui::test::ProcessPending();
    // The cast fails for the stub window of the base fixture, so this proves that the real table
    // window was registered and used.
    EXPECT_NE(dynamic_cast<CReportTableWin*>(s->GetBodyPane()->FindItemWindow(table).get()), nullptr);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (Folder() / "ReportPageItems.png").string()));
}

TEST_F(ScreenshotTest, TableInThreeBlocksScrolled) {
    auto model = MakeReportModel(CStr(u"Blocks"));
    CReportPageData* page = model->AddPage(CStr(u"Points"));
    CReportTableData* table = page->AddTableItem();
    // The rectangle is 699 wide and one block of two columns takes 200. Three blocks need 600 and
    // fit, while a fourth would need 800, hence the 3 expected below.
    table->SetRect(MakeItemRect(10, 10, 709, 100), false);
    table->SetTitle(CStr(u"Isotherm: 100 points"));
    table->SetSideBySide(true);
    std::vector<double> p, q;
    // The pressures run from 0.01 to 1.00 and the quantities from 10.0 to 22.375. Split over three
    // blocks, 100 points still make about 34 rows, which gives the low frame something to scroll.
    for (int i = 0; i < 100; ++i) p.push_back(0.01 * (i + 1)), q.push_back(10.0 + 0.125 * i);
    Column(*table, u"P/Po", p, 100);
    Column(*table, u"Quantity", q, 100);
    CReportModelFrame* frame = Show(model, 820, 420);
    ASSERT_NE(frame, nullptr);
    CReportPageWin* pane = frame->GetView()->GetSplitter()->GetBodyPane();
    auto* w = dynamic_cast<CReportTableWin*>(pane->FindItemWindow(table).get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetBlocks(), 3);
    // The scroll message goes straight to the pane, as a click below the scroll bar's thumb would
    // send it. A band top above 0 then shows that the table has followed.
    pane->SendMessage(ui::WM_VSCROLL, ui::SB_PAGEDOWN, 0);
    ui::test::ProcessPending();
    EXPECT_GT(w->GetBandTop(), 0);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (Folder() / "ReportTableBlocks.png").string()));
}

TEST_F(ScreenshotTest, ToolBarWithScrolledTabs) {
    auto model = MakeReportModel(CStr(u"Many pages"));
    for (const char16_t* title : {u"Summary", u"Isotherm linear plot", u"BET surface area", u"Langmuir surface area",
                                  u"t-Plot", u"BJH adsorption pore volume", u"Options"}) {
        CReportPageData* p = model->AddPage(CStr(title));
        p->AddTextItem()->SetRect(MakeItemRect(75, 20, 775, 80), false);
    }
    CReportModelFrame* frame = Show(model, 760, 300);
    ASSERT_NE(frame, nullptr);
    CReportModelViewToolBar& bar = frame->GetView()->GetToolBar();
    // The index counts from 0, so 4 is the fifth tab, "t-Plot" in page order. Six tabs remain, and
    // the third is selected before the bar is scrolled.
    bar.CloseTab(bar.GetPageTabs()[4]);
    bar.SelectTab(2);
    {
        // Painting into a bitmap runs the tab layout here and now, so the hit areas read below do
        // not depend on a paint message having arrived. The inner scope ends the DC before the
        // bitmap it draws on.
        ui::Bitmap b(bar.GetClientRect().Width(), bar.GetClientRect().Height());
        ui::DC dc(b);
        bar.PaintTabs(dc);
    }
    for (const STabHitArea& a : bar.GetHitAreas()) {
        if (a.kind != STabHitArea::kScrollRight) continue;
        // The click lands 2 pixels inside the area's corner, with y in the high 16 bits and x in
        // the low ones. An area at left 700 and top 4 gives (6 << 16) | 702 = 393918.
        bar.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, static_cast<ui::LParam>(((a.rect.top + 2) << 16) | (a.rect.left + 2)));
        // One click moves the tabs by one, so the loop stops before a second could be sent.
        break;
    }
    EXPECT_EQ(bar.GetFirstVisibleTab(), 1);
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (Folder() / "ReportToolBar.png").string()));
}

} // namespace
