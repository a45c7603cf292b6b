#pragma once
// Where each kind of document lives and how the user wants documents presented: the folder
// records of the 22 directory kinds, the user options of the .INI's "private" section with
// their menu commands, and the template data object of each data-object type.
// Settings are read and written through the defaults' .INI file (GetDefaults()).

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class CCoordSubset;
class CEventServer;
class CFileSelectorInfo;
class CReportListBase;
struct SInterruptQueue;
struct zEvent;

class CFileSubsystem {
public:
    enum : unsigned {
        CMD_USER_TYPE = 1092,
        CMD_RESTRICT_USER = 1093,
        CMD_UNRESTRICTED = 1094,
        CMD_UNRESTRICTED_EXPERT = 1095,
        CMD_SHOW_SPLASH = 1096,
        CMD_ALWAYS_OPEN_EDIT_VIEW = 1102,
        CMD_SHOW_CUP_PROPERTIES = 1103,
        CMD_SHOW_ASPHALT = 1104,
        CMD_BALANCE_PORT = 1105,
        CMD_SELECTIVE_ADSORPTION = 1106,
        CMD_SHOW_DEGAS_CONDITIONS = 1183,
        CMD_WARN_IF_NO_SHIELD = 1184,
    };
    enum EDestination : std::uint16_t { DEST_SCREEN = 0, DEST_PRINTER = 1, DEST_FILE = 2 };

    // The application's services the subsystem calls: the template objects (the first is the
    // sample template; null ends the list), the presentation password (true when passed), the
    // two option dialogs, the logged-on account's type, and the main frame's restrict-user state.
    struct SHooks {
        std::function<CCoordSubset*(const CFileSpec& spec, std::int32_t mode)> createSampleObject;
        std::function<CCoordSubset*(const CFileSpec& spec, std::int32_t mode)> createNextTemplateObject;
        std::function<bool(ui::HWND owner, int flag)> presentationPassword;
        std::function<void()> balancePortDialog;
        std::function<void()> selectiveAdsorptionDialog;
        std::function<bool()> isUserAccountTypeZero;
        std::function<void(bool restricted)> setRestrictedFrame;
    };

    explicit CFileSubsystem(const CStr& applicationName);
    virtual ~CFileSubsystem();
    CFileSubsystem(const CFileSubsystem&) = delete;
    CFileSubsystem& operator=(const CFileSubsystem&) = delete;

    virtual void InstallMenuHandlers(CEventServer& menuEvents);

    void SetHooks(SHooks hooks) { m_Hooks = std::move(hooks); }
    void RemoveDirectoryKinds(const std::set<std::int32_t>& kinds);
    void BuildDirectoryInfos();
    // Makes the template objects; 0 when one cannot be made or opened (none are kept then).
    std::int16_t CreateTypeSubsets();

    bool IsInitialised() const { return m_nInitialised != 0; }
    void SetInitialised(bool initialised) { m_nInitialised = initialised ? 1 : 0; }

    // Folders. An absent kind gives the static default record ("*.*", message 1944). The
    // selector updates the records it is handed (folder, status, sort).
    const CFileSelectorInfo& FindDirectoryInfo(std::int32_t kind) const;
    CFileSelectorInfo& FindDirectoryInfo(std::int32_t kind);
    const CFileSelectorInfo& FindDirectoryInfoForFileType(std::int32_t fileTypeId) const;
    CFileSelectorInfo& FindDirectoryInfoForFileType(std::int32_t fileTypeId);
    const CFileSelectorInfo& GetDirectoryInfoForType(std::int32_t category) const;
    CStr GetDirectoryForType(std::int32_t category) const;
    bool HasDirectoryInfo(std::int32_t kind) const;
    // The directory kind a file type's documents live in; 0 for none.
    static std::int32_t DirectoryKindOfFileType(std::int32_t fileTypeId);
    // Whether the folder a file of the type was chosen in becomes its directory kind's folder.
    // A user-defined report document (type 66) is kept in the scripts folder by default, but one
    // opened or saved elsewhere (a report received from someone) does not make that folder the
    // one whose scripts File > New User-Defined Report and the script lists offer.
    static bool RemembersFolderOfFileType(std::int32_t fileTypeId) { return fileTypeId != 66; }

    // Templates: type 0 or a type without a template gives the default (sample) object.
    CCoordSubset* GetTypeSubset(std::uint16_t typeId) const;
    std::uint16_t GetTemplateTypeOfFile(const CFileSpec& path) const;
    // Moves every template's sample numbering, in type order, past the names already taken in
    // the folder of `path` (each type from a copy of it; `path` itself is left as it is).
    void AdvanceSampleFileNames(const CFileSpec& path) const;

    // Report lists, one per file type, owned from registration on. A type keeps its first list:
    // false when `list` was not taken (it stays the caller's then).
    bool RegisterReportList(std::uint16_t fileTypeId, CReportListBase* list);
    CReportListBase* GetReportList(std::uint16_t fileTypeId) const;
    // Installed by the report model: makes a list the owner of its report types, empties it and
    // destroys it. Lists are taken only while one is installed, so none is ever leaked.
    using ReportListRelease = std::function<void(CReportListBase* list)>;
    static void SetReportListRelease(ReportListRelease release);

    // The idle job queue handed out to producers (the one made with the value 4).
    SInterruptQueue* GetIdleQueue() const { return m_IdleQueues[1].get(); }

    // Applications on the file manager's application-name list (the list alone answers: static,
    // so that reports ask without a subsystem).
    static std::int32_t GetApplicationTag(const CStr& applicationName);
    std::int32_t GetApplicationTagForType(std::int32_t typeId) const;

    // Options.
    void LoadSettings();
    void SaveSettings();
    bool IsShowSplash() const;
    bool IsAlwaysOpenEditView() const { return m_bAlwaysOpenEditView != 0; }
    std::int32_t GetUserType() const { return m_nUserType; }
    void SetUserType(std::int32_t type) { m_nUserType = type == 1 ? 1 : 0; }
    bool IsRestrictUser() const { return m_nRestrictUser != 0; }
    bool IsShowDegasConditions() const { return m_bShowDegasConditions != 0; }
    bool IsWarnIfNoShield() const { return m_bWarnIfNoShield != 0; }
    std::optional<std::uint8_t> GetShowCupProperties() const { return m_ShowCupProperties; }
    std::optional<std::uint8_t> GetShowAsphaltOption() const { return m_ShowAsphaltOption; }
    std::uint16_t GetReportDestination() const { return m_nReportDest; }
    std::uint16_t GetPrintDestination() const { return m_nPrintDest; }
    std::uint16_t GetListDestination() const { return m_nListDest; }
    std::uint16_t GetExportDestination() const { return m_nExportDest; }
    // The export options' .INI key keeps this setting in step; not written here.
    void SetExportDestination(std::uint16_t kind) { m_nExportDest = kind; }
    // Document windows: nonzero lists one fixed view; 1 opens on view 1. Neither is stored.
    std::uint16_t GetShortViewList() const { return m_nShortViewList; }
    void SetShortViewList(std::uint16_t value) { m_nShortViewList = value; }
    std::int32_t GetDefaultView() const { return m_nDefaultView; }
    void SetDefaultView(std::int32_t value) { m_nDefaultView = value; }
    // The editor container numbers untitled documents with it.
    std::int32_t& UntitledCounter() { return m_nUntitled; }

    // Menu handlers.
    int UpdateOptionMenu(zEvent* event);
    int OnPresentationCommand(zEvent* event);
    int OnToggleCommand(zEvent* event);
    int OnDialogCommand(zEvent* event);

private:
    std::uint16_t m_nInitialised = 0;
    std::map<std::int32_t, std::shared_ptr<CFileSelectorInfo>> m_DirectoryInfos;
    std::uint16_t m_nReportDest = 0;
    std::uint16_t m_nPrintDest = 0;
    std::uint16_t m_nListDest = 0;
    std::uint16_t m_nExportDest = 2;
    std::int32_t m_nUserType = 0;
    std::int32_t m_nRestrictUser = 0;
    CCoordSubset* m_pDefaultObject = nullptr;
    std::map<std::uint16_t, std::unique_ptr<CCoordSubset>> m_TypeTemplates;
    std::uint8_t m_bShowDegasConditions = 1;
    std::uint8_t m_bWarnIfNoShield = 1;
    std::uint8_t m_bAlwaysOpenEditView = 0;
    std::optional<std::uint8_t> m_ShowCupProperties;
    std::optional<std::uint8_t> m_ShowAsphaltOption;
    std::int32_t m_nUntitled = 0;
    std::uint16_t m_nShortViewList = 0;
    std::int32_t m_nDefaultView = 0;
    // Each list goes with the release that was installed when it was registered.
    std::map<std::uint16_t, std::unique_ptr<CReportListBase, ReportListRelease>> m_ReportLists;
    // Made with the values 2, 4 and 8; only 4 has producers.
    std::unique_ptr<SInterruptQueue> m_IdleQueues[3];
    SHooks m_Hooks;
};

// The program's file subsystem (null before start-up made it).
CFileSubsystem* GetFileSubsystem();
CFileSubsystem* SetFileSubsystem(CFileSubsystem* subsystem);

class CScopedFileSubsystem {
public:
    explicit CScopedFileSubsystem(CFileSubsystem* subsystem) : m_pPrevious(SetFileSubsystem(subsystem)) {}
    ~CScopedFileSubsystem() { SetFileSubsystem(m_pPrevious); }
    CScopedFileSubsystem(const CScopedFileSubsystem&) = delete;
    CScopedFileSubsystem& operator=(const CScopedFileSubsystem&) = delete;

private:
    CFileSubsystem* m_pPrevious;
};

// Whether the file's application name (attribute 0) is the text of an application-list item
// with `tag`.
bool IsFileOfApplicationTag(const CFileSpec& path, std::int32_t tag);

// The window resource id of an application kind: 1 gives 202, 2 gives 201, 4 gives 210, 5 to 8
// give 219 to 222, anything else 200.
std::int32_t MapKindToResourceId(std::int32_t kind);
