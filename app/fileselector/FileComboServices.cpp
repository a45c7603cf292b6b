/*
 * Connects the file combos of the editor framework to the application by filling the shared
 * service record with four callbacks. Browsing runs a file selector on an adjusted request; the
 * other callbacks ask the library map and the main frame at the time of the call, so later changes
 * there are seen.
 */
#include "app/fileselector/FileComboServices.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/LibraryFolders.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/mainframe/CMainFrameBase.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/CComboAddBrowseCtrl.h"

namespace {
constexpr std::int32_t kFileComboRequestKind = 4;

bool RunFileComboBrowse(const SFileComboBrowse& browse, CFileSpec& chosen) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kFileComboRequestKind);
    request.title = browse.title;
    request.okCaption = browse.okCaption;
    request.multiSelect = 0;
    request.mustExist = browse.mustExist ? 1 : 0;
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, browse.startLocation, nullptr, 0, CStr());
    for (std::int32_t category : browse.excludedCategories) selector->AddApplicationCriteria(category);
    selector->AddFileType(browse.fileTypeId);
    // `chosen` is written only after a confirmed, non-empty choice; on false the caller's value is
    // untouched.
    if (!selector->Run()) return false;
    const CStr file = selector->GetSelectedFile();
    if (file.IsEmpty()) return false;
    chosen = CFileSpec(file);
    return true;
}
} // namespace

void InstallFileComboServices() {
    SFileComboServices& services = FileComboServices();
    services.browse = RunFileComboBrowse;
    services.libraryFolders = [](const CFileSpec& library, std::vector<CFileSpec>& folders) {
        return GetShellLibraryFolders(library, folders);
    };
    services.libraryPathOfKind = [](std::int32_t kind) { return UseShellLibrary(kind) ? GetLibraryPathForKind(kind) : CStr(); };
    services.activeDocument = []() -> CCoordSubset* {
        const CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
        // The cast gives null both for no active editor and for one that is not a CContainer, so
        // either case answers no document.
        auto* container = frame ? dynamic_cast<CContainer*>(frame->FindActiveEditor(0, false)) : nullptr;
        return container ? container->GetDataObject() : nullptr;
    };
}
