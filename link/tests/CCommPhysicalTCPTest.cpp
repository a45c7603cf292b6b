#include "StandInUnit.h"

#include "link/CComDVLOpFE.h"
#include "link/CCommMonitor.h"
#include "link/CCommStartupFE.h"
#include "platform/net/Neighbour.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace linktest;

// Keeps error codes as a list, so a test can check their number and order in one comparison.
class Owner : public CCommPhysicalTCPNotify {
public:
    void OnLinkConnected(CCommPhysicalTCP*) override { ++connected; }
    void OnLinkError(CCommPhysicalTCP*, int code) override { errors.push_back(code); }
    void OnLinkClosed(CCommPhysicalTCP*) override { ++closed; }
    int connected = 0, closed = 0;
    std::vector<int> errors;
};

// Stores the retry number of each trouble report; the idle tests expect the list to stay empty.
class TroubleMonitor : public CCommMonitor {
public:
    void OnLinkUp() override {}
    bool OnLinkTrouble(unsigned retry) override {
        troubles.push_back(retry);
        return false;
    }
    std::vector<unsigned> troubles;
};

// Every exchange here runs through the program's message loop, as it does in the program.
class Loopback : public LinkClockTest {
protected:
    template <class Done>
    bool Pump(Done done, std::uint32_t virtualLimit = 60000) { return PumpLoop(done, virtualLimit); }
    // The address must be set before the assignment is sent. Nothing here waits, so the connection
    // comes about only once the loop is pumped.
    void Start(const std::string& model = "AB", const std::string& serial = "1234") {
        physical_.SetUnitAddress(model, serial, unit_.address_, unit_.linkPort, "");
        physical_.SendAddressAssignment();
    }
    // The two ends learn of the connection through separate events. Waiting for both keeps a test
    // from using the unit's link while it is still null.
    bool Connect() {
        Start();
        return Pump([&] { return owner_.connected > 0 && unit_.link != nullptr; });
    }

    // Declared before the flush hook that writes to it, so it is still alive when the hook is
    // removed.
    std::vector<std::string> flushed_;
    net::ScopedNeighbourFlush fakeFlush_{[this](const std::string& a) {
        flushed_.push_back(a);
        return 0;
    }};
    StandInUnit unit_{UniqueLoopback()};
    // The physical layer keeps company with this owner and the link is built on the physical
    // layer, so destruction in reverse order takes the link down first.
    Owner owner_;
    CCommPhysicalTCP physical_{&owner_};
    CCommDataLink link_{physical_};
};

TEST_F(Loopback, AssignmentDatagramIsCaughtThenTheUnitIsConnected) {
    ASSERT_TRUE(Connect());
    ASSERT_GE(unit_.datagrams.size(), 1u);
    std::uint32_t address = 0;
    ASSERT_TRUE(net::ParseIPv4(unit_.address_, address));
    Bytes expected = {'A', 'B', 0, 0, '1', '2', '3', '4'};
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<std::uint8_t>(address >> (24 - 8 * i)));
    EXPECT_EQ(unit_.datagrams[0], expected);
    EXPECT_EQ(flushed_, std::vector<std::string>{unit_.address_}) << "only the unit's own entry";
    EXPECT_EQ(physical_.GetState(), CCommPhysicalTCP::StateConnected);
    EXPECT_FALSE(CCommPhysicalTCP::IsAssignmentSocketOpen()) << "the connect closes the shared socket";
    EXPECT_EQ(physical_.GetPeerAddress().ToUtf8(), unit_.address_);
}

TEST_F(Loopback, EachLayerHasItsOwnMessageNumber) {
    // The fixture's physical layer was the last one created, so this one is expected to take the
    // very next number.
    CCommPhysicalTCP second(nullptr);
    EXPECT_EQ(second.GetMessageNumber(), physical_.GetMessageNumber() + 1);
}

TEST_F(Loopback, InvalidUnitAddressIsErrorFourAndSendsNothing) {
    for (const char* bad : {"0.0.0.0", "unit", "1.2.3"}) {
        physical_.SetUnitAddress("AB", "1234", bad, unit_.linkPort, "");
        physical_.SendAddressAssignment();
    }
    // Checked before the loop runs, so each error has to be reported inside the call that sends
    // the assignment.
    EXPECT_EQ(owner_.errors, (std::vector<int>{4, 4, 4}));
    // Gives a datagram sent by mistake time to arrive before the list is checked.
    Pump([] { return false; }, 500);
    EXPECT_TRUE(unit_.datagrams.empty());
}

TEST_F(Loopback, MessagesOfEverySizeTravelBothWaysInQueueMode) {
    ASSERT_TRUE(Connect());
    CRecordingTransport pcChannel(&link_, 27);
    // Covers an empty message, both sides of 1024, and a length above 65535 that would not fit in
    // 16 bits.
    const std::vector<std::uint32_t> sizes = {0, 1, 1024, 1025, 3000, 70000};
    for (std::uint32_t i = 0; i < sizes.size(); ++i) {
        ASSERT_TRUE(pcChannel.SendCopy(static_cast<std::uint8_t>(i), Pattern(sizes[i], i)));
        // The unit's messages use IDs 50 to 55 and other pattern seeds, so a message delivered to
        // the wrong side cannot pass for the right one.
        ASSERT_TRUE(unit_.queueChannel->SendCopy(static_cast<std::uint8_t>(i + 50), Pattern(sizes[i], i + 50)));
    }
    ASSERT_TRUE(Pump([&] {
        return unit_.queueChannel->received.size() == sizes.size() && pcChannel.received.size() == sizes.size();
    }));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(unit_.queueChannel->received[i].payload, Pattern(sizes[i], i)) << i;
        EXPECT_EQ(pcChannel.received[i].id, i + 50);
        EXPECT_EQ(pcChannel.received[i].payload, Pattern(sizes[i], i + 50)) << i;
    }
}

TEST_F(Loopback, ChannelSocketSwitchesToDirectModeAndCarriesRecords) {
    ASSERT_TRUE(Connect());
    // The unit has to listen before the channel is told to reconnect, or the connect would find
    // nobody there.
    unit_.ListenForChannel(27);
    CRecordingTransport pcChannel(&link_, 27);  // connects when the base link is up, or now
    pcChannel.ReconnectIfIdle();
    ASSERT_TRUE(Pump([&] { return link_.IsDirectMode() && unit_.ChannelConnected(27); }));
    ASSERT_TRUE(pcChannel.SendCopy(0x21, Pattern(3, 1)));
    ASSERT_TRUE(pcChannel.SendCopy(0x22, {}));
    ASSERT_TRUE(pcChannel.SendCopy(0x23, Pattern(70000, 3)));
    // A record is the ID, a four-byte length with the low byte first, and then the payload; three
    // bytes give 3, 0, 0, 0.
    Bytes expected = {0x21, 3, 0, 0, 0};
    const Bytes three = Pattern(3, 1);
    expected.insert(expected.end(), three.begin(), three.end());
    // An empty message still has its five-byte head. The second length is 70000, or 0x00011170,
    // which is written as 70 11 01 00.
    for (std::uint8_t b : {0x22, 0, 0, 0, 0, 0x23, 0x70, 0x11, 0x01, 0x00}) expected.push_back(b);
    const Bytes big = Pattern(70000, 3);
    expected.insert(expected.end(), big.begin(), big.end());
    ASSERT_TRUE(Pump([&] { return unit_.channelBytes[27].size() >= expected.size(); }));
    EXPECT_EQ(unit_.channelBytes[27], expected);

    // The unit answers with records written in odd pieces.
    Bytes records = {0x31, 0, 0, 0, 0, 0x32, 0x10, 0x27, 0, 0};
    const Bytes tenThousand = Pattern(10000, 4);
    records.insert(records.end(), tenThousand.begin(), tenThousand.end());
    // The 10010 bytes go out as twelve pieces of 777 and one of 686. The first piece holds the
    // empty record, the head of the second and 767 bytes of its payload, so the receiver must
    // carry an unfinished record from one read to the next.
    for (std::size_t at = 0; at < records.size(); at += 777)
        unit_.WriteChannel(27, Bytes(records.begin() + at, records.begin() + std::min(records.size(), at + 777)));
    ASSERT_TRUE(Pump([&] { return pcChannel.received.size() == 2; }));
    // A record of length zero is delivered without a buffer, yet it still counts as a message.
    EXPECT_FALSE(pcChannel.received[0].hadBuffer);
    EXPECT_EQ(pcChannel.received[1].payload, tenThousand);
}

// A unit that stops reading fills the PC's socket; the frame then waiting for its send is
// withdrawn by the retransmission time-out and sent again, never cut, so once the unit reads
// again every message arrives whole, once and in order.
TEST_F(Loopback, GoingBackWhileTheUnitDoesNotReadKeepsTheStreamWhole) {
    ASSERT_TRUE(Connect());
    // The interval is a setting of the class and not of this link, so the old value is kept and
    // put back at the end.
    const unsigned interval = CCommDataLink::GetRetransmitInterval();
    CCommDataLink::SetRetransmitInterval(2000);
    CRecordingTransport pcChannel(&link_, 27);
    // Equal to the size of one message, so the largest message sent here is just accepted.
    unit_.queueChannel->maxReceive = 1u << 20;
    unit_.physical->SetPaused(true);
    constexpr std::uint32_t kCount = 8, kSize = 1u << 20;  // far beyond what the sockets hold
    for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_TRUE(pcChannel.SendCopy(static_cast<std::uint8_t>(i), Pattern(kSize, i)));
    Pump([] { return false; }, 7000);  // three time-outs go back
    // Shows that the sockets really filled up. If all eight had gone out, the time-outs would have
    // had nothing to withdraw.
    EXPECT_LT(pcChannel.sentIds.size(), kCount) << "the unit read nothing, so the sends must wait";
    unit_.physical->SetPaused(false);
    ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() == kCount; }));
    for (std::uint32_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(unit_.queueChannel->received[i].id, i);
        EXPECT_TRUE(unit_.queueChannel->received[i].payload == Pattern(kSize, i)) << i;
    }
    EXPECT_EQ(physical_.GetState(), CCommPhysicalTCP::StateConnected);
    CCommDataLink::SetRetransmitInterval(interval);
}

// The parameter selects the mode: true for direct, false for queue.
class IdleLoopback : public Loopback, public ::testing::WithParamInterface<bool> {};

// Over TCP every send completes inside Send; with a retransmission interval shorter than the
// idle interval a misplaced control timer would show at once as keep-alives 2 s apart.
TEST_P(IdleLoopback, KeepAlivesComeEveryFiveSecondsWithoutTrouble) {
    const bool direct = GetParam();
    ScopedRetransmitInterval interval(2000);
    ASSERT_TRUE(Connect());
    TroubleMonitor monitor;
    monitor.Register(link_);
    CRecordingTransport pcChannel(&link_, 27);
    if (direct) {
        unit_.ListenForChannel(27);
        pcChannel.ReconnectIfIdle();
        ASSERT_TRUE(Pump([&] { return link_.IsDirectMode() && unit_.ChannelConnected(27); }));
    } else {
        ASSERT_TRUE(pcChannel.SendCopy(1, Pattern(10, 1)));
        ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() == 1; }));
    }
    // A reference to the unit's own list; clearing it drops the keep-alives seen during set-up, so
    // only those from the idle period are measured.
    std::vector<std::uint32_t>& ticks = unit_.physical->keepAliveTicks;
    ticks.clear();
    Pump([] { return false; }, 21000);
    // At 5000 ms apart, 21000 ms has room for four keep-alives. Asking for three tolerates one at
    // the edge and still leaves two gaps to measure.
    ASSERT_GE(ticks.size(), 3u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // A keep-alive may reach the unit a tick late on a busy machine.
        EXPECT_GE(ticks[i] - ticks[i - 1], CCommDataLink::kIdleInterval - 200) << i;
        EXPECT_LE(ticks[i] - ticks[i - 1], CCommDataLink::kIdleInterval + 200) << i;
    }
    EXPECT_TRUE(monitor.troubles.empty());

    ASSERT_TRUE(pcChannel.SendCopy(2, Pattern(3000, 2)));
    if (direct) {
        // Nothing was sent on this channel before in direct mode, so the total is exactly one
        // five-byte head and 3000 bytes of payload.
        ASSERT_TRUE(Pump([&] { return unit_.channelBytes[27].size() == 5 + 3000; }));
        EXPECT_TRUE(Bytes(unit_.channelBytes[27].begin() + 5, unit_.channelBytes[27].end()) == Pattern(3000, 2));
    } else {
        // The count includes the message sent before the idle period, so the new one is at index
        // 1.
        ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() == 2; }));
        EXPECT_TRUE(unit_.queueChannel->received[1].payload == Pattern(3000, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, IdleLoopback, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Direct" : "Queue"); });

// Half an hour of an idle base link in direct mode, on a stepped clock: keep-alives only, never
// trouble.
TEST_F(Loopback, IdleDirectModeLinkRunsHalfAnHourWithoutTrouble) {
    ASSERT_TRUE(Connect());
    TroubleMonitor monitor;
    monitor.Register(link_);
    CRecordingTransport pcChannel(&link_, 27);
    unit_.ListenForChannel(27);
    pcChannel.ReconnectIfIdle();
    ASSERT_TRUE(Pump([&] { return link_.IsDirectMode() && unit_.ChannelConnected(27); }));
    std::vector<std::uint32_t>& ticks = unit_.physical->keepAliveTicks;
    ticks.clear();
    // Counts out 1,800,000 ms in timer ticks, one step for each tick.
    for (std::uint32_t t = 0; t < 30 * 60 * 1000; t += CSoftTimer::kTickInterval) {
        Step();
        // Handles the pending socket events before the clock moves on, so that traffic caused by
        // one tick is not put off to later ones.
        while (net::DispatchSocketEvents(0) > 0) {
        }
    }
    // 1,800,000 / 5000 is 360 keep-alives. The last may fall on the very edge, so it gets one more
    // second, and the check below accepts 359.
    Pump([&] { return ticks.size() >= 360; }, 1000);
    EXPECT_TRUE(monitor.troubles.empty());
    EXPECT_GE(ticks.size(), 359u);  // one every five seconds
    EXPECT_TRUE(link_.IsDirectMode());
    EXPECT_FALSE(unit_.physical->IsClosed());
}

// The channel socket connects while the base socket is full: every message is given back or
// reported sent at once, and only one reported sent reaches the unit, whole and once.
TEST_F(Loopback, MessagesCaughtBySwitchingToDirectModeAreSentOrGivenBackOnce) {
    ScopedRetransmitInterval interval(2000);
    ASSERT_TRUE(Connect());
    CRecordingTransport pcChannel(&link_, 27);
    // Sixteen megabytes in all, so that some messages are still unsent when the mode changes.
    constexpr std::uint32_t kCount = 8, kSize = 2u << 20;
    unit_.queueChannel->maxReceive = kSize;
    unit_.physical->SetPaused(true);
    for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_TRUE(pcChannel.SendCopy(static_cast<std::uint8_t>(i), Pattern(kSize, i)));
    Pump([] { return false; }, 3000);
    // Without unsent messages at this point, the switch would have nothing to give back and the
    // test would prove nothing.
    ASSERT_LT(pcChannel.sentIds.size(), kCount) << "the socket must be full at the switch";

    unit_.ListenForChannel(27);
    pcChannel.ReconnectIfIdle();
    ASSERT_TRUE(Pump([&] { return link_.IsDirectMode(); }));
    // A copy and not a reference: the live list is compared with it later to show that nothing was
    // added after the switch.
    const std::vector<std::uint8_t> sent = pcChannel.sentIds;
    std::vector<std::uint8_t> all = sent;
    // Sent and given-back IDs together must be exactly 0 to 7. A lost buffer would leave a gap and
    // one returned twice would appear twice.
    all.insert(all.end(), pcChannel.abortedIds.begin(), pcChannel.abortedIds.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7})) << "every buffer back, each once";
    EXPECT_EQ(pcChannel.GetQueuedCount(), 0u);

    // The unit reads again only after the buffers have been accounted for, so the result at the
    // switch does not depend on its reading.
    unit_.physical->SetPaused(false);
    // Accepts more than expected so that the wait ends either way; the exact comparison after the
    // further 3000 ms catches a surplus message.
    ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() >= sent.size(); }));
    Pump([] { return false; }, 3000);  // and nothing more comes
    EXPECT_EQ(pcChannel.sentIds, sent) << "nothing goes out after the switch";
    ASSERT_EQ(unit_.queueChannel->received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(unit_.queueChannel->received[i].id, sent[i]);
        EXPECT_TRUE(unit_.queueChannel->received[i].payload == Pattern(kSize, sent[i])) << i;
    }
    EXPECT_EQ(physical_.GetState(), CCommPhysicalTCP::StateConnected);
}

TEST_F(Loopback, OperationAnswersArePairedWithTheirRequesters) {
    ASSERT_TRUE(Connect());
    CComDVLOpFE channel(&link_);
    // Both requesters implement both answers, and answer 101 adds 100 to the first byte. An answer
    // that reaches the wrong requester or the wrong handler therefore changes the recorded value.
    struct R : CComDVLOpFENotify {
        void OnAnswer107(const std::uint8_t* p) override { got.push_back(p[0]); }
        void OnAnswer101(const std::uint8_t* p) override { got.push_back(p[0] + 100); }
        std::vector<int> got;
    } poll, record;
    ASSERT_TRUE(channel.RequestStatusRecord(&poll));
    ASSERT_TRUE(channel.RequestRecord(&record, 0));
    ASSERT_TRUE(Pump([&] { return unit_.op->requests.size() == 2; }));
    unit_.op->Answer(107);
    unit_.op->Answer(101);
    // Waits for two answers in total, whoever got them, so that a mix-up shows in the comparisons
    // and not as a time-out.
    ASSERT_TRUE(Pump([&] { return poll.got.size() + record.got.size() == 2; }));
    EXPECT_EQ(poll.got, std::vector<int>{1});
    // The value 102 is a first byte of 2 plus the 100 added by the handler.
    EXPECT_EQ(record.got, std::vector<int>{102});
}

TEST_F(Loopback, AFileIsServedInChunks) {
    ASSERT_TRUE(Connect());
    struct Server : CCommStartupFE {
        using CCommStartupFE::CCommStartupFE;
        void OnTimeEcho(std::uint32_t) override {}
        void OnFileClosed(std::uint8_t, std::uint8_t result) override { closedWith = result; }
        // Starts at -1 because 0 is the result the test waits for.
        int closedWith = -1;
    } server(&link_);
    const std::string path = ::testing::TempDir() + "loopback_image.bin";
    const Bytes image = Pattern(5000, 11);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the server opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());
    server.OpenFile(CStr::FromUtf8(path), 1);
    ASSERT_TRUE(Pump([&] { return unit_.startup->received.size() == 1; }));
    Bytes fetched;
    // The 5000 bytes take three requests, at offsets 0, 2048 and 4096. The last has only 904 bytes
    // of the file left, yet the answer must still be a full 2048.
    for (std::uint32_t offset = 0; offset < image.size(); offset += 2048) {
        Bytes request(8);
        WriteLong(request.data(), offset);
        WriteLong(request.data() + 4, 2048);
        ASSERT_TRUE(unit_.startup->SendCopy(7, request));
        // The loop has not run since the request was sent, so the answer is not yet in this count.
        const std::size_t before = unit_.startup->received.size();
        ASSERT_TRUE(Pump([&] { return unit_.startup->received.size() == before + 1; }));
        const Bytes& chunk = unit_.startup->received.back().payload;
        ASSERT_EQ(chunk.size(), 2048u);
        fetched.insert(fetched.end(), chunk.begin(), chunk.end());
    }
    ASSERT_TRUE(unit_.startup->SendCopy(9, {0, 0, 0, 0}));
    ASSERT_TRUE(Pump([&] { return server.closedWith == 0; }));
    // Three chunks make 6144 bytes; the 1144 beyond the end of the file are cut off before
    // comparing.
    fetched.resize(image.size());
    EXPECT_EQ(fetched, image);
    std::remove(path.c_str());
}

// The unit writes the bytes to its connection as they stand; close tells whether it then also
// shuts the connection.
struct WireFault {
    const char* name;
    Bytes bytes;
    bool close;
};

// Cases print by name, not as raw bytes.
void PrintTo(const WireFault& c, std::ostream* os) { *os << c.name; }

class LoopbackFaults : public Loopback, public ::testing::WithParamInterface<WireFault> {};

TEST_P(LoopbackFaults, TheConnectionStartsOverWithoutDeliveringAnything) {
    ASSERT_TRUE(Connect());
    CRecordingTransport pcChannel(&link_, 27);
    // Taken before the fault, because a further datagram is the sign that the PC has gone back to
    // announcing the address.
    const std::size_t datagrams = unit_.datagrams.size();
    unit_.physical->WriteRaw(GetParam().bytes);
    if (GetParam().close) unit_.physical->Close();
    ASSERT_TRUE(Pump([&] { return unit_.datagrams.size() > datagrams; }));
    EXPECT_GE(owner_.closed, 1);
    EXPECT_TRUE(pcChannel.received.empty());
    // Only a bad length is logged this way; a connection closed by the unit has no such entry to
    // look for.
    if (!GetParam().close) {
        EXPECT_TRUE(LogContains("outside 2 to 1036"));
    }
    // And the unit can be reached again.
    ASSERT_TRUE(Pump([&] { return physical_.GetState() == CCommPhysicalTCP::StateConnected && unit_.accepted >= 2; }));
    // A message that gets through shows that no remains of the broken stream are left to upset the
    // new connection.
    ASSERT_TRUE(pcChannel.SendCopy(1, Pattern(100, 1)));
    ASSERT_TRUE(Pump([&] { return unit_.queueChannel && unit_.queueChannel->received.size() == 1; }));
}

// The length words have the low byte first: 1, then 0x040D or 1037, one above the limit of 1036,
// then 0. The last case announces 32 bytes but sends eight before closing.
INSTANTIATE_TEST_SUITE_P(Wire, LoopbackFaults,
                         ::testing::Values(WireFault{"LengthBelowTwo", {1, 0, 9, 9}, false},
                                           WireFault{"LengthAboveTheLargestFrame", {0x0D, 0x04, 1, 2, 3}, false},
                                           WireFault{"LengthZero", {0, 0}, false},
                                           WireFault{"ClosedMidFrame", {0x20, 0, 0, 0, 0xE0, 0x6B, 1, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loopback, FiveFailedBroadcastsInARowAreReportedOnce) {
    CCommPhysicalTCP::SetAssignmentTarget({"no address", 7, 0});  // every send fails, nothing leaves
    Start();
    Pump([] { return false; }, 20000);
    // The 20000 ms leave room for further failures, but the list must hold a single entry.
    EXPECT_EQ(owner_.errors, std::vector<int>{0});
    // The error does not end the attempt; the layer remains in its connecting state.
    EXPECT_EQ(physical_.GetState(), CCommPhysicalTCP::StateConnecting);
}

TEST_F(Loopback, LengthWordSplitAcrossReadsIsAssembled) {
    ASSERT_TRUE(Connect());
    CRecordingTransport pcChannel(&link_, 27);
    // A one-chunk message [ID 5][7 bytes] as a frame: length 2 + 4 + 8.
    Bytes frame = {14, 0, 0, 0, 0, 0};  // length, CRC, control word
    // The control word sits at offset 4, behind the length and the CRC. The CRC stays zero, and
    // the message is still expected to arrive.
    WriteWord(frame.data() + 4, MakeControlWord(27, 0, 30));
    frame.push_back(5);
    const Bytes seven = Pattern(7, 1);
    frame.insert(frame.end(), seven.begin(), seven.end());
    // Sends only the low half of the length word. The next write brings the other half, the CRC
    // and the control word, and the third the eight bytes of message. Pumping in between keeps the
    // pieces from being read together.
    unit_.physical->WriteRaw({frame[0]});
    Pump([] { return false; }, 300);
    unit_.physical->WriteRaw(Bytes(frame.begin() + 1, frame.begin() + 6));
    Pump([] { return false; }, 300);
    unit_.physical->WriteRaw(Bytes(frame.begin() + 6, frame.end()));
    // The state dump is built only when the assertion fails.
    ASSERT_TRUE(Pump([&] { return pcChannel.received.size() == 1; })) << [&] {
        std::string t;
        link_.DumpState(t);
        physical_.DumpState(t);
        return t;
    }();
    EXPECT_EQ(pcChannel.received[0].payload, seven);
}

TEST_F(Loopback, ARequestedLinkResetReconnectsAndTrafficResumes) {
    ASSERT_TRUE(Connect());
    // Detached after the first connection, so the owner's count must remain at 1 through the
    // second.
    physical_.DetachOwner();
    CRecordingTransport pcChannel(&link_, 27);
    link_.RequestLinkReset();
    // The state changes inside the call, before the loop has run.
    EXPECT_EQ(physical_.GetState(), CCommPhysicalTCP::StateRestart);
    ASSERT_TRUE(Pump([&] { return unit_.accepted == 2 && physical_.GetState() == CCommPhysicalTCP::StateConnected; }));
    EXPECT_EQ(owner_.connected, 1) << "a detached owner hears nothing more";
    // The unit never answered the reset on the old connection; its new link answers now.
    ASSERT_TRUE(Pump([&] { return !link_.IsResetPending(); }));
    ASSERT_TRUE(pcChannel.SendCopy(3, Pattern(2000, 3)));
    ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() == 1; }));
}

TEST_F(Loopback, RefusedConnectIsAnErrorNeverAConnection) {
    // Port 0 makes the system pick a number. The socket never listens and is closed again, which
    // leaves a port with no listener of this test behind it.
    const std::uint16_t unused = [] {
        net::SocketHandle s = net::OpenTcpSocket();
        net::Bind(s, "127.0.0.1", 0);
        std::uint16_t port = net::LocalPort(s);
        net::CloseSocket(s);
        return port;
    }();
    physical_.SetUnitAddress("AB", "1234", unit_.address_, unused, "");
    physical_.SendAddressAssignment();
    // Waits for the error itself, since a refused connect never produces the connected state.
    ASSERT_TRUE(Pump([&] { return !owner_.errors.empty(); }));
    // Code 0 is also what failed broadcasts report, whereas an invalid address gives 4.
    EXPECT_EQ(owner_.errors[0], 0);
    EXPECT_EQ(owner_.connected, 0);
}

} // namespace
