#pragma once
// The service-test window: the wizard header across the top with its three tabs (the test,
// the unit's event log, the manual-control schematic), the tab's page, the wizard's buttons
// and the schedule status strip along the bottom.

#include "editor/wizard/CWizardFrameBase.h"
#include "schedule/run/CScrWndStatus.h"

#include <memory>

class CInstConfigBase;
class CScrCommTransport;
class CServiceTestController;

class CScrWindowFrame : public CWizardFrameBase {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 565;
    enum ETab : int { kTestTab = 0, kEventLogTab = 1, kManualTab = 2 };

    CScrWindowFrame(CServiceTestController* controller, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config);
    ~CScrWindowFrame() override;

    bool CreateContent() override;
    void OnDestroyFrame() override;
    int GetDefaultHeight() const override { return kHeight; }
    // At least as wide as the test page's form, so that its script row shows whole.
    static int DefaultWidth();
    int GetDefaultWidth() const override { return DefaultWidth(); }
    // The page of a tab; none for an index other than 0, 1 or 2.
    CVHFrameInterface* CreateEntryView(int key) override { return CreateTabView(key); }
    CVHFrameInterface* CreateTabView(int tab);
    CVHFrameInterface* CreateHeader();

    CScrWndStatus& GetStatusStrip() { return m_Status; }
    CServiceTestController* GetServiceController() const { return m_pServiceController; }
    // The controller goes first: nothing is asked of it any more.
    void ForgetController() { m_pServiceController = nullptr; }

private:
    CServiceTestController* m_pServiceController;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    CScrWndStatus m_Status;
};
