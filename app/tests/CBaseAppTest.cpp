#include "app/shell/CBaseApp.h"

#include "app/shell/CInteruptFunc.h"
#include "app/shell/SInterruptQueue.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "platform/sys/InstanceLock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/ThreadTimer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::u16string Text(unsigned id) { return std::u16string(sys::ResourceString(id)); }

class BaseAppTest : public ::testing::Test {
protected:
    BaseAppTest() : locks(folder.Path()), script(ui::test::FailTest) {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
    }
    ~BaseAppTest() override { EXPECT_TRUE(script.Done()); }
    std::string Ini() const { return folder.File("Dravelin.INI"); }

    CTempFolder folder;
    CScopedLockFolder locks;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script;
};

// Start-up calls the later subsystems' hooks in its fixed order and ends with a shown main frame
// that carries the program's menu, the title and the placement saved in "MainWinPos".
TEST_F(BaseAppTest, StartsInOrderAndRestoresTheMainWindowPosition) {
    std::ofstream(Ini()) << "[private]\nMainWinPos=1 0 1 -1 -1 -1 -1 40 50 640 530\n";
    std::vector<std::string> calls;
    ShellHooks().registerDocumentTypes = [&] { calls.push_back("documents"); };
    ShellHooks().createStateDump = [&](CVHMenu&) { calls.push_back("state dump"); };
    ShellHooks().registerApplicationTypes = [&] {
        calls.push_back("application types");
        return true;
    };
    ShellHooks().configureMainFrame = [&](CMainFrameBase&) { calls.push_back("frame"); };
    ShellHooks().openInstruments = [&] { calls.push_back("instruments"); };
    CTestApp app(Ini());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(calls, (std::vector<std::string>{"documents", "state dump", "application types", "frame", "instruments"}));
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_EQ(CVHMenu::FromWindow(*app.GetMainFrame()), app.GetMenu());
    EXPECT_EQ(app.GetMainFrame()->GetWindowText(), app.GetAppName().Str());
    EXPECT_NE(app.GetAppName().Str().find(u"Dravelin"), std::u16string::npos);
    EXPECT_EQ(app.GetProfilePath().ToUtf8(), Ini());
    EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
    ui::WindowPlacement placement;
    ASSERT_TRUE(app.GetMainFrame()->GetWindowPlacement(placement));
    // The window system may add its frame's margins.
    EXPECT_NEAR(placement.normalPosition.left, 40, 4);
    EXPECT_NEAR(placement.normalPosition.top, 50, 4);
    EXPECT_TRUE(app.HoldsInstanceLock());
    app.ExitInstance();
    EXPECT_FALSE(app.HoldsInstanceLock());
    EXPECT_EQ(GetAppDefaults(), nullptr);
}

// Each stop shows its message (or none), answers false, and leaves no program-wide object.
TEST_F(BaseAppTest, StopsWithTheirMessages) {
    struct Case {
        const char* what;
        void (*arrange)(CTestApp&);
        unsigned boxText;       // framework message box, 0 for none
        unsigned loggedFormat;  // shown through the message log, 0 for none
    };
    const Case cases[] = {
        {"defaults not valid", [](CTestApp& a) { a.defaultsValid = false; }, 1558, 0},
        {"no file subsystem", [](CTestApp& a) { a.makeFileSubsystem = false; }, 1559, 0},
        {"application types refused",
         [](CTestApp&) { ShellHooks().registerApplicationTypes = [] { return false; }; }, 1559, 0},
        {"default document in use", [](CTestApp& a) { a.lastOpenError = 13; }, 0, 3353},
        {"default document not opened", [](CTestApp& a) { a.documentsOpen = false; }, 0, 3355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedShellHooks fresh;
        CTestApp app(Ini());
        c.arrange(app);
        if (c.boxText) script.AnswerMessageBox(ui::IDOK, Text(c.boxText));
        EXPECT_FALSE(app.InitInstance());
        if (c.boxText) {
            EXPECT_EQ(GetAppDefaults(), nullptr);
        }
        if (c.boxText == 1559) {
            EXPECT_EQ(GetAppFileSubsystem(), nullptr);
        }
        if (c.loggedFormat) {
            ASSERT_EQ(app.shown.size(), 1u);
            EXPECT_NE(app.shown[0].find(u"Dravelin.SMP"), std::u16string::npos);
            const std::u16string lead = Text(c.loggedFormat).substr(0, Text(c.loggedFormat).find(u"%1%"));
            EXPECT_EQ(app.shown[0].rfind(lead, 0), 0u);
        }
        app.ExitInstance();
        EXPECT_TRUE(script.Done());
        ScopedMessageLog next;  // a stopped start-up leaves its log behind, as the program would end
    }
}

// A second process holding the lock makes start-up stop with message 1000 before any window
// exists; once that process has gone the program starts.
TEST_F(BaseAppTest, SecondInstanceIsRefused) {
    std::ofstream(Ini()) << "";
    CTestApp probe(Ini());
    const std::string name = probe.InstanceLockName().ToUtf8();
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t other = fork();
    if (other == 0) {
        const sys::InstanceLockResult held = sys::MakeInstanceLock(name);
        const char ok = held.error == 0 ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        char wait;
        (void)!read(release[0], &wait, 1);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    {
        CTestApp second(Ini());
        script.AnswerMessageBox(ui::IDOK, Text(1000));
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.GetMainFrame(), nullptr);
        EXPECT_FALSE(second.HoldsInstanceLock());
        second.ExitInstance();
    }
    const char go = 1;
    (void)!write(release[1], &go, 1);
    int status = 0;
    waitpid(other, &status, 0);
    ScopedMessageLog next;
    CTestApp first(Ini());
    EXPECT_TRUE(first.InitInstance());
    first.ExitInstance();
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

class CThrowingWindow : public ui::Window {
public:
    static const ui::MessageMap* Map() {
        static const ui::MessageMap map(ui::Window::Map(), {ui::OnMessage(ui::WM_USER, &CThrowingWindow::OnUser)});
        return &map;
    }
    ui::LResult OnUser(ui::WParam, ui::LParam) { throw std::runtime_error("broken handler"); }

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
};

// An exception that reaches the loop releases the lock before message 3034 shows, and Run
// answers 0.
TEST_F(BaseAppTest, ExceptionInTheLoopReleasesTheLockFirst) {
    CTestApp app(Ini());
    ASSERT_TRUE(app.InitInstance());
    CThrowingWindow broken;
    ASSERT_TRUE(broken.Create(ui::WindowKind::Generic, u"", 0, ui::Rect{0, 0, 10, 10}, nullptr, 0));
    bool lockHeldWhileShown = true;
    script.AnswerMessageBox(ui::IDOK, Text(3034));
    broken.PostMessage(ui::WM_USER);
    const auto previous = SetMessageBoxPresenter(nullptr);
    struct Watch : ui::ModalService {
        ui::ModalService* inner;
        bool* held;
        CBaseApp* app;
        int MessageBox(ui::HWND o, std::u16string_view t, std::u16string_view c, unsigned ty) override {
            *held = app->HoldsInstanceLock();
            return inner->MessageBox(o, t, c, ty);
        }
        int RunDialog(ui::Dialog& d) override { return inner->RunDialog(d); }
        bool FileDialog(ui::HWND o, ui::FileDialogRequest& r) override { return inner->FileDialog(o, r); }
    } watch;
    watch.inner = &script;
    watch.held = &lockHeldWhileShown;
    watch.app = &app;
    ui::ModalService* before = ui::ModalService::Install(&watch);
    EXPECT_EQ(app.Run(), 0);
    ui::ModalService::Install(before);
    SetMessageBoxPresenter(previous);
    EXPECT_FALSE(lockHeldWhileShown);
    EXPECT_FALSE(app.HoldsInstanceLock());
    app.ExitInstance();
}

class CCountingJob : public CInteruptFunc {
public:
    explicit CCountingJob(int* steps) : steps_(steps) {}
    CInteruptFunc* RunStep() override {
        ++*steps_;
        return this;
    }

private:
    int* steps_;
};

// The idle job queue makes no step in the first two idle passes after a message.
TEST_F(BaseAppTest, IdleJobsWaitForTheThirdPass) {
    CTestApp app(Ini());
    int steps = 0;
    SInterruptQueue* queue = CreateInterruptQueue(77);
    queue->Add(new CCountingJob(&steps));
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_TRUE(app.OnIdle(1));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(app.OnIdle(2));
    EXPECT_TRUE(app.OnIdle(3));
    EXPECT_EQ(steps, 2);
    queue->AbortAll();
    delete queue;
    EXPECT_FALSE(app.OnIdle(4));
}

// The program's software timers run from the message loop.
TEST_F(BaseAppTest, TheLoopRunsThreadTimers) {
    sys::ScopedThreadTimers timers;
    int ticks = 0;
    sys::SetThreadTimer(1, [&] {
        if (++ticks == 3) ui::Application::Instance().PostQuitMessage(0);
    });
    ui::Application::Instance().Run();
    EXPECT_EQ(ticks, 3);
}

} // namespace

namespace {

// The started program's main window, with its menu bar, as a PNG in the build folder
// ("screenshots/main-window.png"); run under a real X server it shows the real window.
TEST_F(BaseAppTest, MainWindowRendersWithItsMenuBar) {
    CTestApp app(Ini());
    ASSERT_TRUE(app.InitInstance());
    ui::test::ProcessPending();
    const std::filesystem::path shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() /
                                        "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "main-window.png").string();
    ASSERT_TRUE(ui::test::GrabPng(app.GetMainFrame()->GetHandle(), png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    EXPECT_TRUE(ui::test::OpenMenu(*app.GetMainFrame(), 0));
    EXPECT_TRUE(ui::test::MenuItemShownEnabled(*app.GetMainFrame(), 1002));
    app.ExitInstance();
}

} // namespace
