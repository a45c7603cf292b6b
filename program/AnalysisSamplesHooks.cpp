// The list of analysis samples' ties to the program: its file selector and the editors of the
// main frame that may hold a sample file.

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/mainframe/CMainFrameBase.h"
#include "dataeditors/CAnalysisSamplesSubEditor.h"
#include "datafiles/CAnalysisSamplesData.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/IEditorContainer.h"
#include "program/InstallSubsystems.h"
#include "resources/ids/DataFiles.h"

#include <memory>

namespace {
constexpr std::int32_t kSampleBrowseKind = 1;

// Answers nullopt when no selector could be made or the user cancelled, which keeps "no choice"
// apart from an empty list.
std::optional<std::vector<CFileSpec>> BrowseSampleFiles(const SSampleBrowseRequest& wanted) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kSampleBrowseKind);
    request.title = CStr(res::IDS_SAMPLES_BROWSE_TITLE);
    request.pattern = wanted.pattern;
    request.multiSelect = wanted.multiSelect ? 1 : 0;
    CFileSpec start = wanted.proposedName.IsEmpty() ? wanted.folder : wanted.proposedName;
    // Without a proposed name the pattern becomes the file name, so the selector starts in the
    // wanted folder showing files that match it.
    if (wanted.proposedName.IsEmpty()) start.SetFileName(wanted.pattern);
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, start.GetFullPath(), nullptr, wanted.statusMask, CStr());
    if (!selector) return std::nullopt;
    // The customisers must run before Run, while the selector can still be changed.
    if (wanted.customisers)
        for (const auto& customise : *wanted.customisers) customise(*selector);
    if (!selector->Run()) return std::nullopt;
    std::vector<CFileSpec> chosen;
    for (const CStr& file : selector->GetSelectedFiles()) chosen.emplace_back(file);
    return chosen;
}

// Null both when this thread has no main frame and when no editor holds the file; the callers
// treat the two alike.
IEditorContainer* SampleEditorOf(const CFileSpec& file) {
    const CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
    return frame ? frame->FindEditorByFile(file) : nullptr;
}
} // namespace

void InstallAnalysisSamplesHooks() {
    SAnalysisSamplesHooks& hooks = AnalysisSamplesHooks();
    hooks.browse = BrowseSampleFiles;
    hooks.closeEditorOf = [](const CFileSpec& file) {
        IEditorContainer* editor = SampleEditorOf(file);
        // A file open nowhere counts as closed; otherwise CloseFrame's answer decides.
        return !editor || editor->CloseFrame(0);
    };
    hooks.activateEditorOf = [](const CFileSpec& file) {
        IEditorContainer* editor = SampleEditorOf(file);
        if (editor) editor->ActivateFrame();
        return editor != nullptr;
    };
    hooks.openEditorOf = [](const CFileSpec& file) {
        CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
        if (!frame) return false;
        frame->OpenFiles({file});
        // Success is judged by whether an editor for the file can be found afterwards.
        return frame->FindEditorByFile(file) != nullptr;
    };
    // The cast passes null through, so null means either no editor or one that is not a
    // CContainer.
    SamplesPanelHooks().editorOf = [](const CFileSpec& file) { return dynamic_cast<CContainer*>(SampleEditorOf(file)); };
}
