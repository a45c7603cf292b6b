#pragma once
// An in-memory stand-in for the system's accounts: users with ids, passwords, lock and password
// expiry, groups of ids, a guest, a recording launcher and a recorded end of the program. Tests
// put it in force with sys::ScopedAccounts.

#include "platform/sys/Accounts.h"

#include <deque>
#include <map>

namespace sys {

class FakeAccounts : public Accounts {
public:
    struct User {
        std::uint32_t id = 0;
        std::u16string password;
        bool locked = false;
        std::int64_t expiresAt = 0;   // seconds since 1970; 0 with expiryError
        std::uint32_t expiryError = 0;
        std::u16string environment;   // the block UserEnvironmentBlock gives
    };
    struct Launch {
        std::u16string user, domain, password;
        std::string program;
        std::u16string environment;
        std::string token;
    };
    // Status of a refused authentication (the system's "logon denied").
    static constexpr std::uint32_t kLogonDenied = 0x8009030C;
    // Error of a refused interactive logon (wrong user name or password).
    static constexpr std::uint32_t kBadPassword = 1326;
    // A changed password expires this many seconds later (42 days).
    static constexpr std::int64_t kPasswordLifetime = 42 * 86400;

    User& AddUser(const std::u16string& name, std::uint32_t id, const std::u16string& password);
    void AddToGroup(const std::u16string& group, const std::u16string& user);
    User* Find(const std::u16string& name);

    std::u16string loggedInUser;
    std::u16string computerName = u"LABHOST";
    std::uint32_t processUserId = 1000;
    std::optional<std::uint32_t> guestId;
    std::map<std::u16string, std::vector<GroupMember>> groups;
    bool securityAvailable = true;
    bool securityLoaded = false;
    int securityLoads = 0;
    bool randomFails = false;
    unsigned char nextRandom = 'a';
    std::uint32_t environmentError = 0;
    std::deque<std::uint32_t> startAnswers;  // answers of StartAsUser in turn; 0 when none left
    std::vector<Launch> launches;
    std::optional<std::string> launchToken;  // what an inherited pipe would hold
    std::uint32_t changeError = 0;
    std::vector<std::u16string> changedPasswords;
    std::vector<int> endCodes;

    std::u16string LoggedInUser() override { return loggedInUser; }
    std::u16string ComputerName() override { return computerName; }
    std::optional<std::uint32_t> UserId(const std::u16string& user) override;
    std::uint32_t ProcessUserId() override { return processUserId; }
    std::optional<std::uint32_t> GuestUserId() override { return guestId; }
    std::optional<std::vector<GroupMember>> ListGroupMembers(const std::u16string& group) override;
    bool RandomBytes(unsigned char* out, std::size_t count) override;
    bool LoadSecurity() override;
    void UnloadSecurity() override { securityLoaded = false; }
    LogonCheck Authenticate(const std::u16string& domain, const std::u16string& user,
                            const std::u16string& password) override;
    std::uint32_t Logon(const std::u16string& user, const std::u16string& domain,
                        const std::u16string& password) override;
    std::uint32_t UserEnvironmentBlock(const std::u16string& user, std::u16string& block) override;
    std::uint32_t StartAsUser(const std::u16string& user, const std::u16string& domain, const std::u16string& password,
                              const std::string& programPath, const std::u16string& environment,
                              const std::string& token) override;
    bool ReadLaunchToken(std::string& token) override;
    std::uint32_t ChangePassword(const std::u16string& domain, const std::u16string& user,
                                 const std::u16string& oldPassword, const std::u16string& newPassword) override;
    std::uint32_t PasswordExpiry(const std::u16string& domain, const std::u16string& user,
                                 std::int64_t& expiresAt) override;
    std::uint32_t AccountLocked(const std::u16string& domain, const std::u16string& user, bool& locked) override;
    void EndProgram(int code) override { endCodes.push_back(code); }

private:
    std::map<std::u16string, User> users_;
};

} // namespace sys
