/*
 * Owns the CFileSubsystem, keeps it in force for the adapter's lifetime and forwards the shell's
 * calls to it. The constructor supplies the callbacks through which the subsystem gets template
 * documents from the application and dialogs from the options code or the shell's hooks. Since
 * ShellHooks is consulted inside the callbacks, a hook may be set after construction.
 */
#include "app/shell/CFileSubsystemAdapter.h"

#include "app/options/CCommBalanceEditor.h"
#include "app/options/COptionsPassword.h"
#include "app/options/CSelectiveAdsSignalEditor.h"
#include "app/shell/CBaseApp.h"
#include "app/shell/ShellHooks.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/CVHMenu.h"

CFileSubsystemAdapter::CFileSubsystemAdapter(CBaseApp& app, const CStr& applicationName)
    : m_subsystem(std::make_unique<CFileSubsystem>(applicationName)), m_previous(SetFileSubsystem(m_subsystem.get())) {
    CFileSubsystem::SHooks hooks;
    // Both template callbacks hold the application by reference, so it must outlive every call the
    // subsystem makes to them.
    hooks.createSampleObject = [&app](const CFileSpec& spec, std::int32_t mode) {
        return app.CreateDefaultDocument(spec, mode);
    };
    hooks.createNextTemplateObject = [&app](const CFileSpec& spec, std::int32_t mode) {
        return app.CreateExtraDefaultDocument(spec, mode);
    };
    // The options menu's dialogs; a shell hook, when one is set, stands in for them.
    hooks.presentationPassword = [](ui::HWND owner, int flag) {
        if (ShellHooks().presentationPassword) return ShellHooks().presentationPassword(owner, flag);
        return RunPresentationPassword(owner, flag);
    };
    hooks.balancePortDialog = [] {
        if (ShellHooks().balancePortDialog) ShellHooks().balancePortDialog();
        else CCommBalanceEditor();
    };
    hooks.selectiveAdsorptionDialog = [] {
        if (ShellHooks().selectiveAdsorptionDialog) ShellHooks().selectiveAdsorptionDialog();
        else CSelectiveAdsSignalEditor();
    };
    // An unset hook answers false; the test before the call is needed because calling an empty
    // std::function throws.
    hooks.isUserAccountTypeZero = [] { return ShellHooks().isUserAccountTypeZero && ShellHooks().isUserAccountTypeZero(); };
    m_subsystem->SetHooks(std::move(hooks));
}

CFileSubsystemAdapter::~CFileSubsystemAdapter() {
    // A subsystem put in force after ours is left alone; otherwise the former pointer returns
    // before m_subsystem is destroyed.
    if (GetFileSubsystem() == m_subsystem.get()) SetFileSubsystem(m_previous);
}

void CFileSubsystemAdapter::BuildFileTypes() { m_subsystem->BuildDirectoryInfos(); }
void CFileSubsystemAdapter::SetUsable(bool usable) { m_subsystem->SetInitialised(usable); }
bool CFileSubsystemAdapter::IsUsable() const { return m_subsystem->IsInitialised(); }

void CFileSubsystemAdapter::UpdateMenuState(CVHMenu& menu) { m_subsystem->InstallMenuHandlers(menu.GetEventServer()); }

bool CFileSubsystemAdapter::OpenDefaultDocuments(CBaseApp&) {
    // Until the sample document is linked in there is no template to make and nothing to open.
    if (!ShellHooks().createSample) return true;
    return m_subsystem->CreateTypeSubsets() != 0;
}

int CFileSubsystemAdapter::GetLastOpenError() const {
    const CFileManager* manager = CFileManager::GetInstance();
    // Without a file manager there is no error to report, so the answer is 0.
    return manager ? manager->GetOpenError() : 0;
}

bool CFileSubsystemAdapter::WantsSplash() const { return m_subsystem->IsShowSplash(); }
std::uint32_t CFileSubsystemAdapter::GetLockWord() const { return m_subsystem->IsRestrictUser() ? 1u : 0u; }
