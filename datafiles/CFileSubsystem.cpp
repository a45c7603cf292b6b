/*
 * Keeps the program's document folders, user options, template objects and report lists, and ties
 * them to the .INI file and the option menu. The constructor only reserves the directory kinds;
 * RemoveDirectoryKinds may then drop some, and BuildDirectoryInfos makes the records for the rest
 * and loads the settings. Folder lookups run from category to file type to directory kind to
 * record, and end at the shared default record when a step finds nothing. Menu commands change the
 * members and write the .INI at once, while UpdateOptionMenu brings the check marks in line with
 * them. The destructor saves the settings again before it lets go of the objects.
 */
#include "datafiles/CFileSubsystem.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/SInterruptQueue.h"
#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/COptionKeyNotify.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <array>
#include <vector>

namespace {

// Holds the one release function for the whole program. Being a function-local static, it is
// constructed on first use, so SetReportListRelease may run before a subsystem exists.
CFileSubsystem::ReportListRelease& ReleaseOf() {
    static CFileSubsystem::ReportListRelease release;
    return release;
}

// The slot does not own the subsystem: replacing the pointer destroys nothing, so whoever made the
// object must also delete it.
CFileSubsystem*& SubsystemSlot() {
    static CFileSubsystem* subsystem = nullptr;
    return subsystem;
}

// `kind` is the key into m_DirectoryInfos; the other four fields go straight into the
// CFileSelectorInfo constructor in BuildDirectoryInfos.
struct SDirectoryKindRow {
    std::int32_t kind;
    const char16_t* section;
    const char16_t* subFolder;
    const char16_t* filter;
    std::int32_t folderMessage;
};

// A new kind needs a row here and an entry in both kLoadOrder and kSaveOrder. Without the row
// BuildDirectoryInfos erases it; without the order entries its record is built but LoadSettings
// and SaveSettings pass it by. The three array sizes have to grow together.
constexpr std::array<SDirectoryKindRow, 22> kDirectoryKinds{{
    {1, u"SampleDirectoryInfo", u"data", u"*.SMP", 1944},
    {2, u"MethodDirectoryInfo", u"param", u"*.MTH", 1944},
    {3, u"ScriptDirectoryInfo", u"service", u"*.KRX", 2063},
    {4, u"ScriptUserDiagDirectoryInfo", u"service\\userdiag", u"*.KRX", 2063},
    {5, u"ScriptTemplateDirectoryInfo", u"service\\template", u"*.KRX", 2063},
    {6, u"TemplateDirectoryInfo", u"service\\template", u"*.*", 1944},
    {7, u"ParamDirectoryInfo", u"param", u"*.*", 1945},
    {8, u"ZTableDirectoryInfo", u"", u"*.*", 1951},
    {9, u"LibraryDirectoryInfo", u"Libraries", u"*.*", 1943},
    {10, u"StartDirectoryInfo", u"data", u"*.PDF", 1947},
    {11, u"ReferenceDirectoryInfo", u"referenc", u"*.REF", 1949},
    {12, u"DeveloperDirectoryInfo", u"param", u"*.*", 1945},
    {13, u"ImportDirectoryInfo", u"data", u"*.*", 1945},
    {14, u"ExportDirectoryInfo", u"data", u"*.*", 1945},
    {15, u"ConvertDirectoryInfo", u"data", u"*.MGD", 1952},
    {16, u"UserPythonScriptDirectoryInfo", u"scripts", u"*.PY", 1941},
    {17, u"ProbDiagDirectoryInfo", u"", u"*.zip", 1940},
    {18, u"MassSpecDirectoryInfo", u"", u"", 3317},
    {19, u"RepositoryDirectoryInfo", u"", u"*.*", 1945},
    {20, u"BasicModeExportDataDirInfo", u"", u"*.*", 1950},
    {21, u"SPCDirectoryInfo", u"spc", u"*.SPC", 1954},
    {22, u"NotebookDirectoryInfo", u"data\\notebooks", u"*.NBK", 1945},
}};

// The order the records load and save in.
constexpr std::array<std::int32_t, 22> kLoadOrder{1, 15, 2, 3, 4, 5, 10, 18, 12, 21, 22, 7, 11, 6, 13, 14, 19, 20, 8, 9, 16, 17};
// Holds the same 22 kinds as kLoadOrder, but 21 and 22 come last here, whereas loading takes them
// right after 12.
constexpr std::array<std::int32_t, 22> kSaveOrder{1, 15, 2, 3, 4, 5, 10, 18, 12, 7, 11, 6, 13, 14, 19, 20, 8, 9, 16, 17, 21, 22};


// Null while there are no defaults or they are not valid, so callers test the result before use.
// The pointer refers to the file inside the defaults object and is fetched afresh for each access
// instead of being kept.
CIniFile* Ini() {
    CDefaults* defaults = GetDefaults();
    return defaults && defaults->IsValid() ? &defaults->GetIniFile() : nullptr;
}

// Without an .INI file the default comes back unchanged, which lets LoadSettings run and give
// every option its default value.
int ReadPrivate(const char16_t* key, int defaultValue) {
    int value = defaultValue;
    if (CIniFile* ini = Ini()) ini->GetInt(CIniFile::SECTION_PRIVATE, key, value, defaultValue);
    return value;
}

// Does nothing without an .INI file: the change then lives only in the member that the caller has
// set.
void WritePrivate(const char16_t* key, int value) {
    if (CIniFile* ini = Ini()) ini->SetInt(CIniFile::SECTION_PRIVATE, key, value);
}

// An option that stays absent until the .INI holds it; a nonzero value also sets its flag.
void ReadOptionalIniFlag(const char16_t* key, int flag, std::optional<std::uint8_t>& option) {
    // -1 stands for "key not there", so a stored -1 also counts as absent. A stored 0 makes the
    // option present but off, and a stored 5 makes it present with the value 1 and sets the flag.
    const int value = ReadPrivate(key, -1);
    if (value == -1) return;
    option = value != 0 ? 1 : 0;
    if (value != 0) SetOptionFlag(flag);
}

// Null when there is no main window; Check accepts that, but direct calls on the menu need their
// own test.
ui::Menu* MainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? main->GetMenu() : nullptr;
}

// MF_UNCHECKED is 0, so leaving out MF_CHECKED removes the mark.
void Check(ui::Menu* menu, unsigned id, bool on) {
    if (menu) menu->CheckMenuItem(id, ui::MF_BYCOMMAND | (on ? ui::MF_CHECKED : 0u));
}

CFileSelectorInfo& EmptyRecord() { return CFileSelectorInfo::GetDefaultRecord(); }

} // namespace

CFileSubsystem* GetFileSubsystem() { return SubsystemSlot(); }

// Returns the subsystem that was installed before, which CScopedFileSubsystem puts back when it
// goes out of scope. Scopes therefore have to end in the reverse order of their creation.
CFileSubsystem* SetFileSubsystem(CFileSubsystem* subsystem) {
    CFileSubsystem* previous = SubsystemSlot();
    SubsystemSlot() = subsystem;
    return previous;
}

// The queues get the values 2, 4 and 8 (2 << 0, 2 << 1, 2 << 2), and GetIdleQueue hands out index
// 1, the one with 4. The directory kinds are entered with null records: HasDirectoryInfo already
// answers true for them, but FindDirectoryInfo gives the default record until BuildDirectoryInfos
// has run.
CFileSubsystem::CFileSubsystem(const CStr& applicationName) {
    for (int i = 0; i < 3; ++i) m_IdleQueues[i].reset(CreateInterruptQueue(2 << i));
    CFileManager::CreateInstance(applicationName);
    for (const SDirectoryKindRow& row : kDirectoryKinds) m_DirectoryInfos[row.kind] = nullptr;
}

// The order matters. The idle queues go first, and the settings are saved while the directory
// records still exist, which also needs the defaults to be alive. m_pDefaultObject points into the
// templates, so it is cleared before they are destroyed. The file manager made by the constructor
// goes last.
CFileSubsystem::~CFileSubsystem() {
    for (auto& queue : m_IdleQueues) queue.reset();
    SaveSettings();
    m_ReportLists.clear();
    m_pDefaultObject = nullptr;
    m_TypeTemplates.clear();
    CFileManager::DeleteInstance();
}

// Has its use between construction and BuildDirectoryInfos, which makes records only for the keys
// still in the map. Kinds that are not in the map are ignored.
void CFileSubsystem::RemoveDirectoryKinds(const std::set<std::int32_t>& kinds) {
    for (std::int32_t kind : kinds) m_DirectoryInfos.erase(kind);
}

// Each call replaces the records, so references obtained earlier from FindDirectoryInfo must not
// be used afterwards. LoadSettings has to come after the loop because it fills only records that
// exist.
void CFileSubsystem::BuildDirectoryInfos() {
    for (auto it = m_DirectoryInfos.begin(); it != m_DirectoryInfos.end();) {
        const SDirectoryKindRow* found = nullptr;
        for (const SDirectoryKindRow& row : kDirectoryKinds)
            if (row.kind == it->first) found = &row;
        if (!found) {
            // erase returns the next element, so this path must not advance the iterator again.
            it = m_DirectoryInfos.erase(it);
            continue;
        }
        it->second = std::make_shared<CFileSelectorInfo>(found->section, found->subFolder, found->filter, 0, found->folderMessage);
        ++it;
    }
    LoadSettings();
    m_nInitialised = 1;
}

// Both a missing key and a key whose record is not built yet end at the default record, so the
// reference is valid in either case. HasDirectoryInfo tells whether the kind is in the map.
const CFileSelectorInfo& CFileSubsystem::FindDirectoryInfo(std::int32_t kind) const {
    auto it = m_DirectoryInfos.find(kind);
    return it != m_DirectoryInfos.end() && it->second ? *it->second : EmptyRecord();
}

CFileSelectorInfo& CFileSubsystem::FindDirectoryInfo(std::int32_t kind) {
    auto it = m_DirectoryInfos.find(kind);
    return it != m_DirectoryInfos.end() && it->second ? *it->second : EmptyRecord();
}

bool CFileSubsystem::HasDirectoryInfo(std::int32_t kind) const { return m_DirectoryInfos.count(kind) != 0; }

// Several file types share one folder: types 4 and 45 both give kind 7, the "param" folder with
// "*.*", while 44 and 63 give kind 22, the notebooks. The result 0 is not a key in
// kDirectoryKinds; the callers turn it into the default record.
std::int32_t CFileSubsystem::DirectoryKindOfFileType(std::int32_t id) {
    switch (id) {
    case 1: return 1;
    case 2: return 2;
    case 4: case 5: case 6: case 8: case 9: case 12: case 13: case 16: case 17: case 45: return 7;
    case 7: return 21;
    case 14: case 28: case 29: case 31: case 32: return 10;
    case 19: case 20: case 21: case 24: case 25: case 26: return 3;
    case 35: case 36: case 66: return 16;
    case 44: case 63: return 22;
    case 53: return 11;
    case 57: case 58: case 59: case 60: case 61: return 18;
    default: return 0;
    }
}

const CFileSelectorInfo& CFileSubsystem::FindDirectoryInfoForFileType(std::int32_t fileTypeId) const {
    const std::int32_t kind = DirectoryKindOfFileType(fileTypeId);
    return kind == 0 ? EmptyRecord() : FindDirectoryInfo(kind);
}

CFileSelectorInfo& CFileSubsystem::FindDirectoryInfoForFileType(std::int32_t fileTypeId) {
    const std::int32_t kind = DirectoryKindOfFileType(fileTypeId);
    return kind == 0 ? EmptyRecord() : FindDirectoryInfo(kind);
}

// No shell libraries on this platform: a category's folder is always its file type's record.
const CFileSelectorInfo& CFileSubsystem::GetDirectoryInfoForType(std::int32_t category) const {
    return FindDirectoryInfoForFileType(CFileTypeData().FindByCategory(category).typeId);
}

// Goes through GetBrowseLocation rather than GetFolder, so a record that names a library file
// yields the library path.
CStr CFileSubsystem::GetDirectoryForType(std::int32_t category) const {
    return GetDirectoryInfoForType(category).GetBrowseLocation();
}

CCoordSubset* CFileSubsystem::GetTypeSubset(std::uint16_t typeId) const {
    if (typeId == 0) return m_pDefaultObject;
    auto it = m_TypeTemplates.find(typeId);
    return it != m_TypeTemplates.end() ? it->second.get() : m_pDefaultObject;
}

// Searches in ascending type order and returns the first template whose file is `path`. The 0 for
// "no template" can be passed on to GetTypeSubset, which answers it with the default object.
std::uint16_t CFileSubsystem::GetTemplateTypeOfFile(const CFileSpec& path) const {
    for (const auto& [type, object] : m_TypeTemplates)
        if (object && object->GetFileSpec() == path) return type;
    return 0;
}

void CFileSubsystem::AdvanceSampleFileNames(const CFileSpec& path) const {
    for (const auto& entry : m_TypeTemplates) {
        CFileSpec copy(path);
        MakeNextSampleFileNameFor(copy, entry.first);
    }
}

bool CFileSubsystem::RegisterReportList(std::uint16_t fileTypeId, CReportListBase* list) {
    // All refusals come before the unique_ptr is made. If it were built first, a refused list
    // would be destroyed on return although the caller still owns it.
    if (!list || !ReleaseOf() || m_ReportLists.count(fileTypeId)) return false;
    // Stores a copy of the current release with the list, so a later SetReportListRelease does not
    // change how this list is destroyed.
    m_ReportLists.emplace(fileTypeId, std::unique_ptr<CReportListBase, ReportListRelease>(list, ReleaseOf()));
    return true;
}

CReportListBase* CFileSubsystem::GetReportList(std::uint16_t fileTypeId) const {
    const auto it = m_ReportLists.find(fileTypeId);
    return it == m_ReportLists.end() ? nullptr : it->second.get();
}

void CFileSubsystem::SetReportListRelease(ReportListRelease release) { ReleaseOf() = std::move(release); }

// Works in two stages: all objects are created and checked first, and only then are they
// registered and stored. A failure thus leaves the file manager's registrations and
// m_TypeTemplates untouched.
std::int16_t CFileSubsystem::CreateTypeSubsets() {
    CDefaults* defaults = GetDefaults();
    if (!defaults || !m_Hooks.createSampleObject) return 0;
    const CFileSpec spec = defaults->GetDefaultSampleSpec();
    std::vector<std::unique_ptr<CCoordSubset>> collected;
    std::unique_ptr<CCoordSubset> first(m_Hooks.createSampleObject(spec, 3));
    if (!first) return 0;
    // A template whose file is not on disk yet is saved here, ahead of the IsOpen check that
    // decides whether the whole set is kept.
    auto makeFile = [](CCoordSubset& object) {
        if (!object.GetFileSpec().Exists()) object.SaveAs(CFileSpec());
    };
    makeFile(*first);
    collected.push_back(std::move(first));
    if (m_Hooks.createNextTemplateObject) {
        while (CCoordSubset* next = m_Hooks.createNextTemplateObject(spec, 3)) {
            // The vector takes ownership before makeFile runs, so the object is released even if
            // saving throws.
            collected.emplace_back(next);
            makeFile(*next);
        }
    }
    for (const auto& object : collected)
        if (!object->IsOpen()) return 0;  // every collected object is destroyed with the vector
    // Taken before the loop below empties the vector. Moving a unique_ptr leaves the object itself
    // at the same address.
    m_pDefaultObject = collected.front().get();
    for (auto& object : collected) {
        const std::uint16_t type = object->GetSubsetId();
        // Registration has to precede the move in the next statement, since `object` is null after
        // it.
        if (CFileManager* manager = CFileManager::GetInstance()) manager->RegisterTypeTemplate(object->GetFileSpec(), type);
        m_TypeTemplates[type] = std::move(object);
    }
    return 1;
}

// The text must match the list item exactly. A result of 0 covers both an unknown name and a
// missing file manager.
std::int32_t CFileSubsystem::GetApplicationTag(const CStr& applicationName) {
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager) return 0;
    for (const SFAttrItem& item : manager->GetApplicationItems())
        if (item.text.Compare(applicationName) == 0) return static_cast<std::int32_t>(item.tag);
    return 0;
}

std::int32_t MapKindToResourceId(std::int32_t kind) {
    switch (kind) {
    case 1: return 202;
    case 2: return 201;
    case 4: return 210;
    case 5: return 219;
    case 6: return 220;
    case 7: return 221;
    case 8: return 222;
    default: return 200;
    }
}

std::int32_t CFileSubsystem::GetApplicationTagForType(std::int32_t typeId) const {
    CFileManager* manager = CFileManager::GetInstance();
    return manager ? GetApplicationTag(manager->GetApplicationName(typeId)) : 0;
}

void CFileSubsystem::LoadSettings() {
    // Only a stored 1 gives user type 1; a stored 2, for example, loads as 0. RestrictUser differs
    // in that any nonzero value counts as 1.
    m_nUserType = ReadPrivate(u"UserType", 0) == 1 ? 1 : 0;
    m_nRestrictUser = ReadPrivate(u"RestrictUser", 0) != 0 ? 1 : 0;
    m_bShowDegasConditions = ReadPrivate(u"ShowDegasConditions", 1) != 0;
    m_bWarnIfNoShield = ReadPrivate(u"WarnIfNoShield", 1) != 0;
    m_bAlwaysOpenEditView = ReadPrivate(u"AlwaysOpenEditView", 0) != 0;
    ReadOptionalIniFlag(u"ShowCupProperties", OPTION_SHOW_CUP_PROPERTIES, m_ShowCupProperties);
    ReadOptionalIniFlag(u"ShowAsphaltOption", OPTION_SHOW_ASPHALT, m_ShowAsphaltOption);

    if (CIniFile* ini = Ini()) {
        // The .INI folder is passed twice: as the base for a record without a stored directory,
        // and as the fallback when the stored folder cannot be used.
        const CFileSpec iniFolder = GetDefaults()->GetIniFolder();
        for (std::int32_t kind : kLoadOrder) {
            auto it = m_DirectoryInfos.find(kind);
            if (it != m_DirectoryInfos.end() && it->second) it->second->LoadFromIni(*ini, iniFolder.GetFolderPath(), iniFolder);
        }
    }

    // Keeps the destinations within EDestination (0 to 2). For ExportDest a missing key gives the
    // default 2, but an out-of-range value such as 7 gives 0.
    auto destination = [](const char16_t* key, int defaultValue) -> std::uint16_t {
        const int value = ReadPrivate(key, defaultValue);
        return value >= 0 && value <= 2 ? static_cast<std::uint16_t>(value) : 0;
    };
    m_nReportDest = destination(u"ReportDest", 0);
    m_nListDest = destination(u"ListDest", 0);
    m_nPrintDest = destination(u"PrintDest", 0);
    m_nExportDest = destination(u"ExportDest", 2);
}

void CFileSubsystem::SaveSettings() {
    CIniFile* ini = Ini();
    if (!ini) return;
    WritePrivate(u"UserType", m_nUserType);
    WritePrivate(u"RestrictUser", m_nRestrictUser);
    WritePrivate(u"ShowDegasConditions", m_bShowDegasConditions);
    WritePrivate(u"WarnIfNoShield", m_bWarnIfNoShield);
    WritePrivate(u"AlwaysOpenEditView", m_bAlwaysOpenEditView);
    // An option that is still absent is not written, because ReadOptionalIniFlag would find the
    // key next time and treat the option as present.
    if (m_ShowCupProperties) WritePrivate(u"ShowCupProperties", *m_ShowCupProperties);
    if (m_ShowAsphaltOption) WritePrivate(u"ShowAsphaltOption", *m_ShowAsphaltOption);
    for (std::int32_t kind : kSaveOrder) FindDirectoryInfo(kind).SaveToIni(*ini);
    WritePrivate(u"ReportDest", m_nReportDest);
    WritePrivate(u"PrintDest", m_nPrintDest);
    WritePrivate(u"ListDest", m_nListDest);
    WritePrivate(u"ExportDest", m_nExportDest);
}

// The splash setting has no member: it is read from the .INI on each call, and for that reason
// SaveSettings does not write it.
bool CFileSubsystem::IsShowSplash() const { return ReadPrivate(u"ShowSplash", 0) == 1; }

// The two middle numbers are the first and last command id. The four presentation commands (1092
// to 1095) and the two dialogs (1105 and 1106) each form a closed range, whereas the toggle ids
// are scattered and are subscribed one by one. A new toggle needs an entry in this list and a case
// in OnToggleCommand.
void CFileSubsystem::InstallMenuHandlers(CEventServer& menuEvents) {
    menuEvents.Subscribe(this, CEventServer::EV_MENU_UPDATE, 0, 0, &CFileSubsystem::UpdateOptionMenu);
    menuEvents.Subscribe(this, CEventServer::EV_COMMAND, CMD_USER_TYPE, CMD_UNRESTRICTED_EXPERT, &CFileSubsystem::OnPresentationCommand);
    for (unsigned id : {CMD_SHOW_SPLASH, CMD_SHOW_DEGAS_CONDITIONS, CMD_WARN_IF_NO_SHIELD, CMD_ALWAYS_OPEN_EDIT_VIEW,
                        CMD_SHOW_CUP_PROPERTIES, CMD_SHOW_ASPHALT})
        menuEvents.Subscribe(this, CEventServer::EV_COMMAND, id, id, &CFileSubsystem::OnToggleCommand);
    menuEvents.Subscribe(this, CEventServer::EV_COMMAND, CMD_BALANCE_PORT, CMD_SELECTIVE_ADSORPTION, &CFileSubsystem::OnDialogCommand);
}

// With restriction off and user type 1, both CMD_USER_TYPE and CMD_UNRESTRICTED_EXPERT are
// checked; with restriction on, neither unrestricted entry is. Entries of absent optional settings
// are left alone. The frame hook is called even when there is no menu.
int CFileSubsystem::UpdateOptionMenu(zEvent*) {
    ui::Menu* menu = MainMenu();
    Check(menu, CMD_USER_TYPE, m_nUserType == 1);
    Check(menu, CMD_RESTRICT_USER, m_nRestrictUser != 0);
    Check(menu, CMD_UNRESTRICTED, m_nRestrictUser == 0 && m_nUserType == 0);
    Check(menu, CMD_UNRESTRICTED_EXPERT, m_nRestrictUser == 0 && m_nUserType == 1);
    Check(menu, CMD_SHOW_SPLASH, IsShowSplash());
    Check(menu, CMD_SHOW_DEGAS_CONDITIONS, m_bShowDegasConditions != 0);
    Check(menu, CMD_WARN_IF_NO_SHIELD, m_bWarnIfNoShield != 0);
    Check(menu, CMD_ALWAYS_OPEN_EDIT_VIEW, m_bAlwaysOpenEditView != 0);
    if (m_ShowCupProperties) Check(menu, CMD_SHOW_CUP_PROPERTIES, *m_ShowCupProperties != 0);
    if (m_ShowAsphaltOption) Check(menu, CMD_SHOW_ASPHALT, *m_ShowAsphaltOption != 0);
    if (m_Hooks.setRestrictedFrame) m_Hooks.setRestrictedFrame(m_nRestrictUser != 0);
    // Has to follow the checks above, as it overrides the mark just set for this entry. Only the
    // display changes; m_bAlwaysOpenEditView keeps its value.
    if (m_Hooks.isUserAccountTypeZero && m_Hooks.isUserAccountTypeZero() && menu) {
        Check(menu, CMD_ALWAYS_OPEN_EDIT_VIEW, false);
        menu->EnableMenuItem(CMD_ALWAYS_OPEN_EDIT_VIEW, ui::MF_BYCOMMAND | ui::MF_GRAYED);
    }
    return 0;
}

// The first switch only decides whether a password is needed, and the second applies the change,
// so a refusal leaves members and .INI as they were. Switching restriction on asks with flag 0; a
// command given while restricted asks with flag 1. Choosing CMD_UNRESTRICTED when already
// unrestricted asks nothing.
int CFileSubsystem::OnPresentationCommand(zEvent* event) {
    const unsigned id = event ? event->id : 0;
    const bool restricted = m_nRestrictUser != 0;
    bool ask = false;
    int flag = 0;
    switch (id) {
    case CMD_USER_TYPE: ask = restricted; flag = 1; break;
    case CMD_RESTRICT_USER: ask = !restricted; flag = 0; break;
    case CMD_UNRESTRICTED:
    case CMD_UNRESTRICTED_EXPERT: ask = restricted; flag = 1; break;
    default: break;
    }
    if (ask) {
        ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
        // Without a password service a guarded change is refused rather than let through.
        if (!m_Hooks.presentationPassword || !m_Hooks.presentationPassword(main ? main->GetHandle() : 0, flag)) return 1;
    }
    switch (id) {
    case CMD_USER_TYPE: m_nUserType = m_nUserType == 1 ? 0 : 1; break;
    // Restricting also resets the user type to 0. CMD_USER_TYPE, by contrast, flips the type and
    // leaves the restriction in place.
    case CMD_RESTRICT_USER: m_nUserType = 0; m_nRestrictUser = 1; break;
    case CMD_UNRESTRICTED: m_nUserType = 0; m_nRestrictUser = 0; break;
    default: m_nUserType = 1; m_nRestrictUser = 0; break;
    }
    WritePrivate(u"UserType", m_nUserType);
    WritePrivate(u"RestrictUser", m_nRestrictUser);
    return 1;
}

int CFileSubsystem::OnToggleCommand(zEvent* event) {
    ui::Menu* menu = MainMenu();
    // An absent option counts as off, so the first click turns it on and writes 1, and later loads
    // find the key. The option flag is set or cleared along with the member to keep the two in
    // step.
    auto toggleOptional = [&](std::optional<std::uint8_t>& option, const char16_t* key, unsigned id, int flag) {
        if (!option) option = 0;
        *option = *option != 0 ? 0 : 1;
        WritePrivate(key, *option);
        Check(menu, id, *option != 0);
        if (*option != 0) SetOptionFlag(flag);
        else ClearOptionFlag(flag);
    };
    switch (event ? event->id : 0) {
    // Anything but a stored 1 counts as off and becomes 1. The check mark follows at the next
    // UpdateOptionMenu, which reads the key again.
    case CMD_SHOW_SPLASH: WritePrivate(u"ShowSplash", ReadPrivate(u"ShowSplash", 0) == 1 ? 0 : 1); break;
    case CMD_SHOW_DEGAS_CONDITIONS:
        m_bShowDegasConditions = !m_bShowDegasConditions;
        Check(menu, CMD_SHOW_DEGAS_CONDITIONS, m_bShowDegasConditions != 0);
        WritePrivate(u"ShowDegasConditions", m_bShowDegasConditions);
        break;
    case CMD_WARN_IF_NO_SHIELD:
        m_bWarnIfNoShield = !m_bWarnIfNoShield;
        Check(menu, CMD_WARN_IF_NO_SHIELD, m_bWarnIfNoShield != 0);
        WritePrivate(u"WarnIfNoShield", m_bWarnIfNoShield);
        break;
    case CMD_ALWAYS_OPEN_EDIT_VIEW:
        // No mark is set here; UpdateOptionMenu does that, as it also handles the account type for
        // which the entry is grayed.
        m_bAlwaysOpenEditView = !m_bAlwaysOpenEditView;
        WritePrivate(u"AlwaysOpenEditView", m_bAlwaysOpenEditView);
        break;
    case CMD_SHOW_CUP_PROPERTIES:
        toggleOptional(m_ShowCupProperties, u"ShowCupProperties", CMD_SHOW_CUP_PROPERTIES, OPTION_SHOW_CUP_PROPERTIES);
        break;
    case CMD_SHOW_ASPHALT: toggleOptional(m_ShowAsphaltOption, u"ShowAsphaltOption", CMD_SHOW_ASPHALT, OPTION_SHOW_ASPHALT); break;
    default: break;
    }
    return 1;
}

// A dialog whose hook is not installed is skipped, and the command still returns 1.
int CFileSubsystem::OnDialogCommand(zEvent* event) {
    const unsigned id = event ? event->id : 0;
    if (id == CMD_BALANCE_PORT && m_Hooks.balancePortDialog) m_Hooks.balancePortDialog();
    if (id == CMD_SELECTIVE_ADSORPTION && m_Hooks.selectiveAdsorptionDialog) m_Hooks.selectiveAdsorptionDialog();
    return 1;
}

// Tag and text must match in the same item. The search does not stop at the first item with the
// tag, so several application names may share one tag and each of them is accepted.
bool IsFileOfApplicationTag(const CFileSpec& path, std::int32_t tag) {
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager) return false;
    const CStr application = manager->GetFileAttribute(path, 0);
    for (const SFAttrItem& item : manager->GetApplicationItems())
        if (static_cast<std::int32_t>(item.tag) == tag && item.text.Compare(application) == 0) return true;
    return false;
}
