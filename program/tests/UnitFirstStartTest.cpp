// A first start with a simulated unit on a fresh settings folder: the program's own start-up
// makes the unit's hardware folder and its schedule and problem-diagnostic files with their
// defaults, and no message box comes up while the unit starts.

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentSystem412.h"
#include "instrument/CInitStartupType.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/LinkFrame.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "program/tests/ProgramStartFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

class UnitFirstStartTest : public ProgramStartFixture {
protected:
    UnitFirstStartTest() : ProgramStartFixture("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n", {}, EUnits::kStart) {}
};

TEST_F(UnitFirstStartTest, TheUnitsFilesAreMadeWithoutAMessageBox) {
    ASSERT_FALSE(std::filesystem::exists(IniFolder() + "/Hardware"));
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const auto config = MakeUnitConfiguration(1);
    const std::string schedule = config->GetScheduleFile().GetFullPath().ToUtf8();
    const std::string problem = config->GetProblemDiagnosticFile().GetFullPath().ToUtf8();
    EXPECT_NE(schedule.find("scheddiagtestsDEMO-1.dat"), std::string::npos) << schedule;
    EXPECT_NE(problem.find("probdiagDEMO-1.dat"), std::string::npos) << problem;
    // The unit starts in the program's loop, in real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    ui::Application::Instance().RunModalLoop([&] {
        auto* system = dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(0));
        return (system && system->GetUnit()) || std::chrono::steady_clock::now() > until;
    });
    auto* system = dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(0));
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->GetUnit(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(schedule));
    EXPECT_TRUE(std::filesystem::exists(problem));
    EXPECT_TRUE(script.Seen().empty());
    for (const auto& text : app.shown) ADD_FAILURE() << CStr(text).ToUtf8();

    ui::test::ProcessPending();
    const auto screens = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(screens);
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(ui::test::GrabPng(app.GetMainFrame()->GetHandle(), (screens / "unit-first-start.png").string()));
    // Closed as a user closes it, so the unit shuts down and a later start in this process
    // begins without it.
    app.GetMainFrame()->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

} // namespace
