// Export from the report view: the text file's bytes, ECD rows, the dispatch by extension, an
// unwritable target, the export buttons' file choice.
#include "ReportWindowsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/CReportTableWin.h"
#include "reportwindows/CReportTextWin.h"
#include "reportwindows/ReportTextFiles.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "resources/ids/ReportWindows.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads in binary so that CR, LF and zero bytes arrive unchanged. A file that cannot be opened
// gives an empty string, so callers notice it through their comparison and not through an error.
std::string ExportTestRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fixture for exports from a view that sits directly in the host window, without a report frame.
// Each test writes into its own temporary folder. Texts and tables use their real windows, because
// the exported text comes from the item windows; headers keep the fixture's simple window, which
// writes the word header.
class ExportTest : public ReportFrameTest {
protected:
    void SetUp() override {
        ReportFrameTest::SetUp();
        // The test's name is part of the folder name, which keeps the tests of one run out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The view's window is a child of the host window, so the view has to go before the base
        // class takes the host down.
        view_.reset();
        // Gives the owner full access to the folder again, since remove_all cannot delete entries
        // from a folder that lacks write permission.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
        ReportFrameTest::TearDown();
    }
    // Two pages, each a header and a text.
    std::shared_ptr<CReportModel> TextPages() {
        auto model = MakeReportModel(CStr(u"BET report"));
        // The two texts cover different encoding cases: µ fits in one Latin-1 byte, while 𝛼 lies
        // beyond the 16-bit range and needs two UTF-16 units.
        for (const char16_t* text : {u"First page µmol/g", u"Second 𝛼 page"}) {
            CReportPageData* page = model->AddPage(CStr(u"Summary"));
            SetRect(page->AddHeaderItem(), 0, 0, 799, 99);
            CReportTextData* t = page->AddTextItem();
            SetRect(t, 75, 20, 775, 80);
            t->SetText(CTableCellText(CStr(text), {}));
        }
        return model;
    }
    // Replaces the view held by the fixture, so a reference from an earlier Open is no longer
    // valid after the next one. The frame argument is null, and CreateView makes the windows that
    // the exports read from.
    CReportModelView& Open(std::shared_ptr<CReportModel> model, const CFileSpec& source = CFileSpec()) {
        view_ = std::make_unique<CReportModelView>(std::move(model), source, nullptr);
        EXPECT_TRUE(view_->CreateView(&host_, {0, 0, 900, 700}, 1));
        return *view_;
    }
    CFileSpec File(const std::string& name) const { return CFileSpec(CStr::FromUtf8((dir_ / name).string())); }

    // Lasts as long as the fixture object. Being declared before view_, both makers are destroyed
    // after it.
    ScopedReportItemViewMaker realText_{typeid(CReportTextData), [](CReportDataItemBase*) -> std::shared_ptr<CReportDataItemViewBase> {
                                            return std::make_shared<CReportTextWin>();
                                        }};
    ScopedReportItemViewMaker realTable_{typeid(CReportTableData), [](CReportDataItemBase*) -> std::shared_ptr<CReportDataItemViewBase> {
                                             return std::make_shared<CReportTableWin>();
                                         }};
    std::filesystem::path dir_;
    std::unique_ptr<CReportModelView> view_;
};

TEST_F(ExportTest, TextFilesHoldEachPageAsTheItemWindowsWriteIt) {
    CReportModelView& view = Open(TextPages());
    ASSERT_TRUE(view.ExportToFile(File("r.txt")));
    // The expected text begins with the byte order mark, which little-endian encoding turns into
    // the bytes FF FE. Each page then gives its header line, an empty line, its text and another
    // empty line.
    std::wstring expected = L"\xFEFF";
    for (const wchar_t* text : {L"First page µmol/g", L"Second 𝛼 page"})
        expected += std::wstring(L"header\r\n") + L"\r\n" + text + L"\r\n" + L"\r\n";
    const std::string bytes = ExportTestRead(dir_ / "r.txt");
    EXPECT_EQ(bytes, EncodeUtf16Le(expected));
    // The non-BMP letter as a surrogate pair, little-endian.
    EXPECT_NE(bytes.find(std::string("\x35\xD8\xFC\xDE", 4)), std::string::npos);
    // Decoded by Python as the same text.
    const std::string check = std::string(DRAVELIN_PYTHON) +
                              " -c \"import sys; t = open(sys.argv[1], 'rb').read().decode('utf-16'); "
                              "sys.exit(0 if t.count('header') == 2 and '\\U0001D6FC' in t else 1)\" '" +
                              (dir_ / "r.txt").string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

// The table window ends its lines itself; the graph writes its lines with LF alone, as it does
// for the clipboard. In the file both end alike.
TEST_F(ExportTest, EveryLineOfATextFileEndsInCrLfTablesAndGraphsAlike) {
    // The null maker comes first and RegisterGraphItemView second, so that the real graph window
    // is the later registration and is the one used when the view is opened below.
    ScopedReportItemViewMaker realGraph(typeid(CReportGraphData), nullptr);
    RegisterGraphItemView();
    auto model = MakeReportModel(CStr(u"Isotherm report"));
    CReportPageData* page = model->AddPage(CStr(u"Isotherm"));
    SetRect(page->AddHeaderItem(), 0, 0, 799, 99);
    CReportTableData* table = page->AddTableItem();
    SetRect(table, 75, 120, 775, 300);
    auto pressures = CDataSetColumn::Create(), quantities = CDataSetColumn::Create();
    const double xs[] = {0.1, 0.2, 0.3}, ys[] = {10, 20, 25};
    pressures->AddValues(xs, 3);
    quantities->AddValues(ys, 3);
    table->AddColumn(CStr(u"Pressure"), pressures);
    table->AddColumn(CStr(u"Quantity"), quantities);
    CReportGraphData* graph = page->AddGraphItem(table, 75, 775);
    graph->SetRect(MakeItemRect(75, 320, 775, 800), false);
    graph->AddAxis(0, 1, CStr(u"Relative pressure"));
    graph->AddAxis(2, 2, CStr(u"Quantity"));
    // The curve uses the very columns the table shows, so the pair 0.2 and 20 belongs to both
    // items.
    graph->AddCurveWithData(CStr(u"Adsorption"), pressures, 1, quantities, 2, nullptr, 0, {});
    CReportModelView& view = Open(model);
    ASSERT_TRUE(view.ExportToFile(File("lines.txt")));

    const std::string bytes = ExportTestRead(dir_ / "lines.txt");
    std::u16string text;
    // Starts at 2 to skip the byte order mark and joins each pair low byte first. The casts to
    // unsigned char are needed where char is signed: a byte such as B5 would otherwise become
    // negative and spoil the upper half.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
    // Both kinds of item are in the file: a table row and a graph point.
    EXPECT_NE(text.find(u"Pressure"), std::u16string::npos);
    EXPECT_NE(text.find(u"0.2\t20\r\n"), std::u16string::npos);
    std::size_t lineFeeds = 0, crLfs = 0;
    // Two counts are needed. The first shows that each LF has a CR before it, but CR CR LF would
    // pass that too, with 1 of 1. Comparing the total number of CRs with the LFs catches the
    // doubled one, as there would then be 2 against 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n') continue;
        ++lineFeeds;
        crLfs += i > 0 && text[i - 1] == u'\r';
    }
    // Keeps the equalities below from passing on a file with hardly any lines, where 0 would equal
    // 0.
    EXPECT_GT(lineFeeds, 10u);
    EXPECT_EQ(crLfs, lineFeeds);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\r')), lineFeeds);
}

TEST_F(ExportTest, EcdFilesHoldTableRowsOneByteACharacter) {
    // A report without tables is no failure: the export returns true and leaves a file of zero
    // bytes.
    CReportModelView& empty = Open(TextPages());
    ASSERT_TRUE(empty.ExportToFile(File("none.ECD")));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "none.ECD"), 0u);

    // The text pages come before the table page, yet the file must begin with the table's first
    // row. That shows that headers and texts add nothing to this format.
    auto model = TextPages();
    CReportPageData* page = model->AddPage(CStr(u"Points"));
    CReportTableData* table = page->AddTableItem();
    SetRect(table, 75, 0, 775, 300);
    auto labels = CDataSetColumn::Create(), values = CDataSetColumn::Create();
    // The labels try three cases of a one-byte encoding: µ is B5 and Å is C5 in Latin-1, while α
    // has no place there and must come out as a question mark.
    for (const char16_t* t : {u"µmol/g", u"Å", u"α"}) labels->AddText(CStr(t));
    const double numbers[] = {1.5, 2.0, 3.25};
    values->AddValues(numbers, 3);
    table->AddColumn(CStr(u"Unit"), labels);
    table->AddColumn(CStr(u"Value"), values);
    CReportModelView& view = Open(model);
    ASSERT_TRUE(view.ExportToFile(File("t.ecd")));
    const std::string bytes = ExportTestRead(dir_ / "t.ecd");
    ASSERT_EQ(bytes.size() > 6, true);
    EXPECT_EQ(bytes.substr(0, 2), "\xB5m");
    EXPECT_NE(bytes.find("\xC5\t"), std::string::npos);
    EXPECT_NE(bytes.find("?\t"), std::string::npos);
    // Three line ends for three rows, so the column names Unit and Value do not get a line of
    // their own.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 3);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsLoggedWithItsPathNotCountedAsWritten) {
    CReportModelView& view = Open(TextPages());
    // No answers are scripted, because the two writers are called directly here and only log their
    // failure. The question to the user belongs to ExportToFile, which other tests cover.
    CScriptedMessageLog log({});
    const CStr path = CStr::FromUtf8((dir_ / "gone" / "r.TXT").string());
    EXPECT_FALSE(view.ExportReportModelToText(path));
    EXPECT_FALSE(view.ExportReportModelToEcd(CStr::FromUtf8((dir_ / "gone" / "r.ECD").string())));
    CStr failed;
    failed.LoadString(res::IDS_REPORT_EXPORT_FAILED);
    std::vector<CStr> failures;
    // Searching backwards from position 0 is a test for the beginning of the string. Entries with
    // another beginning are passed over, so unrelated log lines do not upset the count.
    for (const SLogEntry& e : log.logged)
        if (e.text.Str().rfind(failed.Str(), 0) == 0) failures.push_back(e.text);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], CStr(failed.Str() + u" " + path.Str()));
    // The missing folder must not be created as a side effect of trying.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "gone"));
}

TEST_F(ExportTest, ExtensionsPickTheWriterWhateverTheirCase) {
    CReportModelView& view = Open(TextPages());
    // The extension is compared without regard to case, but the file keeps the name as given: the
    // checks look for x.xls and x.Xml, not for an upper-case form.
    ASSERT_TRUE(view.ExportToFile(File("x.xls")));
    const std::string read = std::string(DRAVELIN_PYTHON) +
                             " -c \"import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); sys.exit(0 if b.nsheets == 2 else 1)\" '" +
                             (dir_ / "x.xls").string() + "'";
    EXPECT_EQ(std::system(read.c_str()), 0);
    ASSERT_TRUE(view.ExportToFile(File("x.Xml")));
    // These three bytes are the UTF-8 byte order mark, enough to tell that the XML writer was
    // chosen and not the UTF-16 text writer.
    EXPECT_EQ(ExportTestRead(dir_ / "x.Xml").substr(0, 3), "\xEF\xBB\xBF");
    // Another extension writes nothing; the main window is enabled again on every path.
    EXPECT_FALSE(view.ExportToFile(File("x.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.dat"));
    EXPECT_TRUE(main_.IsWindowEnabled());
}

TEST_F(ExportTest, AReadOnlyTargetIsAskedAboutUntilCancelOrWritable) {
    CReportModelView& view = Open(TextPages());
    const auto target = dir_ / "locked.TXT";
    // The stream is a temporary, so it is closed at the end of this statement and the content is
    // on file before the mode changes.
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0444);
    {
        // The first answer means try again and the second means cancel. Two retries and a cancel
        // therefore make three questions, and the file must keep its old content.
        CScriptedMessageLog answers({kAnswerFirst, kAnswerFirst, kAnswerSecond});
        EXPECT_FALSE(view.ExportToFile(CFileSpec(CStr::FromUtf8(target.string()))));
        ASSERT_EQ(answers.asked.size(), 3u);
        EXPECT_NE(answers.asked[0].find("locked.TXT"), std::string::npos);
    }
    EXPECT_EQ(ExportTestRead(target), "old");
    // Made writable while the question is open: OK writes.
    CScriptedMessageLog answers({kAnswerFirst}, [&] { ::chmod(target.c_str(), 0644); });
    EXPECT_TRUE(view.ExportToFile(CFileSpec(CStr::FromUtf8(target.string()))));
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(ExportTestRead(target).substr(0, 2), "\xFF\xFE");
}

// A text export replaces the file whole: its permissions and a link to it stay as the user set
// them, and a write broken off before the file is closed leaves the old file as it was.
TEST_F(ExportTest, AReplacedTextFileKeepsItsModeAndLinkAndABrokenWriteKeepsTheOld) {
    CReportModelView& view = Open(TextPages());
    const auto target = dir_ / "kept.TXT";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0600);
    // The export goes through the link's path. Simply renaming a new file onto that path would
    // turn the link into an ordinary file and leave the target with its old content, so the link
    // has to be followed first.
    const auto link = dir_ / "link.TXT";
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(view.ExportReportModelToText(CStr::FromUtf8(link.string())));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ExportTestRead(target).substr(0, 2), "\xFF\xFE");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits. A freshly created file
    // would usually get broader rights than 0600.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    std::ofstream(target, std::ios::trunc) << "old";
    {
        // The buffer goes out of scope without being closed, which stands for a broken-off write.
        // Even the flushed text must not reach the target, because only a proper close puts the
        // new content in place.
        CWideFileBuf buffer(target.string(), CWideFileBuf::EEncoding::Latin1CrLf);
        std::wostream out(&buffer);
        out << L"half a report";
        out.flush();
    }
    EXPECT_EQ(ExportTestRead(target), "old");
    // Only kept.TXT and link.TXT may remain. A third entry would be a temporary file left behind
    // by the abandoned write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 2);
}

TEST_F(ExportTest, TheExportButtonsChooseAFileNearTheSourceAndWriteIt) {
    std::filesystem::create_directories(dir_ / "data");
    CReportModelView& view = Open(TextPages(), File("data/Batch.SMP"));
    struct Case {
        int button;
        const char16_t* pattern;
        const char* chosen;
    };
    // The button decides both the pattern offered and the writer. The suggested name comes from
    // the source, so data/Batch.SMP leads to data/Batch.TXT for the first case.
    const Case cases[] = {{res::IDC_REPORT_EXPORT_TEXT, u"*.TXT", "out.TXT"}, {res::IDC_REPORT_EXPORT_XLS, u"*.XLS", "out.XLS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        CStr offered;
        CStr initial;
        // Puts a function in place of the file dialog and keeps the former one. The function
        // refers to variables of this loop round, so it must be taken out again before the round
        // ends.
        const CFileSelector::Runner previous = std::exchange(
            CFileSelector::ShellRunner(), [&](CFileSelector& selector, CFileSpec& result, CStr&) {
                // The exporting state has to be on already while the user is still choosing, and
                // off again once the export is finished.
                EXPECT_TRUE(view.IsExporting());
                offered = selector.GetPattern();
                initial = selector.GetInitialSpec().GetFullPath();
                result = File(c.chosen);
                selector.SelectedFiles() = {result.GetFullPath()};
                return 1;
            });
        // Sends what a button click sends: the control id in the low word and the notification
        // code in the high word. SendMessage returns only after the handler has finished, so the
        // file can be checked straight away.
        view.GetToolBar().SendMessage(ui::WM_COMMAND, static_cast<ui::WParam>(c.button) | (ui::BN_CLICKED << 16), 0);
        CFileSelector::ShellRunner() = previous;
        EXPECT_EQ(offered, CStr(c.pattern));
        const std::u16string ext = std::u16string(c.pattern).substr(1);
        EXPECT_EQ(initial, CStr::FromUtf8((dir_ / "data" / "Batch").string() + CStr(ext).ToUtf8()));
        EXPECT_TRUE(std::filesystem::exists(dir_ / c.chosen));
        EXPECT_FALSE(view.IsExporting());
    }
}

// The export buttons' dialog has no title of its own: it reads as the system's save dialog, not
// as the program's file name.
TEST_F(ExportTest, TheExportButtonsOpenADialogTitledAsASaveDialog) {
    CReportModelView& view = Open(TextPages(), File("Batch.SMP"));
    ui::test::ModalScript script(ui::test::FailTest);
    for (int button : {res::IDC_REPORT_EXPORT_PDF, res::IDC_REPORT_EXPORT_XLS, res::IDC_REPORT_EXPORT_TEXT}) {
        SCOPED_TRACE(button);
        std::u16string shown;
        // The answer must be queued before the click, because the click does not return until the
        // dialog has closed. The title is copied while the dialog still exists.
        script.AnswerProgramFileDialog([&shown](ui::ProgramFileDialog& dialog) {
            shown = dialog.GetShownTitle();
            dialog.Cancel();
        });
        ui::test::Click(ui::test::Control(view.GetToolBar(), button));
        EXPECT_EQ(CStr(shown).ToUtf8(), "Save As");
    }
    EXPECT_TRUE(script.Done());
}

TEST_F(ExportTest, AMissingSourceFolderAndAnUnwritableChoiceAreHandled) {
    auto model = TextPages();
    // Makes the view log its retries for this report; the count at the end depends on it.
    model->SetLogsRetries(true);
    CReportModelView& view = Open(model, CFileSpec(u"/no/such/folder/Batch.SMP"));
    CStr initial;
    const CFileSelector::Runner previous = std::exchange(CFileSelector::ShellRunner(), [&](CFileSelector& selector, CFileSpec& result, CStr&) {
        initial = selector.GetInitialSpec().GetFullPath();
        result = File("gone/out.TXT");
        selector.SelectedFiles() = {result.GetFullPath()};
        return 1;
    });
    // The selector's note about the missing folder, then two questions about the file.
    CScriptedMessageLog answers({kAnswerFirst, kAnswerFirst, kAnswerSecond});
    EXPECT_FALSE(view.ExportWithDialog(kReportFileTypeText));
    CFileSelector::ShellRunner() = previous;
    // The document folder of kind 10 (none here) with the source's name.
    EXPECT_EQ(CFileSpec(initial).GetFileName(), CStr(u"Batch.TXT"));
    EXPECT_EQ(CFileSpec(initial).GetFolderPath().Str().find(u"/no/such"), std::u16string::npos);
    EXPECT_EQ(std::count_if(answers.asked.begin(), answers.asked.end(),
                            [](const std::string& t) { return t.find("out.TXT") != std::string::npos; }),
              2);
    int retries = 0;
    CStr retry;
    retry.LoadString(res::IDS_REPORT_EXPORT_RETRY_LOGGED);
    // Adds 1 for each entry that matches in both text and severity. The expected 2 equals the
    // number of questions about the file, although only one of them was answered with a retry.
    for (const SLogEntry& e : answers.logged) retries += e.text == retry && e.severity == 2;
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(view.IsExporting());
    // A cancelled choice writes nothing.
    const CFileSelector::Runner again = std::exchange(CFileSelector::ShellRunner(), [](CFileSelector&, CFileSpec&, CStr&) { return 2; });
    EXPECT_FALSE(view.ExportWithDialog(kReportFileTypeXls));
    CFileSelector::ShellRunner() = again;
}

} // namespace
