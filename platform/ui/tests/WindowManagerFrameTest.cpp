// Windows on a real X server with a window manager, which frames a window only after it is
// mapped and hands the activation between top-level windows itself: the suites' offscreen
// platform frames windows as they are made and activates them at once, so it cannot show what
// happens when the frame or the activation arrives late. Each test brings up its own Xvfb and
// openbox and runs the windows in a child process that uses them.

#include "UiFixture.h"

#include "platform/ui/FrameWindow.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TestKit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace ui;

namespace {

bool Installed(const char* program) {
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (access((std::string(folder) + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A process the test started, its output dropped, ended with the test.
class Spawned {
public:
    Spawned() = default;
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;
    ~Spawned() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // Starts `args` (the program first, found on the path), with `closed` not handed on.
    bool Start(std::vector<std::string> args, int closed = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (closed >= 0) posix_spawn_file_actions_addclose(&actions, closed);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) pid_ = -1;
        return !failed;
    }

private:
    pid_t pid_ = -1;
};

// Sets an environment variable for the scope, as children started meanwhile see it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (was_) setenv(name_, was_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> was_;
};

// Xvfb at 1920 x 1080 on a display it chooses, with openbox managing it; Display() is empty
// when either could not start.
class XServerWithWindowManager {
public:
    XServerWithWindowManager() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const bool spawned = server_.Start(
            {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, ready[0]);
        close(ready[1]);
        std::string number;
        char c = 0;
        while (spawned && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) return;
        const std::string display = ":" + number;

        // openbox runs its start-up command once it manages the screen.
        const std::string started = std::filesystem::temp_directory_path() / ("wm-ready-" + std::to_string(getpid()));
        std::filesystem::remove(started);
        display_ = std::make_unique<ScopedVariable>("DISPLAY", display);
        const bool managing = manager_.Start({"openbox", "--sm-disable", "--startup", "touch " + started});
        for (int i = 0; managing && i < 500 && !std::filesystem::exists(started); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::remove(started)) name_ = display;
    }
    const std::string& Display() const { return name_; }

private:
    // Declared first, ended last: the window manager goes before its server.
    Spawned server_;
    Spawned manager_;
    std::unique_ptr<ScopedVariable> display_;
    std::string name_;
};

class FramedByAWindowManager : public UiTest {};

constexpr const char* kChild = "DRAVELIN_FRAMED_WINDOW_CHILD";

// Runs `body` in a child process on a screen of its own with openbox managing it; the child's
// exit status 0 passes. Skips without Xvfb or openbox.
void ExpectOnAManagedScreen(const std::function<void()>& body) {
    // The death test's child runs the test again from its start: it takes the screen the test
    // brought up, named in its environment.
    std::optional<XServerWithWindowManager> screen;
    if (!std::getenv(kChild)) {
        if (!Installed("Xvfb") || !Installed("openbox")) GTEST_SKIP() << "needs Xvfb and openbox (scripts/setup)";
        screen.emplace();
        ASSERT_FALSE(screen->Display().empty()) << "Xvfb or openbox did not start";
    }
    // The child starts afresh from this environment: the X server, and no leak check of the X
    // libraries' own allocations.
    const ScopedVariable child(kChild, "1");
    const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
    const ScopedVariable leaks("ASAN_OPTIONS", "detect_leaks=0");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

// Events for `ms` milliseconds, as the window manager's answers come in.
void PumpFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        test::ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A main window placed with a client area as large as the screen (as one saved where no window
// manager framed it comes back) keeps its frame inside the screen once the window manager frames
// it, although the manager leaves the client where it was and sends no move.
TEST_F(FramedByAWindowManager, APlacedWindowIsFittedWhenItsFrameArrives) {
    ExpectOnAManagedScreen([] {
        FrameWindow main;
        if (!main.CreateFrame(u"Main", {100, 100, 500, 400})) std::exit(2);
        const Rect area = GetWorkArea(main.GetHandle());
        WindowPlacement placement;
        main.GetWindowPlacement(placement);
        placement.showCommand = SW_SHOWNORMAL;
        placement.normalPosition = area;
        main.SetWindowPlacement(placement);
        main.ShowWindow(SW_SHOWNORMAL);
        // Until the frame is there, and a while after for what follows it.
        const auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (main.GetWindowRect().Height() == main.GetClientRect().Height() &&
               std::chrono::steady_clock::now() < give) {
            test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int i = 0; i < 25; ++i) {
            test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const Rect r = main.GetWindowRect();
        std::fprintf(stderr, "frame (%d, %d)-(%d, %d) in (%d, %d)-(%d, %d)\n", r.left, r.top, r.right, r.bottom,
                     area.left, area.top, area.right, area.bottom);
        const bool framed = r.Height() > main.GetClientRect().Height();
        const bool inside = r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
        std::exit(framed && inside ? 0 : 1);
    });
}

// A child frame that asks before it closes, as a document window asks to save its changes; No
// closes it.
class AskingChild : public MdiChildWindow {
public:
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg != WM_CLOSE) return MdiChildWindow::WindowProc(msg, wParam, lParam);
        if (MessageBox(GetHandle(), u"Save the changes?", u"Main", MB_YESNOCANCEL | MB_ICONQUESTION) == IDNO) DestroyWindow();
        return 0;
    }
};

// A child frame closed after its question goes while the frame's top-level window is inactive;
// when the window manager activates that window again, the child active before the closed one
// has the activation and the focus, not the first child made (a unit's status), which the
// top-level window's focus chain gave them.
TEST_F(FramedByAWindowManager, AChildClosedAfterAQuestionHandsTheFocusToTheOneBeforeIt) {
    ExpectOnAManagedScreen([] {
        ModalService::Install(nullptr);  // the program's own message box, on the screen
        MdiFrameWindow frame;
        if (!frame.CreateFrame(u"Main", {0, 0, 1000, 700})) std::exit(2);
        frame.ShowWindow(SW_SHOW);
        PumpFor(300);
        MdiChildWindow status, document;
        AskingChild asked;
        Window statusEdit, documentEdit, askedEdit;
        int at = 0;
        for (auto [child, edit] : {std::pair<MdiChildWindow*, Window*>{&status, &statusEdit}, {&document, &documentEdit}, {&asked, &askedEdit}}) {
            if (!child->CreateChild(frame, u"Child", {at, at, at + 300, at + 200})) std::exit(2);
            if (!edit->Create(WindowKind::Edit, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {5, 5, 150, 30}, child, 1)) std::exit(2);
            frame.MDIActivate(child->GetHandle());
            edit->SetFocus();
            at += 40;
        }
        PumpFor(300);
        if (GetFocus() != askedEdit.GetHandle()) std::exit(3);
        test::PressWhenAMessageBoxShows(u"No");
        asked.PostMessage(WM_CLOSE);
        PumpFor(1500);
        if (IsWindow(asked.GetHandle())) std::exit(4);
        const HWND focus = GetFocus();
        std::fprintf(stderr, "active child %s, focus in %s\n", frame.MDIGetActive() == document.GetHandle() ? "document" : "another",
                     focus == documentEdit.GetHandle() ? "document" : focus == statusEdit.GetHandle() ? "status" : "another");
        std::exit(frame.MDIGetActive() == document.GetHandle() && focus == documentEdit.GetHandle() ? 0 : 1);
    });
}

} // namespace
