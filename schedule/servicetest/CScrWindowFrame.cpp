#include "schedule/servicetest/CScrWindowFrame.h"

#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardHandler.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/ServiceTest.h"
#include "resources/ids/ServiceTestWindow.h"
#include "schedule/servicetest/CServiceTestController.h"
#include "schedule/servicetest/CServiceTestWizard.h"

#include <algorithm>

CScrWindowFrame::CScrWindowFrame(CServiceTestController* controller, CScrCommTransport* transport,
                                 std::shared_ptr<CInstConfigBase> config)
    : CWizardFrameBase(controller, true),
      m_pServiceController(controller),
      m_pConfig(config),
      m_Status(transport, std::move(config)) {
    // The test page follows the wizard's states; the other two are pages of their own.
    AddEntry(CStr(res::IDS_SVC_TAB_TEST), kTestTab, 1);
    AddEntry(CStr(res::IDS_SVC_TAB_EVENT_LOG), kEventLogTab, 0);
    AddEntry(CStr(res::IDS_SVC_TAB_MANUAL), kManualTab, 0);
}

CScrWindowFrame::~CScrWindowFrame() {
    if (m_pServiceController) {
        if (CServiceTestWizard* wizard = m_pServiceController->GetServiceTestWizard()) wizard->SetRunScriptListener(nullptr);
        m_pServiceController->FrameGone(this);
    }
    // The strip owns its view; the frame must not delete it a second time.
    ForgetView(m_Status.GetView());
}

int CScrWindowFrame::DefaultWidth() {
    // The page sits inside the frame's client area with a small margin on either side.
    constexpr int kPageMargin = 16;
    int width = kWidth;
    if (const auto form = ui::DialogTemplate::Load(res::IDD_ST_SAMPLES))
        width = std::max(width, ui::MapDialogRect(form->rect).Width() + kPageMargin);
    return width;
}

bool CScrWindowFrame::CreateContent() {
    if (!m_pServiceController) return false;
    CWizzardHandler* wizard = m_pServiceController->GetHandler();
    if (!wizard) return false;
    // The strip describes the running script's steps.
    if (CServiceTestWizard* service = m_pServiceController->GetServiceTestWizard())
        service->SetRunScriptListener([this](const CScrAnlScript* script) { m_Status.SetScript(script); });
    SetButtonView(wizard->CreateButtonView(this));
    SetHeaderView(CreateHeader());
    SelectEntry(kTestTab);
    SetMinTrackRect({0, 0, GetDefaultWidth(), kHeight});
    const ui::Rect client = GetClientRect();
    CScrStatusView* strip = m_Status.CreateView(this, {0, 0, client.Width(), CScrStatusView::PreferredHeight()});
    if (strip) strip->m_MinTrackRect = {0, 0, CScrStatusView::PreferredWidth(), CScrStatusView::PreferredHeight()};
    SetStatusView(strip);
    return true;
}

void CScrWindowFrame::OnDestroyFrame() {
    ForgetView(m_Status.GetView());
    // The header goes with the window: the wizard and its running state let it go now.
    if (CServiceTestWizard* wizard = m_pServiceController ? m_pServiceController->GetServiceTestWizard() : nullptr)
        if (wizard->GetFrame() == GetHeaderView()) wizard->SetFrame(nullptr);
    CWizardFrameBase::OnDestroyFrame();
}

CVHFrameInterface* CScrWindowFrame::CreateTabView(int tab) {
    if (!m_pServiceController) return nullptr;
    switch (tab) {
    case kTestTab: return m_pServiceController->CreateTestView(this);
    case kEventLogTab: return m_pServiceController->CreateEventLogView(this);
    case kManualTab: return m_pServiceController->CreateManualControlView(this);
    default: return nullptr;
    }
}

CVHFrameInterface* CScrWindowFrame::CreateHeader() {
    return m_pServiceController ? m_pServiceController->CreateHeaderView(this) : nullptr;
}
