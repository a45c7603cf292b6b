#pragma once
// State 1 of the scheduled-diagnostic run: takes the next script from the front of the list
// into sample slot 0 and decides: run it, skip it (marked for confirmation, no question), or
// ask the operator, who has the schedule's minutes to answer before it is skipped.

#include "editor/wizard/CWizzardState.h"
#include "foundation/CFileSpec.h"
#include "foundation/CSoftTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CInstConfigBase;
class CSchedDiagWizard;
class CSchedSkipOrRunDlg;
class CServiceTestSamplesData;

class CSchedDiagState : public CWizzardState {
public:
    CSchedDiagState(CSchedDiagWizard* wizard, std::shared_ptr<CInstConfigBase> config,
                    std::shared_ptr<CServiceTestSamplesData> samples, std::vector<CFileSpec>* scripts, bool ask,
                    int askMinutes);
    ~CSchedDiagState() override;

    void Enter() override;
    void OnButton2() override;

    // The question's time ran out: it ends as Not now.
    void OnAskTimeout();
    void StopAskTimer() { m_Timer.Stop(); }
    const CSoftTimer& GetAskTimer() const { return m_Timer; }
    CSchedSkipOrRunDlg* GetQuestion() const { return m_pQuestion; }

private:
    // Whether the script is marked for confirmation; a file that does not open is not.
    bool IsMarkedForConfirmation(const CFileSpec& script) const;
    void TakeNextScript();

    CSchedDiagWizard* m_pWizard;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    CSoftTimer m_Timer;
    CSchedSkipOrRunDlg* m_pQuestion = nullptr;
    std::shared_ptr<CServiceTestSamplesData> m_pSamples;
    std::vector<CFileSpec>* m_pScripts;
    bool m_bAsk;
    int m_nAskMinutes;
};
