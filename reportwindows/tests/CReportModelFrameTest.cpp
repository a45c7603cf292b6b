// Showing a report: destinations, output names, the frame's title and icon, the wheel; the
// view's toolbar and tabs; the splitter's panes and bar.
#include "ReportWindowsFixture.h"

#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Icon.h"
#include "platform/ui/DC.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKitGTest.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CReportDest.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "resources/ids/ReportWindows.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Fixture for reports shown in the main window main_. A test builds a model, hands it to
// ShowReportModel, takes the new frame from LastFrame and reads the view, toolbar and splitter
// from there. Closing goes through posted messages, so a test must run ui::test::ProcessPending
// before it expects the frame count to drop.
class FrameTest : public ReportFrameTest {
protected:
    // Two pages: the first with a header, two texts and a graph, the second with one text.
    std::shared_ptr<CReportModel> TwoPages(const char16_t* title = u"BET report") {
        // SetRect takes left, top, right and bottom. The header ends up in the splitter's header
        // pane and the text, the table and the graph in the body pane, which gives the 3 body
        // windows counted in the tab test. The second page has no header on purpose, so that its
        // header pane is missing.
        auto model = MakeReportModel(CStr(title));
        CReportPageData* p1 = model->AddPage(CStr(u"Summary"));
        CReportHeaderData* h = p1->AddHeaderItem();
        SetRect(h, 0, 0, 799, 99);
        CReportTextData* t = p1->AddTextItem();
        SetRect(t, 75, 20, 775, 80);
        CReportTableData* table = p1->AddTableItem();
        SetRect(table, 75, 0, 775, 300);
        // The table's own rectangle begins at top 0, over the text, so it relies on this call to
        // come after the text. The graph is then tied to the table.
        table->PlaceBelow(t, 12);
        p1->AddGraphItem(table, 75, 775);
        CReportPageData* p2 = model->AddPage(CStr(u"Isotherm"));
        SetRect(p2->AddTextItem(), 75, 20, 775, 80);
        return model;
    }
    // Returns null when there are no children and also when the last child is not a report frame,
    // since the cast then fails. Callers that can meet either case assert on the result before
    // they use it.
    CReportModelFrame* LastFrame() {
        // The newest MDI child of the main window.
        const auto children = main_.GetMdiChildren();
        return children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
    }

};

// Checks MakeReportOutputFile alone, with no window: how the star, the source's name and the file
// type combine into the output path.
TEST_F(FrameTest, OutputFileNamesByTable) {
    struct Case {
        const char16_t* output;
        const char16_t* source;
        int kind;
        int type;
        const char16_t* want;
    };
    // The star becomes the source's file name without its last extension, so Batch.7.SMP gives
    // Batch.7 and not Batch. The extension then follows the type: .XLS with the PDF type becomes
    // .PDF. Type 5 has no extension of its own here and leaves .DAT alone. A printer destination
    // still fills in the star but keeps .DAT although the type says text.
    const Case cases[] = {
        {u"C:\\Out\\Rep-*-x.TXT", u"D:\\Data\\Sample 7.SMP", REPORT_DEST_FILE, REPORT_FILE_TEXT, u"C:\\Out\\Rep-Sample 7.TXT"},
        {u"C:\\Out\\Rep-*.XLS", u"D:\\Data\\Batch.7.SMP", REPORT_DEST_FILE, REPORT_FILE_TEXT, u"C:\\Out\\Rep-Batch.7.TXT"},
        {u"C:\\Out\\Report.XLS", u"D:\\Data\\Batch.7.SMP", REPORT_DEST_FILE, REPORT_FILE_PDF, u"C:\\Out\\Report.PDF"},
        {u"C:\\Out\\Report.DAT", u"D:\\Data\\Batch.SMP", REPORT_DEST_FILE, 5, u"C:\\Out\\Report.DAT"},
        {u"C:\\Out\\*.DAT", u"D:\\Data\\Batch.SMP", REPORT_DEST_FILE, REPORT_FILE_ECD, u"C:\\Out\\Batch.ECD"},
        {u"C:\\Out\\Rep-*.DAT", u"D:\\Data\\Batch.SMP", REPORT_DEST_PRINTER, REPORT_FILE_TEXT, u"C:\\Out\\Rep-Batch.DAT"},
    };
    for (const Case& c : cases) {
        const CReportDest dest(static_cast<std::int16_t>(c.kind), 1, CFileSpec(c.output), static_cast<std::int16_t>(c.type));
        // The failure message narrows the UTF-16 pattern one unit at a time, which is readable
        // only because the patterns in the table are plain ASCII.
        EXPECT_EQ(MakeReportOutputFile(dest, CFileSpec(c.source)).GetFullPath().Str(), std::u16string(c.want))
            << std::string(c.output, c.output + std::char_traits<char16_t>::length(c.output));
    }
}

TEST_F(FrameTest, PrinterAndFileDestinationsProduceThroughTheViewAndClose) {
    // Printed on the PDF-writing printer: one job, and one file, a copy.
    ui::test::OnlyPdfPrinter pdfOnly;
    const auto dir = std::filesystem::temp_directory_path() / "dravelin-frame-print";
    // Files left by an earlier run would satisfy the exists checks below, so the folder has to
    // start empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Three copies need three answered file dialogs, copy0.pdf to copy2.pdf. Zero copies need
    // none, but the frame must still be made and closed again. The script has to hold its answers
    // before ShowReportModel, because the dialogs open inside that call.
    for (int copies : {3, 0}) {
        ui::test::ModalScript script(ui::test::FailTest);
        for (int copy = 0; copy < copies; ++copy)
            script.AnswerFileDialog({CStr::FromUtf8((dir / ("copy" + std::to_string(copy) + ".pdf")).string()).Str()});
        ShowReportModel(200, TwoPages(), CReportDest(REPORT_DEST_PRINTER, static_cast<std::int16_t>(copies), CFileSpec(), 4),
                        CFileSpec(u"D:\\Data\\Sample.SMP"));
        EXPECT_TRUE(script.Done());
        for (int copy = 0; copy < copies; ++copy)
            EXPECT_TRUE(std::filesystem::exists(dir / ("copy" + std::to_string(copy) + ".pdf"))) << copy;
        // Printing is over by now, but the frame has only been asked to close by a posted message.
        // It can therefore still be counted and examined here, and must be, before the pending
        // messages run.
        ASSERT_EQ(GetOpenReportFrameCount(), 1u);
        CReportModelFrame* f = LastFrame();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->IsWindowVisible());
        // The frame used for output stays invisible and carries a fixed title from the resources
        // instead of the report's title.
        CStr hidden;
        hidden.LoadString(res::IDS_REPORT_HIDDEN_FRAME_TITLE);
        EXPECT_EQ(f->GetWindowText(), hidden.Str());
        ui::test::ProcessPending();  // the posted WM_CLOSE
        EXPECT_EQ(GetOpenReportFrameCount(), 0u);
    }
    // The PDF destination: written by the PDF export through the library beside the program.
    const auto out = std::filesystem::temp_directory_path() / "dravelin-frame-pdf";
    std::filesystem::create_directories(out);
    // The destination name ends in .XLS while the type is PDF. The star takes Batch.7 and the type
    // decides the extension, which gives Rep-Batch.7.PDF.
    ShowReportModel(200, TwoPages(),
                    CReportDest(REPORT_DEST_FILE, 1, CFileSpec(CStr::FromUtf8((out / "Rep-*.XLS").string())), REPORT_FILE_PDF),
                    CFileSpec(u"D:\\Data\\Batch.7.SMP"));
    // Tested before the pending messages run: the file must be complete when ShowReportModel
    // returns, not when the frame closes.
    EXPECT_TRUE(std::filesystem::exists(out / "Rep-Batch.7.PDF"));
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
    std::filesystem::remove_all(out);

    // A null document: nothing at all.
    ShowReportModel(200, nullptr, CReportDest(), CFileSpec());
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
    EXPECT_TRUE(main_.GetMdiChildren().empty());
}

// The view is constructed but CreateView is not called, so there is no window to print from.
// PrintOnce must report failure without opening a dialog, and the view must still count as a
// direct print.
TEST_F(FrameTest, AViewWithoutWindowPrintsNothing) {
    ui::test::OnlyPdfPrinter pdfOnly;
    ui::test::ModalScript script(ui::test::FailTest);  // no sheets: no file asked for
    auto view = std::make_unique<CReportModelView>(TwoPages(), CFileSpec(), nullptr);
    EXPECT_FALSE(view->PrintOnce());
    EXPECT_TRUE(view->IsDirectPrint());
}

TEST_F(FrameTest, XmlAndXlsDestinationsAreWrittenByTheirWriters) {
    const auto dir = std::filesystem::temp_directory_path() / "dravelin-frame-xml";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const CStr pattern = CStr::FromUtf8((dir / "Rep-*.xml").string());
    // The pattern's lower-case .xml is replaced by the type's own extension, so the name to look
    // for is Rep-Batch.XML. The difference matters on a file system that tells case apart.
    ShowReportModel(200, TwoPages(), CReportDest(REPORT_DEST_FILE, 1, CFileSpec(pattern), REPORT_FILE_XML),
                    CFileSpec(u"D:\\Data\\Batch.SMP"));
    ui::test::ProcessPending();
    const auto written = dir / "Rep-Batch.XML";
    ASSERT_TRUE(std::filesystem::exists(written));
    // With --noout xmllint only parses the file, and its exit status is zero when the XML is well
    // formed.
    EXPECT_EQ(std::system(("xmllint --noout '" + written.string() + "'").c_str()), 0);
    // The same report as a workbook: every page a sheet the reader opens.
    ShowReportModel(200, TwoPages(), CReportDest(REPORT_DEST_FILE, 1, CFileSpec(pattern), REPORT_FILE_XLS),
                    CFileSpec(u"D:\\Data\\Batch.SMP"));
    ui::test::ProcessPending();
    const auto workbook = dir / "Rep-Batch.XLS";
    ASSERT_TRUE(std::filesystem::exists(workbook));
    // The workbook is opened by an independent reader. The Python line exits with 0 only if there
    // are 2 sheets, one for each page of the model, so a file that opens but lacks a page fails as
    // well.
    const std::string read = std::string(DRAVELIN_PYTHON) +
                             " -c \"import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); sys.exit(0 if b.nsheets == 2 else 1)\" '" +
                             workbook.string() + "'";
    EXPECT_EQ(std::system(read.c_str()), 0);
    // A folder that is not there: asked once, cancelled, no file, false.
    CScriptedMessageLog log({kAnswerSecond});
    // The failing export uses a view without a frame or window, which shows that ExportToFile
    // needs neither. The scripted log must already be in place, since the question comes up during
    // the call.
    auto view = std::make_unique<CReportModelView>(TwoPages(), CFileSpec(), nullptr);
    EXPECT_FALSE(view->ExportToFile(CFileSpec(CStr::FromUtf8((dir / "none" / "r.XML").string()))));
    EXPECT_EQ(log.asked.size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(FrameTest, ScreenFrameTitleIconToolbarAndTabs) {
    auto model = TwoPages();
    // Has to be set before the report is shown. It is what turns off the four buttons tested
    // below.
    model->SetFromDataFile();
    ShowReportModel(res::IDI_REPORT, model, CReportDest(), CFileSpec());
    CReportModelFrame* f = LastFrame();
    ASSERT_NE(f, nullptr);
    ui::test::ProcessPending();
    EXPECT_TRUE(f->IsWindowVisible());
    EXPECT_EQ(f->GetWindowText(), u"BET report");
    // Handles are compared, not pictures, so this relies on LoadIcon giving the same handle for
    // the same id. The next check rules out that both sides are merely 0.
    EXPECT_EQ(static_cast<ui::HICON>(f->SendMessage(ui::WM_GETICON, ui::ICON_BIG, 0)), ui::LoadIcon(res::IDI_REPORT));
    EXPECT_NE(ui::LoadIcon(res::IDI_REPORT), 0u);
    CReportModelView* view = f->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->GetDlgCtrlID(), 11000);
    EXPECT_EQ(view->GetWindowText(), u"Report View");

    // The no-output flag disables export and print, not the style or the tabs.
    CReportModelViewToolBar& bar = view->GetToolBar();
    for (int id : {100, 101, 103, 105}) EXPECT_FALSE(bar.IsButtonEnabled(id)) << id;
    EXPECT_TRUE(bar.IsButtonEnabled(104));
    ASSERT_EQ(bar.GetPageTabs().size(), 2u);
    EXPECT_EQ(bar.GetCurrentTab(), 0);

    // The first page: a header pane and a body pane; another tab rebuilds them.
    CReportModelSplitterWnd* s = view->GetSplitter();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetHeaderPane(), nullptr);
    EXPECT_EQ(s->GetBodyPane()->GetItemWindows().size(), 3u);
    // Selecting a tab builds a new splitter, so the old pointer s must not be used after this line
    // and the splitter is fetched again.
    bar.SelectTab(1);
    CReportModelSplitterWnd* s2 = view->GetSplitter();
    EXPECT_EQ(s2->GetHeaderPane(), nullptr);
    EXPECT_EQ(s2->GetBodyPane()->GetItemWindows().size(), 1u);
    // Without a header pane there is no bar either, and the body takes the full client height.
    EXPECT_EQ(s2->GetBodyPane()->GetWindowRect().Height(), s2->GetClientRect().Height());

    // CloseAllReportFrames closes them at the next turn of the loop.
    CloseAllReportFrames();
    // The frame is still counted, because closing is only posted. A caller must not assume that
    // the frames are gone when CloseAllReportFrames returns.
    EXPECT_EQ(GetOpenReportFrameCount(), 1u);
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);

    // An empty document shows the toolbar alone.
    ShowReportModel(res::IDI_REPORT, MakeReportModel(CStr(u"Empty")), CReportDest(), CFileSpec());
    ASSERT_NE(LastFrame(), nullptr);
    EXPECT_EQ(LastFrame()->GetView()->GetSplitter(), nullptr);
}

TEST_F(FrameTest, WheelScrollsThePaneUnderThePointer) {
    auto model = MakeReportModel(CStr(u"Long"));
    CReportPageData* longPage = model->AddPage(CStr(u"Long"));
    SetRect(longPage->AddHeaderItem(), 0, 0, 799, 300);
    // Each text is 300 high and they start 400 apart, so the last one ends at 7 * 400 + 300 =
    // 3100. That leaves the body far more to scroll than the wheel steps below use up, and no
    // position is cut off at the end.
    for (int i = 0; i < 8; ++i) SetRect(longPage->AddTextItem(), 75, i * 400, 775, i * 400 + 300);
    ShowReportModel(res::IDI_REPORT, model, CReportDest(), CFileSpec());
    CReportModelFrame* f = LastFrame();
    ASSERT_NE(f, nullptr);
    // A fixed frame size keeps the panes smaller than their contents. The zero position and the
    // zero window to insert after are ignored because of the two flags.
    ui::SetWindowPos(f->GetHandle(), 0, 0, 0, 700, 600, ui::SWP_NOZORDER | ui::SWP_NOMOVE);
    ui::test::ProcessPending();
    CReportModelSplitterWnd* s = f->GetView()->GetSplitter();
    CReportPageWin* body = s->GetBodyPane();
    CReportPageWin* header = s->GetHeaderPane();
    const ui::Rect r = body->GetWindowRect();
    const unsigned lines = ui::GetWheelScrollLines();
    // The expected positions below have the 3 written into them, so another system setting must
    // stop the test here.
    ASSERT_EQ(lines, 3u);

    // Nothing to scroll sideways: no horizontal bar, although one showed while the frame was
    // being sized (a bar that changes under the client's WM_SIZE is laid out again).
    EXPECT_EQ(body->GetWindowRect().Height(), body->GetClientRect().Height());
    const int page = static_cast<int>(body->GetClientRect().Height());
    // One notch down over the body pane: three lines of an eighth of its page each.
    f->SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, static_cast<unsigned short>(-120)), ui::MakeLParam(r.left + 5, r.top + 5));
    // The line height is rounded down before it is multiplied. A page of 300 gives 300 / 8 = 37
    // and a position of 111, whereas 3 * 300 / 8 would give 112.
    EXPECT_EQ(ui::GetScrollPos(body->GetHandle(), ui::SB_VERT), 3 * (page / 8));
    EXPECT_EQ(ui::GetScrollPos(header->GetHandle(), ui::SB_VERT), 0);
    // Three notches at once: three pages.
    f->SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, static_cast<unsigned short>(-360)), ui::MakeLParam(r.left + 5, r.top + 5));
    EXPECT_EQ(ui::GetScrollPos(body->GetHandle(), ui::SB_VERT), 3 * (page / 8) + 3 * page);
    // Up over the header pane moves the header pane only.
    const ui::Rect hr = header->GetWindowRect();
    f->SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, 120), ui::MakeLParam(hr.left + 5, hr.top + 5));
    EXPECT_EQ(ui::GetScrollPos(body->GetHandle(), ui::SB_VERT), 3 * (page / 8) + 3 * page);
}

TEST_F(FrameTest, SplitterBarDividesAndDragsAndKeepsTheRatio) {
    auto model = TwoPages();
    ShowReportModel(res::IDI_REPORT, model, CReportDest(), CFileSpec());
    CReportModelFrame* f = LastFrame();
    CReportModelSplitterWnd* s = f->GetView()->GetSplitter();
    ASSERT_NE(s, nullptr);
    // A height of 405 makes the numbers come out even: 80 rows of header, 4 of bar and 321 of body
    // add up to 405, and the body begins at row 84.
    ui::SetWindowPos(s->GetHandle(), 0, 0, 0, 600, 405, ui::SWP_NOZORDER | ui::SWP_NOMOVE);
    ui::test::ProcessPending();
    // The starting ratio is an assertion because the bar position, the pane heights and the first
    // drag are all worked out from 0.2.
    ASSERT_DOUBLE_EQ(s->GetSplitRatio(), 0.2);
    EXPECT_EQ(s->GetBarTop(), 80);
    auto placed = [&](CReportPageWin* pane) {
        return ui::MapWindowPoints(pane->GetHandle(), s->GetHandle(), {0, 0, 0, 0}).top - 0;
    };
    EXPECT_EQ(s->GetHeaderPane()->GetWindowRect().Height(), 80);
    EXPECT_EQ(s->GetBodyPane()->GetWindowRect().Height(), 321);
    EXPECT_EQ(s->GetBodyPane()->GetWindowRect().top - s->GetWindowRect().top, 84);
    (void)placed;
    // The grey bar: rows 80 to 83.
    for (int y : {80, 83}) EXPECT_EQ(ui::test::GrabPixel(s->GetHandle(), 300, y), ui::Rgb(192, 192, 192)) << y;

    // Only the difference between from and to is used. The press itself is placed 2 rows below the
    // current top of the bar, and from records where that is: 82 at first, 122 after the ratio has
    // become 0.3, and 2 once the bar is at the top.
    struct Drag {
        int from, to;
        double want;
    };
    // 40 pixels down: 0.2 + 40 / 400; far out either way: clamped.
    for (const Drag& d : {Drag{82, 122, 0.3}, Drag{122, -2000, 0.0}, Drag{2, 3000, 1.0}}) {
        const int at = s->GetBarTop() + 2;
        ui::test::MouseButton(s->GetHandle(), {300, at}, true);
        EXPECT_TRUE(s->IsDragging());
        // The release carries the new position, with no mouse move in between, so the ratio must
        // be taken from the button-up itself.
        ui::test::MouseButton(s->GetHandle(), {300, at + (d.to - d.from)}, false);
        EXPECT_FALSE(s->IsDragging());
        EXPECT_NEAR(s->GetSplitRatio(), d.want, 1e-12);
    }
    // A press off the bar starts nothing.
    ui::test::MouseButton(s->GetHandle(), {300, 5}, true);
    EXPECT_FALSE(s->IsDragging());
    ui::test::MouseButton(s->GetHandle(), {300, 5}, false);

    // The next report starts at the ratio last dragged to (back to 0.3 first).
    ui::SetWindowPos(s->GetHandle(), 0, 0, 0, 600, 405, ui::SWP_NOZORDER | ui::SWP_NOMOVE);
    // From ratio 1.0 the bar goes up 280 rows, and 1.0 - 280 / 400 = 0.3.
    const int at = s->GetBarTop() + 2;
    ui::test::MouseButton(s->GetHandle(), {300, at}, true);
    ui::test::MouseButton(s->GetHandle(), {300, at - 280}, false);
    EXPECT_NEAR(s->GetSplitRatio(), 0.3, 1e-12);
    // The ratio outlives a single splitter: the second report opens at 0.3 while the first frame
    // is still there. A test that drags the bar thus changes where later splitters start.
    ShowReportModel(res::IDI_REPORT, TwoPages(), CReportDest(), CFileSpec());
    EXPECT_NEAR(LastFrame()->GetView()->GetSplitter()->GetSplitRatio(), 0.3, 1e-12);

    // Below 6 pixels a drag changes nothing.
    CReportModelSplitterWnd* small = LastFrame()->GetView()->GetSplitter();
    // With a height of 5 there is next to nothing to divide. The press and release 3 rows apart
    // must leave the remembered 0.3 untouched.
    ui::SetWindowPos(small->GetHandle(), 0, 0, 0, 600, 5, ui::SWP_NOZORDER | ui::SWP_NOMOVE);
    ui::test::ProcessPending();
    ui::test::MouseButton(small->GetHandle(), {300, 1}, true);
    ui::test::MouseButton(small->GetHandle(), {300, 4}, false);
    EXPECT_NEAR(small->GetSplitRatio(), 0.3, 1e-12);
}

} // namespace

namespace {

// A two-page report in the MDI frame: the header pane, the grey bar, the body's item windows
// with a scroll bar, and the focus frame on the table.
TEST_F(FrameTest, ScreenshotOfATwoPageReport) {
    auto model = TwoPages(u"Sample 7: BET surface area");
    CReportPageData* first = model->PagesBegin()->get();
    for (int i = 0; i < 3; ++i) {
        CReportTextData* t = first->AddTextItem();
        SetRect(t, 75, 0, 775, 120);
        // The new text is already the last item, so ItemsEnd() - 2 is the one before it. In the
        // first round that is the graph and afterwards the previous text, which stacks the three
        // texts under the graph, 20 apart. The count guards the step back by two.
        t->PlaceBelow(first->GetItemCount() > 1 ? (first->ItemsEnd() - 2)->get() : nullptr, 20);
    }
    ShowReportModel(res::IDI_REPORT, model, CReportDest(), CFileSpec());
    CReportModelFrame* f = LastFrame();
    ASSERT_NE(f, nullptr);
    ui::SetWindowPos(f->GetHandle(), 0, 10, 10, 820, 620, ui::SWP_NOZORDER);
    ui::test::ProcessPending();
    CReportModelSplitterWnd* s = f->GetView()->GetSplitter();
    // The fixture's item windows paint their label, so the picture shows which item is where. The
    // label is set after the window exists, hence the Invalidate to have it painted again.
    for (const auto& w : s->GetBodyPane()->GetItemWindows()) {
        auto* t = dynamic_cast<CTestItemWin*>(w.get());
        if (dynamic_cast<CReportTableData*>(t->GetItem())) t->label = u"Table: relative pressure, quantity adsorbed";
        else if (dynamic_cast<CReportGraphData*>(t->GetItem())) t->label = u"Graph: BET plot";
        else t->label = u"Text";
        t->Invalidate();
    }
    for (const auto& w : s->GetHeaderPane()->GetItemWindows()) dynamic_cast<CTestItemWin*>(w.get())->label = u"Header";
    CReportDataItemViewBase* table = nullptr;
    for (const auto& w : s->GetBodyPane()->GetItemWindows())
        if (dynamic_cast<CReportTableData*>(w->GetItem())) table = w.get();
    ASSERT_NE(table, nullptr);
    // A real click is used so that the focus reaches the table the way it does for a user. The
    // pending messages must run before the pixels are read.
    ui::test::MouseClick(table->GetItemWnd().GetHandle(), {20, 20});
    ui::test::ProcessPending();

    const ui::HWND splitter = s->GetHandle();
    const int bar = s->GetBarTop();
    for (int y = bar; y < bar + 4; ++y) EXPECT_EQ(ui::test::GrabPixel(splitter, 200, y), ui::Rgb(192, 192, 192)) << y;
    EXPECT_TRUE(table->IsFocused());
    const ui::HWND t = table->GetItemWnd().GetHandle();
    EXPECT_EQ(ui::test::GrabPixel(t, 0, 0), ui::GetSysColor(ui::COLOR_3DLIGHT));  // the focus frame
    ui::ScrollInfo v;
    v.fMask = ui::SIF_ALL;
    ASSERT_TRUE(ui::GetScrollInfo(s->GetBodyPane()->GetHandle(), ui::SB_VERT, v));
    // A scroll range includes both ends, so its length is nMax - nMin + 1. Only when that exceeds
    // the page is there something to scroll.
    EXPECT_GT(v.nMax - v.nMin + 1, static_cast<int>(v.nPage));  // the body scrolls

    // The picture goes to a folder reached by two steps up from the program's folder, and it stays
    // there after the test. It is not compared with a stored picture; the test only requires that
    // it could be taken and written.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(f->GetHandle(), (folder / "report-view.png").string()));
}

} // namespace
