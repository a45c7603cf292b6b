/*
 * Decides at start-up whether this process was started by a user or by a predecessor that handed
 * over to it. InitUserAccountMode reads the environment variables and, when a required one is
 * missing, starts a successor and stops. Otherwise it checks the handover, lets SetAccounts fill
 * the shared account record and work out the role, opens the message log and refuses the start if
 * the role has a problem. The shell reaches this through the hooks that InstallUserAccountHooks
 * sets, so they must be installed before start-up asks for the mode.
 */
#include "app/users/UserAccountMode.h"

#include "app/shell/CBaseApp.h"
#include "app/shell/ShellHooks.h"
#include "app/users/CCryptoLibrary.h"
#include "app/users/Relaunch.h"
#include "datafiles/CUserAccountInfo.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Accounts.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "resources/ids/App.h"
#include "resources/ids/Users.h"

#include <boost/format.hpp>

#include <sodium.h>

#include <cstdlib>
#include <optional>

namespace {

struct SVariable {
    const char* name;
    // Size in UTF-16 units with room for a terminator: 513 admits a value of 512.
    int buffer;
};
// Indexed by the VAR_ keys, so the rows must keep the order of those keys.
constexpr SVariable kVariables[VAR_COUNT] = {
    {"VHT_LOGGEDIN_USER", 513},          {"VHT_LOGGEDIN_USERDOMAIN", 31},      {"VHT_APPLICATION_USER", 513},
    {"VHT_APPLICATION_USERDOMAIN", 31},  {"VHT_CONFIRM_ANALYST_GROUP", 100},   {"VHT_CONFIRM_DEVELOPER_GROUP", 100},
    {"VHT_CUSTOM_REPO_DIR", 260},
};

// 24 × 3600 × 1000 milliseconds, one day.
constexpr std::uint32_t kExpiryIntervalMs = 86'400'000;
// Results of the `openLog` callback that InitUserAccountMode tells apart; other values stop the
// start without a message.
constexpr int kLogReady = 3, kLogFailedWithMessage = 2;

// The optional separates "no override" from an override with an empty folder, which
// CScopedUserAccountFolder must be able to restore.
std::optional<CStr>& FolderOverride() {
    static std::optional<CStr> folder;
    return folder;
}

// An empty folder stays empty; a slash added to it would turn a relative file name into one at the
// root.
CStr WithSlash(CStr folder) {
    if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != u'/') folder.AppendChar(u'/');
    return folder;
}

CStr Format1(unsigned id, const CStr& argument) { return CStr(FormatFromResource(id) % argument); }

// The program's own .INI file (not the defaults' one): the program file with extension "INI".
CFileSpec ProgramIniSpec() {
    // The parts are joined without a separator and rely on the folder ending in a slash.
    return CFileSpec(CStr(UserAccountFolder().Str() + CStr::FromUtf8(sys::ProgramBaseName()).Str() + u".INI"));
}

// The successor's check: it runs as the credentials file's application user (ids compared)
// and the predecessor's one-time token came on the inherited pipe. The texts it may trust come
// back in `stored`.
bool HandoverIsGenuine(SCredentialRecord& stored) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    std::string token;
    // Token, variable and digest must all be there before anything is compared, and an empty token
    // counts as none.
    const bool hadToken = accounts.ReadLaunchToken(token);
    const char* check = std::getenv(kLaunchCheckVariable);
    bool genuine = hadToken && !token.empty() && check != nullptr;
    if (genuine) {
        unsigned char digest[crypto_generichash_BYTES];
        // Must match LaunchCheck exactly: no key, default digest size, and the token's hex text as
        // input.
        crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                           nullptr, 0);
        char hex[2 * crypto_generichash_BYTES + 1];
        sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
        const std::string expected(check);
        // The length is tested first because sodium_memcmp reads the full digest text from both
        // sides; its running time does not depend on where they differ.
        genuine = expected.size() == sizeof hex - 1 && sodium_memcmp(expected.data(), hex, sizeof hex - 1) == 0;
    }
    // Wiped before the result is looked at, so a refused token is cleared as well.
    sodium_memzero(token.data(), token.size());
    if (!genuine) return false;

    const CFileSpec file = GetCredentialsFileSpec();
    if (!file.Exists()) return false;
    CCryptoLibrary library;
    library.Load();
    int error = 0;
    library.Decrypt(file.GetFullPath().Str(), stored, error);
    library.Unload();
    // `stored` may be partly filled here; the caller may use it when the result is true and not
    // otherwise.
    if (error != 0) return false;
    // The file's user name is resolved to an id and compared with that of the running process, so
    // a genuine token is not enough if the process runs as someone else. An unknown name gives no
    // id and fails.
    const auto applicationId = accounts.UserId(stored.texts[SCredentialRecord::User]);
    return applicationId && *applicationId == accounts.ProcessUserId();
}

} // namespace

const char* UserAccountVariableName(int key) { return key >= 0 && key < VAR_COUNT ? kVariables[key].name : ""; }
int UserAccountVariableBuffer(int key) { return key >= 0 && key < VAR_COUNT ? kVariables[key].buffer : 0; }

CStr ReadUserAccountVariable(int key) {
    // The range test comes first so that a bad key does not index the table; it reads as a missing
    // variable.
    const char* value = key >= 0 && key < VAR_COUNT ? std::getenv(kVariables[key].name) : nullptr;
    if (!value) return CStr();
    // The length is measured after conversion to UTF-16: a domain of 30 units passes, one of 31
    // comes back empty.
    CStr text = CStr::FromUtf8(value);
    // A cut value would name another user or group; it reads as missing instead.
    if (text.GetLength() > kVariables[key].buffer - 1) return CStr();
    return text;
}

std::u16string FormatUserAccountVariable(int key, const CStr& value) {
    return sys::Utf8ToUtf16(UserAccountVariableName(key)) + u"=" + value.Str();
}

// An override, if set, moves the credentials file, the .INI file and the default repository folder
// together.
CStr UserAccountFolder() {
    if (FolderOverride()) return WithSlash(*FolderOverride());
    return CStr::FromUtf8(sys::ProgramFolder());
}

// Remembers the override in force and puts it back on destruction, so scopes may be nested as long
// as they end in reverse order.
CScopedUserAccountFolder::CScopedUserAccountFolder(const CStr& folder)
    : m_previous(FolderOverride().value_or(CStr())), m_hadPrevious(FolderOverride().has_value()) {
    FolderOverride() = folder;
}

CScopedUserAccountFolder::~CScopedUserAccountFolder() {
    if (m_hadPrevious) FolderOverride() = m_previous;
    else FolderOverride().reset();
}

CFileSpec GetCredentialsFileSpec() { return CFileSpec(CStr(UserAccountFolder().Str() + u"auinfo.sec")); }

// Built from the real program folder, not UserAccountFolder: an override must not change which
// program is started as the successor.
CFileSpec GetModuleFileSpec() { return CFileSpec(CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName())); }

int ReportUserAccountMessage(const CStr& text, unsigned style) {
    const unsigned buttons = style & ui::MB_TYPEMASK;
    // Once the log is ready no box is opened and a yes/no question is answered with Yes, so
    // callers go on as if the user had agreed.
    if (IsMessageLogReady()) {
        ShowMessage(text);
        return buttons == ui::MB_YESNO || buttons == ui::MB_YESNOCANCEL ? ui::IDYES : ui::IDOK;
    }
    // A style without an icon gets the warning icon; one that names its icon, as the renewal
    // message does, keeps it.
    if ((style & ui::MB_ICONMASK) == 0) style |= ui::MB_ICONWARNING;
    const CBaseApp* app = CBaseApp::Get();
    const CStr caption = app ? app->GetAppName() : CStr::FromUtf8(sys::ProgramBaseName());
    return ui::MessageBox(0, text.Str(), caption.Str(), style);
}

bool IsLocalGroupMember(const CStr& user, const CStr& group) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    const auto members = accounts.ListGroupMembers(group.Str());
    // A failed query and an empty group both read as "not a member"; the caller cannot tell them
    // apart.
    if (!members || members->empty()) return false;
    // Ids, not names: two accounts whose names differ only in case are two accounts here.
    const auto id = accounts.UserId(user.Str());
    // A user the system does not know belongs to no group.
    if (!id) return false;
    for (const auto& member : *members)
        if (member.id == *id) return true;
    return false;
}

void SetAccounts(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                 const CStr& applicationDomain, const CStr& developerGroup, const CStr& analystGroup,
                 const CStr& repositoryFolder) {
    CUserAccountInfo& record = GetUserAccountInfo();
    record.StoreAccountTexts(loggedInUser, loggedInDomain, applicationUser, applicationDomain, developerGroup,
                             analystGroup, repositoryFolder);
    // Both rights default to 0, so analysts get them when the .INI file holds a nonzero number.
    CIniFile ini(ProgramIniSpec());
    int editReports = 0, preview = 0;
    ini.GetInt(CIniFile::SECTION_PRIVATE, CStr(u"CanAnalystsEditReports"), editReports, 0);
    ini.GetInt(CIniFile::SECTION_PRIVATE, CStr(u"CanAnalystsPreviewPreAnalysisFiles"), preview, 0);
    record.SetRights(editReports != 0, preview != 0);

    const CStr administrators(u"Administrators");
    // The tests below are ranked and the first match wins: a logged-in administrator who is also a
    // developer gets problem 0. A plain analyst gets the analyst type if the application user is
    // no administrator and in neither group, and problem 4 if it is in one.
    const bool loggedInAdmin = IsLocalGroupMember(loggedInUser, administrators);
    const bool applicationAdmin = IsLocalGroupMember(applicationUser, administrators);
    const bool loggedInDeveloper = IsLocalGroupMember(loggedInUser, developerGroup);
    const bool loggedInAnalyst = IsLocalGroupMember(loggedInUser, analystGroup);
    const bool applicationInGroup =
        IsLocalGroupMember(applicationUser, developerGroup) || IsLocalGroupMember(applicationUser, analystGroup);
    // A row that names a problem leaves the account type, a row that names a type leaves the
    // problem: both keep what an earlier call set.
    if (loggedInAdmin) record.SetRoleProblem(0);
    else if (applicationAdmin) record.SetRoleProblem(1);
    else if (loggedInDeveloper && loggedInAnalyst) record.SetRoleProblem(2);
    else if (!loggedInDeveloper && !loggedInAnalyst) record.SetRoleProblem(3);
    else if (applicationInGroup) record.SetRoleProblem(4);
    else record.SetAccountType(loggedInDeveloper ? CUserAccountInfo::ACCOUNT_DEVELOPER : CUserAccountInfo::ACCOUNT_ANALYST);

    // The handler is set before the timer starts, so the timer has something to call when it
    // fires. Every call of SetAccounts comes through here, including those of the relaunch loop.
    record.SetExpiryHandler([] { CheckPasswordExpiry(); });
    record.StartExpiryTimer(kExpiryIntervalMs);
    // Comes last because the type text depends on the account type decided above.
    SetLogIdentity(loggedInUser, GetAccountTypeText());
}

CStr GetRoleProblemText() {
    const CUserAccountInfo& record = GetUserAccountInfo();
    // The numbers are those SetAccounts assigns. Another value means no problem and gives an empty
    // text, which InitUserAccountMode takes as leave to start.
    switch (record.GetRoleProblem()) {
    case 0: return Format1(res::IDS_USERS_ROLE_LOGGED_IN_ADMIN, record.GetLoggedInUser());
    case 1: return Format1(res::IDS_USERS_ROLE_APPLICATION_ADMIN, record.GetLoggedInUser());
    case 2: return Format1(res::IDS_USERS_ROLE_BOTH_GROUPS, record.GetLoggedInUser());
    case 3: return Format1(res::IDS_USERS_ROLE_NO_GROUP, record.GetLoggedInUser());
    case 4: return Format1(res::IDS_USERS_ROLE_APPLICATION_IN_GROUP, record.GetApplicationUser());
    default: return CStr();
    }
}

bool InitUserAccountMode(const std::function<int()>& openLog) {
    CStr values[VAR_COUNT];
    for (int key = 0; key < VAR_COUNT; ++key) values[key] = ReadUserAccountVariable(key);

    // Started by a user, not by a predecessor: hand over to a successor under the application user.
    if (values[VAR_LOGGEDIN_USER].IsEmpty() || values[VAR_APPLICATION_USER].IsEmpty() ||
        values[VAR_CONFIRM_DEVELOPER_GROUP].IsEmpty() || values[VAR_CONFIRM_ANALYST_GROUP].IsEmpty()) {
        // The result is not needed: either the successor is running or the program was ended, and
        // in both cases this instance must not go on.
        RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec());
        return false;
    }

    // The variables are anyone's to set: only the predecessor's handover makes them count, and
    // the application user, its domain and the groups come from the credentials file itself.
    SCredentialRecord stored;
    if (!HandoverIsGenuine(stored)) {
        ReportUserAccountMessage(CStr(res::IDS_USERS_HANDOVER_REFUSED), ui::MB_OK);
        return false;
    }
    CStr repository(stored.texts[SCredentialRecord::RepositoryFolder]);
    if (repository.IsEmpty()) repository = UserAccountFolder();
    // The logged-in user and domain are the two values still taken from the environment, and they
    // count because the handover has been checked by now.
    SetAccounts(values[VAR_LOGGEDIN_USER], values[VAR_LOGGEDIN_USERDOMAIN], CStr(stored.texts[SCredentialRecord::User]),
                CStr(stored.texts[SCredentialRecord::Domain]), CStr(stored.texts[SCredentialRecord::DeveloperGroup]),
                CStr(stored.texts[SCredentialRecord::AnalystGroup]), repository);
    const CStr problem = GetRoleProblemText();

    // Without a callback the log must already be open; otherwise the state is 0 and the start
    // stops silently.
    const int state = openLog ? openLog() : (IsMessageLogReady() ? kLogReady : 0);
    if (state == kLogReady) {
        // Role problems wait until the log is open so that they can be reported there; if the log
        // fails, the start is refused anyway.
        if (!problem.IsEmpty()) {
            ReportUserAccountMessage(problem, ui::MB_OK);
            return false;
        }
        const CUserAccountInfo& record = GetUserAccountInfo();
        const unsigned id = IsDeveloperAccount() ? res::IDS_USERS_STARTED_DEVELOPER : res::IDS_USERS_STARTED_OTHER;
        LogInformation(CStr(FormatFromResource(id) % record.GetLoggedInDomain() % record.GetLoggedInUser()));
        return true;
    }
    if (state == kLogFailedWithMessage) ReportUserAccountMessage(CStr(res::IDS_MESSAGE_LOG_FAILED), ui::MB_OK);
    return false;
}

// Both parts are needed: a user name without its domain is reported like a missing user.
bool CheckLoggedInUser() {
    const CUserAccountInfo& record = GetUserAccountInfo();
    if (record.GetLoggedInUser().IsEmpty() || record.GetLoggedInDomain().IsEmpty()) {
        ReportUserAccountMessage(CStr(res::IDS_USERS_NO_LOGGED_IN_USER), ui::MB_OK);
        return false;
    }
    return true;
}

void InstallUserAccountHooks() {
    SShellHooks& hooks = ShellHooks();
    hooks.initUserAccountMode = [] {
        return InitUserAccountMode([] {
            // A log that is already open is kept and not installed a second time.
            if (IsMessageLogReady()) return kLogReady;
            CBaseApp* app = CBaseApp::Get();
            // Without an application object the log is installed with a null interface.
            return InstallMessageLog(app ? app->MakeLogUI() : nullptr);
        });
    };
    hooks.checkLoggedInUser = [] { return CheckLoggedInUser(); };
    hooks.applyAccountType = [] { ApplyAccountTypeToFileSubsystem(); };
    // The shell asks for account type zero by number; here the analyst test answers it.
    hooks.isUserAccountTypeZero = [] { return IsAnalystAccount(); };
}
