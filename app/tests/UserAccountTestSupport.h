/*
 * Sets up and takes down the surroundings of each user-account test, chiefly through the order of
 * the fixture's members. The scoped members put the account folder, accounts, record, clock and
 * variables in place first; the constructor's body then fills the fake, and destruction runs in
 * reverse. A test calls ReadyLog before code whose messages it wants to check, because the sink
 * installed there fills the list that Shown searches. StoreCredentials and StoredPassword go
 * through the real encryption library, so they prove what is on disk and not what the code under
 * test believes.
 */
#pragma once
// The world of user-account mode's tests: the fake accounts (users ann, a developer, and bob,
// an analyst; the application user "app"; root the administrator; "nobody" the guest), a fresh
// record, folder, message log and clock, a scripted modal service, and the variables of the
// mode cleared for the test and restored afterwards.

#include "app/tests/ShellTestSupport.h"
#include "app/users/CCryptoLibrary.h"
#include "app/users/UserAccountMode.h"
#include "datafiles/CUserAccountInfo.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FakeAccounts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Keeps the text of every entry, shown or recorded.
class CAllEntriesSink : public CKeepingLogSink {
public:
    explicit CAllEntriesSink(std::vector<std::u16string>* texts) : CKeepingLogSink(texts), texts_(texts) {}
    bool RecordEntry(const SLogEntry& entry) override {
        texts_->push_back(entry.text.Str());
        return true;
    }

private:
    // The same list the base class was given; it is not owned and must outlive the sink's last
    // entry.
    std::vector<std::u16string>* texts_;
};

// Expiry times in the tests are offsets from this moment, and the expected trace texts spell it
// out.
inline constexpr std::int64_t kNow = 1'700'000'000;  // Tue Nov 14 22:13:20 2023 UTC

class CScopedVariables {
public:
    CScopedVariables() {
        for (int key = 0; key < VAR_COUNT; ++key) Save(UserAccountVariableName(key));
        Save(kLaunchCheckVariable);
    }
    ~CScopedVariables() {
        // A variable that was unset before is removed again, since an empty value is not the same
        // as none.
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // Only names saved by the constructor are restored; any other name set here would stay set for
    // later tests.
    void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

private:
    void Save(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied before unsetenv, which may invalidate the pointer getenv gave.
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

class UserAccountTest : public ::testing::Test {
protected:
    UserAccountTest() {
        ui::Application::Instance();
        fake.loggedInUser = u"ann";
        fake.AddUser(u"root", 0, u"root-pw");
        fake.AddUser(u"ann", 1001, u"ann-pw");
        fake.AddUser(u"bob", 1002, u"bob-pw");
        fake.AddUser(u"carl", 1003, u"carl-pw");
        fake.AddUser(u"dave", 1004, u"dave-pw");
        // Thirty days ahead is well outside the renewal window, so a password is renewed only
        // where a test moves this time closer.
        fake.AddUser(u"app", 2000, u"app-pw").expiresAt = kNow + 30 * 86400;
        fake.AddUser(u"nobody", 65534, u"guest-pw");
        fake.guestId = 65534;
        fake.AddToGroup(u"Administrators", u"root");
        // carl is in both groups and dave in neither, which gives the role checks their two
        // problem cases.
        for (const char16_t* user : {u"ann", u"carl"}) fake.AddToGroup(u"devs", user);
        for (const char16_t* user : {u"bob", u"carl"}) fake.AddToGroup(u"analysts", user);
        fake.groups[u"empty"];
    }

    // Installs a message log whose shown texts land in `shown`.
    void ReadyLog() { ASSERT_EQ(InstallMessageLog(std::make_unique<CAllEntriesSink>(&shown)), 3); }
    bool Shown(unsigned id) const {
        // The text's longest piece between its arguments.
        const std::u16string format = CStr(id).Str();
        std::u16string piece, longest;
        // The added percent sign closes the last piece. "User %1% is locked" splits into "User ",
        // "1" and " is locked", and the last is searched for.
        for (char16_t c : format + u"%") {
            if (c != u'%') piece.push_back(c);
            else {
                if (piece.size() > longest.size()) longest = piece;
                piece.clear();
            }
        }
        // A format without literal text leaves nothing to look for and counts as not shown, as an
        // empty piece would be found in every text.
        for (const auto& text : shown)
            if (!longest.empty() && text.find(longest) != std::u16string::npos) return true;
        return false;
    }
    // The credentials file, written by the real encryption library.
    void StoreCredentials(const std::u16string& user, const std::u16string& password, const std::u16string& developers,
                          const std::u16string& analysts, const std::u16string& repository = u"") {
        SCredentialRecord record;
        record.texts = {user, password, u"LABHOST", developers, analysts, repository};
        CCryptoLibrary library;
        library.Load();
        // Starting at -1 makes a call that never sets the error fail the check for zero.
        int error = -1;
        library.Encrypt(record, GetCredentialsFileSpec().GetFullPath().Str(), error);
        library.Unload();
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(error, 0);
    }
    std::u16string StoredPassword() {
        SCredentialRecord record;
        CCryptoLibrary library;
        library.Load();
        int error = -1;
        library.Decrypt(GetCredentialsFileSpec().GetFullPath().Str(), record, error);
        library.Unload();
        EXPECT_EQ(error, 0);
        return record.texts[SCredentialRecord::Password];
    }

    CScopedOptionFlags flags;
    CTempFolder folder;
    // Built from the folder's path, so the folder must stay declared before it.
    CScopedUserAccountFolder accountFolder{CStr::FromUtf8(folder.Path())};
    sys::FakeAccounts fake;
    // Refers to the fake and must be declared after it, so that it is destroyed first; the scoped
    // clock below follows the same rule.
    sys::ScopedAccounts scopedAccounts{fake};
    CScopedUserAccountInfo record;
    ScopedMessageLog log;
    sys::SteppedClock clock{0, kNow};
    sys::ScopedClock scopedClock{clock};
    CScopedVariables variables;
    std::vector<std::u16string> shown;
    ui::test::ModalScript script{ui::test::FailTest};
};
