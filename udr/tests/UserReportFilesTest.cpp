// The multi-type report document's report: page names, the run with its kept values and state
// file, the state file read as data only, and the empty report.

#include "udr/tests/ChildProcess.h"
#include "udr/tests/UDRTestSupport.h"

#include "app/tests/ShellTestSupport.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportModelFrame.h"
#include "udr/CMultiTypeUDR.h"
#include "udr/CUserDefReportType.h"
#include "udr/KeptControlValues.h"
#include "udr/UDROutputPage.h"
#include "udr/UserReportFiles.h"

#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

class UserReportFilesTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        SetPythonHome(kDebianHome);
        ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        CloseMessageLog();
        DataObjectTest::TearDown();
    }
    std::unique_ptr<NMultiType::CUDRType> Document(const std::string& name, const CStr& script) {
        auto document = std::make_unique<NMultiType::CUDRType>(CFileSpec(CStr::FromUtf8((dir / name).string())), 3);
        document->SetScript(u"controls.py", script);
        return document;
    }
    // The rows of the first summary of the last run.
    static std::vector<std::pair<CStr, CStr>> Rows(const NMultiType::CUDRType& document) {
        const auto summary = document.GetOutput()->GetSummary(0);
        return summary && !summary->sections.empty() ? summary->sections[0].rows : std::vector<std::pair<CStr, CStr>>{};
    }

    ScopedMessageLog log;
    std::vector<std::u16string> shown;
};

// Two controls, `done`, then their values as the script sees them.
const char16_t kControlsScript[] =
    u"import vht\n"
    u"c = vht.control('main')\n"
    u"c.add_numeric(id='n', label='N', value=1.0)\n"
    u"c.add_textedit(id='t', value='default')\n"
    u"vht.control.done()\n"
    u"vht.summary('Values').add('v', ['n', 't'], [repr(vht.control.getvalue('n')), vht.control.getvalue('t')])\n";

} // namespace

TEST(UserReportPartNames, TitlesSharedByItemsTakeTheKindAndANumberWhenTheKindRepeats) {
    NMultiType::CUDRType document(CFileSpec(), 3);
    auto graph = [](const char16_t* title) {
        auto g = std::make_shared<SUDRGraph>();
        g->title = title;
        return g;
    };
    auto table = std::make_shared<SUDRTable>();
    table->title = u"T";
    auto summary = std::make_shared<SUDRSummary>();
    summary->title = u"Alone";
    document.GetOutput()->AddGraph(graph(u"T"));
    document.GetOutput()->AddTable(table);
    document.GetOutput()->AddGraph(graph(u"T"));
    document.GetOutput()->AddSummary(summary);
    const std::vector<CStr> expected = {u"T (" + GetKindText(1) + u" 1)", u"T (" + GetKindText(2) + u")",
                                        u"T (" + GetKindText(1) + u" 2)", u"Alone"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MakeDocumentPartName(document, i), expected[static_cast<std::size_t>(i)]) << i;
}

// The page header names the program by its title (name and version), as every report does.
TEST(UserReportHeader, NamesTheProgramByItsTitleAndNumbersThePage) {
    NMultiType::CUDRType document(CFileSpec(), 3);
    CReportHeaderData header;
    AddUserReportHeader(document, header);
    const auto& columns = header.GetIdentityTable()->GetColumns();
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[0]->GetColumnDataSet()->GetCells().front().GetText().ToUtf8(), "Dravelin " + sys::ProductVersion());
    EXPECT_EQ(columns[2]->GetColumnDataSet()->GetCells().front().GetText().ToUtf8(), "Page 1");
}

TEST(UserReportStateFile, TheSaveNameNeverLeavesTheDocumentsFolder) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"../x", u"__x"}, {u"..\\x", u"__x"}, {u"a..b", u"a_b"}, {u"C:x", u"C_x"}, {u"....", u"__"}, {u"", u"report"},
        {u"Lab 1 (BET)", u"Lab 1 (BET)"},
    };
    for (const auto& [base, name] : cases) EXPECT_EQ(NMultiType::MakeStateFileName(base), CStr(name)) << CStr(base).ToUtf8();
}

// The values a document keeps are read for its page as data, before its script has run: the
// form the document writes reads as the page shows it; code, a cut text, another shape or a
// nesting deeper than a value has reads as nothing.
TEST(UserReportKeptValues, AreReadAsDataOnly) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // A long text is cut between characters, never inside a pair of surrogates.
    const std::string longText = std::string(199, 'a') + "\\U0001f600";
    const std::pair<std::string, std::vector<std::pair<CStr, CStr>>> cases[] = {
        {"[{\"set id\": 'main', \"control set\": [{\"id\": 'slope', \"value\": 3.0}, {\"id\": 'note', \"value\": 'it\\'s \\u00e9\\U0001f600'}, "
         "{\"id\": 'on', \"value\": True}, {\"id\": 'reports', \"value\": [('BET', True), ('t', False)]}, "
         "{\"id\": 'bars', \"value\": (-1e999, None)}]}, {'set id': 'more', 'control set': [{'id': 'k', 'value': -2}]}]",
         {{u"slope", u"3.0"}, {u"note", u"it's \u00e9\U0001f600"}, {u"on", u"True"}, {u"reports", u"[('BET', True), ('t', False)]"},
          {u"bars", u"(-1e999, None)"}, {u"k", u"-2"}}},
        {"[{'set id': 'main', 'control set': [{'id': 'x', 'value': __import__('os').system('touch ran')}]}]", {}},
        {"[{'set id': 'main', 'control set': [{'id': 'n', 'val", {}},
        {"{'set id': 'main', 'control set': []}", {}},
        {"[{'set id': 'main', 'control set': [{'id': 'n', 'value': " + deep + "}]}]", {}},
        {"[{'set id': 'main', 'control set': [{'id': 'lone', 'value': 'a\\ud800'}, {'id': 'long', 'value': '" + longText + "'}]}]",
         {{u"lone", u"a\ufffd"}, {u"long", CStr(std::u16string(199, u'a') + u"\u2026")}}},
        // Escapes of line ends and tabs, and an escaped backslash before an "n".
        {"[{'set id': 'main', 'control set': [{'id': 'lines', 'value': 'one\\ntwo\\r\\n\\tthree\\\\n'}]}]",
         {{u"lines", u"one\ntwo\r\n\tthree\\n"}}},
    };
    for (const auto& [literal, values] : cases) EXPECT_EQ(NMultiType::ReadKeptControlValues(CStr::FromUtf8(literal)), values) << literal;
}

TEST_F(UserReportFilesTest, KeptValuesReachTheScriptAndTheNextReportTakesTheValuesOnThePage) {
    auto document = Document("..lab.UDR", kControlsScript);
    ProduceUserDefinedReport(*document);
    EXPECT_TRUE(shown.empty()) << CStr(shown.empty() ? u"" : shown[0]).ToUtf8();
    EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"n", u"1.0"}, {u"t", u"default"}}));
    // The name's ".." is gone: the state file is written beside the document.
    const auto state = dir / "_lab.pyrpt";
    ASSERT_TRUE(std::filesystem::exists(state));

    // Values as the page leaves them cross as data, whatever the text holds.
    const CStr tricky = u"it's a \\ \"quote\"\r\nGrüße 😀 {0}";
    auto& main = document->GetJob()->GetMainControlSet();
    ASSERT_EQ(main.m_Numerics.size(), 1u);
    ASSERT_EQ(main.m_Texts.size(), 1u);
    main.m_Numerics[0].m_dValue = 4.5;
    main.m_Texts[0].m_Value = tricky;
    std::filesystem::remove(state);
    ProduceUserDefinedReport(*document);
    EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"n", u"4.5"}, {u"t", tricky}}));

    // The document keeps them in its file.
    ASSERT_NE(document->SaveAs(CFileSpec()), 0);
    const CStr kept = document->GetControlValues();
    document.reset();
    NMultiType::CUDRType reopened(CFileSpec(CStr::FromUtf8((dir / "..lab.UDR").string())), 3);
    EXPECT_EQ(reopened.GetScriptText(), CStr(kControlsScript));
    EXPECT_EQ(reopened.GetControlValues(), kept);

    // A value the user changes after a report is the one the next report takes, and the state
    // file keeps it.
    auto& again = reopened;
    ProduceUserDefinedReport(again);
    again.GetJob()->GetMainControlSet().m_Numerics[0].m_dValue = 8.0;
    ProduceUserDefinedReport(again);
    EXPECT_EQ(Rows(again), (std::vector<std::pair<CStr, CStr>>{{u"n", u"8.0"}, {u"t", tricky}}));
    std::ifstream kept8(state);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(kept8), {}).find("'value': 8.0"), std::string::npos);
    EXPECT_TRUE(shown.empty());
}

// A state file that does not read as one (code, a cut file, another shape) is data all the same:
// nothing in it runs; it is set aside with a message and the report goes on from the controls'
// defaults, where it used to fail every later report of the document.
TEST_F(UserReportFilesTest, AnUnreadableStateFileIsSetAsideAndTheDefaultsAreUsed) {
    const std::string marker = (dir / "ran").string();
    const std::string cases[] = {
        "{'report id': 'unified method', 'parameters': [__import__('os').mkdir('" + marker + "')]}",
        "{'report id': 'unified method', 'parameters': [{'set id': 'main', 'control set': [{'id': 'n', 'val",
        "{'report id': 'unified method', 'parameters': [{'set id': 'main', 'control set': [{'value': 2.0}]}]}",
    };
    for (const std::string& text : cases) {
        auto document = Document("lab.UDR", kControlsScript);
        std::filesystem::remove(dir / "lab.pyrpt.unreadable");
        std::ofstream(dir / "lab.pyrpt") << text;
        shown.clear();
        ProduceUserDefinedReport(*document);
        EXPECT_FALSE(std::filesystem::exists(marker)) << text;
        EXPECT_TRUE(document->GetReport().GetErrorTexts().empty()) << text;
        EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"n", u"1.0"}, {u"t", u"default"}})) << text;
        // Set aside whole, and said so; the run wrote a fresh state file.
        std::ifstream aside(dir / "lab.pyrpt.unreadable");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), text);
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_NE(shown[0].find(u"could not be read. The file was set aside as"), std::u16string::npos);
        EXPECT_NE(shown[0].find(u"lab.pyrpt.unreadable"), std::u16string::npos);
        document->GetJob()->GetMainControlSet().m_Numerics[0].m_dValue = 3.0;
        shown.clear();
        ProduceUserDefinedReport(*document);
        EXPECT_TRUE(shown.empty()) << text;
        EXPECT_EQ(Rows(*document)[0].second, CStr(u"3.0")) << "the value on the page wins: " << text;
    }
}

// Infinity and NaN in the controls (a limit of inf, values of inf and nan) are written in a form
// the next report reads back: inf as 1e999, NaN as None, the document's own form of it.
TEST_F(UserReportFilesTest, NonFiniteControlValuesRoundTripThroughTheStateFile) {
    const char16_t script[] =
        u"import vht\n"
        u"c = vht.control('main')\n"
        u"c.add_numeric(id='limit', label='L', value=1.0, minval=float('-inf'), maxval=float('inf'))\n"
        u"c.add_numeric(id='big', label='B', value=float('inf'))\n"
        u"c.add_numeric(id='small', label='S', value=float('-inf'))\n"
        u"c.add_numeric(id='none', label='N', value=float('nan'))\n"
        u"vht.control.done()\n"
        u"ids = ['limit', 'big', 'small', 'none']\n"
        u"vht.summary('Values').add('v', ids, [repr(vht.control.getvalue(i)) for i in ids])\n";
    auto document = Document("limits.UDR", script);
    ProduceUserDefinedReport(*document);
    EXPECT_TRUE(shown.empty()) << CStr(shown.empty() ? u"" : shown[0]).ToUtf8();
    EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"limit", u"1.0"}, {u"big", u"inf"}, {u"small", u"-inf"}, {u"none", u"nan"}}));
    std::ifstream state(dir / "limits.pyrpt");
    const std::string text(std::istreambuf_iterator<char>(state), {});
    EXPECT_NE(text.find("'max': 1e999"), std::string::npos) << text;
    EXPECT_NE(text.find("'min': -1e999"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    // The next report reads the file back.
    ProduceUserDefinedReport(*document);
    EXPECT_TRUE(shown.empty()) << CStr(shown.empty() ? u"" : shown[0]).ToUtf8();
    EXPECT_TRUE(document->GetReport().GetErrorTexts().empty());
    EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"limit", u"1.0"}, {u"big", u"inf"}, {u"small", u"-inf"}, {u"none", u"None"}}));
}

// The values a document keeps are Python literals with a decimal point whatever the C locale (a
// script may set one with a decimal comma).
TEST_F(UserReportFilesTest, KeptValuesAreWrittenWithADecimalPointWhateverTheCLocale) {
    auto document = Document("point.UDR", u"import vht\nvht.control('main').add_numeric(id='n', label='N', value=2.5)\n"
                                          u"vht.control.done()\n");
    ProduceUserDefinedReport(*document);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is missing: scripts/setup generates it";
    const std::string kept = document->GetControlValues().ToUtf8();
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(kept.find("\"value\": 2.5}"), std::string::npos) << kept;
}

// A value the state file would give back changed (NaN reads back as None; only a numeric
// control takes that for what it is) is refused with the notice naming the control, as an array
// is; nothing is saved in its place, and the document does not keep it either: the next report
// starts from the script's value again, with the notice again.
TEST_F(UserReportFilesTest, AValueTheStateFileWouldChangeIsRefusedWithANoticeNamingTheControl) {
    const struct {
        const char* name;
        const char16_t* declaration;
        const char16_t* seen;  // the value as the script sees it, every time
    } cases[] = {
        {"checklist", u"c.add_checklistbox(id='odd', value=[float('nan'), float('inf')])\n", u"[nan, inf]"},
        {"bars", u"c.add_xbars(id='odd', value=(float('inf'), float('nan')))\n", u"(inf, nan)"},
    };
    for (const auto& c : cases) {
        auto document = Document(std::string(c.name) + ".UDR", CStr(u"import vht\nc = vht.control('main')\n") + c.declaration +
                                                                 u"vht.control.done()\n"
                                                                 u"vht.summary('S').add('s', ['odd'], [repr(vht.control.getvalue('odd'))])\n");
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(std::string(c.name) + " run " + std::to_string(run));
            shown.clear();
            ProduceUserDefinedReport(*document);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(u"the value of the control \"odd\" is a "), std::u16string::npos) << CStr(shown[0]).ToUtf8();
            EXPECT_NE(shown[0].find(u"holding NaN"), std::u16string::npos) << CStr(shown[0]).ToUtf8();
            EXPECT_FALSE(std::filesystem::exists(dir / (std::string(c.name) + ".pyrpt")));
            EXPECT_EQ(Rows(*document), (std::vector<std::pair<CStr, CStr>>{{u"odd", c.seen}}));
        }
    }
}

// The file-size limit of the process while it lives, with the signal that would end the
// process at the limit ignored: the write fails with an error instead.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_PreviousAction = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_Saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_PreviousAction);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_Saved{};
    void (*m_PreviousAction)(int) = SIG_DFL;
};

namespace {

// The ways a state write fails, each by a real mechanism: a read-only file system and a full one
// (a tmpfs in a mount namespace of the test's child: permissions do not stop root, which CI runs
// as), and the process's file-size limit.
struct SStateWriteFailure {
    const char* name;
    bool mounts;        // the child needs a mount namespace of its own
    const char16_t* cause;  // the system's own words, which the notice gives
};
const SStateWriteFailure kStateWriteFailures[] = {
    {"read-only folder", true, u"Read-only file system"},
    {"no room", true, u"No space left on device"},
    {"file-size limit", false, u"File too large"},
};

std::string StateFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fills the file system of `folder` up: nothing more can be written there.
void FillFileSystem(const std::filesystem::path& folder) {
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
}

} // namespace

// The case's child: a report writes the state, the state's folder is made unwritable, and the
// next report of changed values runs.
TEST_F(UserReportFilesTest, StateWriteFailureChild) {
    const char* which = udrtest::ChildCase();
    if (!which) GTEST_SKIP() << "only as the state write table's child";
    const SStateWriteFailure* failure = nullptr;
    for (const auto& c : kStateWriteFailures)
        if (std::string(c.name) == which) failure = &c;
    if (!failure) udrtest::EndChild(std::string("no case ") + which);
    const std::filesystem::path folder = dir / "reports";
    std::filesystem::create_directories(folder);
    if (failure->mounts && mount("dravelin-test", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        udrtest::EndChild(std::string("no tmpfs: ") + std::strerror(errno));
    auto document = Document("reports/lab.UDR", kControlsScript);
    ProduceUserDefinedReport(*document);
    const auto state = folder / "lab.pyrpt";
    const std::string before = StateFileText(state);
    if (before.find("'default'") == std::string::npos) udrtest::EndChild("no state written at first: " + before);

    document->GetJob()->GetMainControlSet().m_Texts[0].m_Value = u"changed";
    shown.clear();
    if (std::string(which) == "read-only folder" && mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        udrtest::EndChild(std::string("not read-only: ") + std::strerror(errno));
    if (std::string(which) == "no room") FillFileSystem(folder);
    {
        std::optional<ScopedFileSizeLimit> limit;
        if (std::string(which) == "file-size limit") limit.emplace(16);
        ProduceUserDefinedReport(*document);
    }

    std::string problems;
    bool told = false;
    for (const auto& text : shown)
        told = told || (text.find(failure->cause) != std::u16string::npos && text.find(CStr::FromUtf8(state.string()).Str()) != std::u16string::npos);
    if (!told) problems += "no notice of the cause with the file's name:" + (shown.empty() ? std::string(" nothing shown") : "\n" + CStr(shown[0]).ToUtf8()) + "\n";
    if (StateFileText(state) != before) problems += "the state saved before changed: " + StateFileText(state) + "\n";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.file_size() == 0) problems += "an empty file was left: " + entry.path().string() + "\n";
    if (std::filesystem::exists(state.string() + ".new")) problems += "the new state was left\n";
    if (!document->GetReport().GetErrorTexts().empty()) problems += "the report failed: " + document->GetReport().GetErrorTexts()[0].ToUtf8() + "\n";
    if (Rows(*document) != std::vector<std::pair<CStr, CStr>>{{u"n", u"1.0"}, {u"t", u"changed"}}) problems += "the report's values are not the page's\n";
    if (document->GetReport().GetPartCount() != 1) problems += "the report has no page\n";
    if (failure->mounts) umount2(folder.c_str(), MNT_DETACH);
    std::filesystem::remove_all(dir);
    udrtest::EndChild(problems);
}

// A state file that cannot be written (its folder read-only or full, a file-size limit): the
// report goes on with the values on the page and a notice naming the file and the cause; the
// state saved before stays whole and no empty or half-written file is left.
TEST(UserReportStateFile, AStateThatCannotBeWrittenKeepsTheOldOneAndTheReportGoesOn) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-state-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> unavailable;
    for (const auto& c : kStateWriteFailures) {
        SCOPED_TRACE(c.name);
        const udrtest::SChildEnd end = udrtest::RunTestChild("UserReportFilesTest.StateWriteFailureChild", c.name,
                                                             folder / "out.txt", std::chrono::seconds(120), c.mounts);
        if (end.code == udrtest::kNoNamespace) {
            unavailable.emplace_back(c.name);
            continue;
        }
        EXPECT_EQ(end.code, 0) << end.said;
        EXPECT_EQ(end.said, "ok");
    }
    std::filesystem::remove_all(folder);
    if (!unavailable.empty()) GTEST_SKIP() << "no mount namespace of its own for the child (neither root nor a user namespace)";
}

TEST_F(UserReportFilesTest, AReportWithoutPagesShowsTheEmptyReportMessage) {
    auto document = Document("quiet.UDR", u"import vht\n");
    ProduceUserDefinedReport(*document);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], u"The report of \"" + document->GetFileSpec().GetFullPath().Str() + u"\" is empty.");
}

