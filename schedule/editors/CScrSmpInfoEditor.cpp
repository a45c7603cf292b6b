/*
 * Edits a sample's info through fields bound directly to its members, with buttons for a log
 * entry, for loading a method file and for a main window command. The constructor adds all fields
 * before attaching them, and only then shows or hides controls, applies the file state lock and
 * fills in the values. Loading goes through LoadFrom, which marks the editor modified only after a
 * successful import.
 */
#include "schedule/editors/CScrSmpInfoEditor.h"

#include "datafiles/CSampleLog.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/fields/UShortEditField.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"

namespace {
constexpr std::uint32_t kSmpInfoLockMask = 7;
constexpr int kSmpInfoNameLength = 2;
constexpr std::uint16_t kSmpInfoCountLower = 1;
constexpr std::uint16_t kSmpInfoCountUpper = 5000;
constexpr std::int32_t kSmpInfoBrowse = 3;
constexpr int kSmpInfoPrefixLabel = 503;
constexpr int kSmpInfoField3Value = 1066;
constexpr int kSmpInfoField3Label = 1056;
} // namespace

CScrSmpInfoEditor::CScrSmpInfoEditor(CScrSampleInfo* info, CScrSample* schedule, CContainer* container)
    : SmpInfoEditorBase(res::IDD_SCR_SAMPLE_INFO, info, container), m_info(info), m_schedule(schedule) {
    AddTypedField(new CVHButtonField(kLogEntryButton, this, &CScrSmpInfoEditor::OnLogEntry));
    // Loading and the name text below share one lock mask; the log entry and command buttons are
    // not registered for locking.
    AddFileStateLockedField(AddTypedField(new CVHButtonField(kLoadButton, this, &CScrSmpInfoEditor::OnLoad)), kSmpInfoLockMask);
    AddTypedField(new CVHButtonField(kCommandButton, this, &CScrSmpInfoEditor::OnCommand));
    AddFileStateLockedField(AddTextEditField(&m_info->shortCode, kSmpInfoNameLength, CVHEditField::kDefaultTextStyle, kNameText),
                            kSmpInfoLockMask);
    // The flag is a 16-bit word the check box sets to 0 or 1.
    AddCheckField(reinterpret_cast<short*>(&m_info->confirmFlag), kConfirmBox);
    CreateUShortEditFieldWithLabel(*this, kCountField, &m_info->count, kSmpInfoCountLower, kSmpInfoCountUpper, kCountLabel);
    AttachFields();
    ShowControl(kSmpInfoPrefixLabel, true);
    ShowControl(kNameText, true);
    ShowControl(kSmpInfoField3Value, false);
    ShowControl(kSmpInfoField3Label, false);
    QueryFileStateAndLock(true);
    RefreshFields();
}

bool CScrSmpInfoEditor::LoadFrom(const CFileSpec& file) {
    // An empty file spec ends quietly, without an error message.
    if (!m_schedule || file.IsEmpty()) return false;
    if (!m_schedule->ImportMethod(file)) {
        ReportErrorNumber(m_schedule->GetFileError(), file.GetFullPath());
        return false;
    }
    // The import changes the schedule, not the controls, so labels and fields are brought up to
    // date here.
    ApplyUserFieldLabels();
    RefreshFields();
    SetModified(true);
    return true;
}

int CScrSmpInfoEditor::OnLogEntry(zEvent*) {
    // Only an entry that was really added marks the editor modified; a missing log makes the click
    // do nothing.
    if (const auto& log = m_info->GetSampleLog(); log && log->AddUserEntry(GetWindow())) SetModified(true);
    return 1;
}

int CScrSmpInfoEditor::OnLoad(zEvent*) {
    SScheduleFileRequest request;
    request.browseKind = kSmpInfoBrowse;
    request.titleId = res::IDS_SCHEDULE_OPEN_TITLE;
    request.promptId = res::IDS_LOAD_PROMPT;
    // Pattern and file type both come from the info's script kind, so the request asks for
    // schedules of that kind.
    request.pattern = CStr(ScheduleKind(m_info->GetScriptKind()).schedulePattern);
    request.fileTypes = {ScheduleKind(m_info->GetScriptKind()).scheduleFileType};
    // The result can be ignored, because LoadFrom reports a failed import itself.
    LoadFrom(ChooseScheduleFile(request));
    return 1;
}

int CScrSmpInfoEditor::OnCommand(zEvent*) {
    // Posted, so the command runs after this click has been handled; without a main window nothing
    // happens.
    if (const ui::HWND main = ui::Application::Instance().GetMainWindow())
        ui::PostMessage(main, ui::WM_COMMAND, static_cast<ui::WParam>(kMainCommand), 0);
    return 1;
}
