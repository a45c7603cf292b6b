// Printing a report on the PDF-writing printer: one job of all the pages' sheets numbered across
// it, the print dialog's page list and buttons, Cancel, and the printer destination's copies.
#include "ReportWindowsFixture.h"

#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CReportDest.h"
#include "reportwindows/CRSPrintDlg.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/ReportItemViews.h"
#include "resources/ids/ReportPrinting.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <regex>

namespace {

// Runs the command through the shell and returns what it writes to standard output. A pipe that
// cannot be opened gives an empty string and the exit status is dropped, so a failed tool shows up
// as a text not found in the caller's check.
std::string PrintTestRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // Lines longer than 511 characters arrive in several pieces, which the loop joins again.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The page is counted from 1, and the same number as first and last limits the output to that
// sheet. Error output is discarded, so a sheet that does not exist yields no text and the caller's
// search fails.
std::string PdfPageText(const std::filesystem::path& pdf, int page) {
    const std::string n = std::to_string(page);
    return PrintTestRun("pdftotext -layout -f " + n + " -l " + n + " '" + pdf.string() + "' - 2>/dev/null");
}

// Real text and header windows, so the sheets carry the texts and the page numbers.
class PrintReportTest : public ReportFrameTest {
protected:
    // Both scopes open before RegisterReportItemViews runs, so the makers it sets for texts and
    // headers fall within their lifetime, which TearDown ends.
    void SetUp() override {
        ReportFrameTest::SetUp();
        realText_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportTextData), nullptr);
        realHeader_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportHeaderData), nullptr);
        RegisterReportItemViews();
        dir_ = std::filesystem::temp_directory_path() / "dravelin-print";
        // The folder has a fixed name, so it is emptied first. A PDF left by an earlier run could
        // otherwise satisfy a check, and the printer destination test counts the files in it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    // The base fixture is torn down while the real makers are still in place; then the scopes end
    // in the reverse order of their start. The folder stays until the next SetUp empties it.
    void TearDown() override {
        ReportFrameTest::TearDown();
        realHeader_.reset();
        realText_.reset();
    }

    // A page titled `title` with a header and `sheets` texts, one a sheet: each 11 inches below
    // the one before (more than an A4 sheet's band holds).
    static CReportPageData* AddPage(CReportModel& model, const char16_t* title, const std::u16string& name, int sheets) {
        CReportPageData* page = model.AddPage(CStr(title));
        CReportHeaderData* header = page->AddHeaderItem();
        header->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
        SetRect(header, 0, 0, 799, 99);
        for (int i = 0; i < sheets; ++i) {
            CReportTextData* text = page->AddTextItem();
            // In 1/100 inch: the third text (i = 2) runs from 2200 to 2240.
            SetRect(text, 75, 1100 * i, 775, 1100 * i + 40);
            // The part number is a single character counted up from '1', so a page can have at
            // most 9 texts.
            text->SetText(CTableCellText(CStr(name + u" part " + std::u16string(1, char16_t(u'1' + i))), {}));
        }
        return page;
    }
    // Pages of 2, 1 and 3 sheets; the second has the first's title.
    std::shared_ptr<CReportModel> ThreePages() {
        // Each call builds a new model and replaces pages_, so the pointers there belong to the
        // latest model. In a job of all pages, sheets 1 and 2 come from the first page, 3 from the
        // second and 4 to 6 from the third.
        auto model = MakeReportModel(CStr(u"Isotherm report"));
        pages_ = {AddPage(*model, u"Summary", u"First", 2), AddPage(*model, u"Summary", u"Second", 1),
                  AddPage(*model, u"Points", u"Third", 3)};
        return model;
    }
    // Takes the last MDI child as the frame just opened. Returns null when there is no child or it
    // is not a report frame, so callers assert the result before using it.
    CReportModelView* ShowOnScreen(std::shared_ptr<CReportModel> model) {
        ShowReportModel(200, std::move(model), CReportDest(), CFileSpec());
        const auto children = main_.GetMdiChildren();
        auto* f = children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
        return f ? f->GetView() : nullptr;
    }
    // Gives row numbers counted from 0, in the order of the dialog's page list.
    static std::vector<int> Selected(ui::Dialog& d) {
        return ui::listview::GetSelectedItems(d.GetDlgItem(res::IDC_PRINT_PAGE_LIST)->GetHandle());
    }
    static void Press(ui::Dialog& d, int id) { ui::test::Click(d.GetDlgItem(id)->GetHandle()); }
    std::u16string Pdf(const char* name) const { return CStr::FromUtf8((dir_ / name).string()).Str(); }

    ui::test::OnlyPdfPrinter pdfOnly_;
    // Held by pointer so that they can start after the base SetUp and end at a chosen point of
    // TearDown.
    std::unique_ptr<ScopedReportItemViewMaker> realText_, realHeader_;
    std::filesystem::path dir_;
    // Not owned: the pointers are good only while the model from ThreePages lives.
    std::vector<CReportPageData*> pages_;
};

TEST_F(PrintReportTest, TheSheetsOfAllPagesPrintInOneA4JobNumberedAcrossIt) {
    CReportModelView* view = ShowOnScreen(ThreePages());
    ASSERT_NE(view, nullptr);
    ui::test::ModalScript script(ui::test::FailTest);
    // The answers are queued before the command because the dialogs are modal. This one runs
    // inside OnPrintCommand, which is why the view already counts as printing and a nested call is
    // refused.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(Selected(d), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(view->IsPrinting());
        EXPECT_FALSE(view->OnPrintCommand());  // the button is ignored while a print runs
        Press(d, ui::IDOK);
    });
    script.AnswerFileDialog({Pdf("job.pdf")});
    EXPECT_TRUE(view->OnPrintCommand());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(view->IsPrinting());
    EXPECT_TRUE(view->GetPrintQueue().empty());
    EXPECT_EQ(view->GetTotalSheets(), 6);

    const std::string info = PrintTestRun("pdfinfo '" + (dir_ / "job.pdf").string() + "'");
    EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
    // A4 is 210 x 297 mm, about 595.3 x 841.9 points, hence the tolerance of 1.
    EXPECT_NEAR(std::stod(size[1]), 595, 1);
    EXPECT_NEAR(std::stod(size[2]), 842, 1);
    // Sheet by sheet: the page's own items under its header, numbered across the job. Two pages
    // of one title are two pages.
    const char* want[] = {"First part 1", "First part 2", "Second part 1", "Third part 1", "Third part 2", "Third part 3"};
    // Sheets count from 1 and the array from 0: sheet 4 must show "Page 4 of 6" and want[3],
    // "Third part 1", although it is the first sheet of its own page.
    for (int sheet = 1; sheet <= 6; ++sheet) {
        const std::string text = PdfPageText(dir_ / "job.pdf", sheet);
        EXPECT_NE(text.find("Page " + std::to_string(sheet) + " of 6"), std::string::npos) << sheet << text;
        EXPECT_NE(text.find(want[sheet - 1]), std::string::npos) << sheet << text;
        EXPECT_NE(text.find("Sample 7"), std::string::npos) << sheet;
    }
}

TEST_F(PrintReportTest, TheDialogListsThePagesItsButtonsSelectAndOkNeedsOne) {
    CReportModelView* view = ShowOnScreen(ThreePages());
    ASSERT_NE(view, nullptr);
    // Closing a tab does not take the page out of the report: the dialog still lists three rows,
    // and only rows 0 and 2 start selected.
    view->GetToolBar().CloseTab(pages_[1]);
    view->GetToolBar().SelectTab(1);  // the third page, now the second tab
    CStr noPage;
    noPage.LoadString(res::IDS_PRINT_NO_PAGE);
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND list = d.GetDlgItem(res::IDC_PRINT_PAGE_LIST)->GetHandle();
        ASSERT_EQ(ui::listview::GetItemCount(list), 3);
        EXPECT_EQ(ui::listview::GetItemText(list, 2, 0), u"Points");
        EXPECT_EQ(Selected(d), (std::vector<int>{0, 2}));  // the pages that have tabs
        const struct {
            int button;
            std::vector<int> want;
        } cases[] = {
            {res::IDC_PRINT_SELECT_ALL, {0, 1, 2}},
            {res::IDC_PRINT_SELECT_NONE, {}},
            {res::IDC_PRINT_SELECT_SHOWN, {2}},
            {res::IDC_PRINT_SELECT_TABBED, {0, 2}},
        };
        // The order matters: each expected selection differs from the one before it, starting from
        // {0, 2}, so a button that does nothing is noticed.
        for (const auto& c : cases) {
            Press(d, c.button);
            EXPECT_EQ(Selected(d), c.want) << c.button;
        }
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), (folder / "PrintDialog.png").string()));
        Press(d, res::IDC_PRINT_SELECT_NONE);
        // Opened just before OK is pressed with nothing selected, the case that must log one
        // message.
        ScopedMessageLog messages;
        Press(d, ui::IDOK);
        EXPECT_FALSE(d.IsEnded());  // stays open
        ASSERT_EQ(PendingLogEntries().size(), 1u);
        EXPECT_EQ(PendingLogEntries().front().text, noPage);
        EXPECT_EQ(PendingLogEntries().front().kind, ELogKind::Message);
        EXPECT_EQ(PendingLogEntries().front().severity, 2);
        // The refused OK left the dialog running, so Cancel has to end it before OnPrintCommand
        // can return.
        Press(d, ui::IDCANCEL);
    });
    EXPECT_FALSE(view->OnPrintCommand());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(view->IsPrinting());  // Cancel cleared it: the button works again

    // Only the shown page, and its printer's copies: one job.
    script.AnswerDialog([&](ui::Dialog& d) {
        Press(d, res::IDC_PRINT_SELECT_SHOWN);
        d.GetDlgItem(res::IDC_PRINT_COPIES)->SetWindowText(u"2");
        Press(d, ui::IDOK);
        // Read inside the callback, while the dialog object still exists; the reference cast
        // throws if another kind of dialog was opened.
        auto& dlg = dynamic_cast<CRSPrintDlg&>(d);
        EXPECT_EQ(dlg.GetCopies(), 2);
        EXPECT_EQ(dlg.GetPrinterName(), ui::kPdfPrinterName);
        EXPECT_EQ(dlg.GetSelectedPages(), (std::vector<CStr>{CStr(u"Points")}));
    });
    script.AnswerFileDialog({Pdf("shown.pdf")});
    EXPECT_TRUE(view->OnPrintCommand());
    EXPECT_TRUE(script.Done());
    // The chosen page has 3 sheets. Two copies do not enter the numbering, so the last sheet reads
    // 3 of 3 and not 3 of 6.
    EXPECT_NE(PdfPageText(dir_ / "shown.pdf", 3).find("Page 3 of 3"), std::string::npos);
}

// With the printer as destination no print dialog is answered, only one file dialog for each copy.
// The second file must again run from 1 to 6, not from 7 to 12.
TEST_F(PrintReportTest, ThePrinterDestinationPrintsEveryCopyAsAJobNumberedFromOne) {
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerFileDialog({Pdf("copy1.pdf")}).AnswerFileDialog({Pdf("copy2.pdf")});
    ShowReportModel(200, ThreePages(), CReportDest(REPORT_DEST_PRINTER, 2, CFileSpec(), 4), CFileSpec());
    EXPECT_TRUE(script.Done());
    for (const char* name : {"copy1.pdf", "copy2.pdf"}) {
        EXPECT_NE(PdfPageText(dir_ / name, 1).find("Page 1 of 6"), std::string::npos) << name;
        EXPECT_NE(PdfPageText(dir_ / name, 6).find("Page 6 of 6"), std::string::npos) << name;
    }
    // A report without sheets starts no job: no file is asked for.
    ShowReportModel(200, MakeReportModel(CStr(u"Empty")), CReportDest(REPORT_DEST_PRINTER, 1, CFileSpec(), 4), CFileSpec());
    // A declined file: nothing written, nothing said. A file that cannot be written: the
    // printer's failure is logged.
    ScopedMessageLog messages;
    // An empty list of files stands for a declined file dialog.
    script.AnswerFileDialog({});
    ShowReportModel(200, ThreePages(), CReportDest(REPORT_DEST_PRINTER, 1, CFileSpec(), 4), CFileSpec());
    EXPECT_TRUE(PendingLogEntries().empty());
    // SetUp empties the folder and nothing creates this subfolder, so the file cannot be opened
    // for writing.
    script.AnswerFileDialog({Pdf("no such folder/x.pdf")});
    ShowReportModel(200, ThreePages(), CReportDest(REPORT_DEST_PRINTER, 1, CFileSpec(), 4), CFileSpec());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries().front().kind, ELogKind::Error);
    EXPECT_NE(PendingLogEntries().front().text.Str().find(ui::kPdfPrinterName), std::u16string::npos);
    // The two entries are copy1.pdf and copy2.pdf; the empty report, the declined file and the
    // failed one must add none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
    // Pending messages are handled first, so that the count covers frames whose closing was still
    // queued.
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
}

} // namespace
