#pragma once
// A unit's service-test command: the controller owns one service-test wizard of its kind,
// enables the command by the menu rule and opens the service-test window (CScrWindowFrame),
// whose pages it makes: the wizard's page, the unit's event log and its manual-control
// schematic. Kinds: 0 service test (B + 7, service mode only), 1 degas service test (B + 13),
// 2 user diagnostics (B + 12), 3 the scheduled-diagnostic run, opened by the schedule checker
// (its menu rule applies to the plan command B + 20).

#include "instrument/CInstrumentControllerBase.h"
#include "instrument/InstrumentHooks.h"
#include "instrument/manualcontrol/CManualControlViewBase.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CInstLog;
class CInstrumentSystemBase;
class CScrCommTransport;
class CScrWindowFrame;
class CServiceTestWizard;
class CVHFrameInterface;
class CWizardFrameBase;
class CWizzardView;

class CServiceTestController : public CInstrumentControllerBase, public CManualControlObserver {
public:
    // The command offsets of the kinds (kind 3 has no command of its own).
    static constexpr std::uint16_t kServiceTestOffset = 7;
    static constexpr std::uint16_t kDegasTestOffset = 13;
    static constexpr std::uint16_t kUserDiagOffset = 12;
    static constexpr std::uint16_t kSchedDiagOffset = 65535;
    // The plan command whose item the kind-3 controller enables.
    static constexpr int kSchedulePlanOffset = 20;

    // The window record of a kind (its command offset first).
    static SControllerDescriptor DescriptorOf(int kind);

    // `descriptor` null: the kind's own.
    CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport, std::shared_ptr<CInstLog> log,
                           ManualControlViewFactory views, int kind, const SControllerDescriptor* descriptor = nullptr);
    ~CServiceTestController() override;

    // The window; a wizard that is not in a run starts one.
    std::unique_ptr<CVHViewFrame> CreateFrame() override;
    // Enables or greys the command (kind 3: the plan command B + 20) by the menu rule.
    void UpdateMenuItem(std::uint32_t commandId) override;
    int GetDefaultWidth() const override;
    int GetDefaultHeight() const override { return 565; }

    // The rule itself: the unit is free or this wizard is in a run, and the program is in
    // service mode (kinds 0, 1) or the template folder holds a schedule file (kinds 2, 3).
    bool IsCommandEnabled() const;
    // The command the rule applies to.
    std::uint32_t GetMenuCommand(std::uint32_t asked) const;

    // The window's header: a new wizard header, which the wizard takes as its frame.
    CVHFrameInterface* CreateHeaderView(CWizardFrameBase* parent);
    // The pages of tabs 0, 1 and 2.
    CVHFrameInterface* CreateTestView(CScrWindowFrame* frame);
    CVHFrameInterface* CreateEventLogView(CScrWindowFrame* frame);
    CVHFrameInterface* CreateManualControlView(CScrWindowFrame* frame);

    // The schematic's current widget is remembered for the next time the page is shown.
    void OnCurrentControlChanged(std::int32_t index) override { SetActiveControl(index); }
    void SetActiveControl(std::int32_t index);
    std::int32_t GetActiveControl() const { return m_nActiveControl; }

    // The wizard as a service-test wizard (null for another kind of handler).
    CServiceTestWizard* GetServiceTestWizard() const;
    int GetKind() const { return m_nKind; }
    bool HasScheduleFile() const { return m_bScheduleFile; }
    CScrCommTransport* GetTransport() const { return m_pTransport; }
    CInstrumentSystemBase* GetSystem() const { return m_pSystem; }
    // Looks again for a schedule file of the unit's kind in the template folder.
    void FindScheduleFile();
    // The window object goes.
    void FrameGone(CScrWindowFrame* frame) {
        if (m_pWindow == frame) m_pWindow = nullptr;
    }

private:
    // The wizard view with the buttons of a page that is not the wizard's.
    CWizzardView* PrepareOwnPage(CScrWindowFrame* frame);

    CInstrumentSystemBase* m_pSystem;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    ManualControlViewFactory m_Views;
    CScrCommTransport* m_pTransport;
    std::shared_ptr<CInstLog> m_pEventLog;
    std::int32_t m_nActiveControl = 0;
    int m_nKind;
    bool m_bScheduleFile = false;
    CScrWindowFrame* m_pWindow = nullptr;  // owned by the base
};

// Fills the instrument framework's service-test seams: every started unit's controllers of
// kinds 0, 2 and 3, and the start of the scheduled-diagnostic wizard by the schedule checker.
void InstallServiceTestControllers();
