// The report view's PDF export through the PDF-writing library beside the tests: one A4 page a
// printed sheet, numbered across the file, the tall-header question, a missing library.
#include "ReportWindowsFixture.h"

#include "foundation/LogDispatch.h"
#include "report/model/CReportPdfExport.h"
#include "report/windows/CReportModelView.h"
#include "report/windows/ReportItemViews.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/ReportWindows.h"

#include <cstdio>
#include <filesystem>
#include <regex>

namespace {

// Runs a shell command and returns what it wrote to standard output. If the pipe cannot be opened
// the result is empty, so the callers' searches fail with an ordinary test message.
std::string PdfExportRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // Longer output arrives in several pieces, which are joined.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Gives each test a folder of its own for the files it writes, and holds the open view and the
// scoped view makers so that TearDown can release them in a fixed order.
class PdfExportTest : public ReportFrameTest {
protected:
    void SetUp() override {
        ReportFrameTest::SetUp();
        // Both scopes are opened before the item views are registered, and TearDown closes them in
        // reverse order after the base class is done.
        realText_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportTextData), nullptr);
        realHeader_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportHeaderData), nullptr);
        RegisterReportItemViews();
        // The running test's name is part of the path, so tests of different names do not clear
        // each other's files. Anything left from an earlier run is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-pdf-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The view goes first, because it is a child of the fixture's host window.
        view_.reset();
        std::filesystem::remove_all(dir_);
        ReportFrameTest::TearDown();
        realHeader_.reset();
        realText_.reset();
    }
    // A page titled "Summary" with a header (`headerLines` lines of text in it) and one text a sheet.
    static CReportHeaderData* AddPdfPage(CReportModel& model, const std::u16string& name, int sheets, int headerLines = 0) {
        CReportPageData* page = model.AddPage(CStr(u"Summary"));
        CReportHeaderData* header = page->AddHeaderItem();
        header->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
        std::u16string comment;
        for (int i = 0; i < headerLines; ++i) comment += u"Comment line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\n";
        if (headerLines > 0) header->SetComment(CStr(comment));
        SetRect(header, 0, 0, 799, 99);
        for (int i = 0; i < sheets; ++i) {
            CReportTextData* text = page->AddTextItem();
            // Each text starts 1100 lower than the one before, which puts it on a sheet of its
            // own.
            SetRect(text, 75, 1100 * i, 775, 1100 * i + 40);
            // The part number is a single character counted from '1', so it is a digit for up to
            // nine sheets.
            text->SetText(CTableCellText(CStr(name + u" part " + std::u16string(1, char16_t(u'1' + i))), {}));
        }
        // Handed back so that a test can read the header's size after an export has laid it out.
        return header;
    }
    CReportModelView& Open(std::shared_ptr<CReportModel> model) {
        // Opening another report destroys the view of the earlier call, and references to that one
        // must not be used any more.
        view_ = std::make_unique<CReportModelView>(std::move(model), CFileSpec(), nullptr);
        EXPECT_TRUE(view_->CreateView(&host_, {0, 0, 900, 700}, 1));
        return *view_;
    }
    CFileSpec File(const char* name) const { return CFileSpec(CStr::FromUtf8((dir_ / name).string())); }
    // Counts the messages that match the resource text exactly, so other messages do not disturb
    // the count.
    int CountAsked(const CScriptedMessageLog& log, unsigned id) const {
        CStr text;
        text.LoadString(id);
        return static_cast<int>(std::count(log.asked.begin(), log.asked.end(), text.ToUtf8()));
    }

    std::unique_ptr<ScopedReportItemViewMaker> realText_, realHeader_;
    std::filesystem::path dir_;
    std::unique_ptr<CReportModelView> view_;
};

TEST_F(PdfExportTest, PagesOfOneAndTwoSheetsGiveThreeA4PagesNumberedAcrossTheFile) {
    auto model = MakeReportModel(CStr(u"Isotherm report"));
    AddPdfPage(*model, u"First", 1);
    AddPdfPage(*model, u"Second", 2);  // the same title: still a page of its own
    CReportModelView& view = Open(model);
    CScriptedMessageLog log({});
    // One sheet and two sheets make three in total, although both pages bear the same title. The
    // print queue must be empty again afterwards.
    ASSERT_TRUE(view.ExportToFile(File("report.pdf")));
    EXPECT_TRUE(view.GetPrintQueue().empty());
    EXPECT_EQ(view.GetTotalSheets(), 3);
    EXPECT_TRUE(log.asked.empty());

    const std::string file = (dir_ / "report.pdf").string();
    const std::string info = PdfExportRun("pdfinfo '" + file + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
    // A4 is 210 by 297 mm, which is 595 by 842 points when rounded.
    EXPECT_NEAR(std::stod(size[1]), 595, 1);
    EXPECT_NEAR(std::stod(size[2]), 842, 1);
    const char* want[] = {"First part 1", "Second part 1", "Second part 2"};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const std::string n = std::to_string(sheet);
        // Equal first and last page numbers limit the text to one sheet, so the check also proves
        // the order of the sheets.
        const std::string text = PdfExportRun("pdftotext -layout -f " + n + " -l " + n + " '" + file + "' - 2>/dev/null");
        EXPECT_NE(text.find("Page " + n + " of 3"), std::string::npos) << sheet << text;
        EXPECT_NE(text.find(want[sheet - 1]), std::string::npos) << sheet << text;
    }
}

TEST_F(PdfExportTest, ATallHeaderIsAskedAboutOnceAndCancelWritesNothing) {
    // Headers that grow past 677 hundredths of an inch with their lines.
    auto model = MakeReportModel(CStr(u"Tall"));
    // Sixty comment lines make either header tall enough for the question; two such pages show
    // that it is asked once for an export and not once for a page.
    CReportHeaderData* first = AddPdfPage(*model, u"First", 1, 60);
    AddPdfPage(*model, u"Second", 1, 60);
    CReportModelView& view = Open(model);
    {
        CScriptedMessageLog log({kAnswerFirst});
        ASSERT_TRUE(view.ExportToFile(File("ok.pdf")));
        // The export has grown the header's own rectangle. The bottom edge is inclusive, hence the
        // 1: the 0 to 99 it was made with is 100 high.
        EXPECT_GT(first->GetRect().bottom - first->GetRect().top + 1, 677);
        EXPECT_EQ(CountAsked(log, res::IDS_REPORT_PDF_TALL_HEADER), 1);
        EXPECT_TRUE(std::filesystem::exists(dir_ / "ok.pdf"));
    }
    {
        // The same view is exported again, and the question must return: the earlier answer is not
        // carried over. Cancelling has to leave neither a file nor queued pages.
        CScriptedMessageLog log({kAnswerCancel});
        EXPECT_FALSE(view.ExportToFile(File("cancelled.pdf")));
        EXPECT_EQ(CountAsked(log, res::IDS_REPORT_PDF_TALL_HEADER), 1);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "cancelled.pdf"));
        EXPECT_TRUE(view.GetPrintQueue().empty());
    }
    // A header of a few lines: no question.
    auto fits = MakeReportModel(CStr(u"Fits"));
    AddPdfPage(*fits, u"Only", 1, 3);
    CScriptedMessageLog log({});
    // This replaces the view used above, so `view` is not touched from here on.
    ASSERT_TRUE(Open(fits).ExportToFile(File("fits.pdf")));
    EXPECT_TRUE(log.asked.empty());
}

TEST_F(PdfExportTest, AMissingLibraryIsToldOnceAndNothingIsWritten) {
    // Directs the library search to the test's own empty folder for the rest of the test.
    ScopedPdfLibraryFolder nowhere(dir_.string());
    auto model = MakeReportModel(CStr(u"Report"));
    // Two sheets, so that a message given for each sheet would be counted twice.
    AddPdfPage(*model, u"First", 2);
    CReportModelView& view = Open(model);
    CScriptedMessageLog log({});
    EXPECT_FALSE(view.ExportToFile(File("none.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.pdf"));
    EXPECT_TRUE(view.GetPrintQueue().empty());
    int told = 0;
    // A match adds 1 and a miss 0; the message is recognised by the library's file name in it.
    for (const std::string& shown : log.asked) told += shown.find("quickpdf.so") != std::string::npos;
    EXPECT_EQ(told, 1);
    // An empty report: nothing, not even the question of the library.
    CScriptedMessageLog quiet({});
    // The library folder is still the empty one here, so silence shows that a report without pages
    // ends before the library is looked for.
    EXPECT_FALSE(Open(MakeReportModel(CStr(u"Empty"))).ExportToFile(File("empty.pdf")));
    EXPECT_TRUE(quiet.asked.empty());
}

} // namespace
