/*
 * Finds the program's ini file and serves what depends on it: file locations, the timed service
 * mode and two password checks. The constructor looks for the file first, in the registry and then
 * by asking the user; without one it stops early and m_pIniFile stays null, which the methods that
 * use it test for. The menu command switches service mode on and off, and the timer call ends it
 * after a fixed time. New passwords are stored as hashes, and the working copy of a typed one is
 * wiped after use.
 */
#include "datafiles/CDefaults.h"

#include "datafiles/CServiceCodePrompt.h"
#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Clock.h"
#include "platform/sys/KnownFolders.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Registry.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Window.h"
#include "resources/ids/App.h"
#include "resources/ids/DataFiles.h"

#include <sodium.h>

#include <boost/format.hpp>

#include <array>
#include <string>

namespace {

CDefaults*& DefaultsSlot() {
    static CDefaults* defaults = nullptr;
    return defaults;
}

// The hash of the code the program shipped with; an installation changes the setting.
constexpr char16_t kDefaultAccessCodeHash[] =
    u"$argon2id$v=19$m=65536,t=2,p=1$15ICNewU6u4aL9fFr+Zdjg$X+poDBCka4KOha9EMgKDN2bM2B06ZRHNNwa2SjkhMRo";
constexpr char16_t kAccessCodeKey[] = u"ServiceAccessCodeHash";
constexpr char16_t kDocumentsId[] = u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}";
constexpr char16_t kDesktopId[] = u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}";

CFileSpec RunningProgramSpec() {
    CStr path = CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName());
    // An overlong path gives an empty spec and is not cut, since a shortened path would name
    // another file.
    if (path.GetLength() > 1000) return CFileSpec();
    return CFileSpec(path);
}

CStr IniFileName(const CFileSpec& programSpec) { return programSpec.GetName() + u".ini"; }

// The caption of the program's boxes: the title text formatted with the product's name and
// version, as the application object makes it.
CStr ApplicationName() {
    return CStr(FormatFromResource(res::IDS_APP_TITLE) % CStr::FromUtf8(sys::ProductName()) %
                CStr::FromUtf8(sys::ProductVersion()));
}

ui::Window* MainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

struct PatternRow {
    std::initializer_list<int> ids;
    const char16_t* pattern;
};

} // namespace

CDefaults* GetDefaults() { return DefaultsSlot(); }

// The slot does not own its object: the former pointer is handed back and nothing is deleted, so
// the caller can restore or free it.
CDefaults* SetDefaults(CDefaults* defaults) {
    CDefaults* previous = DefaultsSlot();
    DefaultsSlot() = defaults;
    return previous;
}

CStr IniRegistryKey(const CFileSpec& programSpec) {
    return CStr(FormatFromText(CStr(u"SOFTWARE\\Varnholtronic\\%s\\documents\\")) % programSpec.GetName());
}

CFileSpec ReadIniFolderFromRegistry(sys::RegistryRoot root, const CFileSpec& programSpec, const CStr& iniFileName) {
    CFileSpec spec;
    // The value is named after the program's folder, so copies of the program in different folders
    // can each have their own ini folder.
    auto folder = sys::RegistryReadString(root, IniRegistryKey(programSpec).Str(), programSpec.GetFolderPath().Str(), 520);
    if (!folder || folder->empty()) return spec;
    spec.SetFolderPath(CStr(*folder));
    spec.SetFileName(iniFileName);
    // An entry whose ini file has gone counts as no entry, and the search goes on.
    if (!spec.Exists()) spec.Clear();
    return spec;
}

void WriteIniFolderToRegistry(const CFileSpec& programSpec, const CFileSpec& iniSpec) {
    // Written for the current user, the root that FindIniFile reads first, so this entry goes
    // before one of the whole machine.
    sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, IniRegistryKey(programSpec).Str(),
                             programSpec.GetFolderPath().Str(), iniSpec.GetFolderPath().Str());
}

// Knows two ids, compared without regard to case; another id, or a folder the system cannot name,
// gives an empty spec.
CFileSpec GetKnownFolder(const CStr& folderId) {
    std::string path;
    if (folderId.CompareNoCase(CStr(kDocumentsId)) == 0) path = sys::KnownFolderPath(sys::KnownFolder::Documents);
    else if (folderId.CompareNoCase(CStr(kDesktopId)) == 0) path = sys::KnownFolderPath(sys::KnownFolder::Desktop);
    CFileSpec spec;
    if (!path.empty()) spec.SetFolderPath(CStr::FromUtf8(path));
    return spec;
}

// Tries the user's registry entry, then the machine's, and then asks. An empty result means that
// the user cancelled or that the chosen folder has no such file.
CFileSpec FindIniFile(CFileSpec programSpec) {
    if (programSpec.IsEmpty()) programSpec = RunningProgramSpec();
    const CStr iniName = IniFileName(programSpec);

    CFileSpec spec = ReadIniFolderFromRegistry(sys::RegistryRoot::CurrentUser, programSpec, iniName);
    if (spec.IsEmpty()) spec = ReadIniFolderFromRegistry(sys::RegistryRoot::LocalMachine, programSpec, iniName);
    if (!spec.IsEmpty() && spec.Exists()) return spec;

    // This is just where the dialog starts: the program's folder under the documents if it exists,
    // else the desktop.
    CFileSpec candidate = GetKnownFolder(CStr(kDocumentsId));
    if (!candidate.IsEmpty()) candidate.SetFolderPath(candidate.GetFolderPath() + u"Varnholtronic/");
    if (candidate.IsEmpty() || !candidate.DirectoryExists()) candidate = GetKnownFolder(CStr(kDesktopId));
    candidate.SetFileName(iniName);

    const CStr text(FormatFromResource(res::IDS_INI_NOT_FOUND) % iniName);
    ui::MessageBox(0, text.Str(), ApplicationName().Str(), ui::MB_OK);

    ui::FileDialogRequest request;
    request.title = CStr(FormatFromResource(res::IDS_INI_FIND_TITLE) % iniName).Str();
    request.initialPath = candidate.GetFullPath().Str();
    request.filter = CStr(FormatFromText(CStr(u"File |%s||")) % iniName).Str();
    spec.Clear();
    if (ui::ModalService::Current().FileDialog(0, request) && !request.paths.empty()) {
        spec.Assign(CStr(request.paths.front()));
        // Choosing "other.ini" in a folder therefore picks that folder, and the file counts if the
        // expected ini name exists there.
        spec.SetFileName(iniName);  // the chosen file's own name does not count
        // Remembered once it is known to exist, so the next start finds it without asking.
        if (spec.Exists()) WriteIniFolderToRegistry(programSpec, spec);
        else spec.Clear();
    }
    return spec;
}

CDefaults::CDefaults(const CFileSpec& programSpec) {
    m_ProgramSpec = programSpec.IsEmpty() ? RunningProgramSpec() : programSpec;
    m_IniSpec = FindIniFile(m_ProgramSpec);
    // Leaves before m_bValid is set and before the ini object and the report paths are made.
    if (m_IniSpec.IsEmpty() || !m_IniSpec.Exists()) {
        m_IniSpec.Clear();
        return;
    }
    m_pIniFile = std::make_unique<CIniFile>(m_IniSpec);
    // The selections are read from the file first and announced afterwards, so listeners see the
    // restored units.
    RestoreUnitSelections(m_IniSpec.GetFullPath());
    NotifyUnitSelectionChanged();
    int start = 0;
    m_pIniFile->GetInt(CIniFile::SECTION_PRIVATE, u"StartServiceMode", start, 0);
    // Service mode switched on by the setting starts no timer here, unlike the one started from
    // the menu.
    m_bServiceMode = start != 0 ? 1 : 0;
    m_bValid = 1;

    CFileSpec logo;
    // The logo lies beside the program, while the report style below lies beside the ini file.
    logo.SetFolderPath(m_ProgramSpec.GetFolderPath());
    logo.SetFileName(u"vhtlogo.emf");
    m_ReportLogoPath = logo.GetFullPath();
    CFileSpec style = GetIniFolder();
    style.SetFileName(u"reportstyle.dta");
    m_ReportStylePath = style.GetFullPath();
}

CDefaults::~CDefaults() {
    if (m_nServiceTimer != 0) {
        // The main window may already be gone when the defaults are destroyed.
        if (ui::Window* main = MainWindow()) main->KillTimer(SERVICE_TIMER_ID);
    }
}

CFileSpec CDefaults::GetIniFolder() const {
    CFileSpec folder;
    if (!m_IniSpec.IsEmpty()) folder.SetFolderPath(m_IniSpec.GetFolderPath());
    return folder;
}

CFileSpec CDefaults::GetDefaultSampleSpec() const {
    // Starting from the ini path keeps its folder; the name and the extension are then replaced.
    CFileSpec spec = m_IniSpec;
    spec.SetBaseName(m_ProgramSpec.GetName());
    spec.SetExtension(u"*.SMP");
    return spec;
}

CStr CDefaults::GetFilePatternForDataType(int typeId) {
    static const PatternRow rows[] = {
        {{252}, u"*.NBK"},
        {{300, 501, 551, 625, 650, 700, 706, 901, 907, 1300, 1401, 1451}, u"*.SMP"},
        {{302, 502, 552, 627, 651, 701, 903, 1303, 1403, 1453}, u"*.ANC"},
        {{304, 503, 554, 629, 653, 702, 908, 1304, 1404, 1454}, u"*.RPO"},
        {{320}, u"*.ADP"},
        {{338, 341, 635, 656, 900, 1420}, u"*.MTH"},
        {{553, 634, 1302}, u"*.MTP"},
        {{580, 581, 596, 597, 598}, u"*.SPC"},
        {{628}, u"*.PEN"},
        {{652}, u"*.LIQ"},
        {{725}, u"*.DEG"},
        {{1021}, u"*.STB"},
        {{1050}, u"*.KRX"},
        {{1052}, u"*.SAC"},
        {{1053}, u"*.SRO"},
        {{1419}, u"*.CUP"},
        {{1620}, u"*.KRX-412"},
        {{1621}, u"*.SAC-412"},
        {{1622}, u"*.SRO-412"},
    };
    // Just the low 16 bits count, so 65836 is looked up as 300 and gives "*.SMP". An id in no row
    // gets the pattern at the end.
    const int id = static_cast<std::uint16_t>(typeId);
    for (const PatternRow& row : rows)
        for (int candidate : row.ids)
            if (candidate == id) return CStr(row.pattern);
    return CStr(u"*.$$$");
}

void CDefaults::InstallMenuHandlers(CEventServer& menuEvents) {
    menuEvents.Subscribe(this, CEventServer::EV_COMMAND, CMD_REPORT_STYLE, CMD_REPORT_STYLE, &CDefaults::OnReportStyleCommand);
    menuEvents.Subscribe(this, CEventServer::EV_COMMAND, CMD_SERVICE_MODE, CMD_SERVICE_MODE, &CDefaults::OnServiceModeCommand);
    menuEvents.Subscribe(this, CEventServer::EV_MENU_UPDATE, 0, 0, &CDefaults::OnMenuUpdate);
}

int CDefaults::OnReportStyleCommand(zEvent*) {
    if (m_ReportStyleDialog) m_ReportStyleDialog();
    return 1;
}

int CDefaults::OnMenuUpdate(zEvent*) {
    // The check mark is set from the current state at each menu update, so a mode ended by the
    // timer shows correctly without further notice.
    if (ui::Window* main = MainWindow())
        if (ui::Menu* menu = main->GetMenu())
            menu->CheckMenuItem(CMD_SERVICE_MODE, ui::MF_BYCOMMAND | (IsServiceMode() ? ui::MF_CHECKED : 0u));
    return 0;
}

// Shared by the menu command and the timer, so that the state, the option flag and the timer are
// cleared together.
void CDefaults::EndServiceMode() {
    m_bServiceMode = 0;
    m_bExpires = false;
    ClearOptionFlag(OPTION_SERVICE_MODE);
    if (ui::Window* main = MainWindow()) main->KillTimer(SERVICE_TIMER_ID);
    m_nServiceTimer = 0;
}

// Works as a switch: a running mode ends at once and without a code. Otherwise the ini setting or
// a correct code starts it.
int CDefaults::OnServiceModeCommand(zEvent*) {
    if (IsServiceMode()) {
        EndServiceMode();
        return 1;
    }
    int start = 0;
    if (m_pIniFile) m_pIniFile->GetInt(CIniFile::SECTION_PRIVATE, u"StartServiceMode", start, 0);
    // A nonzero setting grants the mode without a prompt.
    bool granted = start != 0;
    if (!granted) {
        ui::Window* main = MainWindow();
        const ui::HWND owner = main ? main->GetHandle() : 0;
        auto check = [this](const CStr& entry) { return CheckServiceAccessCode(entry); };
        // An installed prompt takes the place of the built-in one; both get the same check, so
        // neither handles the stored hash.
        granted = m_Prompt ? m_Prompt(owner, ApplicationName(), check) : PromptServiceAccessCode(owner, ApplicationName(), check);
    }
    if (!granted) {
        ClearOptionFlag(OPTION_SERVICE_MODE);
        return 1;
    }
    m_bServiceMode = 1;
    // A mode started here is limited in time even when the setting granted it.
    m_bExpires = true;
    if (ui::Window* main = MainWindow())
        m_nServiceTimer = main->SetTimer(SERVICE_TIMER_ID, SERVICE_TIMER_PERIOD_MS) ? static_cast<std::int32_t>(SERVICE_TIMER_ID) : 0;
    SetOptionFlag(OPTION_SERVICE_MODE);
    // Both clocks are noted, but the elapsed time is measured with the monotonic one.
    m_nServiceStart = sys::CurrentClock().WallTime();
    m_nServiceStartMonotonic = sys::CurrentClock().MonotonicNanoseconds();
    return 1;
}

void CDefaults::OnServiceTimer() {
    // A timer message can still arrive after the mode has ended, and a mode without expiry is left
    // alone.
    if (!IsServiceMode() || !m_bExpires) return;
    // The monotonic clock: setting the system clock back or forth neither ends nor prolongs it.
    const std::int64_t elapsed = (sys::CurrentClock().MonotonicNanoseconds() - m_nServiceStartMonotonic) / 1'000'000'000;
    // The division drops fractions, so 1,999,999,999 ns count as one second. The mode ends at the
    // first tick with kServiceModeSeconds full seconds behind it, or when the difference is
    // negative.
    if (elapsed >= 0 && elapsed < kServiceModeSeconds) return;
    EndServiceMode();
}

void CDefaults::SaveUnitSelections() {
    // The leading :: picks the free function; without it the name would mean this method.
    if (!m_IniSpec.IsEmpty()) ::SaveUnitSelections(m_IniSpec.GetFullPath());
}

bool CDefaults::CheckServiceAccessCode(const CStr& entry) const {
    // sodium_init may be called repeatedly and answers a negative value when the library cannot be
    // used; the check then fails.
    if (sodium_init() < 0) return false;
    CStr stored(kDefaultAccessCodeHash);
    // The shipped hash applies both without an ini file and when the ini file has no entry of its
    // own.
    if (m_pIniFile) m_pIniFile->GetString(CIniFile::SECTION_PRIVATE, kAccessCodeKey, stored, 512, CStr(kDefaultAccessCodeHash));
    const std::string hash = stored.ToUtf8();
    // Not const, because the buffer is overwritten below.
    std::string code = entry.ToUtf8();
    // The stored string carries its own salt and cost settings, so nothing else is needed to
    // verify it. A string that is no valid hash gives no match.
    const bool match = crypto_pwhash_str_verify(hash.c_str(), code.data(), code.size()) == 0;
    // sodium_memzero is not optimized away as a plain memset could be. It clears this copy, while
    // the caller's `entry` stays as it is.
    sodium_memzero(code.data(), code.size());
    return match;
}

namespace {
constexpr char16_t kPresentationHashKey[] = u"OptionPresentationPasswordHash";
constexpr char16_t kPresentationClearKey[] = u"OptionPresentationPassword";

// Equal texts, compared in time that does not depend on where they differ.
bool SameText(const CStr& a, const CStr& b) {
    // sodium_memcmp needs buffers of equal length. Hashing first gives both texts the same size,
    // however long they are.
    std::array<unsigned char, crypto_generichash_BYTES> ha{}, hb{};
    std::string ta = a.ToUtf8(), tb = b.ToUtf8();
    crypto_generichash(ha.data(), ha.size(), reinterpret_cast<const unsigned char*>(ta.data()), ta.size(), nullptr, 0);
    crypto_generichash(hb.data(), hb.size(), reinterpret_cast<const unsigned char*>(tb.data()), tb.size(), nullptr, 0);
    sodium_memzero(ta.data(), ta.size());
    sodium_memzero(tb.data(), tb.size());
    return sodium_memcmp(ha.data(), hb.data(), ha.size()) == 0;
}
} // namespace

bool CDefaults::CheckPresentationPassword(const CStr& entry) const {
    if (sodium_init() < 0) return false;
    CStr hash, clear;
    if (m_pIniFile) {
        m_pIniFile->GetString(CIniFile::SECTION_PRIVATE, kPresentationHashKey, hash, 512, CStr());
        m_pIniFile->GetString(CIniFile::SECTION_PRIVATE, kPresentationClearKey, clear, 200, CStr());
    }
    // A stored hash decides alone; the clear value is compared when there is none.
    if (!hash.IsEmpty()) {
        const std::string stored = hash.ToUtf8();
        std::string text = entry.ToUtf8();
        const bool match = crypto_pwhash_str_verify(stored.c_str(), text.data(), text.size()) == 0;
        sodium_memzero(text.data(), text.size());
        return match;
    }
    return SameText(entry, clear);
}

bool CDefaults::SetPresentationPassword(const CStr& password) {
    // Without an ini file there is nowhere to keep the password.
    if (!m_pIniFile || sodium_init() < 0) return false;
    // An empty password takes the protection away: with both values empty,
    // CheckPresentationPassword accepts an empty entry.
    if (password.IsEmpty()) {
        m_pIniFile->SetString(CIniFile::SECTION_PRIVATE, kPresentationHashKey, CStr());
        m_pIniFile->SetString(CIniFile::SECTION_PRIVATE, kPresentationClearKey, CStr());
        return true;
    }
    // crypto_pwhash_STRBYTES includes the closing zero, so the result can be read as a C string.
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    std::string text = password.ToUtf8();
    // Each call draws a new salt, so the same password gives a different string every time. Stored
    // hashes are therefore verified and not compared as text. It fails when the memory it needs
    // cannot be had.
    const bool made = crypto_pwhash_str(hash.data(), text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(text.data(), text.size());
    // Leaving before anything is written keeps the former password valid.
    if (!made) return false;
    m_pIniFile->SetString(CIniFile::SECTION_PRIVATE, kPresentationHashKey, CStr::FromUtf8(hash.data()));
    // The clear value of an older version goes with the first definition.
    m_pIniFile->SetString(CIniFile::SECTION_PRIVATE, kPresentationClearKey, CStr());
    return true;
}

bool CDefaults::SetServiceAccessCode(const CStr& code) {
    // An empty code is refused here, while an empty presentation password is taken as removal.
    if (!m_pIniFile || code.IsEmpty() || sodium_init() < 0) return false;
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    std::string text = code.ToUtf8();
    const bool made = crypto_pwhash_str(hash.data(), text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
    sodium_memzero(text.data(), text.size());
    if (!made) return false;
    // From now on CheckServiceAccessCode finds this entry and no longer uses the shipped hash.
    m_pIniFile->SetString(CIniFile::SECTION_PRIVATE, kAccessCodeKey, CStr::FromUtf8(hash.data()));
    return true;
}
