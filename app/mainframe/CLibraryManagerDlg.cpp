/*
 * Lists the existing shell library files of the document kinds and opens the desktop's management
 * dialog for the one selected when Manage is clicked.
 */
#include "app/mainframe/CLibraryManagerDlg.h"

#include "app/fileselector/LibraryFolders.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"

namespace {
constexpr unsigned kLibraryManagerTitleId = 2926;
constexpr std::int32_t kLastLibraryKind = 12;
} // namespace

CLibraryManagerDlg::CLibraryManagerDlg(ui::Window* owner) : CVHFormDialog(owner, kTemplateId) {
    SetTitle(CStr(kLibraryManagerTitleId));
    m_pLibraries = AddTypedField(new CVHComboBoxTypedField<int>(IDC_LIBRARIES, &m_chosen));
    // Kinds 0 to 12 are tried; one is listed only if it uses a shell library and the library's
    // file exists. The item's value is the kind, from which OnManage works out the path again.
    for (std::int32_t kind = 0; kind <= kLastLibraryKind && m_pLibraries; ++kind) {
        if (!UseShellLibrary(kind) || !LibraryFileExists(kind)) continue;
        // m_count is still 0 for the first item added, whichever kind it is, so that one starts
        // selected.
        m_pLibraries->AddItem(CFileSpec(GetLibraryPathForKind(kind)).GetName(), kind, m_count == 0);
        ++m_count;
    }
    if (CVHButtonField* manage = AddButtonField(IDC_MANAGE))
        manage->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CLibraryManagerDlg::OnManage);
}

int CLibraryManagerDlg::OnManage(zEvent*) {
    // With an empty list there is no selection and the click does nothing.
    if (!m_pLibraries || m_pLibraries->GetCurSel() < 0) return 1;
    const std::int32_t kind = m_pLibraries->GetItemValue(m_pLibraries->GetCurSel());
    const CFileSpec library(GetLibraryPathForKind(kind));
    std::vector<CFileSpec> folders;
    GetShellLibraryFolders(library, folders);  // drops folders that have vanished
    if (IsShellLibraryFile(library)) ShellLibraries().ShowManageDialog(this, library);
    return 1;
}
