/*
 * Lets the operator choose a script and prepares it for the run. OnScriptChanged() shows the
 * script and reserves a result name, and OnButton1() turns the choice into a document in slot 0,
 * tests it and moves the wizard to state 1. For user and scheduled diagnostics the script is
 * copied into a new result file, so the original is only read; the other kinds run the document
 * already in the slot. The result counter is borrowed from the wizard and handed back only when a
 * result file has been made.
 */
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"

#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "editor/wizard/CWizzardView.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/script/CScrScriptDVL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesStateView.h"
#include "schedule/servicetest/CServiceTestWizard.h"

#include <boost/format.hpp>

namespace {
constexpr std::int32_t kSelectSharedMode = 2;
constexpr std::int32_t kSelectResultMode = 3;

ui::Window* SelectMainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }
} // namespace

CServiceTestSelectSamplesState::CServiceTestSelectSamplesState(CServiceTestWizard* wizard,
                                                               std::shared_ptr<CServiceTestSamplesData> samples,
                                                               std::shared_ptr<CInstConfigBase> config)
    : CWizzardState(wizard),
      m_uiResultCounter(wizard ? wizard->GetResultCounter() : 0),
      m_pConfig(std::move(config)),
      m_pWizard(wizard),
      m_pSamples(std::move(samples)) {
    // The text is shared by all objects of this class, so a new state starts by clearing what an
    // earlier one left.
    OperatorText() = CStr();
}

CServiceTestSelectSamplesState::~CServiceTestSelectSamplesState() = default;

CStr& CServiceTestSelectSamplesState::OperatorText() {
    static CStr text;
    return text;
}

void CServiceTestSelectSamplesState::Enter() {
    CWizzardState::Enter();
    SetButtonEnabled(0, false);
}

CVHFrameInterface* CServiceTestSelectSamplesState::CreatePage(CWizzardView* view) {
    ui::Window* parent = view ? view->GetOwnerWindow() : nullptr;
    if (!parent || !m_pWizard) return nullptr;
    return new CServiceTestSelectSamplesStateView(parent, *this);
}

void CServiceTestSelectSamplesState::OnScriptChanged(const CFileSpec& script) {
    // An empty choice changes nothing: the former script, its result name and the buttons stay.
    if (script.IsEmpty()) return;
    m_ChosenScript = script;
    const int kind = m_pSamples ? m_pSamples->GetScriptKind() : 0;
    {
        // The block ends the life of this document before MakeResultName() opens the same script
        // again.
        CScrSample schedule(kind, script, kSelectSharedMode, true);
        if (m_pView) m_pView->ShowScriptInfo(schedule);
    }
    MakeResultName();
    if (m_pView) m_pView->ShowResultName(m_ResultFile);
    SetButtonEnabled(1, true);
    if (m_pSamples) m_pSamples->SetReadyFlag(1);
}

// Works on m_uiResultCounter, the state's own copy. If a name was made and the counter stands at
// 7, the next choice starts from 8, even when this name is never used. The wizard's counter does
// not move until LoadChosenScript() succeeds.
void CServiceTestSelectSamplesState::MakeResultName() {
    if (m_ChosenScript.IsEmpty()) return;
    CScrSample schedule(m_pSamples ? m_pSamples->GetScriptKind() : 0, m_ChosenScript, kSelectSharedMode, true);
    // No folder: the result lies in the user-diagnostic folder.
    MakeUniqueScheduleFileName(schedule, m_ResultFile, m_uiResultCounter, m_pConfig ? m_pConfig->GetName() : CStr(), CStr());
    // The name is taken: the next one starts after it.
    if (!m_ResultFile.IsEmpty()) ++m_uiResultCounter;
}

// Makes the result file, imports the chosen script into it and attaches it to slot 0. False means
// that there was no result name or the file did not open; an import error is reported but does not
// end the method.
bool CServiceTestSelectSamplesState::LoadChosenScript() {
    if (m_ResultFile.IsEmpty()) return false;
    auto result = std::make_shared<CScrSample>(m_pSamples->GetScriptKind(), m_ResultFile, kSelectResultMode, true);
    if (!result->IsOpen()) return false;
    if (!result->ImportMethod(m_ChosenScript)) ReportErrorNumber(result->GetFileError(), m_ResultFile.GetFullPath(), 2);
    if (CSampleInformationBase* info = result->GetSampleInformation()) {
        // Values 2 and 3 are emptied after the import, so nothing the script file carried there
        // passes into the result.
        info->SetUserValue(2, CStr());
        info->SetUserValue(3, CStr());
    }
    result->SaveToFileSpec(CFileSpec());
    m_pSamples->AttachSample(0, result);
    if (m_pView) m_pView->Refresh();
    // Set only after the save above, so the operator's text reaches the file with the save at the
    // end of OnButton1().
    if (CSampleInformationBase* info = result->GetSampleInformation()) info->SetUserValue(2, OperatorText());
    m_pWizard->SetResultCounter(m_uiResultCounter);
    return true;
}

// Each early return leaves the wizard in this state, so the operator can choose again. State 1 is
// reached only with a schedule in slot 0 that has steps and compiles within the limits.
void CServiceTestSelectSamplesState::OnButton1() {
    if (!m_pSamples || !m_pWizard) return;
    const int kind = m_pWizard->GetKind();
    if (kind == CServiceTestWizard::kUserDiag || kind == CServiceTestWizard::kSchedDiag) {
        // Slot 0 has to be free before LoadChosenScript() attaches the new result, so a second
        // press after a refused script starts afresh.
        m_pSamples->ReleaseAll();
        if (!LoadChosenScript()) return;
    } else {
        if (!m_pSamples->CloseSampleEditors()) return;
        if (m_pView) m_pView->Refresh();
    }
    std::shared_ptr<CSampleBase> sample = m_pSamples->Sample(0);
    auto* schedule = dynamic_cast<CScrSample*>(sample.get());
    if (!schedule || !schedule->GetConditions()) return;
    CScrAnlScript& script = schedule->GetConditions()->GetScript();
    if (script.GetStepCount() == 0) {
        ui::Window* main = SelectMainWindow();
        const CStr text(FormatFromResource(res::IDS_ST_NO_STEPS) % schedule->GetFileSpec().GetFullPath());
        // The message is modeless and outlives this call, so its owner is kept in a member; a
        // local one would be destroyed on return.
        m_pNoSteps = std::make_unique<CModelessOwner>(new CVHPostErrorDlg(main, text, true, 0));
        m_pNoSteps->Create(main);
        return;
    }
    // A trial compile: the program is used for the two limit checks and then dropped.
    CScrScriptDVL program(kProgramCapacity);
    script.Compile(program, nullptr);
    // An overflow says all: the data-set count of a cut-off program means nothing.
    if (program.HasOverflowed()) {
        ShowMessageId(res::IDS_ST_PROGRAM_TOO_LARGE, nullptr, 2);
        return;
    }
    if (program.HasTooManyDataSets()) {
        ShowMessageId(res::IDS_ST_TOO_MANY_DATASETS, nullptr, 2);
        return;
    }
    schedule->SaveToFileSpec(CFileSpec());
    // The running state reopens the file for itself: nothing here may keep it open.
    schedule = nullptr;
    sample.reset();
    GetOwner()->GoToState(1);
}

// Goes on without a look at the slot or the choice, so it also works before a script is chosen.
void CServiceTestSelectSamplesState::OnButton3() { GetOwner()->GoToState(3); }
