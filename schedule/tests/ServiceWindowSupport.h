#pragma once
// The program's main window as the service-test windows need it: MDI, its menu publishing
// commands, the simulated unit's frames delivered, and unit 1's service items on the menu.

#include "editor/CVHMenu.h"
#include "link/tests/ProgramLoopFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "resources/ids/PlatformUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace servicewindow {

class MainFrame : public ui::MdiFrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        if (linktest::RouteLocalLinkMessage(msg, lParam)) return 0;
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

// Unit 1's block starts at 3100.
constexpr unsigned kUnitBase = 3100;

// The main window over the test menu with a "Unit 1" popup of B + 7, B + 12 and B + 20, made the
// program's main window.
inline void OpenMainFrame(std::unique_ptr<MainFrame>& main, CVHMenu& menu) {
    main = std::make_unique<MainFrame>();
    ASSERT_TRUE(main->CreateFrame(u"Station", {0, 0, 1100, 800}));
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    ui::Menu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    for (unsigned offset : {7u, 12u, 20u}) popup.AppendMenu(0, kUnitBase + offset, u"x");
    menu.AppendMenu(ui::MF_POPUP, static_cast<unsigned>(popup.Detach()), u"Unit 1");
    ASSERT_TRUE(main->SetMenu(&menu));
    main->ShowWindow(ui::SW_SHOW);
    ui::Application::Instance().SetMainWindow(main->GetHandle());
}

inline void CloseMainFrame(std::unique_ptr<MainFrame>& main) {
    if (!main) return;
    main->SetMenu(nullptr);
    ui::Application::Instance().SetMainWindow(0);
    main.reset();
}

} // namespace servicewindow
