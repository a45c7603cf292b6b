#pragma once
// Test kit of the link: a stepped clock with its own timers and message log, an in-memory pair
// of physical layers with fault injection, and a transport that records what it is given.

#include "link/CCommDataLink.h"
#include "link/CCommPhysical.h"
#include "link/CCommTransport.h"
#include "link/CComDVLOpDemoBase.h"
#include "link/LinkFrame.h"

#include "foundation/CSoftTimer.h"
#include "foundation/LogDispatch.h"
#include "platform/net/SocketEvents.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
    return b;
}

// How the program's loop moves on in a test when a turn of it finds nothing to do.
struct LoopPace {
    std::uint32_t step = 100;  // virtual milliseconds per idle turn
    int realSeconds = 20;      // the most real time the loop may take
    // Loopback traffic: an idle turn first waits 2 ms (a busy machine may be slow to move it)
    // and only the next idle turn moves virtual time on.
    bool napWhenIdle = false;
};

// Runs the program's own message loop until `done`, `virtualLimit` ms of virtual time or the
// pace's real-time limit; `advance(ms)` moves the test's clock and its timers on.
template <class Done, class Advance>
bool PumpProgramLoop(Done done, Advance advance, std::uint32_t virtualLimit, LoopPace pace = {}) {
    ui::Application& app = ui::Application::Instance();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(pace.realSeconds);
    std::uint32_t elapsed = 0;
    app.SetIdleHandler([&](long count) {
        if (pace.napWhenIdle && count % 2 == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (count > 0) {
            advance(pace.step);
            elapsed += pace.step;
        }
        return true;
    });
    bool finished = false;
    app.RunModalLoop([&] {
        finished = done();
        return finished || elapsed > virtualLimit || std::chrono::steady_clock::now() > end;
    });
    app.SetIdleHandler(nullptr);
    return finished;
}

// A stepped clock driving fresh software timers, and a fresh message log.
class LinkClockTest : public ::testing::Test {
protected:
    // Moves virtual time on in 100 ms ticks, running the timers.
    void Step(std::uint32_t ms = CSoftTimer::kTickInterval) {
        for (std::uint32_t done = 0; done < ms; done += CSoftTimer::kTickInterval) {
            clock_.Advance(CSoftTimer::kTickInterval);
            sys::RunDueThreadTimers();
        }
    }
    // Delivers socket events and, when none come, moves virtual time on, until `done` or
    // `virtualLimit` ms of virtual time (and at most ten seconds of real time) have passed.
    template <class Done>
    bool PumpSockets(Done done, std::uint32_t virtualLimit) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::uint32_t elapsed = 0;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || elapsed > virtualLimit) return false;
            if (net::DispatchSocketEvents(2) == 0) {
                Step();
                elapsed += CSoftTimer::kTickInterval;
            }
        }
        return true;
    }
    // The same through the program's own message loop, which carries the socket events.
    template <class Done>
    bool PumpLoop(Done done, std::uint32_t virtualLimit) {
        return PumpProgramLoop(done, [this](std::uint32_t ms) { Step(ms); }, virtualLimit, {.realSeconds = 10, .napWhenIdle = true});
    }
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> texts;
        for (const SLogEntry& e : PendingLogEntries()) texts.push_back(e.text.ToUtf8());
        return texts;
    }
    bool LogContains(const std::string& part) const {
        for (const std::string& t : LogTexts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    sys::SteppedClock clock_{100000};
    sys::ScopedClock useClock_{clock_};
    sys::ScopedThreadTimers threadTimers_;
    CScopedSoftTimerList timers_;
    ScopedMessageLog log_;
};

// Sets the process-wide retransmission interval for a scope.
class ScopedRetransmitInterval {
public:
    explicit ScopedRetransmitInterval(unsigned milliseconds) : m_before(CCommDataLink::GetRetransmitInterval()) {
        CCommDataLink::SetRetransmitInterval(milliseconds);
    }
    ~ScopedRetransmitInterval() { CCommDataLink::SetRetransmitInterval(m_before); }
    ScopedRetransmitInterval(const ScopedRetransmitInterval&) = delete;
    ScopedRetransmitInterval& operator=(const ScopedRetransmitInterval&) = delete;

private:
    unsigned m_before;
};

// One end of an in-memory link. Frames a Send hands over reach the peer's inbox through the
// fault filter; the send completes on the next Run round, inside Send (as over TCP), or never.
class CPairPhysical : public CCommPhysical {
public:
    using Filter = std::function<void(Bytes frame, std::deque<Bytes>& peerInbox)>;
    enum class Completion {
        NextRound,
        AtOnce,
        Never,  // a peer that stopped reading: the frame neither arrives nor completes
    };

    CPairPhysical(bool reliable, bool compressionOff, bool local = true)
        : m_reliable(reliable), m_compressionOff(compressionOff), m_local(local) {}

    static void Connect(CPairPhysical& a, CPairPhysical& b) {
        a.m_peer = &b;
        b.m_peer = &a;
    }

    bool IsCompressionOff() const override { return m_compressionOff; }
    bool IsReliable() const override { return m_reliable; }
    bool IsLocal() const override { return m_local; }
    void Send(const std::uint8_t* p1, std::size_t l1, const std::uint8_t* p2, std::size_t l2, const std::uint8_t* p3,
              std::size_t l3) override {
        Bytes body;
        for (auto [p, l] : {std::pair{p1, l1}, std::pair{p2, l2}, std::pair{p3, l3}})
            if (l) body.insert(body.end(), p, p + l);
        EXPECT_LE(body.size(), kMaxFrameBody);
        EXPECT_FALSE(m_sending) << "a second frame before the first completed";
        sent.push_back(body);
        sentAt.push_back(sys::CurrentClock().TickCount());
        m_sending = true;
        if (!m_peer || completion == Completion::Never) return;
        if (filter) filter(std::move(body), m_peer->inbox);
        else m_peer->inbox.push_back(std::move(body));
        if (completion == Completion::AtOnce) {
            m_sending = false;
            NotifySendComplete();
        }
    }
    void CancelSend() override { m_sending = false; }
    void Restart() override { ++restarts; }

    // One round: completes this end's send, then hands one waiting frame to the ring.
    bool Round() {
        bool progress = false;
        if (m_sending && completion == Completion::NextRound) {
            m_sending = false;
            NotifySendComplete();
            progress = true;
        }
        if (!inbox.empty()) {
            std::uint8_t* buffer = ClaimWriteBuffer();
            if (buffer) {
                Bytes frame = std::move(inbox.front());
                inbox.pop_front();
                std::memcpy(buffer, frame.data(), std::min(frame.size(), kMaxFrameBody));
                CommitWriteBuffer(static_cast<std::uint16_t>(std::min(frame.size(), kMaxFrameBody)));
                progress = true;
            }
        }
        return progress;
    }
    bool IsSending() const { return m_sending; }

    std::vector<Bytes> sent;
    std::vector<std::uint32_t> sentAt;  // tick count of each send
    std::deque<Bytes> inbox;
    Filter filter;
    Completion completion = Completion::NextRound;
    int restarts = 0;

private:
    bool m_reliable, m_compressionOff, m_local;
    bool m_sending = false;
    CPairPhysical* m_peer = nullptr;
};

// Runs both ends until nothing moves (or `limit` rounds).
inline void Run(CPairPhysical& a, CPairPhysical& b, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
        bool progress = a.Round();
        progress = b.Round() || progress;
        if (!progress) return;
    }
}

struct SReceived {
    std::uint8_t id;
    Bytes payload;
    bool hadBuffer;
};

// A transport that copies what it sends, records what it receives and what it gets back.
class CRecordingTransport : public CCommTransport {
public:
    CRecordingTransport(CCommDataLink* link, int channel, bool connectNow = false)
        : CCommTransport(link, channel, connectNow) {}

    bool SendCopy(std::uint8_t id, const Bytes& payload) {
        m_out.push_back(payload);
        return Send(id, m_out.back().empty() ? nullptr : m_out.back().data(), static_cast<std::uint32_t>(payload.size()));
    }
    void OnMessageSent(std::uint8_t id, const std::uint8_t*, std::uint32_t) override { sentIds.push_back(id); }
    void OnMessageAborted(std::uint8_t id, const std::uint8_t*, std::uint32_t) override { abortedIds.push_back(id); }
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override {
        if (id == unknownId) return nullptr;
        ++allocations;
        largestAllocation = std::max(largestAllocation, size);
        m_in = Bytes(size);
        return m_in.data();
    }
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override {
        received.push_back(SReceived{id, buffer ? Bytes(buffer, buffer + size) : Bytes(), buffer != nullptr});
    }
    void OnReceiveLost(std::uint8_t id, std::uint8_t*, std::uint32_t) override { lostIds.push_back(id); }
    void OnUnbufferedData(std::uint8_t, const std::uint8_t*, std::uint32_t length) override { unbuffered += length; }
    void OnLinkReset() override {
        ++resets;
        CCommTransport::OnLinkReset();
    }
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override {
        return maxReceive ? maxReceive : CCommTransport::GetMaxReceiveSize(id);
    }

    std::vector<std::uint8_t> sentIds, abortedIds, lostIds;
    std::vector<SReceived> received;
    int allocations = 0;
    std::uint32_t largestAllocation = 0;
    std::size_t unbuffered = 0;
    int resets = 0;
    int unknownId = -1;
    std::uint32_t maxReceive = 0;

private:
    std::list<Bytes> m_out;
    Bytes m_in;
};

// The unit's side answers every request that expects an answer, tagging it with a counter.
class StandInOperation : public CComDVLOpDemoBase {
public:
    using CComDVLOpDemoBase::CComDVLOpDemoBase;
    void Answer(std::uint8_t id) {
        Bytes payload(id == 101 ? CComDVLOpFE::kRecordSize : CComDVLOpFE::kStatusSize, ++tag);
        if (id == 101) SendAnswer101(payload.data());
        else SendAnswer107(payload.data());
    }
    void OnRequest0() override { requests.push_back(0); }
    void OnRequest1(const std::uint8_t*) override { requests.push_back(1); }
    void OnRequest2(const std::uint8_t*) override { requests.push_back(2); }
    void OnRequest3() override { requests.push_back(3); }
    void OnRequest4(const std::uint8_t*) override { requests.push_back(4); }
    void OnRequest5(const std::uint8_t*) override { requests.push_back(5); }
    void OnRequest6(const std::uint8_t*) override { requests.push_back(6); }
    void OnRequest7() override { requests.push_back(7); }
    void OnRequest8() override { requests.push_back(8); }
    void OnRequest9() override { requests.push_back(9); }
    void OnRequest10(const std::uint8_t*) override { requests.push_back(10); }
    void OnRequest11(const std::uint8_t*) override { requests.push_back(11); }
    void OnRequest12(const std::uint8_t*) override { requests.push_back(12); }
    void OnRequest13(const std::uint8_t* p) override { requests.push_back(100 + ReadLong(p)); }
    void OnRequest14(const std::uint8_t*) override { requests.push_back(14); }
    void OnRequest15(const std::uint8_t*) override { requests.push_back(15); }
    void OnRequest16(const std::uint8_t*) override { requests.push_back(16); }
    std::vector<unsigned> requests;
    std::uint8_t tag = 0;
};

} // namespace linktest
