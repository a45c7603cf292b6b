#pragma once
// The scheduled-diagnostic run of a unit: the schedule checker hands it the numbered result
// files of a due schedule, and it runs them one after another without the operator: a script
// marked for confirmation is skipped, or asked about first when the schedule asks. State 1
// (CSchedDiagState) takes the next script, state 2 runs it as the service tests do. It keeps
// nothing in the state file and never resumes after a restart.

#include "foundation/CFileSpec.h"
#include "foundation/CSoftTimer.h"
#include "schedule/servicetest/CServiceTestWizard.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSchedDiagWizard : public CServiceTestWizard {
public:
    CSchedDiagWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config);
    ~CSchedDiagWizard() override;

    // From the schedule checker, before the run starts.
    void SetScripts(const std::vector<CFileSpec>& scripts) { m_Scripts = scripts; }
    void SetAskMinutes(std::uint16_t minutes) { m_uiAskMinutes = minutes; }
    void SetAsk(std::uint16_t ask) { m_uiAsk = ask; }
    const std::vector<CFileSpec>& GetScripts() const { return m_Scripts; }
    std::uint16_t GetAskMinutes() const { return m_uiAskMinutes; }
    bool GetAsk() const { return m_uiAsk != 0; }

    bool IsActive() const override { return m_nCurrentIndex == 2; }
    bool HasFrame() const { return GetFrame() != nullptr; }
    // The next script: called to start, and by the running state when its script has ended
    // (then it continues once that state's call has returned).
    void Enter() override;
    void Leave() override;
    CWizzardState* CreateState(int index) override;
    // Only the running state shows a page.
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    void OnStateChanged() override {}
    void OnButton2() override { OnStop(); }
    void OnButton3() override { OnStop(); }
    void OnStop();
    bool Resume() override { return false; }
    void SaveState() override {}

    // A transition asked for by a state while it is being entered runs once that call has
    // returned (the state it leaves is still on the stack).
    void PostEvent(int event);
    bool HasPendingWork() const { return m_Continue.IsActive(); }

private:
    void EnterNow();
    void OnContinue();
    void ShowRunButtonsOnly();

    std::vector<CFileSpec> m_Scripts;
    std::uint16_t m_uiAskMinutes = 0;
    std::uint16_t m_uiAsk = 0;
    CSoftTimer m_Continue;
    bool m_bEnterPending = false;
    int m_nPendingEvent = -1;
};
