#pragma once
// The application object: start-up step by step, the message loop guard, idle work and the
// orderly shut-down. What is particular to the product is asked of its virtual operations,
// which the product's class fills in.

#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CCoordSubset;
class CFileSpec;
class CLogUIInterface;
class CMainFrameBase;
class CVHMenu;
class IAppDefaults;
class IAppFileSubsystem;
struct SInstanceLock;

class CBaseApp {
public:
    CBaseApp();
    virtual ~CBaseApp();
    CBaseApp(const CBaseApp&) = delete;
    CBaseApp& operator=(const CBaseApp&) = delete;

    // The application object of the process (the last one constructed), null when none.
    static CBaseApp* Get();

    // The start-up sequence; false stops the program (ExitInstance then releases what was made).
    virtual bool InitInstance();
    // The message loop under its guard; answers the exit code.
    virtual int Run();
    // One idle pass; answers whether more idle time is wanted.
    virtual bool OnIdle(long count);
    virtual int ExitInstance();
    // The whole run as the entry point makes it: start-up, the loop, shut-down; the process's
    // exit code. A stopped start-up (a cancelled first start among them) answers kStartStopped,
    // so whoever started the program can tell that it never ran.
    static constexpr int kStartStopped = 1;
    int RunProgram();

    // The product's operations.
    virtual CCoordSubset* CreateDefaultDocument(const CFileSpec& spec, int access) = 0;
    virtual CCoordSubset* CreateExtraDefaultDocument(const CFileSpec& spec, int access);
    virtual void RegisterDocumentTypes() = 0;
    virtual std::unique_ptr<IAppDefaults> CreateDefaults() = 0;
    virtual std::unique_ptr<CMainFrameBase> CreateMainFrame() = 0;
    virtual std::unique_ptr<IAppFileSubsystem> CreateFileSubsystem() = 0;
    virtual bool RegisterApplicationTypes(IAppFileSubsystem& fileSubsystem);
    virtual void ConfigureMainFrame(CMainFrameBase* frame) = 0;
    virtual void OpenInstruments() = 0;
    virtual bool IsUserManagementEnabled() const;

    // Start-up factories, replaceable by a product or a test.
    virtual std::unique_ptr<CLogUIInterface> MakeLogUI();
    virtual std::unique_ptr<CVHMenu> MakeMenu();
    // Step 13; a test may keep the crash handler out of its process.
    virtual void InstallCrashHandler();

    const CStr& GetAppName() const { return m_appName; }
    const CStr& GetHelpPath() const { return m_helpPath; }
    const CStr& GetProfilePath() const { return m_profilePath; }
    CMainFrameBase* GetMainFrame() const { return m_mainFrame.get(); }
    CVHMenu* GetMenu() const { return m_menu.get(); }
    bool HoldsInstanceLock() const { return m_instanceLock != nullptr; }
    // The name of the single-instance lock.
    CStr InstanceLockName() const;
    // Releases the single-instance lock.
    void ReleaseInstanceLock();

protected:
    // The program's file name without extension (the lock's and the profile's name).
    virtual CStr ExeName() const;
    // Shows `text` in the framework's message box with an OK button, captioned with the
    // application name unless `caption` is given.
    void FrameworkMessage(const CStr& text, const CStr& caption = CStr()) const;

private:
    bool StartMessageLog();
    bool TakeInstanceLock();
    bool CreateFrameAndMenu();
    bool CreateFileSubsystemStep();
    bool Outcome(bool opened, int lastOpenError);
    void OnLoopException();

    std::unique_ptr<CVHMenu> m_menu;
    std::unique_ptr<SInstanceLock> m_instanceLock;
    std::unique_ptr<IAppDefaults> m_defaults;
    std::unique_ptr<IAppFileSubsystem> m_fileSubsystem;
    std::unique_ptr<CMainFrameBase> m_mainFrame;
    CStr m_appName;
    CStr m_helpPath;
    CStr m_profilePath;
};
