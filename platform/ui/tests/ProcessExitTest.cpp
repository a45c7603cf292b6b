// The end of a process that uses the layer: its windows destroyed as far as their owners go, then
// main returns and the static objects go, the handle table among them.

#include "UiFixture.h"

#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"

#include <cstdlib>
#include <memory>

using namespace ui;

namespace {

// A modeless dialog nobody closed is still open as the process ends (its main window destroyed,
// and no message loop ran again to take the dialog along): the end is a clean one.
TEST_F(UiTest, AProcessEndsCleanlyWithAModelessDialogStillOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto main = std::make_unique<MdiFrameWindow>();
            if (!main->CreateFrame(u"Main", {0, 0, 600, 400})) std::exit(2);
            Application::Instance().SetMainWindow(main->GetHandle());
            // Lives until the process ends, as a popup that deletes itself with its window does.
            auto* popup = new Dialog(res::IDD_UI_CONTROL_GALLERY);
            if (!popup->Create(main.get())) std::exit(3);
            popup->ShowWindow(SW_SHOW);
            test::ProcessPending();
            Application::Instance().SetMainWindow(0);
            main.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
