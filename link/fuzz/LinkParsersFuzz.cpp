// Fuzz target over everything of the link that parses a peer's bytes: the data link's frames
// (CRC, control word, compression) over a layer that is or is not reliable, the transport's
// chunks and direct-mode records, the start-up, operation and manual channels' requests and
// answers, the schedule channel's answers 11 to 13 (also handed over whole, past the link's
// checks), and every request the simulated unit reads: scripts, degas programs, evacuate and
// backfill requests, manual commands, the firmware announcement and its chunks. The input is cut into frames by one length byte each; the first byte picks the mode.
//
// Built for libFuzzer with clang (scripts/fuzz), and by the tests as a fixed short run of
// generated inputs (LinkFuzzSmoke).

#include "link/CComDVLManFE.h"
#include "link/CComDVLOpDemoBase.h"
#include "link/CComDVLOpFE.h"
#include "link/CCommDataLink.h"
#include "link/CCommStartupFE.h"
#include "link/CCommTransport.h"
#include "link/PredictorCompression.h"
#include "link/CScrCommTransport.h"
#include "link/simulator/CDemoPhysical412.h"

#include "foundation/CSoftTimer.h"
#include "foundation/LogDispatch.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class FuzzPhysical : public CCommPhysical {
public:
    explicit FuzzPhysical(bool reliable) : m_reliable(reliable) {}
    bool IsCompressionOff() const override { return m_reliable; }
    bool IsReliable() const override { return m_reliable; }
    bool IsLocal() const override { return true; }
    void Send(const std::uint8_t*, std::size_t l1, const std::uint8_t*, std::size_t l2, const std::uint8_t*,
              std::size_t l3) override {
        if (l1 + l2 + l3 > kMaxFrameBody) __builtin_trap();
        m_sending = true;
    }
    void CancelSend() override { m_sending = false; }
    void Complete() {
        if (m_sending) {
            m_sending = false;
            NotifySendComplete();
        }
    }
    bool Deliver(const std::uint8_t* data, std::size_t length) {
        std::uint8_t* buffer = ClaimWriteBuffer();
        if (!buffer) return false;
        std::memcpy(buffer, data, length);
        CommitWriteBuffer(static_cast<std::uint16_t>(length));
        return true;
    }

private:
    bool m_reliable;
    bool m_sending = false;
};

class Sink : public CCommTransport {
public:
    Sink(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) override {
        if (size > GetMaxReceiveSize(0)) __builtin_trap();
        m_buffer.assign(size, 0);
        return m_buffer.data();
    }
    std::uint32_t GetMaxReceiveSize(std::uint8_t) const override { return 70000; }

private:
    std::vector<std::uint8_t> m_buffer;
};

class Startup : public CCommStartupFE {
public:
    using CCommStartupFE::CCommStartupFE;
    void OnTimeEcho(std::uint32_t) override {}
};

class UnitOperation : public CComDVLOpDemoBase {
public:
    using CComDVLOpDemoBase::CComDVLOpDemoBase;
    void OnRequest0() override { SendAnswer102(); }
    void OnRequest1(const std::uint8_t*) override {}
    void OnRequest2(const std::uint8_t*) override {}
    void OnRequest3() override {}
    void OnRequest4(const std::uint8_t*) override {}
    void OnRequest5(const std::uint8_t*) override {}
    void OnRequest6(const std::uint8_t*) override {}
    void OnRequest7() override {}
    void OnRequest8() override {}
    void OnRequest9() override {}
    void OnRequest10(const std::uint8_t*) override {}
    void OnRequest11(const std::uint8_t*) override {}
    void OnRequest12(const std::uint8_t*) override {}
    void OnRequest13(const std::uint8_t*) override {}
    void OnRequest14(const std::uint8_t*) override {}
    void OnRequest15(const std::uint8_t*) override {}
    void OnRequest16(const std::uint8_t*) override {}
};

class Requester : public CComDVLOpFENotify {};

// Reads whatever the schedule channel hands it, to the last byte it claims.
class ScheduleReader : public CScrDataNotify {
public:
    void OnStreamRecord(const std::uint8_t** record) override {
        const std::uint16_t length = ReadWord(*record);
        for (std::uint16_t i = 0; i < length; ++i) sum += (*record)[i];
    }
    void OnBlock(const CScrBlockView& view) override {
        for (unsigned i = 0; i < view.GetRecordCount(); ++i)
            if (const std::uint8_t* r = view.GetRecord(i))
                sum += r[4 * (view.GetValuesPerRecord() + 1) - 1];
        for (std::uint32_t i = 0; i < view.GetSize(); ++i) sum += view.GetBlock()[i];
    }
    unsigned sum = 0;
};

class ScheduleState : public CScrStateNotify {};

class ManualRequester : public CComDVLManFENotify {
public:
    void OnManualStatus(const std::uint8_t* record) override { sum += record[191]; }
    unsigned sum = 0;
};

// The bytes, cut or zero-padded to `size`.
std::vector<std::uint8_t> FuzzSized(const std::uint8_t* data, std::size_t length, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), data, std::min(length, size));
    return bytes;
}

// The simulated unit reads the bytes as each of its requests.
void FuzzSimulatedUnit(const std::uint8_t* data, std::size_t size) {
    CCommPhysicalLocalBase::SetPoster([](unsigned, std::intptr_t) {});
    {
        CDemoPhysical412 unit([] { return 12345; });
        for (std::uint8_t id : {10, 11, 12, 13, 14, 15, 16, 1, 5}) {
            const int needed = CComDVLOpDemoBase::RequestSize(id);
            std::vector<std::uint8_t> request = FuzzSized(data, size, static_cast<std::size_t>(needed));
            unit.GetOperation().OnMessageReceived(id, request.data(), static_cast<std::uint32_t>(request.size()));
        }
        for (int beat = 0; beat < 8; ++beat) unit.GetOperation().OnClock();
        std::vector<std::uint8_t> copy(data, data + size);
        unit.GetManual().OnMessageReceived(1, copy.data(), static_cast<std::uint32_t>(size));
        unit.GetManual().OnMessageReceived(0, nullptr, 0);
        unit.GetRunner().OnMessageReceived(3, copy.data(), static_cast<std::uint32_t>(size));
        for (int step = 0; step < 64 && unit.GetRunner().HasScript(); ++step) unit.GetRunner().Step();
        std::vector<std::uint8_t> block = FuzzSized(data, size, 4);
        unit.GetRunner().OnMessageReceived(2, block.data(), 4);
        std::vector<std::uint8_t> announcement = FuzzSized(data, size, 5);
        unit.GetStartup().OnMessageReceived(6, announcement.data(), 5);
        unit.GetStartup().OnMessageReceived(8, copy.data(), static_cast<std::uint32_t>(size));
        std::vector<std::uint8_t> time = FuzzSized(data, size, 4);
        unit.GetStartup().OnMessageReceived(17, time.data(), 4);
    }
    CCommPhysicalLocalBase::SetPoster({});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ScopedMessageLog log;
    CScopedSoftTimerList timers;
    const std::uint8_t mode = data[0];
    ++data;
    --size;

    std::vector<std::uint8_t> out;
    (void)DecompressPayload(mode & 0x0F, data, size, out);

    FuzzPhysical physical((mode & 0x10) != 0);
    CCommDataLink link(physical);
    Sink channel27(&link, 25);
    CComDVLManFE manual(&link);
    ManualRequester manualRequester;
    manual.RequestStatus(&manualRequester);
    Startup startup(&link);
    CComDVLOpFE operation(&link);
    Requester requester;
    operation.RequestStatusRecord(&requester);
    operation.RequestAnswer0(&requester);
    CScrCommTransport schedule(&link);
    ScheduleReader reader;
    ScheduleState state;
    reader.Attach(&schedule);
    state.Attach(&schedule);
    schedule.RequestRecordStream(0, &reader);
    schedule.RequestBlock(0, 0, &reader);
    {
        // The bytes as one schedule answer, then the same as the next status.
        std::vector<std::uint8_t> copy(data, data + size);
        schedule.OnMessageReceived(static_cast<std::uint8_t>(11 + mode % 3), copy.data(), static_cast<std::uint32_t>(size));
        schedule.OnMessageReceived(11, copy.data(), static_cast<std::uint32_t>(size));
    }
    {
        std::vector<std::uint8_t> copy(data, data + size);
        manual.OnMessageReceived(100, copy.data(), static_cast<std::uint32_t>(size));
    }
    FuzzSimulatedUnit(data, size);
    if (mode & 0x20) link.SetDirectMode(true);

    if (mode & 0x40) {
        // The bytes as a channel socket's stream, in two pieces.
        const std::size_t half = size / 2;
        channel27.OnTermData(data, data + half);
        channel27.OnTermData(data + half, data + size);
        operation.OnTermData(data, data + size);
        schedule.OnTermData(data, data + size);
        return 0;
    }
    if (mode & 0x80) {
        // The unit's side of the operation channel.
        UnitOperation unit(&link);
        unit.OnTermData(data, data + size);
    }
    std::size_t at = 0;
    while (at < size) {
        std::size_t length = data[at++];
        length = std::min(length * 5, size - at);  // frames up to 1,275 bytes: past the largest too
        physical.Deliver(data + at, std::min(length, kMaxFrameBody));
        at += length;
        physical.Complete();
    }
    return 0;
}
