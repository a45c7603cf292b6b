#pragma once
// The shell's view of the program's file subsystem: a CFileSubsystem put in force
// (GetFileSubsystem) for the adapter's lifetime, whose template objects, dialogs and account
// query come from the application object and the shell's hooks.

#include "app/shell/IAppDefaults.h"

#include <memory>

class CFileSubsystem;
class CStr;

class CFileSubsystemAdapter : public IAppFileSubsystem {
public:
    // Makes the subsystem for `applicationName` (which also makes the file manager).
    CFileSubsystemAdapter(CBaseApp& app, const CStr& applicationName);
    ~CFileSubsystemAdapter() override;
    CFileSubsystemAdapter(const CFileSubsystemAdapter&) = delete;
    CFileSubsystemAdapter& operator=(const CFileSubsystemAdapter&) = delete;

    void BuildFileTypes() override;
    void SetUsable(bool usable) override;
    bool IsUsable() const override;
    void UpdateMenuState(CVHMenu& menu) override;
    // Makes the template objects, the first of them the default sample.
    bool OpenDefaultDocuments(CBaseApp& app) override;
    int GetLastOpenError() const override;
    bool WantsSplash() const override;
    // The restrict-user mode (menu item 1093).
    std::uint32_t GetLockWord() const override;

    CFileSubsystem& Subsystem() const { return *m_subsystem; }

private:
    std::unique_ptr<CFileSubsystem> const m_subsystem;
    CFileSubsystem* m_previous;
};
