// The message-log database installed as the dispatch's sink: what the rest of the program sees.

#include "logging/CLogUI.h"
#include "logging/SocketErrorLog.h"

#include "logging/tests/LogTestSupport.h"
#include "platform/sys/ResourceLibrary.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Logging.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CLogUISinkTest : public LogTestFolder {
protected:
    int Install() { return InstallMessageLog(std::make_unique<CLogUI>(Spec(IniPath()))); }

    // Message texts of the current database, oldest first.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        SqliteFile file(DatabasePath());
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(file.Handle(), "SELECT Message FROM VhtAppLog ORDER BY ID", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }

    static std::string Text(unsigned id) { return sys::Utf16ToUtf8(sys::ResourceString(id)); }
};

} // namespace

// Before the sink exists nothing is shown and questions take their defaults; installing it
// stores what waited, questions as plain information without an answer.
TEST_F(CLogUISinkTest, EntriesQueuedBeforeInstallationAreStoredAfterIt) {
    SetLogIdentity(CStr(u"anna"), CStr(u"Administrator"));
    LogWarning(CStr(u"  early warning "));
    SLogAnswer answer = -1;
    EXPECT_EQ(AskYesNoCancel(answer, CStr(u"Proceed?")), kAnswerCancel);
    ShowMessage(CStr(u"Hello"));
    LogInformation(CStr(u"   "));
    EXPECT_TRUE(Boxes().empty());

    ASSERT_EQ(Install(), 3);
    EXPECT_TRUE(Boxes().empty());
    // A new database follows no earlier run: nothing ended abnormally.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"early warning", "Proceed?", "Hello"}));
    SqliteFile file(DatabasePath());
    EXPECT_EQ(file.Text("SELECT UserName || '/' || AccountType FROM VhtAppLog WHERE Message = 'Hello'"),
              "anna/Administrator");
    CloseMessageLog();
}

TEST_F(CLogUISinkTest, QuestionsAnswerWhatWasPressedAndAreStoredWithTheAnswer) {
    ASSERT_EQ(Install(), 3);
    using Ask = SLogAnswer (*)(SLogAnswer&, const CStr&, ui::Window*, std::int32_t);
    struct Case {
        Ask ask;
        SLogAnswer pressed;
        const char* stored;  // after "Q - "
    };
    const Case cases[] = {
        {AskYesNo, 0, "Yes"},       {AskYesNo, 1, "No"},          {AskYesNoCancel, 0, "Yes"},
        {AskYesNoCancel, 1, "No"},  {AskYesNoCancel, 2, "Cancel"}, {AskOkCancel, 0, "OK"},
        {AskOkCancel, 2, "Cancel"},
    };
    std::vector<std::string> expected = Messages();
    for (const Case& c : cases) {
        NextAnswers() = {c.pressed};
        SLogAnswer answer = -1;
        EXPECT_EQ(c.ask(answer, CStr(u"Q"), nullptr, 2), c.pressed) << c.stored;
        EXPECT_EQ(answer, c.pressed);
        expected.push_back(std::string("Q - ") + c.stored);
    }
    ShowMessage(CStr(u"Just so you know"));
    expected.push_back("Just so you know");

    // Blank questions are not asked and not stored.
    SLogAnswer answer = -1;
    EXPECT_EQ(AskYesNo(answer, CStr(u"  \t ")), kAnswerNotAsked);
    EXPECT_EQ(Boxes().size(), std::size(cases) + 1);

    // A question arriving while a box is open is not shown and is stored as answered first.
    WhileShowing() = [] {
        SLogAnswer inner = -1;
        EXPECT_EQ(AskYesNo(inner, CStr(u"Inner?")), kAnswerFirst);
    };
    NextAnswers() = {1};
    EXPECT_EQ(AskYesNo(answer, CStr(u"Outer?")), kAnswerSecond);
    expected.push_back("Inner? - Yes");
    expected.push_back("Outer? - No");
    EXPECT_EQ(Messages(), expected);
    CloseMessageLog();
}

// The closing entry marks a clean end; a run that ends without it is noted at the next start.
TEST_F(CLogUISinkTest, AnAbnormalEndIsDetectedAtTheNextStart) {
    const std::string abnormal = Text(res::IDS_LOG_CLOSED_ABNORMALLY);
    auto count = [&] {
        return SqliteFile(DatabasePath()).Int("SELECT COUNT(*) FROM VhtAppLog WHERE Message = '" + abnormal + "'");
    };
    ASSERT_EQ(Install(), 3);
    LogInformation(CStr(u"first run"));
    CloseMessageLog();
    EXPECT_EQ(Messages().back(), Text(res::IDS_LOG_PROGRAM_CLOSED));
    const long long afterFirstRun = count();

    ASSERT_EQ(Install(), 3);
    EXPECT_EQ(count(), afterFirstRun);  // clean end: nothing noted
    LogInformation(CStr(u"second run, ends without closing"));
    // A new sink replaces this one as a new program run would, without a closing entry.
    ASSERT_EQ(Install(), 3);
    EXPECT_EQ(count(), afterFirstRun + 1);
    CloseMessageLog();
}

TEST_F(CLogUISinkTest, AFailedInstallationShowsTheDatabaseError) {
    LogInformation(CStr(u"waiting"));
    EXPECT_EQ(InstallMessageLog(std::make_unique<CLogUI>(Spec(Folder() + "/no/such/folder/DRAVELIN.INI"))), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find(u"no/such/folder/DRAVELIN.DB3"), std::u16string::npos);
    EXPECT_FALSE(IsMessageLogReady());
    CloseMessageLog();
}

TEST_F(CLogUISinkTest, SocketErrorsAreStoredAsInformationOfSeverityOne) {
    ASSERT_EQ(Install(), 3);
    const size_t before = Messages().size();
    struct Ignored {
        int error;
        int operation;
    };
    for (Ignored c : {Ignored{0, 6}, Ignored{10035, 6}, Ignored{10054, 15}, Ignored{10054, -1}, Ignored{10999, 3}})
        LogSocketError(c.error, c.operation);
    EXPECT_EQ(Messages().size(), before);

    LogSocketError(10054, SO_Recv);
    const std::string expected = "Recv - " + SystemErrorText(10054).ToUtf8();
    ASSERT_FALSE(SystemErrorText(10054).IsEmpty());
    EXPECT_EQ(Messages().back(), expected);
    EXPECT_EQ(SqliteFile(DatabasePath()).Int("SELECT Severity FROM VhtAppLog ORDER BY ID DESC LIMIT 1"), 1);
    EXPECT_TRUE(Boxes().empty());
    CloseMessageLog();

    const char16_t* names[] = {u"Accept", u"Bind", u"CloseSocket", u"Connect", u"IoctlSocket",
                               u"Listen", u"Recv", u"Send", u"SendTo", u"GetSockOpt",
                               u"SetSockOpt", u"Socket", u"WSAStartup", u"WSAAsyncSelect", u"WSACleanup"};
    for (int op = 0; op < 15; ++op) EXPECT_EQ(std::u16string(SocketOperationName(op)), names[op]) << op;
    EXPECT_EQ(SocketOperationName(15), nullptr);
    EXPECT_TRUE(SocketErrorText(0).IsEmpty());
    EXPECT_TRUE(SocketErrorText(10035).IsEmpty());
}

// A process killed while it logs in a loop loses none of the entries whose logging call had
// returned, and leaves a database that passes the integrity check and notes the abnormal end.
TEST_F(CLogUISinkTest, NothingReturnedIsLostWhenTheProcessIsKilled) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        if (InstallMessageLog(std::make_unique<CLogUI>(Spec(IniPath()))) != 3) _exit(2);
        for (std::int32_t i = 1;; ++i) {
            LogInformation(CStr::FromUtf8("entry " + std::to_string(i)));
            if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    close(acks[1]);
    std::int32_t last = 0, value = 0;
    while (last < 500 && read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(acks[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    close(acks[0]);
    ASSERT_GE(last, 500);

    {
        SqliteFile file(DatabasePath());
        EXPECT_EQ(file.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(file.Int("SELECT COUNT(DISTINCT Message) FROM VhtAppLog WHERE Message LIKE 'entry %' AND "
                           "CAST(substr(Message, 7) AS INTEGER) BETWEEN 1 AND " +
                           std::to_string(last)),
                  last);
    }
    ASSERT_EQ(Install(), 3);
    const auto messages = Messages();
    EXPECT_EQ(messages.back(), Text(res::IDS_LOG_CLOSED_ABNORMALLY));
    CloseMessageLog();
    EXPECT_EQ(RunSqlite3(DatabasePath(), "PRAGMA integrity_check;"), "ok\n");
}
