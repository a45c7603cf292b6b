/*
 * Plays the far end of the PC's connection inside a test, with accepts and reads done in socket
 * event handlers. StandInUnit redirects the address assignment to its own UDP socket and opens a
 * listener; an accepted connection replaces the physical layer, the data link and whatever speaks
 * over them. CStandInPhysical gathers received bytes, cuts them into frames and passes the bodies
 * to its base class, while outgoing frames queue until the socket takes them. Set makePeer before
 * the PC connects, since it is read at the accept.
 */
#pragma once
// A degassing unit stand-in on its own loopback address, built from the link classes: it
// catches the address datagram, accepts the link connection with a physical layer of its own
// (length-framed bodies over the accepted socket) and runs a data link and transports over it.
// It can also accept a channel's own socket and speak records on it.

#include "LinkTestSupport.h"

#include "link/CCommPhysicalTCP.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace linktest {

// 127.a.b.c from the running test's name, so tests running side by side never share an
// address (the channel ports are fixed).
inline std::string UniqueLoopback() {
    // Needs a running test, as there is no test info outside one. The name's 32-bit FNV-1a hash is
    // split into base-250 digits, offset so that no octet is 0 or 255 and the last is at least 2:
    // a hash of 1000000 gives 127.1.1.18.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return "127." + std::to_string(1 + h % 250) + "." + std::to_string(1 + (h / 250) % 250) + "." +
           std::to_string(2 + (h / 62500) % 250);
}

// The unit end of the link connection.
class CStandInPhysical : public CCommPhysical {
public:
    explicit CStandInPhysical(net::SocketHandle socket) : m_socket(socket) {
        // The handler captures this, so the object must stay at one address while the socket is
        // open; StandInUnit holds it by unique_ptr.
        net::AsyncSelect(m_socket, [this](unsigned, net::SocketHandle, std::uint32_t param) { OnEvent(param); }, 9000,
                         net::FD_READ | net::FD_WRITE | net::FD_CLOSE);
    }
    ~CStandInPhysical() override { Close(); }

    bool IsCompressionOff() const override { return true; }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return true; }  // the unit's transports make no sockets
    void Send(const std::uint8_t* p1, std::size_t l1, const std::uint8_t* p2, std::size_t l2, const std::uint8_t* p3,
              std::size_t l3) override {
        // Two bytes are reserved for the length word, which counts itself: parts of 4, 0 and 10
        // bytes give a frame of 16. Completion is reported once the frame is queued, even if part
        // of it still waits in m_out.
        Bytes frame(2);
        for (auto [p, l] : {std::pair{p1, l1}, std::pair{p2, l2}, std::pair{p3, l3}})
            if (l) frame.insert(frame.end(), p, p + l);
        WriteWord(frame.data(), static_cast<std::uint16_t>(frame.size()));
        WriteRaw(frame);
        NotifySendComplete();
    }
    // Send has already reported completion when it returns, so the caller has nothing pending to
    // cancel.
    void CancelSend() override {}

    // Bytes straight onto the wire, framed or not.
    void WriteRaw(const Bytes& bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
        Flush();
    }
    // Marking the handle invalid makes a second call, such as the destructor's, do nothing and
    // stops Flush from using the closed socket.
    void Close() {
        if (m_socket == net::kInvalidSocket) return;
        net::CloseSocket(m_socket);
        m_socket = net::kInvalidSocket;
    }
    bool IsClosed() const { return m_closed || m_socket == net::kInvalidSocket; }
    // A paused unit reads nothing, so the PC's socket fills up; resuming reads on.
    void SetPaused(bool paused) {
        // A read event that arrives during the pause is dropped without reading, so resuming
        // replays one by hand instead of waiting for the next.
        m_paused = paused;
        if (!paused) OnEvent(net::MakeSelectParam(net::FD_READ, 0));
    }

    std::vector<std::uint32_t> keepAliveTicks;  // tick count at each keep-alive from the PC

private:
    void Flush() {
        // A send may take only part of the queue: of 10 bytes it may accept 6, and the other 4
        // move to the front for the next round.
        while (!m_out.empty() && m_socket != net::kInvalidSocket) {
            long n = net::Send(m_socket, m_out.data(), m_out.size());
            if (n <= 0) return;  // the write event continues
            m_out.erase(m_out.begin(), m_out.begin() + n);
        }
    }
    void OnEvent(std::uint32_t param) {
        switch (net::SelectEvent(param)) {
        case net::FD_WRITE: Flush(); break;
        case net::FD_CLOSE: m_closed = true; break;
        case net::FD_READ: {
            if (m_paused) return;
            std::uint8_t buffer[4096];
            long n = net::Receive(m_socket, buffer, sizeof buffer);
            if (n <= 0) return;
            m_in.insert(m_in.end(), buffer, buffer + n);
            // TCP keeps no frame borders, so one read can hold several frames or a piece of one.
            // With 10 bytes buffered and a first length of 6, a 4-byte body is passed on; if the
            // remaining 4 bytes announce a length of 8, they stay in m_in until more arrive.
            while (m_in.size() >= 2) {
                std::size_t length = ReadWord(m_in.data());
                if (length < 2 || length > 2 + kMaxFrameBody || m_in.size() < length) break;
                std::uint8_t* body = ClaimWriteBuffer();
                if (!body) break;
                // A keep-alive is a bare header, its type word 2 bytes into the body and so 4 into
                // the frame. It is only noted here and still goes on to the data link like other
                // frames.
                if (length == 2 + kFrameHeaderSize && ReadWord(m_in.data() + 4) == kKeepAlive)
                    keepAliveTicks.push_back(sys::CurrentClock().TickCount());
                std::memcpy(body, m_in.data() + 2, length - 2);
                m_in.erase(m_in.begin(), m_in.begin() + static_cast<long>(length));
                CommitWriteBuffer(static_cast<std::uint16_t>(length - 2));
            }
            break;
        }
        default: break;
        }
    }

    net::SocketHandle m_socket;
    Bytes m_in, m_out;
    bool m_closed = false;
    bool m_paused = false;
};

// Holds one link connection at a time. The assignment target it replaces is shared by the whole
// process, so units that overlap must be destroyed in reverse order of creation for the right
// target to come back.
class StandInUnit {
public:
    explicit StandInUnit(std::string address) : address_(std::move(address)) {
        udp_ = net::OpenUdpSocket();
        // Port 0 lets the system pick a free port, which LocalPort reads back for the assignment
        // target; the listener gets linkPort the same way.
        EXPECT_TRUE(net::Bind(udp_, address_, 0));
        net::AsyncSelect(udp_, [this](unsigned, net::SocketHandle, std::uint32_t) { OnDatagram(); }, 9001, net::FD_READ);
        listener_ = Listen(0);
        linkPort = net::LocalPort(listener_);
        net::AsyncSelect(listener_, [this](unsigned, net::SocketHandle, std::uint32_t) { OnAccept(); }, 9002, net::FD_ACCEPT);
        previousTarget_ = CCommPhysicalTCP::GetAssignmentTarget();
        CCommPhysicalTCP::SetAssignmentTarget({address_, net::LocalPort(udp_), 0});
    }
    ~StandInUnit() {
        // Teardown runs from user to used: peer and transports hold the link, and the link holds a
        // reference to the physical layer. beforePeerGoes is not called here, only when a new
        // connection replaces a peer.
        CCommPhysicalTCP::SetAssignmentTarget(previousTarget_);
        peer.reset();
        op.reset();
        startup.reset();
        queueChannel.reset();
        link.reset();
        physical.reset();
        for (auto& [channel, s] : channelSockets_) net::CloseSocket(s);
        for (auto& [channel, s] : channelListeners_) net::CloseSocket(s);
        net::CloseSocket(listener_);
        net::CloseSocket(udp_);
    }

    // Accepts the PC's socket of `channel` on port 51000 + channel.
    void ListenForChannel(unsigned channel) {
        // Channel 26, for example, listens on port 51026. What the PC sends is appended to
        // channelBytes in order of arrival.
        net::SocketHandle s = Listen(static_cast<std::uint16_t>(CCommTransport::kChannelPortBase + channel));
        channelListeners_[channel] = s;
        net::AsyncSelect(s, [this, channel](unsigned, net::SocketHandle l, std::uint32_t) {
            net::SocketHandle accepted = net::Accept(l);
            if (accepted == net::kInvalidSocket) return;
            channelSockets_[channel] = accepted;
            net::AsyncSelect(accepted, [this, channel](unsigned, net::SocketHandle a, std::uint32_t param) {
                if (net::SelectEvent(param) != net::FD_READ) return;
                std::uint8_t buffer[65536];
                long n = net::Receive(a, buffer, sizeof buffer);
                if (n > 0) channelBytes[channel].insert(channelBytes[channel].end(), buffer, buffer + n);
            }, 9003, net::FD_READ | net::FD_CLOSE);
        }, 9004, net::FD_ACCEPT);
    }
    // Stays true after the PC closes its end, because the socket is kept in the map until the
    // destructor.
    bool ChannelConnected(unsigned channel) const { return channelSockets_.count(channel) > 0; }
    // Returns only when all bytes are taken. While the socket accepts nothing, events are
    // dispatched so that a reader in the same process can make room. The channel must be
    // connected, or at() throws.
    void WriteChannel(unsigned channel, const Bytes& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            long n = net::Send(channelSockets_.at(channel), bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else net::DispatchSocketEvents(1);
        }
    }

    std::string address_;
    std::uint16_t linkPort = 0;
    std::vector<Bytes> datagrams;
    int accepted = 0;
    std::unique_ptr<CStandInPhysical> physical;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CRecordingTransport> queueChannel;  // channel 27
    std::unique_ptr<CRecordingTransport> startup;       // channel 0
    std::unique_ptr<StandInOperation> op;               // channel 26
    std::map<unsigned, Bytes> channelBytes;
    // When set, what speaks for the unit on each accepted connection's data link, in place of
    // the recording channels (a simulated unit, say).
    std::function<std::shared_ptr<void>(CCommDataLink&)> makePeer;
    std::function<void()> beforePeerGoes;
    // A shared_ptr to void still destroys the object by its real type, so makePeer may return
    // anything.
    std::shared_ptr<void> peer;

private:
    net::SocketHandle Listen(std::uint16_t port) {
        net::SocketHandle s = net::OpenTcpSocket();
        EXPECT_TRUE(net::Bind(s, address_, port)) << address_ << ":" << port;
        EXPECT_TRUE(net::Listen(s, 4));
        return s;
    }
    void OnDatagram() {
        std::uint8_t buffer[64];
        std::uint32_t from;
        std::uint16_t port;
        // An empty datagram is recorded too, as an empty entry.
        long n = net::ReceiveFrom(udp_, buffer, sizeof buffer, from, port);
        if (n >= 0) datagrams.emplace_back(buffer, buffer + n);
    }
    void OnAccept() {
        net::SocketHandle s = net::Accept(listener_);
        if (s == net::kInvalidSocket) return;
        ++accepted;
        // The hook runs while the old peer and its link still exist. They then go before the new
        // physical layer is assigned, as that assignment destroys the one the old link refers to.
        if (peer && beforePeerGoes) beforePeerGoes();
        peer.reset();
        op.reset();
        startup.reset();
        queueChannel.reset();
        link.reset();
        physical = std::make_unique<CStandInPhysical>(s);
        link = std::make_unique<CCommDataLink>(*physical);
        if (makePeer) {
            peer = makePeer(*link);
            return;
        }
        queueChannel = std::make_unique<CRecordingTransport>(link.get(), 27);
        startup = std::make_unique<CRecordingTransport>(link.get(), 0);
        op = std::make_unique<StandInOperation>(link.get());
    }

    net::SocketHandle udp_ = net::kInvalidSocket;
    net::SocketHandle listener_ = net::kInvalidSocket;
    std::map<unsigned, net::SocketHandle> channelListeners_, channelSockets_;
    CCommPhysicalTCP::SAssignmentTarget previousTarget_;
};

} // namespace linktest
