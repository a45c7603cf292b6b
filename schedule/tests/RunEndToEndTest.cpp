// A schedule run followed end to end on the simulated unit, through the program's own message
// loop: the analysis monitor sends the program (record start, a timed wait, a stored point),
// fetches the recorded blocks to the end, the unit's log monitor reads the run log into the
// schedule's sample log dated from the run's start, the status strip reaches 100 %, request 10
// ends the run. A log monitor made again in the middle of a run reads on without re-reading.

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CSampleLog.h"
#include "degas/UnitLogItems.h"
#include "instrument/script/CScrScriptDVL.h"
#include "link/CCommDataLink.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"
#include "platform/net/Neighbour.h"
#include "schedule/document/CScrSample.h"
#include "schedule/run/CScrAnlMon.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/run/CScrWndStatus.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/UnitSteps.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Routes the in-process link's messages as the program's main frame does.
class RunRoutingFrame : public instrument_test::PublishingFrame {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        // Link messages are consumed here and must not reach the base class as well; all others go
        // on to it.
        if (linktest::RouteLocalLinkMessage(msg, lParam)) return 0;
        return PublishingFrame::WindowProc(msg, wParam, lParam);
    }
};

// An analysis monitor that takes its program, step count and prompt texts straight from the
// script. It records progress in plain fields, which the tests poll as the end condition of their
// loops.
class RunMon : public CScrAnlMon {
public:
    RunMon(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CAnalysisSamplesData> samples,
           CScrAnlScript& script)
        : CScrAnlMon(nullptr, transport, std::move(config), std::move(samples)), m_Script(script) {}
    CStr GetPromptCaption() override { return CStr(u"Unit 1"); }
    CStr GetPromptText(std::uint8_t, std::uint16_t number) override { return m_Script.GetMessageText(number); }
    bool BuildProgram(CScrScriptDVL& buffer) override {
        m_Script.Compile(buffer, nullptr);
        // A script that compiles to nothing is reported as a failure, so no empty program is
        // offered for sending.
        return buffer.GetLength() > 0;
    }
    std::uint16_t GetStepCount() override { return m_Script.GetStepCount(); }
    void OnRunStarted() override {}
    std::uint16_t OnRunEnding() override { return 0; }
    void OnRunInfo() override {}
    void OnDataPoints(const CScrBlockView& reply, std::uint16_t firstNew) override {
        // Only records from firstNew on are added: a block of 3 records with firstNew 2 adds 1.
        // Blocks that overlap therefore don't count a point twice.
        points += reply.GetRecordCount() - firstNew;
    }
    void OnLogStarted() override {}
    void OnLogFinished() override { logFinished = true; }
    void OnRunFinished() override { finished = true; }

    int points = 0;
    bool logFinished = false, finished = false;

private:
    // Held by reference: the script must outlive the monitor, which compiles it and reads texts
    // from it during the run.
    CScrAnlScript& m_Script;
};

// Keeps the strip's highest percentage, told after the strip itself.
class StripProbe : public CScrStateNotify {
public:
    explicit StripProbe(CScrWndStatus& strip) : strip_(strip) {}
    // The maximum is needed because the strip shows 100 % for one status only and then clears;
    // reading it after the run could find 0. The strip has to be built before the probe attaches,
    // so that its percentage is already updated when this is called.
    void OnStatusDone() override { highest = std::max<int>(highest, strip_.GetBarPercent()); }
    int highest = 0;

private:
    CScrWndStatus& strip_;
};

// Record start, a timed wait of 3 s, a stored point.
void BuildRunScript(CScrAnlScript& script) {
    auto start = unitsteps::MakeAs<CScrDVLRecordStart>(1);
    start->SetInterval(1.0);
    start->GetData().SetName(u"Pressure");
    start->GetData().SetFlag(0, 1);
    auto wait = unitsteps::MakeAs<CScrDVLWait>(10);
    wait->waitType = 1;
    wait->seconds.Set(3);
    auto store = unitsteps::MakeAs<CScrDVLStoreRecording>(3);
    store->GetData().SetName(u"Point");
    store->GetData().SetFlag(0, 1);
    store->GetData().SetFlag(13, 1);
    // Both steps are attached to the script's data sets after their names and flags are set and
    // before they are moved into the script, since the local pointers are empty afterwards.
    start->AttachData(script.GetDataSets());
    store->AttachData(script.GetDataSets());
    script.InsertStep(std::move(start), 0);
    script.InsertStep(std::move(wait), 1);
    script.InsertStep(std::move(store), 2);
}

// Holds a complete chain in one process: the schedule transport on the link, the link on the
// simulated unit, and a main window that passes the link's messages on. Each part points to the
// one below it without owning it, so they are built from the bottom up.
class RunEndToEnd : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RegisterPrepUnitSteps();
        frame2 = std::make_unique<RunRoutingFrame>();
        ASSERT_TRUE(frame2->CreateFrame(u"Main", {10, 10, 410, 310}));
        // Needs the frame's handle, so the frame is created first; a failed creation ends the
        // setup before the link is built.
        ui::Application::Instance().SetMainWindow(frame2->GetHandle());
        // The callback returns the same number at each call, so the run doesn't depend on a
        // changing input.
        sim = std::make_unique<CDemoPhysical412>([] { return 16384; });
        link = std::make_unique<CCommDataLink>(*sim);
        schedule = std::make_unique<CScrCommTransport>(link.get(), 28);

        BuildRunScript(script);
    }
    void TearDown() override {
        // Taken down from the top: the transport uses the link and the link uses the unit, so the
        // reverse order would leave pointers to destroyed objects. The application forgets the
        // main window before the frame goes.
        schedule.reset();
        link.reset();
        sim.reset();
        ui::Application::Instance().SetMainWindow(0);
        frame2.reset();
        RunFixture::TearDown();
    }
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        // Pumps messages until done returns true. Time moves through Tick, on the fixture's
        // stepped clock, so the script's 3 second wait need not take 3 real seconds.
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit);
    }
    std::unique_ptr<CUnitLogMonitorBase> MakeLogMonitor(std::map<int, int>& seen) {
        // The file depends on the configuration alone, so a second monitor made here gets the same
        // one as the first. The callback keeps a reference to seen, so the map must outlive the
        // monitor.
        auto monitor = std::make_unique<CScrLogMonitor>(
            schedule.get(), CScrLogMonitor::kSubsetId, config, nullptr,
            [this, &seen](const std::uint8_t* item, std::size_t size, CScrLogMonitor& self, const std::shared_ptr<CInstConfigBase>&) {
                // The item's index is the word at offset 2, after its size. Counting per index
                // shows an item delivered twice as a 2.
                ++seen[ReadWord(item + 2)];
                HandleLogItem(item, size, self, config, nullptr);
            },
            CScrLogMonitor::FileFor(*config));
        return monitor;
    }

    ScopedStepRegistries registries;
    CScrAnlScript script{1};
    std::unique_ptr<RunRoutingFrame> frame2;
    std::unique_ptr<CDemoPhysical412> sim;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CScrCommTransport> schedule;
};

TEST_F(RunEndToEnd, AScheduleRunsToItsEndOnTheSimulatedUnit) {
    const auto folder = Path(config->GetStateFileSpec()).parent_path();
    CScrSample sample(1, CFileSpec(CStr::FromUtf8((folder / "run.KRX-412").string())), VHI_EXCLUSIVE, false);
    ASSERT_TRUE(sample.GetSampleLog());
    auto samples = std::make_shared<CAnalysisSamplesData>(1);

    std::map<int, int> seen;
    auto logMonitor = MakeLogMonitor(seen);
    // The cast is valid because MakeLogMonitor builds exactly this type behind the base pointer.
    auto* monitor = static_cast<CScrLogMonitor*>(logMonitor.get());
    monitor->SetSampleLog(0, sample.GetSampleLog());
    monitor->SetCurrentScript(&script);
    // Started only once the sample log and the script are set, so that the first item already
    // finds both.
    logMonitor->Start();

    CScrWndStatus strip(schedule.get(), config);
    strip.SetScript(&script);
    StripProbe probe(strip);
    ASSERT_TRUE(probe.Attach(schedule.get()));
    RunMon run(schedule.get(), config, samples, script);
    // Taken before the run is entered, which makes it a lower bound for the time of each log
    // entry.
    const std::int64_t sent = clock.WallTime();
    run.Enter();
    ASSERT_TRUE(Loop([&] { return run.finished; }, 60000));

    EXPECT_TRUE(run.logFinished);
    EXPECT_EQ(sim->GetRunner().GetStateCode(), 0);  // request 10 reset the unit
    EXPECT_EQ(run.GetBusyCount(), 0);
    EXPECT_EQ(probe.highest, 100);
    // The one stored point came block by block.
    EXPECT_EQ(run.points, 1);
    // Looked up by name, as a set's index follows the sorted names and not the order of the steps.
    const unsigned point = script.GetDataSets().IndexOf(CStr(u"Point"));
    EXPECT_EQ(run.GetTable().pointsRead[point], 1);
    // Three step items, each read once, each in the sample log with its time from the run's start.
    EXPECT_EQ(seen.size(), 3u);
    for (auto [index, times] : seen) EXPECT_EQ(times, 1) << index;
    const auto& entries = sample.GetSampleLog()->GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].text, script.GetStatusText(static_cast<std::uint16_t>(i)));
        EXPECT_GE(entries[i].time.ToTime64(), sent);
        // The script waits 3 seconds, so 10 leaves room for the traffic around it but would still
        // catch a wrong time base.
        EXPECT_LE(entries[i].time.ToTime64(), sent + 10);
    }
    // With the run over, its start is no longer held, so it can't date the items of a later run.
    EXPECT_FALSE(monitor->IsStartKnown());
    probe.Detach();
}

TEST_F(RunEndToEnd, ALogMonitorMadeAgainMidRunReadsOnWithoutReReading) {
    std::map<int, int> seen;
    auto first = MakeLogMonitor(seen);
    first->Start();
    auto samples = std::make_shared<CAnalysisSamplesData>(1);
    RunMon run(schedule.get(), config, samples, script);
    run.Enter();
    // One item is enough to be in the middle of the run: the first monitor has read something and
    // the rest is still to come.
    ASSERT_TRUE(Loop([&] { return seen.size() >= 1; }, 10000));
    // The program goes away and comes back while the unit runs on.
    first.reset();
    auto again = MakeLogMonitor(seen);
    // Checked before Start, so the position can't come from new traffic. The map is sorted and its
    // last key is the highest index read: after index 1 the next would be 2.
    EXPECT_EQ(static_cast<CScrLogMonitor*>(again.get())->GetNext(), seen.rbegin()->first + 1);
    again->Start();
    ASSERT_TRUE(Loop([&] { return run.finished; }, 60000));
    // Three in total, each counted once: nothing was lost between the two monitors and nothing was
    // read twice.
    EXPECT_EQ(seen.size(), 3u);
    for (auto [index, times] : seen) EXPECT_EQ(times, 1) << index;
}

// The same run with the unit behind a TCP connection. Sockets need real time, which the stepped
// clock can't supply, so the loop has a second limit of 30 real seconds and naps when idle.
class RunOverLoopback : public runtest::RunFixture {
protected:
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit,
                                         {.realSeconds = 30, .napWhenIdle = true});
    }
    // While the fixture lives, a neighbour flush calls this function, which does nothing and
    // returns 0, so the test leaves the machine's own table alone.
    net::ScopedNeighbourFlush fakeFlush_{[](const std::string&) { return 0; }};
};

TEST_F(RunOverLoopback, AScheduleRunsToItsEndOnASimulatedUnitBehindTcp) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    CScrAnlScript script(1);
    BuildRunScript(script);
    linktest::LoopbackSimulatedUnit loopback(linktest::LoopbackSimulatedUnit::Plain(0, [] { return 16384; }));
    // The connection comes up through the message loop, so it has to be pumped until the link is
    // up before a run is started on it.
    ASSERT_TRUE(Loop([&] { return loopback.IsUp(); }, 30000));

    CScrCommTransport schedule(&loopback.link, 28);
    std::map<int, int> seen;
    CScrLogMonitor monitor(
        &schedule, CScrLogMonitor::kSubsetId, config, nullptr,
        [&seen](const std::uint8_t* item, std::size_t, CScrLogMonitor&, const std::shared_ptr<CInstConfigBase>&) {
            // Items are only counted; no sample log is attached in this test.
            ++seen[ReadWord(item + 2)];
        },
        CScrLogMonitor::FileFor(*config));
    monitor.Start();
    CScrWndStatus strip(&schedule, config);
    strip.SetScript(&script);
    StripProbe probe(strip);
    ASSERT_TRUE(probe.Attach(&schedule));
    RunMon run(&schedule, config, std::make_shared<CAnalysisSamplesData>(1), script);
    run.Enter();
    ASSERT_TRUE(Loop([&] { return run.finished; }, 60000));
    EXPECT_EQ(probe.highest, 100);
    EXPECT_EQ(run.points, 1);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(loopback.unit->GetRunner().GetStateCode(), 0);
    // The probe is detached while the transport and the strip it reads still exist.
    probe.Detach();
}

} // namespace
