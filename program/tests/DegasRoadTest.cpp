// The README's degas conditions as a user walks them on the program's own start-up with its
// simulated unit: File > Open... a new "N2-120C.DEG", one heating step typed into the editor's
// grid, Save; then Unit 1 > Degas..., Choose... the file for port 1, Start, and the unit's Status
// window following the run, whose Start stays disabled while the run holds the port. Every
// control is found by the text it shows.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentSystem412.h"
#include "degas/views/CDVLStatusView.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstrumentSimpleController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/TestKit.h"
#include "program/tests/UserRoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class DegasRoad : public ProgramStartFixture {
protected:
    DegasRoad() : ProgramStartFixture("[Dravelin 1]\nSerial=demo1\n", {}, EUnits::kStart) {}

    static CInstrumentSystem412* Unit() { return dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(0)); }
    // Runs the program's loop in real time until `done`, at most `seconds`.
    template <class Done>
    static bool RunUntil(Done done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        ui::Application::Instance().RunModalLoop([&] { return done() || std::chrono::steady_clock::now() > until; });
        return done();
    }
    // The shown grid of the window on top.
    static ui::HWND ShownGrid(ui::HWND top) {
        std::vector<ui::HWND> all;
        road::Descendants(top, all);
        for (ui::HWND h : all)
            if (ui::GetWindowKind(h) == ui::WindowKind::Grid && road::OnScreen(h)) return h;
        return 0;
    }
    // The grid column headed `heading` (0 when none).
    static int Column(ui::HWND grid, std::u16string_view heading) {
        for (int c = 1; c < 8; ++c)
            if (road::Shown(ui::test::ReadCell(grid, 0, c).text) == heading) return c;
        return 0;
    }
    static void TypeIntoCell(ui::HWND grid, int row, int column, std::u16string_view text) {
        ui::test::ClickCell(grid, row, column);
        ui::test::TypeInGrid(grid, text);
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }
    // What the unit's Status window shows for port 1.
    static const CDVLStatusView::SPortPane* PortOne() {
        for (const auto& c : Unit()->GetControllers())
            if (auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(c->GetFrame()))
                if (auto* view = dynamic_cast<CDVLStatusView*>(frame->GetMainViewWindow()); view && road::OnScreen(view->GetHandle()))
                    return &view->GetPane(0);
        return nullptr;
    }
    // File > Open... a name that does not exist yet (the question that says so is answered OK),
    // `edit` on the conditions' grid, Save, Close.
    void SaveNewDegasFile(CMainFrameBase& frame, const std::u16string& file, const std::function<void(ui::HWND)>& edit) {
        const auto top = [&frame] { return frame.MDIGetActive(); };
        script.AnswerProgramFileDialog([&file](ui::ProgramFileDialog& d) { d.Choose({file}); });
        ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"Open..."}));
        ASSERT_NE(top(), 0u);
        EXPECT_NE(ui::FromHandle(top())->GetWindowText().find(u"N2-120C.DEG"), std::u16string::npos);
        const ui::HWND grid = ShownGrid(top());
        ASSERT_NE(grid, 0u) << road::ShownTexts(top());
        edit(grid);
        ASSERT_TRUE(road::Press(top(), u"Save"));
        ASSERT_TRUE(std::filesystem::exists(road::Utf8(file)));
        ASSERT_TRUE(road::Press(top(), u"Close"));
    }
    // Unit 1 > Degas..., the file chosen for port 1, Start.
    void StartOnPortOne(CMainFrameBase& frame, const std::u16string& file) {
        const auto top = [&frame] { return frame.MDIGetActive(); };
        ASSERT_TRUE(road::ChooseMenu(frame, {u"Unit 1", u"Degas..."}));
        ASSERT_NE(top(), 0u);
        script.AnswerProgramFileDialog([&file](ui::ProgramFileDialog& d) { d.Choose({file}); });
        ASSERT_TRUE(road::Press(top(), u"Choose..."));
        ASSERT_TRUE(road::Press(top(), u"Start"));
        EXPECT_TRUE(script.Done());
    }
    // The button reading `text` in the Status window's first pane (port 1's): the highest one.
    static ui::HWND PortOneButton(ui::HWND status, std::u16string_view text) {
        std::vector<ui::HWND> all;
        road::Descendants(status, all);
        ui::HWND first = 0;
        for (ui::HWND h : all)
            if (road::OnScreen(h) && road::Shown(ui::FromHandle(h)->GetWindowText()) == text &&
                (!first || ui::FromHandle(h)->GetWindowRect().top < ui::FromHandle(first)->GetWindowRect().top))
                first = h;
        return first;
    }
};

// A step saved as 393 K (119.85 degrees Celsius, which the unit takes in whole degrees) runs to
// 393 K, as the Status window says.
TEST_F(DegasRoad, AHeatingStepRunsToTheTemperatureSaved) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    ASSERT_TRUE(RunUntil([] { return Unit() && Unit()->GetDegasSystem(); }, 60)) << "the simulated unit did not start";

    const std::u16string file = CStr::FromUtf8(IniFolder() + "/param/N2-120C.DEG").Str();
    SaveNewDegasFile(frame, file, [](ui::HWND grid) {
        const int soak = Column(grid, u"Soak temp. (K)"), ramp = Column(grid, u"Ramp (K/min)"), time = Column(grid, u"Soak (min)");
        ASSERT_TRUE(soak && ramp && time);
        TypeIntoCell(grid, 1, soak, u"393");
        TypeIntoCell(grid, 1, time, u"1");
        EXPECT_EQ(road::Shown(ui::test::ReadCell(grid, 1, soak).text), u"393");
        EXPECT_EQ(road::Shown(ui::test::ReadCell(grid, 1, ramp).text), u"10.0");
    });
    if (HasFatalFailure()) return;
    StartOnPortOne(frame, file);
    if (HasFatalFailure()) return;

    // The Status window follows the run: its heating step names the temperature saved.
    ASSERT_TRUE(RunUntil([] { return PortOne() && PortOne()->eventCode == 13; }, 60)) << "no heating step shown";
    EXPECT_EQ(PortOne()->eventText.ToUtf8(), "Step 1 of 1: heating at 10.0 K/min to 393 K");
    ASSERT_TRUE(RunUntil([] { return !Unit()->GetUnitConfig()->IsPortBusy(0); }, 60)) << "the run did not end";

    app.GetMainFrame()->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

// While the run evacuates for its 600 s, heats and soaks, the Status window offers no Start for
// port 1: the run holds the port, and a start asked of it would start nothing. Stop stays offered.
TEST_F(DegasRoad, StartIsNotOfferedForAPortItsRunHolds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    ASSERT_TRUE(RunUntil([] { return Unit() && Unit()->GetDegasSystem(); }, 60)) << "the simulated unit did not start";
    const std::u16string file = CStr::FromUtf8(IniFolder() + "/param/N2-120C.DEG").Str();
    SaveNewDegasFile(frame, file, [](ui::HWND) {});  // as proposed: 10 min evacuation, one step
    if (HasFatalFailure()) return;
    StartOnPortOne(frame, file);
    if (HasFatalFailure()) return;

    // The run brings the Status window to the front.
    const ui::HWND status = frame.MDIGetActive();
    ASSERT_NE(status, 0u);
    ASSERT_TRUE(ui::FromHandle(status)->GetWindowText().ends_with(u" - Status")) << road::Utf8(ui::FromHandle(status)->GetWindowText());
    const std::vector<std::string> busy = {"Evacuating for 600 s", "Step 1 of 1: heating", "Step 1 of 1: soaking"};
    std::vector<std::string> seen, offered, stopless;
    const bool ended = RunUntil(
        [&] {
            const CDVLStatusView::SPortPane* pane = PortOne();
            const ui::HWND start = PortOneButton(status, u"Start"), stop = PortOneButton(status, u"Stop");
            if (!pane || !start || !stop) return false;
            const std::string line = pane->eventText.ToUtf8();
            for (const std::string& phase : busy)
                if (line.starts_with(phase)) {
                    if (seen.empty() || seen.back() != phase) seen.push_back(phase);
                    const auto note = [&line](std::vector<std::string>& lines) {
                        if (lines.empty() || lines.back() != line) lines.push_back(line);
                    };
                    if (ui::FromHandle(start)->IsWindowEnabled()) note(offered);
                    if (!ui::FromHandle(stop)->IsWindowEnabled()) note(stopless);
                }
            return !seen.empty() && (line == "Degas finished" || line == "Idle");
        },
        120);
    EXPECT_TRUE(ended) << "the run did not end";
    EXPECT_EQ(seen, busy);
    for (const std::string& line : offered) ADD_FAILURE() << "Start offered while port 1 showed \"" << line << "\"";
    for (const std::string& line : stopless) ADD_FAILURE() << "Stop not offered while port 1 showed \"" << line << "\"";

    app.GetMainFrame()->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

} // namespace
