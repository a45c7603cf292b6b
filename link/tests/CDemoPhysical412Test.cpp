/*
 * Runs the simulated unit against the PC side classes and checks status records, port event
 * queues, the firmware fetch, scripts and long idle polling. The PC transports share one data link
 * whose physical is the unit itself, and posted messages wait in a LocalPostQueue until Deliver
 * hands them on. Commands therefore show their effect after a Deliver, while anything driven by
 * time needs Advance, which alternates clock steps with deliveries. Results are read from the
 * answers the PC side receives or from the unit's own state.
 */
#include "LinkTestSupport.h"
#include "LocalPostQueue.h"

#include "link/CComDVLManFE.h"
#include "link/CComDVLOpFE.h"
#include "link/CCommStartupFE.h"
#include "link/CScrCommTransport.h"
#include "link/Crc16.h"
#include "link/simulator/CDemoPhysical412.h"

#include <bit>
#include <fstream>
#include <random>

namespace {

using namespace linktest;

class DemoStartupPC : public CCommStartupFE {
public:
    using CCommStartupFE::CCommStartupFE;
    void OnIdentityLong(const std::uint8_t* b) override { identity.assign(b, b + kIdentityLongSize); }
    void OnFileClosed(std::uint8_t kind, std::uint8_t result) override { closed.emplace_back(kind, result); }
    void OnTimeEcho(std::uint32_t value) override { echoes.push_back(value); }
    Bytes identity;
    std::vector<std::pair<int, int>> closed;
    std::vector<std::uint32_t> echoes;
};

class OpPoll : public CComDVLOpFENotify {
public:
    // A status record is 152 bytes, copied out because the callback passes a bare pointer. The
    // ports take 24 bytes each from offset 0.
    void OnAnswer107(const std::uint8_t* p) override { statuses.emplace_back(p, p + 152); }
    std::vector<Bytes> statuses;
};

class ManPoll : public CComDVLManFENotify {
public:
    // The 192 bytes are a 48 byte head and six port blocks: 48 + 6 * 24.
    void OnManualStatus(const std::uint8_t* p) override { records.emplace_back(p, p + 192); }
    std::vector<Bytes> records;
};

class DemoUnit : public LinkClockTest {
protected:
    void Deliver() { queue_.Deliver(); }
    // Deliveries run after each tick, so what one tick posts is handled before the next. The time
    // is rounded up to whole ticks.
    void Advance(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += CSoftTimer::kTickInterval) {
            Step();
            Deliver();
        }
    }
    // A port's 24 bytes start with four floats and hold the event code at 16, so the code of port
    // 5 is at 24 * 5 + 16 = 136.
    std::int32_t PortCode(unsigned port) { return static_cast<std::int32_t>(ReadLong(unit_.GetOperation().GetStatus().data() + 24 * port + 16)); }
    float PortValue(unsigned port, unsigned i) {
        return std::bit_cast<float>(ReadLong(unit_.GetOperation().GetStatus().data() + 24 * port + 4 * i));
    }
    std::vector<std::int32_t> QueueCodes(unsigned port) {
        std::vector<std::int32_t> codes;
        for (const auto& e : unit_.GetOperation().GetQueue(port)) codes.push_back(e.code);
        return codes;
    }

    LocalPostQueue queue_;
    CDemoPhysical412 unit_{SeededSimRandom(7)};
    CCommDataLink pcLink_{unit_};
    CComDVLOpFE op_{&pcLink_};
    CComDVLManFE man_{&pcLink_};
    CScrCommTransport scr_{&pcLink_, 28};
};

TEST(LocalLink, TwentyEndsGetTheirNumbersAndTheTwentyFirstIsNeverDelivered) {
    LocalPostQueue queue;
    std::vector<std::unique_ptr<CCommPhysicalLocal>> pairs;
    for (int i = 0; i < 10; ++i) pairs.push_back(std::make_unique<CCommPhysicalLocal>());
    EXPECT_EQ(pairs.front()->GetMessageNumber(), 1524u);
    // Ten pairs take two numbers each, from 1524 to 1543. The next end gets 3068, under which
    // nothing is delivered although SendCopy still succeeds.
    EXPECT_EQ(pairs.back()->GetFarEnd().GetMessageNumber(), 1543u);
    CCommPhysicalLocal extra;
    EXPECT_EQ(extra.GetMessageNumber(), 3068u);
    CCommDataLink nearLink(extra);
    CRecordingTransport sender(&nearLink, 5), receiver(&extra.GetFarLink(), 5);
    ASSERT_TRUE(sender.SendCopy(1, Bytes{1, 2, 3}));
    queue.Deliver();
    EXPECT_TRUE(receiver.received.empty());
    // A freed number is taken again.
    pairs.front().reset();
    CCommPhysicalLocalBase again;
    EXPECT_EQ(again.GetMessageNumber(), 1524u);
}

TEST_F(DemoUnit, FramesCrossTheLocalLinkAndAPollIsAnswered) {
    ManPoll manual;
    // Everything is queued before the one Deliver and handled in order, so the first record shows
    // the state before the commands and the second the state after them.
    ASSERT_TRUE(man_.RequestStatus(&manual));
    ASSERT_TRUE(man_.SetPortHeater(3, true, 150.0f, 5.0f));
    ASSERT_TRUE(man_.OpenValve(6));
    ASSERT_TRUE(man_.CloseValve(8));
    ASSERT_TRUE(man_.SetServo(true, 12.5f));
    ASSERT_TRUE(man_.RequestStatus(&manual));
    Deliver();
    ASSERT_EQ(manual.records.size(), 2u);
    const Bytes& before = manual.records[0];
    EXPECT_EQ(ReadLong(before.data() + 24), 0x443DC7AEu);
    EXPECT_EQ(ReadLong(before.data() + 28), 0x443DC7E6u);
    EXPECT_EQ(ReadLong(before.data() + 48 + 24 * 5 + 20), 0x41200000u);
    const Bytes& after = manual.records[1];
    // Port 3 begins at 48 + 24 * 3 = 120. The value at 12 already equals the 150 asked for, with
    // no clock step in between.
    const std::uint8_t* port3 = after.data() + 48 + 24 * 3;
    EXPECT_EQ(ReadLong(port3 + 4), 1u);
    EXPECT_EQ(std::bit_cast<float>(ReadLong(port3 + 16)), 150.0f);
    EXPECT_EQ(std::bit_cast<float>(ReadLong(port3 + 20)), 5.0f);
    EXPECT_EQ(std::bit_cast<float>(ReadLong(port3 + 12)), 150.0f);
    EXPECT_EQ(ReadLong(after.data() + 8), 1u);   // valve 6 open
    EXPECT_EQ(ReadLong(after.data() + 0), 0u);   // valve 8 closed
    EXPECT_EQ(ReadLong(after.data() + 12), 1u);  // servo on
    EXPECT_EQ(std::bit_cast<float>(ReadLong(after.data() + 32)), 12.5f);
    EXPECT_EQ(std::bit_cast<float>(ReadLong(after.data() + 24)), 12.5f);
}

TEST_F(DemoUnit, DegasProgramDrivesEachListedPortFromItsOwnProgram) {
    Bytes program(CComDVLOpFE::kDegasProgramSize, 0);
    // The header is 32 bytes: a count, then from offset 8 the port numbers. Programs of 112 bytes
    // follow in list order, so the first belongs to port 2 and the second to port 4.
    WriteLong(program.data(), 2);
    WriteLong(program.data() + 8, 2);
    WriteLong(program.data() + 12, 4);
    std::uint8_t* p0 = program.data() + 32;
    WriteLong(p0 + 4, std::bit_cast<std::uint32_t>(1.5f));
    WriteLong(p0 + 12, std::bit_cast<std::uint32_t>(2.5f));
    WriteLong(p0 + 16, std::bit_cast<std::uint32_t>(3.5f));
    WriteLong(p0 + 20, 2);
    WriteLong(p0 + 24, 1);
    WriteLong(p0 + 40, std::bit_cast<std::uint32_t>(100.0f));
    WriteLong(p0 + 64, 30);
    std::uint8_t* p1 = program.data() + 32 + 112;
    WriteLong(p1 + 24, 99);  // more steps than a program holds: six are read
    // With the words at 32 and 36 set, event 20 stands in place of 9, and 16 and 17 come after 15.
    WriteLong(p1 + 32, 1);
    WriteLong(p1 + 36, 1);
    ASSERT_TRUE(op_.SendDegasProgram(program.data()));
    Deliver();
    EXPECT_EQ(QueueCodes(2), (std::vector<std::int32_t>{7, 9, 10, 11, 12, 13, 14, 15, 1}));
    std::vector<std::int32_t> port4 = {7, 20, 10, 11, 12};
    for (int j = 0; j < 6; ++j) port4.insert(port4.end(), {13, 14});
    port4.insert(port4.end(), {15, 16, 17, 1});
    EXPECT_EQ(QueueCodes(4), port4);
    EXPECT_TRUE(QueueCodes(0).empty());

    // Each beat of the status clock shows the next event; the PC reads them with request 9.
    struct SBeat {
        std::int32_t code;
        std::array<float, 4> values;
    };
    // The values trace back to p0: 1.5 and 2.5 come with event 10, 3.5 with event 11, the 2 at
    // offset 20 as 120 with event 12, and 100 and 30 with event 13. Code 1 repeats because the
    // last event in a queue stays on show.
    const std::vector<SBeat> beats = {
        {7, {0, 0, 0, 0}},     {9, {0, 0, 0, 0}},       {10, {1.5f, 2.5f, 0, 0}}, {11, {3.5f, 0, 0, 0}},
        {12, {120, 0, 0, 0}},  {13, {1, 1, 100, 30}},   {14, {1, 1, 30, 0}},      {15, {0, 0, 0, 0}},
        {1, {0, 0, 0, 0}},     {1, {0, 0, 0, 0}},
    };
    OpPoll poll;
    for (const SBeat& beat : beats) {
        Advance(2000);
        ASSERT_TRUE(op_.RequestStatusRecord(&poll));
        Deliver();
        ASSERT_FALSE(poll.statuses.empty());
        const std::uint8_t* port2 = poll.statuses.back().data() + 48;
        EXPECT_EQ(static_cast<std::int32_t>(ReadLong(port2 + 16)), beat.code);
        for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(std::bit_cast<float>(ReadLong(port2 + 4 * i)), beat.values[i]) << beat.code;
    }
}

TEST_F(DemoUnit, EventSixteenHoldsThePortUntilRequestSixteen) {
    Bytes program(CComDVLOpFE::kDegasProgramSize, 0);
    WriteLong(program.data(), 1);
    WriteLong(program.data() + 8, 5);
    // The first 32 skips the header and the second reaches the word inside the program. The step
    // count stays 0, so no 13 and 14 pair appears below.
    WriteLong(program.data() + 32 + 32, 1);
    WriteLong(program.data() + 32 + 36, 1);
    ASSERT_TRUE(op_.SendDegasProgram(program.data()));
    Deliver();
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 10; ++i) {
        Advance(2000);
        seen.push_back(PortCode(5));
    }
    // Event 16 arrives at the seventh beat and is not dropped by the clock, unlike those before
    // it.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{7, 20, 10, 11, 12, 15, 16, 16, 16, 16}));
    ASSERT_TRUE(op_.SendPortCommand(16, 5));
    Deliver();
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Advance(2000);
        seen.push_back(PortCode(5));
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{17, 1, 1}));
    ASSERT_TRUE(op_.SendPortCommand(16, 5));  // one event left: nothing is dropped
    ASSERT_TRUE(op_.SendPortCommand(15, 5));
    Deliver();
    Advance(2000);
    // Request 15 leads to code 0 at the next beat, in place of the 1 that was staying on show.
    EXPECT_EQ(PortCode(5), 0);
}

TEST_F(DemoUnit, RequestThirteenRepeatsEventNineteenCountingUp) {
    ASSERT_TRUE(op_.SendPortCommand(13, 1));
    Deliver();
    for (int i = 0; i < 4; ++i) {
        Advance(2000);
        EXPECT_EQ(PortCode(1), 19);
        EXPECT_EQ(PortValue(1, 0), static_cast<float>(i));
        // The bound grows by 1.0 a beat, so the second value must be about 0 at first and within 3
        // at the fourth beat. The 1e-6 allows for float rounding.
        EXPECT_LE(std::abs(PortValue(1, 1)), 1.0f * static_cast<float>(i) + 1e-6f);
    }
    EXPECT_NE(PortValue(1, 1), 0.0f);  // the seeded generator moved it
    ASSERT_TRUE(op_.SendPortCommand(14, 1));
    Deliver();
    Advance(2000);
    EXPECT_EQ(PortCode(1), 2);
}

TEST_F(DemoUnit, EvacuateAndBackfillReplaceThePortsQueues) {
    Bytes evacuate(CComDVLOpFE::kEvacuateSize, 0), backfill(CComDVLOpFE::kBackfillSize, 0);
    WriteLong(evacuate.data(), 1);
    WriteLong(evacuate.data() + 8, 0);
    WriteLong(evacuate.data() + 32, std::bit_cast<std::uint32_t>(4.0f));
    WriteLong(evacuate.data() + 36, std::bit_cast<std::uint32_t>(5.0f));
    WriteLong(evacuate.data() + 40, std::bit_cast<std::uint32_t>(6.0f));
    // Here the count is the second word, where the evacuate data has it in the first; the port
    // list starts at 8 in both.
    WriteLong(backfill.data() + 4, 2);
    WriteLong(backfill.data() + 8, 3);
    WriteLong(backfill.data() + 12, 77);  // no such port
    // This gives port 0 a queue of its own first; no 19 is left in it after the evacuate.
    ASSERT_TRUE(op_.SendPortCommand(13, 0));
    ASSERT_TRUE(op_.SendEvacuate(evacuate.data()));
    ASSERT_TRUE(op_.SendBackfill(backfill.data()));
    Deliver();
    EXPECT_EQ(QueueCodes(0), (std::vector<std::int32_t>{0, 7, 10, 11, 1}));
    EXPECT_EQ(unit_.GetOperation().GetQueue(0)[2].values, (std::array<float, 4>{4.0f, 5.0f, 0, 0}));
    EXPECT_EQ(QueueCodes(3), (std::vector<std::int32_t>{0, 7, 20, 1}));
}

TEST_F(DemoUnit, FirmwareIsFetchedInChunksAndIdentityAndTimeAreAnswered) {
    const Bytes image = Pattern(70000, 3);
    const std::string path = ::testing::TempDir() + "demo_unit_image.bin";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    DemoStartupPC startup(&pcLink_);
    startup.OpenFile(CStr::FromUtf8(path), 1);
    Deliver();
    // 70000 - 2 * 31744 = 6512 bytes are left for the last chunk.
    EXPECT_EQ(unit_.GetStartup().GetChunkLengths(), (std::vector<std::uint32_t>{31744, 31744, 6512}));
    EXPECT_EQ(startup.closed, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(unit_.GetStartup().GetFirmwareCrc(), Crc16Update(image.data(), image.size(), 0));

    // Asked for after the fetch, because the identity carries the CRC of the fetched image at
    // offset 8.
    startup.SendIdentifyRequest();
    startup.SendTime();
    Deliver();
    ASSERT_EQ(startup.identity.size(), CCommStartupFE::kIdentityLongSize);
    EXPECT_EQ(ReadLong(startup.identity.data()), 1u);
    EXPECT_EQ(ReadLong(startup.identity.data() + 8), Crc16Update(image.data(), image.size(), 0));
    EXPECT_STREQ(reinterpret_cast<const char*>(startup.identity.data() + 12), "Demo Boot Block");
    EXPECT_STREQ(reinterpret_cast<const char*>(startup.identity.data() + 44), "Demo Application");
    EXPECT_STREQ(reinterpret_cast<const char*>(startup.identity.data() + 85), "mmddyy000/00000/00");
    EXPECT_EQ(startup.echoes, std::vector<std::uint32_t>{startup.GetStartTime()});
    std::remove(path.c_str());
}

// Builds a script record: type, length in bytes, then 16-bit words low byte first. For {0, 2} the
// length is 4 and the data 00 00 02 00.
Bytes DemoRecord(std::uint32_t type, std::initializer_list<std::uint16_t> words) {
    Bytes r(8);
    WriteLong(r.data(), type);
    WriteLong(r.data() + 4, static_cast<std::uint32_t>(2 * words.size()));
    for (std::uint16_t w : words) r.insert(r.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
    return r;
}

TEST_F(DemoUnit, ScriptRunsItsRepeatBlockThreeTimesAndRecords) {
    Bytes script;
    for (const Bytes& r : {DemoRecord(0x7FF8, {1}), DemoRecord(0x7FF9, {0, 2}), DemoRecord(0x7FF1, {1}),
                           DemoRecord(0x7FF2, {3}), DemoRecord(0x7FFC, {0, 2}), DemoRecord(0x7FF3, {}),
                           DemoRecord(0x7FFD, {4}), DemoRecord(7, {})})
        script.insert(script.end(), r.begin(), r.end());
    // A record that claims more than the script holds ends it.
    Bytes tail(8);
    WriteLong(tail.data(), 0x7FF1);
    WriteLong(tail.data() + 4, 1000);
    script.insert(script.end(), tail.begin(), tail.end());
    ASSERT_TRUE(scr_.LoadScript(script, 1));
    Deliver();
    EXPECT_EQ(unit_.GetRunner().GetStateCode(), 1);
    Advance(15000);
    EXPECT_EQ(unit_.GetRunner().GetStateCode(), 3);
    // The PC side has followed the unit's state without a request from this test.
    EXPECT_EQ(scr_.GetStateCode(), 3);
    EXPECT_EQ(scr_.GetStep(), 4);
    EXPECT_EQ(unit_.GetRunner().GetBlocks().GetNewestCount(0), 3u);
    const Bytes block = unit_.GetRunner().GetBlocks().CopyBlock(0, 0);
    const CScrBlockView view(block.data(), static_cast<std::uint32_t>(block.size()));
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned v = 0; v < 2; ++v) {
            const float value = CScrRecBlockSet::GetRecordValue(view.GetRecord(i), v);
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 9.0f);
            // Truncating to int and back leaves the value unchanged only if it is a whole number,
            // so the recorded values are whole numbers from 0 to 9.
            EXPECT_EQ(value, static_cast<float>(static_cast<int>(value)));
        }
}

TEST_F(DemoUnit, AbortAndResetEndTheRun) {
    Bytes script;
    // Twenty records keep the runner busy past the 2500 ms, so the abort meets a running script
    // and ends in state 4, not the 3 of a finished run.
    for (int i = 0; i < 20; ++i) {
        const Bytes r = DemoRecord(0x7FF1, {static_cast<std::uint16_t>(i)});
        script.insert(script.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(scr_.LoadScript(script, 1));
    Advance(2500);
    ASSERT_TRUE(scr_.AbortSchedule());
    Advance(2000);
    EXPECT_EQ(scr_.GetStateCode(), 4);
    EXPECT_FALSE(unit_.GetRunner().HasScript());
    ASSERT_TRUE(scr_.ResetSchedule());
    Advance(200);
    EXPECT_EQ(scr_.GetStateCode(), 0);
}

class DemoTroubleCount : public CCommMonitor {
public:
    void OnLinkUp() override {}
    bool OnLinkTrouble(unsigned) override {
        ++troubles;
        return false;
    }
    int troubles = 0;
};

TEST_F(DemoUnit, IdleLinkPollsForHalfAnHourWithoutTrouble) {
    DemoTroubleCount monitor;
    monitor.Register(pcLink_);
    ManPoll manual;
    OpPoll operation;
    int polls = 0;
    // 1800000 / 500 = 3600 rounds, each putting in both requests before the clock moves.
    for (std::uint32_t t = 0; t < 30 * 60 * 1000; t += 500) {
        ASSERT_TRUE(man_.RequestStatus(&manual));
        ASSERT_TRUE(op_.RequestStatusRecord(&operation));
        ++polls;
        Advance(500);
    }
    EXPECT_EQ(monitor.troubles, 0);
    // One record for each poll: a lost answer or a repeated one would break the equality.
    EXPECT_EQ(manual.records.size(), static_cast<std::size_t>(polls));
    EXPECT_EQ(operation.statuses.size(), static_cast<std::size_t>(polls));
}

} // namespace
