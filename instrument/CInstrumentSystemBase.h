#pragma once
// The PC's side of one configured unit, independent of the product: the unit's configuration
// and event log, its window controllers, its popup menu in the main menu with the commands
// every product shares (active flag, calibration load and save, the service and schedule
// commands) and the diagnostic data the schedule checker works on. Everything runs on the GUI
// thread.

#include "foundation/CSoftTimer.h"
#include "foundation/CStr.h"
#include "instrument/InstrumentHooks.h"

#include <cstdint>
#include <memory>
#include <vector>

class CConfigIdleNotifier;
class CFileSpec;
class CInstConfigBase;
class CInstLog;
class CInstrumentComBase;
class CInstrumentControllerBase;
class CCommPhysicalTCP;
class CVHMenu;
struct zEvent;

class CInstrumentSystemBase {
public:
    // Offsets of the unit's command block B that the base answers.
    enum : int {
        CMD_TOGGLE_ACTIVE = 0,
        CMD_CONFIGURATION = 3,
        CMD_OPEN_SCRIPTS = 6,
        CMD_REPORT_SAMPLES = 8,
        CMD_EXPORT_FILES = 9,
        CMD_LIST_SCRIPTS = 10,
        CMD_REPORT_FILES = 19,
        CMD_EDIT_SCHEDULE = 20,
        CMD_PROBLEM_DIAGNOSTIC = 21,
        CMD_LOAD_CALIBRATION = 90,
        CMD_SAVE_CALIBRATION = 91,
    };

    // Attaches itself to `com`.
    explicit CInstrumentSystemBase(CInstrumentComBase* com);
    virtual ~CInstrumentSystemBase();
    CInstrumentSystemBase(const CInstrumentSystemBase&) = delete;
    CInstrumentSystemBase& operator=(const CInstrumentSystemBase&) = delete;

    // The unit's popup (caption "Unit n") at position `position` of the main menu bar, and its
    // command subscriptions.
    virtual void InsertMenu(unsigned unitNumber, int position, std::uint16_t menuId);
    virtual void RemoveMenu(int position);
    virtual void LoadCalibration(const CFileSpec& file) { (void)file; }
    virtual void SaveCalibration(const CFileSpec& file) { (void)file; }
    // The unit's printout for the information file, appended to `out`.
    virtual void WriteReport(CStr& out) { (void)out; }
    virtual void OpenReportFiles();
    virtual void UpdateMenu();

    // Keeps the configuration, makes the event log and the idle notifier, records the start-up
    // type of the configuration and loads the diagnostic data when the user-diagnostic folder
    // is registered.
    void AttachConfig(const std::shared_ptr<CInstConfigBase>& config, int startupType);
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    const std::shared_ptr<CInstLog>& GetEventLog() const { return m_pEventLog; }
    CInstrumentComBase* GetComBase() const { return m_pCom; }
    CStr GetDisplayName() const;
    // The unit's command block B (0 without a configuration).
    int GetCommandBase() const;

    // Logs the withdrawal (when `log`) and hands the system to its start-up type for removal.
    // A withdrawal asked for while another one runs is dropped.
    void Withdraw(bool closeWhenLast, bool log);

    void AddController(std::shared_ptr<CInstrumentControllerBase> controller);
    const std::vector<std::shared_ptr<CInstrumentControllerBase>>& GetControllers() const { return m_Controllers; }
    void AddServiceTestController(const ManualControlViewFactory& views, int kind, CScrCommTransport* transport);
    CServiceTestController* GetScheduleController() const { return m_pSchedController; }
    CSchedDiagWizard* GetSchedDiagWizard() const { return m_pSchedWizard; }
    // The frame controller of the scheduled-diagnostic run (service-test kind 3).
    CInstrumentControllerBase* GetScheduleFrameController() const { return m_pSchedFrameController; }

    void SubscribeServiceCommands();
    void UnsubscribeServiceCommands();
    bool AreServiceCommandsSubscribed() const { return m_bServiceCommands; }

    void LoadDiagnosticData();
    IScheduleDiagnosticData* GetScheduleData() const { return m_pScheduleData.get(); }
    IProblemDiagnosticData* GetProblemData() const { return m_pProblemData.get(); }
    CSoftTimer& GetScheduleTimer() { return m_ScheduleTimer; }
    // The start-time schedule checker (through its hook).
    void CheckSchedules();

    // The information file beside the calibration: a header and the unit's report, UTF-16.
    // False (message 2596 shown) when it could not be written.
    bool WriteInfoFile();

    // Reads the unit's link settings ("Model", "Serial", "TCPAddr" of its section, "PCIP" of
    // "private"), writes them back and hands them to the TCP layer; a non-empty `modelOverride`
    // is sent instead of the stored model.
    void SetupTcpLink(const CStr& defaultModel, CCommPhysicalTCP* tcp, const CStr& modelOverride);

    // The command handlers (answer handled).
    int OnToggleActive(zEvent* event);
    int OnUpdateMenu(zEvent* event);
    int OnLoadCalibrationCommand(zEvent* event);
    int OnSaveCalibrationCommand(zEvent* event);
    int OnOpenScripts(zEvent* event);
    int OnReportFileCommand(zEvent* event);
    int OnReportFiles(zEvent* event);
    int OnEditSchedule(zEvent* event);
    int OnProblemDiagnostic(zEvent* event);

protected:
    // The menu the system's subscriptions are on, while it is still the main window's.
    CVHMenu* SubscribedMenu() const;
    // The popup's shared commands (on/off, calibration load and save) on the main menu, and
    // their removal with the service commands: for systems that put their popup elsewhere.
    void SubscribeUnitCommands();
    void RemoveUnitSubscriptions();
    // Empties the controller list (their frames close) while what they show still stands.
    void ReleaseControllers() { m_Controllers.clear(); }

private:
    void RemoveSubscriptions(std::int32_t code);

    CInstrumentComBase* m_pCom;
    std::shared_ptr<CInstLog> m_pEventLog;
    std::vector<std::shared_ptr<CInstrumentControllerBase>> m_Controllers;
    bool m_bServiceCommands = false;
    std::unique_ptr<IProblemDiagnosticData> m_pProblemData;
    std::unique_ptr<IScheduleDiagnosticData> m_pScheduleData;
    CSoftTimer m_ScheduleTimer;
    CServiceTestController* m_pSchedController = nullptr;
    CSchedDiagWizard* m_pSchedWizard = nullptr;
    CInstrumentControllerBase* m_pSchedFrameController = nullptr;
    std::unique_ptr<CConfigIdleNotifier> m_pIdleNotifier;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    CVHMenu* m_pMenu = nullptr;  // where the subscriptions were made
};
