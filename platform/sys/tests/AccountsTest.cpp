/*
 * Checks sys::SystemAccounts against the machine the tests run on: the expected user and host come
 * from getpwuid, getuid and gethostname, not from fixed names. Calls that need privileges are
 * expected to refuse, and the launch token is tried with a real pipe. Some tests change
 * environment variables, which the whole test process shares, so leftovers can reach the tests
 * that run later.
 */
#include "platform/sys/Accounts.h"

#include "platform/sys/CodePage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// The logged-in user is the real user id's account, whatever the environment claims.
TEST(SystemAccounts, LoggedInUserIsTheRealUidsAccount) {
    sys::Accounts& accounts = sys::SystemAccounts();
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("USER") ? std::getenv("USER") : "";
    setenv("USER", "someone-else", 1);
    setenv("USERNAME", "someone-else", 1);
    EXPECT_EQ(sys::Utf16ToUtf8(accounts.LoggedInUser()), me->pw_name);
    unsetenv("USERNAME");
    // A USER that was unset and one that was empty both end up unset.
    if (saved.empty()) unsetenv("USER");
    else setenv("USER", saved.c_str(), 1);
    EXPECT_EQ(accounts.ProcessUserId(), getuid());
    EXPECT_EQ(accounts.UserId(accounts.LoggedInUser()), std::optional<std::uint32_t>(getuid()));
    EXPECT_FALSE(accounts.UserId(u"no such account here").has_value());
}

TEST(SystemAccounts, ComputerNameIsTheHostNameCutTo30) {
    char host[256] = {};
    // The spare byte keeps the buffer zero-terminated even when the name fills the rest.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::u16string name = sys::SystemAccounts().ComputerName();
    EXPECT_LE(name.size(), 30u);
    EXPECT_EQ(sys::Utf16ToUtf8(name), std::string(host).substr(0, 30));
}

// Administrators are root and the group "sudo"; groups list their members by id.
TEST(SystemAccounts, GroupsListMembersById) {
    sys::Accounts& accounts = sys::SystemAccounts();
    const auto admins = accounts.ListGroupMembers(u"Administrators");
    ASSERT_TRUE(admins.has_value());
    bool root = false;
    for (const auto& m : *admins) root = root || m.id == 0;
    EXPECT_TRUE(root);
    // "root" is root's primary group on every Debian system.
    const auto rootGroup = accounts.ListGroupMembers(u"root");
    ASSERT_TRUE(rootGroup.has_value());
    EXPECT_FALSE(rootGroup->empty());
    // An unknown group must give no value at all, which a caller can tell from a group with an
    // empty member list.
    EXPECT_FALSE(accounts.ListGroupMembers(u"no such group here").has_value());
}

// What needs privileges answers "not available"; random bytes come from the kernel.
TEST(SystemAccounts, PrivilegedOperationsAreNotAvailable) {
    sys::Accounts& accounts = sys::SystemAccounts();
    EXPECT_FALSE(accounts.LoadSecurity());
    EXPECT_EQ(accounts.Logon(u"root", u"x", u"pw"), sys::kAccountNotAvailable);
    // Filled beforehand, so the check for an empty block shows that the call cleared it.
    std::u16string block = u"left";
    EXPECT_EQ(accounts.UserEnvironmentBlock(u"root", block), sys::kAccountNotAvailable);
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(accounts.StartAsUser(u"root", u"x", u"pw", "/bin/true", u"\0", "t"), sys::kAccountNotAvailable);
    EXPECT_EQ(accounts.ChangePassword(u"x", u"root", u"a", u"b"), sys::kAccountNotAvailable);
    std::int64_t expires = 1;
    EXPECT_EQ(accounts.PasswordExpiry(u"x", u"root", expires), sys::kAccountNotAvailable);
    // Starts as true, so the later check proves that the call wrote false even though it refused.
    bool locked = true;
    EXPECT_EQ(accounts.AccountLocked(u"x", u"root", locked), sys::kAccountNotAvailable);
    EXPECT_FALSE(locked);
    std::string token;
    EXPECT_FALSE(accounts.ReadLaunchToken(token));  // no inherited pipe

    unsigned char bytes[64] = {};
    ASSERT_TRUE(accounts.RandomBytes(bytes, sizeof bytes));
    int nonzero = 0;
    for (unsigned char b : bytes) nonzero += b != 0;
    // About one random byte in 256 is zero, so more than 32 nonzero out of 64 holds practically
    // always, while an untouched buffer would count 0.
    EXPECT_GT(nonzero, 32);
}

// The inherited pipe's token is read once; a descriptor that is no pipe is refused.
TEST(SystemAccounts, LaunchTokenComesFromAnInheritedPipeOnce) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "token-bytes", 11), 11);
    // With the only write end closed, a reader meets the end of the data after the 11 bytes
    // instead of waiting for more.
    close(fds[1]);
    setenv(sys::kLaunchPipeVariable, std::to_string(fds[0]).c_str(), 1);
    std::string token;
    EXPECT_TRUE(sys::SystemAccounts().ReadLaunchToken(token));
    EXPECT_EQ(token, "token-bytes");
    // A successful read must also remove the variable, and the second call must then fail.
    EXPECT_EQ(std::getenv(sys::kLaunchPipeVariable), nullptr);
    EXPECT_FALSE(sys::SystemAccounts().ReadLaunchToken(token));

    setenv(sys::kLaunchPipeVariable, "0", 1);
    EXPECT_FALSE(sys::SystemAccounts().ReadLaunchToken(token));
}

} // namespace
