// The problem-diagnostic package: its data section, the summary's bytes, the dialog's file list
// and the archive built through the unit's command, read back by Python's zipfile (order,
// contents, the settings without their token values, the temporary files gone).

#include "instrument/tests/InstrumentTestSupport.h"

#include "app/fileselector/CFileSelector.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/lists/CVHListBoxField.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/CProblemDiagnosticData.h"
#include "instrument/CProblemDiagnosticDlg.h"
#include "foundation/MessageFormat.h"
#include "logging/instlog/CInstLog.h"
#include "platform/kits/tests/ReaderOutput.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using instrument_test::InstrumentFixture;

// 3100 is the base of the unit's command ids: the end-to-end test adds CMD_PROBLEM_DIAGNOSTIC to
// it, so the two must change together.
class ProbDiagUnitConfig : public CInstConfigBase {
public:
    ProbDiagUnitConfig() : CInstConfigBase(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100) {}
};

// Appends one fixed line, so the report needs no connected instrument.
class ProbDiagSystem : public CInstrumentSystemBase {
public:
    using CInstrumentSystemBase::CInstrumentSystemBase;
    void WriteReport(CStr& out) override { out.AppendText(u"A0 1.0\r\n"); }
};

// Reads in binary mode so that line ends are compared as stored. A file that cannot be opened
// gives an empty string, not an error.
std::string ProbDiagBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The snippet finds the opened archive as z, and what it prints is the returned text. Reading with
// another zip implementation checks the format independently of the code that wrote it.
std::string ProbDiagPython(const std::string& archive, const std::string& python) {
    return kits_test::PythonOutput("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n" + python, archive);
}

class ProblemDiagnosticTest : public InstrumentFixture {
protected:
    // The order matters: the base fixture comes first, the settings and folders exist before the
    // system is made, and the system has its config before its diagnostic data and log path are
    // asked for.
    void SetUp() override {
        InstrumentFixture::SetUp();
        ValidDefaults(kIni);
        std::filesystem::create_directories(Path("ini/Dravelin"));
        std::filesystem::create_directories(Path("samples"));
        std::filesystem::create_directories(Path("out"));
        InstallProblemDiagnosticPackage();
        // The program's file hub, over which data sections reach their files.
        CFileManager::CreateInstance(u"Dravelin")->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        system = new ProbDiagSystem(new CInstrumentComBase);
        system->AttachConfig(std::make_shared<ProbDiagUnitConfig>(), 1);
        system->LoadDiagnosticData();
        // This and the streams below are temporaries, closed at the end of their statements, so
        // the contents are on disk before a test packs them.
        std::ofstream(Path("ini/Dravelin/cal4711.dat"), std::ios::binary) << "calibration block";
        // The log's path is the system's choice, so it is asked for, and its folder made if
        // needed.
        const std::filesystem::path log(system->GetEventLog()->GetFileSpec().GetSystemPath());
        std::filesystem::create_directories(log.parent_path());
        std::ofstream(log, std::ios::binary) << "event log";
        // A sample contains its own name, so reading an entry back shows that name and content
        // were not mixed up.
        for (const char* name : {"a.SMP", "b.SMP"}) std::ofstream(Path("samples/") + name) << name;
    }
    // The runner captures this fixture, so the saved one goes back first. The system is deleted
    // before the file manager, over which its data section reaches its file.
    void TearDown() override {
        CFileSelector::ShellRunner() = savedRunner;
        delete system;
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    // The file selector answers with the next list of files, or is cancelled when none is left.
    void AnswerFiles(std::vector<std::vector<std::string>> lists) {
        // Returns 1 for a choice and 2 for a cancel. The lambda is mutable because it uses up its
        // own copy of the lists, one per call. An inner list must not be empty, since its first
        // name becomes the result.
        CFileSelector::ShellRunner() = [this, lists](CFileSelector& selector, CFileSpec&, CStr& result) mutable {
            // Recorded before the cancel check, so cancelled selectors are counted too.
            requests.push_back(selector.GetRequest().kind);
            initialNames.push_back(selector.GetInitialSpec().GetFileName().ToUtf8());
            if (lists.empty()) return 2;
            selector.SelectedFiles().clear();
            for (const std::string& name : lists.front()) selector.SelectedFiles().push_back(CStr::FromUtf8(Path(name)));
            lists.erase(lists.begin());
            result = selector.SelectedFiles().front();
            return 1;
        };
    }
    // The cast is to a reference, so an object of another kind throws instead of giving null.
    CProblemDiagnosticData& Data() { return dynamic_cast<CProblemDiagnosticSeam&>(*system->GetProblemData()).GetData(); }
    // Sorted because a directory iterator promises no order.
    std::vector<std::string> FolderNames(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path(folder))) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Unit 1 has serial 4711, which returns in names such as info4711.dat and cal4711.dat. One
    // token is bare and the other quoted, and the second belongs to a unit that is not created:
    // both must be blanked in the package.
    static constexpr const char* kIni =
        "[private]\n[Dravelin 1]\nSerial=4711\nXAPIToken=tok-secret-1\n[Dravelin 2]\nSerial=99\nXAPIToken=\"tok-secret-2\"\n";
    ScopedSubsetOptionsRegistry options;
    // Created in SetUp and deleted in TearDown, not by a destructor, because the file manager must
    // still exist then.
    ProbDiagSystem* system = nullptr;
    std::vector<int> requests;
    std::vector<std::string> initialNames;
    // Initialised when the fixture is constructed, before AnswerFiles can replace the runner, so
    // it holds the original.
    CFileSelector::Runner savedRunner = CFileSelector::ShellRunner();
};

TEST_F(ProblemDiagnosticTest, TheSectionKeepsFiveTextsAndAFileThatDoesNotOpenIsWarned) {
    CProblemDiagnosticData& data = Data();
    ASSERT_TRUE(data.IsOpen());
    data.GetText(0) = CStr(u"Ann");
    std::ostringstream out;
    ASSERT_TRUE(data.WriteBody(out));
    // The explicit lengths here and below are needed because the literals contain zero bytes, at
    // which a plain string constructor would stop.
    const std::string empty("\xE0\x01\0\0\0\0\0", 7);
    // The first text fills 8 bytes with its terminator, while an empty one writes no characters at
    // all, not even a terminator. Together the body is 15 + 4 * 7 = 43 bytes.
    EXPECT_EQ(out.str(), std::string("\xE0\x01\0\x08\0\0\0A\0n\0n\0\0\0", 15) + empty + empty + empty + empty);
    ASSERT_TRUE(system->GetProblemData()->Save());
    // Cleared in memory after saving, so the text found after Reload can only come from the file.
    data.GetText(0).Empty();
    ASSERT_TRUE(system->GetProblemData()->Reload());
    EXPECT_EQ(data.GetText(0), CStr(u"Ann"));
    EXPECT_TRUE(data.GetText(4).IsEmpty());

    // The folder "missing" is not created by the fixture, so the file cannot be opened or made.
    const CFileSpec blocked(CStr::FromUtf8(Path("missing/probdiag4711.dat")));
    CProblemDiagnosticData unopened(blocked);
    EXPECT_FALSE(unopened.IsOpen());
    EXPECT_TRUE(Shown(CStr(FormatFromResource(res::IDS_PROBDIAG_NOT_OPENED) % blocked.GetFullPath()).Str()));
}

TEST_F(ProblemDiagnosticTest, SummaryIsUtf16WithLineFeedsOnly) {
    CProblemDiagnosticData& data = Data();
    const char16_t* texts[] = {u"Ann", u"Lab 3\r\nMain St.", u"+1 555", u"", u"ann@example.org"};
    for (int i = 0; i < 5; ++i) data.GetText(i) = CStr(texts[i]);
    const std::string bytes = BuildProblemSummary(data, CStr(u"Valve 7 sticks\r\nafter degas\r\nat 300 C"));
    // Must hold before the loop, which reads bytes in pairs and would run past the end of an odd
    // size.
    ASSERT_EQ(bytes.size() % 2, 0u);
    std::u16string text;
    // Low byte first. The casts to unsigned char prevent sign extension: the bytes 0xFF, 0xFE give
    // 0xFEFF, whereas a negative char would set the upper bits.
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
    // The mark comes once at the start, CR LF inside a value becomes LF, and the empty fax still
    // gets its line.
    EXPECT_EQ(text, u"\xFEFFName: Ann\nAddress: Lab 3\nMain St.\nTelephone: +1 555\nFax: \nE-mail: ann@example.org\n"
                    u"Problem: Valve 7 sticks\nafter degas\nat 300 C\n");
}

TEST_F(ProblemDiagnosticTest, FilesGoInAtTheSelectionAndTheButtonsFollowIt) {
    auto& dialog = *new CProblemDiagnosticDlg(Data(), *system, system->GetEventLog());
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.ShowWindow(ui::SW_SHOW);
    ui::test::ProcessPending();
    const ui::HWND list = ui::test::Control(dialog, CProblemDiagnosticDlg::kFiles);
    auto enabled = [&](int id) { return dialog.GetDlgItem(id) && dialog.GetDlgItem(id)->IsWindowEnabled(); };
    // With no files the list still has one line, the empty last one, which stands for the end as
    // an insertion place.
    EXPECT_EQ(ui::SendMessage(list, ui::LB_GETCOUNT), 1);
    EXPECT_FALSE(enabled(CProblemDiagnosticDlg::kRemove));
    EXPECT_FALSE(enabled(CProblemDiagnosticDlg::kRemoveAll));

    // The empty last line chosen: at the end, each file at the same place, so the second first.
    ui::test::SelectItem(list, 0);
    // Two answers for three uses of Add: the third finds none left and counts as cancelled.
    AnswerFiles({{"samples/a.SMP", "samples/b.SMP"}, {"samples/c.SMP"}});
    // Both files go in at index 0: a.SMP first, then b.SMP before it, which gives b, a.
    ui::test::Click(ui::test::Control(dialog, CProblemDiagnosticDlg::kAdd));
    ASSERT_EQ(dialog.GetFiles().size(), 2u);
    EXPECT_EQ(dialog.GetFiles()[0].GetFileName(), CStr(u"b.SMP"));
    EXPECT_EQ(dialog.GetFiles()[1].GetFileName(), CStr(u"a.SMP"));
    EXPECT_EQ(requests, std::vector<int>{3});
    EXPECT_EQ(ui::SendMessage(list, ui::LB_GETCOUNT), 3);
    EXPECT_EQ(dialog.GetList()->GetItemText(0), CStr::FromUtf8(Path("samples/b.SMP")));
    EXPECT_TRUE(dialog.GetList()->GetItemText(2).IsEmpty());
    // A file chosen: before it.
    ui::test::SelectItem(list, 1);
    EXPECT_TRUE(enabled(CProblemDiagnosticDlg::kRemove));
    EXPECT_TRUE(enabled(CProblemDiagnosticDlg::kRemoveAll));
    // Index 1 is a.SMP, so c.SMP goes in there and the order becomes b, c, a.
    ui::test::Click(ui::test::Control(dialog, CProblemDiagnosticDlg::kAdd));
    ASSERT_EQ(dialog.GetFiles().size(), 3u);
    EXPECT_EQ(dialog.GetFiles()[1].GetFileName(), CStr(u"c.SMP"));
    // Cancelled: nothing changes.
    ui::test::Click(ui::test::Control(dialog, CProblemDiagnosticDlg::kAdd));
    EXPECT_EQ(dialog.GetFiles().size(), 3u);

    ui::test::SelectItem(list, 1);
    // Removes c.SMP at index 1. The selection keeps its index and now rests on a.SMP, so repeated
    // clicks remove successive files.
    ui::test::Click(ui::test::Control(dialog, CProblemDiagnosticDlg::kRemove));
    ASSERT_EQ(dialog.GetFiles().size(), 2u);
    EXPECT_EQ(dialog.GetFiles()[1].GetFileName(), CStr(u"a.SMP"));
    EXPECT_EQ(dialog.GetList()->GetCurSel(), 1);
    ui::test::Click(ui::test::Control(dialog, CProblemDiagnosticDlg::kRemoveAll));
    EXPECT_TRUE(dialog.GetFiles().empty());
    EXPECT_EQ(ui::SendMessage(list, ui::LB_GETCOUNT), 1);
    // Only the empty line is left to select, and it is no file, so Remove is disabled again.
    EXPECT_EQ(dialog.GetList()->GetCurSel(), 0);
    EXPECT_FALSE(enabled(CProblemDiagnosticDlg::kRemove));
    dialog.DestroyWindow();
}

// The unit's command end to end: the texts typed, two samples, the package, OK.
TEST_F(ProblemDiagnosticTest, TheUnitsCommandPacksEverythingInOrderWithoutTheTokens) {
    // The frame must exist and the system must have subscribed before Command is sent, or nothing
    // would receive it.
    OpenMainFrame();
    system->SubscribeServiceCommands();
    const std::string archive = Path("out/package.zip");
    // The first answer goes to Add, the second to the selector for the archive's name; the request
    // kinds 3 and 15 checked below show that order.
    AnswerFiles({{"samples/a.SMP", "samples/b.SMP"}, {"out/package.zip"}});
    // Runs inside Command below, which returns after the dialog is closed, so capturing locals by
    // reference is sound.
    script_.AnswerDialog([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CProblemDiagnosticDlg&>(d);
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kName), u"Ann");
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kAddress), u"Lab 3, Main St.");
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kPhone), u"+1 555 0100");
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kEmail), u"ann@example.org");
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kDescription), u"Valve 7 sticks");
        // Return must break the line in the description and not press the default button; the
        // summary below has three lines under Problem because of it.
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kDescription), u"after degas");
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::Type(ui::test::Control(d, CProblemDiagnosticDlg::kDescription), u"at 300 C");
        ui::test::Click(ui::test::Control(d, CProblemDiagnosticDlg::kAdd));
        ASSERT_EQ(dialog.GetFiles().size(), 2u);
        ui::test::Click(ui::test::Control(d, CProblemDiagnosticDlg::kBuild));

        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto shot = folder / "ProblemDiagnosticDialog.png";
        // An old picture is removed first, so that a file found afterwards comes from this run.
        std::filesystem::remove(shot);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), shot.string()));
        // Build leaves the dialog open; OK closes it.
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    Command(3100 + CInstrumentSystemBase::CMD_PROBLEM_DIAGNOSTIC);
    EXPECT_EQ(requests, (std::vector<int>{3, 15}));

    // The contact details were saved.
    Data().GetText(0).Empty();
    // The text was just emptied in memory, so the values checked next come from the saved file.
    ASSERT_TRUE(system->GetProblemData()->Reload());
    EXPECT_EQ(Data().GetText(0), CStr(u"Ann"));
    EXPECT_EQ(Data().GetText(4), CStr(u"ann@example.org"));

    ASSERT_TRUE(std::filesystem::exists(archive));
    const std::string log = system->GetEventLog()->GetFileSpec().GetFileName().ToUtf8();
    // testzip gives None when the checksums of the entries are right. The samples stand as b, a
    // because both were inserted at the same place. In the settings both token keys remain with
    // nothing after the equals sign, hence "False 2".
    EXPECT_EQ(ProbDiagPython(archive, "print(z.testzip())\nprint(' '.join(z.namelist()))\n"
                                      "print(z.read('UserInformation.TXT').decode('utf-16'))\n"
                                      "ini = z.read('dravelin.ini').decode()\nprint('tok-secret' in ini, ini.count('XAPIToken=\\n'))\n"
                                      "print(z.read('b.SMP'), z.read('cal4711.dat'))"),
              "None\nUserInformation.TXT b.SMP a.SMP dravelin.ini info4711.dat " + log +
                  " cal4711.dat\nName: Ann\nAddress: Lab 3, Main St.\nTelephone: +1 555 0100\nFax: \nE-mail: ann@example.org\n"
                  "Problem: Valve 7 sticks\nafter degas\nat 300 C\n\nFalse 2\nb'b.SMP' b'calibration block'\n");
    // The settings themselves keep their tokens; the summary and the calibration's copy are gone.
    EXPECT_EQ(ProbDiagBytes(Path("ini/dravelin.ini")), kIni);
    EXPECT_FALSE(system->GetConfig()->GetHardwareFolderSpec().GetFolderPath().IsEmpty());
    const std::vector<std::string> left = FolderNames("ini/Dravelin");
    // Entries starting with '{' would be temporary copies left behind; the whole listing is
    // printed on failure to show which.
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.front() == '{' || n == "UserInformation.TXT"; }), 0)
        << ::testing::PrintToString(left);
}

TEST_F(ProblemDiagnosticTest, WithoutSamplesFiveEntriesAndAnOldSummaryIsAskedAbout) {
    auto& dialog = *new CProblemDiagnosticDlg(Data(), *system, system->GetEventLog());
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.ShowWindow(ui::SW_SHOW);
    ui::test::ProcessPending();
    // An old summary: No writes nothing, Yes replaces it and it goes afterwards.
    std::ofstream(dialog.GetSummarySpec().GetSystemPath()) << "old";
    // The first name is used up even though its package is then refused, so the second build gets
    // five.zip.
    AnswerFiles({{"out/none.zip"}, {"out/five.zip"}});
    // Each selector first says that this test has no packages' folder; then the question.
    answers = {kAnswerFirst, kAnswerSecond, kAnswerFirst, kAnswerFirst};
    // Uses the first two answers: one for the selector's message, then No to replacing the
    // summary. The old file must survive, since it was not made by this dialog.
    EXPECT_FALSE(dialog.BuildPackage());
    EXPECT_FALSE(std::filesystem::exists(Path("out/none.zip")));
    EXPECT_TRUE(dialog.GetSummarySpec().Exists());
    EXPECT_TRUE(Shown(CStr(res::IDS_PROBDIAG_REPLACE_SUMMARY).Str()));
    // Uses the last two answers, the second being Yes. The summary is now the dialog's own and is
    // removed after packing.
    ASSERT_TRUE(dialog.BuildPackage());
    EXPECT_FALSE(dialog.GetSummarySpec().Exists());
    // Without samples the package still has the summary, the settings, the info file, the log and
    // the calibration.
    EXPECT_EQ(ProbDiagPython(Path("out/five.zip"), "print(len(z.namelist()), z.testzip())"), "5 None\n");
    // The proposed name: the unit and today's date.
    EXPECT_EQ(initialNames.back(), "ProblemDiagnostic-4711-2024-05-17.zip");
    dialog.DestroyWindow();
}

TEST_F(ProblemDiagnosticTest, WhatCannotBePackedIsWarnedAndAnArchiveNotWrittenIsShown) {
    // Removed after SetUp wrote it, so that one of the unit's own files is missing as well as a
    // sample.
    std::filesystem::remove(Path("ini/Dravelin/cal4711.dat"));
    auto& dialog = *new CProblemDiagnosticDlg(Data(), *system, system->GetEventLog());
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    dialog.ShowWindow(ui::SW_SHOW);
    ui::test::ProcessPending();
    AnswerFiles({{"samples/a.SMP", "samples/gone.SMP"}});
    dialog.AddSampleFiles();
    // A file that cannot be read is left out with a warning, and the result is still true: only
    // the archive itself decides success.
    ASSERT_TRUE(dialog.WritePackage(CFileSpec(CStr::FromUtf8(Path("out/partial.zip")))));
    EXPECT_TRUE(Shown(u"gone.SMP was left out"));
    EXPECT_TRUE(Shown(u"cal4711.dat was left out"));
    // The remaining entries keep their usual order, with no placeholder for the two left out.
    EXPECT_EQ(ProbDiagPython(Path("out/partial.zip"), "print(' '.join(z.namelist()))"),
              "UserInformation.TXT a.SMP dravelin.ini info4711.dat " + system->GetEventLog()->GetFileSpec().GetFileName().ToUtf8() + "\n");

    // A folder that is not there: nothing is made, the failure is shown, no temporary file stays.
    const CFileSpec nowhere(CStr::FromUtf8(Path("missing/package.zip")));
    // The summary is checked after this failure too: it must be removed when no archive is made,
    // or the next build would ask about replacing it.
    EXPECT_FALSE(dialog.WritePackage(nowhere));
    EXPECT_TRUE(Shown(nowhere.GetFullPath().Str()));
    EXPECT_FALSE(std::filesystem::exists(nowhere.GetSystemPath()));
    EXPECT_FALSE(dialog.GetSummarySpec().Exists());
    dialog.DestroyWindow();
}

} // namespace
