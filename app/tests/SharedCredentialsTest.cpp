// The credentials file and its key shared by two real accounts through one group: run as root,
// each step in a child process under its own uid.
#include "app/tests/ShellTestSupport.h"
#include "app/users/CCryptoLibrary.h"
#include "app/users/CredentialRecord.h"
#include "foundation/CStr.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Numeric ids no account of the machine is likely to use; no names are needed.
constexpr uid_t kApplicationUser = 47101;
constexpr uid_t kLoggedInUser = 47102;
constexpr uid_t kStranger = 47103;
constexpr gid_t kAccountsGroup = 47100;

// Runs as the test's child: one encryption or decryption, the library's error as exit code.
TEST(SharedCredentialsChild, Runs) {
    const char* op = std::getenv("DRAVELIN_SHARED_OP");
    const char* file = std::getenv("DRAVELIN_SHARED_FILE");
    if (!op || !file) GTEST_SKIP() << "only as the shared-credentials test's child";
    CCryptoLibrary library;
    library.Load();
    SCredentialRecord record;
    int error = 0;
    const std::u16string path = CStr::FromUtf8(file).Str();
    if (std::string(op) == "encrypt") {
        record.texts[SCredentialRecord::User] = u"app";
        record.texts[SCredentialRecord::Password] = u"app-pw";
        library.Encrypt(record, path, error);
    } else {
        library.Decrypt(path, record, error);
        if (error == 0 && record.texts[SCredentialRecord::Password] != u"app-pw") error = 99;
    }
    std::_Exit(error);
}

// The library's error for one step run as `uid` (in the accounts' group when `member`).
int RunAs(uid_t uid, bool member, const char* op, const std::string& file) {
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {kAccountsGroup};
        const gid_t primary = member ? kAccountsGroup : static_cast<gid_t>(uid);
        if (setgroups(member ? 1 : 0, groups) != 0 || setgid(primary) != 0 || setuid(uid) != 0) _exit(120);
        setenv("DRAVELIN_SHARED_OP", op, 1);
        setenv("DRAVELIN_SHARED_FILE", file.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl("/proc/self/exe", "app_tests", "--gtest_filter=SharedCredentialsChild.*", nullptr);
        _exit(121);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SharedCredentials, BothAccountsReadTheFileThroughTheirGroupAndNobodyElse) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run steps under two uids";
    CTempFolder root;
    ASSERT_FALSE(root.Path().empty());
    ::chmod(root.Path().c_str(), 0711);  // the children pass through
    // The set-up: the application user's folder, shared with the accounts' group.
    const std::string folder = root.File("accounts");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), kApplicationUser, kAccountsGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02770), 0);
    const std::string credentials = folder + "/auinfo.sec";
    const std::string key = folder + "/vht-crypto.key";

    // The logged-in user may not make the key: the application user would refuse it.
    EXPECT_EQ(RunAs(kLoggedInUser, true, "encrypt", credentials), 5);
    EXPECT_FALSE(std::filesystem::exists(key));
    // The application user stores; the logged-in user reads and stores again; both read.
    EXPECT_EQ(RunAs(kApplicationUser, true, "encrypt", credentials), 0);
    EXPECT_EQ(ModeOf(key), 0640u);
    EXPECT_EQ(ModeOf(credentials), 0640u);
    EXPECT_EQ(RunAs(kLoggedInUser, true, "decrypt", credentials), 0);
    EXPECT_EQ(RunAs(kLoggedInUser, true, "encrypt", credentials), 0);
    EXPECT_EQ(RunAs(kApplicationUser, true, "decrypt", credentials), 0);
    EXPECT_EQ(ModeOf(credentials), 0640u);
    // Outside the group: nothing.
    EXPECT_NE(RunAs(kStranger, false, "decrypt", credentials), 0);

    // A key others may read, or one of another owner, is refused by both.
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    EXPECT_EQ(RunAs(kApplicationUser, true, "decrypt", credentials), 5);
    ASSERT_EQ(::chmod(key.c_str(), 0640), 0);
    ASSERT_EQ(::chown(key.c_str(), kLoggedInUser, kAccountsGroup), 0);
    EXPECT_EQ(RunAs(kApplicationUser, true, "decrypt", credentials), 5);
    EXPECT_EQ(RunAs(kLoggedInUser, true, "decrypt", credentials), 5);
    // Made by root at set-up, it serves both.
    ASSERT_EQ(::chown(key.c_str(), 0, kAccountsGroup), 0);
    EXPECT_EQ(RunAs(kLoggedInUser, true, "decrypt", credentials), 0);
}

} // namespace
