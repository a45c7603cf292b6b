/*
 * Drives a list of scripts through the states, one script at a time, using a zero-delay timer to
 * put off changes asked for from inside a state's own call. Enter and PostEvent only note what is
 * wanted when a state is on the stack, and OnContinue carries it out later. The unit stays locked
 * from the first script until Leave.
 */
#include "schedule/servicetest/CSchedDiagWizard.h"

#include "schedule/servicetest/CSchedDiagState.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"

CSchedDiagWizard::CSchedDiagWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config)
    : CServiceTestWizard(kind, transport, std::move(config), false) {
    Init();
    SetState(nullptr, 0, false);
    // After the family's rows: from the idle state to the next script, and a skipped script
    // takes the one after it.
    AddTransition(0, 1, 1);
    AddTransition(1, 2, 1);
    m_Continue.SetCallback([this] { OnContinue(); });
}

CSchedDiagWizard::~CSchedDiagWizard() { m_Continue.Stop(); }

void CSchedDiagWizard::Enter() {
    // The running state calls this from inside its own end of run: it goes first.
    if (GetCurrentState()) {
        // Replacing the state now would destroy the object whose call is still running.
        m_bEnterPending = true;
        m_Continue.Start(0);
        return;
    }
    EnterNow();
}

void CSchedDiagWizard::EnterNow() {
    const std::shared_ptr<CServiceTestSamplesData>& samples = GetSamples();
    // The operator stopped the last run: the rest of the list stays unrun.
    if (samples && samples->IsStopRequested()) {
        Leave();
        return;
    }
    // Index 0 is the idle state, from which event 1 below leads to state 1.
    SetState(nullptr, 0, true);
    if (samples) samples->Reset();
    // For later scripts the lock is still held from the first.
    if (!IsUnitLocked()) LockUnit();
    GoToState(1);
}

// The timer and both pending requests are cleared first, so no queued step starts after the run
// has been left.
void CSchedDiagWizard::Leave() {
    m_Continue.Stop();
    m_bEnterPending = false;
    m_nPendingEvent = -1;
    SetState(nullptr, -1, true);
    CWizzardHandler::Leave();
    if (GetSamples()) GetSamples()->Reset();
    UnlockUnit();
}

void CSchedDiagWizard::OnStop() {
    if (GetSamples()) GetSamples()->Reset();
    GoToState(3);
    Leave();
}

// Holds one event: a second post before the timer fires replaces the first.
void CSchedDiagWizard::PostEvent(int event) {
    m_nPendingEvent = event;
    m_Continue.Start(0);
}

void CSchedDiagWizard::OnContinue() {
    if (m_bEnterPending) {
        m_bEnterPending = false;
        m_nPendingEvent = -1;
        EnterNow();
        return;
    }
    const int event = m_nPendingEvent;
    // Cleared before GoToState, because the state entered there may post its own event, which a
    // later reset would wipe out.
    m_nPendingEvent = -1;
    if (event >= 0) GoToState(event);
}

// State 1 gets the address of the script list and the ask settings as they are now, so the setters
// must have been called before.
CWizzardState* CSchedDiagWizard::CreateState(int index) {
    CWizzardState* state = nullptr;
    if (index == 1)
        state = new CSchedDiagState(this, GetConfig(), GetSamples(), &m_Scripts, m_uiAsk != 0, m_uiAskMinutes);
    else if (index == 2)
        state = new CServiceTestAnalysisState(this, GetFrame(), GetSamples(), GetTransport(), &GetReportDest(), GetConfig(), 3);
    ShowRunButtonsOnly();
    return state;
}

CVHFrameInterface* CSchedDiagWizard::CreatePage(CWizzardView* view) {
    if (m_nCurrentIndex != 2 || !GetCurrentState()) return nullptr;
    CVHFrameInterface* page = GetCurrentState()->CreatePage(view);
    ShowRunButtonsOnly();
    return page;
}

void CSchedDiagWizard::ShowRunButtonsOnly() {
    for (int i : {0, 1, 3}) SetButtonVisible(i, false);
    SetButtonVisible(2, true);
}
