// The schedule log monitor: which item it asks for by the announced range and what it stored,
// how items move the range, the record it keeps, item times, routing of items into the unit's
// event log and a schedule's sample log, and reading resumed by a new monitor.

#include "datafiles/CSampleLog.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogConfig.h"
#include "schedule/document/CScrSample.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using LmBytes = runtest::Bytes;
using runtest::LogItem;
using runtest::RecordingScrTransport;
using runtest::SStatus;

// Keeps text and time of each event as plain values, so they can be compared after the log has
// moved on. An observer must be removed from the log before it is destroyed.
class LogEvents : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& event, bool) override { events.push_back({event.text.ToUtf8(), event.time.ToTime64()}); }
    std::vector<std::pair<std::string, std::int64_t>> events;
};

class LogMonitorTest : public runtest::RunFixture {
protected:
    // Builds a monitor on the fixture's transport, or on the given one when a test needs its own
    // list of sent requests. Without a file the monitor gets a default CFileSpec, and tests hand
    // it a stored position through Load instead.
    std::unique_ptr<CScrLogMonitor> Make(bool withFile = true, RecordingScrTransport* on = nullptr) {
        auto monitor = std::make_unique<CScrLogMonitor>(
            on ? on : &transport, CScrLogMonitor::kSubsetId, config, nullptr,
            [this](const std::uint8_t* item, std::size_t size, CScrLogMonitor&, const std::shared_ptr<CInstConfigBase>&) {
                // An item starts with two words: its own size in bytes, then its index. The size
                // passed along has to agree with the first.
                handled.push_back(ReadWord(item + 2));
                EXPECT_EQ(size, ReadWord(item));
            },
            withFile ? CScrLogMonitor::FileFor(*config) : CFileSpec());
        return monitor;
    }
    // Log requests sent so far, by their 32-bit index.
    std::vector<std::uint32_t> LogRequests(const RecordingScrTransport* on = nullptr) const {
        std::vector<std::uint32_t> r;
        // Other traffic shares the transport, so only messages with id 1 and a payload of exactly
        // four bytes count as log requests.
        for (const auto& s : (on ? on : &transport)->sent)
            if (s.id == 1 && s.payload.size() == 4) r.push_back(ReadLong(s.payload.data()));
        return r;
    }
    // Plays the unit's status answer, id 11. The end is exclusive: a range of 10 to 15 offers
    // items 10 through 14.
    void Range(std::uint16_t first, std::uint16_t end, RecordingScrTransport* on = nullptr) {
        SStatus s;
        s.logFirst = first;
        s.logEnd = end;
        (on ? on : &transport)->Answer(11, runtest::StatusBytes(s));
    }
    // The stored record: first, end, next, known, time.
    static LmBytes Record(std::uint16_t first, std::uint16_t end, std::uint16_t next, std::uint16_t known, const CTimeStamp& time) {
        // One version byte, four words at offsets 1, 3, 5 and 7, then the raw time from offset 9.
        LmBytes b(1 + 8 + CTimeStamp::kStoredSize, 0);
        b[0] = 1;
        WriteWord(b.data() + 1, first);
        WriteWord(b.data() + 3, end);
        WriteWord(b.data() + 5, next);
        WriteWord(b.data() + 7, known);
        time.EncodeRaw(reinterpret_cast<char*>(b.data() + 9));
        return b;
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only Load; the calling
    // test goes on.
    static void Load(CScrLogMonitor& monitor, const LmBytes& record) {
        std::istringstream in(std::string(record.begin(), record.end()));
        ASSERT_TRUE(monitor.ReadFromStream(in));
    }

    // Monitors keep a pointer to this transport. They are locals of the test bodies, so they are
    // gone before the fixture's members are.
    RecordingScrTransport transport;
    std::vector<std::uint16_t> handled;
};

// One announced range and stored position, with the requests expected; an empty list means the
// monitor stays idle.
struct SRangeCase {
    const char* what;
    std::uint16_t first, end, storedNext;
    bool sessionChanged;
    std::vector<std::uint32_t> requests;
};

// A stored position inside the range is used as it is, one outside falls back to the first item,
// and one equal to the end asks nothing. In the wrapped case the range 65535 to 4 holds 65535, 0,
// 1, 2 and 3; item 2 lies after the wrap, so it is requested as 65536 + 2 = 65538.
TEST_F(LogMonitorTest, TheRangeAndTheStoredPositionChooseTheRequest) {
    const SRangeCase cases[] = {
        {"inside the range", 10, 15, 12, false, {12}},
        {"wrapped past 65535: sent unreduced", 65535, 4, 2, false, {65538}},
        {"the unit's log was reset", 0, 5, 9, false, {0}},
        {"before the range", 20, 25, 3, false, {20}},
        {"nothing new", 10, 15, 15, false, {}},
        {"a new session before the first request", 0, 5, 3, true, {0}},
        {"same session", 0, 5, 3, false, {3}},
    };
    for (const SRangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new transport for each case keeps earlier requests out of the list. It is declared
        // before the monitor, so it outlives it.
        RecordingScrTransport fresh;
        // The unit key holds the session the stored position belongs to, and SetSessionId sets the
        // current one. When 7 meets 8 the stored 3 is dropped and reading starts at 0.
        config->WriteUnitKey(CStr(u"SessionID"), CStr(u"7"));
        config->SetSessionId(c.sessionChanged ? 8 : 7);
        auto monitor = Make(false, &fresh);
        // Only the next position matters here; the stored first and end of 0 are replaced by the
        // announced range.
        Load(*monitor, Record(0, 0, c.storedNext, 0, CTimeStamp()));
        monitor->Start();
        Range(c.first, c.end, &fresh);
        EXPECT_EQ(LogRequests(&fresh), c.requests);
        EXPECT_EQ(monitor->IsReading(), !c.requests.empty());
    }
}

TEST_F(LogMonitorTest, ItemsAreHandledThenNothingMoreIsAskedAndASessionChangeLaterKeepsThePlace) {
    config->WriteUnitKey(CStr(u"SessionID"), CStr(u"7"));
    config->SetSessionId(7);
    auto monitor = Make(false);
    Load(*monitor, Record(0, 0, 12, 0, CTimeStamp()));
    monitor->Start();
    Range(10, 15);
    ASSERT_EQ(LogRequests(), std::vector<std::uint32_t>{12});
    // A new range while the request is out asks nothing.
    Range(10, 16);
    EXPECT_EQ(LogRequests().size(), 1u);
    // Puts the end back to 15, so that after item 14 the next position equals the end and no
    // further request goes out.
    Range(10, 15);
    transport.Answer(12, runtest::Join({LogItem(12, 0), LogItem(13, 0), LogItem(14, 0)}));
    EXPECT_EQ(handled, (std::vector<std::uint16_t>{12, 13, 14}));
    EXPECT_EQ(monitor->GetNext(), 15);
    EXPECT_FALSE(monitor->IsRequestOutstanding());
    EXPECT_EQ(LogRequests().size(), 1u);

    // Once reading, a changed session no longer sends the reading back to 0.
    config->SetSessionId(9);
    // The session now differs from the stored 7, yet the request is for 15, the next unread item.
    // The session check counts only before the first request.
    Range(10, 17);
    EXPECT_EQ(LogRequests(), (std::vector<std::uint32_t>{12, 15}));
}

TEST_F(LogMonitorTest, AnItemAtTheEndMovesTheEndAndAFullLogItsFirst) {
    auto monitor = Make(false);
    monitor->Start();
    Range(3, 5);
    ASSERT_EQ(LogRequests(), std::vector<std::uint32_t>{3});
    // Item 5 has the index of the announced end, so it is newer than the status: the end moves to
    // 6 and the next position follows, while the first stays at 3.
    transport.Answer(12, runtest::Join({LogItem(3, 0), LogItem(4, 0), LogItem(5, 0)}));
    EXPECT_EQ(monitor->GetEnd(), 6);
    EXPECT_EQ(monitor->GetFirst(), 3);
    EXPECT_EQ(monitor->GetNext(), 6);

    // A full log (first follows end): the first moves with the end.
    auto full = Make(false);
    // First 7 directly after end 6 marks a full ring. Item 6 moves the end to 7, and the first
    // must step on to 8; otherwise first and end would meet.
    Load(*full, Record(7, 6, 7, 0, CTimeStamp()));
    transport.sent.clear();
    full->OnLogEntry(LogItem(6, 0).data());
    EXPECT_EQ(full->GetEnd(), 7);
    EXPECT_EQ(full->GetFirst(), 8);
}

TEST_F(LogMonitorTest, RecordIsPinnedAndReadBack) {
    auto monitor = Make(false);
    CTimeStamp start;
    start.SetFromTime64(1'715'947'200);
    Load(*monitor, Record(10, 15, 12, 1, start));
    EXPECT_EQ(monitor->GetFirst(), 10);
    EXPECT_EQ(monitor->GetEnd(), 15);
    EXPECT_EQ(monitor->GetNext(), 12);
    EXPECT_TRUE(monitor->IsStartKnown());
    EXPECT_EQ(monitor->GetStartTime().ToTime64(), 1'715'947'200);

    std::ostringstream out;
    ASSERT_TRUE(monitor->WriteToStream(out));
    const std::string bytes = out.str();
    EXPECT_EQ(LmBytes(bytes.begin(), bytes.end()), Record(10, 15, 12, 1, start));
    EXPECT_EQ(CDataContainer::GetSerializedSize(*monitor), 1u + CScrLogMonitor::kRecordSize);

    // Reset: all four numbers 0 and the time cleared.
    monitor->Reset();
    // The expected time comes from Clear() rather than from a default CTimeStamp, so the test does
    // not rely on the two being stored alike.
    std::ostringstream reset;
    ASSERT_TRUE(monitor->WriteToStream(reset));
    const std::string resetBytes = reset.str();
    EXPECT_EQ(LmBytes(resetBytes.begin(), resetBytes.end()), Record(0, 0, 0, 0, [] {
                  CTimeStamp cleared;
                  cleared.Clear();
                  return cleared;
              }()));
    // A short record leaves the monitor as it was read.
    LmBytes shortRecord = Record(1, 2, 3, 0, start);
    // Twelve bytes hold the version, all four words and three bytes of the time. The next position
    // of 3 can thus be read in full, yet it must not be taken over: the fields change only once
    // the whole record was read.
    shortRecord.resize(12);
    std::istringstream in(std::string(shortRecord.begin(), shortRecord.end()));
    monitor->ReadFromStream(in);
    EXPECT_EQ(monitor->GetNext(), 0);
}

TEST_F(LogMonitorTest, ItemsAreDatedFromTheRunStartWhenKnownAndRoutedToEventAndSampleLogs) {
    ScopedStepRegistries registries;
    teststeps::RegisterTestSteps();
    // The schedule file is placed beside the unit's state file, inside the directory the fixture
    // already uses.
    CScrSample schedule(1, CFileSpec(CStr::FromUtf8((std::filesystem::path(Path(config->GetStateFileSpec())).parent_path() /
                                                     "run.KRX-412")
                                                        .string())),
                        VHI_EXCLUSIVE, false);
    ASSERT_TRUE(schedule.IsOpen());
    ASSERT_TRUE(schedule.GetSampleLog());
    schedule.GetConditions()->GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"wait a while"), 0);

    auto log = std::make_shared<CInstLog>(std::make_shared<CInstLogConfig>(nullptr));
    LogEvents events;
    log->AddObserver(&events);
    // The factory is shared by the whole process. Its earlier state is remembered so that the test
    // can take its own installation out again.
    bool installedBefore = static_cast<bool>(UnitLogMonitorFactory().make);
    InstallScheduleLogMonitor();
    std::unique_ptr<CUnitLogMonitorBase> base = UnitLogMonitorFactory().make(
        &transport, nullptr, config, log, [this](const std::uint8_t* item, std::size_t size, IUnitLogMonitor& m) {
            HandleLogItem(item, size, m, config, nullptr);
        });
    // Done before the first assertion on the monitor, since a failing ASSERT returns at once and
    // would leave the factory installed for later tests.
    if (!installedBefore) UnitLogMonitorFactory().make = nullptr;
    auto* monitor = dynamic_cast<CScrLogMonitor*>(base.get());
    ASSERT_NE(monitor, nullptr);
    // Items need both links: target 0 leads to the schedule's sample log, and the current script
    // supplies the status text that becomes the entry's line.
    monitor->SetSampleLog(0, schedule.GetSampleLog());
    monitor->SetCurrentScript(&schedule.GetConditions()->GetScript());
    base->Start();

    const std::int64_t now = clock.WallTime();
    // Start not known: every item gets the current time.
    Range(0, 1);
    // The second argument is the item's offset from the run start in milliseconds. With no start
    // known, the 65000 is ignored and the event gets the present time.
    transport.Answer(12, LogItem(0, 65000, 0x2001, 0, 0, {0.0f}));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].second, now);
    const std::string line = schedule.GetConditions()->GetScript().GetStatusText(0).ToUtf8();
    EXPECT_EQ(events.events[0].first, line);

    // The run is sent: its start is known and saved with the monitor.
    clock.Advance(30000);
    // A result that converts to false means success here. Sending the script fixes the run start
    // at this moment, 30 seconds after now.
    ASSERT_TRUE(!transport.LoadScript(std::vector<std::uint8_t>(8, 0), 2));
    EXPECT_TRUE(monitor->IsStartKnown());
    clock.Advance(100000);
    Range(0, 3);
    // Code 0x2001 reaches both logs, while 0x0001 goes to the sample log only: hence two events
    // but three entries.
    transport.Answer(12, runtest::Join({LogItem(1, 65999, 0x2001, 0, 0, {0.0f}), LogItem(2, 0, 0x0001, 0, 0, {0.0f})}));
    ASSERT_EQ(events.events.size(), 2u);
    // The offset of 65999 ms counts as 65 seconds, the rest being dropped, so the event lies 30 +
    // 65 = 95 seconds after now, although it arrives at 130.
    EXPECT_EQ(events.events[1].second, now + 30 + 65);  // whole seconds from the run's start
    const auto& entries = schedule.GetSampleLog()->GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].time.ToTime64(), now + 30 + 65);
    EXPECT_EQ(entries[2].time.ToTime64(), now + 130);  // offset 0: now
    EXPECT_EQ(entries[2].text.ToUtf8(), line);

    // The sample log was saved with its schedule.
    {
        // A second object reads the same file while the first is still open, so the entries must
        // already be on disk and not wait for the schedule to close.
        CScrSample again(1, schedule.GetFileSpec(), VHI_NORMAL, false);
        ASSERT_TRUE(again.GetSampleLog());
        EXPECT_EQ(again.GetSampleLog()->GetEntryCount(), 3u);
    }
    // A warning names the unit.
    monitor->LogUnitWarning(CStr(u"Pressure high"));
    EXPECT_TRUE(Shown(u"Unit 1: DEMO-1: Pressure high"));
    // Request 10: the start no longer known; a target past 11 and a gone log are ignored.
    transport.ResetSchedule();
    EXPECT_FALSE(monitor->IsStartKnown());
    monitor->LogToSample(12, 0, CStr(u"nowhere"));
    // The monitor holds the sample log weakly. An empty pointer stands for a log that has gone,
    // and writing to target 0 then does nothing.
    monitor->SetSampleLog(0, std::weak_ptr<CSampleLog>());
    monitor->LogToSample(0, 0, CStr(u"nowhere"));
    EXPECT_EQ(schedule.GetSampleLog()->GetEntryCount(), 3u);
    // The observer is declared after the log and so is destroyed first; without this call the log
    // would keep a dangling pointer.
    log->RemoveObserver(&events);
}

TEST_F(LogMonitorTest, ANewMonitorResumesWhereTheLastStoppedWithoutReReading) {
    const std::filesystem::path file = Path(CScrLogMonitor::FileFor(*config));
    {
        // The inner block ends this monitor's life before the next one opens the same file.
        auto monitor = Make();
        ASSERT_TRUE(monitor->IsOpen());
        monitor->Start();
        Range(0, 4);
        transport.Answer(12, runtest::Join({LogItem(0, 0), LogItem(1, 0), LogItem(2, 0), LogItem(3, 0)}));
        EXPECT_EQ(handled.size(), 4u);
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    handled.clear();
    transport.sent.clear();
    auto again = Make();
    // The position is there right after construction, before Start, so it comes from the file and
    // not from the transport.
    EXPECT_EQ(again->GetNext(), 4);
    again->Start();  // the transport replays the range it knows: nothing new
    EXPECT_TRUE(LogRequests().empty());
    // The range still begins at 0, but the request starts at 4, so the four items already handled
    // are not passed on twice.
    Range(0, 6);
    EXPECT_EQ(LogRequests(), std::vector<std::uint32_t>{4});
    transport.Answer(12, runtest::Join({LogItem(4, 0), LogItem(5, 0)}));
    EXPECT_EQ(handled, (std::vector<std::uint16_t>{4, 5}));
}

} // namespace
