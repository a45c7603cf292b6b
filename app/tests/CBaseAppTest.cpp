#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/LibraryFolders.h"
#include "app/shell/CBaseApp.h"

#include "datafiles/CInteruptFunc.h"
#include "datafiles/SInterruptQueue.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/CUnitSelDlg.h"
#include "editor/CVHMenu.h"
#include "foundation/CDebugShowState.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/UnitCatalogue.h"
#include "logging/CLogUI.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Profile.h"
#include "platform/sys/InstanceLock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/sys/ThreadTimer.h"
#include "platform/ui/Application.h"
#include "datafiles/CBaseEvtNotify.h"
#include "datafiles/CSubsetFile.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::u16string Text(unsigned id) { return std::u16string(sys::ResourceString(id)); }
std::u16string Utf16(const std::string& text) { return CStr::FromUtf8(text).Str(); }

class BaseAppTest : public ::testing::Test {
public:  // the stop cases arrange through it
    BaseAppTest() : registry(folder.Path()), locks(folder.Path()), script(ui::test::FailTest) {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        // The document folders an installation brings, so no folder message interrupts.
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
    }
    ~BaseAppTest() override { EXPECT_TRUE(script.Done()); }
    std::string IniFolder() const { return folder.File("ini"); }
    std::string Ini() const { return IniFolder() + "/" + sys::ProgramBaseName() + ".ini"; }
    std::string SampleTemplate() const { return IniFolder() + "/" + sys::ProgramBaseName() + ".SMP"; }
    // The .INI file, recorded per user as an installation leaves it.
    void Install(const std::string& text = "[private]\n") {
        std::ofstream(Ini()) << text;
        RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
    }
    std::optional<std::u16string> Stored(const char16_t* section, const char16_t* key) const {
        return sys::ProfileValue(Ini(), section, key);
    }

    CTempFolder folder;
    CScopedRegistry registry;
    CScopedLockFolder locks;
    CScopedOptionFlags flags;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script;
};

// The sample document over the template file, opened as the sample file's factory opens it.
CCoordSubset* MakeSample(const CFileSpec& spec, int access) {
    auto* sample = new CTestSample(spec, access);
    sample->Reload();
    return sample;
}

// Start-up calls the later subsystems' hooks in its fixed order and ends with a shown main frame
// that carries the program's menu, the title and the placement saved in "MainWinPos"; the real
// defaults and file subsystem are in force until shut-down, which saves their settings.
TEST_F(BaseAppTest, StartsInOrderWithTheDefaultsAndFileSubsystemInForce) {
    Install("[private]\nMainWinPos=1 0 1 -1 -1 -1 -1 40 50 640 530\n");
    std::vector<std::string> calls;
    ShellHooks().registerDocumentTypes = [&] { calls.push_back("documents"); };
    ShellHooks().registerApplicationTypes = [&] {
        calls.push_back("application types");
        return true;
    };
    ShellHooks().configureMainFrame = [&](CMainFrameBase&) { calls.push_back("frame"); };
    ShellHooks().createSample = [&](const CFileSpec& spec, int access) {
        calls.push_back("sample");
        return MakeSample(spec, access);
    };
    ShellHooks().openInstruments = [&] { calls.push_back("instruments"); };
    ResetShellLibraries();
    ReloadStatusTable(nullptr);
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(calls, (std::vector<std::string>{"documents", "application types", "frame", "sample", "instruments"}));
    // The frame's set-up put the product's status rows in force: no status 16.
    EXPECT_EQ(GetStatusTable().size(), 7u);
    for (const SStatusEntry& entry : GetStatusTable()) EXPECT_NE(entry.value, 16);
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_EQ(CVHMenu::FromWindow(*app.GetMainFrame()), app.GetMenu());
    EXPECT_EQ(app.GetMainFrame()->GetWindowText(), app.GetAppName().Str());
    EXPECT_NE(app.GetAppName().Str().find(u"Dravelin"), std::u16string::npos);
    EXPECT_TRUE(app.GetMainFrame()->IsWindowVisible());
    ui::WindowPlacement placement;
    ASSERT_TRUE(app.GetMainFrame()->GetWindowPlacement(placement));
    // The window system may add its frame's margins.
    EXPECT_NEAR(placement.normalPosition.left, 40, 4);
    EXPECT_NEAR(placement.normalPosition.top, 50, 4);
    EXPECT_TRUE(app.HoldsInstanceLock());

    // The paths follow the .INI file the defaults found.
    ASSERT_NE(GetDefaults(), nullptr);
    EXPECT_EQ(GetDefaults()->GetIniSpec().GetFullPath(), CStr::FromUtf8(Ini()));
    EXPECT_EQ(app.GetProfilePath(), CStr::FromUtf8(Ini()));
    EXPECT_EQ(app.GetHelpPath(), CStr::FromUtf8(IniFolder() + "/") + CStr(1020u));

    // The program's document folders: samples in "data"; references, SPC files and notebooks
    // are not its.
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->IsInitialised());
    for (int kind : {11, 21, 22}) EXPECT_FALSE(files->HasDirectoryInfo(kind)) << kind;
    for (int kind : {1, 2, 7, 16}) EXPECT_TRUE(files->HasDirectoryInfo(kind)) << kind;
    EXPECT_EQ(files->FindDirectoryInfo(1).GetLocation().GetFolderPath(), CStr::FromUtf8(IniFolder() + "/data/"));
    EXPECT_EQ(files->FindDirectoryInfo(2).GetLocation().GetFolderPath(), CStr::FromUtf8(IniFolder() + "/param/"));
    // The sample template was made in the .INI folder and stands in for every type.
    EXPECT_TRUE(std::filesystem::exists(SampleTemplate()));
    ASSERT_NE(files->GetTypeSubset(300), nullptr);
    EXPECT_EQ(files->GetTypeSubset(0), files->GetTypeSubset(300));
    CFileManager* manager = CFileManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetApplicationName(300), CStr(u"Dravelin"));
    ASSERT_EQ(manager->GetApplicationItems().size(), 1u);
    EXPECT_EQ(files->GetApplicationTag(u"Dravelin"), 2);

    // The state dump answers menu command 1262 while the program runs.
    std::vector<std::string> dumps;
    DebugOutputSink previous = SetDebugOutputSink([&](const std::string& text) { dumps.push_back(text); });
    app.GetMainFrame()->SendMessage(ui::WM_COMMAND, ui::MakeWParam(1262, 0), 0);
    EXPECT_EQ(dumps, (std::vector<std::string>{"CDebugShowState::OnShowStatus\n"}));

    app.ExitInstance();
    EXPECT_EQ(GetDebugShowState(), nullptr);
    SetDebugOutputSink(previous);
    EXPECT_FALSE(app.HoldsInstanceLock());
    EXPECT_EQ(GetAppDefaults(), nullptr);
    EXPECT_EQ(GetDefaults(), nullptr);
    EXPECT_EQ(GetAppFileSubsystem(), nullptr);
    EXPECT_EQ(GetFileSubsystem(), nullptr);
    EXPECT_EQ(CFileManager::GetInstance(), nullptr);
    // The file subsystem saved its settings while the defaults' .INI was still there.
    EXPECT_EQ(Stored(u"MethodDirectoryInfo", u"Directory"), Utf16(IniFolder() + "/param/"));
    EXPECT_EQ(Stored(u"private", u"ExportDest"), u"2");
    EXPECT_EQ(Stored(u"SampleDirectoryInfo", u"Directory"), Utf16(IniFolder() + "/data/"));
}

// The .INI file is found through the per-user record, the machine-wide one, or by asking the
// user (a message, then the file dialog), whose choice is recorded per user.
TEST_F(BaseAppTest, IniFoundPerUserMachineWideOrByAsking) {
    enum class Where { User, Machine, Asked };
    for (Where where : {Where::User, Where::Machine, Where::Asked}) {
        SCOPED_TRACE(static_cast<int>(where));
        std::filesystem::remove(folder.File("user.reg"));
        std::filesystem::remove(folder.File("machine.reg"));
        std::ofstream(Ini()) << "[private]\n";
        if (where == Where::User) RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
        if (where == Where::Machine) RecordIniFolder(sys::RegistryRoot::LocalMachine, RunningProgramSpec(), IniFolder());
        if (where == Where::Asked) {
            script.AnswerMessageBox(ui::IDOK, Utf16(sys::ProgramBaseName() + ".ini"));
            script.AnswerFileDialog({Utf16(Ini())});
        }
        ScopedMessageLog fresh;
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(app.GetProfilePath(), CStr::FromUtf8(Ini()));
        app.ExitInstance();
        // Only a choice of the user is written, and only per user.
        EXPECT_EQ(std::filesystem::exists(folder.File("user.reg")), where != Where::Machine);
        if (where == Where::Asked) {
            const auto recorded = sys::RegistryReadString(sys::RegistryRoot::CurrentUser, IniRegistryKey(RunningProgramSpec()).Str(),
                                                          RunningProgramSpec().GetFolderPath().Str(), 520);
            EXPECT_EQ(recorded, Utf16(IniFolder() + "/"));
        }
    }
}

// The program's own message log lies beside the .INI file. On a first start the log's step
// asks for the .INI file once, and the defaults find it through the choice recorded; a
// cancelled question stops the program with message 1558.
TEST_F(BaseAppTest, MessageLogLiesBesideTheIniFoundOnce) {
    class CLoggingApp : public CDVLApp {
    public:
        void InstallCrashHandler() override {}
    };
    // The question's box carries the program's title, not its format.
    struct Captions : ui::ModalService {
        ui::ModalService* inner = nullptr;
        std::vector<std::u16string> seen;
        int MessageBox(ui::HWND o, std::u16string_view t, std::u16string_view c, unsigned ty) override {
            seen.emplace_back(c);
            return inner->MessageBox(o, t, c, ty);
        }
        int RunDialog(ui::Dialog& d) override { return inner->RunDialog(d); }
        bool FileDialog(ui::HWND o, ui::FileDialogRequest& r) override { return inner->FileDialog(o, r); }
    } captions;
    captions.inner = &script;
    std::ofstream(Ini()) << "[public]\nLogSize=30000\n";
    {
        script.AnswerMessageBox(ui::IDOK, Utf16(sys::ProgramBaseName() + ".ini"));
        script.AnswerFileDialog({Utf16(Ini())});
        CLoggingApp app;
        ui::ModalService* before = ui::ModalService::Install(&captions);
        const bool started = app.InitInstance();
        ui::ModalService::Install(before);
        ASSERT_TRUE(started);
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(captions.seen.size(), 1u);
        EXPECT_EQ(captions.seen[0].find(u"%"), std::u16string::npos);
        EXPECT_EQ(captions.seen[0].rfind(u"Dravelin ", 0), 0u);
        EXPECT_TRUE(std::filesystem::exists(IniFolder() + "/" + sys::ProgramBaseName() + ".DB3"));
        ASSERT_NE(CLogUI::Current(), nullptr);
        EXPECT_EQ(CLogUI::Current()->LogSize(), 30000);  // its setting read from the same .INI
        app.ExitInstance();
    }
    std::filesystem::remove(folder.File("user.reg"));
    ScopedMessageLog fresh;
    script.AnswerMessageBox(ui::IDOK, Utf16(sys::ProgramBaseName() + ".ini"));
    script.AnswerFileDialog({});
    script.AnswerMessageBox(ui::IDOK, Text(1558));
    CLoggingApp app;
    // The whole run, as the program's entry point makes it: whoever started the program sees
    // from its exit status that it never ran. The box that says so carries the title too.
    captions.seen.clear();
    ui::ModalService* before = ui::ModalService::Install(&captions);
    EXPECT_EQ(app.RunProgram(), CBaseApp::kStartStopped);
    ui::ModalService::Install(before);
    ASSERT_EQ(captions.seen.size(), 2u);
    EXPECT_EQ(captions.seen[1], captions.seen[0]);
    EXPECT_NE(CBaseApp::kStartStopped, 0);
    EXPECT_FALSE(IsMessageLogReady());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

// Each stop shows its message (or none), answers false, and leaves no program-wide object.
TEST_F(BaseAppTest, StopsWithTheirMessages) {
    struct Case {
        const char* what;
        void (*arrange)(BaseAppTest&, CTestApp&);
        unsigned boxText;       // framework message box, 0 for none
        unsigned loggedFormat;  // shown through the message log, 0 for none
    };
    const Case cases[] = {
        {"defaults not valid: the .INI not chosen",
         [](BaseAppTest& t, CTestApp&) {
             std::filesystem::remove(t.folder.File("user.reg"));
             t.script.AnswerMessageBox(ui::IDOK, Utf16(sys::ProgramBaseName() + ".ini"));
             t.script.AnswerFileDialog({});
         },
         1558, 0},
        {"no file subsystem", [](BaseAppTest&, CTestApp& a) { a.makeFileSubsystem = false; }, 1559, 0},
        {"application types refused",
         [](BaseAppTest&, CTestApp&) { ShellHooks().registerApplicationTypes = [] { return false; }; }, 1559, 0},
        {"sample template read-only",
         [](BaseAppTest& t, CTestApp&) {
             std::ofstream(t.SampleTemplate()) << "";
             std::filesystem::permissions(t.SampleTemplate(), std::filesystem::perms::owner_read);
             ShellHooks().createSample = MakeSample;
         },
         0, 3353},
        {"sample template not made",
         [](BaseAppTest&, CTestApp&) { ShellHooks().createSample = [](const CFileSpec&, int) -> CCoordSubset* { return nullptr; }; },
         0, 3355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install();
        ScopedShellHooks fresh;
        CTestApp app;
        c.arrange(*this, app);
        if (c.boxText) script.AnswerMessageBox(ui::IDOK, Text(c.boxText));
        EXPECT_FALSE(app.InitInstance());
        if (c.boxText) {
            EXPECT_EQ(GetAppDefaults(), nullptr);
            EXPECT_EQ(GetDefaults(), nullptr);
        }
        if (c.boxText == 1559) {
            EXPECT_EQ(GetAppFileSubsystem(), nullptr);
            EXPECT_EQ(GetFileSubsystem(), nullptr);
            EXPECT_EQ(CFileManager::GetInstance(), nullptr);
        }
        if (c.loggedFormat) {
            ASSERT_EQ(app.shown.size(), 1u);
            EXPECT_NE(app.shown[0].find(Utf16(SampleTemplate())), std::u16string::npos);
            const std::u16string lead = Text(c.loggedFormat).substr(0, Text(c.loggedFormat).find(u"%1%"));
            EXPECT_EQ(app.shown[0].rfind(lead, 0), 0u);
        }
        app.ExitInstance();
        EXPECT_TRUE(script.Done());
        std::filesystem::remove(SampleTemplate());
        ScopedMessageLog next;  // a stopped start-up leaves its log behind, as the program would end
    }
}

// Menu commands reach the defaults and the file subsystem through the program's menu; service
// mode switched on there ends on the main window's timer 12 after 262800 s of monotonic time,
// and "StartServiceMode" keeps it on for the run. Closing the main window saves the unit choices.
TEST_F(BaseAppTest, MenuCommandsServiceModeAndUnitChoicesRunThroughTheRealObjects) {
    sys::SteppedClock clock;
    sys::ScopedClock scopedClock(clock);
    GetUnitSelectionGasPressure();
    for (bool startInService : {false, true}) {
        SCOPED_TRACE(startInService);
        Install(startInService ? "[private]\nStartServiceMode=1\n" : "[private]\n");
        ScopedMessageLog fresh;
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrameBase& frame = *app.GetMainFrame();
        CDefaults& defaults = *GetDefaults();
        // A code of this installation's own: the shipped one is refused.
        ASSERT_TRUE(defaults.SetServiceAccessCode(u"Qw3-lab"));
        int prompts = 0;
        defaults.SetAccessCodePrompt([&](ui::HWND, const CStr&, const std::function<bool(const CStr&)>& check) {
            ++prompts;
            EXPECT_FALSE(check(u"zub.tor"));
            return check(u"Qw3-lab");
        });
        EXPECT_EQ(defaults.IsServiceMode(), startInService);
        auto command = [&](unsigned id) { frame.SendMessage(ui::WM_COMMAND, ui::MakeWParam(id, 0), 0); };
        if (!startInService) {
            command(CDefaults::CMD_SERVICE_MODE);
            EXPECT_EQ(prompts, 1);
            EXPECT_TRUE(defaults.IsServiceMode());
            EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 1);
        }
        clock.Advance(262'799'000);
        frame.SendMessage(ui::WM_TIMER, CMainFrameBase::kServiceModeTimer, 0);
        EXPECT_TRUE(defaults.IsServiceMode());
        clock.Advance(1'000);
        frame.SendMessage(ui::WM_TIMER, CMainFrameBase::kServiceModeTimer, 0);
        EXPECT_EQ(defaults.IsServiceMode(), startInService);
        EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);

        command(CFileSubsystem::CMD_SHOW_DEGAS_CONDITIONS);
        EXPECT_EQ(Stored(u"private", u"ShowDegasConditions"), u"0");
        EXPECT_FALSE(Stored(u"private", u"GasPressure").has_value());
        frame.SendMessage(ui::WM_CLOSE);
        EXPECT_TRUE(Stored(u"private", u"GasPressure").has_value());
        EXPECT_EQ(ui::Application::Instance().Run(), 0);  // the close ended the loop
        app.ExitInstance();
        CMainFrameBase::ResetClosing();
    }
}

// The product's configuration registers the units dialog on command 1100 (one dialog however
// often it is asked for; OK stores the pressure unit), and the options menu's commands 1105 and
// 1106 open the balance and signal dialogs.
TEST_F(BaseAppTest, OptionsMenuOpensTheUnitsBalanceAndSignalDialogs) {
    ScopedUnitChoices choices;
    Install();
    ScopedMessageLog fresh;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    auto command = [&](unsigned id) { frame.SendMessage(ui::WM_COMMAND, ui::MakeWParam(id, 0), 0); };
    command(CUnitSelDlg::kCommand);
    CUnitSelDlg* units = CUnitSelDlg::GetOpenDialog();
    ASSERT_NE(units, nullptr);
    command(CUnitSelDlg::kCommand);
    EXPECT_EQ(CUnitSelDlg::GetOpenDialog(), units);
    ui::test::Click(units->GetDlgItemHandle(631));
    EXPECT_EQ(GetUnitSelectionGasPressure()->GetCurrent(), 33);
    ui::test::Click(units->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(CUnitSelDlg::GetOpenDialog(), nullptr);
    EXPECT_EQ(Stored(u"private", u"GasPressure"), u"mbar");

    std::vector<std::u16string> captions;
    auto cancel = [&](ui::Dialog& d) {
        captions.push_back(d.GetWindowText());
        d.EndDialog(ui::IDCANCEL);
    };
    script.AnswerDialog(cancel).AnswerDialog(cancel);
    command(CFileSubsystem::CMD_BALANCE_PORT);
    command(CFileSubsystem::CMD_SELECTIVE_ADSORPTION);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Balance port", u"Selective adsorption signals"}));
    EXPECT_FALSE(Stored(u"private", u"BalancePort").has_value());

    // Restricting the user types defines the presentation password; a change afterwards asks it.
    auto enter = [](std::u16string entry) {
        return [entry](ui::Dialog& d) {
            const ui::HWND edit = d.GetDlgItemHandle(1021);
            ui::test::Focus(edit);
            ui::SendMessage(edit, ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(entry.c_str()));
            ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
            if (!d.IsEnded()) d.EndDialog(ui::IDCANCEL);
        };
    };
    script.AnswerDialog(enter(u"Lab-42"));
    command(CFileSubsystem::CMD_RESTRICT_USER);
    EXPECT_TRUE(GetFileSubsystem()->IsRestrictUser());
    const std::int32_t userType = GetFileSubsystem()->GetUserType();
    script.AnswerDialog(enter(u"lab-42"));
    command(CFileSubsystem::CMD_USER_TYPE);
    EXPECT_EQ(GetFileSubsystem()->GetUserType(), userType);
    script.AnswerDialog(enter(u"Lab-42"));
    command(CFileSubsystem::CMD_USER_TYPE);
    EXPECT_NE(GetFileSubsystem()->GetUserType(), userType);
    app.ExitInstance();
    CMainFrameBase::ResetClosing();
}

// The file subsystem's options from the .INI reach start-up and the main frame: the splash only
// for "ShowSplash" 1; the restrict-user mode locks the frame's items.
TEST_F(BaseAppTest, OptionsOfTheIniReachStartUpAndTheFrame) {
    struct Case {
        const char* ini;
        bool splash;
        bool restricted;
    };
    const Case cases[] = {
        {"[private]\n", false, false},
        {"[private]\nShowSplash=2\n", false, false},
        {"[private]\nShowSplash=1\nRestrictUser=1\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        Install(c.ini);
        ScopedMessageLog fresh;
        ScopedShellHooks hooks;
        int splashes = 0;
        ShellHooks().showSplash = [&] { ++splashes; };
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(splashes, c.splash ? 1 : 0);
        ui::Menu* menu = app.GetMainFrame()->GetMenu();
        ASSERT_NE(menu, nullptr);
        app.GetMainFrame()->SendMessage(ui::WM_INITMENU, menu->GetHandle(), 0);
        EXPECT_EQ(GetAppFileSubsystem()->GetLockWord() != 0, c.restricted);
        const int options = menu->GetMenuState(1100, ui::MF_BYCOMMAND);  // Options..., locked while restricted
        ASSERT_NE(options, -1);
        EXPECT_EQ((options & ui::MF_GRAYED) != 0, c.restricted);
        app.ExitInstance();
    }
}

// A second process holding the lock makes start-up stop with message 1000 before any window
// exists; once that process has gone the program starts.
TEST_F(BaseAppTest, SecondInstanceIsRefused) {
    Install();
    CTestApp probe;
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
        CTestApp second;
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
    CTestApp first;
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
    Install();
    CTestApp app;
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
    CTestApp app;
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

// After start-up the program's own idle queue (the file subsystem's) runs in the real loop: a job
// queued then makes its first step in the third idle pass, when both the posted messages and
// the window system's events are exhausted.
TEST_F(BaseAppTest, IdleQueueOfTheStartedProgramStepsAtTheThirdPass) {
    Install();
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFileSubsystem(), nullptr);
    SInterruptQueue* queue = GetFileSubsystem()->GetIdleQueue();
    ASSERT_NE(queue, nullptr);
    struct CPassJob : CInteruptFunc {
        long* pass;
        explicit CPassJob(long* p) : pass(p) {}
        CInteruptFunc* RunStep() override {
            // The loop counts the pass before it calls the idle handler.
            *pass = ui::Application::Instance().IdleCount() - 1;
            ui::Application::Instance().PostQuitMessage(0);
            delete this;
            return nullptr;
        }
    };
    long pass = -1;
    queue->Add(new CPassJob(&pass));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(pass, 2);
    app.ExitInstance();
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

// A sample document saved into the file of the sample family's template: the template takes
// what was saved and is saved in place, once (the save it makes is not taken up again); a save
// into another file leaves it alone.
TEST_F(BaseAppTest, ASampleSavedIntoTheTemplateFileRefreshesTheTemplate) {
    Install();
    struct CCountingSample : CTestSample {
        using CTestSample::CTestSample;
        int LoadFromFile(CSubsetFile* file) override {
            ++loads;
            return CTestSample::LoadFromFile(file);
        }
        int SaveToFile(CSubsetFile* file) override {
            ++saves;
            const int written = CTestSample::SaveToFile(file);
            NotifySampleSaved(GetFileSpec(), GetFileSpec());  // as every sample document does
            return written;
        }
        int loads = 0, saves = 0;
    };
    CCountingSample* made = nullptr;
    ShellHooks().createSample = [&](const CFileSpec& spec, int access) {
        made = new CCountingSample(spec, access);
        made->Reload();
        return made;
    };
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(GetFileSubsystem()->GetTypeSubset(300), made);
    const int loads = made->loads, saves = made->saves;
    NotifySampleSaved(CFileSpec(CStr::FromUtf8(folder.File("other.SMP"))), made->GetFileSpec());
    EXPECT_EQ(made->loads, loads);
    EXPECT_EQ(made->saves, saves);
    NotifySampleSaved(made->GetFileSpec(), made->GetFileSpec());
    EXPECT_EQ(made->loads, loads + 1);
    EXPECT_EQ(made->saves, saves + 1);
    app.ExitInstance();
}

// The product's configuration gives the started frame the program's icon, 218.
TEST_F(BaseAppTest, TheStartedFrameShowsTheProgramIcon) {
    Install();
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const ui::HICON icon = ui::LoadIcon(218);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(app.GetMainFrame()->SendMessage(ui::WM_GETICON, ui::ICON_BIG), static_cast<ui::LResult>(icon));
    app.ExitInstance();
}

} // namespace

namespace {

// The started program's main window, with its menu bar, under the title bar that shows the
// program's icon, as a PNG in the build folder ("screenshots/main-window.png"). The build runs it
// a second time under Xvfb, naming the picture through DRAVELIN_SCREENSHOT, so the real window is
// shown by a real X server.
TEST_F(BaseAppTest, MainWindowRendersWithItsMenuBar) {
    Install();
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ui::test::ProcessPending();
    const std::filesystem::path shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() /
                                        "screenshots";
    std::filesystem::create_directories(shots);
    const char* name = std::getenv("DRAVELIN_SCREENSHOT");
    const std::string png = (shots / (name && *name ? name : "main-window.png")).string();
    ASSERT_TRUE(ui::test::GrabFramedPng(app.GetMainFrame()->GetHandle(), png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    EXPECT_TRUE(ui::test::OpenMenu(*app.GetMainFrame(), 0));
    // Open is there; Save waits for a document window.
    EXPECT_TRUE(ui::test::MenuItemShownEnabled(*app.GetMainFrame(), 1035));
    EXPECT_FALSE(ui::test::MenuItemShownEnabled(*app.GetMainFrame(), 1002));
    // The settings of the defaults and the file subsystem are reachable from the menu.
    EXPECT_TRUE(ui::test::OpenMenu(*app.GetMainFrame(), 2));
    for (unsigned id : {1092u, 1096u, 1183u, 1031u, 1097u})
        EXPECT_TRUE(ui::test::MenuItemShownEnabled(*app.GetMainFrame(), id)) << id;
    app.ExitInstance();
}

} // namespace
