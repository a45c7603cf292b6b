/*
 * Checks the message log's path from the global logging and asking functions to a sink, using a
 * fake sink and scripted message boxes. Until a sink is installed successfully, entries wait in a
 * queue and questions get a default answer without being shown. A successful installation returns
 * 3 and replays the queue; a failed one returns 1 and keeps it. After that, a question goes to the
 * presenter first and is recorded together with its answer. The presenter therefore has to be set
 * before the question is asked.
 */
#include "foundation/LogDispatch.h"

#include "platform/sys/Clock.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>


namespace {

// What the fake sink saw; shared with the test after the sink passes to the dispatch.
struct SinkLog {
    // The flags for opening, the database and the abnormal end are read during installation, so a
    // test must change them before it calls Install.
    bool openOk = true;
    bool databaseOk = true;
    bool closedAbnormally = false;
    bool destroyed = false;
    bool refuse = false;  // the database does not store
    std::vector<SLogEntry> recorded;
    std::vector<std::int32_t> querySeverities;
};

// Holds its own share of the SinkLog, so a test can still read what was recorded, and that the
// sink was destroyed, after the dispatch has let go of it.
class FakeSink : public CLogUIInterface {
public:
    explicit FakeSink(std::shared_ptr<SinkLog> log) : log_(std::move(log)) {}
    ~FakeSink() override { log_->destroyed = true; }
    bool Open() override { return log_->openOk; }
    bool OpenDatabase() override { return log_->databaseOk; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>& severities) override {
        log_->querySeverities = severities;
        // One fixed entry comes back whatever the file and time range, so tests can tell a
        // forwarded query from one that found no sink.
        return {SLogEntry(u"found", ELogKind::Information, 2)};
    }
    bool WasClosedAbnormally() override { return log_->closedAbnormally; }
    bool RecordEntry(const SLogEntry& entry) override {
        // Stored before the refusal is applied, so a refused entry still shows up in recorded.
        log_->recorded.push_back(entry);
        return !log_->refuse;
    }
    // Leads back to the presenter set by SetMessageBoxPresenter, which is how a test scripts the
    // answer.
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override { return PresentMessageBox(entry, owner); }

private:
    std::shared_ptr<SinkLog> log_;
};

class LogDispatchTest : public ::testing::Test {
protected:
    int Install() { return InstallMessageLog(std::make_unique<FakeSink>(log)); }
    const std::vector<SLogEntry>& Recorded() const { return log->recorded; }

    // Members are destroyed in reverse order, so the fixture's log pointer goes before this scope.
    // A sink still installed then keeps the SinkLog alive through its own pointer.
    ScopedMessageLog scope;
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();
};

// Loads the text from the resources, so the expectations follow the wording there.
CStr Text(unsigned id) {
    return CStr(id);
}

} // namespace

TEST_F(LogDispatchTest, EntriesBeforeTheSinkAreQueuedAndReplayedAsInformation) {
    int shown = 0;
    SetMessageBoxPresenter([&](const SLogEntry&, ui::Window*) { ++shown; return kAnswerFirst; });
    LogInformation(u"  first  ");
    LogWarning(u"   ");
    SLogAnswer answer = -1;
    // Without a sink the answer is the cautious one: cancel where the question offers it,
    // otherwise the second button, No.
    EXPECT_EQ(AskYesNoCancel(answer, u"Proceed?"), kAnswerCancel);
    EXPECT_EQ(answer, kAnswerCancel);
    EXPECT_EQ(AskYesNo(answer, u"Sure?"), kAnswerSecond);
    EXPECT_EQ(AskOkCancel(answer, u"Go?"), kAnswerCancel);
    ShowMessage(u"note");
    LogError(u"bad", 5);
    // Six of the seven calls count, because the blank warning is dropped once its text is trimmed.
    EXPECT_EQ(PendingLogEntries().size(), 6u);
    EXPECT_FALSE(IsMessageLogReady());

    EXPECT_EQ(Install(), 3);
    EXPECT_TRUE(IsMessageLogReady());
    EXPECT_EQ(shown, 0);  // nothing queued is ever shown
    ASSERT_EQ(Recorded().size(), 6u);
    const char16_t* texts[] = {u"first", u"Proceed?", u"Sure?", u"Go?", u"note", u"bad"};
    // Replay turns the three questions and the message into plain information, since nobody
    // answered them. The error at index 5 keeps its kind and severity.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Recorded()[i].text.Str(), texts[i]);
        EXPECT_EQ(Recorded()[i].kind, ELogKind::Information) << i;
    }
    EXPECT_EQ(Recorded()[5].kind, ELogKind::Error);
    EXPECT_EQ(Recorded()[5].severity, 5);
    EXPECT_TRUE(PendingLogEntries().empty());
}

// The caller learns whether the entry reached the database.
TEST_F(LogDispatchTest, RecordLogEntryTellsWhetherTheEntryWasStored) {
    const SLogEntry entry(u"stored", ELogKind::Information, 2);
    EXPECT_FALSE(RecordLogEntry(entry));  // queued, not stored yet
    ASSERT_EQ(Install(), 3);
    EXPECT_TRUE(RecordLogEntry(entry));
    // An entry without text is not stored, and the caller gets the same false as for a queued or
    // refused one.
    EXPECT_FALSE(RecordLogEntry(SLogEntry(u"", ELogKind::Information, 2)));
    log->refuse = true;
    EXPECT_FALSE(RecordLogEntry(entry));
}

TEST_F(LogDispatchTest, QuestionsAreStoredWithTheirAnswer) {
    ASSERT_EQ(Install(), 3);
    // Answers are numbered by role: 0 is the first button, 1 the second and 2 cancel. OkCancel has
    // no second button, so its cancel is still 2 and not 1.
    struct Case {
        ELogKind kind;
        SLogAnswer scripted;
        unsigned answerText;  // 0: none
    } cases[] = {
        {ELogKind::YesNo, 0, res::IDS_ANSWER_YES},
        {ELogKind::YesNo, 1, res::IDS_ANSWER_NO},
        {ELogKind::YesNoCancel, 1, res::IDS_ANSWER_NO},
        {ELogKind::YesNoCancel, 2, res::IDS_ANSWER_CANCEL},
        {ELogKind::OkCancel, 0, res::IDS_ANSWER_OK},
        {ELogKind::OkCancel, 2, res::IDS_ANSWER_CANCEL},
        {ELogKind::Message, 0, 0},
    };
    for (const auto& c : cases) {
        log->recorded.clear();
        SLogEntry seen;
        // Set again on each pass because it captures that pass's seen and c by reference.
        SetMessageBoxPresenter([&](const SLogEntry& e, ui::Window*) { seen = e; return c.scripted; });
        // No button has the value -1, so an answer that was never written would fail the
        // comparison below.
        SLogAnswer answer = -1;
        switch (c.kind) {
        case ELogKind::YesNo: AskYesNo(answer, u" Q "); break;
        case ELogKind::YesNoCancel: AskYesNoCancel(answer, u"Q"); break;
        case ELogKind::OkCancel: AskOkCancel(answer, u"Q"); break;
        // ShowMessage hands back no answer, so 0 is filled in to match the scripted value of that
        // row.
        default: ShowMessage(u"Q"); answer = 0; break;
        }
        EXPECT_EQ(answer, c.scripted);
        EXPECT_EQ(seen.text.Str(), u"Q");
        EXPECT_EQ(seen.kind, c.kind);
        ASSERT_EQ(Recorded().size(), 1u);
        EXPECT_EQ(Recorded()[0].kind, c.kind);
        // The box shows the bare trimmed question, and the answer is appended just for the record:
        // YesNo answered with 1 is stored as "Q - " plus the text for No.
        CStr expected = c.answerText ? CStr(u"Q - ") + Text(c.answerText) : CStr(u"Q");
        EXPECT_EQ(Recorded()[0].text.Str(), expected.Str());
    }
}

TEST_F(LogDispatchTest, EmptyQuestionsAreNotAskedAndNothingBlocksWithoutAPresenter) {
    ASSERT_EQ(Install(), 3);
    SLogAnswer answer = -1;
    // A blank question gets its own result, so a caller can tell it from a real answer, and it
    // leaves no record.
    EXPECT_EQ(AskYesNo(answer, u" \t "), kAnswerNotAsked);
    EXPECT_EQ(AskYesNoCancel(answer, u""), kAnswerNotAsked);
    EXPECT_EQ(AskOkCancel(answer, u" "), kAnswerNotAsked);
    ShowMessage(u"  ");
    EXPECT_TRUE(Recorded().empty());

    EXPECT_EQ(AskYesNoId(answer, res::IDS_ANSWER_OK), kAnswerFirst);  // no presenter: answers 0
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].text, Text(res::IDS_ANSWER_OK) + u" - " + Text(res::IDS_ANSWER_YES));
}

TEST_F(LogDispatchTest, FailedInstallationsReplayNothing) {
    LogInformation(u"waiting");
    log->openOk = false;
    EXPECT_EQ(Install(), 1);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(IsMessageLogReady());

    // A second SinkLog keeps the two sinks apart, so log->destroyed below can refer to the first
    // sink alone.
    auto second = std::make_shared<SinkLog>();
    second->databaseOk = false;
    EXPECT_EQ(InstallMessageLog(std::make_unique<FakeSink>(second)), 1);
    EXPECT_TRUE(log->destroyed);  // the previous sink is replaced
    // This sink opened but its database did not, so it receives an error about that and not the
    // queued entry, which stays pending for a later installation.
    ASSERT_EQ(second->recorded.size(), 1u);
    EXPECT_EQ(second->recorded[0].kind, ELogKind::Error);
    EXPECT_EQ(second->recorded[0].text, CStr(u"The message log is not ready (0)."));
    EXPECT_EQ(PendingLogEntries().size(), 1u);

    EXPECT_EQ(InstallMessageLog(nullptr), 1);
}

TEST_F(LogDispatchTest, AbnormalEndIsNotedBeforeTheQueue) {
    LogInformation(u"queued");
    log->closedAbnormally = true;
    ASSERT_EQ(Install(), 3);
    ASSERT_EQ(Recorded().size(), 2u);
    // The note about the previous run comes first, so the log reads in the order things happened.
    EXPECT_EQ(Recorded()[0].text, Text(res::IDS_LOG_CLOSED_ABNORMALLY));
    EXPECT_EQ(Recorded()[0].severity, 3);
    EXPECT_EQ(Recorded()[0].kind, ELogKind::Information);
    EXPECT_EQ(Recorded()[1].text.Str(), u"queued");
}

TEST_F(LogDispatchTest, CloseRecordsTheClosingEntryAndDropsTheSink) {
    ASSERT_EQ(Install(), 3);
    CloseMessageLog();
    // The closing entry must be recorded while the sink still exists; the sink is destroyed
    // afterwards.
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].text, Text(res::IDS_LOG_PROGRAM_CLOSED));
    EXPECT_EQ(Recorded()[0].severity, 3);
    EXPECT_TRUE(log->destroyed);
    LogInformation(u"late");
    // After closing, the dispatch is back to queueing, as before the first installation, and
    // queries find nothing.
    EXPECT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_TRUE(QueryLog(u"x.db3", 0, 1, {2}).empty());
    EXPECT_FALSE(ForEachAuditEntry(u"x.db3", 0, 1, [](SLogEntry&) { return true; }));
}

TEST_F(LogDispatchTest, ReportErrorNumberComposesTheErrorText) {
    ASSERT_EQ(Install(), 3);
    ReportErrorNumber(2, u" /data/a.smp ");
    ReportErrorNumber(1005, u"/data/b.smp");
    ReportErrorNumber(2, u"  ");
    // The third call names a blank subject and records nothing. In the other two the subject is
    // trimmed and put before the number and its text.
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[0].kind, ELogKind::Error);
    EXPECT_EQ(Recorded()[0].text.Str(), u"/data/a.smp: error 2: No such file or directory");
    // The text for 1005 comes from a resource, while that for 2 is the system's own.
    EXPECT_EQ(Recorded()[1].text, u"/data/b.smp: error 1005: " + Text(10369));

    EXPECT_EQ(SystemErrorText(2).Str(), u"Error 2: No such file or directory");
    EXPECT_TRUE(SystemErrorText(123456).IsEmpty());
}

TEST_F(LogDispatchTest, EntriesCarryTimeIdentityAndKind) {
    ASSERT_EQ(Install(), 3);
    SetLogIdentity(u"anna", u"admin");
    sys::SteppedClock clock(0, 1'234'567'890);
    // Declared after the clock it refers to, so it is destroyed first and the clock in force never
    // dangles.
    sys::ScopedClock useClock(clock);
    LogMessageId(res::IDS_ANSWER_YES, ELogKind::Warning);
    LogWarningId(res::IDS_ANSWER_NO, 1);
    LogErrorId(4000000000u);  // no text: nothing
    ShowMessageId(4000000000u);
    ASSERT_EQ(Recorded().size(), 2u);
    const SLogEntry& e = Recorded()[0];
    EXPECT_EQ(e.userName.Str(), u"anna");
    EXPECT_EQ(e.accountType.Str(), u"admin");
    EXPECT_EQ(e.kind, ELogKind::Warning);
    // A warning logged without a severity gets 2; the next one passes 1 explicitly and keeps it.
    EXPECT_EQ(e.severity, 2);
    EXPECT_EQ(e.time, 1'234'567'890);
    EXPECT_EQ(Recorded()[1].severity, 1);

    auto found = QueryAuditEntries(u"log.db3", 0, 100);
    EXPECT_EQ(found.size(), 1u);
    // An audit query asks for severities 0, 2 and 3, so an entry of severity 1, such as the second
    // warning above, is not requested.
    EXPECT_EQ(log->querySeverities, (std::vector<std::int32_t>{0, 2, 3}));
    // A sink that only lists hands its list over entry by entry.
    log->querySeverities.clear();
    std::vector<std::u16string> visited;
    EXPECT_TRUE(ForEachAuditEntry(u"log.db3", 0, 100, [&](SLogEntry& entry) {
        visited.push_back(entry.text.Str());
        return true;
    }));
    EXPECT_EQ(visited, (std::vector<std::u16string>{u"found"}));
    // The list was emptied before the visit, so this shows that visiting asks for the same
    // severities as the query did.
    EXPECT_EQ(log->querySeverities, (std::vector<std::int32_t>{0, 2, 3}));
}
