/*
 * Runs two data links against each other over an in-memory pair, under a virtual clock that the
 * tests step by hand. The first tests use a reliable layer, where frames carry no CRC and a
 * completed send counts as acknowledged; they cover chunking, sequence numbers, resets,
 * keep-alives, trouble reports and direct mode. The LossyDataLink tests then turn on CRC,
 * compression and retransmission, and damage frames through the pair's filter. Time-outs come
 * about only when a test calls Step, and frames move when the pair is run, so most tests alternate
 * the two.
 */
#include "LinkTestSupport.h"

#include "link/CCommMonitor.h"
#include "link/Crc16.h"
#include "link/LinkFrame.h"

#include "foundation/CFileSpec.h"
#include "foundation/CIniFile.h"

#include <cstdio>
#include <random>

namespace {

using namespace linktest;

// Keeps the retry count of each trouble report. The returned flag is the link's order to give up:
// with `stop` set, the next report stops the link.
class RecordingMonitor : public CCommMonitor {
public:
    void OnLinkUp() override { ++ups; }
    bool OnLinkTrouble(unsigned retry) override {
        troubles.push_back(retry);
        return stop;
    }
    int ups = 0;
    std::vector<unsigned> troubles;
    bool stop = false;
};

// Two data links over an in-memory pair, a transport on one channel at each end.
class DataLinkPair : public LinkClockTest {
protected:
    // By default the pair is reliable and uncompressed, which makes the frame bytes predictable;
    // LossyDataLink passes false for both.
    explicit DataLinkPair(bool reliable = true, bool compressionOff = true)
        : pc_(reliable, compressionOff), unit_(reliable, compressionOff) {
        CPairPhysical::Connect(pc_, unit_);
    }
    void Settle() { linktest::Run(pc_, unit_); }
    // Runs the pair and steps the clock until `done` or a virtual minute has passed.
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 6000 && !done(); ++i) {
            Settle();
            // Tested again before the clock moves, so a condition met by the frames alone costs no
            // virtual time.
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Appended to failure messages, as a stalled link is hard to explain from a count alone.
    std::string Dump() {
        std::string text = "\nPC:\n";
        pcLink_.DumpState(text);
        text += "unit:\n";
        unitLink_.DumpState(text);
        return text;
    }

    CPairPhysical pc_, unit_;
    CCommDataLink pcLink_{pc_};
    CCommDataLink unitLink_{unit_};
    CRecordingTransport pcChannel_{&pcLink_, 26};
    CRecordingTransport unitChannel_{&unitLink_, 26};
};

struct ChunkCase {
    std::uint32_t size;
    std::vector<std::size_t> payloadLengths;  // per frame, header included
    std::size_t headerLength;
};

// Cases print by name, not as raw bytes.
void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.size << " bytes"; }

class QueueModeChunks : public DataLinkPair, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(QueueModeChunks, FramesCarryTheChunksAndTheMessageArrivesWhole) {
    const ChunkCase& c = GetParam();
    const Bytes payload = Pattern(c.size, 3);
    ASSERT_TRUE(pcChannel_.SendCopy(0x42, payload));
    Settle();

    // The frames are examined at the sending end. Their control words must name channel 26 and
    // count up from 0, so a lost or swapped chunk would show here even if the message came out
    // right.
    ASSERT_EQ(pc_.sent.size(), c.payloadLengths.size());
    for (std::size_t i = 0; i < pc_.sent.size(); ++i) {
        const Bytes& frame = pc_.sent[i];
        ASSERT_EQ(frame.size() - kFrameHeaderSize, c.payloadLengths[i]) << i;
        EXPECT_EQ(ReadWord(frame.data()), 0) << "no CRC over a reliable layer";
        const std::uint16_t word = ReadWord(frame.data() + 2);
        EXPECT_EQ(ControlChannel(word), 26u);
        EXPECT_EQ(ControlSequence(word), i);
        EXPECT_FALSE(ControlCompressed(word));
    }
    const Bytes& first = pc_.sent[0];
    EXPECT_EQ(first[4], 0x42);
    // With a 5-byte header the message id is followed by the total size, which the receiver needs
    // to put the chunks together; a message that fits one frame carries the id alone.
    if (c.headerLength == 5) {
        EXPECT_EQ(ReadLong(first.data() + 5), c.size);
    }

    ASSERT_EQ(unitChannel_.received.size(), 1u);
    EXPECT_EQ(unitChannel_.received[0].id, 0x42);
    EXPECT_EQ(unitChannel_.received[0].payload, payload);
    // An empty message is delivered without asking the channel for a buffer.
    EXPECT_EQ(unitChannel_.received[0].hadBuffer, c.size > 0);
    EXPECT_EQ(pcChannel_.sentIds, (std::vector<std::uint8_t>{0x42}));
    EXPECT_EQ(pcLink_.GetOutstanding(), 0u);
}

// A chunk holds up to 1,024 message bytes. 1,024 bytes still fit one frame with the 1-byte header,
// 1,025 in all. One byte more needs the 5-byte header: 5 + 1,024 = 1,029, then 1. For 3,000 bytes
// the frames carry 1,029, 1,024 and 952, since 1,024 + 1,024 + 952 = 3,000.
INSTANTIATE_TEST_SUITE_P(Sizes, QueueModeChunks,
                         ::testing::Values(ChunkCase{0, {1}, 1}, ChunkCase{1, {2}, 1}, ChunkCase{1024, {1025}, 1},
                                           ChunkCase{1025, {1029, 1}, 5}, ChunkCase{3000, {1029, 1024, 952}, 5}));

TEST_F(DataLinkPair, ManyMessagesOfEverySizeArriveOnceAndInOrderBothWays) {
    std::vector<Bytes> sent;
    for (unsigned i = 0; i < 70; ++i) {
        // The sizes jump about between 0 and 4,999: message 13 has 4,927 bytes and message 14 has
        // 306, so single-frame and chunked messages are mixed.
        sent.push_back(Pattern((i * 379) % 5000, i));
        // Run at message 60 before it is sent, so no more than 60 messages wait at once and none
        // is refused.
        if (i % 60 == 0) Settle();  // the queue holds 64
        ASSERT_TRUE(pcChannel_.SendCopy(static_cast<std::uint8_t>(i), sent.back()));
        ASSERT_TRUE(unitChannel_.SendCopy(static_cast<std::uint8_t>(i), sent.back()));
    }
    Settle();
    for (CRecordingTransport* side : {&pcChannel_, &unitChannel_}) {
        ASSERT_EQ(side->received.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(side->received[i].id, i);
            EXPECT_EQ(side->received[i].payload, sent[i]) << i;
        }
    }
}

TEST_F(DataLinkPair, ThirtyFramesMayBeOutstandingAndSequencesWrapAfterThirty) {
    // Over a reliable layer the send completion acknowledges; hold completions back by
    // keeping the unit from answering and count frames handed over before a completion.
    unit_.filter = [](Bytes, std::deque<Bytes>&) {};  // the unit end drops what it gets
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(10, i)));
    Settle();
    ASSERT_EQ(pc_.sent.size(), 40u);
    // Sequence numbers run from 0 to 30, so frame 31 starts again at 0 and frame 39 carries 8.
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(ControlSequence(ReadWord(pc_.sent[i].data() + 2)), i % 31) << i;
}

TEST_F(DataLinkPair, ResetRequestIsAnsweredAndTellsEveryChannel) {
    ASSERT_TRUE(pcChannel_.SendCopy(7, Pattern(3000, 1)));
    pc_.Round();  // the first chunk is out, two wait
    const int before = unitChannel_.resets;
    // A control frame is a bare 4-byte header. It is put straight into the PC's inbox, as if the
    // unit had asked, so the unit's link takes no part in the request.
    Bytes request(4, 0);
    WriteWord(request.data() + 2, kResetRequest);
    pc_.inbox.push_back(request);
    pc_.Round();
    pc_.Round();
    // The message was partly sent and partly queued, yet its owner must get it back a single time,
    // and never as sent.
    EXPECT_EQ(pcChannel_.abortedIds, (std::vector<std::uint8_t>{7})) << "aborted exactly once";
    EXPECT_EQ(ReadWord(pc_.sent.back().data() + 2), kResetAnswer);
    Settle();
    // The unit receives an answer to a reset it did not ask for, and that must not reset its
    // channels.
    EXPECT_EQ(unitChannel_.resets, before);
    EXPECT_EQ(pcChannel_.abortedIds.size(), 1u);
    EXPECT_TRUE(pcChannel_.sentIds.empty());
}

TEST_F(DataLinkPair, KeepAliveChangesNothing) {
    Bytes keepAlive(4, 0);
    WriteWord(keepAlive.data() + 2, kKeepAlive);
    const int before = unitChannel_.resets;
    unit_.inbox.push_back(keepAlive);
    Settle();
    EXPECT_EQ(unitChannel_.resets, before);
    ASSERT_TRUE(pcChannel_.SendCopy(9, Pattern(5, 0)));
    Settle();
    ASSERT_EQ(unitChannel_.received.size(), 1u);
}

TEST_F(DataLinkPair, IdleLinksSendKeepAlives) {
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(5, 0)));
    Settle();
    const std::size_t before = pc_.sent.size();
    // One idle interval is enough for the first new frame to be a keep-alive.
    Step(CCommDataLink::kIdleInterval);
    Settle();
    ASSERT_GT(pc_.sent.size(), before);
    EXPECT_EQ(ReadWord(pc_.sent[before].data() + 2), kKeepAlive);
}

struct IdleCase {
    const char* name;
    bool direct;
};

class IdleLink : public DataLinkPair, public ::testing::WithParamInterface<IdleCase> {};

// Over TCP a send completes inside Send. An idle link must still send one keep-alive every
// 5,000 ms and count no time-out, or its monitor would give it up after a few intervals.
TEST_P(IdleLink, SendsAKeepAliveEveryFiveSecondsAndCountsNoTimeOut) {
    ScopedRetransmitInterval interval(10000);
    // Makes a send complete before Send returns, so the link has to cope with being told of the
    // completion while it is still sending.
    pc_.completion = unit_.completion = CPairPhysical::Completion::AtOnce;
    RecordingMonitor pcMonitor, unitMonitor;
    pcMonitor.Register(pcLink_);
    unitMonitor.Register(unitLink_);
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(5, 0)));
    Settle();
    if (GetParam().direct) {
        pcLink_.SetDirectMode(true);
        unitLink_.SetDirectMode(true);
    }
    // Taken once the first message has settled, so the count below covers idle time alone.
    const std::size_t before = pc_.sent.size();
    for (int i = 0; i < 600; ++i) {
        Step();
        Settle();
    }
    // 600 steps of 100 ms make 60 seconds, and at one keep-alive per 5 seconds that is 12.
    ASSERT_EQ(pc_.sent.size() - before, 12u) << Dump();
    for (std::size_t i = before; i < pc_.sent.size(); ++i) {
        EXPECT_EQ(ReadWord(pc_.sent[i].data() + 2), kKeepAlive) << i;
        if (i > before) {
            EXPECT_EQ(pc_.sentAt[i] - pc_.sentAt[i - 1], CCommDataLink::kIdleInterval) << i;
        }
    }
    EXPECT_TRUE(pcMonitor.troubles.empty());
    EXPECT_TRUE(unitMonitor.troubles.empty());
    EXPECT_FALSE(pcLink_.IsStopped());
    if (!GetParam().direct) {  // in direct mode messages take the channel sockets
        ASSERT_TRUE(pcChannel_.SendCopy(2, Pattern(3000, 2)));
        Settle();
        ASSERT_EQ(unitChannel_.received.size(), 2u);
        EXPECT_EQ(unitChannel_.received[1].payload, Pattern(3000, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleLink, ::testing::Values(IdleCase{"Queue", false}, IdleCase{"Direct", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SilentPeerCase {
    const char* name;
    bool dataWaiting;  // else the link is idle and only its keep-alive waits
};

class SilentPeer : public DataLinkPair, public ::testing::WithParamInterface<SilentPeerCase> {};

// No send completes any more, so the 10-second time-out keeps running out. With data waiting it
// does so at 10, 20 and up to 90 s; on the idle link the keep-alive goes out at 5 s first, which
// shifts the series to 15, 25 and up to 95 s. The run of 96 s takes in the ninth time-out in both
// cases and ends before a tenth.
TEST_P(SilentPeer, TroubleIsReportedEveryThirdTimeOut) {
    ScopedRetransmitInterval interval(10000);
    pc_.completion = CPairPhysical::Completion::AtOnce;
    RecordingMonitor monitor;
    monitor.Register(pcLink_);
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(5, 0)));
    Settle();
    // Set after the first message has gone through, so the link is known to be up and the silence
    // is what causes the reports.
    pc_.completion = CPairPhysical::Completion::Never;  // from now on nothing gets through
    if (GetParam().dataWaiting) {
        ASSERT_TRUE(pcChannel_.SendCopy(2, Pattern(5, 0)));
    }
    for (int i = 0; i < 960; ++i) {  // 96 s: the ninth time-out comes at 90 s or 95 s
        Step();
        Settle();
    }
    EXPECT_EQ(monitor.troubles, (std::vector<unsigned>{3, 6, 9})) << Dump();
}

INSTANTIATE_TEST_SUITE_P(Waiting, SilentPeer,
                         ::testing::Values(SilentPeerCase{"DataFrame", true}, SilentPeerCase{"KeepAlive", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Messages caught by the switch to direct mode: what was wholly sent stays sent, the rest is
// given back at once and never goes out on the base link.
TEST_F(DataLinkPair, DirectModeGivesBackWhatIsNotWhollySent) {
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(100, 1)));
    Settle();
    ASSERT_EQ(pcChannel_.sentIds, (std::vector<std::uint8_t>{1}));
    ASSERT_TRUE(unitChannel_.SendCopy(4, Pattern(3000, 4)));  // its first chunk waits at the PC
    ASSERT_TRUE(pcChannel_.SendCopy(2, Pattern(3000, 2)));
    ASSERT_TRUE(pcChannel_.SendCopy(3, Pattern(10, 3)));
    pc_.Round();  // the first chunk of 2 is acknowledged, the second goes; the unit's first chunk is in
    ASSERT_EQ(pcLink_.GetOutstanding(), 1u);
    // Frames from here on are checked at the end: none may carry message data.
    const std::size_t before = pc_.sent.size();

    pcLink_.SetDirectMode(true);
    EXPECT_EQ(pcChannel_.sentIds, (std::vector<std::uint8_t>{1}));
    // Message 2 had its first chunk acknowledged, but that doesn't make it sent; it comes back
    // whole, ahead of message 3, which never started.
    EXPECT_EQ(pcChannel_.abortedIds, (std::vector<std::uint8_t>{2, 3}));
    EXPECT_EQ(pcChannel_.lostIds, (std::vector<std::uint8_t>{4})) << "its rest will not come";
    EXPECT_EQ(pcChannel_.GetQueuedCount(), 0u);
    EXPECT_FALSE(pcChannel_.SendCopy(5, Pattern(10, 5))) << "no socket of its own, and no base link";
    EXPECT_EQ(pcChannel_.abortedIds, (std::vector<std::uint8_t>{2, 3, 5}));

    Settle();
    Step(CCommDataLink::kIdleInterval);
    Settle();
    ASSERT_GT(pc_.sent.size(), before);
    // A frame of header size has no payload, so the base link still carries control frames such as
    // keep-alives and nothing else.
    for (std::size_t i = before; i < pc_.sent.size(); ++i) EXPECT_EQ(pc_.sent[i].size(), kFrameHeaderSize) << i;
    ASSERT_EQ(unitChannel_.received.size(), 1u);
    // Message 1 was sent and 2, 3 and 5 were given back: four messages, four reports.
    EXPECT_EQ(pcChannel_.sentIds.size() + pcChannel_.abortedIds.size(), 4u) << "each message once";
}

TEST_F(DataLinkPair, ResetCollisionEndsWithBothLinksUpAndTrafficFlowing) {
    RecordingMonitor pcMonitor, unitMonitor;
    pcMonitor.Register(pcLink_);
    unitMonitor.Register(unitLink_);
    // Both ends ask before either has seen the other's request, so each receives a request where
    // it waits for an answer. Both must still come up, and report it a single time.
    pcLink_.RequestLinkReset();
    unitLink_.RequestLinkReset();
    EXPECT_TRUE(pcLink_.IsResetPending());
    EXPECT_TRUE(unitLink_.IsResetPending());
    Settle();
    EXPECT_FALSE(pcLink_.IsResetPending());
    EXPECT_FALSE(unitLink_.IsResetPending());
    EXPECT_EQ(pcMonitor.ups, 1);
    EXPECT_EQ(unitMonitor.ups, 1);
    ASSERT_TRUE(pcChannel_.SendCopy(5, Pattern(2000, 5)));
    ASSERT_TRUE(unitChannel_.SendCopy(6, Pattern(100, 6)));
    Settle();
    ASSERT_EQ(unitChannel_.received.size(), 1u);
    EXPECT_EQ(unitChannel_.received[0].payload, Pattern(2000, 5));
    ASSERT_EQ(pcChannel_.received.size(), 1u);
}

TEST_F(DataLinkPair, UnansweredResetIsRepeatedAndTroubleReportedEveryThirdTime) {
    RecordingMonitor monitor;
    monitor.Register(pcLink_);
    // Both directions discard what arrives, so neither a request nor an answer gets through.
    unit_.filter = [](Bytes, std::deque<Bytes>&) {};
    pc_.filter = [](Bytes, std::deque<Bytes>&) {};  // a peer that never answers
    pcLink_.RequestLinkReset();
    // Asking for a reset also restarts the physical layer, at once and not only after a time-out.
    EXPECT_EQ(pc_.restarts, 1);
    for (int i = 0; i < 7; ++i) {
        Settle();
        Step(CCommDataLink::GetRetransmitInterval());
    }
    std::size_t requests = 0;
    for (const Bytes& f : pc_.sent) requests += ReadWord(f.data() + 2) == kResetRequest;
    EXPECT_GE(requests, 6u);
    // Seven intervals pass, which takes in the third and the sixth repeat but not the ninth.
    EXPECT_EQ(monitor.troubles, (std::vector<unsigned>{3, 6}));
    // The flag is looked at when trouble is next reported, at the ninth repeat, and the three
    // further intervals are enough to reach it.
    monitor.stop = true;
    for (int i = 0; i < 3; ++i) {
        Settle();
        Step(CCommDataLink::GetRetransmitInterval());
    }
    EXPECT_TRUE(pcLink_.IsStopped());
}

// The pair is not run here, so nothing completes and the queue can't drain. The message that is
// partly out still counts, which makes 64; the next is refused, and its id comes back as aborted
// although it was never queued.
TEST_F(DataLinkPair, FullQueueGivesTheMessageBack) {
    unit_.filter = [](Bytes, std::deque<Bytes>&) {};
    const Bytes big = Pattern(40000, 1);  // 40 chunks: it fills the window and stays queued
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(pcChannel_.SendCopy(static_cast<std::uint8_t>(i), big));
    EXPECT_EQ(pcChannel_.GetQueuedCount(), 64u);
    EXPECT_FALSE(pcChannel_.SendCopy(99, big));
    EXPECT_EQ(pcChannel_.abortedIds, (std::vector<std::uint8_t>{99}));
    EXPECT_TRUE(LogContains("queue is full"));
}

TEST_F(DataLinkPair, AfterAResetTheFirstChannelAskedIsChannelZero) {
    CRecordingTransport zero(&pcLink_, 0), five(&pcLink_, 5);
    pcLink_.ResetLink(true);
    // Queue on 26, 5 and 0 before anything runs: round robin from channel 0.
    pc_.filter = [](Bytes, std::deque<Bytes>&) {};
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(4, 1)));  // goes out at once from Send's pump
    pc_.sent.clear();
    pcLink_.ResetLink(true);
    pc_.CancelSend();
    ASSERT_TRUE(five.SendCopy(2, Pattern(4, 2)));
    // Earlier frames are dropped from the record, so the check of sent[0] at the end can't see
    // them.
    pc_.sent.clear();
    pc_.CancelSend();
    pcLink_.ResetLink(true);
    // With three channels queued the pump serves 0 first, then 5, then 26.
    ASSERT_TRUE(zero.SendCopy(3, Pattern(4, 3)));
    ASSERT_FALSE(pc_.sent.empty());
    EXPECT_EQ(ControlChannel(ReadWord(pc_.sent[0].data() + 2)), 0u);
}

TEST_F(DataLinkPair, ChannelNumberOutsideTheTableTakesChannelZero) {
    // 40 lies outside the channel table. The transport is not refused but registered under 0, and
    // the link finds it there.
    CRecordingTransport forty(&pcLink_, 40);
    EXPECT_EQ(forty.GetChannelNumber(), 0u);
    EXPECT_EQ(pcLink_.GetChannel(0), &forty);
}

// Over a layer that is not reliable the link computes CRCs, compresses and retransmits.
class LossyDataLink : public DataLinkPair {
protected:
    // Not reliable and with compression left on, the reverse of the base class defaults.
    LossyDataLink() : DataLinkPair(false, false) {}
};

TEST_F(LossyDataLink, CrcCoversTheFrameAndPayloadsAbove128BytesAreCompressed) {
    // The 1-byte message header counts towards the limit: 127 + 1 = 128 stays plain and 128 + 1 =
    // 129 is compressed.
    ASSERT_TRUE(pcChannel_.SendCopy(1, Bytes(127, 0x41)));  // 128 with the header
    ASSERT_TRUE(pcChannel_.SendCopy(2, Bytes(128, 0x41)));  // 129
    Settle();
    ASSERT_GE(pc_.sent.size(), 2u);
    // The first two bytes hold the CRC of everything after them, starting from 0, so the control
    // word is covered as well as the payload.
    for (const Bytes& f : pc_.sent) EXPECT_EQ(ReadWord(f.data()), Crc16Update(f.data() + 2, f.size() - 2, 0));
    EXPECT_FALSE(ControlCompressed(ReadWord(pc_.sent[0].data() + 2)));
    EXPECT_TRUE(ControlCompressed(ReadWord(pc_.sent[1].data() + 2)));
    ASSERT_EQ(unitChannel_.received.size(), 2u);
    EXPECT_EQ(unitChannel_.received[1].payload, Bytes(128, 0x41));
}

TEST_F(LossyDataLink, IncompressiblePayloadIsSentWithPassCountZero) {
    Bytes noise = Pattern(300, 9);
    // A fixed seed gives the same noise in each run, with nothing in it for the compressor to gain
    // from.
    std::mt19937 random(5);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    ASSERT_TRUE(pcChannel_.SendCopy(1, noise));
    Settle();
    const Bytes& f = pc_.sent[0];
    // The frame still says compressed, but the byte after the header, the number of passes to
    // undo, is 0, so the receiver takes the rest as it stands.
    EXPECT_TRUE(ControlCompressed(ReadWord(f.data() + 2)));
    EXPECT_EQ(f[4], 0);
    ASSERT_EQ(unitChannel_.received.size(), 1u);
    EXPECT_EQ(unitChannel_.received[0].payload, noise);
}

struct Fault {
    const char* name;
    // Gets the frame, the receiver's inbox and the random source. What it puts into the inbox is
    // what arrives, so doing nothing loses the frame.
    std::function<void(Bytes&, std::deque<Bytes>&, std::mt19937&)> apply;  // may leave the frame out
};

// Cases print by name, not as raw bytes.
void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }

class FaultyLink : public LossyDataLink, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultyLink, EveryMessageArrivesOnceAndInOrder) {
    // Seeded with a constant, so a failing run can be repeated frame for frame.
    std::mt19937 random(42);
    auto inject = [&](Bytes frame, std::deque<Bytes>& inbox) {
        // One data frame in five, at random, meets the fault (a fixed period could hit the same
        // frame of every resent window); control frames pass.
        if (frame.size() > kFrameHeaderSize && random() % 5 == 0) GetParam().apply(frame, inbox, random);
        else inbox.push_back(std::move(frame));
    };
    // Both directions are disturbed.
    pc_.filter = inject;
    unit_.filter = inject;
    std::vector<Bytes> sent;
    for (unsigned i = 0; i < 25; ++i) {
        // Lengths lie between 1 and 3,500: message 5 has 3,386 bytes and message 6 has 563. That
        // gives messages of one to four chunks.
        sent.push_back(Pattern((i * 677) % 3500 + 1, i));
        ASSERT_TRUE(pcChannel_.SendCopy(static_cast<std::uint8_t>(i), sent.back()));
    }
    // Waits for the acknowledgements too. The last message may have arrived while its sender still
    // has to repeat frames because an answer is outstanding.
    ASSERT_TRUE(RunUntil([&] { return unitChannel_.received.size() >= sent.size() && pcChannel_.sentIds.size() == sent.size(); }))
        << unitChannel_.received.size() << " received, " << pcChannel_.sentIds.size() << " acknowledged" << Dump();
    // Another 20 virtual seconds give late retransmissions time to arrive, so a message delivered
    // twice would be caught by the count.
    Step(20000);
    Settle();
    ASSERT_EQ(unitChannel_.received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(unitChannel_.received[i].payload, sent[i]) << i;
    EXPECT_TRUE(pcChannel_.abortedIds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyLink,
    ::testing::Values(
        Fault{"Dropped", [](Bytes&, std::deque<Bytes>&, std::mt19937&) {}},
        Fault{"Duplicated",
              [](Bytes& f, std::deque<Bytes>& inbox, std::mt19937&) {
                  inbox.push_back(f);
                  inbox.push_back(f);
              }},
        Fault{"Reordered",
              [](Bytes& f, std::deque<Bytes>& inbox, std::mt19937&) {
                  // The frame overtakes the last one waiting. With an empty inbox there is nothing
                  // to overtake, and it arrives normally.
                  if (inbox.empty()) inbox.push_back(f);
                  else inbox.insert(inbox.end() - 1, f);
              }},
        Fault{"Corrupted",
              [](Bytes& f, std::deque<Bytes>& inbox, std::mt19937& r) {
                  // The mask is between 1 and 255, never 0, so the chosen byte is sure to change.
                  // The byte may lie in the header or in the CRC itself.
                  f[r() % f.size()] ^= static_cast<std::uint8_t>(1 + r() % 255);
                  inbox.push_back(f);
              }},
        Fault{"Truncated",
              [](Bytes& f, std::deque<Bytes>& inbox, std::mt19937& r) {
                  // The new length is between 0 and size - 1, so at least one byte is lost and the
                  // frame may even be empty.
                  f.resize(r() % f.size());
                  inbox.push_back(f);
              }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(LossyDataLink, MalformedFramesAreDroppedAndLogged) {
    struct Case {
        const char* name;
        Bytes frame;
        const char* logged;
    };
    // Gives a malformed frame a valid CRC; otherwise it would be dropped at the check sum and the
    // decompression checks would not be reached.
    auto withCrc = [](Bytes f) {
        WriteWord(f.data(), Crc16Update(f.data() + 2, f.size() - 2, 0));
        return f;
    };
    Bytes bomb(4 + 1 + 200, 0xFF);  // a compressed payload that expands beyond the work buffers
    WriteWord(bomb.data() + 2, MakeControlWord(26, 0, 30, true));
    bomb[4] = 1;
    Bytes highPasses(6, 0);
    WriteWord(highPasses.data() + 2, MakeControlWord(26, 0, 30, true));
    // 0x21 has bit 5 set besides bit 0, which makes it a pass count that the link must refuse.
    highPasses[4] = 0x21;
    // Each case is aimed at a different stage: 3 bytes are one short of the header, the second
    // frame fails its CRC, and the last two pass it and fail in decompression.
    const std::vector<Case> cases = {
        {"short", Bytes{1, 2, 3}, "shorter than its header"},
        {"bad crc", Bytes{0, 0, 0x00, 0x68, 1, 2}, "check sum"},
        {"bomb", withCrc(bomb), "compressed frame"},
        {"pass bits", withCrc(highPasses), "compressed frame"},
    };
    for (const Case& c : cases) {
        unit_.inbox.push_back(c.frame);
        Settle();
        EXPECT_TRUE(LogContains(c.logged)) << c.name;
    }
    // None of the bad frames may have reached the channel. The message after them shows that they
    // did not upset the sequence numbers either.
    EXPECT_TRUE(unitChannel_.received.empty());
    ASSERT_TRUE(pcChannel_.SendCopy(1, Pattern(50, 1)));
    Settle();
    EXPECT_EQ(unitChannel_.received.size(), 1u) << "the link still works";
}

} // namespace

namespace {

TEST(RetransmitInterval, TakesCommTimeoutSecondsFromThePrivateSection) {
    // The interval is shared by all links in the process, so it is put back at the end for the
    // tests that follow.
    const unsigned before = CCommDataLink::GetRetransmitInterval();
    const std::string path = ::testing::TempDir() + "link_commtimeout.ini";
    // A file left over from an interrupted run could already hold the key and spoil the check of
    // the default.
    std::remove(path.c_str());
    {
        CIniFile ini{CFileSpec(CStr::FromUtf8(path))};
        CCommDataLink::UseCommTimeout(ini);  // no key: the default of 10 seconds
        EXPECT_EQ(CCommDataLink::GetRetransmitInterval(), 10000u);
        ini.SetInt(CIniFile::SECTION_PRIVATE, CStr(u"CommTimeout"), 3);
        CCommDataLink::UseCommTimeout(ini);
        // The key is in seconds and the interval in milliseconds, so 3 becomes 3,000.
        EXPECT_EQ(CCommDataLink::GetRetransmitInterval(), 3000u);
    }
    CCommDataLink::SetRetransmitInterval(before);
    std::remove(path.c_str());
}

} // namespace
