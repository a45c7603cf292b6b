// A termination signal reaches the main window through the message loop: asked first, told
// only when it agreed; the next signal would take its default action.

#include "UiFixture.h"

#include "platform/ui/EndOfSession.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

#include <csignal>
#include <vector>

using namespace ui;

namespace {

// Plays the main window: it notes the two session messages in order of arrival and answers the
// question from agrees, without asking the base.
class SessionWindow : public Window {
public:
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_QUERYENDSESSION || msg == WM_ENDSESSION) seen.push_back(msg);
        if (msg == WM_QUERYENDSESSION) return agrees ? 1 : 0;
        return Window::WindowProc(msg, wParam, lParam);
    }
    bool agrees = true;
    std::vector<Msg> seen;
};

bool DefaultAction(int signal) {
    // With a null new action, sigaction only reads the current one, so asking changes nothing.
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

TEST_F(UiTest, ASignalAsksTheMainWindowAndEndsTheSessionOnlyWhenItAgrees) {
    struct SCase {
        int signal;
        bool agrees;
        std::vector<Msg> seen;
    };
    for (const SCase& c : {SCase{SIGTERM, true, {WM_QUERYENDSESSION, WM_ENDSESSION}}, SCase{SIGHUP, false, {WM_QUERYENDSESSION}},
                           SCase{SIGINT, true, {WM_QUERYENDSESSION, WM_ENDSESSION}}}) {
        SessionWindow main;
        ASSERT_TRUE(main.Create(WindowKind::Generic, u"", 0, {0, 0, 10, 10}, nullptr, 0));
        main.agrees = c.agrees;
        const HWND before = Application::Instance().GetMainWindow();
        Application::Instance().SetMainWindow(main.GetHandle());
        WatchEndOfSession();
        // Has to hold before the signal is raised, as its default action would end the test
        // process.
        EXPECT_FALSE(DefaultAction(c.signal)) << c.signal;
        std::raise(c.signal);
        EXPECT_TRUE(main.seen.empty());  // the handler only woke the loop
        // Stops early once the expected messages are in; the bound keeps a lost one from hanging
        // the test. The extra round below would bring out a surplus message, such as WM_ENDSESSION
        // after a refusal.
        for (int i = 0; i < 100 && main.seen.size() < c.seen.size(); ++i) test::ProcessPending();
        test::ProcessPending();
        EXPECT_EQ(main.seen, c.seen) << c.signal;
        // One signal resets the handlers of all three.
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) EXPECT_TRUE(DefaultAction(signal)) << signal;
        StopWatchingEndOfSession();
        // main dies at the end of this round, so the earlier main window is put back first.
        Application::Instance().SetMainWindow(before);
    }
}

} // namespace
