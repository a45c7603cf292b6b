// The report view's PDF export through the PDF-writing library beside the tests: one A4 page a
// printed sheet, numbered across the file, the tall-header question, a missing library.
#include "ReportWindowsFixture.h"

#include "foundation/LogDispatch.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportPdfExport.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/ReportItemViews.h"
#include "resources/ids/ReportModel.h"
#include "resources/ids/ReportWindows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>

namespace {

// Runs the command through the shell and returns its standard output, joined from pieces of up to
// 511 characters. The exit status is dropped, and a pipe that cannot be opened gives an empty
// string, so a tool that fails to run shows up as a failed text search in the caller.
std::string PdfExportRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Fixture for exports through the real text and header views. Files go to a folder named after the
// running test, and one view at a time is held in view_.
class PdfExportTest : public ReportFrameTest {
protected:
    void SetUp() override {
        ReportFrameTest::SetUp();
        // The scopes are opened before the registration that follows, so what it registers for
        // texts and headers falls within their lifetime. TearDown closes them in reverse order,
        // after the base fixture is done.
        realText_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportTextData), nullptr);
        realHeader_ = std::make_unique<ScopedReportItemViewMaker>(typeid(CReportHeaderData), nullptr);
        RegisterReportItemViews();
        // The test's name is part of the folder, so different tests running side by side do not
        // write into or delete one another's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-pdf-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run go first; otherwise an old file could satisfy an
        // exists() check, or spoil one that expects no file.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The view was created on host_, so it is destroyed before the base fixture's TearDown
        // runs.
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
        // The letter wraps after Z: 60 lines run A to Z twice and then A to H. The line break at
        // the end of each makes the comment's height follow headerLines.
        for (int i = 0; i < headerLines; ++i) comment += u"Comment line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\n";
        if (headerLines > 0) header->SetComment(CStr(comment));
        // A starting size of 100 units, counting both edges. The tall-header test relies on the
        // header outgrowing it.
        SetRect(header, 0, 0, 799, 99);
        for (int i = 0; i < sheets; ++i) {
            CReportTextData* text = page->AddTextItem();
            // Texts stand 1100 units apart, which puts each on a sheet of its own: the first
            // covers 0 to 40, the second 1100 to 1140.
            SetRect(text, 75, 1100 * i, 775, 1100 * i + 40);
            // The part number is a single character counted up from '1', so it stays a digit for
            // up to nine sheets.
            text->SetText(CTableCellText(CStr(name + u" part " + std::u16string(1, char16_t(u'1' + i))), {}));
        }
        return header;
    }
    // Opening a model destroys the view opened before it, so a reference from an earlier call must
    // not be used afterwards. A failed CreateView is recorded but does not stop the test.
    CReportModelView& Open(std::shared_ptr<CReportModel> model) {
        view_ = std::make_unique<CReportModelView>(std::move(model), CFileSpec(), nullptr);
        EXPECT_TRUE(view_->CreateView(&host_, {0, 0, 900, 700}, 1));
        return *view_;
    }
    CFileSpec File(const char* name) const { return CFileSpec(CStr::FromUtf8((dir_ / name).string())); }
    // Compares whole messages with the string resource, so a message with anything added to that
    // text is not counted.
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
    ASSERT_TRUE(view.ExportToFile(File("report.pdf")));
    // The export clears its queue when it finishes, while the sheet total stays readable: 1 + 2 =
    // 3.
    EXPECT_TRUE(view.GetPrintQueue().empty());
    EXPECT_EQ(view.GetTotalSheets(), 3);
    EXPECT_TRUE(log.asked.empty());

    const std::string file = (dir_ / "report.pdf").string();
    // The single quotes keep the path one shell argument even if the temporary folder's name holds
    // blanks.
    const std::string info = PdfExportRun("pdfinfo '" + file + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts"))) << info;
    // A4 is 210 x 297 mm, which is about 595.3 x 841.9 points at 72 to the inch; the tolerance of
    // one point covers rounding.
    EXPECT_NEAR(std::stod(size[1]), 595, 1);
    EXPECT_NEAR(std::stod(size[2]), 842, 1);
    const char* want[] = {"First part 1", "Second part 1", "Second part 2"};
    for (int sheet = 1; sheet <= 3; ++sheet) {
        const std::string n = std::to_string(sheet);
        // Equal -f and -l values extract one page, and "-" sends the text to standard output,
        // where PdfExportRun collects it. For sheet 2 the text must hold "Page 2 of 3" and "Second
        // part 1", which also proves that the numbering does not restart with a new report page.
        const std::string text = PdfExportRun("pdftotext -layout -f " + n + " -l " + n + " '" + file + "' - 2>/dev/null");
        EXPECT_NE(text.find("Page " + n + " of 3"), std::string::npos) << sheet << text;
        EXPECT_NE(text.find(want[sheet - 1]), std::string::npos) << sheet << text;
    }
}

TEST_F(PdfExportTest, ATallHeaderIsAskedAboutOnceAndCancelWritesNothing) {
    // Headers that grow past 677 hundredths of an inch with their lines.
    auto model = MakeReportModel(CStr(u"Tall"));
    CReportHeaderData* first = AddPdfPage(*model, u"First", 1, 60);
    AddPdfPage(*model, u"Second", 1, 60);
    CReportModelView& view = Open(model);
    {
        // Each log lives in its own block, so its count covers one export. Two headers are too
        // tall here, yet one question is expected for the whole file.
        CScriptedMessageLog log({kAnswerFirst});
        ASSERT_TRUE(view.ExportToFile(File("ok.pdf")));
        // The edges are inclusive, hence the + 1. The rectangle began 100 units high, so passing
        // 677 shows that the comment lines really stretched it and the question had a cause.
        EXPECT_GT(first->GetRect().bottom - first->GetRect().top + 1, 677);
        EXPECT_EQ(CountAsked(log, res::IDS_REPORT_PDF_TALL_HEADER), 1);
        EXPECT_TRUE(std::filesystem::exists(dir_ / "ok.pdf"));
    }
    {
        CScriptedMessageLog log({kAnswerCancel});
        // The same view has just exported successfully, so this also shows that the earlier answer
        // is not remembered: the question comes again. Cancelling has to leave the queue empty,
        // just as a finished export does.
        EXPECT_FALSE(view.ExportToFile(File("cancelled.pdf")));
        EXPECT_EQ(CountAsked(log, res::IDS_REPORT_PDF_TALL_HEADER), 1);
        EXPECT_FALSE(std::filesystem::exists(dir_ / "cancelled.pdf"));
        EXPECT_TRUE(view.GetPrintQueue().empty());
    }
    // A header of a few lines: no question.
    auto fits = MakeReportModel(CStr(u"Fits"));
    AddPdfPage(*fits, u"Only", 1, 3);
    CScriptedMessageLog log({});
    // Open replaces view_ here, so the reference named view is dead from this point on.
    ASSERT_TRUE(Open(fits).ExportToFile(File("fits.pdf")));
    EXPECT_TRUE(log.asked.empty());
}

// Every PDF page keeps 25 device units free at its bottom, and a page without a header also
// at its top.
TEST_F(PdfExportTest, PagesKeepTheirFreeBand) {
    // Hundredths of an inch turned into 600-dpi units, with 50 added to round to nearest: 495650 /
    // 100 = 4956 wide and 701450 / 100 = 7014 high, less the free 25 = 6989.
    const int width = (600 * 826 + 50) / 100, bottom = (600 * 1169 + 50) / 100 - 25;
    for (const bool headed : {true, false}) {
        SCOPED_TRACE(headed);
        auto model = MakeReportModel(CStr(u"Bands"));
        if (headed) {
            AddPdfPage(*model, u"Headed", 1);
        } else {
            CReportTextData* text = model->AddPage(CStr(u"Bare"))->AddTextItem();
            SetRect(text, 75, 0, 775, 40);
            text->SetText(CTableCellText(CStr(u"No header"), {}));
        }
        CReportModelView& view = Open(model);
        CScriptedMessageLog log({});
        ASSERT_TRUE(view.ExportToFile(File("bands.pdf")));
        // The export's own pages laid out again on a 600-dpi canvas, as it lays them out.
        ui::Bitmap sheet(10, 10);
        // The bitmap is just something to draw on. The expected area is thousands of units wide,
        // so the measures have to come from the printer capabilities and not from its 10 x 10
        // pixels.
        ui::DC canvas(sheet, ui::DeviceCaps::TestPrinter());
        ASSERT_EQ(view.PaginateForPdf(canvas), 1);
        // An assertion, because the next line reads element 0 and would run past the end of an
        // empty queue.
        ASSERT_EQ(view.GetPrintQueue().size(), 1u);
        // With a header the area is {0, 0, 4956, 6989}, without one {0, 25, 4956, 6989}. The extra
        // parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(view.GetPrintQueue()[0]->GetPrintArea(), (ui::Rect{0, headed ? 0 : 25, width, bottom}));
    }
}

TEST_F(PdfExportTest, AMissingLibraryIsToldOnceAndNothingIsWritten) {
    // SetUp has just emptied this folder, so a search for the library there finds nothing. The
    // setting lasts until the end of the test.
    ScopedPdfLibraryFolder nowhere(dir_.string());
    auto model = MakeReportModel(CStr(u"Report"));
    AddPdfPage(*model, u"First", 2);
    CReportModelView& view = Open(model);
    CScriptedMessageLog log({});
    EXPECT_FALSE(view.ExportToFile(File("none.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.pdf"));
    EXPECT_TRUE(view.GetPrintQueue().empty());
    int told = 0;
    // Adds one for a message that names the library, however often the name occurs in it.
    for (const std::string& shown : log.asked) told += shown.find("quickpdf.so") != std::string::npos;
    EXPECT_EQ(told, 1);
    // An empty report: nothing, not even the question of the library.
    CScriptedMessageLog quiet({});
    // Nothing to export also counts as failure. The library folder is still the empty one, so a
    // silent log shows that the check for pages comes before the library is looked for.
    EXPECT_FALSE(Open(MakeReportModel(CStr(u"Empty"))).ExportToFile(File("empty.pdf")));
    EXPECT_TRUE(quiet.asked.empty());
}

// Two pages of one title with a header, a text, a table holding NaN and a graph, sent to each
// file destination: every file holds the report as its reader sees it.
TEST_F(PdfExportTest, EveryFileDestinationWritesTheReportOfEveryItemKind) {
    // These scopes start after SetUp has registered the views, and with a null maker, so the
    // registration is run again below. The graph view has a registration function of its own.
    ScopedReportItemViewMaker realTable(typeid(CReportTableData), nullptr);
    ScopedReportItemViewMaker realGraph(typeid(CReportGraphData), nullptr);
    RegisterReportItemViews();
    RegisterGraphItemView();
    auto model = MakeReportModel(CStr(u"Isotherm report"));
    for (const char16_t* name : {u"Alpha", u"Beta"}) {
        CReportPageData* page = model->AddPage(CStr(u"Summary"));
        CReportHeaderData* header = page->AddHeaderItem();
        header->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
        SetRect(header, 0, 0, 799, 99);
        CReportTextData* text = page->AddTextItem();
        // Header, text, table and graph are stacked without overlap down to 800, short enough for
        // one sheet. That is why two report pages must give two PDF pages further down.
        SetRect(text, 75, 120, 775, 160);
        text->SetText(CTableCellText(CStr(std::u16string(name) + u" text"), {}));
        CReportTableData* table = page->AddTableItem();
        SetRect(table, 75, 180, 775, 300);
        auto values = CDataSetColumn::Create();
        // The NaN sits between two ordinary numbers, so each format has to get past a missing
        // value in the middle of a column.
        const double numbers[] = {1.5, std::numeric_limits<double>::quiet_NaN(), 3.25};
        values->AddValues(numbers, 3);
        table->AddColumn(CStr(u"Quantity"), values);
        CReportGraphData* graph = page->AddGraphItem(table, 75, 775);
        graph->SetRect(MakeItemRect(75, 320, 775, 800), false);
        // The second arguments, 1 and 2, are the same numbers the curve is given beside x and y
        // below.
        graph->AddAxis(0, 1, CStr(u"Relative pressure"));
        graph->AddAxis(2, 2, CStr(u"Quantity"));
        auto x = CDataSetColumn::Create(), y = CDataSetColumn::Create();
        const double xs[] = {0.1, 0.2, 0.3}, ys[] = {10, 20, 25};
        x->AddValues(xs, 3);
        y->AddValues(ys, 3);
        graph->AddCurveWithData(CStr(u"Adsorption"), x, 1, y, 2, nullptr, 0, {});
    }
    struct Row {
        std::int16_t type;
        const char* file;
    };
    // The expected names come from the pattern "Rep-*.DAT" and the sample file Batch.SMP: the star
    // becomes "Batch", and the type's own extension replaces DAT. Capitals matter where file names
    // are case-sensitive.
    const Row rows[] = {{REPORT_FILE_PDF, "Rep-Batch.PDF"}, {REPORT_FILE_TEXT, "Rep-Batch.TXT"},
                        {REPORT_FILE_ECD, "Rep-Batch.ECD"}, {REPORT_FILE_XLS, "Rep-Batch.XLS"}};
    CScriptedMessageLog log({});
    for (const Row& r : rows) {
        ShowReportModel(200, model, CReportDest(REPORT_DEST_FILE, 1, File("Rep-*.DAT"), r.type), CFileSpec(u"D:\\Data\\Batch.SMP"));
        ui::test::ProcessPending();
        EXPECT_TRUE(std::filesystem::exists(dir_ / r.file)) << r.file;
    }
    // A report sent to a file must leave no report window behind.
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
    const std::string pdf = (dir_ / "Rep-Batch.PDF").string();
    EXPECT_NE(PdfExportRun("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
    const std::string pdfText = PdfExportRun("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    for (const char* want : {"Alpha text", "Beta text", "Quantity", "Sample 7", "Relative pressure"})
        EXPECT_NE(pdfText.find(want), std::string::npos) << want << "\n" << pdfText;
    // The script exits with 0 when the text file decodes as UTF-16 and holds both pages' texts,
    // and the workbook has two sheets, one a page. A Python exception, such as an unreadable
    // workbook, also ends in a non-zero status and fails the test. With -c the first path is
    // argv[1].
    const std::string python = std::string(DRAVELIN_PYTHON) + " -c \"import sys, xlrd\n"
                               "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
                               "b = xlrd.open_workbook(sys.argv[2])\n"
                               "sys.exit(0 if 'Alpha text' in t and 'Beta text' in t and b.nsheets == 2 else 1)\" '" +
                               (dir_ / "Rep-Batch.TXT").string() + "' '" + (dir_ / "Rep-Batch.XLS").string() + "'";
    EXPECT_EQ(std::system(python.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(dir_ / "Rep-Batch.ECD"), 0u);
}

} // namespace
