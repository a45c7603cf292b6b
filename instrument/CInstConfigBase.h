#pragma once
// The configuration of one unit as the PC knows it: number, serial, model, the keys of its
// .INI section, the files that belong to it, its busy and active states and the objects that
// listen to it. One object per configured unit, shared by everything that belongs to the unit.
// The unit's event log reads it through NInstLog::CUnit.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "instrument/CScrInstrumentSpecificLibraries.h"
#include "instrument/CScrReportIf.h"
#include "logging/instlog/NInstLog.h"

#include <cstdint>
#include <vector>

class CIniFile;
class CInstConfigData;
class CInstConfigNotify;
class CVHMenu;
struct zEvent;

class CInstConfigBase : public CScrReportIf, public CScrInstrumentSpecificLibraries, public NInstLog::CUnit {
public:
    static constexpr std::uint16_t kDiagnosticUnit = 0xFFFF;

    // `hardwareFolder`: the sub-folder name of the unit kind ("Hardware" when empty);
    // `sectionFormat`: the .INI section's name with "%d" for the unit number; `commandBase`:
    // the first command of unit 1, 0 when the configuration adds no menu command.
    CInstConfigBase(std::uint16_t unitNumber, const CStr& hardwareFolder, const CStr& sectionFormat, int commandBase);
    ~CInstConfigBase() override;
    CInstConfigBase(const CInstConfigBase&) = delete;
    CInstConfigBase& operator=(const CInstConfigBase&) = delete;

    // "Unit n: serial"; a new text on every call.
    virtual CStr GetDisplayName() const;
    virtual const CFileSpec& GetStateFileSpec() const { return m_StateFile; }
    virtual std::uint16_t GetBusy() const { return m_uiBusy; }
    virtual int GetScriptKind() const { return 0; }
    virtual void SetBusy();
    virtual void ClearBusy();
    virtual void SetBusyState(int ignored, bool on);
    virtual bool IsBusy(int = 0) const { return m_uiBusy != 0; }
    virtual void OpenConfiguration() {}

    // NInstLog::CUnit
    CStr GetName() const override { return m_Serial; }
    int GetUnitNumber() const override { return m_uiUnitNumber; }
    CStr GetHardwareFolder() const override { return m_HardwareFolder.GetFolderPath(); }
    CFileSpec GetStateFile() const override { return GetStateFileSpec(); }
    // Keeps an empty value empty.
    CStr ReadUnitKey(const CStr& key, const CStr& defaultText) const override;
    void WriteUnitKey(const CStr& key, const CStr& value) override;

    // At most 80 characters with the default; `ini` null reads the program's .INI; with
    // `keepEmpty` false an empty value gives the default.
    void ReadUnitKey(const CStr& key, CStr& text, const CStr& defaultText, const CIniFile* ini, bool keepEmpty) const;

    std::uint16_t GetUnitNumberValue() const { return m_uiUnitNumber; }
    const CStr& GetPort() const { return m_Port; }
    const CStr& GetModel() const { return m_Model; }
    const CStr& GetSection() const { return m_Section; }
    // The unit's own command block B.
    int GetCommandBase() const { return m_nCommandBase + 100 * m_uiUnitNumber - 100; }
    bool IsDemo() const;
    CFileSpec GetIniSpec() const;
    CFileSpec GetInfoFileSpec() const;
    // Held as read for the unit's link; never logged, shown or written back.
    const CStr& GetApiToken() const { return m_ApiToken; }
    std::uint32_t GetBackColor() const { return m_BackColor; }
    std::uint32_t GetForeColor() const { return m_ForeColor; }
    bool HasSessionChanged() const { return m_bSessionChanged != 0; }
    bool IsActive() const { return m_bActive; }

    void SetSessionId(std::uint32_t sessionId);
    void SetActive(bool on);
    void NotifyBusyChanged();
    void AddData(CInstConfigData* data);
    void RemoveData(CInstConfigData* data);
    void AddNotify(CInstConfigNotify* notify);
    void RemoveNotify(CInstConfigNotify* notify);
    void FillConfigPages(void* page);
    void ApplyConfigPages();
    // A warning and a calibration event when a real unit is not calibrated.
    void WarnIfNotCalibrated(NInstLog::CInstLogBase* eventLog, bool calibrated);

    // Texts the unit reports at start-up.
    CStr m_BootBlockText;
    CStr m_FirmwareText;
    const CStr& GetApplicationTitle() const { return m_AppTitle; }

    const CFileSpec& GetHardwareFolderSpec() const { return m_HardwareFolder; }
    const CFileSpec& GetFirmwareImage() const { return m_FirmwareImage; }
    const CFileSpec& GetCalibrationFile() const { return m_CalibrationFile; }
    const CFileSpec& GetCalibrationFolder() const { return m_CalibrationFolder; }
    const CFileSpec& GetCalibrationFileCopy() const { return m_CalibrationFileCopy; }
    const CFileSpec& GetConfigurationFile() const { return m_ConfigurationFile; }
    const CFileSpec& GetScheduleFile() const { return m_ScheduleFile; }
    const CFileSpec& GetProblemDiagnosticFile() const { return m_ProblemDiagnosticFile; }

private:
    int OnConfigurationCommand(zEvent* event);
    void BuildFileSpecs(const CStr& hardwareFolder);
    // The serial as a file-name stem: no separators, ".." or control characters.
    CStr FileStem() const;

    std::uint16_t m_uiUnitNumber;
    int m_nCommandBase;
    CStr m_Serial;
    CStr m_Model;
    CStr m_Port;
    CStr m_ApiToken;
    std::uint32_t m_BackColor = 0xFFFFFF;
    std::uint32_t m_ForeColor = 0;
    CStr m_AppTitle;
    int m_bSessionChanged = 0;
    CStr m_Section;
    CFileSpec m_HardwareFolder;
    CFileSpec m_FirmwareImage;
    CFileSpec m_StateFile;
    CFileSpec m_CalibrationFile;
    CFileSpec m_CalibrationFolder;
    CFileSpec m_CalibrationFileCopy;
    CFileSpec m_ConfigurationFile;
    CFileSpec m_ScheduleFile;
    CFileSpec m_ProblemDiagnosticFile;
    std::uint16_t m_uiBusy = 0;
    std::vector<CInstConfigData*> m_Data;
    std::vector<CInstConfigNotify*> m_Notify;
    bool m_bActive = false;
    CVHMenu* m_pSubscribedMenu = nullptr;
};
