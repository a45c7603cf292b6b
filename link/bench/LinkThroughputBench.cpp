// Messages per second and bytes per second of 1 KiB and 64 KiB messages through the whole link
// over loopback, in queue mode (chunks over the data link and the TCP layer; PC to unit, and unit
// to PC) and in direct mode (records on the channel's own socket), each as a ratio to the same
// bytes over a bare TCP socket pair measured in the same run.

#include "link/CCommDataLink.h"
#include "link/CCommPhysicalTCP.h"
#include "link/CCommTransport.h"
#include "link/LinkFrame.h"

#include "foundation/CSoftTimer.h"
#include "foundation/LogDispatch.h"
#include "platform/net/Neighbour.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"
#include "platform/sys/ThreadTimer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kBatch = 32;  // messages in flight per iteration (the transport queue holds 64)
const char* const kAddress = "127.0.0.2";

void Pass() {
    net::DispatchSocketEvents(0);
    sys::RunDueThreadTimers();
}

template <class Done>
void PumpUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end) Pass();
}

net::SocketHandle Listen(std::uint16_t port) {
    net::SocketHandle s = net::OpenTcpSocket();
    net::Bind(s, kAddress, port);
    net::Listen(s, 4);
    return s;
}

// The bare baseline: the same batch of bytes written on one end of a TCP pair and read on the
// other, in the same thread, through the same non-blocking calls.
double BareBytesPerSecond(std::size_t size) {
    static std::map<std::size_t, double> cache;
    if (cache.count(size)) return cache[size];
    net::SocketHandle listener = Listen(0);
    net::SocketHandle client = net::OpenTcpSocket();
    net::Connect(client, kAddress, net::LocalPort(listener));
    net::SocketHandle server = net::kInvalidSocket;
    while (server == net::kInvalidSocket) server = net::Accept(listener);
    net::SetNoDelay(client, true);
    const Bytes batch(size * kBatch, 0x5A);  // the same bytes, handed to the socket at once
    Bytes sink(256 * 1024);
    std::size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (elapsed() < 0.5) {
        std::size_t toSend = size * kBatch, sent = 0, received = 0;
        while (received < toSend) {
            if (sent < toSend) {
                long n = net::Send(client, batch.data() + sent, toSend - sent);
                if (n > 0) sent += static_cast<std::size_t>(n);
            }
            long n = net::Receive(server, sink.data(), sink.size());
            if (n > 0) received += static_cast<std::size_t>(n);
        }
        total += toSend;
    }
    const double rate = static_cast<double>(total) / elapsed();
    net::CloseSocket(client);
    net::CloseSocket(server);
    net::CloseSocket(listener);
    return cache[size] = rate;
}

// The unit's end of the link connection: length-framed bodies over the accepted socket. It
// writes the frames of one pump together, as the PC's layer does, so that the figures of the
// unit-to-PC direction show the PC's receiving.
class UnitPhysical : public CCommPhysical {
public:
    explicit UnitPhysical(net::SocketHandle s) : m_socket(s) {
        net::AsyncSelect(s, [this](unsigned, net::SocketHandle, std::uint32_t p) {
            if (net::SelectEvent(p) == net::FD_READ) Read();
            if (net::SelectEvent(p) == net::FD_WRITE) Flush();
        }, 9500, net::FD_READ | net::FD_WRITE | net::FD_CLOSE);
    }
    ~UnitPhysical() override { net::CloseSocket(m_socket); }
    bool IsCompressionOff() const override { return true; }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return true; }
    void Send(const std::uint8_t* p1, std::size_t l1, const std::uint8_t* p2, std::size_t l2, const std::uint8_t* p3,
              std::size_t l3) override {
        const std::size_t at = m_out.size();
        m_out.resize(at + 2);
        for (auto [p, l] : {std::pair{p1, l1}, std::pair{p2, l2}, std::pair{p3, l3}})
            if (l) m_out.insert(m_out.end(), p, p + l);
        WriteWord(m_out.data() + at, static_cast<std::uint16_t>(m_out.size() - at));
        if (!m_holding) Flush();
        NotifySendComplete();
    }
    void HoldSends() override { m_holding = true; }
    bool ReleaseSends() override {
        m_holding = false;
        Flush();
        return false;
    }
    void CancelSend() override {}

private:
    void Read() {
        // Reads as much per call as the bare receiver does, so the ratio measures the link.
        static std::uint8_t buffer[256 * 1024];
        long n = net::Receive(m_socket, buffer, sizeof buffer);
        if (n <= 0) return;
        m_in.insert(m_in.end(), buffer, buffer + n);
        std::size_t at = 0;
        while (m_in.size() - at >= 2) {
            std::size_t length = ReadWord(m_in.data() + at);
            if (m_in.size() - at < length) break;
            std::uint8_t* body = ClaimWriteBuffer();
            if (!body) break;
            std::memcpy(body, m_in.data() + at + 2, length - 2);
            at += length;
            CommitWriteBuffer(static_cast<std::uint16_t>(length - 2));
        }
        m_in.erase(m_in.begin(), m_in.begin() + static_cast<long>(at));
    }
    void Flush() {
        while (m_written < m_out.size()) {
            long n = net::Send(m_socket, m_out.data() + m_written, m_out.size() - m_written);
            if (n <= 0) return;  // the write event goes on
            m_written += static_cast<std::size_t>(n);
        }
        m_out.clear();
        m_written = 0;
    }
    net::SocketHandle m_socket;
    Bytes m_in, m_out;
    std::size_t m_written = 0;
    bool m_holding = false;
};

class CountingTransport : public CCommTransport {
public:
    using CCommTransport::CCommTransport;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) override {
        m_buffer.resize(size);
        return m_buffer.data();
    }
    void OnMessageReceived(std::uint8_t, std::uint8_t*, std::uint32_t size) override {
        ++received;
        bytes += size;
    }
    std::size_t received = 0, bytes = 0;

private:
    Bytes m_buffer;
};

// A PC link connected to a unit end, with a transport on channel 27 at both ends; in direct
// mode the unit end reads the PC's channel socket and feeds its transport the bytes.
struct Stack {
    explicit Stack(bool direct) {
        udp = net::OpenUdpSocket();  // soaks up the assignment datagram
        net::Bind(udp, kAddress, 0);
        CCommPhysicalTCP::SetAssignmentTarget({kAddress, net::LocalPort(udp), 0});
        listener = Listen(0);
        net::AsyncSelect(listener, [this](unsigned, net::SocketHandle l, std::uint32_t) {
            net::SocketHandle s = net::Accept(l);
            if (s == net::kInvalidSocket) return;
            unitPhysical = std::make_unique<UnitPhysical>(s);
            unitLink = std::make_unique<CCommDataLink>(*unitPhysical);
            unitChannel = std::make_unique<CountingTransport>(unitLink.get(), 27, false);
        }, 9501, net::FD_ACCEPT);
        if (direct) {
            channelListener = Listen(CCommTransport::kChannelPortBase + 27);
            net::AsyncSelect(channelListener, [this](unsigned, net::SocketHandle l, std::uint32_t) {
                channelSocket = net::Accept(l);
                net::AsyncSelect(channelSocket, [this](unsigned, net::SocketHandle s, std::uint32_t p) {
                    if (net::SelectEvent(p) != net::FD_READ || !unitChannel) return;
                    long n = net::Receive(s, buffer.data(), buffer.size());
                    if (n > 0) unitChannel->OnTermData(buffer.data(), buffer.data() + n);
                }, 9502, net::FD_READ | net::FD_CLOSE);
            }, 9503, net::FD_ACCEPT);
        }
        physical.SetUnitAddress("BE", "0001", kAddress, net::LocalPort(listener), "");
        physical.SendAddressAssignment();
        PumpUntil([&] { return physical.GetState() == CCommPhysicalTCP::StateConnected && unitChannel; });
        pcChannel = std::make_unique<CountingTransport>(&link, 27, direct);
        if (direct) PumpUntil([&] { return link.IsDirectMode(); });
    }
    ~Stack() {
        pcChannel.reset();
        unitChannel.reset();
        unitLink.reset();
        unitPhysical.reset();
        for (net::SocketHandle s : {channelSocket, channelListener, listener, udp})
            if (s != net::kInvalidSocket) net::CloseSocket(s);
    }

    net::ScopedNeighbourFlush noFlush{[](const std::string&) { return 0; }};
    net::SocketHandle udp = net::kInvalidSocket, listener = net::kInvalidSocket;
    net::SocketHandle channelListener = net::kInvalidSocket, channelSocket = net::kInvalidSocket;
    CCommPhysicalTCP physical{nullptr};
    CCommDataLink link{physical};
    std::unique_ptr<UnitPhysical> unitPhysical;
    std::unique_ptr<CCommDataLink> unitLink;
    std::unique_ptr<CountingTransport> unitChannel, pcChannel;
    Bytes buffer = Bytes(256 * 1024);
};

// Direct mode, or queue mode from the PC to the unit or back.
enum class Mode { Queue, Direct, QueueToPC };

void RunStack(benchmark::State& state, Mode mode) {
    const bool direct = mode == Mode::Direct;
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const double bare = BareBytesPerSecond(size);
    ScopedMessageLog log;
    CScopedSoftTimerList timers;
    Stack stack(direct);
    if (!stack.unitChannel || (direct && !stack.link.IsDirectMode())) {
        state.SkipWithError("the stand-in could not be connected");
        return;
    }
    const Bytes message(size, 0xA5);
    std::size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CountingTransport& from = mode == Mode::QueueToPC ? *stack.unitChannel : *stack.pcChannel;
        CountingTransport& to = mode == Mode::QueueToPC ? *stack.pcChannel : *stack.unitChannel;
        const std::size_t target = to.received + kBatch;
        for (int i = 0; i < kBatch; ++i) from.Send(1, message.data(), static_cast<std::uint32_t>(size));
        PumpUntil([&] { return to.received >= target; });
        total += size * kBatch;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kBatch);
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    state.counters["bare_MiB_per_s"] = bare / (1024.0 * 1024.0);
    state.counters["ratio_to_bare"] = seconds > 0 ? (static_cast<double>(total) / seconds) / bare : 0;
}

void BM_QueueMode(benchmark::State& state) { RunStack(state, Mode::Queue); }
void BM_DirectMode(benchmark::State& state) { RunStack(state, Mode::Direct); }
void BM_QueueModeToPC(benchmark::State& state) { RunStack(state, Mode::QueueToPC); }

BENCHMARK(BM_QueueMode)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectMode)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueueModeToPC)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
