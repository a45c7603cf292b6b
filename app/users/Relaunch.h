#pragma once
// The machinery behind user-account mode: restarting the program under the application user,
// the stored credentials, the credential prompt and the password renewal.

#include "app/users/CredentialRecord.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <string>

// Starts the successor under the application user: true once it was started (this instance
// then stops its start-up); false when the program was ended (exit code 1) inside.
bool RelaunchAsApplicationUser(const CFileSpec& programFile, const CFileSpec& credentialsFile);

struct SStoredCredentials {
    CStr loggedInUser;
    CStr loggedInDomain;
    SCredentialRecord stored;  // application user, password, domain, groups, repository
};
// The logged-in user (the process's real user) and the file's texts, handed to SetAccounts.
// A missing file leaves the stored texts empty and the record as it was; false when the file
// could not be read (message 3717, the program ended).
bool ReadStoredCredentials(const CFileSpec& credentialsFile, SStoredCredentials& out);

// The masked prompt, up to five attempts: true when the entered credentials passed the logon
// check. `password` is wiped when false.
bool PromptForCredentials(CStr& user, std::u16string& password, CStr& domain, ui::HWND owner);
// The prompt, then the credentials stored with the record's groups and repository; true when
// the prompt succeeded.
bool PromptAndStoreCredentials(CStr& user, std::u16string& password, CStr& domain, const CFileSpec& credentialsFile);

enum class ERenewal { NotDue, Renewed, StoreFailed, Ended };
// Renews the password when it expires within two days: the new credentials are staged first,
// the password changed, then the stage renamed in. Ended: the change was refused (3696) or no
// random data could be had, and the program was ended.
ERenewal RenewExpiringPassword(const CStr& user, const std::u16string& password, const CStr& domain,
                               const CStr& developerGroup, const CStr& analystGroup, const CFileSpec& credentialsFile);
// Exactly `count` printable characters from the system's random source; false (message 3705,
// the program ended) when it gives none.
bool GenerateRandomPassword(int count, std::u16string& password);
// 0 or the error of the query; `locked` the account's lock.
std::uint32_t IsAccountLocked(const CStr& user, const CStr& domain, bool& locked);
// "domain\user" into its parts; without a backslash the domain is the computer's name.
void SplitQualifiedUserName(const std::u16string& qualified, CStr& user, CStr& domain);

// The expiry timer's check, 24 hours after the accounts were set.
void CheckPasswordExpiry();
