/*
 * Runs CTCPTermFE against real loopback sockets while its timers follow the stepped clock. Pump
 * delivers socket events and moves virtual time on only when none come, so waiting seconds for a
 * reconnect costs little real time. The fixture plays the peer: Listen installs handlers that keep
 * the newest connection in peer_ and gather its bytes in received_, and the tests compare these
 * with what an Observer counted.
 */
#include "StandInUnit.h"

#include "link/CTCPTermFE.h"

#include <memory>

namespace {

using namespace linktest;

class Observer : public CTCPTermFE::CObserver {
public:
    void OnTermData(const std::uint8_t* begin, const std::uint8_t* end) override { data.insert(data.end(), begin, end); }
    void OnTermConnected() override { ++connected; }
    void OnTermClosed() override { ++closed; }
    Bytes data;
    int connected = 0, closed = 0;
};

class ChannelSocket : public LinkClockTest {
protected:
    template <class Done>
    bool Pump(Done done, std::uint32_t virtualLimit = 20000) { return PumpSockets(done, virtualLimit); }
    // Accepts one connection on `port` and keeps it; counts the connections accepted.
    void Listen(std::uint16_t port) {
        listener_ = net::OpenTcpSocket();
        ASSERT_TRUE(net::Bind(listener_, address_, port));
        ASSERT_TRUE(net::Listen(listener_, 4));
        net::AsyncSelect(listener_, [this](unsigned, net::SocketHandle l, std::uint32_t) {
            net::SocketHandle s = net::Accept(l);
            if (s == net::kInvalidSocket) return;
            ++accepted_;
            // A reconnect replaces the older connection, so no earlier handle is left open.
            if (peer_ != net::kInvalidSocket) net::CloseSocket(peer_);
            peer_ = s;
            net::AsyncSelect(s, [this](unsigned, net::SocketHandle a, std::uint32_t p) {
                // A close by the other end is ignored here; the handle stays in peer_ until the
                // next accept or TearDown.
                if (net::SelectEvent(p) != net::FD_READ) return;
                std::uint8_t buffer[4096];
                long n = net::Receive(a, buffer, sizeof buffer);
                if (n > 0) received_.insert(received_.end(), buffer, buffer + n);
            }, 9100, net::FD_READ | net::FD_CLOSE);
        }, 9101, net::FD_ACCEPT);
    }
    // The handlers capture this fixture, so the sockets are closed while it still exists.
    void TearDown() override {
        if (peer_ != net::kInvalidSocket) net::CloseSocket(peer_);
        if (listener_ != net::kInvalidSocket) net::CloseSocket(listener_);
    }

    std::string address_ = UniqueLoopback();
    net::SocketHandle listener_ = net::kInvalidSocket, peer_ = net::kInvalidSocket;
    int accepted_ = 0;
    Bytes received_;
};

TEST_F(ChannelSocket, MessageNumbersAreTheLowestFreeAndTheTwentyFirstShares1164) {
    std::vector<std::unique_ptr<CTCPTermFE>> sockets;
    for (int i = 0; i < 22; ++i) sockets.push_back(std::make_unique<CTCPTermFE>(CStr(u"127.0.0.1"), 1, 0));
    for (unsigned i = 0; i < 20; ++i) EXPECT_EQ(sockets[i]->GetMessageNumber(), 1144 + i);
    EXPECT_EQ(sockets[20]->GetMessageNumber(), 1164u);
    EXPECT_EQ(sockets[21]->GetMessageNumber(), 1164u);
    sockets[5].reset();
    sockets[3].reset();
    // Sockets 5 and 3 had held 1149 and 1147; the lower of the two is handed out first.
    EXPECT_EQ(CTCPTermFE(CStr(u"127.0.0.1"), 1, 0).GetMessageNumber(), 1147u);
}

TEST_F(ChannelSocket, BlocksWrittenBeforeTheConnectAreSentInOrderAfterIt) {
    Listen(51026);
    CTCPTermFE socket(CStr::FromUtf8(address_), 51026, 0);
    Observer observer;
    socket.AddObserver(&observer);
    socket.Write({1, 2, 3});
    socket.Write({});
    // An empty block counts as a pending write too, though it adds no bytes to the stream.
    socket.Write({4, 5});
    EXPECT_EQ(socket.GetPendingWriteCount(), 3u);
    socket.Connect();
    ASSERT_TRUE(Pump([&] { return received_.size() == 5; }));
    EXPECT_EQ(received_, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(observer.connected, 1);
    Observer late;
    socket.AddObserver(&late);
    EXPECT_EQ(late.connected, 1) << "an observer added to an open socket hears of it at once";
    socket.RemoveObserver(&late);

    static const char kHello[] = "hello";
    net::Send(peer_, kHello, 5);
    ASSERT_TRUE(Pump([&] { return observer.data.size() == 5; }));
}

TEST_F(ChannelSocket, PeerCloseIsReportedAndTheSocketConnectsAgainOnItsTimer) {
    Listen(51027);
    CTCPTermFE socket(CStr::FromUtf8(address_), 51027, 0);
    Observer observer;
    socket.AddObserver(&observer);
    socket.Connect();
    ASSERT_TRUE(Pump([&] { return observer.connected == 1 && accepted_ == 1; }));
    net::CloseSocket(peer_);
    // Forgetting the handle keeps TearDown and the next accept from closing it a second time.
    peer_ = net::kInvalidSocket;
    ASSERT_TRUE(Pump([&] { return observer.closed == 1; }));
    EXPECT_FALSE(socket.IsConnected());
    // No new connect until the timer: the socket does not spin on a peer that keeps refusing.
    net::DispatchSocketEvents(20);
    // The dispatch alone moves no virtual time, so the reconnect timer cannot have fired yet.
    EXPECT_EQ(accepted_, 1);
    // The extra 500 ms leave room for the 100 ms ticks and for the connect itself.
    ASSERT_TRUE(Pump([&] { return observer.connected == 2 && accepted_ == 2; }, CTCPTermFE::kConnectInterval + 500));
}

TEST_F(ChannelSocket, RefusedConnectsRetryOncePerSecondAndLogNothing) {
    CTCPTermFE socket(CStr::FromUtf8(address_), 51028, 0);  // nobody listens
    Observer observer;
    socket.AddObserver(&observer);
    socket.Connect();
    // The condition is never true, so this simply lets about five seconds of virtual time pass.
    Pump([] { return false; }, 5000);
    EXPECT_EQ(observer.connected, 0);
    // A refused connect is reported as closed, which makes this a count of the attempts.
    EXPECT_GE(observer.closed, 3) << "it keeps trying";
    EXPECT_LE(observer.closed, 7) << "about one attempt per second, not a spin";
    EXPECT_TRUE(PendingLogEntries().empty());
}

} // namespace
