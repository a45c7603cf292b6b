/*
 * Joins a parent folder and a name typed by the user into one path and creates that folder on OK.
 * The constructor takes the starting parent from the application defaults, when there are any, and
 * ties both fields to members. CanOk builds its path from those members through GetNewFolderPath.
 */
#include "app/mainframe/CreateDirectoryDlg.h"

#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/shell/IAppDefaults.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

namespace {
constexpr unsigned kFolderReadyId = 3660;   // (path)
constexpr unsigned kFolderFailedId = 3659;  // (path)
constexpr std::uint32_t kNameStyle = 0x10020;

CStr CreateDirectoryFormat(unsigned id, const CStr& path) {
    boost::wformat f = FormatFromResource(id);
    // Otherwise boost::format throws when the resource text has no place for the path or has more
    // than one.
    f.exceptions(boost::io::no_error_bits);
    return CStr(f % path);
}
} // namespace

CreateDirectoryDlg::CreateDirectoryDlg(ui::Window* owner) : CVHFormDialog(owner, kTemplateId) {
    if (const IAppDefaults* defaults = GetAppDefaults()) m_parent = defaults->GetIniFolder().GetFullPath();
    AddField(new CVHDirSelectEditField(IDC_PARENT, &m_parent));
    AddTextEditField(&m_name, kNameLength, kNameStyle, IDC_NAME);
}

CStr CreateDirectoryDlg::GetNewFolderPath() const {
    CFileSpec parent;
    parent.SetFolderPath(m_parent);
    // No separator is added between the two parts, so the folder path must end in one: "C:/Data/"
    // and "Run1" give "C:/Data/Run1/".
    return CStr(parent.GetFolderPath().Str() + m_name.Str() + u"/");
}

bool CreateDirectoryDlg::CanOk() {
    const CStr path = GetNewFolderPath();
    CFileSpec folder;
    folder.SetFolderPath(path);
    // An existing folder counts as success, and CreateFolder is then not called.
    const bool ready = folder.DirectoryExists() || folder.CreateFolder();
    ShowMessage(CreateDirectoryFormat(ready ? kFolderReadyId : kFolderFailedId, path), nullptr, 2);
    return true;
}
