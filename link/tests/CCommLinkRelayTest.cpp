#include "StandInUnit.h"

#include "platform/net/Neighbour.h"

#include <functional>

namespace {

using namespace linktest;

// A relay on loopback between the PC and the stand-in unit: it cuts the PC's byte stream into
// frames by their length words and lets a fault rewrite them on the way to the unit.
class FaultRelay {
public:
    using Fault = std::function<void(Bytes frame, std::vector<Bytes>& out)>;

    // The socket callbacks capture this, so the relay must stay at one address for as long as its
    // sockets are open.
    FaultRelay(const std::string& address, std::string unitAddress, std::uint16_t unitPort)
        : unitAddress_(std::move(unitAddress)), unitPort_(unitPort) {
        listener_ = net::OpenTcpSocket();
        EXPECT_TRUE(net::Bind(listener_, address, 0));
        EXPECT_TRUE(net::Listen(listener_, 4));
        // Binding to port 0 lets the system choose, so the number can be read only after the bind.
        // The test hands it to the physical layer as the unit's port.
        port = net::LocalPort(listener_);
        net::AsyncSelect(listener_, [this](unsigned, net::SocketHandle, std::uint32_t) { OnAccept(); }, 9200,
                         net::FD_ACCEPT);
    }
    ~FaultRelay() {
        ClosePair();
        net::CloseSocket(listener_);
    }

    // Whatever the function leaves in out goes to the unit in that order, so an empty out drops
    // the frame. With no function set, frames pass as they are.
    Fault fault;  // applied to the PC's frames that carry a payload
    std::uint16_t port = 0;
    int connections = 0;

private:
    // Both sides go down together, and the handles become invalid so that a second call does
    // nothing and late events no longer match. The collected bytes must go too: half a frame from
    // the old stream would misplace every length word of the next one.
    void ClosePair() {
        for (net::SocketHandle* s : {&pc_, &unit_})
            if (*s != net::kInvalidSocket) {
                net::CloseSocket(*s);
                *s = net::kInvalidSocket;
            }
        fromPc_.clear();
    }
    // Each connection of the PC gets its own connection to the unit.
    void OnAccept() {
        net::SocketHandle s = net::Accept(listener_);
        if (s == net::kInvalidSocket) return;
        ClosePair();
        ++connections;
        pc_ = s;
        unit_ = net::OpenTcpSocket();
        net::Connect(unit_, unitAddress_, unitPort_);
        net::AsyncSelect(pc_, [this](unsigned, net::SocketHandle s, std::uint32_t p) { OnPc(s, p); }, 9201,
                         net::FD_READ | net::FD_CLOSE);
        net::AsyncSelect(unit_, [this](unsigned, net::SocketHandle s, std::uint32_t p) { OnUnit(s, p); }, 9202,
                         net::FD_READ | net::FD_CLOSE);
    }
    // A partial send continues at done, and a full socket is tried again at once. Any other error
    // abandons the rest of the bytes.
    void Write(net::SocketHandle s, const Bytes& bytes) {
        std::size_t done = 0;
        while (done < bytes.size() && s != net::kInvalidSocket) {
            long n = net::Send(s, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else if (net::LastSocketError() != net::kErrorWouldBlock) return;
        }
    }
    void OnPc(net::SocketHandle s, std::uint32_t param) {
        // An event may still arrive for a socket of an earlier pair; acting on it would disturb
        // the present one.
        if (s != pc_) return;
        if (net::SelectEvent(param) == net::FD_CLOSE) {
            ClosePair();
            return;
        }
        std::uint8_t buffer[65536];
        long n = net::Receive(s, buffer, sizeof buffer);
        if (n <= 0) return;
        fromPc_.insert(fromPc_.end(), buffer, buffer + n);
        while (fromPc_.size() >= 2) {
            const std::size_t length = ReadWord(fromPc_.data());
            // The length counts its own two bytes, so a frame of length 14 takes 14 bytes from the
            // buffer. A length of 0 would remove nothing and loop for ever. An incomplete frame
            // waits here for the next read.
            if (length < 2 || fromPc_.size() < length) break;
            Bytes frame(fromPc_.begin(), fromPc_.begin() + static_cast<long>(length));
            fromPc_.erase(fromPc_.begin(), fromPc_.begin() + static_cast<long>(length));
            std::vector<Bytes> out;
            // Frames without payload bypass the fault, so they do not move the test's count of
            // data frames.
            if (fault && length > 2 + kFrameHeaderSize) fault(std::move(frame), out);
            else out.push_back(std::move(frame));
            for (const Bytes& f : out) Write(unit_, f);
        }
    }
    void OnUnit(net::SocketHandle s, std::uint32_t param) {
        if (s != unit_) return;
        if (net::SelectEvent(param) == net::FD_CLOSE) {
            ClosePair();
            return;
        }
        std::uint8_t buffer[65536];
        long n = net::Receive(s, buffer, sizeof buffer);
        if (n > 0) Write(pc_, Bytes(buffer, buffer + n));
    }

    std::string unitAddress_;
    std::uint16_t unitPort_;
    net::SocketHandle listener_ = net::kInvalidSocket, pc_ = net::kInvalidSocket, unit_ = net::kInvalidSocket;
    Bytes fromPc_;
};

std::string NextAddress(const std::string& address) {
    std::uint32_t a = 0;
    net::ParseIPv4(address, a);
    a = (a & 0xFFFFFF00u) | (((a & 0xFF) % 250) + 3);
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." + std::to_string((a >> 8) & 255) +
           "." + std::to_string(a & 255);
}

// The held buffer belongs to the test and lives across calls, so a frame kept at index 5 can be
// released at index 6.
struct RelayFault {
    const char* name;
    // Sees the fifth and sixth data frames; the others pass.
    std::function<void(int index, Bytes& frame, std::vector<Bytes>& out, Bytes& held)> apply;
    bool everythingArrives;  // a duplicate is recognised; the other faults stall the window
    bool contentKept;        // the frame's bytes are left as they were
};

// Cases print by name, not as raw bytes.
void PrintTo(const RelayFault& c, std::ostream* os) { *os << c.name; }

class RelayedLink : public LinkClockTest, public ::testing::WithParamInterface<RelayFault> {
protected:
    template <class Done>
    bool Pump(Done done, std::uint32_t virtualLimit = 60000) { return PumpSockets(done, virtualLimit); }

    net::ScopedNeighbourFlush fakeFlush_{[](const std::string&) { return 0; }};
    // The order of these members matters: the unit's address derives from this one, and the relay
    // needs the unit's address and port. On destruction the channel goes before the link, and the
    // link before the physical layer.
    std::string relayAddress_ = UniqueLoopback();
    StandInUnit unit_{NextAddress(relayAddress_)};
    FaultRelay relay_{relayAddress_, unit_.address_, unit_.linkPort};
    CCommPhysicalTCP physical_{nullptr};
    CCommDataLink link_{physical_};
    CRecordingTransport pcChannel_{&link_, 27};
};

TEST_P(RelayedLink, MessagesArriveOnceInOrderOrNotAtAllAndAResetRecovers) {
    int dataFrames = 0;
    Bytes held;
    relay_.fault = [&](Bytes frame, std::vector<Bytes>& out) {
        // Counts frames as they pass, so a frame sent again gets a new index and is not disturbed
        // a second time.
        ++dataFrames;
        if (dataFrames == 5 || dataFrames == 6) GetParam().apply(dataFrames, frame, out, held);
        else out.push_back(std::move(frame));
    };
    physical_.SetUnitAddress("AB", "1234", relayAddress_, relay_.port, "");
    physical_.SendAddressAssignment();
    ASSERT_TRUE(Pump([&] { return physical_.GetState() == CCommPhysicalTCP::StateConnected && unit_.queueChannel; }));
    // The largest message is 100 + 11 * 150 = 1750 bytes, so this limit refuses no genuine one,
    // while a garbled length must not obtain a larger buffer.
    unit_.queueChannel->maxReceive = 8000;

    // About twenty frames: fewer than the 31 sequence numbers, since over a reliable layer a
    // frame 31 numbers after a lost one would be taken as the one expected.
    std::vector<Bytes> sent;
    for (unsigned i = 0; i < 12; ++i) {
        sent.push_back(Pattern(100 + i * 150, i));
        ASSERT_TRUE(pcChannel_.SendCopy(static_cast<std::uint8_t>(i), sent.back()));
    }
    // The condition is never true, so the full 3000 ms pass; in the stalled cases there is no
    // final message to wait for.
    Pump([] { return false; }, 3000);
    const auto& received = unit_.queueChannel->received;
    EXPECT_LE(unit_.queueChannel->largestAllocation, 8000u);
    // Over the reliable layer nothing guards the content, so a rewritten frame may shift the
    // message boundaries: then only the bounds and the recovery below hold.
    if (GetParam().contentKept) {
        int last = -1;
        for (const SReceived& r : received) {
            // Gaps are allowed here, repeats and steps back are not. Starting from -1 lets ID 0
            // pass.
            EXPECT_GT(int(r.id), last) << "once and in order";
            last = r.id;
            ASSERT_LT(r.id, sent.size());
            EXPECT_EQ(r.payload, sent[r.id]) << int(r.id);
        }
    }
    if (GetParam().everythingArrives) {
        EXPECT_EQ(received.size(), sent.size());
    } else if (GetParam().contentKept) {
        EXPECT_LT(received.size(), sent.size()) << "a lost frame holds everything after it until a reset";
    }

    // A link reset (the start-up server asks for one when the unit stops answering) starts
    // both ends afresh and the next messages arrive whole.
    relay_.fault = nullptr;
    // Taken before the reset, since the old connection could otherwise satisfy the wait below at
    // once.
    const int connections = relay_.connections;
    link_.RequestLinkReset();
    ASSERT_TRUE(Pump([&] {
        return relay_.connections > connections && physical_.GetState() == CCommPhysicalTCP::StateConnected &&
               !link_.IsResetPending() && unit_.queueChannel;
    }));
    for (unsigned i = 0; i < 4; ++i) ASSERT_TRUE(pcChannel_.SendCopy(static_cast<std::uint8_t>(100 + i), Pattern(2500, i)));
    // An exact count of 4 relies on the unit's channel starting with an empty list after the
    // reset.
    ASSERT_TRUE(Pump([&] { return unit_.queueChannel->received.size() == 4; }));
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(unit_.queueChannel->received[i].payload, Pattern(2500, i));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RelayedLink,
    ::testing::Values(
        RelayFault{"Dropped",
                   [](int i, Bytes& f, std::vector<Bytes>& out, Bytes&) {
                       // Index 5 leaves out empty and is lost; index 6 passes unchanged.
                       if (i == 6) out.push_back(f);
                   },
                   false, true},
        RelayFault{"Duplicated",
                   [](int i, Bytes& f, std::vector<Bytes>& out, Bytes&) {
                       out.push_back(f);
                       if (i == 5) out.push_back(f);
                   },
                   true, true},
        RelayFault{"Reordered",
                   [](int i, Bytes& f, std::vector<Bytes>& out, Bytes& held) {
                       // Nothing goes out for the fifth frame until the sixth arrives; the unit
                       // then sees the sixth first and the fifth after it.
                       if (i == 5) {
                           held = f;
                           return;
                       }
                       out.push_back(f);
                       out.push_back(held);
                   },
                   false, true},
        RelayFault{"Corrupted",
                   [](int i, Bytes& f, std::vector<Bytes>& out, Bytes&) {
                       // Alters bytes 3, 10, 17 and so on. The length word in bytes 0 and 1 is
                       // spared, so the unit still finds the next frame.
                       if (i == 5)
                           for (std::size_t k = 3; k < f.size(); k += 7) f[k] ^= 0x5A;
                       out.push_back(f);
                   },
                   false, false},
        RelayFault{"Truncated",
                   [](int i, Bytes& f, std::vector<Bytes>& out, Bytes&) {
                       if (i == 5) {
                           // The length word is rewritten to match: a 200-byte frame becomes a
                           // well-framed one of 100 bytes whose tail is missing.
                           f.resize(f.size() / 2);
                           WriteWord(f.data(), static_cast<std::uint16_t>(f.size()));
                       }
                       out.push_back(f);
                   },
                   false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
