// The README's degas conditions as a user walks them on the program's own start-up with its
// simulated unit: File > Open... a new "N2-120C.DEG", one heating step typed into the editor's
// grid, Save; then Unit 1 > Degas..., Choose... the file for port 1, Start, and the unit's Status
// window following the run. Every control is found by the text it shows.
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
};

// A step saved as 393 K (119.85 degrees Celsius, which the unit takes in whole degrees) runs to
// 393 K, as the Status window says.
TEST_F(DegasRoad, AHeatingStepRunsToTheTemperatureSaved) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    ASSERT_TRUE(RunUntil([] { return Unit() && Unit()->GetDegasSystem(); }, 60)) << "the simulated unit did not start";

    // File > Open..., a name that does not exist yet (the question that says so is answered OK).
    const std::u16string file = CStr::FromUtf8(IniFolder() + "/param/N2-120C.DEG").Str();
    script.AnswerProgramFileDialog([&file](ui::ProgramFileDialog& d) { d.Choose({file}); });
    ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"Open..."}));
    ASSERT_NE(top(), 0u);
    EXPECT_NE(ui::FromHandle(top())->GetWindowText().find(u"N2-120C.DEG"), std::u16string::npos);
    const ui::HWND grid = ShownGrid(top());
    ASSERT_NE(grid, 0u) << road::ShownTexts(top());
    const int soak = Column(grid, u"Soak temp. (K)"), ramp = Column(grid, u"Ramp (K/min)"), time = Column(grid, u"Soak (min)");
    ASSERT_TRUE(soak && ramp && time);
    TypeIntoCell(grid, 1, soak, u"393");
    TypeIntoCell(grid, 1, time, u"1");
    EXPECT_EQ(road::Shown(ui::test::ReadCell(grid, 1, soak).text), u"393");
    EXPECT_EQ(road::Shown(ui::test::ReadCell(grid, 1, ramp).text), u"10.0");
    ASSERT_TRUE(road::Press(top(), u"Save"));
    ASSERT_TRUE(std::filesystem::exists(road::Utf8(file)));
    ASSERT_TRUE(road::Press(top(), u"Close"));

    // Unit 1 > Degas..., the file chosen for port 1, Start.
    ASSERT_TRUE(road::ChooseMenu(frame, {u"Unit 1", u"Degas..."}));
    ASSERT_NE(top(), 0u);
    script.AnswerProgramFileDialog([&file](ui::ProgramFileDialog& d) { d.Choose({file}); });
    ASSERT_TRUE(road::Press(top(), u"Choose..."));
    ASSERT_TRUE(road::Press(top(), u"Start"));
    EXPECT_TRUE(script.Done());

    // The Status window follows the run: its heating step names the temperature saved.
    ASSERT_TRUE(RunUntil([] { return PortOne() && PortOne()->eventCode == 13; }, 60)) << "no heating step shown";
    EXPECT_EQ(PortOne()->eventText.ToUtf8(), "Step 1 of 1: heating at 10.0 K/min to 393 K");
    ASSERT_TRUE(RunUntil([] { return !Unit()->GetUnitConfig()->IsPortBusy(0); }, 60)) << "the run did not end";

    app.GetMainFrame()->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

} // namespace
