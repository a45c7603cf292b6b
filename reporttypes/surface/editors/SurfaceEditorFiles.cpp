/*
 * Runs a file selector that starts in the folder of a directory record and hands back the chosen
 * file as a spec.
 */
#include "reporttypes/surface/editors/SurfaceEditorFiles.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"

namespace surface_editors {

CFileSpec ChooseSurfaceFile(std::int32_t folderKind, const CStr& pattern, unsigned titleId, std::int32_t browseKind) {
    SBrowseInfo request = GetFileTypeBrowseInfo(browseKind);
    SetBrowseTitle(request, titleId);
    request.multiSelect = 0;
    CFileSpec initial;
    CFileSelectorInfo* record = nullptr;
    // Without a file subsystem, record stays null and initial has no folder, so the selector
    // starts from the pattern alone.
    if (CFileSubsystem* files = GetFileSubsystem()) {
        record = &files->FindDirectoryInfo(folderKind);
        initial.SetFolderPath(record->GetFolder());
    }
    initial.SetFileName(pattern);
    auto selector = MakeFileSelector(&request, initial.GetFullPath(), record);
    // A selector that could not be made ends like a cancelled one.
    if (!selector || !selector->Run()) return CFileSpec();
    const CStr file = selector->GetSelectedFile();
    return file.IsEmpty() ? CFileSpec() : CFileSpec(file);
}

} // namespace surface_editors
