// Socket events carried by the program's own message loop (ui::Application), with nothing
// dispatching them by hand: they must arrive, wake a blocked loop, and never make it spin.

#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"
#include "platform/sys/ThreadTimer.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Event {
    unsigned message;
    net::SocketHandle socket;
    std::uint32_t event;
    int error;
};

constexpr unsigned kListenerMessage = 1301, kClientMessage = 1302, kServerMessage = 1303;

class SocketLoop : public ::testing::Test {
protected:
    SocketLoop() : app_(ui::Application::Instance()) { app_.SetIdleHandler(nullptr); }
    ~SocketLoop() override {
        for (net::SocketHandle s : {client_, server_, listener_})
            if (s != net::kInvalidSocket) net::CloseSocket(s);
        app_.SetIdleHandler(nullptr);
        app_.SetExceptionHandler([](const std::string& what) { std::fprintf(stderr, "loop guard: %s\n", what.c_str()); });
        app_.ProcessPending();
    }

    // Runs the loop until `done` answers true or `ms` of real time have passed; answers the
    // number of turns it made. A thread timer wakes the loop just after the end, since a loop
    // with nothing to do blocks (the tick count it runs by is whole milliseconds).
    template <class Done>
    int RunFor(Done done, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        const unsigned wake = sys::SetThreadTimer(static_cast<unsigned>(ms) + 5, [] {});
        int turns = 0;
        app_.RunModalLoop([&] {
            ++turns;
            return done() || Clock::now() >= end;
        });
        sys::KillThreadTimer(wake);
        return turns;
    }

    net::SocketEventTarget Recorder() {
        return [this](unsigned message, net::SocketHandle socket, std::uint32_t param) {
            events_.push_back(Event{message, socket, net::SelectEvent(param), net::SelectError(param)});
            timeline_.push_back("E");
            if (onEvent_) onEvent_(events_.back());
        };
    }
    std::vector<std::uint32_t> EventsOf(net::SocketHandle socket, unsigned message) const {
        std::vector<std::uint32_t> seen;
        for (const Event& e : events_)
            if (e.socket == socket) {
                EXPECT_EQ(e.message, message);
                EXPECT_EQ(e.error, 0);
                seen.push_back(e.event);
            }
        return seen;
    }
    int Count(net::SocketHandle socket, std::uint32_t event) const {
        int n = 0;
        for (const Event& e : events_) n += e.socket == socket && e.event == event;
        return n;
    }

    // A loopback connection made through the loop: the listener's accept event accepts, and the
    // accepted socket is selected for `serverEvents`.
    void ConnectPair(std::uint32_t serverEvents) {
        listener_ = net::OpenTcpSocket();
        ASSERT_TRUE(net::Bind(listener_, "127.0.0.1", 0));
        ASSERT_TRUE(net::Listen(listener_, 4));
        acceptTarget_ = [this, serverEvents](const Event& e) {
            if (e.socket != listener_ || e.event != net::FD_ACCEPT) return;
            server_ = net::Accept(listener_);
            ASSERT_NE(server_, net::kInvalidSocket);
            ASSERT_TRUE(net::AsyncSelect(server_, Recorder(), kServerMessage, serverEvents));
        };
        ASSERT_TRUE(net::AsyncSelect(listener_, Recorder(), kListenerMessage, net::FD_ACCEPT));
        client_ = net::OpenTcpSocket();
        ASSERT_TRUE(net::AsyncSelect(client_, Recorder(), kClientMessage,
                                     net::FD_READ | net::FD_WRITE | net::FD_CONNECT | net::FD_CLOSE));
        EXPECT_FALSE(net::Connect(client_, "127.0.0.1", net::LocalPort(listener_)));
        EXPECT_EQ(net::LastSocketError(), net::kErrorWouldBlock);
    }

    ui::Application& app_;
    net::SocketHandle listener_ = net::kInvalidSocket, client_ = net::kInvalidSocket, server_ = net::kInvalidSocket;
    std::vector<Event> events_;
    std::vector<std::string> timeline_;  // "E" an event, "I<n>" an idle pass with count n
    std::function<void(const Event&)> onEvent_, acceptTarget_;
};

TEST_F(SocketLoop, ConnectAcceptReadWriteAndCloseArriveAsTheirMessages) {
    std::string serverGot, clientGot;
    onEvent_ = [&](const Event& e) {
        acceptTarget_(e);
        char buffer[16];
        if (e.socket == client_ && e.event == net::FD_WRITE) {
            EXPECT_EQ(net::Send(client_, "ping", 4), 4);
        }
        if (e.socket == server_ && e.event == net::FD_READ) {
            long n = net::Receive(server_, buffer, sizeof buffer);
            serverGot.append(buffer, static_cast<std::size_t>(std::max(n, 0L)));
            EXPECT_EQ(net::Send(server_, "pong", 4), 4);
        }
        if (e.socket == client_ && e.event == net::FD_READ) {
            long n = net::Receive(client_, buffer, sizeof buffer);
            clientGot.append(buffer, static_cast<std::size_t>(std::max(n, 0L)));
            net::CloseSocket(client_);
            client_ = net::kInvalidSocket;
        }
    };
    app_.SetIdleHandler([&](long count) {
        timeline_.push_back("I" + std::to_string(count));
        return false;
    });
    ConnectPair(net::FD_READ | net::FD_WRITE | net::FD_CLOSE);
    const net::SocketHandle client = client_;
    RunFor([&] { return !events_.empty() && events_.back().event == net::FD_CLOSE; }, 5000);

    EXPECT_EQ(EventsOf(listener_, kListenerMessage), (std::vector<std::uint32_t>{net::FD_ACCEPT}));
    EXPECT_EQ(EventsOf(client, kClientMessage), (std::vector<std::uint32_t>{net::FD_CONNECT, net::FD_WRITE, net::FD_READ}));
    // The accepted socket's first write event and the ping may be ready in the same turn.
    std::vector<std::uint32_t> server = EventsOf(server_, kServerMessage);
    ASSERT_EQ(server.size(), 3u);
    EXPECT_EQ(server.back(), net::FD_CLOSE);
    std::sort(server.begin(), server.end() - 1);
    EXPECT_EQ(server, (std::vector<std::uint32_t>{net::FD_READ, net::FD_WRITE, net::FD_CLOSE}));
    EXPECT_EQ(serverGot, "ping");
    EXPECT_EQ(clientGot, "pong");
    // The server's end stays open after its peer closed: readable for ever at end of stream,
    // with nothing more to deliver, so it must not keep the loop awake.
    EXPECT_LE(RunFor([] { return false; }, 300), 30);
    EXPECT_EQ(Count(server_, net::FD_CLOSE), 1);
    // Each event counts as a message: the idle count starts again and an idle pass follows.
    RunFor([&] { return timeline_.back() != "E"; }, 1000);
    for (std::size_t i = 0; i < timeline_.size(); ++i) {
        if (timeline_[i] != "E") continue;
        std::size_t next = i;
        while (next < timeline_.size() && timeline_[next] == "E") ++next;
        ASSERT_LT(next, timeline_.size());
        EXPECT_EQ(timeline_[next], "I0") << "after event " << i;
    }
}

TEST_F(SocketLoop, ReadEventWakesALoopBlockedInPumpMessage) {
    onEvent_ = [&](const Event& e) { acceptTarget_(e); };
    ConnectPair(net::FD_READ | net::FD_CLOSE);
    RunFor([&] { return server_ != net::kInvalidSocket && Count(client_, net::FD_WRITE) == 1; }, 5000);
    ASSERT_NE(server_, net::kInvalidSocket);
    ASSERT_TRUE(net::AsyncSelect(client_, nullptr, 0, 0));  // the peer's end is the writer thread's now

    // Only the read can end the wait: the safety timer is far beyond it.
    const unsigned safety = sys::SetThreadTimer(4000, [] {});
    const auto start = Clock::now();
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        net::Send(client_, "x", 1);
    });
    int turns = 0;
    while (Count(server_, net::FD_READ) == 0 && Clock::now() - start < std::chrono::seconds(6)) {
        app_.PumpMessage();
        ++turns;
    }
    const auto waited = Clock::now() - start;
    writer.join();
    sys::KillThreadTimer(safety);
    EXPECT_EQ(Count(server_, net::FD_READ), 1);
    EXPECT_LT(waited, std::chrono::milliseconds(3000)) << "woken by the timer, not by the read";
    EXPECT_LE(turns, 20) << "the loop spun while it waited";
}

TEST_F(SocketLoop, IdleConnectedSocketsLetTheLoopSleep) {
    onEvent_ = [&](const Event& e) { acceptTarget_(e); };
    ConnectPair(net::FD_READ | net::FD_WRITE | net::FD_CLOSE);
    RunFor([&] { return Count(server_, net::FD_WRITE) == 1 && Count(client_, net::FD_WRITE) == 1; }, 5000);
    ASSERT_EQ(Count(client_, net::FD_CONNECT), 1);
    const std::size_t before = events_.size();
    // Both ends armed for read and close, neither for write: nothing to deliver for 300 ms.
    // A loop that spun would turn thousands of times.
    const int turns = RunFor([] { return false; }, 300);
    EXPECT_LE(turns, 30);
    EXPECT_EQ(events_.size(), before);
}

TEST_F(SocketLoop, DisarmedReadNeitherSpinsNorIsLostAndItsTargetRunsUnderTheGuard) {
    std::vector<std::string> caught;
    app_.SetExceptionHandler([&](const std::string& what) { caught.push_back(what); });
    onEvent_ = [&](const Event& e) {
        acceptTarget_(e);
        // Leaves the bytes unread, so the read stays disarmed.
        if (e.socket == server_ && e.event == net::FD_READ) throw std::runtime_error("target failed");
    };
    ConnectPair(net::FD_READ | net::FD_CLOSE);
    RunFor([&] { return server_ != net::kInvalidSocket && Count(client_, net::FD_WRITE) == 1; }, 5000);
    ASSERT_EQ(net::Send(client_, "abcd", 4), 4);
    RunFor([&] { return Count(server_, net::FD_READ) == 1; }, 5000);
    ASSERT_EQ(Count(server_, net::FD_READ), 1);
    EXPECT_EQ(caught, std::vector<std::string>{"target failed"});

    const int turns = RunFor([] { return false; }, 300);
    EXPECT_LE(turns, 30) << "a disarmed read kept waking the loop";
    EXPECT_EQ(Count(server_, net::FD_READ), 1);

    // Reading part of the bytes re-arms the read, and the rest is announced again.
    char byte;
    ASSERT_EQ(net::Receive(server_, &byte, 1), 1);
    RunFor([&] { return Count(server_, net::FD_READ) == 2; }, 5000);
    EXPECT_EQ(Count(server_, net::FD_READ), 2);
}

} // namespace
