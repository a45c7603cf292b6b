/*
 * Owns the program's CDefaults and forwards the shell's calls to it. Construction puts that object
 * in force and hands it two dialog callbacks; destruction puts the former one back.
 */
#include "app/shell/CDefaultsAdapter.h"

#include "app/options/CTestPasswordDlg.h"
#include "app/shell/ShellHooks.h"
#include "datafiles/CDefaults.h"
#include "editor/CVHMenu.h"

CDefaultsAdapter::CDefaultsAdapter(const CFileSpec& programSpec)
    : m_defaults(std::make_unique<CDefaults>(programSpec)), m_previous(SetDefaults(m_defaults.get())) {
    // The service access code is asked in the program's own dialog.
    m_defaults->SetAccessCodePrompt([](ui::HWND owner, const CStr& title, const std::function<bool(const CStr&)>& check) {
        return AskServiceAccessCode(ui::FromHandle(owner), title, check);
    });
    m_defaults->SetReportStyleDialog([] {
        // The hook is looked up at each call, so one set after construction still counts; with
        // none set, nothing happens.
        if (ShellHooks().reportStyleDialog) ShellHooks().reportStyleDialog();
    });
}

CDefaultsAdapter::~CDefaultsAdapter() {
    // Restores the former defaults only while ours are in force, so a later replacement stays.
    // This runs before m_defaults is destroyed.
    if (GetDefaults() == m_defaults.get()) SetDefaults(m_previous);
}

bool CDefaultsAdapter::IsValid() const { return m_defaults->IsValid(); }
CFileSpec CDefaultsAdapter::GetIniSpec() const { return m_defaults->GetIniSpec(); }
CFileSpec CDefaultsAdapter::GetIniFolder() const { return m_defaults->GetIniFolder(); }
CFileSpec CDefaultsAdapter::GetDefaultDocumentSpec() const { return m_defaults->GetDefaultSampleSpec(); }
void CDefaultsAdapter::SaveUnitSelections() { m_defaults->SaveUnitSelections(); }
void CDefaultsAdapter::AttachMenu(CVHMenu& menu) { m_defaults->InstallMenuHandlers(menu.GetEventServer()); }
void CDefaultsAdapter::OnServiceModeTimer() { m_defaults->OnServiceTimer(); }
