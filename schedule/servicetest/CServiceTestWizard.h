#pragma once
// The service-test wizard of a unit: a wizard (choose the scripts, run one, after the run back
// to the choice or again) that is also a section of the unit's service-test state file
// (".sst"). It writes itself at every change, so a run the unit is still doing when the program
// stops is taken up again at the next start.
//
// Kinds: 0 service test (1055), 1 service test with degassing (1049), 2 user diagnostic (1058),
// 3 scheduled diagnostic (1059, its own class). Kinds 0 and 1 lock the unit by its busy state
// of their kind, 2 and 3 by its busy flag.

#include "datafiles/CCoordSubset.h"
#include "editor/wizard/CWizzardHandler.h"
#include "link/CScrCommTransport.h"
#include "report/model/CReportDest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CInstConfigBase;
class CScrAnlScript;
class CServiceTestAnalysisState;
class CServiceTestSamplesData;
class CWizardHeader;

class CServiceTestWizard : public CWizzardHandler, public CCoordSubset {
public:
    static constexpr std::uint8_t kRecordVersion = 3;
    enum : int { kServiceTest = 0, kServiceTestDegas = 1, kUserDiag = 2, kSchedDiag = 3 };

    // With `initialise` the saved state is read at once (Init); a subclass passes false and
    // calls Init itself once it is built.
    CServiceTestWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config, bool initialise);
    ~CServiceTestWizard() override;

    // The section id of a kind.
    static std::uint16_t SectionIdOf(int kind);

    virtual bool IsRunning() const { return m_nCurrentIndex == 2; }
    // Neither idle (0) nor closed (-1): a restored run is shown at once.
    virtual bool IsActive() const { return m_nCurrentIndex != 0 && m_nCurrentIndex != -1; }
    // The header that shows the run controls; the running state is given it too.
    virtual void SetFrame(CWizardHeader* frame);
    virtual void LockUnit();
    virtual void UnlockUnit();
    virtual bool IsUnitLocked() const;

    // A new run: the selection state, the auto-restart guard, the unit locked.
    void Enter() override;
    // The wizard closes: guard left (unless suspended), frame closed, slots emptied, unit freed.
    void Leave() override;
    CWizzardState* CreateState(int index) override;
    // The page of states 1 and 2 (none in other states); the buttons follow the state.
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    // Every change of state is written.
    void OnStateChanged() override { SaveState(); }
    void OnButton1() override;
    void OnButton3() override;

    // After a reload: the restored state takes up the run; false drops it.
    virtual bool Resume();
    // Writes the section into the state file (nothing while suspended).
    virtual void SaveState();
    void ConfigureButtons(int index);

    // CCoordSubset
    std::uint16_t GetSubsetId() const override { return SectionIdOf(m_nKind); }
    void Reset() override;
    std::uint8_t GetVersion() const override { return kRecordVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The unit's wizards keep their sections in one state file: each lets the others in.
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;

    int GetKind() const { return m_nKind; }
    CScrCommTransport* GetTransport() const { return m_pTransport; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    const std::shared_ptr<CServiceTestSamplesData>& GetSamples() const { return m_pSamples; }
    CReportDest& GetReportDest() { return m_ReportDest; }
    std::uint16_t GetResultCounter() const { return m_uiResultCounter; }
    void SetResultCounter(std::uint16_t counter) { m_uiResultCounter = counter; }
    CWizardHeader* GetFrame() const { return m_pFrame; }
    bool IsSuspended() const { return m_bSuspended != 0; }
    CServiceTestAnalysisState* GetAnalysisState() const;
    // A stored run waits for the unit's first status before it is judged.
    bool IsRunPending() const { return m_bRunPending; }

    // Who shows the running script's step texts (the status strip), told when it changes.
    void SetRunScriptListener(std::function<void(const CScrAnlScript*)> listener) { m_RunScriptListener = std::move(listener); }
    void NotifyRunScript(const CScrAnlScript* script);
    // Told when a stored run was taken up after the unit's first status came in.
    void SetResumedListener(std::function<void()> listener) { m_ResumedListener = std::move(listener); }

protected:
    // Makes the samples, reloads the wizard from its file and takes up a stored run.
    void Init();

private:
    // Waits for the unit's first status to judge a stored run.
    class CFirstStatusWatch : public CScrStateNotify {
    public:
        explicit CFirstStatusWatch(CServiceTestWizard& wizard) : m_Wizard(wizard) {}
        void OnStatusDone() override;

    private:
        CServiceTestWizard& m_Wizard;
    };

    bool RestoreRun(std::istream& stateData);
    void JudgePendingRun();
    void DropPendingRun();

    int m_nKind;
    CScrCommTransport* m_pTransport;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CServiceTestSamplesData> m_pSamples;
    CReportDest m_ReportDest;
    std::uint16_t m_bSuspended = 1;
    std::uint16_t m_uiResultCounter = 0;
    CWizardHeader* m_pFrame = nullptr;
    // The monitor record of a stored run not judged yet, kept as read.
    bool m_bRunPending = false;
    std::string m_PendingRun;
    CFirstStatusWatch m_FirstStatus{*this};
    std::function<void(const CScrAnlScript*)> m_RunScriptListener;
    std::function<void()> m_ResumedListener;
};
