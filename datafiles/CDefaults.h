#pragma once
// The application's defaults: where the program and its .INI file are, the .INI access object
// every subsystem reads its settings through, the report logo and style files, the file
// pattern of each data-object type, and service mode.
//
// The .INI folder is recorded in the registry under
// "SOFTWARE\Varnholtronic\<program base name>\documents\", one value per installation named by
// the program's folder; the per-user root is asked first, then the machine root, then the user.
//
// Service mode is switched on by menu command 1097 behind the service access code, and ends by
// itself 262800 s later (measured on the monotonic clock, checked by the main window's timer 12)
// or by the command again; "StartServiceMode" in the .INI keeps it on for the whole run. The
// access code is a setting ([private] "ServiceAccessCodeHash") held only as a salted hash.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

class CEventServer;
class CIniFile;
struct zEvent;

namespace sys {
enum class RegistryRoot;
}

class CDefaults {
public:
    enum : unsigned {
        CMD_REPORT_STYLE = 1031,
        CMD_SERVICE_MODE = 1097,
        SERVICE_TIMER_ID = 12,
        SERVICE_TIMER_PERIOD_MS = 60000,
    };
    static constexpr std::int64_t kServiceModeSeconds = 262800;  // 73 hours

    // Asks for the service access code: nonzero when granted. `check` tells whether an entry
    // is the code; the prompt keeps asking until it is, or the user gives up.
    using AccessCodePrompt = std::function<bool(ui::HWND owner, const CStr& title, const std::function<bool(const CStr&)>& check)>;

    // An empty spec takes the running program's file.
    explicit CDefaults(const CFileSpec& programSpec = CFileSpec());
    virtual ~CDefaults();
    CDefaults(const CDefaults&) = delete;
    CDefaults& operator=(const CDefaults&) = delete;

    bool IsValid() const { return m_bValid != 0; }
    // Only for a valid object.
    CIniFile& GetIniFile() const { return *m_pIniFile; }
    CFileSpec GetIniSpec() const { return m_IniSpec; }
    CFileSpec GetIniFolder() const;
    CFileSpec GetProgramSpec() const { return m_ProgramSpec; }
    // The .INI folder's "<program base name>.SMP": the sample template.
    CFileSpec GetDefaultSampleSpec() const;
    static CStr GetFilePatternForDataType(int typeId);

    // The report logo ("vhtlogo.emf" in the program's folder) and report style ("reportstyle.dta"
    // in the .INI folder) that report building uses.
    const CStr& GetReportLogoPath() const { return m_ReportLogoPath; }
    const CStr& GetReportStylePath() const { return m_ReportStylePath; }

    bool IsServiceMode() const { return m_bServiceMode != 0; }
    void InstallMenuHandlers(CEventServer& menuEvents);
    int OnServiceModeCommand(zEvent* event);
    int OnReportStyleCommand(zEvent* event);
    int OnMenuUpdate(zEvent* event);
    // The main window's timer 12.
    void OnServiceTimer();
    void SaveUnitSelections();

    // The service access code: whether `entry` is it (constant-time comparison of salted
    // hashes), and setting a new one (only its hash is stored). Neither logs nor shows the code.
    bool CheckServiceAccessCode(const CStr& entry) const;
    bool SetServiceAccessCode(const CStr& code);
    // The presentation password of the options menu, kept as a salted hash
    // ([private] "OptionPresentationPasswordHash"). A clear value of an older version
    // ("OptionPresentationPassword") still passes the check until the next definition replaces
    // it; with neither, only an empty entry passes. Defining an empty password removes both.
    // Neither logs nor shows the password.
    bool CheckPresentationPassword(const CStr& entry) const;
    bool SetPresentationPassword(const CStr& password);

    // Hooks of the application shell: the access-code prompt (by default a small dialog run
    // through the modal-interaction service) and the report-style dialog (none by default).
    void SetAccessCodePrompt(AccessCodePrompt prompt) { m_Prompt = std::move(prompt); }
    void SetReportStyleDialog(std::function<void()> open) { m_ReportStyleDialog = std::move(open); }

private:
    void EndServiceMode();

    std::uint16_t m_bValid = 0;
    std::unique_ptr<CIniFile> m_pIniFile;
    CFileSpec m_ProgramSpec;
    CFileSpec m_IniSpec;
    std::uint8_t m_bServiceMode = 0;
    bool m_bExpires = false;  // switched on by the command, not kept on by the .INI
    std::int32_t m_nServiceTimer = 0;
    std::int64_t m_nServiceStart = 0;           // seconds since 1970, for display and audit
    std::int64_t m_nServiceStartMonotonic = 0;  // nanoseconds, decides the end
    CStr m_ReportLogoPath;
    CStr m_ReportStylePath;
    AccessCodePrompt m_Prompt;
    std::function<void()> m_ReportStyleDialog;
};

// The .INI file of the program: the folder recorded in the registry (per-user root, then the
// machine root) holding "<base name>.ini", else the one the user picks; empty when none.
CFileSpec FindIniFile(CFileSpec programSpec);
CFileSpec ReadIniFolderFromRegistry(sys::RegistryRoot root, const CFileSpec& programSpec, const CStr& iniFileName);
void WriteIniFolderToRegistry(const CFileSpec& programSpec, const CFileSpec& iniSpec);
// The registry key for a program: "SOFTWARE\Varnholtronic\<base name>\documents\".
CStr IniRegistryKey(const CFileSpec& programSpec);

// The known folders by their identifiers ("{FDD39AD0-238F-46AF-ADB4-6C85480369C7}" Documents,
// "{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}" Desktop); an empty spec for any other.
CFileSpec GetKnownFolder(const CStr& folderId);

// The program's defaults (null before start-up made them).
CDefaults* GetDefaults();
// Puts `defaults` in force; answers the one in force before.
CDefaults* SetDefaults(CDefaults* defaults);

// Puts a defaults object in force for the scope's lifetime (tests), restoring the previous one.
class CScopedDefaults {
public:
    explicit CScopedDefaults(CDefaults* defaults) : m_pPrevious(SetDefaults(defaults)) {}
    ~CScopedDefaults() { SetDefaults(m_pPrevious); }
    CScopedDefaults(const CScopedDefaults&) = delete;
    CScopedDefaults& operator=(const CScopedDefaults&) = delete;

private:
    CDefaults* m_pPrevious;
};
