// The export options dialog on its real widgets, the export handler of whole documents and the
// unit's report-file commands, with the file selector and the desktop's opener answered here.
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "editor/fields/CVHCheckField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporteditors/CExportOptionsEditor.h"
#include "reporteditors/ReportFileCommands.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/ReportEditors.h"

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// SetUp registers this type and Document writes files of it; both must use the same number for a
// document to open.
constexpr std::uint16_t kExportDocType = 4711;

// A control that is missing counts as disabled, so a check for true also proves that it exists.
bool ExportControlEnabled(const ui::Dialog& d, int id) {
    ui::Window* w = ui::FromHandle(ui::test::Control(d, id));
    return w != nullptr && w->IsWindowEnabled();
}

// Asks the widget itself with a message, so the tests see what the user would see and not the
// field's stored value.
bool ExportControlChecked(const ui::Dialog& d, int id) {
    return ui::SendMessage(ui::test::Control(d, id), ui::BM_GETCHECK, 0, 0) == ui::BST_CHECKED;
}

// Replaces the outer ends of the export with recorders: the settings reporter, the file selector
// and the desktop's opener. A test sets chosen_ to play the user's choice and reads reported_,
// titles_ and opened_ afterwards. What SetUp replaces, TearDown puts back.
class ExportHandlerTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        // The test frame has to exist before its handle can be made the application's main window;
        // the earlier handle is kept for TearDown.
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 700}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        // The maker loads the object at once with Reload, so an export works on a document read
        // from its file.
        RegisterDataObjectType(kExportDocType, [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
            auto* doc = new TestObject(kExportDocType, spec, mode);
            doc->Reload();
            return doc;
        }, 3);
        // Notes the file name and the page title in one string, and keeps a copy of the options
        // the export really handed over.
        previousReporter_ = SetExportSettingsReporter(
            [this](CCoordSubset& doc, CReportModel&, CReportPageData& page, const CExportOptions& options) {
                reported_.push_back(doc.GetFileSpec().GetFileName().ToUtf8() + " " + page.GetTitle().ToUtf8());
                optionsSeen_ = options;
            });
        savedRunner_ = CFileSelector::ShellRunner();
        // Answers in place of the selector's window. An empty chosen_ returns 2, which the
        // commands take as a cancel; otherwise the names become full paths in the test folder, the
        // first is also the result, and 1 means OK.
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            titles_.push_back(selector.GetRequest().title.ToUtf8());
            if (chosen_.empty()) return 2;
            selector.SelectedFiles().clear();
            for (const std::string& name : chosen_) selector.SelectedFiles().push_back(CStr::FromUtf8((dir / name).string()));
            result = selector.SelectedFiles().front();
            return 1;
        };
        // Only records the path, so no program starts during the tests.
        previousOpener_ = sys::SetShellOpener([this](const std::string& path) {
            opened_.push_back(path);
            return std::intptr_t{42};
        });
        // Copied whole, because single tests put functions in the seams that refer to their own
        // local variables.
        previousSeams_ = ReportFileSeams();
    }
    void TearDown() override {
        // The replaced functions hold `this` or locals of a test, so they go before the fixture
        // does. The report frames are closed and their pending messages handled while the main
        // window still exists.
        ReportFileSeams() = previousSeams_;
        sys::SetShellOpener(previousOpener_);
        CFileSelector::ShellRunner() = savedRunner_;
        SetExportSettingsReporter(previousReporter_);
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        DataObjectTest::TearDown();
    }
    // Builds full paths only; the files need not exist.
    std::vector<CFileSpec> Files(std::initializer_list<const char*> names) {
        std::vector<CFileSpec> files;
        for (const char* name : names) files.emplace_back(CStr::FromUtf8((dir / name).string()));
        return files;
    }
    // Writes a file with a single entry of the registered type, which is enough for the export to
    // open it.
    void Document(const std::string& name) { MakeDocument(name, {{kExportDocType, "body"}}); }

    ScopedDataObjectRegistry registry_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    ExportSettingsReporter previousReporter_;
    CFileSelector::Runner savedRunner_;
    sys::ShellOpener previousOpener_;
    SReportFileSeams previousSeams_;
    std::vector<std::string> reported_;
    std::vector<std::string> titles_;
    std::vector<std::string> chosen_;
    std::vector<std::string> opened_;
    CExportOptions optionsSeen_;
};

// The selection decides which boxes are offered: (files, contents enabled, 121 enabled with
// 120 checked).
TEST_F(ExportHandlerTest, TheSelectionDecidesTheBoxesAndCancelExportsNothing) {
    struct Row {
        std::initializer_list<const char*> files;
        bool contents;
        bool extraFollows;
    };
    // The last row mixes two file kinds: it offers no contents boxes, just as "a.ANC" alone does.
    const Row rows[] = {{{"a.ANC"}, false, true}, {{"a.SMP"}, true, true}, {{"a.TXT"}, false, false},
                        {{"a.ANC", "b.MTH"}, false, true}};
    for (const Row& row : rows) {
        // The handler given to the script turns whatever it reports into a test failure.
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            for (int id : {120, 122, 123, 124}) EXPECT_EQ(ExportControlEnabled(d, id), row.contents) << id;
            EXPECT_TRUE(ExportControlEnabled(d, 125));
            // For "a.TXT" box 121 must be disabled whatever 120 says; in the other rows it equals
            // the state of 120, even where 120 itself is disabled.
            EXPECT_EQ(ExportControlEnabled(d, 121), row.extraFollows && ExportControlChecked(d, 120));
            if (row.extraFollows && row.contents) {
                // Clicked only where 120 is enabled; the check then compares the two boxes again,
                // whichever state the click led to.
                ui::test::Click(ui::test::Control(d, 120));  // 121 follows
                EXPECT_EQ(ExportControlEnabled(d, 121), ExportControlChecked(d, 120));
            }
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        CReportDest dest;
        CExportOptions options;
        const std::vector<CFileSpec> files = Files(row.files);
        // The handler is made and called in one go; false is its answer to Cancel.
        EXPECT_FALSE(MakeExportHandler(res::IDD_EXPORT_OPTIONS, CStr())(files, dest, options));
        EXPECT_TRUE(script.Done());
    }
    EXPECT_TRUE(reported_.empty());
    EXPECT_EQ(GetOpenReportFrameCount(), 0u);
}

// OK with the file destination: each document that opens becomes a report of its own, written
// to its name with the suffix; one that cannot be opened is skipped.
TEST_F(ExportHandlerTest, EachOpenDocumentIsExportedToItsOwnFile) {
    Document("one.SMP");
    Document("two.SMP");
    // Plain text instead of a document, to make opening fail.
    std::ofstream(dir / "broken.SMP") << "not a document";
    const auto out = dir / "out";
    std::filesystem::create_directories(out);
    // The wildcard name gives folder and extension; each document puts its own name in, so
    // "one.SMP" ends as "one-settings.XML".
    CReportDest dest(REPORT_DEST_FILE, 1, CFileSpec(CStr::FromUtf8((out / "*.XML").string())), REPORT_FILE_XML);
    CExportOptions options;
    // Set beforehand so that the dialog has to show them: the checks on 125 and 120 below depend
    // on it.
    options.withHeadings = 1;
    options.withContents = 1;
    options.withContentsExtra = 1;
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(ExportControlChecked(d, 125));
        EXPECT_TRUE(ExportControlChecked(d, 120));
        EXPECT_TRUE(ExportControlEnabled(d, 1446));  // the file type follows the file button
        EXPECT_FALSE(ExportControlEnabled(d, 1452));
        ui::test::Click(ui::test::Control(d, 124));  // the sample log on
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    // The broken file stands in the middle, so that "two.SMP" in the result proves the run went on
    // after it.
    const std::vector<CFileSpec> files = Files({"one.SMP", "broken.SMP", "two.SMP"});
    EXPECT_TRUE(MakeExportHandler(res::IDD_EXPORT_OPTIONS, CStr(u"Export settings"))(files, dest, options));
    EXPECT_TRUE(script.Done());
    ui::test::ProcessPending();
    // Two reports from three files, in the order they were chosen.
    ASSERT_EQ(reported_.size(), 2u);
    EXPECT_EQ(reported_[0], "one.SMP Settings of one.SMP");
    EXPECT_EQ(reported_[1], "two.SMP Settings of two.SMP");
    // The click on 124 must reach both the options handed to the reporter and the caller's own.
    EXPECT_EQ(optionsSeen_.withSampleLog, 1);
    EXPECT_EQ(options.withSampleLog, 1);
    EXPECT_TRUE(std::filesystem::exists(out / "one-settings.XML"));
    EXPECT_TRUE(std::filesystem::exists(out / "two-settings.XML"));
    EXPECT_FALSE(std::filesystem::exists(out / "broken-settings.XML"));
}

TEST_F(ExportHandlerTest, RunDialogResetsTheFlagsUnlessRememberedAndTakesTheCaption) {
    for (bool remember : {false, true}) {
        CReportDest dest;
        CExportOptions options;
        // 0x12 sets bits 1 and 4. The forgotten case ends at 0x05, bits 0 and 2, so the two
        // outcomes share no bit and cannot be confused.
        options.SetPackedFlags(0x12);  // sample log and details B
        options.extra = 5;
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(CStr(d.GetWindowText()).ToUtf8(), "Chosen");
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        EXPECT_TRUE(RunExportOptionsDialog(dest, options, remember, true, false, res::IDD_EXPORT_OPTIONS, CStr(u"Chosen")));
        // The mask 0x3F keeps the lowest six flags, the ones this test speaks about.
        EXPECT_TRUE(script.Done());
        // Forgotten: 1, 0, 1, 0, 0 and the extra-dependent flag (here 0); extra 0.
        EXPECT_EQ(options.GetPackedFlags() & 0x3F, remember ? 0x12 : 0x05) << remember;
        if (!remember) {
            EXPECT_EQ(options.extra, 0);
        }
    }
}

// B + 9: one file asks no options; two files ask once (template 1128) and go to the one
// destination chosen there.
TEST_F(ExportHandlerTest, ReportScheduleFilesAsksForOneDestinationOnlyForSeveralFiles) {
    // Declared before the seam is filled, as the function refers to it; the seam is replaced again
    // in TearDown.
    std::vector<std::string> reported;
    ReportFileSeams().reportScheduleSample = [&](const CFileSpec& file, CReportModel& model) {
        reported.push_back(file.GetFileName().ToUtf8() + "|" + model.GetTitle().ToUtf8());
        return true;
    };
    chosen_ = {"a.SCH"};
    RunReportFileCommand(0, 9);  // no dialog is answered: none may run
    ui::test::ProcessPending();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "a.SCH|Report schedule files  :  a.SCH");
    ASSERT_FALSE(titles_.empty());
    // A search that may only start at position 0 tests for a prefix; the schedule pattern follows
    // it in the title.
    EXPECT_EQ(titles_.back().rfind("Report schedule files ", 0), 0u);

    chosen_ = {"b.SCH", "c.SCH"};
    int dialogs = 0;
    // Created only now, after the run with one file, so it serves the second run alone.
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        ++dialogs;
        EXPECT_EQ(CStr(d.GetWindowText()).ToUtf8(), "Report destination");
        // The destination template offers no choice of contents, so these boxes must be disabled
        // or absent; both read as false.
        for (int id : {120, 122, 123, 124, 121}) EXPECT_FALSE(ExportControlEnabled(d, id)) << id;
        ui::test::Click(ui::test::Control(d, res::IDC_DEST_FILE));
        ui::test::SelectItem(ui::test::Control(d, res::IDC_DEST_FILE_TYPE), 3);  // text
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    RunReportFileCommand(0, 9);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialogs, 1);
    ui::test::ProcessPending();
    // One report from the first run plus two from the second.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2], "c.SCH|Report schedule files  :  c.SCH");
    // The single file went to the screen; both files of the second run were written and closed.
    EXPECT_EQ(GetOpenReportFrameCount(), 1u);
    // The files land beside the chosen ones, because the common destination starts in the folder
    // of the first file.
    EXPECT_TRUE(std::filesystem::exists(dir / "b.TXT"));
    EXPECT_TRUE(std::filesystem::exists(dir / "c.TXT"));

    chosen_.clear();  // a cancelled selector ends the command without output
    RunReportFileCommand(0, 9);
    // Still three: the reporter was not called again.
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(ExportHandlerTest, ListAndReportOrOpenFiles) {
    std::vector<std::string> lists;
    ReportFileSeams().buildFileList = [&](const std::vector<CFileSpec>& files, const CStr& title, const CReportDest&) {
        // Title and file count in one string, so a single comparison covers both.
        lists.push_back(title.ToUtf8() + " #" + std::to_string(files.size()));
    };
    std::vector<std::string> samples;
    ReportFileSeams().reportSampleFile = [&](const CFileSpec& file, const CReportDest&, bool only) {
        samples.push_back(file.GetFileName().ToUtf8() + (only ? " only" : ""));
    };
    chosen_ = {"a.SCH", "b.SCH"};
    ListScheduleFiles(0);
    ASSERT_EQ(lists.size(), 1u);
    // The folder in the title ends with a slash, which the expected text has to add to the test
    // folder.
    EXPECT_EQ(lists[0], "List schedule files - " + CStr::FromUtf8(dir.string() + "/").ToUtf8() + " #2");

    chosen_ = {"a.SCH"};
    ReportOrOpenFiles(0, false);
    // One chosen file, so the reporter is told it is the only one.
    EXPECT_EQ(samples, std::vector<std::string>{"a.SCH only"});

    // PDF mode: each chosen "*.PDF" opens by its path alone; nothing else is started.
    chosen_ = {"r1.PDF", "x; rm -rf y.txt", "r2.pdf"};
    ReportOrOpenFiles(0, true);
    // "r2.pdf" passes because the extension is compared without regard to case; the text file
    // drops out and the order of the others stays.
    EXPECT_EQ(opened_, (std::vector<std::string>{(dir / "r1.PDF").string(), (dir / "r2.pdf").string()}));
    EXPECT_EQ(titles_.back(), "Open report files");
}

TEST_F(ExportHandlerTest, Screenshot) {
    // Two folders above the program's own; it is created if missing.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        // The picture is taken while the dialog is still open, and Cancel then ends it, hence the
        // false expected below.
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ExportOptionsDialog.png").string()));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    CReportDest dest(REPORT_DEST_FILE, 1, CFileSpec(CStr::FromUtf8((dir / "*.XLS").string())), REPORT_FILE_XLS);
    CExportOptions options;
    EXPECT_FALSE(RunExportOptionsDialog(dest, options, false, true, true, res::IDD_EXPORT_OPTIONS, CStr()));
    EXPECT_TRUE(script.Done());
}

} // namespace
