// The analysis monitor over a schedule channel that keeps what it is asked to send, with a
// stepped clock: which block it fetches, when a partial block is fetched, replies it drops,
// the run's end, the prompts' answers, the state record and re-attaching to a run.

#include "datafiles/CAnalysisSamplesData.h"
#include "editor/fields/CVHNumericEditField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "instrument/script/CScrScriptDVL.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "schedule/run/CScrAnlMon.h"
#include "schedule/run/CScrWaitPrompt.h"
#include "schedule/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <sstream>

namespace {

using AmBytes = runtest::Bytes;
using runtest::RecordingScrTransport;
using runtest::SStatus;

// A monitor whose hooks note their calls as text, so a test can check which hooks ran, in what
// order and with which set, block and point numbers.
class RecordingMon : public CScrAnlMon {
public:
    using CScrAnlMon::CScrAnlMon;
    CStr GetPromptCaption() override { return CStr(u"Unit 1"); }
    CStr GetPromptText(std::uint8_t byte, std::uint16_t number) override {
        calls.push_back("text " + std::to_string(byte) + " " + std::to_string(number));
        return CStr(u"Connect the sample tube.");
    }
    bool BuildProgram(CScrScriptDVL& buffer) override {
        calls.push_back("build");
        // The record is written even when buildOk is false, so the failing case also shows that a
        // buffer with content is not sent.
        buffer.WriteStepIndex(1);
        return buildOk;
    }
    std::uint16_t GetStepCount() override { return 4; }
    void OnRunStarted() override { calls.push_back("started"); }
    std::uint16_t OnRunEnding() override {
        calls.push_back("ending");
        return 0;
    }
    void OnRunInfo() override { calls.push_back("info"); }
    void OnDataPoints(const CScrBlockView& reply, std::uint16_t firstNew) override {
        calls.push_back("points " + std::to_string(reply.GetStream()) + "#" + std::to_string(reply.GetNumber()) + " from " +
                        std::to_string(firstNew) + " of " + std::to_string(reply.GetRecordCount()));
    }
    void OnLogStarted() override { calls.push_back("log started"); }
    void OnLogFinished() override { calls.push_back("log finished"); }
    void OnRunFinished() override { calls.push_back("finished"); }
    // Set 9 declares three values a point. The others answer -1, and a one-value reply for set 0
    // is still accepted.
    int GetDataSetValueCount(unsigned set) override { return set == 9 ? 3 : -1; }
    CStr GetDataPromptText(std::uint16_t, std::uint16_t) override { return dataText; }
    CStr dataText;
    // Compares whole entries, so the text must match the noted call exactly, numbers included.
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    bool buildOk = true;
    std::vector<std::string> calls;
};

// A block reply: [set][v][full][block][count][0] and count points of v values.
AmBytes BlockReply(std::uint16_t set, std::uint16_t block, std::uint16_t count, bool full = false, std::uint16_t v = 1) {
    // Twelve header bytes, then v + 1 four-byte words a point: 4 points of one value make 12 + 4 *
    // 4 * 2 = 44 bytes. The points stay zero, since the tests look at counts and block numbers,
    // not at values.
    AmBytes b(12 + 4u * count * (v + 1u), 0);
    WriteWord(b.data(), set);
    WriteWord(b.data() + 2, v);
    WriteWord(b.data() + 4, full ? 1 : 0);
    WriteWord(b.data() + 6, block);
    WriteWord(b.data() + 8, count);
    return b;
}

// Gives each test a fresh monitor over a recording transport, with helpers that read back what was
// sent and feed in status reports.
class AnlMonTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        samples = std::make_shared<CAnalysisSamplesData>(1);
        monitor = std::make_unique<RecordingMon>(nullptr, &transport, config, samples);
    }
    void TearDown() override {
        // The monitor goes first, while what RunFixture set up is still there.
        monitor.reset();
        RunFixture::TearDown();
    }
    // Block requests (set, block) sent so far.
    std::vector<std::pair<int, int>> BlockRequests() const {
        // A block request is message 2 with a payload of exactly two words, the set and the block;
        // anything else sent is passed over.
        std::vector<std::pair<int, int>> r;
        for (const auto& s : transport.sent)
            if (s.id == 2 && s.payload.size() == 4) r.push_back({ReadWord(s.payload.data()), ReadWord(s.payload.data() + 2)});
        return r;
    }
    int Count(std::uint8_t id) const {
        int n = 0;
        for (const auto& s : transport.sent) n += s.id == id;
        return n;
    }
    // Delivers one status report, message 11, as if the unit had sent it.
    void Status(SStatus s) { transport.Answer(11, runtest::StatusBytes(s)); }

    RecordingScrTransport transport;
    std::shared_ptr<CAnalysisSamplesData> samples;
    std::unique_ptr<RecordingMon> monitor;
};

TEST_F(AnlMonTest, EnterSendsTheProgramAndHooksRunInOrder) {
    monitor->Enter();
    // Message 3 carries the program.
    ASSERT_EQ(transport.Ids(), std::vector<std::uint8_t>{3});
    EXPECT_EQ(transport.sent[0].payload.size(), 16u);  // the step-index record, padded
    EXPECT_EQ(monitor->calls, (std::vector<std::string>{"log started", "build", "started", "info"}));
    // Three parts are open once the run has started: the state, the log and the data table. The
    // count falls as each one finishes, and the run ends at 0.
    EXPECT_EQ(monitor->GetBusyCount(), 3);
    EXPECT_EQ(monitor->GetTable().GetMode(), CScrAnlMonTable::kRunning);
}

// A failed build must leave nothing behind: no message, no open part and no registered observer,
// so the monitor does not react to later reports.
TEST_F(AnlMonTest, NothingIsSentWhenTheProgramCannotBeBuilt) {
    monitor->buildOk = false;
    monitor->Enter();
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(monitor->GetBusyCount(), 0);
    EXPECT_FALSE(monitor->GetControl().IsRegistered());
    EXPECT_FALSE(monitor->GetTable().IsRegistered());
}

struct SPlanCase {
    const char* what;
    std::vector<std::array<std::uint16_t, 3>> sets;  // first, end, points in current
    std::vector<std::pair<unsigned, std::uint16_t>> next;  // set, next block
    std::pair<int, int> request;
};

TEST_F(AnlMonTest, TheSetWithMostUnreadBlocksIsReadFromItsFirstHeldBlock) {
    // In the last case block 4 is next, but the oldest block the unit still holds is 7, so blocks
    // 4 to 6 can no longer be read and the request starts at 7.
    const SPlanCase cases[] = {
        {"3 and 3 unread: the lower index", {{0, 3, 0}, {0, 3, 0}}, {}, {0, 0}},
        {"2 and 5 unread: the one with 5", {{0, 2, 0}, {0, 5, 0}}, {}, {1, 0}},
        {"next 4, blocks 7 to 9 held", {{7, 9, 0}}, {{0, 4}}, {0, 7}},
    };
    // The transport is shared between the cases, so its list is cleared; the monitor is new, so no
    // block number or pending request carries over.
    for (const SPlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        transport.sent.clear();
        auto mon = std::make_unique<RecordingMon>(nullptr, &transport, config, samples);
        CScrAnlMonTable& table = mon->GetTable();
        for (auto [set, block] : c.next) table.nextBlock[set] = block;
        // Every set known before the plan (idle: no plan yet).
        for (unsigned i = 0; i < c.sets.size(); ++i) table.OnEntry(i, c.sets[i][0], c.sets[i][1], c.sets[i][2]);
        EXPECT_TRUE(BlockRequests().empty());
        table.SetMode(CScrAnlMonTable::kRunning);
        table.Plan();
        // Several blocks are unread in each case, yet one plan sends a single request; the next
        // has to wait for the reply.
        ASSERT_EQ(BlockRequests().size(), 1u);
        EXPECT_EQ(BlockRequests()[0], c.request);
    }
}

TEST_F(AnlMonTest, APartialBlockWaitsFiveSecondsWhileRunningAndNotWhenFinishing) {
    monitor->Enter();
    SStatus s;
    s.sets = {{0, 0, 4, 0}};  // block 0 open with 4 points
    Status(s);
    EXPECT_TRUE(BlockRequests().empty());
    // 4900 ms falls just short of the five seconds, and the 200 ms that follow pass them.
    Tick(4900);
    EXPECT_TRUE(BlockRequests().empty());
    Tick(200);
    ASSERT_EQ(BlockRequests(), (std::vector<std::pair<int, int>>{{0, 0}}));
    // The reply is not marked full, so block 0 stays the next block and the 4 points read are
    // remembered.
    transport.Answer(13, BlockReply(0, 0, 4));
    EXPECT_TRUE(monitor->Has("points 0#0 from 0 of 4"));
    EXPECT_EQ(monitor->GetTable().pointsRead[0], 4);

    // Two more points: the set was just read, so they wait again.
    s.sets = {{0, 0, 6, 0}};
    Status(s);
    EXPECT_EQ(BlockRequests().size(), 1u);
    // The run ends: finishing fetches them at once.
    s.state = 3;
    Status(s);
    Tick(2000);
    ASSERT_EQ(BlockRequests().size(), 2u);
    // The open block comes again from its start, now with 6 points, so the new ones begin at index
    // 4. This time it is full: the next block becomes 1 and the count of points read goes back to
    // 0.
    transport.Answer(13, BlockReply(0, 0, 6, true));
    EXPECT_TRUE(monitor->Has("points 0#0 from 4 of 6"));
    EXPECT_EQ(monitor->GetTable().nextBlock[0], 1);
    EXPECT_EQ(monitor->GetTable().pointsRead[0], 0);
}

TEST_F(AnlMonTest, RepliesThatDoNotMatchAreDroppedButClearThePendingRequest) {
    monitor->Enter();
    SStatus s;
    s.sets = {{0, 2, 0, 0}};
    // Ten entries in total, because the second half of the test fills in set 9.
    for (int i = 1; i < 10; ++i) s.sets.push_back({0, 0, 0, 0});
    Status(s);
    ASSERT_EQ(BlockRequests(), (std::vector<std::pair<int, int>>{{0, 0}}));
    // In turn: the wrong set, the wrong block, and the right block without any points.
    const AmBytes wrong[] = {BlockReply(1, 0, 3), BlockReply(0, 1, 3), BlockReply(0, 0, 0)};
    for (const AmBytes& reply : wrong) {
        transport.Answer(13, reply);
        EXPECT_FALSE(monitor->Has("points 0#0 from 0 of 3"));
    }
    // Each dropped reply cleared the request and a new plan asked again.
    EXPECT_EQ(BlockRequests().size(), 4u);
    EXPECT_TRUE(monitor->GetTable().IsPending());

    // Set 9 carries three values a point: a reply of one value is not its points.
    auto mon = std::make_unique<RecordingMon>(nullptr, &transport, config, samples);
    transport.sent.clear();
    mon->Enter();
    s.sets[0] = {0, 0, 0, 0};
    s.sets[9] = {0, 1, 0, 0};
    Status(s);
    ASSERT_EQ(BlockRequests(), (std::vector<std::pair<int, int>>{{9, 0}}));
    // The set, block and full flag are right and just the value count is wrong, so nextBlock stays
    // at 0 until the three-value reply moves it to 1.
    transport.Answer(13, BlockReply(9, 0, 2, true, 1));
    EXPECT_EQ(mon->GetTable().nextBlock[9], 0);
    transport.Answer(13, BlockReply(9, 0, 2, true, 3));
    EXPECT_EQ(mon->GetTable().nextBlock[9], 1);
}

TEST_F(AnlMonTest, AnUnansweredDataRequestIsSentAgainAfterFiveSeconds) {
    monitor->Enter();
    SStatus s;
    s.sets = {{0, 1, 0, 0}};
    Status(s);
    ASSERT_EQ(BlockRequests().size(), 1u);
    // Nothing is repeated at 4900 ms; by 5100 ms the same block has been asked for again.
    Tick(4900);
    EXPECT_EQ(BlockRequests().size(), 1u);
    Tick(200);
    EXPECT_EQ(BlockRequests(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}}));
    transport.Answer(13, BlockReply(0, 0, 5, true));
    // With the block read nothing is outstanding, so ten more seconds bring no third request.
    Tick(10000);
    EXPECT_EQ(BlockRequests().size(), 2u);
}

TEST_F(AnlMonTest, StateThreeFinishesTheRunAndRequestTenWaitsForStateZero) {
    monitor->Enter();
    SStatus s;
    // First and end are equal, so there are no log entries to fetch and the log cannot hold up the
    // end.
    s.logFirst = 0;
    s.logEnd = 0;
    Status(s);
    s.state = 3;
    Status(s);
    // The end is acted on about two seconds after state 3: nothing at 1900 ms, everything by 2100
    // ms.
    Tick(1900);
    EXPECT_EQ(Count(10), 0);
    Tick(200);
    EXPECT_TRUE(monitor->Has("ending"));
    EXPECT_TRUE(monitor->Has("log finished"));
    EXPECT_EQ(monitor->GetBusyCount(), 0);
    // Message 10 goes out when the last open part finishes, but the run does not count as finished
    // until the unit reports state 0.
    EXPECT_EQ(Count(10), 1);
    // The unit still reports 3: looked at again every second.
    Tick(5000);
    EXPECT_FALSE(monitor->Has("finished"));
    s.state = 0;
    Status(s);
    Tick(1000);
    EXPECT_TRUE(monitor->Has("finished"));
    // Still 1: waiting for state 0 does not send message 10 again.
    EXPECT_EQ(Count(10), 1);
}

TEST_F(AnlMonTest, StateFourAfterThreeFinishesTheStatePartOnce) {
    monitor->Enter();
    SStatus s;
    s.sets = {{0, 1, 0, 0}};
    Status(s);
    // This request is left unanswered on purpose, so that the data part is still open when the
    // state changes.
    ASSERT_TRUE(monitor->GetTable().IsPending());
    s.state = 3;
    Status(s);
    Tick(2100);
    EXPECT_EQ(monitor->GetBusyCount(), 1);  // state and log done, the block still asked for
    s.state = 4;
    Status(s);
    Tick(2100);
    // Had state 4 counted the state part down a second time, the count would be 0 here and the run
    // would end with a block still unread.
    EXPECT_EQ(monitor->GetBusyCount(), 1);
    EXPECT_EQ(Count(10), 0);
    // The missing block closes the last part, and message 10 follows at once.
    transport.Answer(13, BlockReply(0, 0, 3, true));
    EXPECT_EQ(monitor->GetBusyCount(), 0);
    EXPECT_EQ(Count(10), 1);
}

TEST_F(AnlMonTest, PromptsAnswerWithFourFiveAndNine) {
    ScopedStepRegistries registries;
    // The data prompt takes its width and precision from the unit's parameter table, so the steps
    // have to be registered first.
    RegisterPrepUnitSteps();
    monitor->Enter();
    SStatus s;
    s.wait = true;
    s.prompt = 2;
    s.promptMessage = 7;
    Status(s);
    ASSERT_NE(monitor->GetControl().GetWaitPrompt(), nullptr);
    EXPECT_TRUE(monitor->Has("text 2 7"));
    EXPECT_EQ(monitor->GetControl().GetWaitPrompt()->GetDlgItem(2017)->GetWindowText(), u"Connect the sample tube.");
    monitor->GetControl().GetWaitPrompt()->OnOkCommand();
    // OK on the prompt answers with message 4; cancelling the second prompt below answers with 9.
    EXPECT_EQ(transport.Ids().back(), 4);

    // Dropping the wait flag closes the first prompt, so raising it again opens a new one for
    // message 8.
    s.wait = false;
    Status(s);
    s.wait = true;
    s.promptMessage = 8;
    Status(s);
    monitor->GetControl().GetWaitPrompt()->SendMessage(ui::WM_COMMAND, ui::IDCANCEL);
    EXPECT_EQ(transport.Ids().back(), 9);

    // Parameter 5 of the unit's table: width 5, precision 2, so 0 to 999.99.
    s.wait = false;
    s.data = true;
    s.parameter = 5;
    Status(s);
    auto* data = dynamic_cast<CScrWaitPromptDataDefault*>(monitor->GetControl().GetDataPrompt());
    ASSERT_NE(data, nullptr);
    // 1000 is above the limit of 999.99, so OK must send nothing and leave the same dialog open
    // for another try.
    const std::size_t before = transport.sent.size();
    data->GetDlgItem(2018)->SetWindowText(u"1000");
    data->OnOkCommand();
    EXPECT_EQ(transport.sent.size(), before);
    ASSERT_EQ(monitor->GetControl().GetDataPrompt(), data);
    data->GetDlgItem(2018)->SetWindowText(u"999.99");
    data->OnOkCommand();
    ASSERT_EQ(transport.Ids().back(), 5);
    // The value travels as the bits of a 32-bit float, so it is compared with 999.99f and not with
    // the double.
    EXPECT_EQ(std::bit_cast<float>(ReadLong(transport.sent.back().payload.data())), 999.99f);
    EXPECT_EQ(monitor->GetControl().GetDataPrompt(), nullptr);
}

TEST_F(AnlMonTest, TheDataPromptTakesWhatItsParameterFormShows) {
    // Width counts digits without the decimal point, and precision says how many of them are
    // decimals: width 9 with precision 4 leaves five before the point, giving 99999.9999.
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::LargestValue(5, 2), 999.99);
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::LargestValue(9, 4), 99999.9999);
    EXPECT_DOUBLE_EQ(CScrWaitPromptDataDefault::LargestValue(4, 0), 9999.0);
}

TEST_F(AnlMonTest, StateRecordIsPinnedAndAnyOtherVersionFails) {
    monitor->GetLog().latest = 0x0102;
    monitor->GetLog().seen = 0x0304;
    // The first entry of the first array and the last entry of the last one, so the checks below
    // pin both ends of the table.
    monitor->GetTable().endBlock[0] = 5;
    monitor->GetTable().pointsRead[127] = 9;
    std::ostringstream out;
    monitor->Write(out);
    const std::string bytes = out.str();
    // The monitor's version word, the log's version with its two words, the table's version, then
    // five arrays of 128 words: 2 + 6 + 2 + 1280 = 1290 bytes.
    ASSERT_EQ(bytes.size(), 2u + 6u + 2u + 5u * 256u);
    // Words are stored low byte first, so 0x0102 reads 2, 1 and 0x0304 reads 4, 3.
    EXPECT_EQ(AmBytes(bytes.begin(), bytes.begin() + 12), (AmBytes{1, 0, 1, 0, 2, 1, 4, 3, 1, 0, 5, 0}));
    // pointsRead is the fifth array and entry 127 its last word, at 10 + 1024 + 254 = 1288.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[10 + 4 * 256 + 254]), 9);

    RecordingMon back(nullptr, &transport, config, samples);
    std::istringstream in(bytes);
    back.Read(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(back.GetLog().seen, 0x0304);
    EXPECT_EQ(back.GetTable().pointsRead[127], 9);

    // Offsets 0, 2 and 8 are the low bytes of the three version words; changing any one of them
    // from 1 to 2 must fail the read.
    for (std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{8}}) {
        std::string bad = bytes;
        bad[at] = 2;
        std::istringstream badIn(bad);
        RecordingMon other(nullptr, &transport, config, samples);
        other.Read(badIn);
        EXPECT_TRUE(badIn.fail()) << at;
    }
}

TEST_F(AnlMonTest, SampleStatesFollowThePauseAndTheRunsEnd) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    const auto folder = Path(config->GetStateFileSpec()).parent_path();
    auto schedule = std::make_shared<CScrSample>(1, CFileSpec(CStr::FromUtf8((folder / "states.KRX-412").string())),
                                                 VHI_EXCLUSIVE, false);
    samples->SetSample(0, schedule);
    // A leftover status other than 0, to show that Enter resets it.
    samples->SetSampleStatus(0, 7);
    monitor->Enter();
    EXPECT_EQ(samples->SampleStatus(0), 0);  // every sample present starts at 0
    SStatus s;
    s.paused = 1;
    Status(s);
    EXPECT_EQ(samples->SampleStatus(0), 0);  // a sample at 0 is left alone
    // The pause is taken back before it is set again, so the monitor meets the start of a pause
    // with the sample at 1: it goes to 2, and back to 1 when the pause ends.
    samples->SetSampleStatus(0, 1);
    s.paused = 0;
    Status(s);
    s.paused = 1;
    Status(s);
    EXPECT_EQ(samples->SampleStatus(0), 2);
    s.paused = 0;
    Status(s);
    EXPECT_EQ(samples->SampleStatus(0), 1);
    // State 3 turns a sample at 1 into 4, and state 4 turns it into 3; the status is put back to 1
    // in between so that both start alike.
    s.state = 3;
    Status(s);
    EXPECT_EQ(samples->SampleStatus(0), 4);
    samples->SetSampleStatus(0, 1);
    s.state = 4;
    Status(s);
    EXPECT_EQ(samples->SampleStatus(0), 3);
}

TEST_F(AnlMonTest, ResumeReattachesOnlyToARunningUnit) {
    // No status has arrived yet, so there is no running unit to attach to and nothing gets
    // registered.
    EXPECT_FALSE(monitor->Resume());
    EXPECT_FALSE(monitor->GetControl().IsRegistered());
    SStatus s;
    s.state = 1;
    Status(s);
    EXPECT_TRUE(monitor->Resume());
    EXPECT_TRUE(monitor->GetControl().IsRegistered());
    EXPECT_TRUE(monitor->GetTable().IsRegistered());
    // Unlike Enter, Resume sends no program: the unit is already running one.
    EXPECT_TRUE(transport.sent.empty());
}

} // namespace

namespace {

TEST_F(AnlMonTest, SavesScreenshotsOfBothPrompts) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    monitor->dataText = CStr(u"Step 4 needs the mantle temperature for the outgas hold.");
    // Only the state observer: sending nothing, the link-less channel logs no problem window.
    ASSERT_TRUE(monitor->GetControl().Attach(&transport));
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    auto grab = [&](const char* name, CVHFormDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        // Lets the dialog handle its waiting messages first, so that it is drawn before the
        // picture is taken.
        ui::test::ProcessPending();

        const auto path = folder / name;
        // An old picture is removed, so the size check below cannot pass on a file from an earlier
        // run.
        std::filesystem::remove(path);
        ASSERT_TRUE(ui::test::GrabFramedPng(dialog->GetHandle(), path.string()));
        EXPECT_GT(std::filesystem::file_size(path), 2000u) << name;
    };
    SStatus s;
    s.wait = true;
    s.promptMessage = 1;
    Status(s);
    grab("WaitPrompt.png", monitor->GetControl().GetWaitPrompt());
    // The wait flag drops in the same report that raises the data flag: the first prompt must be
    // gone when the second is shown.
    s.wait = false;
    s.data = true;
    s.parameter = 5;
    Status(s);
    EXPECT_EQ(monitor->GetControl().GetWaitPrompt(), nullptr);
    grab("DataPrompt.png", monitor->GetControl().GetDataPrompt());
}

} // namespace
