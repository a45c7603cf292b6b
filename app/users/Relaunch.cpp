/*
 * Starts a second copy of the program under the application user, whose credentials lie in an
 * encrypted file. RelaunchAsApplicationUser works in rounds: it reads the file, tries the logon,
 * renews a password about to expire, builds the environment and starts the successor. New or
 * renewed credentials reach the next round through the file, so a round that changed them begins
 * again with ReadStoredCredentials. That method also fills the shared account record, from which
 * the prompt and the renewal take the groups or the repository folder they store. After EndProgram
 * each method still returns a failure value, and its caller has to stop there.
 */
#include "app/users/Relaunch.h"

#include "app/shell/CBaseApp.h"
#include "app/users/CCredentialDialog.h"
#include "app/users/CCryptoLibrary.h"
#include "app/users/EnvironmentBlock.h"
#include "app/users/LogonCheck.h"
#include "app/users/UserAccountMode.h"
#include "datafiles/CUserAccountInfo.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Accounts.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/Users.h"

#include <boost/format.hpp>

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// Counts dialogs shown, so a wrong password and a failed guest test each use up one attempt.
constexpr int kAttempts = 5;
constexpr std::uint32_t kCancelled = 1223;
// Errors of the start that let the user retry or enter new credentials.
constexpr std::uint32_t kStartRetryErrors[] = {299, 1326, 1783};
// A password expiring within this many seconds is renewed (two days and one second).
constexpr std::int64_t kRenewalWindow = 172'801;
// Twenty characters out of 94 give about 131 bits of randomness.
constexpr int kRandomPasswordLength = 20;
// 32 bytes become 64 hex digits, the form in which the token is both sent and hashed.
constexpr std::size_t kLaunchTokenBytes = 32;
// Limits in UTF-16 units. They are one less than the buffers 31 and 513 in kVariables, because
// ReadUserAccountVariable treats a longer value as missing and the successor would then not see
// the name.
constexpr std::size_t kRelaunchDomainLimit = 30, kRelaunchUserLimit = 512;

// Overwrites the characters the text holds now, up to its current length, so call it before the
// text is shortened or assigned anew. sodium_memzero is used because an ordinary fill of memory
// that is not read again may be optimised away.
void WipeSecret(std::u16string& text) {
    sodium_memzero(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

template <class T>
CStr Message(unsigned id, const T& argument) {
    return CStr(FormatFromResource(id) % argument);
}

// Ends the program with exit code 1; the caller returns at once.
void EndProgram() { sys::CurrentAccounts().EndProgram(1); }

// A listed error lets RelaunchAsApplicationUser go round again; for other errors it reports the
// failure and ends the program.
bool IsRetryError(std::uint32_t error) {
    for (std::uint32_t e : kStartRetryErrors)
        if (e == error) return true;
    return false;
}

std::u16string Utf16Of(const std::string& text) { return CStr::FromUtf8(text).Str(); }

// The token's digest as the successor expects it in its environment.
std::string LaunchCheck(const std::string& token) {
    // The hash has no key and covers the hex text of the token, not its raw bytes.
    // HandoverIsGenuine computes the same thing on the other side, so a change of input, key or
    // digest size must be made in both places.
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    char hex[2 * crypto_generichash_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace

void SplitQualifiedUserName(const std::u16string& qualified, CStr& user, CStr& domain) {
    // The first backslash divides the name: "LAB\ann" gives domain "LAB" and user "ann", and
    // further backslashes stay in the user part. A name that begins with a backslash gives an
    // empty domain, one that ends with it an empty user.
    const auto slash = qualified.find(u'\\');
    if (slash == std::u16string::npos) {
        // A name typed without a domain is this computer's account of that name.
        domain = CStr(sys::CurrentAccounts().ComputerName().substr(0, kRelaunchDomainLimit));
        user = CStr(qualified.substr(0, kRelaunchUserLimit));
        return;
    }
    domain = CStr(qualified.substr(0, std::min(slash, kRelaunchDomainLimit)));
    user = CStr(qualified.substr(slash + 1, kRelaunchUserLimit));
}

std::uint32_t IsAccountLocked(const CStr& user, const CStr& domain, bool& locked) {
    // Cleared before the first return, because PromptForCredentials ignores the error and looks at
    // this flag alone.
    locked = false;
    if (user.IsEmpty() || domain.IsEmpty()) return 87;  // the system's "invalid argument"
    return sys::CurrentAccounts().AccountLocked(domain.Str(), user.Str(), locked);
}

bool GenerateRandomPassword(int count, std::u16string& password) {
    WipeSecret(password);
    // Reserving the full length up front keeps push_back from moving the text, which would leave
    // copies of a partial password in freed memory.
    password.reserve(static_cast<std::size_t>(count) + 1);
    // Printable ASCII without the space: 94 characters; bytes from 188 up are drawn again so
    // that every character is equally likely.
    constexpr unsigned kRepertoire = 94, kAccepted = 2 * kRepertoire;
    // About 47 of 64 bytes fall below 188 on average, so one draw normally covers a 20-character
    // password; the loop draws again when it does not.
    unsigned char bytes[64];
    while (static_cast<int>(password.size()) < count) {
        if (!sys::CurrentAccounts().RandomBytes(bytes, sizeof bytes)) {
            sodium_memzero(bytes, sizeof bytes);
            WipeSecret(password);
            ReportUserAccountMessage(CStr(res::IDS_USERS_NO_RANDOM), ui::MB_OK);
            EndProgram();
            return false;
        }
        // Byte 0 or 94 gives "!" (0x21) and byte 187 gives "~" (0x7E), since 187 % 94 is 93. The
        // size is tested for each byte, so the text stops at exactly `count` and the rest of the
        // draw goes unused.
        for (unsigned char b : bytes)
            if (b < kAccepted && static_cast<int>(password.size()) < count)
                password.push_back(static_cast<char16_t>(0x21 + b % kRepertoire));
    }
    // These bytes determine the password and are wiped like the password itself.
    sodium_memzero(bytes, sizeof bytes);
    return true;
}

bool ReadStoredCredentials(const CFileSpec& credentialsFile, SStoredCredentials& out) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    // The relaunch loop passes the same object each round, so the previous round's password and
    // names must go before a file that may now be missing is looked for.
    out.stored.Wipe();
    // The process's real user, never a variable anyone could set.
    out.loggedInUser = CStr(accounts.LoggedInUser().substr(0, kRelaunchUserLimit));
    out.loggedInDomain = CStr(accounts.ComputerName().substr(0, kRelaunchDomainLimit));
    // A missing file counts as success: the caller goes on to the logon with empty names, and a
    // refusal there leads to the prompt that creates the file.
    if (!credentialsFile.Exists()) return true;
    CCryptoLibrary library;
    library.Load();
    int error = 0;
    library.Decrypt(credentialsFile.GetFullPath().Str(), out.stored, error);
    library.Unload();
    if (error != 0) {
        // A failed decryption may have filled some texts, and none of them may be used.
        out.stored.Wipe();
        ReportUserAccountMessage(Message(res::IDS_USERS_DECRYPT_AT_START, error), ui::MB_OK);
        EndProgram();
        return false;
    }
    auto& t = out.stored.texts;
    // Filled in before SetAccounts and inside `out`, so the record and the successor's environment
    // name the same folder.
    if (t[SCredentialRecord::RepositoryFolder].empty()) t[SCredentialRecord::RepositoryFolder] = UserAccountFolder().Str();
    SetAccounts(out.loggedInUser, out.loggedInDomain, CStr(t[SCredentialRecord::User]), CStr(t[SCredentialRecord::Domain]),
                CStr(t[SCredentialRecord::DeveloperGroup]), CStr(t[SCredentialRecord::AnalystGroup]),
                CStr(t[SCredentialRecord::RepositoryFolder]));
    return true;
}

bool PromptForCredentials(CStr& user, std::u16string& password, CStr& domain, ui::HWND owner) {
    // Without a main window the owner stays null and the dialog is opened without a parent.
    if (!owner) owner = ui::Application::Instance().GetMainWindow();
    const CBaseApp* app = CBaseApp::Get();
    const std::u16string caption = app ? app->GetAppName().Str() : Utf16Of(sys::ProgramBaseName());
    const std::u16string message = CStr(res::IDS_USERS_PROMPT_TEXT).Str();
    std::uint32_t previousError = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::u16string qualified;
        // `user` and `domain` are input as well as output: the first dialog shows what the caller
        // passed, later ones what was typed last. With either part empty the field starts blank.
        if (!domain.IsEmpty() && !user.IsEmpty()) qualified = domain.Str() + u"\\" + user.Str();
        CCredentialDialog dialog(owner ? ui::FromHandle(owner) : nullptr, caption, message, qualified, previousError);
        const int answer = dialog.DoModal();
        if (answer != ui::IDOK) {
            WipeSecret(password);
            // Cancelling is an ordinary answer and leaves no trace; another answer than OK is
            // written to the trace with its number.
            const std::uint32_t result = answer == ui::IDCANCEL ? kCancelled : static_cast<std::uint32_t>(answer);
            if (result != kCancelled) WriteAuthTrace(CStr::FromUtf8("CredUIPromptForCredentials: " + std::to_string(answer)));
            return false;
        }
        dialog.TakePassword(password);
        SplitQualifiedUserName(dialog.GetUserName(), user, domain);

        // CheckLogonCredentials sets this error but does not clear it, so an error left by an
        // earlier attempt would reject a good password.
        SetAccountLastError(0);
        // The name is tried without a domain first; the domain form runs when that is refused.
        const bool accepted =
            CheckLogonCredentials(CStr(), user, password) != 0 || CheckLogonCredentials(domain, user, password) != 0;
        if (!accepted) {
            ReportUserAccountMessage(Message(res::IDS_USERS_CHECK_FAILED, user), ui::MB_OK);
            bool locked = false;
            IsAccountLocked(user, domain, locked);
            if (locked) ReportUserAccountMessage(Message(res::IDS_USERS_ACCOUNT_LOCKED, user), ui::MB_OK);
        }
        const std::uint32_t lastError = GetAccountLastError();
        if (lastError != 0) ReportUserAccountMessage(Message(res::IDS_USERS_ACCOUNT_LOCKED, user), ui::MB_OK);
        // Acceptance alone is not enough. When the guest account's identity cannot be read,
        // CheckLogonCredentials returns 1 but leaves an error, and the attempt then counts as
        // failed.
        if (accepted && lastError == 0) return true;
        // The next dialog receives this error; 1326 stands in for a plain refusal that left none.
        previousError = lastError != 0 ? lastError : 1326;
        // This also covers the last attempt, so the password is empty when the loop runs out; the
        // names keep the last entry.
        WipeSecret(password);
    }
    ReportUserAccountMessage(CStr(res::IDS_USERS_FIVE_ATTEMPTS), ui::MB_OK);
    return false;
}

bool PromptAndStoreCredentials(CStr& user, std::u16string& password, CStr& domain, const CFileSpec& credentialsFile) {
    if (!PromptForCredentials(user, password, domain, 0)) return false;
    // The dialog yields user, password and domain; the groups and the repository folder have to be
    // carried over from the record or the new file would lose them.
    const CUserAccountInfo& record = GetUserAccountInfo();
    SCredentialRecord stored;
    stored.texts[SCredentialRecord::User] = user.Str();
    stored.texts[SCredentialRecord::Password] = password;
    stored.texts[SCredentialRecord::Domain] = domain.Str();
    stored.texts[SCredentialRecord::DeveloperGroup] = record.GetDeveloperGroup().Str();
    stored.texts[SCredentialRecord::AnalystGroup] = record.GetAnalystGroup().Str();
    stored.texts[SCredentialRecord::RepositoryFolder] = record.GetRepositoryFolder().Str();
    CCryptoLibrary library;
    library.Load();
    int error = 0;
    library.Encrypt(stored, credentialsFile.GetFullPath().Str(), error);
    library.Unload();
    // A failed store is reported but does not change the result, which speaks for the prompt
    // alone.
    if (error != 0) ReportUserAccountMessage(Message(res::IDS_USERS_STORE_ENTERED, error), ui::MB_OK);
    return true;
}

ERenewal RenewExpiringPassword(const CStr& user, const std::u16string& password, const CStr& domain,
                               const CStr& developerGroup, const CStr& analystGroup, const CFileSpec& credentialsFile) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    std::int64_t expiresAt = 0;
    // No date (a password that never expires, an account that cannot be read): nothing to renew.
    if (accounts.PasswordExpiry(domain.Str(), user.Str(), expiresAt) != 0) return ERenewal::NotDue;
    // With 172,800 seconds left the password is renewed, with 172,801 it is not. A date already
    // past gives a negative difference and is due too.
    if (expiresAt - sys::CurrentClock().WallTime() >= kRenewalWindow) return ERenewal::NotDue;

    std::u16string fresh;
    if (!GenerateRandomPassword(kRandomPasswordLength, fresh)) return ERenewal::Ended;

    // Staged first: a password changed without its credentials stored would lock the program out.
    const std::u16string target = credentialsFile.GetFullPath().Str();
    // The stage lies in the target's own folder, so the later rename stays within one file system.
    const std::u16string staged = target + u".stage";
    SCredentialRecord stored;
    stored.texts[SCredentialRecord::User] = user.Str();
    stored.texts[SCredentialRecord::Password] = fresh;
    stored.texts[SCredentialRecord::Domain] = domain.Str();
    stored.texts[SCredentialRecord::DeveloperGroup] = developerGroup.Str();
    stored.texts[SCredentialRecord::AnalystGroup] = analystGroup.Str();
    // The folder is no parameter but comes from the record, so SetAccounts must have run before a
    // renewal.
    stored.texts[SCredentialRecord::RepositoryFolder] = GetUserAccountInfo().GetRepositoryFolder().Str();
    CCryptoLibrary library;
    library.Load();
    int error = 0;
    library.Encrypt(stored, staged, error);
    library.Unload();
    const std::string stagedPath = CStr(staged).ToUtf8();
    if (error != 0) {
        // The account has not been touched yet: the old file and the old password still belong
        // together, and RelaunchAsApplicationUser goes on with them.
        std::remove(stagedPath.c_str());
        WipeSecret(fresh);
        ReportUserAccountMessage(Message(res::IDS_USERS_STORE_RENEWED, error), ui::MB_OK);
        return ERenewal::StoreFailed;
    }
    const std::uint32_t changed = accounts.ChangePassword(domain.Str(), user.Str(), password, fresh);
    WipeSecret(fresh);
    if (changed != 0) {
        // The stage holds a password the account did not take, so it must not replace the working
        // file.
        std::remove(stagedPath.c_str());
        ReportUserAccountMessage(Message(res::IDS_USERS_CHANGE_REFUSED, user), ui::MB_OK);
        EndProgram();
        return ERenewal::Ended;
    }
    if (std::rename(stagedPath.c_str(), CStr(target).ToUtf8().c_str()) != 0) {
        std::remove(stagedPath.c_str());
        ReportUserAccountMessage(Message(res::IDS_USERS_STORE_RENEWED, errno), ui::MB_OK);
        return ERenewal::StoreFailed;
    }
    ReportUserAccountMessage(Message(res::IDS_USERS_PASSWORD_RENEWED, user), ui::MB_OK | ui::MB_ICONINFORMATION);
    // The caller's `password` is now the old one; it must read the file again before the next
    // logon.
    return ERenewal::Renewed;
}

// Takes the names and groups from the record but the password from the file, since the record is
// not given the password. The renewal's result is dropped because RenewExpiringPassword has
// already reported it.
void CheckPasswordExpiry() {
    const CUserAccountInfo& record = GetUserAccountInfo();
    const CFileSpec file = GetCredentialsFileSpec();
    if (!file.Exists()) {
        ReportUserAccountMessage(Message(res::IDS_USERS_NO_CREDENTIALS_FILE, record.GetApplicationUser()), ui::MB_OK);
        return;
    }
    CCryptoLibrary library;
    library.Load();
    SCredentialRecord stored;
    int error = 0;
    library.Decrypt(file.GetFullPath().Str(), stored, error);
    library.Unload();
    if (error != 0) {
        ReportUserAccountMessage(Message(res::IDS_USERS_DECRYPT_AT_EXPIRY, error), ui::MB_OK);
        return;
    }
    RenewExpiringPassword(record.GetApplicationUser(), stored.texts[SCredentialRecord::Password],
                          record.GetApplicationDomain(), record.GetDeveloperGroup(), record.GetAnalystGroup(), file);
}

bool RelaunchAsApplicationUser(const CFileSpec& programFile, const CFileSpec& credentialsFile) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    SStoredCredentials credentials;
    auto& t = credentials.stored.texts;
    // Limits the renewal to one for each relaunch. If the account still showed a near expiry
    // afterwards, the loop would otherwise renew the password round after round.
    bool renewed = false;
    for (;;) {
        // 1. What the file holds (it may have changed since the last round).
        if (!ReadStoredCredentials(credentialsFile, credentials)) return false;
        CStr user(t[SCredentialRecord::User]);
        CStr domain(t[SCredentialRecord::Domain]);

        // 2, 3. The application user's logon.
        const std::uint32_t logon = accounts.Logon(user.Str(), domain.Str(), t[SCredentialRecord::Password]);
        if (logon != 0) {
            // Wiped before the question is asked, so the refused password is not kept while the
            // message waits for an answer.
            WipeSecret(t[SCredentialRecord::Password]);
            const int answer = ReportUserAccountMessage(
                CStr(FormatFromResource(res::IDS_USERS_LOGON_FAILED) % logon % domain % user), ui::MB_YESNO | ui::MB_ICONQUESTION);
            if (answer != ui::IDYES || !PromptAndStoreCredentials(user, t[SCredentialRecord::Password], domain, credentialsFile)) {
                WipeSecret(t[SCredentialRecord::Password]);
                EndProgram();
                return false;
            }
            // The credentials just entered are not used directly; the next round reads them back
            // from the file and tests the logon again.
            continue;
        }

        // 4. A password due for renewal is renewed (once), and the renewed credentials read again.
        const ERenewal renewal = renewed ? ERenewal::NotDue : RenewExpiringPassword(user, t[SCredentialRecord::Password], domain,
                                                       CStr(t[SCredentialRecord::DeveloperGroup]),
                                                       CStr(t[SCredentialRecord::AnalystGroup]), credentialsFile);
        // NotDue and StoreFailed pass both tests below and the start goes on with the password
        // already read.
        if (renewal == ERenewal::Ended) {
            WipeSecret(t[SCredentialRecord::Password]);
            return false;
        }
        if (renewal == ERenewal::Renewed) {
            renewed = true;
            continue;
        }

        // 5. The application user's own environment.
        std::u16string ownBlock;
        // A failure here is reported but does not stop the start: the list is built from whatever
        // the block holds and the program's own variables are added to it.
        const std::uint32_t envError = accounts.UserEnvironmentBlock(user.Str(), ownBlock);
        if (envError != 0) ReportUserAccountMessage(Message(res::IDS_USERS_ENVIRONMENT_FAILED, envError), ui::MB_OK);
        std::vector<std::u16string> list = ParseEnvironmentBlock(ownBlock.data(), ownBlock.size());

        // The handover: a one-time token on the inherited pipe, its digest in the environment.
        unsigned char tokenBytes[kLaunchTokenBytes];
        if (!accounts.RandomBytes(tokenBytes, sizeof tokenBytes)) {
            WipeSecret(t[SCredentialRecord::Password]);
            ReportUserAccountMessage(CStr(res::IDS_USERS_NO_RANDOM), ui::MB_OK);
            EndProgram();
            return false;
        }
        char tokenHex[2 * kLaunchTokenBytes + 1];
        sodium_bin2hex(tokenHex, sizeof tokenHex, tokenBytes, sizeof tokenBytes);
        // Each form of the token is wiped as soon as the next one exists: bytes, then hex buffer.
        // The string itself has to live until StartAsUser has been called.
        sodium_memzero(tokenBytes, sizeof tokenBytes);
        std::string token(tokenHex);
        sodium_memzero(tokenHex, sizeof tokenHex);
        // The environment carries the digest alone, so reading it does not reveal the token; the
        // successor needs the token from the pipe to match it.
        InsertEnvironmentEntry(list, Utf16Of(std::string(kLaunchCheckVariable) + "=" + LaunchCheck(token)));

        // 6. The seven variables in front, in key order 6, 4, 5, 3, 2, 1, 0.
        const CStr values[VAR_COUNT] = {credentials.loggedInUser, credentials.loggedInDomain, user, domain,
                                        CStr(t[SCredentialRecord::AnalystGroup]), CStr(t[SCredentialRecord::DeveloperGroup]),
                                        CStr(t[SCredentialRecord::RepositoryFolder])};
        // The order is reversed because each new entry goes in front of the earlier ones. Keys
        // index `values` and kVariables alike, with 4 for the analyst group and 5 for the
        // developer group.
        for (int key : {0, 1, 2, 3, 5, 4, 6}) InsertEnvironmentEntry(list, FormatUserAccountVariable(key, values[key]));

        // 7.
        const SEnvironmentBlock block = BuildEnvironmentBlock(list);
        // Both problems may be reported before the common exit below.
        if (block.entryTooLong) ReportUserAccountMessage(CStr(res::IDS_USERS_ENTRY_TOO_LONG), ui::MB_OK);
        if (block.blockTooLong) ReportUserAccountMessage(CStr(res::IDS_USERS_ENVIRONMENT_TOO_LONG), ui::MB_OK);
        if (block.entryTooLong || block.blockTooLong) {
            WipeSecret(t[SCredentialRecord::Password]);
            sodium_memzero(token.data(), token.size());
            EndProgram();
            return false;
        }

        // 8. The successor.
        const std::uint32_t started = accounts.StartAsUser(user.Str(), domain.Str(), t[SCredentialRecord::Password],
                                                           programFile.GetFullPath().ToUtf8(), block.block, token);
        // Done before the result is examined, so success, retry and failure all leave without the
        // password and the token.
        WipeSecret(t[SCredentialRecord::Password]);
        sodium_memzero(token.data(), token.size());
        // 9.
        if (started == 0) return true;
        // 10.
        if (IsRetryError(started)) {
            // With the names emptied, a prompt that follows starts with a blank user field instead
            // of the account that failed.
            t[SCredentialRecord::User].clear();
            t[SCredentialRecord::Domain].clear();
            user.Empty();
            domain.Empty();
            const int answer = ReportUserAccountMessage(Message(res::IDS_USERS_START_RETRY, started),
                                                        ui::MB_YESNO | ui::MB_ICONQUESTION);
            // Yes repeats the round with the file as it stands; another answer asks for new
            // credentials, and refusing those ends the program.
            if (answer == ui::IDYES) continue;
            if (PromptAndStoreCredentials(user, t[SCredentialRecord::Password], domain, credentialsFile)) continue;
            WipeSecret(t[SCredentialRecord::Password]);
            EndProgram();
            return false;
        }
        // 11.
        ReportUserAccountMessage(Message(res::IDS_USERS_START_FAILED, started), ui::MB_OK);
        EndProgram();
        return false;
    }
}
