#pragma once
// The confirm/monitor wizard's state machine: Idle, Confirming (the type's confirmation page,
// button 0 starts), Running (the monitor page while the unit runs the operation, button 3
// cancels) and Failed (button 3 closes). The state is a section of the unit's state file, so
// a run in progress is taken up again when the program starts anew.

#include "datafiles/CCoordSubset.h"
#include "editor/wizard/CWizzardHandler.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CWizConfMon;
class CWizConfMonOp;
class CWizConfMonType;

class CWizConfMonWizard : public CWizzardHandler, public CCoordSubset {
public:
    enum ERunState : std::int32_t { Idle = 0, Confirming = 1, Running = 2, Failed = 3 };

    // Reads the section; a run stored as going on is taken up when the unit still runs it.
    CWizConfMonWizard(CWizConfMon* owner, std::shared_ptr<CWizConfMonType> type, std::shared_ptr<CInstConfigBase> config);
    ~CWizConfMonWizard() override;

    // The section: [version 1][run state, 32-bit][the type's stream].
    std::uint16_t GetSubsetId() const override;
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Idle → Confirming, when the frame opens.
    void Enter() override;
    // Back to Idle; the frame closes.
    void Leave() override;
    void OnButton0() override;
    void OnButton3() override;
    CWizzardView* CreateView(CInstrumentSystemFrame* frame) override;
    // The page of the state: confirmation, monitor, or none.
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    // The unit's run state (0 idle, 3 script finished, 4 aborted); others are ignored.
    void OnUnitReport(int state);

    // Writes the section back to the state file.
    void Store();

    ERunState GetRunState() const { return m_RunState; }
    bool IsResumed() const { return m_bResumed; }
    void ClearResumed() { m_bResumed = false; }
    CWizConfMon* GetOwner() const { return m_pOwner; }
    const std::shared_ptr<CWizConfMonType>& GetType() const { return m_pType; }
    const std::shared_ptr<CWizConfMonOp>& GetOperation() const { return m_pOp; }
    // Whether the section could be read and written back at construction.
    bool IsSectionOpen() const { return m_bSectionOpen; }

private:
    void SetButtonCaptions();
    // The window the type's questions and dialogs belong to.
    ui::Window* ViewWindow() const;
    void ReplacePage();

    CWizConfMon* m_pOwner;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CWizConfMonType> m_pType;
    std::shared_ptr<CWizConfMonOp> m_pOp;
    ERunState m_RunState = Idle;
    bool m_bResumed = false;
    bool m_bSectionOpen = false;
};
