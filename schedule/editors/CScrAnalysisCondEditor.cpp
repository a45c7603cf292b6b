/*
 * Edits an analysis conditions document: its description, its step script through a sub-editor,
 * and loading from or saving to other files. The constructor asks the hub for the file's status
 * first, since that decides whether the steps may be edited, and then adds the fields, attaches
 * them, applies the lock and fills them. The two button handlers just build a file request and
 * pass the chosen file to LoadFrom or SaveAsFile, which refuse an empty spec, so a cancelled
 * dialog changes nothing.
 */
#include "datafiles/CBaseVHI.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrAnalysisCond.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/editors/CScrAnlScriptSubedit.h"
#include "schedule/editors/ScheduleEditors.h"

namespace {
constexpr std::uint32_t kCondLockMask = 3;
constexpr std::uint32_t kCondButtonLockMask = 7;
constexpr std::int32_t kCondLoadMode = 2;
constexpr std::uint16_t kCondStatusNotRun = 8;
constexpr std::int32_t kCondLoadBrowse = 4;
constexpr std::int32_t kCondSaveBrowse = 15;
constexpr std::int32_t kCondMessageSeverity = 2;
} // namespace

CScrAnalysisCondEditor::CScrAnalysisCondEditor(CScrAnalysisCond* conditions, CContainer* container)
    : CVHEditor(res::IDD_SCR_CONDITIONS, container, conditions, conditions ? conditions->GetFileSpec() : CFileSpec()),
      m_conditions(conditions) {
    // Without conditions the editor stays empty: no fields are added, and the other methods test
    // the same pointer before they use it.
    if (!m_conditions) return;
    // A holder that answers for the file (a schedule) allows step editing only before a run;
    // a conditions file nobody runs stays editable.
    std::uint16_t status = kCondStatusNotRun;
    // Kept apart from `status`, whose starting value allows step editing: if nobody answers, that
    // value stands and no lock is applied below.
    bool answered = false;
    if (CVHIHub* hub = CVHIHub::GetInstance(); hub && !GetFileKey().IsNull())
        answered = hub->QueryFileStatus(this, GetFileKey(), status) == VHI_HANDLED;
    AddFileStateLockedField(AddTextEditField(&m_conditions->Description(), 41, CVHEditField::kDefaultTextStyle,
                                             res::IDC_SCR_COND_DESCRIPTION),
                            kCondLockMask);
    // Load has a wider lock mask than the description (7 against 3), so there are states that lock
    // the button and not the text. Save As is added without a mask, so these locks leave it alone.
    AddFileStateLockedField(AddTypedField(new CVHButtonField(res::IDC_SCR_LOAD, this, &CScrAnalysisCondEditor::OnLoad)),
                            kCondButtonLockMask);
    AddTypedField(new CVHButtonField(res::IDC_SCR_SAVE_AS, this, &CScrAnalysisCondEditor::OnSaveAs));
    m_steps = CScrAnlScriptSubedit::Create(m_conditions->GetScriptKind(), this, &m_conditions->GetScript(),
                                           status == kCondStatusNotRun);
    // The order matters: the fields, including those of the step sub-editor, must exist before
    // they are attached, and the lock is applied before the first refresh.
    AttachFields();
    if (answered) ApplyFileStateLock(status, true);
    RefreshFields();
}

// Replaces the conditions in place with those of another file. The fields are refreshed and the
// editor is marked as modified after a successful load, since its contents no longer come from the
// file it was opened on.
bool CScrAnalysisCondEditor::LoadFrom(const CFileSpec& file) {
    if (!m_conditions || file.IsEmpty()) return false;
    if (!m_conditions->LoadFromFileSpec(file, kCondLoadMode)) {
        // The error number is read from the conditions object, which keeps it from the failed
        // load.
        ReportErrorNumber(m_conditions->GetFileError(), file.GetFullPath());
        return false;
    }
    RefreshFields();
    SetModified(true);
    return true;
}

// Success leaves the modified state as it was, because the copy went to a file of the user's
// choice. A failure shows a message and marks the editor as modified.
bool CScrAnalysisCondEditor::SaveAsFile(const CFileSpec& file) {
    if (!m_conditions || file.IsEmpty()) return false;
    if (m_conditions->SaveToFileSpec(file)) return true;
    ShowMessageId(res::IDS_SCHEDULE_SAVE_FAILED, GetWindow(), kCondMessageSeverity);
    SetModified(true);
    return false;
}

int CScrAnalysisCondEditor::OnLoad(zEvent*) {
    if (!m_conditions) return 1;
    const SScheduleKind& ids = ScheduleKind(m_conditions->GetScriptKind());
    SScheduleFileRequest request;
    request.browseKind = kCondLoadBrowse;
    request.titleId = res::IDS_CONDITIONS_LOAD_TITLE;
    request.promptId = res::IDS_LOAD_PROMPT;
    request.pattern = CStr(ids.conditionsPattern);
    // Conditions files are offered first, and schedules are accepted as a source too.
    request.fileTypes = {ids.conditionsFileType, ids.scheduleFileType};
    LoadFrom(ChooseScheduleFile(request));
    return 1;
}

int CScrAnalysisCondEditor::OnSaveAs(zEvent*) {
    if (!m_conditions) return 1;
    SScheduleFileRequest request;
    request.browseKind = kCondSaveBrowse;
    request.titleId = res::IDS_CONDITIONS_SAVE_TITLE;
    request.promptId = res::IDS_SAVE_PROMPT;
    request.pattern = CStr(ScheduleKind(m_conditions->GetScriptKind()).conditionsPattern);
    // Makes the chooser a save dialog; `save` is false by default, which is what loading relies
    // on.
    request.save = true;
    SaveAsFile(ChooseScheduleFile(request));
    return 1;
}
