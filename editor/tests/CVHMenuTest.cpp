/*
 * Exercises a CVHMenu first on its own, with FireCommand and FireUpdate called directly, and then
 * attached to a real frame window. In the first part small recorders share one log, so the log
 * shows who was asked and in what order. In the second part window messages enter the frame's
 * WindowProc, which turns them into the same two calls on the menu found for that window.
 * Subscriptions hold plain pointers to the recorders, so a recorder has to stay in place while
 * events are fired.
 */
#include "editor/CVHMenu.h"

#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/PlatformUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which handler was asked, with what, and answers as told.
struct Component {
    std::string name;
    // Zero passes the event on to the next older subscription; any other value ends the round and
    // becomes the result of the Fire call.
    int answer = 0;
    // Shared by the components of one case and owned by the test. OnEvent writes through it
    // unchecked, so it must be set before the first event.
    std::vector<std::string>* log = nullptr;
    std::vector<std::uint32_t> ids;
    int OnEvent(zEvent* e) {
        log->push_back(name);
        ids.push_back(e->id);
        return answer;
    }
};

// Publishes commands and updates on its menu's server the way the main frame does.
class PublishingFrame : public ui::FrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        // Looked up for each message, because messages also arrive before SetMenu has attached a
        // menu; those go straight to the base class.
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        // Menu items and accelerators send WM_COMMAND with lParam 0 and a high word of 0 or 1,
        // while a control puts its window handle in lParam. Controls therefore fall through to the
        // base class.
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::HiWord(wParam) <= 1 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            // The command ends here whatever the handlers answered; the base class does not see
            // it.
            return 0;
        }
        // No return after an update: the base class still has to process the message once the
        // handlers have adjusted the items.
        if (menu && msg == ui::WM_INITMENU) menu->FireUpdate(this, 0, 0, nullptr);
        if (menu && msg == ui::WM_INITMENUPOPUP) menu->FireUpdate(this, 6, 0, nullptr);
        return ui::FrameWindow::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST(CVHMenu, SubscriptionsAreAskedNewestFirstWithinTheirRanges) {
    struct Sub {
        const char* name;
        bool update;
        std::uint32_t low, high;
        int answer;
    };
    struct Case {
        const char* title;
        std::vector<Sub> subs;  // in subscription order
        bool update;
        std::uint32_t id;
        std::vector<std::string> asked;
        int result;
    };
    // In the second case "new" answers 0, so "old" is asked as well and its 1 is the result. When
    // nobody is in range the log stays empty and the result is 0.
    const Case cases[] = {
        {"newest of two on one id answers, the older is not asked",
         {{"old", false, 100, 100, 1}, {"new", false, 100, 100, 2}}, false, 100, {"new"}, 2},
        {"a zero answer lets the older one be asked",
         {{"old", false, 100, 100, 1}, {"new", false, 100, 100, 0}}, false, 100, {"new", "old"}, 1},
        {"inside a range, and at its low end",
         {{"range", false, 200, 210, 0}, {"other", false, 300, 300, 0}}, false, 200, {"range"}, 0},
        {"above the range is missed", {{"range", false, 200, 210, 1}}, false, 211, {}, 0},
        {"low id 0 answers every command and hides older ones",
         {{"older", false, 500, 500, 1}, {"any", false, 0, 0, 7}}, false, 500, {"any"}, 7},
        {"update with id 0 reaches every update subscription",
         {{"a", true, 0, 0, 0}, {"b", true, 900, 950, 0}, {"cmd", false, 0, 0, 0}}, true, 0, {"b", "a"}, 0},
        {"update with id 6 reaches low id 0 or a range holding 6",
         {{"any", true, 0, 0, 0}, {"holds", true, 5, 9, 0}, {"misses", true, 900, 950, 0}}, true, 6,
         {"holds", "any"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CVHMenu menu;
        std::vector<std::string> log;
        // Sized once before subscribing: growing the vector later would move the components and
        // leave the subscribed pointers dangling.
        std::vector<Component> components(c.subs.size());
        for (size_t i = 0; i < c.subs.size(); ++i) {
            components[i] = {c.subs[i].name, c.subs[i].answer, &log, {}};
            if (c.subs[i].update) menu.SubscribeUpdate(&components[i], &Component::OnEvent, c.subs[i].low, c.subs[i].high);
            else menu.SubscribeCommand(&components[i], &Component::OnEvent, c.subs[i].low, c.subs[i].high);
        }
        int r = c.update ? menu.FireUpdate(nullptr, c.id, 0, nullptr) : menu.FireCommand(nullptr, c.id, 0, nullptr);
        EXPECT_EQ(log, c.asked);
        EXPECT_EQ(r, c.result);
    }
}

TEST(CVHMenu, SameHandlerSubscribedTwiceMakesTwoEntries) {
    CVHMenu menu;
    std::vector<std::string> log;
    // The answer 0 matters: a nonzero answer from the first entry would end the round, and the
    // second entry could not be counted.
    Component once{"c", 0, &log, {}};
    menu.SubscribeCommand(&once, &Component::OnEvent, 42, 42);
    menu.SubscribeCommand(&once, &Component::OnEvent, 42, 42);
    menu.FireCommand(nullptr, 42, 0, nullptr);
    EXPECT_EQ(log.size(), 2u);
}

TEST(CVHMenu, ChosenItemReachesTheServerAndUpdatesRunBeforeTheMenuOpens) {
    ui::Application::Instance();
    ui::test::ModalScript script(ui::test::FailTest);
    PublishingFrame frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {10, 10, 610, 410}));
    CVHMenu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    ASSERT_TRUE(frame.SetMenu(&menu));
    frame.ShowWindow(ui::SW_SHOW);
    EXPECT_EQ(CVHMenu::FromWindow(frame), &menu);

    struct Owner {
        CVHMenu* menu = nullptr;
        bool greyOpen = true;
        std::vector<std::uint32_t> commands;
        std::vector<std::uint32_t> updates;
        int OnCommand(zEvent* e) {
            commands.push_back(e->id);
            return 1;
        }
        int OnUpdate(zEvent* e) {
            updates.push_back(e->id);
            // Runs at each update, so the state of item 57601 follows greyOpen the next time the
            // menu is opened.
            menu->EnableMenuItem(57601, greyOpen ? ui::MF_GRAYED : ui::MF_ENABLED);
            return 0;
        }
    } owner;
    // Must be set before the first update, since OnUpdate dereferences it.
    owner.menu = &menu;
    menu.SubscribeCommand(&owner, &Owner::OnCommand, 57600, 57601);
    menu.SubscribeUpdate(&owner, &Owner::OnUpdate);

    EXPECT_TRUE(ui::test::ChooseMenuItem(frame, 57600));
    EXPECT_EQ(owner.commands, (std::vector<std::uint32_t>{57600}));
    // WM_INITMENU (id 0) reaches the low-id-0 subscription with its own ids, then the popup (id 6).
    EXPECT_EQ(owner.updates, (std::vector<std::uint32_t>{0, 6}));
    // The update greyed "Open" before the popup was shown, so it cannot be chosen.
    EXPECT_FALSE(ui::test::MenuItemShownEnabled(frame, 57601));
    EXPECT_FALSE(ui::test::ChooseMenuItem(frame, 57601));
    // Takes effect through the update that the next choice triggers; the item itself is not
    // touched here.
    owner.greyOpen = false;
    EXPECT_TRUE(ui::test::ChooseMenuItem(frame, 57601));
    EXPECT_EQ(owner.commands.back(), 57601u);
    // An item of a nested popup too.
    EXPECT_TRUE(ui::test::ChooseMenuItem(frame, 32801));
    EXPECT_EQ(owner.commands.size(), 2u);  // 32801 is outside the subscribed range
    menu.DestroyMenu();
}
