#include "app/tests/UserAccountTestSupport.h"
#include "app/users/EnvironmentBlock.h"

#include <sodium.h>

#include <fstream>

namespace {

std::string Utf8(const std::u16string& text) { return CStr(text).ToUtf8(); }

// The role table, row by row, with the record's type and problem set before so that a row
// that sets one can be seen to leave the other.
TEST_F(UserAccountTest, RolesFollowTheTableAndEachRowLeavesTheOtherField) {
    struct Case {
        const char16_t* loggedIn;
        const char16_t* application;
        std::int32_t problem;
        std::int32_t type;
    } const cases[] = {
        {u"root", u"app", 0, 2},   // an administrator, whatever his groups
        {u"ann", u"root", 1, 2},   // the application user an administrator
        {u"carl", u"app", 2, 2},   // in both groups
        {u"dave", u"app", 3, 2},   // in neither
        {u"ann", u"bob", 4, 2},    // the application user in the analyst group
        {u"ann", u"app", 5, 1},    // developer group first
        {u"bob", u"app", 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.loggedIn) + " / " + Utf8(c.application));
        CScopedUserAccountInfo fresh;
        SetAccounts(c.loggedIn, u"LABHOST", c.application, u"LABHOST", u"devs", u"analysts", u"/repo/");
        EXPECT_EQ(fresh.Get().GetRoleProblem(), c.problem);
        EXPECT_EQ(fresh.Get().GetAccountType(), c.type);
        EXPECT_TRUE(fresh.Get().IsExpiryTimerActive());
    }

    // A problem row after a decided type keeps the type; a type row after a problem keeps it.
    SetAccounts(u"bob", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    SetAccounts(u"root", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_EQ(record.Get().GetRoleProblem(), 0);
    EXPECT_EQ(record.Get().GetAccountType(), CUserAccountInfo::ACCOUNT_ANALYST);
    SetAccounts(u"ann", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_EQ(record.Get().GetRoleProblem(), 0);
    EXPECT_EQ(record.Get().GetAccountType(), CUserAccountInfo::ACCOUNT_DEVELOPER);
}

TEST_F(UserAccountTest, RoleProblemTextsNameTheRightUser) {
    SetAccounts(u"root", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_NE(GetRoleProblemText().Str().find(u"root"), std::u16string::npos);
    CScopedUserAccountInfo fresh;
    SetAccounts(u"ann", u"LABHOST", u"bob", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_EQ(fresh.Get().GetRoleProblem(), 4);
    EXPECT_NE(GetRoleProblemText().Str().find(u"bob"), std::u16string::npos);
    CScopedUserAccountInfo none;
    EXPECT_TRUE(GetRoleProblemText().IsEmpty());
}

// Membership is decided by id: an account named like a member but another account is not one,
// and a group that cannot be listed or is empty has no members.
TEST_F(UserAccountTest, MembershipComparesIds) {
    fake.AddUser(u"ANN", 1005, u"x");
    EXPECT_TRUE(IsLocalGroupMember(u"ann", u"devs"));
    EXPECT_FALSE(IsLocalGroupMember(u"ANN", u"devs"));
    EXPECT_FALSE(IsLocalGroupMember(u"ann", u"no such group"));
    EXPECT_FALSE(IsLocalGroupMember(u"ann", u"empty"));
    EXPECT_FALSE(IsLocalGroupMember(u"stranger", u"devs"));
}

TEST_F(UserAccountTest, RightsComeFromTheProgramsOwnIni) {
    std::ofstream(folder.File(sys::ProgramBaseName() + ".INI")) << "[private]\nCanAnalystsEditReports=1\n";
    SetOptionFlag(7);
    SetAccounts(u"bob", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_TRUE(IsAnalystWithEditReportsRight());
    EXPECT_FALSE(IsAnalystWithPreviewRight());
}

// A value that does not fit its buffer would name someone else when cut: it reads empty.
TEST_F(UserAccountTest, VariableLongerThanItsBufferReadsEmpty) {
    variables.Set("VHT_LOGGEDIN_USERDOMAIN", std::string(30, 'D'));
    EXPECT_EQ(ReadUserAccountVariable(VAR_LOGGEDIN_USERDOMAIN).GetLength(), 30);
    variables.Set("VHT_LOGGEDIN_USERDOMAIN", std::string(31, 'D'));
    EXPECT_TRUE(ReadUserAccountVariable(VAR_LOGGEDIN_USERDOMAIN).IsEmpty());
    EXPECT_EQ(FormatUserAccountVariable(VAR_CUSTOM_REPO_DIR, u"/r"), u"VHT_CUSTOM_REPO_DIR=/r");
}

TEST(EnvironmentBlock, ParsingKeepsEntriesUnder2048WithTheirZeroAndDropsTheRest) {
    const std::u16string kept = u"A=" + std::u16string(2044, u'k');      // 2,047 with its zero
    const std::u16string dropped = u"B=" + std::u16string(2045, u'd');   // 2,048 with its zero
    const std::u16string block = kept + u'\0' + dropped + u'\0' + u"=C:=C:\\" + u'\0' + u"PATH=/bin" + u'\0' + u'\0';
    const auto list = ParseEnvironmentBlock(block.data(), block.size());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], kept);
    EXPECT_EQ(list[1], u"PATH=/bin");  // the last entry before the double zero

    // The scan ends at 5,120 characters: an entry cut there does not count.
    std::u16string longBlock;
    for (int i = 0; i < 3; ++i) longBlock += u"X" + std::u16string(1, u'0' + i) + u"=" + std::u16string(2000, u'v') + u'\0';
    longBlock += u'\0';
    EXPECT_EQ(ParseEnvironmentBlock(longBlock.data(), longBlock.size()).size(), 2u);
    EXPECT_TRUE(ParseEnvironmentBlock(nullptr, 0).empty());
}

TEST(EnvironmentBlock, BuildingFlagsLongEntriesAndLongBlocks) {
    std::vector<std::u16string> list = {u"A=1", u"B=2"};
    InsertEnvironmentEntry(list, std::u16string(u"C=3") + u'\0');
    const auto small = BuildEnvironmentBlock(list);
    EXPECT_EQ(small.block, std::u16string(u"C=3\0A=1\0B=2\0\0", 13));
    EXPECT_FALSE(small.entryTooLong || small.blockTooLong);

    const auto entry2048 = BuildEnvironmentBlock({std::u16string(2047, u'e')});
    EXPECT_FALSE(entry2048.entryTooLong);
    EXPECT_TRUE(BuildEnvironmentBlock({std::u16string(2048, u'e')}).entryTooLong);
    // 5,120 characters in all (entries of 2,000, 2,000 and 1,119 with their zeros, and the
    // final zero) is the most a block may hold.
    const std::vector<std::u16string> full = {std::u16string(1999, u'a'), std::u16string(1999, u'b'),
                                              std::u16string(1118, u'c')};
    EXPECT_FALSE(BuildEnvironmentBlock(full).blockTooLong);
    auto over = full;
    over.back().push_back(u'c');
    EXPECT_TRUE(BuildEnvironmentBlock(over).blockTooLong);
}

// Started by a user: no variables, so the program hands over to a successor under the
// application user, whose environment begins with the seven variables in key order
// 6, 4, 5, 3, 2, 1, 0, then the handover's check and the application user's own entries.
TEST_F(UserAccountTest, MissingVariablesRelaunchUnderTheApplicationUser) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts", u"/repo/");
    fake.Find(u"app")->environment = std::u16string(u"HOME=/home/app\0=X:=x\0LANG=C\0\0", 29);
    EXPECT_FALSE(InitUserAccountMode(nullptr));
    ASSERT_EQ(fake.launches.size(), 1u);
    const auto& launch = fake.launches[0];
    EXPECT_EQ(launch.user, u"app");
    EXPECT_EQ(launch.program, GetModuleFileSpec().GetFullPath().ToUtf8());
    EXPECT_TRUE(fake.endCodes.empty());

    const auto list = ParseEnvironmentBlock(launch.environment.data(), launch.environment.size());
    ASSERT_EQ(list.size(), 10u);
    const std::u16string expected[] = {u"VHT_CUSTOM_REPO_DIR=/repo/", u"VHT_CONFIRM_ANALYST_GROUP=analysts",
                                       u"VHT_CONFIRM_DEVELOPER_GROUP=devs", u"VHT_APPLICATION_USERDOMAIN=LABHOST",
                                       u"VHT_APPLICATION_USER=app", u"VHT_LOGGEDIN_USERDOMAIN=LABHOST",
                                       u"VHT_LOGGEDIN_USER=ann"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(list[i], expected[i]);
    EXPECT_EQ(list[7].rfind(u"VHT_LAUNCH_CHECK=", 0), 0u);
    EXPECT_EQ(list[8], u"HOME=/home/app");
    EXPECT_EQ(list[9], u"LANG=C");
    // The token itself travels only on the pipe; the environment holds its digest.
    EXPECT_EQ(launch.token.size(), 64u);
    EXPECT_EQ(list[7].find(CStr::FromUtf8(launch.token).Str()), std::u16string::npos);
    // The logged-in user is the process's own account, never $USER.
    EXPECT_EQ(record.Get().GetLoggedInUser(), CStr(u"ann"));
}

class UserAccountSuccessorTest : public UserAccountTest {
protected:
    // The environment and the pipe as the predecessor leaves them.
    void HandOver(const std::string& token, const std::string& loggedIn = "ann") {
        variables.Set("VHT_LOGGEDIN_USER", loggedIn);
        variables.Set("VHT_LOGGEDIN_USERDOMAIN", "LABHOST");
        variables.Set("VHT_APPLICATION_USER", "app");
        variables.Set("VHT_APPLICATION_USERDOMAIN", "LABHOST");
        // Forged groups: the file's count.
        variables.Set("VHT_CONFIRM_DEVELOPER_GROUP", "analysts");
        variables.Set("VHT_CONFIRM_ANALYST_GROUP", "devs");
        unsigned char digest[crypto_generichash_BYTES];
        crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                           nullptr, 0);
        char hex[2 * crypto_generichash_BYTES + 1];
        sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
        variables.Set(kLaunchCheckVariable, hex);
        fake.launchToken = token;
        fake.processUserId = 2000;
    }
    int OpenLog() {
        ReadyLog();
        return 3;
    }
};

TEST_F(UserAccountSuccessorTest, GenuineHandoverStartsWithTheFilesGroups) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    HandOver(std::string(64, 'f'));
    EXPECT_TRUE(InitUserAccountMode([this] { return OpenLog(); }));
    EXPECT_EQ(record.Get().GetDeveloperGroup(), CStr(u"devs"));
    EXPECT_EQ(record.Get().GetAccountType(), CUserAccountInfo::ACCOUNT_DEVELOPER);
    EXPECT_EQ(record.Get().GetRepositoryFolder(), UserAccountFolder());
    EXPECT_TRUE(Shown(3672));
    EXPECT_TRUE(fake.launches.empty());
}

// Variables set by hand, a token that does not match, or a process not running as the
// application user: start-up stops.
TEST_F(UserAccountSuccessorTest, ForgedVariablesStopStartUp) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        HandOver(std::string(64, 'f'));
        if (variant == 0) fake.launchToken.reset();
        if (variant == 1) fake.launchToken = std::string(64, 'e');
        if (variant == 2) fake.processUserId = 1001;
        script.AnswerMessageBox(ui::IDOK, u"handover");
        EXPECT_FALSE(InitUserAccountMode(nullptr));
        EXPECT_EQ(record.Get().GetAccountType(), CUserAccountInfo::ACCOUNT_UNDETERMINED);
    }
}

TEST_F(UserAccountSuccessorTest, RoleProblemStopsStartUpWithItsMessage) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    HandOver(std::string(64, 'f'), "carl");
    EXPECT_FALSE(InitUserAccountMode([this] { return OpenLog(); }));
    EXPECT_EQ(record.Get().GetRoleProblem(), 2);
    EXPECT_TRUE(Shown(3693));
}

TEST_F(UserAccountSuccessorTest, MessageLogNotReadyStopsStartUp) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    HandOver(std::string(64, 'f'));
    script.AnswerMessageBox(ui::IDOK, u"message log");
    EXPECT_FALSE(InitUserAccountMode([] { return 2; }));
}

// The shell's start-up reaches the mode through its hooks: the first instance hands over.
TEST_F(UserAccountTest, ShellHooksRunTheMode) {
    ScopedShellHooks hooks;
    InstallUserAccountHooks();
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    ASSERT_TRUE(ShellHooks().initUserAccountMode);
    EXPECT_FALSE(ShellHooks().initUserAccountMode());
    EXPECT_EQ(fake.launches.size(), 1u);
    EXPECT_FALSE(ShellHooks().isUserAccountTypeZero());
    SetAccounts(u"bob", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_TRUE(ShellHooks().isUserAccountTypeZero());
}

TEST_F(UserAccountTest, EmptyLoggedInUserIsReported) {
    script.AnswerMessageBox(ui::IDOK, u"logged-on user");
    EXPECT_FALSE(CheckLoggedInUser());
    SetAccounts(u"ann", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    EXPECT_TRUE(CheckLoggedInUser());
}

} // namespace
