/*
 * Serves one unit's service-test command from menu rule to window. The constructor picks a window
 * record and a wizard by kind and gives the wizard to the base, which holds it as the handler.
 * CreateFrame() opens the window and enters a wizard that is not in a run; the Create...View
 * methods then make its header and pages around that same wizard. The menu rule rests on the
 * unit's busy state, the wizard's activity and either service mode or the flag left by
 * FindScheduleFile(). InstallServiceTestControllers() has to run before the instrument framework
 * can make such controllers through its hooks.
 */
#include "schedule/servicetest/CServiceTestController.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"
#include "editor/CVHMenu.h"
#include "editor/views/CVHFrameInterface.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "resources/ids/ServiceTestWindow.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/servicetest/CSchedDiagWizard.h"
#include "schedule/servicetest/CScrWindowFrame.h"
#include "schedule/servicetest/CServiceTestDegasWizard.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/servicetest/CUserDiagWizard.h"

#include <algorithm>

namespace {

// The template folder ("service\template") that user and scheduled diagnostics take scripts from.
constexpr std::int32_t kServiceTemplateKind = 5;
constexpr std::uint32_t kServiceTestIcon = 2060;

// Null while the program has no main window, so both callers test the result before they touch the
// menu.
CVHMenu* ServiceTestMainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

// Kind 0 and unknown kinds get the plain wizard. It passes true as the last constructor argument,
// where CServiceTestDegasWizard passes false to the same base and calls Init() itself.
std::unique_ptr<CServiceTestWizard> MakeServiceTestWizard(int kind, CScrCommTransport* transport,
                                                          const std::shared_ptr<CInstConfigBase>& config) {
    switch (kind) {
    case 1: return std::make_unique<CServiceTestDegasWizard>(kind, transport, config);
    case 2: return std::make_unique<CUserDiagWizard>(kind, transport, config);
    case 3: return std::make_unique<CSchedDiagWizard>(kind, transport, config);
    default: return std::make_unique<CServiceTestWizard>(kind, transport, config, true);
    }
}

} // namespace

// Kind 1 has no case of its own and shares the default with unknown kinds, while the wizard
// factory above defaults to the plain wizard. A new kind therefore needs a case in both switches.
SControllerDescriptor CServiceTestController::DescriptorOf(int kind) {
    switch (kind) {
    case 0: return {kServiceTestOffset, 0, u"ServiceTestWindow", static_cast<std::int32_t>(res::IDS_SVC_CAPTION_TEST), kServiceTestIcon, 0};
    case 2: return {kUserDiagOffset, 0, u"UserDiagWindow", static_cast<std::int32_t>(res::IDS_SVC_CAPTION_USER_DIAG), kServiceTestIcon, 0};
    case 3:
        // The offset 65535 only marks the absence of a command. GetMenuCommand() puts the plan
        // command in its place, so the item must be looked up through that method for this kind.
        return {kSchedDiagOffset, 0, u"SchedDiagWindow", static_cast<std::int32_t>(res::IDS_SVC_CAPTION_SCHED_DIAG), kServiceTestIcon, 0};
    default:
        return {kDegasTestOffset, 0, u"DegasTestWindow", static_cast<std::int32_t>(res::IDS_SVC_CAPTION_DEGAS_TEST), kServiceTestIcon, 0};
    }
}

// The base is initialised before the members, so it asks `system` for the configuration itself and
// cannot use m_pConfig. A null system is allowed here and leaves both configurations null.
CServiceTestController::CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport,
                                               std::shared_ptr<CInstLog> log, ManualControlViewFactory views, int kind,
                                               const SControllerDescriptor* descriptor)
    : CInstrumentControllerBase(system ? system->GetConfig() : nullptr, descriptor ? *descriptor : DescriptorOf(kind), false),
      m_pSystem(system),
      m_pConfig(system ? system->GetConfig() : nullptr),
      m_Views(std::move(views)),
      m_pTransport(transport),
      m_pEventLog(std::move(log)),
      m_nKind(kind) {
    // Runs before the menu subscription below, so m_bScheduleFile already holds its answer when
    // the rule is asked for kind 3.
    FindScheduleFile();
    std::unique_ptr<CServiceTestWizard> wizard = MakeServiceTestWizard(kind, transport, m_pConfig);
    // A wizard restored from its file in the middle of a run shows its window at once.
    const bool active = wizard->IsActive();
    // The activity was read into a local because this call moves the wizard away. The order in
    // which arguments are evaluated is not fixed, so wizard->IsActive() inside the call could meet
    // an emptied pointer.
    SetHandler(active, std::move(wizard));
    // A stored run judged only at the unit's first status is shown once it is taken up.
    if (CServiceTestWizard* service = GetServiceTestWizard()) service->SetResumedListener([this] { ShowFrame(); });
    // Kind 3 has no command of its own: its rule enables the plan command. The base's
    // destructor removes every subscription of the controller.
    if (m_nKind == 3)
        if (CVHMenu* menu = ServiceTestMainMenu())
            menu->SubscribeUpdate(static_cast<CInstrumentControllerBase*>(this), &CInstrumentControllerBase::OnUpdateEvent,
                                  GetMenuCommand(0), GetMenuCommand(0));
}

CServiceTestController::~CServiceTestController() {
    // The window goes while the whole controller still stands: its pages and header need it.
    if (m_pWindow) {
        // Destroying the window can lead to FrameGone(), which clears m_pWindow, hence the second
        // test. A frame object that is still known afterwards is told to forget the controller,
        // because it must not call back into a destroyed one.
        if (m_pWindow->Exists()) m_pWindow->DestroyWindow();
        if (m_pWindow) m_pWindow->ForgetController();
        m_pWindow = nullptr;
    }
}

// The flag starts at false, so a missing file subsystem, file manager or configuration counts as
// no schedule file and keeps the command of kinds 2 and 3 grey.
void CServiceTestController::FindScheduleFile() {
    m_bScheduleFile = false;
    const CFileSubsystem* files = GetFileSubsystem();
    CFileManager* manager = CFileManager::GetInstance();
    if (!files || !manager || !m_pConfig) return;
    // "*.KRX" for a base configuration, "*.KRX-412" for the unit's own.
    const char16_t* pattern = ScheduleKind(m_pConfig->GetScriptKind()).schedulePattern;
    // The pattern must begin with "*.", because its first two characters are cut off to get the
    // extension: "*.KRX-412" gives "KRX-412", which is joined again with the name "*" for the
    // search.
    CFileSpec where(files->FindDirectoryInfo(kServiceTemplateKind).GetFolder());
    where.SetNameAndExtension(CStr(u"*"), CStr(std::u16string(pattern).substr(2)));
    std::vector<SFileSearchHit> hits;
    manager->FindFilesByAttributes(where, hits, {}, {});
    // A hit of the folder search is not enough: its name must also pass ScheduleFileMatches() for
    // this unit's pattern. The first name that passes settles the answer.
    m_bScheduleFile = std::any_of(hits.begin(), hits.end(),
                                  [&](const SFileSearchHit& hit) { return ScheduleFileMatches(CFileSpec(hit.fileName), pattern); });
}

// A unit busy with other work disables the command, but a unit busy while this wizard is in its
// run does not, so the window of a running test can be opened again. Without a configuration the
// unit counts as free. Kinds 2 and 3 do not ask for service mode; they use the result of the last
// FindScheduleFile(), not a new search.
bool CServiceTestController::IsCommandEnabled() const {
    CServiceTestWizard* wizard = GetServiceTestWizard();
    const bool ready = !(m_pConfig && m_pConfig->IsBusy()) || (wizard && wizard->IsActive());
    if (m_nKind == 2 || m_nKind == 3) return ready && m_bScheduleFile;
    const CDefaults* defaults = GetDefaults();
    return ready && defaults && defaults->IsServiceMode();
}

// For kind 3 the asked command is ignored: with a command base of 1000 the result is 1020. The
// other kinds get their own command back.
std::uint32_t CServiceTestController::GetMenuCommand(std::uint32_t asked) const {
    if (m_nKind != 3) return asked;
    return static_cast<std::uint32_t>((m_pConfig ? m_pConfig->GetCommandBase() : 0) + kSchedulePlanOffset);
}

void CServiceTestController::UpdateMenuItem(std::uint32_t commandId) {
    CVHMenu* menu = ServiceTestMainMenu();
    if (!menu) return;
    menu->EnableMenuItem(GetMenuCommand(commandId), ui::MF_BYCOMMAND | (IsCommandEnabled() ? ui::MF_ENABLED : ui::MF_GRAYED));
}

std::unique_ptr<CVHViewFrame> CServiceTestController::CreateFrame() {
    auto frame = std::make_unique<CScrWindowFrame>(this, m_pTransport, m_pConfig);
    m_pWindow = frame.get();
    if (!frame->CreateChildFrame({})) return nullptr;
    // Entered only once the child frame exists, so a window that could not be made starts no run.
    // A wizard already in a run is left alone, because opening its window must not start it again.
    if (CServiceTestWizard* wizard = GetServiceTestWizard(); wizard && !wizard->IsActive()) wizard->Enter();
    return frame;
}

// The wizard lets go of its former frame before the new header is built, so it cannot reach an old
// one meanwhile. It knows the new header before Activate() is called.
CVHFrameInterface* CServiceTestController::CreateHeaderView(CWizardFrameBase* parent) {
    CServiceTestWizard* wizard = GetServiceTestWizard();
    if (wizard) wizard->SetFrame(nullptr);
    auto* header = new CWizardHeader(parent, m_pConfig, m_pEventLog);
    if (wizard) wizard->SetFrame(header);
    header->Activate();
    return header;
}

CVHFrameInterface* CServiceTestController::CreateTestView(CScrWindowFrame* frame) {
    CWizzardHandler* wizard = GetHandler();
    if (!wizard) return nullptr;
    // Undoes PrepareOwnPage(), which hides buttons 0 and 1 for the other tabs.
    for (int button : {0, 1, 3, 2}) wizard->SetButtonVisible(button, true);
    CWizzardView* view = wizard->CreateView(frame);
    // Back from another tab: the wizard's state shows its page again.
    view->SetStatePage(1);
    view->RefreshPage();
    return view;
}

// Common first step of the event-log and manual-control pages. State page 0 replaces the 1 used by
// CreateTestView(), and the caller then puts its own window in with SetPage().
CWizzardView* CServiceTestController::PrepareOwnPage(CScrWindowFrame* frame) {
    CWizzardHandler* wizard = GetHandler();
    if (!wizard) return nullptr;
    // A page of the window's own: only the wizard's stop and close buttons.
    wizard->SetButtonVisible(0, false);
    wizard->SetButtonVisible(1, false);
    wizard->SetButtonVisible(3, true);
    wizard->SetButtonVisible(2, true);
    CWizzardView* view = wizard->CreateView(frame);
    view->SetStatePage(0);
    return view;
}

CVHFrameInterface* CServiceTestController::CreateEventLogView(CScrWindowFrame* frame) {
    CWizzardView* view = PrepareOwnPage(frame);
    if (!view) return nullptr;
    ui::Window* log = m_pEventLog ? m_pEventLog->CreateView(frame, frame->GetFrameViewRect(), 0) : nullptr;
    // A unit without an event log gives a null page here, yet the wizard view is still returned,
    // so the tab keeps its buttons.
    view->SetPage(dynamic_cast<CVHFrameInterface*>(log));
    return view;
}

// The factory may be empty or may return a window of another type. Both end in the else branch,
// where deleting a null pointer does nothing and the view is returned with no page.
CVHFrameInterface* CServiceTestController::CreateManualControlView(CScrWindowFrame* frame) {
    CWizzardView* view = PrepareOwnPage(frame);
    if (!view) return nullptr;
    ui::Window* window = m_Views ? m_Views(m_pSystem, frame, ui::Rect{}) : nullptr;
    auto* manual = dynamic_cast<CManualControlViewBase*>(window);
    if (manual) {
        // Brings back the widget that was current when the page was last shown. After the attach,
        // OnCurrentControlChanged() keeps m_nActiveControl up to date for the next time.
        manual->ActivateControl(m_nActiveControl);
        AttachToView(manual);
        view->SetPage(manual);
    } else {
        // Not a schematic: nothing to show.
        delete window;
        view->SetPage(nullptr);
    }
    return view;
}

// Negative indexes are dropped, so the last real widget stays remembered: 3 followed by -1 leaves
// 3.
void CServiceTestController::SetActiveControl(std::int32_t index) {
    if (index >= 0) m_nActiveControl = index;
}

CServiceTestWizard* CServiceTestController::GetServiceTestWizard() const {
    return dynamic_cast<CServiceTestWizard*>(GetHandler());
}

void InstallServiceTestControllers() {
    InstrumentHooks().makeServiceTestController = [](CInstrumentSystemBase& system, const std::shared_ptr<CInstLog>& log,
                                                     const ManualControlViewFactory& views, int kind,
                                                     CScrCommTransport* transport) {
        auto controller = std::make_shared<CServiceTestController>(&system, transport, log, views, kind);
        SServiceTestControllerMade made;
        made.testController = controller.get();
        // Null unless the kind made a CSchedDiagWizard. Both raw pointers are taken before the
        // move below empties `controller`, and they are valid only as long as the controller
        // lives.
        made.schedWizard = dynamic_cast<CSchedDiagWizard*>(controller->GetHandler());
        made.controller = std::move(controller);
        return made;
    };
    InstrumentHooks().startScheduleWizard = [](CSchedDiagWizard& wizard, const std::vector<CFileSpec>& scripts, int askMinutes) {
        wizard.SetScripts(scripts);
        // A negative askMinutes means no question and leaves the stored minutes as they were: -1
        // sets ask 0, while 0 sets ask 1 with 0 minutes.
        wizard.SetAsk(askMinutes >= 0 ? 1 : 0);
        if (askMinutes >= 0) wizard.SetAskMinutes(static_cast<std::uint16_t>(askMinutes));
        // The checker shows the window next, which starts the run; an open window starts it here.
        if (wizard.HasFrame() && !wizard.IsActive()) wizard.Enter();
    };
}

int CServiceTestController::GetDefaultWidth() const { return CScrWindowFrame::DefaultWidth(); }
