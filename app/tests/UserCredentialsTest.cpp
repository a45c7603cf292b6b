/*
 * Checks the life of the application user's credentials: the logon check and its trace file, the
 * encrypted file and its record format, password renewal, the prompt, and the relaunch that uses
 * them all. A typical test stores a credentials file, puts the fake account into a state such as
 * expired or locked, runs one call and compares the file, the recorded launches and the end codes.
 * Dialogs and message boxes open inside that call, so their answers must be queued beforehand, in
 * the order they will be needed.
 */
#include "app/tests/UserAccountTestSupport.h"
#include "app/users/LogonCheck.h"
#include "app/users/Relaunch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Dialog.h"
#include "resources/ids/Users.h"

#include <boost/format.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Reads the bytes unchanged. A missing file gives an empty text and cannot be told from an empty
// file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the permission and special bits without the file type, and 0 when the file cannot be
// examined. It follows links.
unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string AuthLog() { return AuthTracePath().ToUtf8(); }

std::string Resource(unsigned id) { return CStr(id).ToUtf8(); }

// ctime's form for kNow in UTC: the text follows the line feed after two spaces, and the next
// entry's time follows the text directly.
TEST_F(UserAccountTest, AuthTraceEntriesFollowEachOtherWithoutSeparator) {
    WriteAuthTrace(u"first");
    // 61 seconds change both minute and second, from 22:13:20 to 22:14:21, so a repeated first
    // time would show.
    clock.SetWallTime(kNow + 61);
    WriteAuthTrace(u"second");
    EXPECT_EQ(ReadFile(AuthLog()), "Tue Nov 14 22:13:20 2023\n  firstTue Nov 14 22:14:21 2023\n  second");
    EXPECT_EQ(Mode(AuthLog()), 0600u);
}

TEST_F(UserAccountTest, AuthTraceOver50000BytesIsEmptiedFirst) {
    const std::string entry = "Tue Nov 14 22:13:20 2023\n  x";
    for (std::size_t size : {50000u, 50001u}) {
        SCOPED_TRACE(size);
        std::ofstream(AuthLog(), std::ios::binary | std::ios::trunc) << std::string(size, '.');
        WriteAuthTrace(u"x");
        // The size is tested before the entry is added. At exactly 50,000 bytes the file is kept
        // and grows by the entry's 28 bytes to 50,028; at 50,001 it is emptied and ends with 28.
        EXPECT_EQ(std::filesystem::file_size(AuthLog()), size == 50000u ? 50000u + entry.size() : entry.size());
    }
}

TEST_F(UserAccountTest, AuthTraceNeverFollowsALink) {
    const std::string target = folder.File("elsewhere");
    std::ofstream(target) << "kept";
    // Writing through the link would change the target's text, which is why the target is read
    // back.
    std::filesystem::create_symlink(target, AuthLog());
    WriteAuthTrace(u"x");
    EXPECT_EQ(ReadFile(target), "kept");
    // Nor a pipe, which would hang the writer.
    std::filesystem::remove(AuthLog());
    // The mode is the one the trace itself uses, so only the file's type can be the reason for
    // leaving it alone.
    ASSERT_EQ(::mkfifo(AuthLog().c_str(), 0600), 0);
    WriteAuthTrace(u"x");
    EXPECT_TRUE(std::filesystem::is_fifo(AuthLog()));
    // Nor a second name of another file, not even to empty it; nor a file others may write.
    std::filesystem::remove(AuthLog());
    // 60,000 bytes is over the trace's limit, so even a writer that only empties the file before
    // refusing it would be noticed.
    const std::string big(60000, '.');
    std::ofstream(target, std::ios::binary | std::ios::trunc) << big;
    ::chmod(target.c_str(), 0600);
    // The result is a regular file with mode 0600; only its link count of two tells it from a
    // proper trace.
    std::filesystem::create_hard_link(target, AuthLog());
    WriteAuthTrace(u"x");
    EXPECT_EQ(ReadFile(target), big);
    std::filesystem::remove(AuthLog());
    // Regular and with a single name, so the mode set next is the only ground for refusal. It is
    // set separately because the umask would narrow it at creation.
    std::ofstream(AuthLog()) << "open";
    ::chmod(AuthLog().c_str(), 0666);
    WriteAuthTrace(u"x");
    EXPECT_EQ(ReadFile(AuthLog()), "open");
}

TEST_F(UserAccountTest, LogonCheckAcceptsRefusesAndAlwaysUnloads) {
    // Non-zero means accepted. An accepted logon leaves no trace file at all.
    EXPECT_NE(CheckLogonCredentials(u"", u"ann", u"ann-pw"), 0);
    EXPECT_FALSE(std::filesystem::exists(AuthLog()));

    // A wrong password fails the server's step: traced with its status.
    EXPECT_EQ(CheckLogonCredentials(u"", u"ann", u"wrong"), 0);
    // The expected text is built from the same resource with the fake's status filled in, so the
    // test does not depend on the wording.
    EXPECT_NE(ReadFile(AuthLog()).find(CStr(FormatFromResource(3715) % sys::FakeAccounts::kLogonDenied).ToUtf8()),
              std::string::npos);
    // The guest's correct password is refused too.
    EXPECT_EQ(CheckLogonCredentials(u"", u"nobody", u"guest-pw"), 0);
    EXPECT_NE(ReadFile(AuthLog()).find(Resource(3716)), std::string::npos);
    // One accepted and two refused checks make three loads; the flag below shows that the last
    // refusal unloaded as well.
    EXPECT_EQ(fake.securityLoads, 3);
    EXPECT_FALSE(fake.securityLoaded);
    // No password reaches the trace.
    EXPECT_EQ(ReadFile(AuthLog()).find("pw"), std::string::npos);

    // Without the security library even the right password is refused.
    fake.securityAvailable = false;
    EXPECT_EQ(CheckLogonCredentials(u"", u"ann", u"ann-pw"), 0);
}

TEST_F(UserAccountTest, CryptoLibraryRoundTripsUnderTheMachinesPrivateKey) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts", u"/repo/");
    const std::string credentials = GetCredentialsFileSpec().GetFullPath().ToUtf8();
    const std::string key = folder.File("vht-crypto.key");
    EXPECT_EQ(Mode(credentials), 0640u);
    EXPECT_EQ(Mode(key), 0640u);
    EXPECT_EQ(ReadFile(credentials).find("app-pw"), std::string::npos);
    EXPECT_EQ(StoredPassword(), u"app-pw");

    CCryptoLibrary library;
    library.Load();
    SCredentialRecord read;
    // Starts at 0 so that the refusal has to set it.
    int error = 0;
    // A key others may read is refused, and nothing is given back.
    ::chmod(key.c_str(), 0644);
    library.Decrypt(CStr::FromUtf8(credentials).Str(), read, error);
    EXPECT_EQ(error, 5);
    EXPECT_TRUE(read.texts[SCredentialRecord::User].empty());
    ::chmod(key.c_str(), 0640);
    // A damaged file is an error with empty texts.
    std::string bytes = ReadFile(credentials);
    // Flips a single bit near the end. The length stays right, so the damage can be found only
    // from the content.
    bytes[bytes.size() - 3] ^= 0x20;
    std::ofstream(credentials, std::ios::binary | std::ios::trunc) << bytes;
    library.Decrypt(CStr::FromUtf8(credentials).Str(), read, error);
    EXPECT_EQ(error, 13);
    EXPECT_TRUE(read.texts[SCredentialRecord::Password].empty());
    // Never through a link.
    std::filesystem::remove(credentials);
    // The target does not exist in this test, yet the error is the same 5 as for the key with the
    // wrong mode.
    std::filesystem::create_symlink(folder.File("elsewhere"), credentials);
    library.Decrypt(CStr::FromUtf8(credentials).Str(), read, error);
    EXPECT_EQ(error, 5);
    // A pipe in the file's place is refused at once instead of waiting for a writer.
    std::filesystem::remove(credentials);
    ASSERT_EQ(::mkfifo(credentials.c_str(), 0600), 0);
    library.Decrypt(CStr::FromUtf8(credentials).Str(), read, error);
    EXPECT_EQ(error, 5);
    library.Unload();

    // Without the library the texts stay as they were and the error says why.
    CCryptoLibrary::SetPath(folder.File("missing.so"));
    CCryptoLibrary missing;
    missing.Load();
    // The earlier failures emptied the texts. This marker shows that a library that could not be
    // loaded leaves them alone instead.
    read.texts[SCredentialRecord::User] = u"kept";
    missing.Decrypt(CStr::FromUtf8(credentials).Str(), read, error);
    // The path belongs to the class and not to one object, so it is reset before the checks;
    // otherwise later tests would look for the missing library.
    CCryptoLibrary::SetPath({});
    EXPECT_EQ(error, CCryptoLibrary::kEntryPointMissing);
    EXPECT_EQ(read.texts[SCredentialRecord::User], u"kept");
}

TEST(CredentialRecord, DecoderTakesOnlyWellFormedRecords) {
    SCredentialRecord record;
    record.texts = {u"app", u"p", u"LAB", u"devs", u"analysts", u""};
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(EncodeCredentialRecord(record, bytes));
    SCredentialRecord back;
    ASSERT_TRUE(DecodeCredentialRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.texts[SCredentialRecord::AnalystGroup], u"analysts");

    auto trailing = bytes;
    // The decoder must use up its input exactly: one byte too many is refused here, one too few
    // below.
    trailing.push_back(0);
    EXPECT_FALSE(DecodeCredentialRecord(trailing.data(), trailing.size(), back));
    // The earlier successful decode had filled this record, so the failure must have emptied it.
    EXPECT_TRUE(back.texts[SCredentialRecord::User].empty());
    EXPECT_FALSE(DecodeCredentialRecord(bytes.data(), bytes.size() - 1, back));
    auto zeroUnit = bytes;
    // Characters take two bytes each and the first text starts at offset 2, so both bytes are
    // cleared to make one zero character.
    zeroUnit[2] = zeroUnit[3] = 0;  // the user's first character
    EXPECT_FALSE(DecodeCredentialRecord(zeroUnit.data(), zeroUnit.size(), back));
    record.texts[SCredentialRecord::Domain] = std::u16string(31, u'd');  // over 30
    EXPECT_FALSE(EncodeCredentialRecord(record, bytes));
}

TEST_F(UserAccountTest, RandomPasswordHasExactlyCountPrintableCharacters) {
    // Bytes that stand for no allowed character have to be passed over and replaced by further
    // ones, or the password would come out shorter than 20.
    fake.nextRandom = 0;  // bytes 0, 1, 2 …, also those of no character
    std::u16string password;
    ASSERT_TRUE(GenerateRandomPassword(20, password));
    ASSERT_EQ(password.size(), 20u);
    // The range is 0x21 to 0x7E; the space is excluded.
    for (char16_t c : password) EXPECT_TRUE(c > 0x20 && c < 0x7F);

    // The password still holds the 20 characters from above, so the failure must clear it. The
    // fake notes the end code instead of ending the process, which lets the test go on.
    fake.randomFails = true;
    script.AnswerMessageBox(ui::IDOK, u"random");
    EXPECT_FALSE(GenerateRandomPassword(20, password));
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
}

// The renewal window: less than two days and one second ahead renews; exactly that, or more,
// does not.
TEST_F(UserAccountTest, PasswordExpiringWithinTwoDaysIsRenewedAndStored) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    ReadyLog();
    for (std::int64_t ahead : {172'802, 172'801}) {
        fake.Find(u"app")->expiresAt = kNow + ahead;
        EXPECT_EQ(RenewExpiringPassword(u"app", u"app-pw", u"LABHOST", u"devs", u"analysts", GetCredentialsFileSpec()),
                  ERenewal::NotDue)
            << ahead;
    }
    // Two days are 2 × 86,400 = 172,800 seconds, one below the limit of 172,801, so this is the
    // largest distance that still renews.
    fake.Find(u"app")->expiresAt = kNow + 172'800;
    EXPECT_EQ(RenewExpiringPassword(u"app", u"app-pw", u"LABHOST", u"devs", u"analysts", GetCredentialsFileSpec()),
              ERenewal::Renewed);
    ASSERT_EQ(fake.changedPasswords.size(), 1u);
    EXPECT_EQ(fake.changedPasswords[0].size(), 20u);
    // The account and the file must agree on the new password, or the next start could not log on.
    EXPECT_EQ(StoredPassword(), fake.changedPasswords[0]);
    EXPECT_TRUE(Shown(3670));
    // The new credentials are first written under this name; after a renewal none of it may
    // remain.
    EXPECT_FALSE(std::filesystem::exists(folder.File("auinfo.sec.stage")));
}

TEST_F(UserAccountTest, RefusedChangeDropsTheStageAndEndsTheProgram) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    // A password that has already expired counts as due too.
    fake.Find(u"app")->expiresAt = kNow - 1;
    fake.changeError = 5;
    script.AnswerMessageBox(ui::IDOK, u"could not be changed");
    EXPECT_EQ(RenewExpiringPassword(u"app", u"app-pw", u"LABHOST", u"devs", u"analysts", GetCredentialsFileSpec()),
              ERenewal::Ended);
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
    EXPECT_FALSE(std::filesystem::exists(folder.File("auinfo.sec.stage")));
    // The account kept its old password, so the file must still hold it as well.
    EXPECT_EQ(StoredPassword(), u"app-pw");
}

// When the new credentials cannot be stored, the password is not changed either.
TEST_F(UserAccountTest, FailedStoreChangesNothing) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    fake.Find(u"app")->expiresAt = kNow;
    // A directory under the name the stage is first written to makes storing fail without touching
    // any permissions.
    std::filesystem::create_directory(folder.File("auinfo.sec.stage.new"));
    script.AnswerMessageBox(ui::IDOK, u"could not be stored");
    EXPECT_EQ(RenewExpiringPassword(u"app", u"app-pw", u"LABHOST", u"devs", u"analysts", GetCredentialsFileSpec()),
              ERenewal::StoreFailed);
    // Storing comes before changing, so a failed store leaves nothing to undo on the account.
    EXPECT_TRUE(fake.changedPasswords.empty());
    EXPECT_EQ(fake.Find(u"app")->password, u"app-pw");
    EXPECT_EQ(StoredPassword(), u"app-pw");
}

TEST_F(UserAccountTest, ExpiryTimerChecksTheStoredCredentials) {
    ReadyLog();
    SetAccounts(u"ann", u"LABHOST", u"app", u"LABHOST", u"devs", u"analysts", u"/repo/");
    // The timer's handler is called directly, so the test need not wait for it. It reads the
    // credentials file anew on each call.
    record.Get().OnExpiryTimer();
    EXPECT_TRUE(Shown(3697));  // no credentials file

    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    // One hour ahead lies inside the two-day window, so the handler renews just as a relaunch
    // would.
    fake.Find(u"app")->expiresAt = kNow + 3600;
    record.Get().OnExpiryTimer();
    EXPECT_EQ(fake.changedPasswords.size(), 1u);
    EXPECT_NE(StoredPassword(), u"app-pw");
}

// The prompt's dialog, worked as a user would: the name and the masked password typed, OK.
void Type(ui::Dialog& dialog, const std::u16string& user, const std::u16string& password) {
    // The field has to mask its input, which is checked every time the prompt is used.
    EXPECT_NE(dialog.GetDlgItem(res::IDC_CREDENTIALS_PASSWORD)->GetStyle() & ui::ES_PASSWORD, 0u);
    dialog.GetDlgItem(res::IDC_CREDENTIALS_USER)->SetWindowText(user);
    dialog.GetDlgItem(res::IDC_CREDENTIALS_PASSWORD)->SetWindowText(password);
    // Sends the command that the OK button would send, which ends the dialog with the typed
    // values.
    dialog.SendMessage(ui::WM_COMMAND, ui::IDOK);
}

TEST_F(UserAccountTest, FiveRefusedPromptsEndWithMessage3700) {
    ReadyLog();
    // One answer is queued for each attempt allowed; the fifth refusal ends the loop without a
    // sixth prompt.
    for (int i = 0; i < 5; ++i) script.AnswerDialog([](ui::Dialog& d) { Type(d, u"LABHOST\\app", u"wrong"); });
    CStr user, domain;
    std::u16string password;
    EXPECT_FALSE(PromptForCredentials(user, password, domain, 0));
    EXPECT_TRUE(Shown(3708));
    EXPECT_TRUE(Shown(3700));
    // The refused password is not handed back, while the user and domain keep the last entry,
    // already split.
    EXPECT_TRUE(password.empty());
    EXPECT_EQ(user, CStr(u"app"));
    EXPECT_EQ(domain, CStr(u"LABHOST"));
}

TEST_F(UserAccountTest, PromptAcceptsOnALaterAttemptAndACancelLeavesNoTrace) {
    ReadyLog();
    script.AnswerDialog([](ui::Dialog& d) { Type(d, u"LABHOST\\app", u"wrong"); });
    script.AnswerDialog([](ui::Dialog& d) {
        // The previous entry comes back in the user field.
        EXPECT_EQ(d.GetDlgItem(res::IDC_CREDENTIALS_USER)->GetWindowText(), u"LABHOST\\app");
        Type(d, u"app", u"app-pw");
    });
    CStr user, domain;
    std::u16string password;
    EXPECT_TRUE(PromptForCredentials(user, password, domain, 0));
    EXPECT_EQ(password, u"app-pw");
    // Typed without a domain: this computer's account of that name.
    EXPECT_EQ(user, CStr(u"app"));
    EXPECT_EQ(domain, CStr(u"LABHOST"));

    // The wrong attempt above wrote a trace, so it is removed to show that the cancelled prompt
    // writes none.
    std::filesystem::remove(AuthLog());
    script.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(PromptForCredentials(user, password, domain, 0));
    EXPECT_FALSE(std::filesystem::exists(AuthLog()));
}

TEST_F(UserAccountTest, GuestCredentialsAreRefusedAt3716) {
    ReadyLog();
    // The password is the guest's correct one, so the refusal comes from the account being the
    // guest and not from a failed logon.
    for (int i = 0; i < 5; ++i) script.AnswerDialog([](ui::Dialog& d) { Type(d, u"LABHOST\\nobody", u"guest-pw"); });
    CStr user, domain;
    std::u16string password;
    EXPECT_FALSE(PromptForCredentials(user, password, domain, 0));
    EXPECT_NE(ReadFile(AuthLog()).find(Resource(3716)), std::string::npos);
}

TEST_F(UserAccountTest, LockedAccountIsReported) {
    ReadyLog();
    fake.Find(u"app")->locked = true;
    script.AnswerDialog([](ui::Dialog& d) { Type(d, u"LABHOST\\app", u"wrong"); });
    // The loop would go on to a second attempt after the refusal; cancelling ends it, as the
    // message is shown by then.
    script.AnswerDialog(ui::IDCANCEL);
    CStr user, domain;
    std::u16string password;
    EXPECT_FALSE(PromptForCredentials(user, password, domain, 0));
    EXPECT_TRUE(Shown(3695));
}

TEST(QualifiedUserName, SplitsAtTheFirstBackslash) {
    // A name typed without a domain takes the computer's name from the accounts service, so the
    // fake is needed even outside the fixture.
    sys::FakeAccounts fake;
    sys::ScopedAccounts scoped(fake);
    struct Case {
        const char16_t* typed;
        const char16_t* user;
        const char16_t* domain;
    } const cases[] = {
        {u"LAB\\ann", u"ann", u"LAB"},
        {u"LAB\\ann\\x", u"ann\\x", u"LAB"},
        {u"ann", u"ann", u"LABHOST"},
        {u"\\ann", u"ann", u""},
    };
    // Only the first backslash separates, so a second one stays in the user name. A leading
    // backslash gives an empty domain, which is not replaced by the computer's name.
    for (const auto& c : cases) {
        // The former value shows that the user is overwritten in each case.
        CStr user(u"former"), domain;
        SplitQualifiedUserName(c.typed, user, domain);
        EXPECT_EQ(user, CStr(c.user));
        EXPECT_EQ(domain, CStr(c.domain));
    }
}

TEST_F(UserAccountTest, RelaunchLogonFailureAsksAndNoEndsTheProgram) {
    // The account's password is app-pw, so the stored one fails the logon before any start is
    // tried.
    StoreCredentials(u"app", u"stale", u"devs", u"analysts");
    script.AnswerMessageBox(ui::IDNO, u"could not log on");
    EXPECT_FALSE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
    EXPECT_TRUE(fake.launches.empty());
}

TEST_F(UserAccountTest, RelaunchLogonFailurePromptsStoresAndStarts) {
    StoreCredentials(u"app", u"stale", u"devs", u"analysts");
    script.AnswerMessageBox(ui::IDYES, u"could not log on");
    script.AnswerDialog([](ui::Dialog& d) { Type(d, u"LABHOST\\app", u"app-pw"); });
    EXPECT_TRUE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    // The accepted entry replaces the stale password in the file, so the next start need not ask
    // again.
    EXPECT_EQ(StoredPassword(), u"app-pw");
    ASSERT_EQ(fake.launches.size(), 1u);
    EXPECT_EQ(fake.launches[0].password, u"app-pw");
}

TEST_F(UserAccountTest, RelaunchStartErrorsRetryOrEnd) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    // Start results are used up in order: the first start fails with 1326, and after Yes the
    // second succeeds.
    fake.startAnswers = {1326, 0};
    script.AnswerMessageBox(ui::IDYES, u"could not be started");
    EXPECT_TRUE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    // The fake records the failed start as well, hence two launches.
    EXPECT_EQ(fake.launches.size(), 2u);
    EXPECT_TRUE(fake.endCodes.empty());

    // For this error no retry is offered: the message is only acknowledged and the program ends.
    fake.startAnswers = {5};
    script.AnswerMessageBox(ui::IDOK, u"program ends");
    EXPECT_FALSE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
}

// A password due for renewal is renewed before the start, and the start uses the new one.
TEST_F(UserAccountTest, RelaunchRenewsFirstAndStartsWithTheRenewedPassword) {
    ReadyLog();
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    fake.Find(u"app")->expiresAt = kNow + 60;
    EXPECT_TRUE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    ASSERT_EQ(fake.changedPasswords.size(), 1u);
    ASSERT_EQ(fake.launches.size(), 1u);
    // Once changed, the old password would no longer log on, so the start must not use the value
    // read from the file at first.
    EXPECT_EQ(fake.launches[0].password, fake.changedPasswords[0]);
}

TEST_F(UserAccountTest, RelaunchWithTooLongAnEnvironmentEndsTheProgram) {
    StoreCredentials(u"app", u"app-pw", u"devs", u"analysts");
    std::u16string own;
    // Each entry has 3 + 1,600 characters and a zero, 1,604 in all; three of them and the final
    // zero make 4,813. That alone is within the 5,120 a block may hold, and each entry is under
    // its own limit. The variables added for the successor carry the block past it.
    for (int i = 0; i < 3; ++i) own += u"V" + std::u16string(1, u'0' + i) + u"=" + std::u16string(1600, u'v') + u'\0';
    own += u'\0';
    fake.Find(u"app")->environment = own;
    script.AnswerMessageBox(ui::IDOK, u"environment is too long");
    EXPECT_FALSE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
    EXPECT_TRUE(fake.launches.empty());
}

TEST_F(UserAccountTest, UnreadableCredentialsFileEndsTheProgram) {
    // Plain text is not something the library can decrypt. Unlike a refused logon, this brings no
    // prompt for new credentials: the message is acknowledged and the program ends.
    std::ofstream(GetCredentialsFileSpec().GetFullPath().ToUtf8()) << "not sealed";
    script.AnswerMessageBox(ui::IDOK, u"could not be read");
    EXPECT_FALSE(RelaunchAsApplicationUser(GetModuleFileSpec(), GetCredentialsFileSpec()));
    EXPECT_EQ(fake.endCodes, std::vector<int>{1});
}

} // namespace
