// A user-defined report whose script leaves a thread behind that, two seconds after its job,
// changes the program's umask, working folder and file-size limit: the user goes on with a
// sample and saves it with Save As a second later, with no other script run in between. The
// sample is written whole, with the mode the program gives its files, into the folder chosen.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKit.h"
#include "program/tests/UserRoad.h"
#include "resources/ids/ScriptedReports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

class UserScriptAfterItsJobRoad : public ProgramStartFixture {
protected:
    void SetUp() override {
        CopyAdsorptiveLibrary();
        if (HasFatalFailure()) return;
        std::filesystem::copy_file(std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT",
                                   IniFolder() + "/N2-77K-mesoporous.TXT");
        ASSERT_TRUE(app.InitInstance());
        frame = app.GetMainFrame();
        // The first script starts the interpreter: its running dialog may show, which a user waits out.
        ui::test::DialogsWaitedOut() = {res::IDD_UDR_SCRIPT_RUNNING};
    }
    void TearDown() override {
        ui::test::DialogsWaitedOut().clear();
        if (!frame) return;
        CloseAllReportFrames();
        ui::test::ProcessPending();
        app.ExitInstance();
    }
    ui::HWND Top() const { return frame->MDIGetActive(); }
    std::string Told() const {
        std::string told;
        for (const auto& text : app.shown) told += road::Utf8(text) + "\n";
        return told;
    }

    // File > New..., the example isotherm entered, and Save As... into `folder` as `name`.
    void NewSampleSavedAs(const std::filesystem::path& folder, const std::u16string& name,
                          std::chrono::steady_clock::time_point notBefore = {}) {
        ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New..."}));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Edit View"));
        ASSERT_TRUE(road::Press(Top(), u"Entered"));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Isotherm"));
        script.AnswerFileDialog({CStr::FromUtf8(IniFolder() + "/N2-77K-mesoporous.TXT").Str()});
        ASSERT_TRUE(road::Press(Top(), u"Import file..."));
        while (std::chrono::steady_clock::now() < notBefore) {
            ui::test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        script.AnswerProgramFileDialog([&folder, &name](ui::ProgramFileDialog& d) {
            d.SetFolder(folder.u16string());
            d.SetFileName(name);
            d.PressOk();
        });
        ASSERT_TRUE(road::Press(Top(), u"Save As..."));
        ASSERT_TRUE(script.Done());
    }

    CAskingApp app;
    CMainFrameBase* frame = nullptr;
};

TEST_F(UserScriptAfterItsJobRoad, ASaveAsAfterTheJobWritesTheSampleWholeWithTheProgramsModeIntoTheFolderChosen) {
    const std::filesystem::path chosen = IniFolder() + "/chosen";
    std::filesystem::create_directories(chosen);
    // The same sample saved before any script ran: what the program writes, and with which mode.
    NewSampleSavedAs(chosen, u"First.SMP");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::exists(chosen / "First.SMP")) << Told();
    ASSERT_TRUE(road::Press(Top(), u"Close"));

    const std::string later = IniFolder() + "/scripts/Later.py";
    std::ofstream(later) << "import os, resource, threading, time, vht\n"
                            "def later():\n"
                            "    try:\n"
                            "        time.sleep(2)\n"
                            "    except SystemExit:\n"
                            "        pass\n"
                            "    os.umask(0o777)\n"
                            "    os.chdir('/')\n"
                            "    resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))\n"
                            "threading.Thread(target=later).start()\n"
                            "vht.summary('Later').add('s', ['a'], ['b'])\n";
    script.AnswerProgramFileDialog([&later](ui::ProgramFileDialog& d) { d.Choose({CStr::FromUtf8(later).Str()}); });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(road::Press(Top(), u"Report"));
    const auto reported = std::chrono::steady_clock::now();
    EXPECT_NE(road::Utf8(ui::FromHandle(Top())->GetWindowText()).find("Report: Later"), std::string::npos)
        << road::Utf8(ui::FromHandle(Top())->GetWindowText()) << "\n" << Told();

    NewSampleSavedAs(chosen, u"Later.SMP", reported + std::chrono::seconds(3));
    if (HasFatalFailure()) return;
    const std::filesystem::path saved = chosen / "Later.SMP";
    ASSERT_TRUE(std::filesystem::exists(saved)) << Told();
    EXPECT_EQ(std::filesystem::file_size(saved), std::filesystem::file_size(chosen / "First.SMP"));
    EXPECT_EQ(std::filesystem::status(saved).permissions(), std::filesystem::status(chosen / "First.SMP").permissions());
    EXPECT_EQ(Told(), "");
}

} // namespace
