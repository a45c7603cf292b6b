#pragma once
// The operating system's accounts, as user-account mode asks for them: who is logged in, group
// membership, the guest account, random bytes, the logon check, starting the program as
// another user, password change, expiry and lock.
//
// The system's side is decided conservatively. The product never enables user-account mode, and
// doing it for real needs root or a setuid helper, so the system answers what an unprivileged
// process can know (its real user, groups by id, the host name, getrandom) and "not available"
// (kAccountNotAvailable) for the logon check, the start as another user, the password change,
// the expiry and the lock. Tests put an in-memory fake in force (FakeAccounts.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// The error number of every operation the system cannot do here (the system's "not supported").
inline constexpr std::uint32_t kAccountNotAvailable = 50;

struct GroupMember {
    std::uint32_t id = 0;  // the member's user id
    std::u16string name;
};

// The outcome of one local authentication.
struct LogonCheck {
    enum Step { Accepted = 0, CredentialsRefused = 1, ContextRefused = 2 };
    Step step = CredentialsRefused;
    std::uint32_t status = kAccountNotAvailable;  // the failed step's status
    std::uint32_t userId = 0;                     // the authenticated account, when accepted
};

class Accounts {
public:
    virtual ~Accounts() = default;

    // The account of the process's real user id (never a variable of the environment); empty
    // when the id has no account.
    virtual std::u16string LoggedInUser() = 0;
    // The host name, at most 30 characters: the domain of local accounts.
    virtual std::u16string ComputerName() = 0;
    // The user id of an account; none for an unknown name.
    virtual std::optional<std::uint32_t> UserId(const std::u16string& user) = 0;
    // The real user id of the process.
    virtual std::uint32_t ProcessUserId() = 0;
    // The guest account's id ("nobody" here); none when the system has none.
    virtual std::optional<std::uint32_t> GuestUserId() = 0;
    // The direct members of a local group; none when the group cannot be listed. The group
    // "Administrators" stands for the system's administrators (uid 0 and the group "sudo").
    virtual std::optional<std::vector<GroupMember>> ListGroupMembers(const std::u16string& group) = 0;

    // Cryptographically strong random bytes; false when none could be had.
    virtual bool RandomBytes(unsigned char* out, std::size_t count) = 0;

    // The security service the logon check loads for one check and unloads after it.
    virtual bool LoadSecurity() = 0;
    virtual void UnloadSecurity() = 0;
    // Authenticates within the process, never over the network.
    virtual LogonCheck Authenticate(const std::u16string& domain, const std::u16string& user,
                                    const std::u16string& password) = 0;

    // An interactive logon of `user`: 0 or an error number.
    virtual std::uint32_t Logon(const std::u16string& user, const std::u16string& domain,
                                const std::u16string& password) = 0;
    // The environment block of the logged-on user (entries ending in zero, a final zero):
    // 0 or an error number.
    virtual std::uint32_t UserEnvironmentBlock(const std::u16string& user, std::u16string& block) = 0;
    // Starts `programPath` as `user` with `environment` (a block) and hands the successor
    // `token` on an inherited pipe: 0 or an error number.
    virtual std::uint32_t StartAsUser(const std::u16string& user, const std::u16string& domain,
                                      const std::u16string& password, const std::string& programPath,
                                      const std::u16string& environment, const std::string& token) = 0;
    // What the predecessor handed over on the inherited pipe; false when there is no such pipe.
    virtual bool ReadLaunchToken(std::string& token) = 0;

    virtual std::uint32_t ChangePassword(const std::u16string& domain, const std::u16string& user,
                                         const std::u16string& oldPassword, const std::u16string& newPassword) = 0;
    // When the password expires, seconds since 1970: 0 or an error number.
    virtual std::uint32_t PasswordExpiry(const std::u16string& domain, const std::u16string& user,
                                         std::int64_t& expiresAt) = 0;
    // 0 or an error number; `locked` the account's lock.
    virtual std::uint32_t AccountLocked(const std::u16string& domain, const std::u16string& user, bool& locked) = 0;

    // Ends the process with `code` (the fake records it and returns).
    virtual void EndProgram(int code) = 0;
};

// The system's accounts.
Accounts& SystemAccounts();
// The ones in force: the system's unless a ScopedAccounts replaces them.
Accounts& CurrentAccounts();

class ScopedAccounts {
public:
    explicit ScopedAccounts(Accounts& accounts);
    ~ScopedAccounts();
    ScopedAccounts(const ScopedAccounts&) = delete;
    ScopedAccounts& operator=(const ScopedAccounts&) = delete;

private:
    Accounts* m_previous;
};

// The variable of the inherited pipe's descriptor in the successor's environment.
inline constexpr char kLaunchPipeVariable[] = "VHT_LAUNCH_PIPE";

} // namespace sys
