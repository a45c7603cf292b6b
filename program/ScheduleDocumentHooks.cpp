// The schedule family's ties to the main frame: its document kinds, the editor that already
// holds a file, its open dialog and its messages.

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/mainframe/CMainFrameBase.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/IEditorContainer.h"
#include "foundation/LogDispatch.h"
#include "program/InstallSubsystems.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"

#include <memory>

namespace {
// Fills the shared table of schedule hooks with callbacks that reach the main frame, the file
// selector and the message dispatcher. The frame and the file subsystem are looked up on each
// call, not at installation, and either may be absent. Both choosers follow one path: build a
// browse request, work out a start path, add the type filters, run the selector, and return file
// specs, with an empty result meaning that nothing was chosen.
constexpr std::int32_t kScheduleBrowseKind = 3;
// Equal to the browse kind in value only: this one selects a directory record, the other a browse
// request.
constexpr std::int32_t kScheduleFolderKind = 3;
constexpr std::int32_t kScheduleMessageKind = 2;

// A selector that could not be made and a run that returns false both give an empty vector, so the
// caller cannot tell them apart.
std::vector<CFileSpec> ChooseScheduleFiles(int scriptKind) {
    const SScheduleKind& ids = ScheduleKind(scriptKind);
    SBrowseInfo request = GetFileTypeBrowseInfo(kScheduleBrowseKind);
    request.title = CStr(res::IDS_SCHEDULE_OPEN_TITLE);
    request.pattern = CStr(ids.schedulePattern);
    request.multiSelect = 1;
    request.mustExist = 1;
    // Stays the bare pattern, without a folder, when there is no file subsystem.
    CStr start(ids.schedulePattern);
    if (const CFileSubsystem* files = GetFileSubsystem()) {
        CFileSpec folder(files->FindDirectoryInfo(kScheduleFolderKind).GetFolder());
        folder.SetFileName(CStr(ids.schedulePattern));
        start = folder.GetFullPath();
    }
    // The request is declared before the selector and so destroyed after it, which keeps the
    // pointer passed here valid for the selector's whole life.
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, start, nullptr, 0, CStr());
    std::vector<CFileSpec> chosen;
    if (!selector) return chosen;
    for (std::int32_t type : {ids.scheduleFileType, ids.conditionsFileType, ids.reportOptionsFileType}) selector->AddFileType(type);
    selector->AddCombinedFilter(CStr(res::IDS_SCHEDULE_ALL_FILTER));
    selector->AddAllFilesFilter();
    if (!selector->Run()) return chosen;
    for (const CStr& file : selector->GetSelectedFiles()) chosen.emplace_back(file);
    return chosen;
}
// One file of a load, import or save-as dialog of the schedule family.
CFileSpec ChooseScheduleFileBySelector(const SScheduleFileRequest& wanted) {
    SBrowseInfo request = GetFileTypeBrowseInfo(wanted.browseKind);
    request.title = CStr(wanted.titleId);
    // A prompt id of 0 keeps the caption that came with the browse kind.
    if (wanted.promptId != 0) request.okCaption = CStr(wanted.promptId);
    request.pattern = wanted.pattern;
    request.multiSelect = 0;
    // Saving gives mustExist 0 and confirmOverwrite 1, so a new name is accepted; loading gives 1
    // and 0.
    request.mustExist = wanted.save ? 0 : 1;
    request.confirmOverwrite = wanted.save ? 1 : 0;
    CStr start = wanted.pattern;
    if (const CFileSubsystem* files = GetFileSubsystem()) {
        CFileSpec folder(files->FindDirectoryInfo(wanted.folderKind).GetFolder());
        folder.SetFileName(wanted.pattern);
        start = folder.GetFullPath();
    }
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, start, nullptr, 0, CStr());
    if (!selector) return CFileSpec();
    for (std::int32_t type : wanted.fileTypes) selector->AddFileType(type);
    // With one type or none there is nothing to combine.
    if (wanted.fileTypes.size() > 1) selector->AddCombinedFilter(CStr(res::IDS_SCHEDULE_ALL_FILTER));
    selector->AddAllFilesFilter();
    // The list is tested even after a successful run, because front() on an empty one is
    // undefined.
    if (!selector->Run() || selector->GetSelectedFiles().empty()) return CFileSpec();
    return CFileSpec(selector->GetSelectedFiles().front());
}
} // namespace

void InstallScheduleDocumentHooks() {
    SScheduleDocumentHooks& hooks = ScheduleDocumentHooks();
    hooks.registerKind = [](std::int32_t family, std::int32_t kind, const CStr& pattern) {
        // Without a main frame the registration is dropped silently, so the frame must exist
        // before kinds are registered.
        if (CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd()) frame->RegisterDocumentKind(family, kind, pattern, false, false);
    };
    // True means an open editor was brought forward; false covers both no frame and no editor
    // holding the file.
    hooks.activateEditorOf = [](const CFileSpec& file) {
        const CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
        IEditorContainer* editor = frame ? frame->FindEditorByFile(file) : nullptr;
        if (!editor) return false;
        editor->ActivateFrame();
        return true;
    };
    hooks.chooseFiles = ChooseScheduleFiles;
    hooks.chooseFile = ChooseScheduleFileBySelector;
    hooks.showMessage = [](const CStr& text) { ShowMessage(text, nullptr, kScheduleMessageKind); };
}
