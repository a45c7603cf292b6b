// One degas run on a unit reached over loopback TCP: the simulated unit's channels behind the
// stand-in unit's server, the PC's unit object and degas controller on a TCP link, driven
// through the program's message loop.

#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/DegasRunData.h"
#include "degas/tests/DegasRunsFixture.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "platform/net/Neighbour.h"

#include <gtest/gtest.h>


namespace {

using namespace degas_runs_test;

// Gathers the replies to the five start-up requests. Four kinds raise the count; the manual status
// does not, so a waiting caller must test its bytes separately.
class RunLoopbackHandshake : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    void OnAnswer100(const std::uint8_t*) override { ++answers; }
    void OnAnswer101(const std::uint8_t*) override { ++answers; }
    void OnAnswer103() override { ++answers; }
    void OnAnswer107(const std::uint8_t* p) override {
        ++answers;
        // Copied into the object because the bytes are used later, when the unit object is built
        // from them.
        status.assign(p, p + 152);
    }
    void OnManualStatus(const std::uint8_t* p) override { manual.assign(p, p + 192); }
    int answers = 0;
    Bytes status, manual;
};

class RunLoopbackLog : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& e, bool) override { texts.push_back(e.text.ToUtf8()); }
    std::vector<std::string> texts;
};

class DegasRunLoopback : public DegasRunsFixture {
protected:
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        // Two limits apply: virtualLimit for the stepped clock, and 30 real seconds because the
        // TCP traffic needs real time to arrive.
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit,
                                         {.realSeconds = 30, .napWhenIdle = true});
    }

    net::ScopedNeighbourFlush fakeFlush{[](const std::string&) { return 0; }};
};

} // namespace

TEST_F(DegasRunLoopback, ASampleIsDegassedOnAUnitOverTcp) {
    // The evacuation time is in minutes, so 1 means 60 s and keeps the run short.
    const auto file = MakeSample("T.SMP", u"8", [](CDegasCond& c) { c.m_evacTime.Set(1); });
    linktest::LoopbackSimulatedUnit loopback(linktest::LoopbackSimulatedUnit::Plain(), "DEMO-1");
    ASSERT_TRUE(Loop([&] { return loopback.IsUp(); }, 30000));
    CCommDataLink* link = &loopback.link;
    // A reference to the pointer itself, so later reads follow whatever loopback.unit then holds.
    CSimulatedUnit*& simulated = loopback.unit;

    // The handshake's records, then the unit object on the TCP link.
    auto operation = std::make_unique<CComDVLOpFE>(link);
    auto manual = std::make_unique<CComDVLManFE>(link);
    RunLoopbackHandshake handshake;
    ASSERT_TRUE(operation->RequestAnswer0(&handshake));
    ASSERT_TRUE(operation->RequestRecord(&handshake, 0));
    ASSERT_TRUE(operation->RequestAnswer3(&handshake));
    ASSERT_TRUE(operation->RequestStatusRecord(&handshake));
    ASSERT_TRUE(manual->RequestStatus(&handshake));
    ASSERT_TRUE(Loop([&] { return handshake.answers == 4 && !handshake.manual.empty(); }, 30000));
    // Both channel objects are moved in here, so every request through the local pointers has to
    // come before this.
    auto tcpUnit = std::make_shared<CInstrumentDVL>(std::make_unique<CScrCommTransport>(link, 28), std::move(operation),
                                                    handshake.status.data(), std::move(manual), handshake.manual.data(),
                                                    config);
    auto log = CreateInstLog(config);
    RunLoopbackLog events;
    log->AddObserver(&events);
    {
        // The inner scope destroys the controller before the observer is removed and the unit
        // released.
        CDegasSystem412 controller(nullptr, tcpUnit, log);
        ASSERT_TRUE(Loop([&] { return !tcpUnit->GetOperationSource()->GetEventText(5).IsEmpty(); }, 5000));
        DegasPortConditions entries;
        // Only index 0 is filled; the log texts call it port 1.
        entries[0] = ConditionsOf(file);
        controller.StartDegas(entries, false);
        entries = {};
        EXPECT_TRUE(config->IsPortBusy(0));
        // Read on the simulated unit's side, so it shows that the request crossed the link.
        ASSERT_TRUE(Loop([&] { return simulated->GetOperation().GetStatus()[16] == 10; }, 30000));
        ASSERT_TRUE(Loop([&] { return !config->IsPortBusy(0); }, 600000));
        EXPECT_FALSE(IsAutoRestartActive());
        // Compares the whole list, so an extra or repeated event fails too.
        EXPECT_EQ(events.texts, (std::vector<std::string>{"Unit 1: DEMO-1: degas started on port 1.",
                                                          "Unit 1: DEMO-1: degas finished on port 1."}));
    }
    // The observer is declared after the log and so destroyed first; without this the log could
    // keep a dangling pointer.
    log->RemoveObserver(&events);
    EXPECT_EQ(ReadSample(file)->GetStatus(), 64);
    tcpUnit.reset();
}
