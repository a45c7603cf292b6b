// A user whose account limits the size of one file below a sample's size, as a session's "fsize"
// limit does: the program is started in such a session (the limit in force before it starts,
// every signal at its default) and no script has run. Save As of a sample and a report's PDF
// export, worked through the controls the user sees, would each write past the limit: the
// program lives on, says that the file would be too large, keeps the document open and unsaved,
// and leaves no temporary file in the folder.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKit.h"
#include "program/tests/SessionChild.h"
#include "program/tests/UserRoad.h"
#include "reportwindows/CReportModelFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

// The settings folder of the installation the session's program starts on (made by the test
// that starts it), and the limit it runs under.
constexpr const char* kInstallationVariable = "DRAVELIN_LIMITED_SESSION_INSTALLATION";
constexpr const char* kTooLarge = "would be larger than its disk or this account allows for one file";

std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class FileSizeLimitRoad : public ProgramStartFixture {
protected:
    void SetUp() override {
        // The session's program starts on the installation made before it.
        if (const char* installation = std::getenv(kInstallationVariable)) {
            RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), installation);
            iniFolder = installation;
        } else {
            CopyAdsorptiveLibrary();
            iniFolder = IniFolder();
        }
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app.InitInstance());
        frame = app.GetMainFrame();
    }
    void TearDown() override { Exit(); }
    void Exit() {
        if (!frame) return;
        CloseAllReportFrames();
        ui::test::ProcessPending();
        app.ExitInstance();
        frame = nullptr;
    }
    ui::HWND Top() const { return frame->MDIGetActive(); }
    std::u16string TopTitle() const { return Top() ? ui::FromHandle(Top())->GetWindowText() : std::u16string(); }
    std::filesystem::path Data() const { return std::filesystem::path(iniFolder) / "data"; }
    std::string Told() const {
        std::string told;
        for (const auto& text : app.shown) told += road::Utf8(text) + "\n";
        return told;
    }

    // File > New..., the example isotherm entered, and Save As... pressed with the name proposed.
    void NewSampleWithTheExampleSavedAs() {
        ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Edit View"));
        ASSERT_TRUE(road::Press(Top(), u"Entered"));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Isotherm"));
        const std::string example = iniFolder + "/N2-77K-mesoporous.TXT";
        script.AnswerFileDialog({CStr::FromUtf8(example).Str()});
        ASSERT_TRUE(road::Press(Top(), u"Import file..."));
        script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
        ASSERT_TRUE(road::Press(Top(), u"Save As..."));
        ASSERT_TRUE(script.Done());
    }

    CAskingApp app;
    CMainFrameBase* frame = nullptr;
    std::string iniFolder;
};

// The installation, then the program in a session with the limit.
TEST_F(FileSizeLimitRoad, SaveAsAndAPdfExportPastTheLimitAreToldAndTheProgramLivesOn) {
    std::filesystem::copy_file(std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT",
                               iniFolder + "/N2-77K-mesoporous.TXT");
    NewSampleWithTheExampleSavedAs();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(road::Press(Top(), u"Close"));
    Exit();
    const std::filesystem::path sample = Data() / "000-000.SMP";
    ASSERT_TRUE(std::filesystem::exists(sample));
    const std::set<std::string> before = FolderNames(Data());

    // Below the sample and its report's PDF (the session's test finds both too large), above
    // what the program writes at start-up.
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(sample) - 1024);
    const sessiontest::SEnded ended =
        sessiontest::RunAsSessionStarts(sessiontest::ThisTest("FileSizeLimitRoad.DISABLED_InTheLimitedSession"),
                                        {std::string(kInstallationVariable) + "=" + iniFolder}, limit);
    EXPECT_TRUE(ended.signal == 0 && ended.code == 0 && ended.output.find("[  PASSED  ] 1 test") != std::string::npos)
        << sessiontest::Described(ended);
    EXPECT_EQ(FolderNames(Data()), before) << "the folder holds other files than before";
}

// The session's program: started by the test above.
TEST_F(FileSizeLimitRoad, DISABLED_InTheLimitedSession) {
    ASSERT_NE(std::getenv(kInstallationVariable), nullptr);
    const std::set<std::string> before = FolderNames(Data());

    // Save As of a new sample with the example isotherm.
    NewSampleWithTheExampleSavedAs();
    if (HasFatalFailure()) return;
    EXPECT_NE(Told().find(kTooLarge), std::string::npos) << Told();
    EXPECT_NE(TopTitle().find(u"Untitled"), std::u16string::npos) << road::Utf8(TopTitle());
    // An untitled sample's Save button reads Save As...; it stays to be pressed.
    const ui::HWND save = road::FindShown(Top(), u"Save As...");
    EXPECT_TRUE(save && ui::FromHandle(save)->IsWindowEnabled()) << "the sample is not shown unsaved";
    EXPECT_EQ(FolderNames(Data()), before);
    script.AnswerMessageBox(ui::IDNO);
    ASSERT_TRUE(road::Press(Top(), u"Close"));
    ASSERT_TRUE(script.Done());

    // The saved sample's summary report, exported to PDF.
    app.shown.clear();
    const std::u16string sample = CStr::FromUtf8((Data() / "000-000.SMP").string()).Str();
    script.AnswerProgramFileDialog([&sample](ui::ProgramFileDialog& d) { d.Choose({sample}); });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Open..."}));
    script.AnswerDialog([](ui::Dialog& d) {
        for (const char16_t* kind : {u"Summary", u"BET Surface Area Report", u"t-Plot Report"}) road::Tick(d.GetHandle(), kind);
        road::Press(d.GetHandle(), u"OK");
    });
    ASSERT_TRUE(road::Press(Top(), u"Report"));
    ASSERT_TRUE(script.Done());
    ASSERT_NE(dynamic_cast<CReportModelFrame*>(ui::FromHandle(Top())), nullptr) << road::Utf8(TopTitle());
    const std::u16string report = TopTitle();
    script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) {
        d.SetFileName(u"000-000.PDF");
        EXPECT_TRUE(d.PressButton(u"Save"));
    });
    ASSERT_TRUE(road::Press(Top(), u"PDF..."));
    ASSERT_TRUE(script.Done());
    EXPECT_NE(Told().find(kTooLarge), std::string::npos) << Told();
    EXPECT_EQ(TopTitle(), report);
    EXPECT_EQ(FolderNames(Data()), before);
}

} // namespace
