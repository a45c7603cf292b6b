/*
 * Takes the program from start to exit code: InitInstance builds the log, the instance lock, the
 * defaults, the frame with its menu and the file subsystem in that order, Run guards the message
 * loop, and ExitInstance releases what exists. A step that fails returns false, and RunProgram
 * calls ExitInstance even then, so members may still be null there. The product's virtual
 * operations supply the objects, while this class owns them. The defaults and the file subsystem
 * are also published through SetAppDefaults and SetAppFileSubsystem, and that pointer is withdrawn
 * before its owner is reset.
 */
#include "app/shell/CBaseApp.h"

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CMiniDumpClient.h"
#include "app/shell/IAppDefaults.h"
#include "app/shell/SInstanceLock.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/SInterruptQueue.h"
#include "app/shell/ShellHooks.h"
#include "editor/CVHMenu.h"
#include "foundation/CDebugShowState.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "logging/CLogUI.h"
#include "logging/instlog/AutoRestart.h"
#include "platform/sys/InstanceLock.h"
#include "platform/sys/Profile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ResourceLibrary.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "resources/ids/App.h"

#include <boost/format.hpp>

namespace {

CBaseApp* gApp = nullptr;

constexpr unsigned kFrameResource = 128;
constexpr unsigned kFrameStyle = 0x00CF8000;
constexpr unsigned kUserAccountFlag = 7;
constexpr int kLogReady = 3, kLogFailedWithMessage = 2;
constexpr int kAccessRefused = 13;
constexpr std::uint16_t kStateDumpCommand = 1262;

// The folder of `path` (up to its last slash, included) followed by `name`.
CStr ReplaceFileName(const CStr& path, const CStr& name) {
    const std::u16string& text = path.Str();
    const std::size_t slash = text.find_last_of(u"/\\");
    // With no slash nothing of the path is kept: "/opt/x/prog" with "help" gives "/opt/x/help",
    // but "prog" gives just "help".
    return CStr(text.substr(0, slash == std::u16string::npos ? 0 : slash + 1) + name.Str());
}

} // namespace

CBaseApp::CBaseApp() { gApp = this; }

CBaseApp::~CBaseApp() {
    m_instanceLock.reset();
    m_menu.reset();
    // Only the registered object clears the pointer. With A made and then B, destroying A leaves
    // Get() at B, while destroying B leaves null and does not bring A back.
    if (gApp == this) gApp = nullptr;
}

CBaseApp* CBaseApp::Get() { return gApp; }

CCoordSubset* CBaseApp::CreateExtraDefaultDocument(const CFileSpec&, int) { return nullptr; }
bool CBaseApp::RegisterApplicationTypes(IAppFileSubsystem&) { return true; }
bool CBaseApp::IsUserManagementEnabled() const { return false; }
std::unique_ptr<CLogUIInterface> CBaseApp::MakeLogUI() { return nullptr; }
std::unique_ptr<CVHMenu> CBaseApp::MakeMenu() { return std::make_unique<CVHMenu>(); }
// The leading :: picks the free function; without it the method would call itself without end.
void CBaseApp::InstallCrashHandler() { ::InstallCrashHandler(); }
CStr CBaseApp::ExeName() const { return CStr::FromUtf8(sys::ProgramBaseName()); }

CStr CBaseApp::InstanceLockName() const {
    // The program's file name is part of the lock name, so programs with different file names do
    // not shut each other out.
    return CStr(FormatFromText(CStr(u"Global\\VarnholtronicCorporation%sApplicationRunning")) % ExeName());
}

void CBaseApp::FrameworkMessage(const CStr& text, const CStr& caption) const {
    // Early steps can fail before there is a frame; the box then has no owner window (0).
    ui::MessageBox(m_mainFrame && m_mainFrame->Exists() ? m_mainFrame->GetHandle() : 0, text.Str(),
                   (caption.IsEmpty() ? m_appName : caption).Str(), ui::MB_OK);
}

void CBaseApp::ReleaseInstanceLock() { m_instanceLock.reset(); }

bool CBaseApp::InitInstance() {
    // Steps 1 to 4 (picture library, registry key, common controls, framework) are the window
    // layer's, which is ready once the application exists.
    ui::Application::Instance();
    // Provisional, so that boxes shown before step 12 have a caption; the title replaces it there.
    m_appName = ExeName();

    // 5. User-account mode.
    if (IsUserManagementEnabled()) {
        SetOptionFlag(kUserAccountFlag);
        if (ShellHooks().initUserAccountMode && !ShellHooks().initUserAccountMode()) return false;
        if (ShellHooks().checkLoggedInUser) ShellHooks().checkLoggedInUser();
    }
    // 6. The message log.
    if (!StartMessageLog()) return false;
    // A settings file that cannot be read reads as empty; the log says so once.
    sys::SetProfileReadFailureHook([](const std::string& path) {
        // Installed only once the log is up, since it writes there. ExitInstance takes the hook
        // out again.
        LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_SETTINGS_UNREADABLE) % CStr::FromUtf8(path)));
    });
    // 7. The shell manager is the window layer's.
    // 8. One instance only.
    if (!TakeInstanceLock()) return false;
    // The logon start left by an interrupted protected operation has done its work.
    ConsumeAutoRestartEntry();
    // 9. Sockets need no start on this platform, so message 1001 never shows.
    // 10, 11. Provisional help and profile paths, beside the program.
    const CStr programFile = CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName());
    m_helpPath = ReplaceFileName(programFile, CStr(1020u));
    m_profilePath = ReplaceFileName(m_helpPath, CStr(ExeName().Str() + u".INI"));
    // 12. The title.
    m_appName = GetProgramTitle();
    // The message log's own windows carry the title too.
    CLogUI::SetApplicationName(m_appName);
    // 13.
    InstallCrashHandler();
    // 14. Defaults.
    m_defaults = CreateDefaults();
    SetAppDefaults(m_defaults.get());
    if (!m_defaults || !m_defaults->IsValid()) {
        SetAppDefaults(nullptr);
        m_defaults.reset();
        FrameworkMessage(CStr(1558u));
        return false;
    }
    // 15. Final paths.
    m_helpPath = CStr(m_defaults->GetIniFolder().GetFullPath().Str() + CStr(1020u).Str());
    m_profilePath = m_defaults->GetIniSpec().GetFullPath();
    // 16.
    RegisterDocumentTypes();
    // 17 to 19. The frame with the program's menu.
    if (!CreateFrameAndMenu()) return false;
    // 20. The state dump, on the program's menu.
    CreateDebugShowState(kStateDumpCommand, m_menu->GetEventServer());
    // 21, 22. The file subsystem.
    if (!CreateFileSubsystemStep()) return false;
    // 23, 24.
    if (m_mainFrame->OnPostCreate() == 0) return false;
    ConfigureMainFrame(m_mainFrame.get());
    // 25.
    if (GetOptionFlag(kUserAccountFlag) && ShellHooks().applyAccountType) ShellHooks().applyAccountType();
    // 26.
    m_fileSubsystem->UpdateMenuState(*m_menu);
    m_defaults->AttachMenu(*m_menu);
    // 27.
    const bool opened = m_fileSubsystem->OpenDefaultDocuments(*this);
    // Read before the splash and the instruments run, so nothing they do can change the error that
    // Outcome judges.
    const int lastOpenError = m_fileSubsystem->GetLastOpenError();
    // 28.
    if (m_fileSubsystem->WantsSplash() && ShellHooks().showSplash) ShellHooks().showSplash();
    // 29, 30.
    OpenInstruments();
    // A failed open does not skip these steps; it is reported last, with the frame already in
    // place.
    m_mainFrame->RestorePlacement();
    // 31.
    return Outcome(opened, lastOpenError);
}

bool CBaseApp::StartMessageLog() {
    if (IsMessageLogReady()) return true;
    const int state = InstallMessageLog(MakeLogUI());
    if (state == kLogReady) return true;
    // Only state 2 gets a box here. Any state other than 2 and 3 stops the start without one from
    // this method.
    if (state == kLogFailedWithMessage)
        ui::MessageBox(0, sys::ResourceString(3763), m_appName.Str(), ui::MB_OK);
    return false;
}

bool CBaseApp::TakeInstanceLock() {
    // The old lock has to go first: the assignment below makes the new lock before dropping the
    // old one, so a repeated start would find its own lock held.
    m_instanceLock.reset();
    m_instanceLock = ::MakeInstanceLock(InstanceLockName().ToUtf8());
    if (m_instanceLock->errorCode == sys::kLockAlreadyHeld) {
        m_instanceLock.reset();
        FrameworkMessage(CStr(1000u));
        return false;
    }
    return true;
}

bool CBaseApp::CreateFrameAndMenu() {
    m_mainFrame = CreateMainFrame();
    if (!m_mainFrame) return false;
    if (!m_mainFrame->LoadFrame(kFrameResource, kFrameStyle)) return false;
    m_mainFrame->SetHelpFilePath(m_helpPath);
    ui::Application::Instance().SetMainWindow(m_mainFrame->GetHandle());
    // 18.
    m_mainFrame->SetWindowText(m_appName.Str());
    // 19. The loaded menu makes way for the program's menu over the same resource.
    m_menu = MakeMenu();
    m_menu->LoadMenu(kFrameResource);
    // The frame gets a plain pointer and m_menu stays the owner, so ExitInstance must detach the
    // menu before freeing it.
    m_mainFrame->ReplaceMenu(m_menu.get());
    return true;
}

bool CBaseApp::CreateFileSubsystemStep() {
    m_fileSubsystem = CreateFileSubsystem();
    // Published before the file types are built, so code run by the steps below can already reach
    // it.
    SetAppFileSubsystem(m_fileSubsystem.get());
    if (m_fileSubsystem) {
        m_fileSubsystem->BuildFileTypes();
        // A refusal is turned into an unusable subsystem and so shares the failure path below with
        // a null one.
        if (!RegisterApplicationTypes(*m_fileSubsystem)) m_fileSubsystem->SetUsable(false);
    }
    if (m_fileSubsystem && m_fileSubsystem->IsUsable()) return true;
    SetAppDefaults(nullptr);
    m_defaults.reset();
    FrameworkMessage(CStr(1559u));
    SetAppFileSubsystem(nullptr);
    m_fileSubsystem.reset();
    return false;
}

bool CBaseApp::Outcome(bool opened, int lastOpenError) {
    const CStr spec = m_defaults->GetDefaultDocumentSpec().GetFullPath();
    // Tested before `opened`, so error 13 stops the start even if documents were opened. Otherwise
    // true passes, and false shows message 3355.
    if (lastOpenError == kAccessRefused) {
        ShowMessage(CStr(FormatFromResource(3353) % spec), nullptr, 2);
        return false;
    }
    if (opened) return true;
    ShowMessage(CStr(FormatFromResource(3355) % spec), nullptr, 2);
    return false;
}

bool CBaseApp::OnIdle(long count) {
    const bool framework = false;  // the window layer keeps no idle work of its own
    // Passes 0 and 1 leave the queues alone and ask for more idle time; from pass 2 on the queues
    // run and their answer decides.
    const bool queues = count < 2 ? true : RunInterruptQueues();
    return framework || queues;
}

void CBaseApp::OnLoopException() {
    // Released before the box, which waits for the user, so the program can be started again while
    // it is still showing.
    ReleaseInstanceLock();
    FrameworkMessage(CStr(3034u));
    ui::Application::Instance().PostQuitMessage(0);
}

int CBaseApp::Run() {
    ui::Application& app = ui::Application::Instance();
    app.SetIdleHandler([this](long count) { return OnIdle(count); });
    bool failed = false;
    app.SetExceptionHandler([this, &failed](const std::string&) {
        failed = true;
        OnLoopException();
    });
    int code = 0;
    try {
        code = app.Run();
    } catch (...) {
        // Catches what escapes the loop itself. The loop has ended by then, so no quit message is
        // posted.
        failed = true;
        ReleaseInstanceLock();
        FrameworkMessage(CStr(3034u));
    }
    // Both handlers hold `this` and one refers to the local `failed`, so they must be gone before
    // Run returns.
    app.SetExceptionHandler(nullptr);
    app.SetIdleHandler(nullptr);
    return failed ? 0 : code;
}

int CBaseApp::RunProgram() {
    const int code = InitInstance() ? Run() : kStartStopped;
    const int exitCode = ExitInstance();
    // A nonzero code from the start or the loop wins: a stopped start gives 1 whatever
    // ExitInstance answers. ExitInstance's own answer counts only after a 0.
    return code != 0 ? code : exitCode;
}

int CBaseApp::ExitInstance() {
    // Goes before the menu, whose event server it was created on.
    DestroyDebugShowState();
    SetAppFileSubsystem(nullptr);
    m_fileSubsystem.reset();
    if (m_mainFrame) {
        if (m_mainFrame->Exists()) m_mainFrame->SetMenu(nullptr);
        if (ui::Application::Instance().GetMainWindow() == m_mainFrame->GetHandle())
            ui::Application::Instance().SetMainWindow(0);
    }
    m_menu.reset();
    SetAppDefaults(nullptr);
    m_defaults.reset();
    // Held until the file subsystem and the defaults are gone, so a new instance is not let in
    // while they are still closing.
    ReleaseInstanceLock();
    m_mainFrame.reset();
    sys::SetProfileReadFailureHook({});
    return 0;
}
