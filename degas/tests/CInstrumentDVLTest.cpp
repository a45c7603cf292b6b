/*
 * Runs a whole CInstrumentDVL on top of the simulated unit and checks its polling, both status
 * sources, the script channel, the outgas diagnostics and the configuration. StartUnit first puts
 * five requests to the simulator, then hands the two status blocks from the answers to the unit's
 * constructor. Tests move time with Tick. Answers wait in the post queue for Deliver or are thrown
 * away with Drop, which is how a test makes the unit fall silent.
 */
#include "degas/CDiagDataDVL.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitMessages.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/LocalPostQueue.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace {

using instrument_test::InstrumentFixture;

// Notes every answer by number so that StartUnit can check the order, and copies both status
// blocks, which are needed after the callbacks have returned. The manual status goes in as 200 to
// stand apart from the operation answers.
class UnitHandshake : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    void OnAnswer100(const std::uint8_t*) override { answers.push_back(100); }
    void OnAnswer101(const std::uint8_t*) override { answers.push_back(101); }
    void OnAnswer103() override { answers.push_back(103); }
    void OnAnswer107(const std::uint8_t* p) override {
        answers.push_back(107);
        status.assign(p, p + 152);
    }
    void OnManualStatus(const std::uint8_t* p) override {
        answers.push_back(200);
        manual.assign(p, p + 192);
    }
    std::vector<int> answers;
    std::vector<std::uint8_t> status, manual;
};

class ManualHeard : public CManualDVLSnk {
public:
    void OnRecord(const std::uint8_t*) override { ++records; }
    void OnPortHeater(int port, bool on, double sp, double, double) override {
        if (port == 2 && on) heaterSetPoint = sp;
    }
    int records = 0;
    double heaterSetPoint = 0;
};

class OperationHeard : public COperDVLSnk {
public:
    void OnPortEvent(int port, std::int32_t code, const CStr&) override {
        if (port == 0) codes.push_back(code);
    }
    std::vector<std::int32_t> codes;
};

class UnitObjectTest : public InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
    }
    std::shared_ptr<CInstConfig412> Unit(const std::string& serial) {
        ValidDefaults("[Dravelin 1]\nSerial=" + serial + "\n");
        return MakeUnitConfiguration(1);
    }
    // Delivers after every 100 ms step, so queued answers arrive before the next tick. A span that
    // is no multiple of 100 is rounded up: 250 runs three steps.
    void Advance(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            Tick(100);
            queue.Deliver();
        }
    }
    // The handshake of a started unit over the simulated unit, then the unit object.
    std::unique_ptr<CInstrumentDVL> StartUnit(const std::shared_ptr<CInstConfig412>& config) {
        // The link was built on *sim, so the old link has to go before the simulator under it is
        // replaced. A unit from an earlier call uses that link too and must already be destroyed.
        link.reset();
        sim = std::make_unique<CDemoPhysical412>(linktest::SeededSimRandom(3));
        link = std::make_unique<CCommDataLink>(*sim);
        auto operation = std::make_unique<CComDVLOpFE>(link.get());
        auto manual = std::make_unique<CComDVLManFE>(link.get());
        auto schedule = std::make_unique<CScrCommTransport>(link.get(), 28);
        UnitHandshake handshake;
        EXPECT_TRUE(operation->RequestAnswer0(&handshake));
        EXPECT_TRUE(operation->RequestRecord(&handshake, 0));
        EXPECT_TRUE(operation->RequestAnswer3(&handshake));
        EXPECT_TRUE(operation->RequestStatusRecord(&handshake));
        EXPECT_TRUE(manual->RequestStatus(&handshake));
        queue.Deliver();
        // The operation answers come in order; the manual one on its own channel.
        std::vector<int> operationAnswers;
        for (int a : handshake.answers)
            if (a != 200) operationAnswers.push_back(a);
        EXPECT_EQ(operationAnswers, (std::vector<int>{100, 101, 103, 107}));
        EXPECT_EQ(handshake.manual.size(), 192u);
        // Both data pointers lead into the local handshake and are good only until this function
        // returns.
        return std::make_unique<CInstrumentDVL>(std::move(schedule), std::move(operation), handshake.status.data(),
                                                std::move(manual), handshake.manual.data(), config);
    }

    void TearDown() override {
        link.reset();
        sim.reset();
        InstrumentFixture::TearDown();
    }

    linktest::LocalPostQueue queue;
    std::unique_ptr<CDemoPhysical412> sim;
    std::unique_ptr<CCommDataLink> link;
};

TEST_F(UnitObjectTest, StartedUnitPollsAndItsSinksHearBothStatuses) {
    auto unit = StartUnit(Unit("DEMO-1"));
    ManualHeard manual;
    OperationHeard operation;
    manual.Attach(unit->GetManualSource());
    operation.Attach(unit->GetOperationSource());
    // Attaching may already replay the current state, as COperDVLSrc does, so the counts start
    // again here.
    manual.records = 0;
    operation.codes.clear();
    ASSERT_TRUE(unit->GetManualSource()->SetPortHeater(2, true, 120.0f, 5.0f));
    ASSERT_TRUE(unit->GetOperationChannel()->SendPortCommand(14, 0));  // port 0 reports event 2
    Advance(4000);
    // At one poll per 500 ms, 4000 ms hold eight polls; asking for six leaves some slack.
    EXPECT_GE(manual.records, 6);
    EXPECT_EQ(manual.heaterSetPoint, 120.0);
    ASSERT_FALSE(operation.codes.empty());
    EXPECT_EQ(operation.codes.back(), 2);
    EXPECT_TRUE(unit->IsPolling());
    EXPECT_EQ(unit->GetMissedTicks(), 0u);

    // A script runs on the unit's schedule channel.
    std::vector<std::uint8_t> script(8 + 2);
    // The record is a 4-byte type, a 4-byte payload length and the payload: here 2 bytes holding
    // the word 3, which GetStep returns below.
    WriteLong(script.data(), 0x7FF1);
    WriteLong(script.data() + 4, 2);
    WriteWord(script.data() + 8, 3);
    ASSERT_TRUE(unit->GetScheduleChannel()->LoadScript(script, 1));
    Advance(3000);
    EXPECT_EQ(unit->GetScheduleChannel()->GetStateCode(), 3);
    EXPECT_EQ(unit->GetScheduleChannel()->GetStep(), 3);
}

// The first tick does not count as missed, so 62 silent ticks leave 61 missed and the unit still
// polling; the 63rd stops a real unit. The demo unit's count stays at 0 and it polls on, though
// its poll is still outstanding.
TEST_F(UnitObjectTest, UnansweredPollsStopARealUnitButNeverADemoUnit) {
    struct SCase {
        const char* serial;
        bool pollingAtEnd;
    };
    for (const SCase& c : {SCase{"4711", false}, SCase{"DEMO-1", true}}) {
        auto unit = StartUnit(Unit(c.serial));
        queue.Drop();
        // From now on the unit never answers.
        for (int tick = 1; tick <= 62; ++tick) {
            Tick(500);
            queue.Drop();
        }
        EXPECT_TRUE(unit->IsPolling()) << c.serial;
        EXPECT_EQ(unit->GetMissedTicks(), c.pollingAtEnd ? 0u : 61u) << c.serial;
        Tick(500);
        queue.Drop();
        EXPECT_EQ(unit->IsPolling(), c.pollingAtEnd) << c.serial;
        EXPECT_TRUE(unit->IsPollOutstanding());
    }
}

TEST_F(UnitObjectTest, OutgasRateZeroIsIgnoredAndANegativeOneShown) {
    auto config = Unit("DEMO-1");
    COperDVLSrc source(SOperStatus{}, config);
    CDiagDataDVL diag(config, &source);
    ASSERT_EQ(diag.Count(), 2);
    // A set rate waits in the source until the next record, hence the OnStatus call after it.
    source.SetManifoldOutgasRate(2.0e-6f);
    source.OnStatus(SOperStatus{});
    const auto* outgas = diag.GetDiag(1);
    ASSERT_NE(outgas, nullptr);
    Tick(200);
    struct SRateProbe : CDiagData::CObserver {
        void OnDiagChanged() override { ++calls; }
        int calls = 0;
    } probe;
    diag.AddObserver(&probe);
    probe.calls = 0;
    diag.OnManifoldOutgasRate(0.0f);
    Tick(200);
    EXPECT_EQ(probe.calls, 0);
    diag.OnManifoldOutgasRate(-1.0f);
    Tick(200);
    EXPECT_EQ(probe.calls, 1);
    // The probe is declared after diag and dies first, so it has to be removed before the scope
    // ends.
    diag.RemoveObserver(&probe);
}

// Comparing the bits allows no rounding difference at all, where EXPECT_FLOAT_EQ would accept a
// few units in the last place. An argument of zero or below gives the same amount as 1.0.
TEST(OutgasReference, IsTheFloatOfTheStandardAmount) {
    // numpy: np.float32(1/6000*50/300*float(np.float32(273.15))/760)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ComputeOutgasReferenceAmount(1.0)), std::bit_cast<std::uint32_t>(9.98355245e-06f));
    EXPECT_EQ(ComputeOutgasReferenceAmount(0.0), ComputeOutgasReferenceAmount(1.0));
    EXPECT_EQ(ComputeOutgasReferenceAmount(-2.0), ComputeOutgasReferenceAmount(1.0));
    EXPECT_LT(ComputeOutgasReferenceAmount(2.0), ComputeOutgasReferenceAmount(1.0));
}

TEST_F(UnitObjectTest, UnitConfigurationNamesAndPortFlags) {
    auto config = Unit("4711");
    EXPECT_EQ(config->GetDisplayName().ToUtf8(), "Unit 1: 4711");
    EXPECT_EQ(config->GetScriptKind(), 1);
    EXPECT_EQ(config->GetCommandBase(), 3100);
    EXPECT_FALSE(config->IsCalibratedOrDemo());
    config->SetCalibrated(1);
    EXPECT_TRUE(config->IsCalibratedOrDemo());
    // HasFreePort has to hold before each of the six marks and fail only after the last; freeing
    // port 3 alone brings it back.
    for (int port = 0; port < 6; ++port) {
        EXPECT_TRUE(config->HasFreePort());
        config->SetPortBusy(port);
    }
    EXPECT_FALSE(config->HasFreePort());
    config->ClearPortBusy(3);
    EXPECT_TRUE(config->HasFreePort());
    EXPECT_FALSE(config->IsPortBusy(3));
    EXPECT_FALSE(config->IsPortBusy(6));
}

} // namespace
