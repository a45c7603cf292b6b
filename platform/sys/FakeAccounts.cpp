/*
 * Answers account questions from users and groups held in memory. Tests fill these with AddUser
 * and AddToGroup, and set public fields that force failures or queue answers; the calls then look
 * users up through Find and record launches, changed passwords and security loads for the test to
 * inspect. A password change takes effect at once for later logon checks, and its expiry is
 * counted from the clock in force.
 */
#include "platform/sys/FakeAccounts.h"

#include "platform/sys/Clock.h"

namespace sys {

namespace {
constexpr std::uint32_t kNoSuchUser = 2221;
}

FakeAccounts::User& FakeAccounts::AddUser(const std::u16string& name, std::uint32_t id, const std::u16string& password) {
    // Adding a name again replaces its id and password but keeps its lock, expiry and environment.
    // The reference stays good while other users are added, since map nodes do not move.
    User& user = users_[name];
    user.id = id;
    user.password = password;
    return user;
}

void FakeAccounts::AddToGroup(const std::u16string& group, const std::u16string& user) {
    // An unknown user is skipped, and the group is not created for it. The id is copied, so a
    // later change of the user's id does not reach the group.
    if (const User* found = Find(user)) groups[group].push_back({found->id, user});
}

FakeAccounts::User* FakeAccounts::Find(const std::u16string& name) {
    auto it = users_.find(name);
    return it == users_.end() ? nullptr : &it->second;
}

std::optional<std::uint32_t> FakeAccounts::UserId(const std::u16string& user) {
    if (const User* found = Find(user)) return found->id;
    return std::nullopt;
}

std::optional<std::vector<GroupMember>> FakeAccounts::ListGroupMembers(const std::u16string& group) {
    auto it = groups.find(group);
    if (it == groups.end()) return std::nullopt;
    return it->second;
}

bool FakeAccounts::RandomBytes(unsigned char* out, std::size_t count) {
    if (randomFails) return false;
    // Gives a predictable sequence: 'a', 'b', 'c' and so on, carried on from call to call and
    // wrapping from 255 to 0.
    for (std::size_t i = 0; i < count; ++i) out[i] = nextRandom++;
    return true;
}

bool FakeAccounts::LoadSecurity() {
    if (!securityAvailable) return false;
    securityLoaded = true;
    ++securityLoads;
    return true;
}

LogonCheck FakeAccounts::Authenticate(const std::u16string&, const std::u16string& user, const std::u16string& password) {
    LogonCheck check;
    const User* found = Find(user);
    // An unknown name and a wrong password get the same answer.
    if (!found || found->password != password) {
        check.step = LogonCheck::ContextRefused;
        check.status = kLogonDenied;
        return check;
    }
    check.step = LogonCheck::Accepted;
    check.status = 0;
    check.userId = found->id;
    return check;
}

std::uint32_t FakeAccounts::Logon(const std::u16string& user, const std::u16string&, const std::u16string& password) {
    const User* found = Find(user);
    return found && found->password == password ? 0 : kBadPassword;
}

std::uint32_t FakeAccounts::UserEnvironmentBlock(const std::u16string& user, std::u16string& block) {
    block.clear();
    if (environmentError) return environmentError;
    if (const User* found = Find(user)) block = found->environment;
    return 0;
}

std::uint32_t FakeAccounts::StartAsUser(const std::u16string& user, const std::u16string& domain,
                                        const std::u16string& password, const std::string& programPath,
                                        const std::u16string& environment, const std::string& token) {
    std::uint32_t answer = 0;
    if (!startAnswers.empty()) {
        answer = startAnswers.front();
        startAnswers.pop_front();
    }
    // Recorded even when the queued answer is an error, so a test sees each attempt with its
    // arguments.
    launches.push_back({user, domain, password, programPath, environment, token});
    return answer;
}

bool FakeAccounts::ReadLaunchToken(std::string& token) {
    // Without a token the caller's string is emptied, not left as it was.
    token = launchToken.value_or(std::string());
    const bool had = launchToken.has_value();
    launchToken.reset();  // one time
    return had;
}

std::uint32_t FakeAccounts::ChangePassword(const std::u16string&, const std::u16string& user,
                                           const std::u16string& oldPassword, const std::u16string& newPassword) {
    // A forced error comes before the lookup and leaves the password, the expiry and the record
    // untouched.
    if (changeError) return changeError;
    User* found = Find(user);
    if (!found) return kNoSuchUser;
    if (found->password != oldPassword) return 86;  // the system's "wrong password"
    found->password = newPassword;
    // With the wall time at 1,700,000,000 the new expiry is 1,703,628,800, which is 3,628,800
    // seconds (42 days) later.
    found->expiresAt = CurrentClock().WallTime() + kPasswordLifetime;
    changedPasswords.push_back(newPassword);
    return 0;
}

std::uint32_t FakeAccounts::PasswordExpiry(const std::u16string&, const std::u16string& user, std::int64_t& expiresAt) {
    expiresAt = 0;
    const User* found = Find(user);
    if (!found) return kNoSuchUser;
    // A forced error leaves expiresAt at the 0 set above.
    if (found->expiryError) return found->expiryError;
    expiresAt = found->expiresAt;
    return 0;
}

std::uint32_t FakeAccounts::AccountLocked(const std::u16string& domain, const std::u16string& user, bool& locked) {
    locked = false;
    // Checked before the lookup, so an empty name gives this error and not kNoSuchUser. The domain
    // only has to be non-empty; its value is not compared.
    if (user.empty() || domain.empty()) return 87;  // the system's "invalid argument"
    const User* found = Find(user);
    if (!found) return kNoSuchUser;
    locked = found->locked;
    return 0;
}

} // namespace sys
