/*
 * Ties one configured unit to the main menu, its window controllers and its diagnostic files.
 * AttachConfig has to come before the menu is filled, because all command ids are computed from
 * the configuration's command base. Menu events then arrive at the On... handlers, which change
 * the configuration, run a dialog on the diagnostic data or pass the request on to an installed
 * hook. Subscriptions and the timer callback hold a plain pointer to the system, so they are
 * undone before its parts are released.
 */
#include "instrument/CInstrumentSystemBase.h"

#include "instrument/ScheduleChecker.h"

#include "datafiles/CDefaults.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/CVHMenu.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CConfigIdleNotifier.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentComBase.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <utility>

namespace {

// The user-diagnostic script folder's document kind: its presence asks for the diagnostic data.
constexpr std::int32_t kUserDiagFolderKind = 4;

// Shared by all systems, not kept per unit: while one withdrawal runs, a request from any other
// unit is dropped too.
bool g_bWithdrawing = false;

ui::Window* SystemMainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

// Null while there is no main window, so callers have to test the result.
CVHMenu* SystemMainMenu() {
    ui::Window* main = SystemMainWindow();
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

} // namespace

CInstrumentSystemBase::CInstrumentSystemBase(CInstrumentComBase* com) : m_pCom(com) {
    if (m_pCom) m_pCom->AttachSystem(this);
}

// The timer stops first because its callback captures this object. The event log goes last, after
// the controllers that may still use it have been released.
CInstrumentSystemBase::~CInstrumentSystemBase() {
    m_ScheduleTimer.Stop();
    CloseScheduleQuestions(this);
    m_pIdleNotifier.reset();
    // A system deleted without RemoveMenu (shut-down) leaves no handler behind on a menu that
    // outlives it.
    if (CVHMenu* menu = SubscribedMenu()) {
        for (std::int32_t code : {CVHMenu::EV_UPDATE, CVHMenu::EV_COMMAND})
            menu->GetEventServer().RemoveMatching(ConstructEventSubscription(this, code, 0, 0, EventHandler()));
    }
    // The connection object is deleted here only when DetachSystem returns true; otherwise it is
    // left alone.
    if (m_pCom && m_pCom->DetachSystem(this)) {
        delete m_pCom;
        m_pCom = nullptr;
    }
    m_pScheduleData.reset();
    m_pProblemData.reset();
    m_pConfig.reset();
    m_Controllers.clear();
    m_pEventLog.reset();
}

// The stored pointer is only compared, not followed, so a menu that has since been destroyed or
// replaced yields null instead of being used.
CVHMenu* CInstrumentSystemBase::SubscribedMenu() const {
    return m_pMenu && SystemMainMenu() == m_pMenu ? m_pMenu : nullptr;
}

int CInstrumentSystemBase::GetCommandBase() const { return m_pConfig ? m_pConfig->GetCommandBase() : 0; }

CStr CInstrumentSystemBase::GetDisplayName() const { return m_pConfig ? m_pConfig->GetDisplayName() : CStr(); }

// The configuration is stored first because LoadDiagnosticData returns at once without it. When
// the folder kind is not registered, no diagnostic data is loaded here, and the schedule and
// problem commands do nothing while their data is null.
void CInstrumentSystemBase::AttachConfig(const std::shared_ptr<CInstConfigBase>& config, int startupType) {
    m_pConfig = config;
    m_pEventLog = CreateInstLog(config);
    m_pIdleNotifier = std::make_unique<CConfigIdleNotifier>(this, config);
    m_pIdleNotifier->Register();
    RecordStartupType(config, startupType);
    if (const CFileSubsystem* files = GetFileSubsystem(); files && files->HasDirectoryInfo(kUserDiagFolderKind))
        LoadDiagnosticData();
}

void CInstrumentSystemBase::InsertMenu(unsigned unitNumber, int position, std::uint16_t menuId) {
    ui::Window* main = SystemMainWindow();
    CVHMenu* menu = SystemMainMenu();
    if (!main || !menu) return;
    const CStr caption(FormatFromResource(res::IDS_INST_UNIT_MENU) % unitNumber);
    ui::Menu popup;
    if (popup.LoadMenu(menuId))
        menu->InsertMenu(static_cast<unsigned>(position), ui::MF_BYPOSITION | ui::MF_POPUP,
                         static_cast<unsigned>(popup.GetHandle()), caption.Str());
    // Reached even if the popup resource did not load, so the subscriptions do not depend on it.
    SubscribeUnitCommands();
}

// Ids are the command base plus an offset: with base 300, calibration save listens on 391 and load
// on 390. Without a configuration the base is 0, so one must be attached before this runs. The
// menu is remembered for the destructor.
void CInstrumentSystemBase::SubscribeUnitCommands() {
    CVHMenu* menu = SystemMainMenu();
    if (!menu) return;
    const auto b = static_cast<std::uint32_t>(GetCommandBase());
    m_pMenu = menu;
    menu->SubscribeUpdate(this, &CInstrumentSystemBase::OnUpdateMenu, b, b);
    menu->SubscribeCommand(this, &CInstrumentSystemBase::OnToggleActive, b, b);
    menu->SubscribeCommand(this, &CInstrumentSystemBase::OnSaveCalibrationCommand, b + CMD_SAVE_CALIBRATION, b + CMD_SAVE_CALIBRATION);
    menu->SubscribeCommand(this, &CInstrumentSystemBase::OnLoadCalibrationCommand, b + CMD_LOAD_CALIBRATION, b + CMD_LOAD_CALIBRATION);
}

void CInstrumentSystemBase::RemoveSubscriptions(std::int32_t code) {
    if (CVHMenu* menu = SystemMainMenu())
        menu->GetEventServer().RemoveMatching(ConstructEventSubscription(this, code, 0, 0, EventHandler()));
}

// The service commands go first, which also clears their flag so that they can be subscribed again
// later.
void CInstrumentSystemBase::RemoveUnitSubscriptions() {
    UnsubscribeServiceCommands();
    RemoveSubscriptions(CVHMenu::EV_UPDATE);
    RemoveSubscriptions(CVHMenu::EV_COMMAND);
}

// The popup is found by position alone, so the caller must pass the place it holds at the time of
// the call.
void CInstrumentSystemBase::RemoveMenu(int position) {
    RemoveUnitSubscriptions();
    if (CVHMenu* menu = SystemMainMenu()) menu->DeleteMenu(static_cast<unsigned>(position), ui::MF_BYPOSITION);
}

void CInstrumentSystemBase::SubscribeServiceCommands() {
    // The flag makes repeated calls harmless: AddServiceTestController calls this for every
    // controller it is asked for.
    if (m_bServiceCommands) return;
    m_bServiceCommands = true;
    CVHMenu* menu = SystemMainMenu();
    if (!menu) return;
    m_pMenu = menu;
    const auto b = static_cast<std::uint32_t>(GetCommandBase());
    auto command = [&](int offset, int (CInstrumentSystemBase::*handler)(zEvent*)) {
        menu->SubscribeCommand(this, handler, b + static_cast<std::uint32_t>(offset), b + static_cast<std::uint32_t>(offset));
    };
    command(CMD_OPEN_SCRIPTS, &CInstrumentSystemBase::OnOpenScripts);
    command(CMD_REPORT_SAMPLES, &CInstrumentSystemBase::OnReportFileCommand);
    command(CMD_EXPORT_FILES, &CInstrumentSystemBase::OnReportFileCommand);
    command(CMD_LIST_SCRIPTS, &CInstrumentSystemBase::OnReportFileCommand);
    command(CMD_REPORT_FILES, &CInstrumentSystemBase::OnReportFiles);
    command(CMD_EDIT_SCHEDULE, &CInstrumentSystemBase::OnEditSchedule);
    command(CMD_PROBLEM_DIAGNOSTIC, &CInstrumentSystemBase::OnProblemDiagnostic);
    // One range from offset 6 to 10 covers the four service entries that UpdateMenu enables or
    // grays; offsets 19 to 21 lie outside it.
    menu->SubscribeUpdate(this, &CInstrumentSystemBase::OnUpdateMenu, b + CMD_OPEN_SCRIPTS, b + CMD_LIST_SCRIPTS);
}

void CInstrumentSystemBase::UnsubscribeServiceCommands() {
    if (!m_bServiceCommands) return;
    m_bServiceCommands = false;
    RemoveSubscriptions(CVHMenu::EV_COMMAND);
    RemoveSubscriptions(CVHMenu::EV_UPDATE);
}

// Gives 0 after refreshing the entries and 1 when there is no configuration to show.
int CInstrumentSystemBase::OnUpdateMenu(zEvent*) {
    if (!m_pConfig) return 1;
    UpdateMenu();
    return 0;
}

void CInstrumentSystemBase::UpdateMenu() {
    CVHMenu* menu = SystemMainMenu();
    if (!menu || !m_pConfig) return;
    const auto b = static_cast<unsigned>(GetCommandBase());
    menu->EnableMenuItem(b, ui::MF_BYCOMMAND | ui::MF_ENABLED);
    menu->CheckMenuItem(b, ui::MF_BYCOMMAND | (m_pConfig->IsActive() ? ui::MF_CHECKED : 0u));
    // Both calibration entries are grayed while the configuration reports itself busy.
    const unsigned calibration = m_pConfig->IsBusy() ? ui::MF_GRAYED : ui::MF_ENABLED;
    menu->EnableMenuItem(b + CMD_SAVE_CALIBRATION, ui::MF_BYCOMMAND | calibration);
    menu->EnableMenuItem(b + CMD_LOAD_CALIBRATION, ui::MF_BYCOMMAND | calibration);
    // The remaining entries are touched only while the service commands are subscribed, and are
    // enabled only in service mode; missing defaults count as not in service mode.
    if (!m_bServiceCommands) return;
    const CDefaults* defaults = GetDefaults();
    const unsigned service = defaults && defaults->IsServiceMode() ? ui::MF_ENABLED : ui::MF_GRAYED;
    for (int offset : {CMD_OPEN_SCRIPTS, CMD_REPORT_SAMPLES, CMD_EXPORT_FILES, CMD_LIST_SCRIPTS})
        menu->EnableMenuItem(b + static_cast<unsigned>(offset), ui::MF_BYCOMMAND | service);
}

int CInstrumentSystemBase::OnToggleActive(zEvent*) {
    if (!m_pConfig) return 1;
    const bool wasActive = m_pConfig->IsActive();
    m_pConfig->SetActive(!wasActive);
    // Only switching on posts a follow-up command, base + 1 (301 for base 300). It is posted
    // rather than sent, so it is handled after this handler has returned.
    if (!wasActive)
        if (ui::Window* main = SystemMainWindow())
            main->PostMessage(ui::WM_COMMAND, static_cast<ui::WParam>(GetCommandBase() + 1), 0);
    return 1;
}

void CInstrumentSystemBase::OpenReportFiles() {
    if (InstrumentHooks().openReportFiles) InstrumentHooks().openReportFiles(m_pConfig ? m_pConfig->GetScriptKind() : 0, true);
}

int CInstrumentSystemBase::OnOpenScripts(zEvent*) {
    if (InstrumentHooks().openScriptFiles) InstrumentHooks().openScriptFiles(m_pConfig ? m_pConfig->GetScriptKind() : 0);
    return 1;
}

// Serves three commands, so the hook is given the offset to tell them apart: id 309 with base 300
// gives 9. A null event gives 0.
int CInstrumentSystemBase::OnReportFileCommand(zEvent* event) {
    const int offset = event ? static_cast<int>(event->id) - GetCommandBase() : 0;
    if (InstrumentHooks().reportFileCommand) InstrumentHooks().reportFileCommand(m_pConfig ? m_pConfig->GetScriptKind() : 0, offset);
    return 1;
}

int CInstrumentSystemBase::OnReportFiles(zEvent*) {
    OpenReportFiles();
    return 1;
}

void CInstrumentSystemBase::AddController(std::shared_ptr<CInstrumentControllerBase> controller) {
    if (controller) m_Controllers.push_back(std::move(controller));
}

void CInstrumentSystemBase::AddServiceTestController(const ManualControlViewFactory& views, int kind, CScrCommTransport* transport) {
    if (InstrumentHooks().makeServiceTestController) {
        SServiceTestControllerMade made = InstrumentHooks().makeServiceTestController(*this, m_pEventLog, views, kind, transport);
        // Passed as a copy, not moved, because made.controller is read again below. The list's
        // share keeps the controller behind m_pSchedFrameController alive.
        AddController(made.controller);
        if (kind == 3) {
            m_pSchedController = made.testController;
            m_pSchedWizard = made.schedWizard;
            m_pSchedFrameController = made.controller.get();
        }
    }
    SubscribeServiceCommands();
}

// Creates the schedule and problem data through their hooks; a missing hook leaves the matching
// pointer as it was. Each file is then read if it exists, or written with defaults if not.
void CInstrumentSystemBase::LoadDiagnosticData() {
    if (!m_pConfig) return;
    const SInstrumentHooks& hooks = InstrumentHooks();
    // Both files live in the unit's hardware folder, which nothing has made on a first start.
    m_pConfig->GetScheduleFile().CreateFolder();
    // A file that does not exist yet is made with its defaults; one that cannot be is reported.
    const auto makeOrRead = [this](IInstrumentFileData& data, const CFileSpec& file) {
        if (file.Exists()) {
            data.Reload();
        } else if (!data.IsOpen() || !data.Save()) {
            LogError(CStr(FormatFromResource(res::IDS_INST_DIAG_FILE_NOT_SAVED) % GetDisplayName() % file.GetFullPath()));
        }
    };
    if (hooks.makeScheduleDiagnosticData) m_pScheduleData = hooks.makeScheduleDiagnosticData(m_pConfig->GetScheduleFile(), m_pConfig);
    if (m_pScheduleData) {
        makeOrRead(*m_pScheduleData, m_pConfig->GetScheduleFile());
        // Done whether the file was read or newly made.
        m_pScheduleData->CreateResultFolders();
    }
    if (hooks.makeProblemDiagnosticData)
        m_pProblemData = hooks.makeProblemDiagnosticData(m_pConfig->GetProblemDiagnosticFile(), m_pConfig);
    if (m_pProblemData) makeOrRead(*m_pProblemData, m_pConfig->GetProblemDiagnosticFile());
    // Only the callback is set here; the timer is not started.
    m_ScheduleTimer.SetCallback([this] { CheckSchedules(); });
}

// An installed hook replaces the built-in checker, it does not run in addition to it.
void CInstrumentSystemBase::CheckSchedules() {
    if (InstrumentHooks().checkSchedules)
        InstrumentHooks().checkSchedules(*this);
    else
        CheckUnitSchedules(*this);
}

int CInstrumentSystemBase::OnEditSchedule(zEvent*) {
    // Stopped before the dialog so that a timed check does not run on the data while it is being
    // edited.
    m_ScheduleTimer.Stop();
    if (!m_pScheduleData) return 1;
    // The dialog starts from what is on disk, not from values left in memory.
    m_pScheduleData->Reload();
    if (m_pScheduleData->RunEditDialog()) {
        m_pScheduleData->Save();
        // Checked after saving, so that the check sees the accepted schedule.
        CheckSchedules();
    } else {
        // Reading the file again discards the edits of a cancelled dialog.
        m_pScheduleData->Reload();
    }
    return 1;
}

int CInstrumentSystemBase::OnProblemDiagnostic(zEvent*) {
    if (!m_pProblemData) return 1;
    m_pProblemData->Reload();
    // Without the hook this is false, so the data is read back from the file and nothing is saved.
    const bool keep = InstrumentHooks().runProblemDiagnosticDialog &&
                      InstrumentHooks().runProblemDiagnosticDialog(*m_pProblemData, *this, m_pEventLog);
    if (keep) m_pProblemData->Save();
    else m_pProblemData->Reload();
    return 1;
}

// Logging comes before the removal because the text needs the unit's display name and the event
// log belongs to this system.
void CInstrumentSystemBase::Withdraw(bool closeWhenLast, bool log) {
    if (g_bWithdrawing) return;
    g_bWithdrawing = true;
    if (log) {
        const CStr text(FormatFromResource(res::IDS_INST_WITHDRAWN) % GetDisplayName());
        LogError(text, 2);
        if (m_pEventLog) {
            CTimeStamp now;
            m_pEventLog->LogMessageEvent(now, text, true);
        }
    }
    // No member is used after this call. The flag reset below it is file-level, so it does not
    // depend on this object still existing.
    StartupTypeOf(m_pConfig).RemoveSystem(this, closeWhenLast);
    g_bWithdrawing = false;
}
