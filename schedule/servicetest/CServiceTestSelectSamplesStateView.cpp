/*
 * Builds one of two selection forms for the wizard and binds its fields to text buffers and to the
 * wizard's report destination. A change in the template combo goes to the state through
 * OnScriptChanged; ShowScriptInfo and ShowResultName put a script's details and a result name back
 * on the form. UpdateRunButton then judges whether the wizard's button 1 may be pressed. Page and
 * state hold plain pointers to each other, so whichever goes first has to be cleared in the other.
 */
#include "schedule/servicetest/CServiceTestSelectSamplesStateView.h"

#include "dataeditors/CAnalysisSamplesSubEditor.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CEventServer.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"
#include "schedule/servicetest/CServiceTestWizard.h"

#include <string>

namespace {
// The template folder ("service\template").
constexpr std::int32_t kSelectTemplateFolderKind = 5;
constexpr int kOperatorLength = 41;

// A free function because the constructor needs the answer for its base class, before any member
// exists. A state without a wizard gets the samples form.
int SelectTemplateOf(const CServiceTestSelectSamplesState& state) {
    const CServiceTestWizard* wizard = state.GetWizard();
    return static_cast<int>(wizard && wizard->GetKind() == CServiceTestWizard::kUserDiag ? res::IDD_ST_USER_DIAG
                                                                                            : res::IDD_ST_SAMPLES);
}
} // namespace

// The static is built on the first call, so start-up code may install the hook whatever the order
// in which other globals are initialised.
SServiceTestHooks& ServiceTestHooks() {
    static SServiceTestHooks hooks;
    return hooks;
}

// Fields are added first, then attached, and only then is the combo's change event subscribed. The
// state is given the page last, when the fields that ShowScriptInfo and ShowResultName look up
// exist.
CServiceTestSelectSamplesStateView::CServiceTestSelectSamplesStateView(ui::Window* parent, CServiceTestSelectSamplesState& state)
    : CVHFormView(parent, SelectTemplateOf(state), 0, 0, 0, 0), m_pState(&state), m_nTemplate(SelectTemplateOf(state)) {
    CServiceTestWizard* wizard = state.GetWizard();
    const std::shared_ptr<CServiceTestSamplesData>& samples = state.GetSamples();
    if (m_nTemplate == static_cast<int>(res::IDD_ST_SAMPLES)) {
        m_pSamplesEditor = new CAnalysisSamplesSubEditor(this, samples);
        AddSubEditor(m_pSamplesEditor);
        AddTypedField(new CVHButtonField(res::IDC_ST_REPORT_DEST, this, &CServiceTestSelectSamplesStateView::OnReportDestButton));
    } else {
        if (CFileSubsystem* files = GetFileSubsystem()) {
            // The file pattern follows the script kind of the samples; without samples, kind 1 is
            // used.
            const CStr pattern(ScheduleKind(samples ? samples->GetScriptKind() : 1).schedulePattern);
            m_pScript = AddTypedField(new CFileSelectComboField(res::IDC_ST_SCRIPT, files->FindDirectoryInfo(kSelectTemplateFolderKind),
                                                                m_ScriptText, pattern, false, CStr()));
        }
        m_pResultField = AddStaticField(res::IDC_ST_RESULT_NAME);
        AddTextEditField(&CServiceTestSelectSamplesState::OperatorText(), kOperatorLength, 0, res::IDC_ST_OPERATOR,
                         res::IDC_ST_OPERATOR_LABEL);
        AddTextEditField(&m_Comments, 0, 0, res::IDC_ST_COMMENTS);
        AddTextEditField(&m_Count, 0, 0, res::IDC_ST_COUNT);
        AddStaticField(res::IDC_ST_CONFIRM);
        if (wizard) {
            // Only the file name is replaced by the wildcard, and it is stored in the wizard's own
            // destination before the sub-editor is created from it. A name left from an earlier
            // run is therefore gone by then.
            CReportDest& destination = wizard->GetReportDest();
            CFileSpec output = destination.GetOutputFile();
            output.SetFileName(CStr(u"*.*"));
            destination.SetOutputFile(output);
            destination.CreateSubEditor(*this);
        }
    }
    // They only show what the script says.
    for (int id : {res::IDC_ST_COMMENTS, res::IDC_ST_COUNT})
        if (CVHField* field = FindFieldById(id)) field->Disable();
    AttachFields();
    if (m_pScript) {
        // The page starts with no template selected, so the operator has to pick one.
        m_pScript->SetCurSel(-1, false);
        m_pScript->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                &CServiceTestSelectSamplesStateView::OnScriptChanged);
        // Called once by hand to bring page and button in line with the empty selection; the
        // handler doesn't use its event, so null will do.
        OnScriptChanged(nullptr);
    }
    state.SetView(this);
    UpdateRunButton();
}

CServiceTestSelectSamplesStateView::~CServiceTestSelectSamplesStateView() {
    // ForgetState nulls the pointer, which keeps this from touching a state that has already gone.
    if (m_pState) m_pState->SetView(nullptr);
}

void CServiceTestSelectSamplesStateView::RefreshFields() {
    CVHFormView::RefreshFields();
    UpdateRunButton();
}

// The samples form needs a script in slot 0; a script in slot 1 alone leaves the button off. The
// user-diagnostic form needs a chosen script in the state. A field error turns the button off in
// both cases.
void CServiceTestSelectSamplesStateView::UpdateRunButton() {
    if (!m_pState || !m_pState->GetWizard()) return;
    bool ready = false;
    if (m_nTemplate == static_cast<int>(res::IDD_ST_SAMPLES)) ready = m_pState->GetSamples() && m_pState->GetSamples()->Sample(0);
    else ready = !m_pState->GetChosenScript().IsEmpty();
    m_pState->GetWizard()->SetButtonEnabled(1, ready && !HasErrors());
}

int CServiceTestSelectSamplesStateView::OnReportDestButton(zEvent*) {
    CServiceTestWizard* wizard = m_pState ? m_pState->GetWizard() : nullptr;
    if (!wizard || !ServiceTestHooks().runReportDestDialog) return 1;
    CReportDest& destination = wizard->GetReportDest();
    // The dialog edits the wizard's destination in place, so the copy is what brings the old
    // values back after a cancel.
    const CReportDest copy = destination;
    if (!ServiceTestHooks().runReportDestDialog(destination)) destination = copy;
    return 1;
}

int CServiceTestSelectSamplesStateView::OnScriptChanged(zEvent*) {
    CFileSpec chosen;
    if (m_pScript && m_pScript->GetSelectedFile(chosen) && m_pState) m_pState->OnScriptChanged(chosen);
    UpdateRunButton();
    return 1;
}

// Fills the buffers bound to the fields and then redraws them; a schedule without information
// empties them. The operator text is overwritten too, so a name typed before another template is
// chosen is lost. A count of 12 is shown as "12".
void CServiceTestSelectSamplesStateView::ShowScriptInfo(const CScrSample& schedule) {
    const CScrSampleInfo* info = schedule.GetScrSampleInfo();
    CServiceTestSelectSamplesState::OperatorText() = info ? info->GetUserValue(2) : CStr();
    m_Comments = info ? info->notes : CStr();
    m_Count = info ? CStr::FromUtf8(std::to_string(info->count)) : CStr();
    m_Confirm = info && info->confirmFlag ? CStr(res::IDS_SAMPLES_CONFIRMED) : CStr(u" ");
    // The base version is called on purpose: it skips the button check, which OnScriptChanged
    // makes once the state has returned.
    CVHFormView::RefreshFields();
    // The confirmation field has no bound buffer, so its text is set by hand.
    if (CVHField* field = FindFieldById(res::IDC_ST_CONFIRM)) field->SetText(m_Confirm);
}

void CServiceTestSelectSamplesStateView::ShowResultName(const CFileSpec& result) {
    // With an empty result the name shown before stays.
    if (result.IsEmpty()) return;
    m_ResultName = result.GetFileName();
    if (CVHField* field = FindFieldById(res::IDC_ST_RESULT_NAME)) field->SetText(m_ResultName);
}
