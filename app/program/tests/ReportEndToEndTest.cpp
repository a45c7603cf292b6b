// A report through what the program installs at start-up: two pages of one title, each a
// header (the style's title and metafile logo), a text, a table holding NaN and a graph, shown, printed once on the PDF-writing
// printer and sent to every file destination; each output read back by a real reader.
#include "app/program/InstallSubsystems.h"

#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "report/windows/CReportModelFrame.h"
#include "report/windows/CReportModelView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

// Runs a shell command and returns what it wrote to standard output. When the pipe cannot be
// opened the result is empty, so a caller searching it for expected text fails its own check.
std::string EndToEndRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Gives each test a visible main frame, an empty output folder named after the test, and a report
// style with a title and a logo. Report builds the model that is then sent to every destination,
// so differences between the outputs come from the destinations and not from the data.
class ReportEndToEndTest : public ::testing::Test {
protected:
    // Done once for the suite. The test here never runs InitInstance, so this is all the start-up
    // it gets.
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        ui::Application::Instance();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1000, 800}));
        main_.ShowWindow(ui::SW_SHOW);
        // Kept so that TearDown can put it back: the application instance is shared by the whole
        // process.
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an aborted run are removed first, since the existence checks would
        // otherwise pass on old output.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The header carries the report style's title and an enhanced-metafile logo.
        NRSDefaults::SRSCommonHeader& header = GetReportStyle().header;
        header.title = CStr(u"Sample 7: isotherm");
        header.showTitle = true;
        header.showLogo = true;
        header.logoFile = CStr::FromUtf8(std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/shapes.emf");
        header.logoWidth.Set(2.0);
        header.logoHeight.Set(0.5);
    }
    void TearDown() override {
        // The report frames are closed and their messages processed while the main window still
        // exists; the output folder goes last.
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        std::filesystem::remove_all(dir_);
    }
    // Builds two pages that share the title "Summary" and differ only in their text, Alpha or
    // Beta, so the checks can tell whether both arrived. The items run down the page without
    // overlapping: header 0 to 99, text 120 to 160, table 180 to 300, graph 320 to 800.
    static std::shared_ptr<CReportModel> Report() {
        auto model = MakeReportModel(CStr(u"Isotherm report"));
        for (const char16_t* name : {u"Alpha", u"Beta"}) {
            CReportPageData* page = model->AddPage(CStr(u"Summary"));
            CReportHeaderData* header = page->AddHeaderItem();
            header->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
            header->SetRect(MakeItemRect(0, 0, 799, 99), false);
            CReportTextData* text = page->AddTextItem();
            text->SetRect(MakeItemRect(75, 120, 775, 160), false);
            text->SetText(CTableCellText(CStr(std::u16string(name) + u" text"), {}));
            CReportTableData* table = page->AddTableItem();
            table->SetRect(MakeItemRect(75, 180, 775, 300), false);
            auto values = CDataSetColumn::Create();
            // The NaN stands between two ordinary numbers, so each destination has to get past it
            // to reach the last value.
            const double numbers[] = {1.5, std::numeric_limits<double>::quiet_NaN(), 3.25};
            values->AddValues(numbers, 3);
            table->AddColumn(CStr(u"Quantity"), values);
            // The graph is given the table item, so the table has to be added first.
            CReportGraphData* graph = page->AddGraphItem(table, 75, 775);
            graph->SetRect(MakeItemRect(75, 320, 775, 800), false);
            graph->AddAxis(0, 1, CStr(u"Relative pressure"));
            graph->AddAxis(2, 2, CStr(u"Quantity"));
            auto x = CDataSetColumn::Create(), y = CDataSetColumn::Create();
            const double xs[] = {0.1, 0.2, 0.3}, ys[] = {10, 20, 25};
            x->AddValues(xs, 3);
            y->AddValues(ys, 3);
            graph->AddCurveWithData(CStr(u"Adsorption"), x, 1, y, 2, nullptr, 0, {});
        }
        return model;
    }
    CFileSpec File(const char* name) const { return CFileSpec(CStr::FromUtf8((dir_ / name).string())); }

    ScopedReportStyle style_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    std::filesystem::path dir_;
};

TEST_F(ReportEndToEndTest, ShownPrintedOnceAndWrittenToEveryFileDestination) {
    auto model = Report();
    // Shown: a report window with both pages.
    ShowReportModel(200, model, CPreviewDest(), CFileSpec(u"D:\\Data\\Batch.SMP"));
    ui::test::ProcessPending();
    // Two pages still make one window: frames are counted by report, not by page.
    ASSERT_EQ(GetOpenReportFrameCount(), 1u);
    // Closed here so that the count of zero at the end of the test can show that neither printing
    // nor writing files opened a window.
    CloseAllReportFrames();
    ui::test::ProcessPending();

    // Printed once on the PDF-writing printer, a sheet a page.
    {
        // The printer and the script last only for this block; the file destinations below run
        // without them.
        ui::test::OnlyPdfPrinter pdfOnly;
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        // The answer is queued before the report is shown, because printing on this printer asks
        // for a file name. Whatever the script's handler receives becomes a test failure with its
        // text.
        script.AnswerFileDialog({CStr::FromUtf8((dir_ / "printed.pdf").string()).Str()});
        ShowReportModel(200, model, CReportDest(REPORT_DEST_PRINTER, 1, CFileSpec(), REPORT_FILE_PDF),
                        CFileSpec(u"D:\\Data\\Batch.SMP"));
        ui::test::ProcessPending();
        EXPECT_TRUE(script.Done());
        const std::string info = EndToEndRun("pdfinfo '" + (dir_ / "printed.pdf").string() + "'");
        // The spaces follow pdfinfo's column layout and must match exactly. Two pages mean one
        // copy with a sheet for each page; a second copy would give four.
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    }

    struct Row {
        std::int16_t type;
        const char* file;
    };
    const Row rows[] = {{REPORT_FILE_PDF, "Rep-Batch.PDF"}, {REPORT_FILE_TEXT, "Rep-Batch.TXT"},
                        {REPORT_FILE_ECD, "Rep-Batch.ECD"}, {REPORT_FILE_XLS, "Rep-Batch.XLS"}};
    for (const Row& r : rows) {
        // The star takes the sample file's base name and the extension follows the type:
        // "Rep-*.DAT" with Batch.SMP and the PDF type is expected as Rep-Batch.PDF. The same model
        // is used again for each type.
        ShowReportModel(200, model, CReportDest(REPORT_DEST_FILE, 1, File("Rep-*.DAT"), r.type), CFileSpec(u"D:\\Data\\Batch.SMP"));
        ui::test::ProcessPending();
        EXPECT_TRUE(std::filesystem::exists(dir_ / r.file)) << r.file;
    }
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
    const std::string pdf = (dir_ / "Rep-Batch.PDF").string();
    EXPECT_NE(EndToEndRun("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
    // The single dash sends the text to standard output, where the pipe reads it; warnings are
    // dropped.
    const std::string pdfText = EndToEndRun("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    // The strings cover both pages' texts, the header's identity line and style title, an axis
    // name of the graph and the page numbering.
    for (const char* want : {"Alpha text", "Beta text", "Sample 7", "Relative pressure", "Page 1 of 2", "Page 2 of 2",
                             "Sample 7: isotherm"})
        EXPECT_NE(pdfText.find(want), std::string::npos) << want << "\n" << pdfText;
    // One script reads the other three outputs, so its arguments must stay in the order TXT, XLS,
    // ECD. The text must decode as UTF-16 and hold both pages' texts, the workbook must open with
    // a sheet for each page, and the ECD bytes must contain 1.5, the table's first value. A file
    // that cannot be opened or decoded raises an exception, which also ends Python with a non-zero
    // status, so the one exit code covers every case.
    const std::string python = std::string(DRAVELIN_PYTHON) +
                               " -c \"import sys, xlrd\n"
                               "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
                               "b = xlrd.open_workbook(sys.argv[2])\n"
                               "e = open(sys.argv[3], 'rb').read()\n"
                               "ok = 'Alpha text' in t and 'Beta text' in t and b.nsheets == 2 and b'1.5' in e\n"
                               "sys.exit(0 if ok else 1)\" '" +
                               (dir_ / "Rep-Batch.TXT").string() + "' '" + (dir_ / "Rep-Batch.XLS").string() + "' '" +
                               (dir_ / "Rep-Batch.ECD").string() + "'";
    EXPECT_EQ(std::system(python.c_str()), 0);
}

} // namespace
