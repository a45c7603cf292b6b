#include "UiFixture.h"

#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace ui;

namespace {

constexpr Msg kFirst = WM_APP + 1, kPostedA = WM_APP + 2, kPostedB = WM_APP + 3, kSent = WM_APP + 4,
              kThrow = WM_APP + 5;

class Logger : public Window {
public:
    std::vector<Msg> seen;
    std::vector<WParam> timerIds;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg >= WM_APP) seen.push_back(msg);
        if (msg == WM_TIMER) timerIds.push_back(wParam);
        if (msg == kFirst) {
            PostMessage(kPostedA);
            PostMessage(kPostedB);
            SendMessage(kSent);
        }
        if (msg == kThrow) throw std::runtime_error("handler failed");
        return Window::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST_F(UiTest, PostedMessagesArriveInOrderAfterSentOnes) {
    Logger w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
    w.SendMessage(kFirst);
    // Sent at once, inside the first handler; the posted ones wait for the loop.
    EXPECT_EQ(w.seen, (std::vector<Msg>{kFirst, kSent}));
    test::ProcessPending();
    EXPECT_EQ(w.seen, (std::vector<Msg>{kFirst, kSent, kPostedA, kPostedB}));
    // Posting to a window that is gone fails instead of delivering to nobody.
    HWND h = w.GetHandle();
    w.DestroyWindow();
    EXPECT_FALSE(PostMessage(h, kPostedA));
}

TEST_F(UiTest, TimerSendsItsIdUntilKilled) {
    Logger w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
    ASSERT_TRUE(w.SetTimer(7, 1000));
    ASSERT_TRUE(w.SetTimer(9, 1000));
    test::StepTimers();
    test::StepTimers();
    EXPECT_EQ(w.timerIds, (std::vector<WParam>{7, 9, 7, 9}));
    EXPECT_TRUE(w.KillTimer(9));
    EXPECT_FALSE(w.KillTimer(9));
    test::StepTimers();
    EXPECT_EQ(w.timerIds.back(), 7u);
    EXPECT_EQ(w.timerIds.size(), 5u);

    // The real clock drives it too.
    w.timerIds.clear();
    ASSERT_TRUE(w.SetTimer(3, 5));
    EXPECT_TRUE(w.KillTimer(7));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Application::Instance().RunModalLoop(
        [&] { return w.timerIds.size() >= 3 || std::chrono::steady_clock::now() > deadline; });
    ASSERT_GE(w.timerIds.size(), 3u);
    for (WParam id : w.timerIds) EXPECT_EQ(id, 3u);
    w.KillTimer(3);
    // Wait for a slower timer: nothing of the killed one may arrive meanwhile.
    w.timerIds.clear();
    ASSERT_TRUE(w.SetTimer(99, 60));
    Application::Instance().RunModalLoop([&] { return !w.timerIds.empty(); });
    EXPECT_EQ(w.timerIds, (std::vector<WParam>{99}));
}

TEST_F(UiTest, IdleCountRisesPerPassAndResetsAfterAMessage) {
    Logger w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
    auto& app = Application::Instance();
    std::vector<long> counts;
    bool posted = false;
    app.SetIdleHandler([&](long count) {
        counts.push_back(count);
        if (count == 3 && !posted) {
            posted = true;
            w.PostMessage(kPostedA);
        } else if (posted && count == 2) {
            app.PostQuitMessage(5);
        }
        return true;
    });
    EXPECT_EQ(app.Run(), 5);
    app.SetIdleHandler(nullptr);
    EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(w.seen, (std::vector<Msg>{kPostedA}));
}

// The look for work that does not wait can fire the timers' wake-up and answer that it did
// nothing (Qt counts no timer of no delay as work done); the wait after it must still end when
// the next timer is due. The race is made certain: the timer's procedure moves the test clock on
// by its interval, so the timer is due again the moment the wake-up is armed, with no delay, and
// that look fires it. A lost wake-up leaves the loop asleep for good at the second tick.
TEST_F(UiTest, EveryRunOfTheLoopGetsItsThreadTimerTick) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);  // a loop asleep for good ends the child, not the suite
            sys::SteppedClock clock;
            sys::ScopedClock inForce(clock);
            sys::ScopedThreadTimers timers;
            int ticks = 0;
            sys::SetThreadTimer(10, [&ticks, &clock] {
                clock.Advance(10);
                if (++ticks == 10) Application::Instance().PostQuitMessage(0);
            });
            clock.Advance(10);
            Application::Instance().Run();
            std::exit(ticks == 10 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(UiTest, LoopStopsAskingForIdleTimeWhenNobodyWantsIt) {
    Logger w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
    auto& app = Application::Instance();
    int passes = 0;
    app.SetIdleHandler([&](long count) {
        ++passes;
        return count < 2;  // three passes, then no more idle time wanted
    });
    // Nothing else happens for 100 ms; a spinning loop would make thousands of passes.
    ASSERT_TRUE(w.SetTimer(1, 100));
    int ticks = 0;
    bool quit = false;
    Application::Instance().RunModalLoop([&] {
        if (!w.timerIds.empty() && !quit) {
            ticks = static_cast<int>(w.timerIds.size());
            quit = true;
        }
        return quit;
    });
    app.SetIdleHandler(nullptr);
    EXPECT_EQ(ticks, 1);
    // Three passes before the tick; the tick (a message) wants idle time again, but the loop
    // stopped right at it.
    EXPECT_LE(passes, 6);
    EXPECT_GE(passes, 3);
}

TEST_F(UiTest, LoopGuardCatchesWhatReachesIt) {
    Logger w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
    std::vector<std::string> caught;
    Application::Instance().SetExceptionHandler([&](const std::string& what) { caught.push_back(what); });
    w.PostMessage(kThrow);
    w.PostMessage(kPostedB);
    test::ProcessPending();
    Application::Instance().SetExceptionHandler(nullptr);
    EXPECT_EQ(caught, (std::vector<std::string>{"handler failed"}));
    // The loop went on with the next message.
    EXPECT_EQ(w.seen.back(), kPostedB);
}
