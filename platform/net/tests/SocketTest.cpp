/*
 * Exercises error mapping, address parsing, event delivery over loopback and a replaceable
 * neighbour flush. The event tests select sockets with a recording target, make a socket call,
 * then pump the dispatcher by hand until the expected event is in the shared list. Sockets opened
 * through the fixture's helpers are closed when the test ends, whether it passed or stopped at a
 * failed assertion.
 */
#include "platform/net/Neighbour.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct SocketEvent {
    unsigned message;
    net::SocketHandle socket;
    std::uint32_t event;
    int error;
    // Set once a wait has matched this event, so a second wait for the same kind needs a fresh
    // delivery.
    bool taken = false;
};

class SocketEvents : public ::testing::Test {
protected:
    // The returned target captures the fixture, so it must not be called after the fixture is
    // gone. TearDown closes the kept sockets, which also ends their delivery.
    net::SocketEventTarget Target() {
        return [this](unsigned message, net::SocketHandle socket, std::uint32_t param) {
            events_.push_back(SocketEvent{message, socket, net::SelectEvent(param), net::SelectError(param)});
        };
    }
    // Delivers events until one of `event` arrives for `socket` (or two seconds pass).
    bool WaitFor(net::SocketHandle socket, std::uint32_t event, int* error = nullptr) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            net::DispatchSocketEvents(10);
            // The whole list is searched, not just the newest entries: one dispatch may deliver
            // several events, and one that came while another was awaited still counts.
            for (SocketEvent& e : events_) {
                if (!e.taken && e.socket == socket && e.event == event) {
                    e.taken = true;
                    if (error) *error = e.error;
                    return true;
                }
            }
        }
        return false;
    }
    void TearDown() override {
        for (net::SocketHandle s : open_) net::CloseSocket(s);
    }
    // Registers the handle for closing in TearDown. A test that closes such a socket itself must
    // take it out of the list, or it would be closed twice.
    net::SocketHandle Keep(net::SocketHandle s) {
        EXPECT_NE(s, net::kInvalidSocket);
        open_.push_back(s);
        return s;
    }
    // A listener on an ephemeral loopback port.
    net::SocketHandle Listener(std::uint16_t& port) {
        net::SocketHandle listener = Keep(net::OpenTcpSocket());
        // Port 0 lets the system pick a free port, so the number can be read back only after the
        // bind.
        EXPECT_TRUE(net::Bind(listener, "127.0.0.1", 0));
        EXPECT_TRUE(net::Listen(listener, 4));
        port = net::LocalPort(listener);
        return listener;
    }

    std::vector<SocketEvent> events_;
    std::vector<net::SocketHandle> open_;
};

TEST(SocketErrors, ErrnoMapsToTheWinsockNumbers) {
    struct Case {
        int error;
        int socketError;
    };
    // Different errno values may share one number, as ECONNRESET and EPIPE do with 10054. ENOENT
    // stands for the values without a mapping, which come back unchanged.
    for (Case c : {Case{EWOULDBLOCK, 10035}, Case{EINPROGRESS, 10036}, Case{ECONNRESET, 10054},
                   Case{EPIPE, 10054}, Case{ECONNREFUSED, 10061}, Case{EADDRINUSE, 10048},
                   Case{ETIMEDOUT, 10060}, Case{EPERM, 10013}, Case{ENOENT, ENOENT}})
        EXPECT_EQ(net::SocketErrorFromErrno(c.error), c.socketError) << c.error;
}

TEST(SocketAddresses, OnlyFourDottedNumbersUpTo255Parse) {
    std::uint32_t a = 0;
    EXPECT_TRUE(net::ParseIPv4("192.168.77.101", a));
    // The first number lands in the top byte: 192, 168, 77, 101 are C0, A8, 4D, 65 in hex.
    EXPECT_EQ(a, 0xC0A84D65u);
    EXPECT_TRUE(net::ParseIPv4("0.0.0.0", a));
    EXPECT_EQ(a, 0u);
    for (const char* bad : {"", "unit", "1.2.3", "1.2.3.4.", "1.2.3.256", "1..2.3", "1.2.3.4x", " 1.2.3.4", "1234.1.1.1"})
        EXPECT_FALSE(net::ParseIPv4(bad, a)) << bad;
}

TEST_F(SocketEvents, ConnectWriteReadAndCloseArriveAsMessages) {
    std::uint16_t port = 0;
    net::SocketHandle listener = Listener(port);
    ASSERT_TRUE(net::AsyncSelect(listener, Target(), 2000, net::FD_ACCEPT));

    net::SocketHandle client = Keep(net::OpenTcpSocket());
    ASSERT_TRUE(net::AsyncSelect(client, Target(), 1125, net::FD_READ | net::FD_WRITE | net::FD_CONNECT | net::FD_CLOSE));
    bool immediate = net::Connect(client, "127.0.0.1", port);
    // A loopback connect may finish at once or still be under way. Both are accepted here, and the
    // connect event must follow in either case.
    if (!immediate) {
        ASSERT_EQ(net::LastSocketError(), net::kErrorWouldBlock);
    }
    int error = -1;
    ASSERT_TRUE(WaitFor(client, net::FD_CONNECT, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(events_.back().message, 1125u);
    ASSERT_TRUE(WaitFor(client, net::FD_WRITE));
    ASSERT_TRUE(WaitFor(listener, net::FD_ACCEPT));
    net::SocketHandle server = Keep(net::Accept(listener));
    EXPECT_TRUE(net::SetNoDelay(server, true));

    ASSERT_EQ(net::Send(server, "hello", 5), 5);
    ASSERT_TRUE(WaitFor(client, net::FD_READ));
    std::uint32_t available = 0;
    ASSERT_TRUE(net::AvailableBytes(client, available));
    EXPECT_EQ(available, 5u);
    // No second read event until the socket has been read from.
    std::size_t before = events_.size();
    // The five bytes are still unread, yet the read event stays disarmed until Receive is called,
    // so this dispatch must add nothing.
    net::DispatchSocketEvents(20);
    EXPECT_EQ(events_.size(), before);
    char buffer[8] = {};
    // Taking three of the five bytes re-enables the read event with "lo" still waiting, which is
    // what brings the second one.
    EXPECT_EQ(net::Receive(client, buffer, 3), 3);
    ASSERT_TRUE(WaitFor(client, net::FD_READ));  // two bytes remain
    EXPECT_EQ(net::Receive(client, buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "lo");

    net::CloseSocket(server);
    open_.erase(std::find(open_.begin(), open_.end(), server));
    ASSERT_TRUE(WaitFor(client, net::FD_CLOSE, &error));
    EXPECT_EQ(error, 0);
}

TEST_F(SocketEvents, RefusedConnectIsReportedOnceWithItsError) {
    std::uint16_t port = 0;
    {
        net::SocketHandle probe = net::OpenTcpSocket();
        ASSERT_TRUE(net::Bind(probe, "127.0.0.1", 0));
        port = net::LocalPort(probe);
        // Binding and closing yields a port number that was free a moment ago, so the connect
        // below should be refused.
        net::CloseSocket(probe);  // nobody listens on it now
    }
    net::SocketHandle client = Keep(net::OpenTcpSocket());
    ASSERT_TRUE(net::AsyncSelect(client, Target(), 1144, net::FD_READ | net::FD_WRITE | net::FD_CONNECT | net::FD_CLOSE));
    net::Connect(client, "127.0.0.1", port);
    int error = 0;
    ASSERT_TRUE(WaitFor(client, net::FD_CONNECT, &error));
    EXPECT_EQ(error, net::kErrorConnectionRefused);
    std::size_t before = events_.size();
    // The socket asked for read, write and close as well, but after the failed connect none of
    // them may follow.
    net::DispatchSocketEvents(20);
    EXPECT_EQ(events_.size(), before);
}

TEST_F(SocketEvents, DatagramReachesALoopbackReceiver) {
    net::SocketHandle receiver = Keep(net::OpenUdpSocket());
    ASSERT_TRUE(net::Bind(receiver, "127.0.0.1", 0));
    ASSERT_TRUE(net::AsyncSelect(receiver, Target(), 1200, net::FD_READ));
    net::SocketHandle sender = Keep(net::OpenUdpSocket());
    ASSERT_TRUE(net::SetBroadcast(sender, true));
    ASSERT_TRUE(net::Bind(sender, "", 0));
    ASSERT_EQ(net::SendTo(sender, "\x01\x02\x03", 3, "127.0.0.1", net::LocalPort(receiver)), 3);
    ASSERT_TRUE(WaitFor(receiver, net::FD_READ));
    unsigned char buffer[16];
    std::uint32_t from = 0;
    std::uint16_t fromPort = 0;
    ASSERT_EQ(net::ReceiveFrom(receiver, buffer, sizeof buffer, from, fromPort), 3);
    EXPECT_EQ(from, 0x7F000001u);
    EXPECT_EQ(fromPort, net::LocalPort(sender));
}

TEST(Neighbour, TheFlushActionIsASettingThatTestsReplace) {
    std::vector<std::string> flushed;
    {
        // The replacement lasts for this block. The list it writes to is declared outside, so it
        // outlives the replacement and can be checked afterwards.
        net::ScopedNeighbourFlush fake([&](const std::string& address) {
            flushed.push_back(address);
            return 0;
        });
        EXPECT_EQ(net::FlushNeighbourEntry("127.0.0.9"), 0);
    }
    EXPECT_EQ(flushed, std::vector<std::string>{"127.0.0.9"});
}

} // namespace
