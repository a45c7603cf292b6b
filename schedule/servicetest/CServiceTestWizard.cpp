/*
 * Steers a unit's service test through idle (0), selection (1), running (2) and closed (-1), and
 * keeps the matching record on file. Init loads that record while saving is suspended; ReadBody
 * either rebuilds the running state at once or, if the unit has not reported yet, keeps the raw
 * bytes until JudgePendingRun. Resume then decides whether the rebuilt state really takes up the
 * run. ReadBody and WriteBody must keep the same field order.
 */
#include "schedule/servicetest/CServiceTestWizard.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "editor/wizard/CWizardHeader.h"
#include "foundation/BinaryStream.h"
#include "instrument/CInstConfigBase.h"
#include "logging/instlog/AutoRestart.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/Instrument.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {
// The user-diagnostic folder ("service\userdiag").
constexpr std::int32_t kWizardUserDiagFolderKind = 4;
} // namespace

// The base classes are initialised before the members, so `config` is still filled when its file
// spec is read, although m_pConfig later moves from it.
CServiceTestWizard::CServiceTestWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config,
                                       bool initialise)
    : CWizzardHandler(),
      CCoordSubset(config ? config->GetStateFileSpec() : CFileSpec(), 3, 0),
      m_nKind(kind),
      m_pTransport(transport),
      m_pConfig(std::move(config)) {
    SetState(nullptr, 0, false);
    // Each row is state, button, next state: {1, 1, 2} starts the run from the selection page, {2,
    // 0, 2} runs again and {2, 3, 0} goes back to idle.
    static constexpr int kRows[][3] = {{0, 0, 1}, {1, 3, 0}, {1, 1, 2}, {2, 1, 1}, {2, 2, 1}, {2, 0, 2}, {2, 3, 0}};
    for (const auto& row : kRows) AddTransition(row[0], row[1], row[2]);
    if (initialise) Init();
}

CServiceTestWizard::~CServiceTestWizard() {
    // No status may reach a wizard that is being taken apart.
    m_FirstStatus.Detach();
    // The states go before the samples and the destination they point to.
    m_bSuspended = 1;
    // SaveState does nothing while suspended, so closing the state here can't overwrite a stored
    // run that the next start should find.
    SetState(nullptr, -1, false);
}

// Kind 0 and unknown kinds share the default id.
std::uint16_t CServiceTestWizard::SectionIdOf(int kind) {
    switch (kind) {
    case kServiceTestDegas: return 1049;
    case kUserDiag: return 1058;
    case kSchedDiag: return 1059;
    default: return 1055;
    }
}

// m_bSuspended is still 1 from its initialiser, so nothing is written while defaults, file and run
// are put together. It is cleared only at the end, and one save follows. A run still waiting for
// the first status survives that save, because WriteBody puts its bytes back.
void CServiceTestWizard::Init() {
    m_pSamples = std::make_shared<CServiceTestSamplesData>(GetSubsetId(), m_pConfig ? m_pConfig->GetScriptKind() : 0);
    // The defaults stand unless the file holds the section.
    Reset();
    Reload();
    if (Resume() && IsActive()) BeginAutoRestart();
    m_bSuspended = 0;
    SaveState();
}

// The index is tested first, so a state of any other page is never taken for a running one.
CServiceTestAnalysisState* CServiceTestWizard::GetAnalysisState() const {
    return m_nCurrentIndex == 2 ? dynamic_cast<CServiceTestAnalysisState*>(GetCurrentState()) : nullptr;
}

void CServiceTestWizard::NotifyRunScript(const CScrAnlScript* script) {
    if (m_RunScriptListener) m_RunScriptListener(script);
}

// The frame is kept for running states made later by CreateState; one that already runs is given
// it now.
void CServiceTestWizard::SetFrame(CWizardHeader* frame) {
    m_pFrame = frame;
    if (CServiceTestAnalysisState* state = GetAnalysisState()) state->AttachFrame(frame);
}

// UnlockUnit has to choose by the same kinds, or a lock taken one way would not be released the
// same way.
void CServiceTestWizard::LockUnit() {
    if (!m_pConfig) return;
    if (m_nKind == kServiceTest || m_nKind == kServiceTestDegas) m_pConfig->SetBusyState(m_nKind, true);
    else m_pConfig->SetBusy();
}

void CServiceTestWizard::UnlockUnit() {
    if (!m_pConfig) return;
    if (m_nKind == kServiceTest || m_nKind == kServiceTestDegas) m_pConfig->SetBusyState(m_nKind, false);
    else m_pConfig->ClearBusy();
}

bool CServiceTestWizard::IsUnitLocked() const { return m_pConfig && m_pConfig->IsBusy(); }

void CServiceTestWizard::Enter() {
    // An old stored run must go before a new one starts. Otherwise WriteBody would write it again
    // as soon as the wizard is back at index 0.
    DropPendingRun();
    CWizzardStateMgr::Enter();
    SetState(CreateState(1), 1, true);
    BeginAutoRestart();
    LockUnit();
    SaveState();
}

void CServiceTestWizard::Leave() {
    if (!m_bSuspended) EndAutoRestart();
    // The state goes before the samples are emptied, as it works on the same shared object. The
    // unit is freed last, after the closed state has been saved.
    SetState(nullptr, -1, true);
    CWizzardHandler::Leave();
    if (m_pSamples) m_pSamples->Reset();
    SaveState();
    UnlockUnit();
}

// Returns null for indexes other than 1 and 2. A selection state starts with emptied samples,
// while a running state gets them as the selection left them.
CWizzardState* CServiceTestWizard::CreateState(int index) {
    CWizzardState* state = nullptr;
    if (index == 1) {
        m_pSamples->Reset();
        state = new CServiceTestSelectSamplesState(this, m_pSamples, m_pConfig);
    } else if (index == 2) {
        state = new CServiceTestAnalysisState(this, m_pFrame, m_pSamples, m_pTransport, &m_ReportDest, m_pConfig, m_nKind);
    }
    ConfigureButtons(index);
    return state;
}

void CServiceTestWizard::ConfigureButtons(int index) {
    if (index == 1) {
        SetButtonText(0, CStr(res::IDS_ST_SELECT_BUTTON0));
        SetButtonText(1, CStr(res::IDS_WIZ_START_BUTTON));
        SetButtonText(3, CStr(res::IDS_WIZARD_BUTTON_3));
        for (int i : {0, 1, 3}) SetButtonVisible(i, true);
        SetButtonVisible(2, false);
        // The page's own UpdateRunButton may change this setting later.
        SetButtonEnabled(1, m_pSamples && m_pSamples->GetReadyFlag() != 0);
        SetButtonEnabled(3, true);
    } else if (index == 2) {
        const CServiceTestAnalysisState* state = GetAnalysisState();
        // After the run the operator may repeat, go back or close, but not stop; during the run
        // button 2 is the only one enabled.
        if (state && state->IsFinished()) {
            for (int i : {0, 1, 3}) SetButtonEnabled(i, true);
            SetButtonEnabled(2, false);
        } else {
            SetButtonText(2, CStr(res::IDS_WIZARD_BUTTON_2));
            SetButtonVisible(2, true);
            SetButtonEnabled(2, true);
            for (int i : {0, 1, 3}) SetButtonEnabled(i, false);
        }
    }
}

CVHFrameInterface* CServiceTestWizard::CreatePage(CWizzardView* view) {
    if ((m_nCurrentIndex != 1 && m_nCurrentIndex != 2) || !GetCurrentState()) return nullptr;
    CVHFrameInterface* page = GetCurrentState()->CreatePage(view);
    // CreateState set the buttons before its new state was the current one, so they are set again
    // now that GetAnalysisState can find it.
    ConfigureButtons(m_nCurrentIndex);
    SaveState();
    return page;
}

void CServiceTestWizard::SaveState() {
    if (m_bSuspended || !IsOpen()) return;
    SaveToFileSpec(CFileSpec());
    if (CSubsetFile* file = GetSubsetFile()) file->Rewind();
}

// Only a state that is a CScrAnlMon can take up a run. If it refuses, the unit is unlocked and the
// wizard falls back to idle; without a state nothing is touched, not even the lock.
bool CServiceTestWizard::Resume() {
    CWizzardState* state = GetCurrentState();
    if (!state) return false;
    auto* running = dynamic_cast<CScrAnlMon*>(state);
    if (running && running->Resume()) {
        LockUnit();
        m_nActivity = 3;
        return true;
    }
    UnlockUnit();
    SetState(nullptr, 0, false);
    return false;
}

void CServiceTestWizard::OnButton1() {
    // On the selection page a sample editor that won't close keeps the wizard where it is.
    if (m_nCurrentIndex == 1 && m_pSamples && !m_pSamples->CloseSampleEditors()) return;
    GoToState(1);
}

void CServiceTestWizard::OnButton3() {
    if (m_pSamples) m_pSamples->Reset();
    SaveState();
    GoToState(3);
}

void CServiceTestWizard::Reset() {
    if (m_pSamples) m_pSamples->Reset();
    m_ReportDest.Reset();
    m_uiResultCounter = 0;
    if (m_nKind == kUserDiag || m_nKind == kSchedDiag)
        if (const CFileSubsystem* files = GetFileSubsystem()) {
            CFileSpec output = m_ReportDest.GetOutputFile();
            // Only the folder is set, so the results of kinds 2 and 3 go to the user-diagnostic
            // folder by default.
            output.SetFolderPath(files->FindDirectoryInfo(kWizardUserDiagFolderKind).GetFolder());
            m_ReportDest.SetOutputFile(output);
        }
}

EVHIResponse CServiceTestWizard::CanShareFile(const SFileKey& key, std::int32_t mode) {
    if (IsOpen() && key == GetFileKey()) return VHI_HANDLED;
    return CCoordSubset::CanShareFile(key, mode);
}

// Reads samples, report destination, result counter, state index and, for index 2, the monitor
// record. Any other index leaves the wizard idle, so a stored selection page is not reopened. True
// means the record was readable, not that a run was restored.
bool CServiceTestWizard::ReadBody(std::istream& in) {
    DropPendingRun();
    // Older records kept nothing that is still used.
    if (GetStoredVersion() < kRecordVersion) return true;
    if (!m_pSamples || !m_pSamples->ReadFromStream(in) || !m_ReportDest.ReadFromStream(in)) return false;
    std::int16_t index = 0;
    if (!ReadLE(in, m_uiResultCounter) || !ReadLE(in, index)) return false;
    if (index != 2 || !m_pTransport) return true;
    if (!m_pTransport->HasStatus()) {
        // Nothing is known of the unit yet: the record is judged at its first status.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Everything left in the stream belongs to the monitor record and is kept byte for byte.
        m_PendingRun = std::move(rest);
        m_bRunPending = true;
        m_FirstStatus.Attach(m_pTransport);
        return true;
    }
    // With state code 0 the unit is no longer running, so the monitor record is left unread.
    if (m_pTransport->GetStateCode() == 0) return true;
    return RestoreRun(in);
}

// The state must be current before it reads its record. A stream that failed on the way means a
// damaged record: the half-read state is removed and the wizard is idle again.
bool CServiceTestWizard::RestoreRun(std::istream& stateData) {
    SetState(CreateState(2), 2, false);
    if (CWizzardState* state = GetCurrentState()) state->Read(stateData);
    if (stateData) return true;
    SetState(nullptr, 0, false);
    return false;
}

bool CServiceTestWizard::WriteBody(std::ostream& out) const {
    if (!m_pSamples) return false;
    m_pSamples->WriteToStream(out);
    m_ReportDest.WriteToStream(out);
    WriteLE(out, m_uiResultCounter);
    // The true index is 0 here, yet 2 is written so that the next start treats the record as a run
    // again.
    if (m_bRunPending && m_nCurrentIndex == 0) {
        // A stored run not judged yet stays as it was read.
        WriteLE(out, std::int16_t{2});
        out.write(m_PendingRun.data(), static_cast<std::streamsize>(m_PendingRun.size()));
        return out.good();
    }
    WriteLE(out, m_nCurrentIndex);
    if (m_nCurrentIndex == 2 && GetCurrentState()) GetCurrentState()->Write(out);
    return out.good();
}

void CServiceTestWizard::DropPendingRun() {
    m_FirstStatus.Detach();
    m_bRunPending = false;
    m_PendingRun.clear();
}

void CServiceTestWizard::JudgePendingRun() {
    if (!m_bRunPending) return;
    // The stream takes its copy first, because DropPendingRun clears the string. Dropping it
    // before the restore also means that the record is judged once only.
    std::istringstream stateData(m_PendingRun);
    DropPendingRun();
    // The wizard must still be idle, or the restored state would replace the one in use.
    const bool running = m_pTransport && m_pTransport->GetStateCode() != 0 && m_nCurrentIndex == 0;
    if (running && RestoreRun(stateData) && Resume() && IsActive()) {
        BeginAutoRestart();
        SaveState();
        if (m_ResumedListener) m_ResumedListener();
        return;
    }
    // The unit runs nothing: the record is dropped, the unit left as it is.
    SaveState();
}

void CServiceTestWizard::CFirstStatusWatch::OnStatusDone() { m_Wizard.JudgePendingRun(); }
