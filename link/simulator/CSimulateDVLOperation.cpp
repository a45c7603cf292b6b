/*
 * Answers the operation requests and plays each port's run as a queue of events. Requests fill,
 * clear or advance the queues, while a repeating clock copies the front event of each into the
 * status block that request 9 sends. A new event therefore becomes visible only at a tick, and a
 * poll between ticks sees the same status again. Some codes stay at the front until a request
 * moves them on.
 */
#include "link/simulator/CSimulateDVLOperation.h"

#include "link/LinkFrame.h"

#include "platform/sys/Clock.h"

#include <bit>

namespace {

constexpr std::uint32_t kSimOpRecordInit[18] = {
    0, 0, 0x4C75C28F, 0x36A47944, 0, 0, 0x4D70A3D7, 0x4AEB851F, 0x3A83126F,
    0x443E0000, 0, 0, 0x44758000, 0x457FF000, 0x4C75C28F, 0x4D800000, 0, 0,
};

float SimOpFloat(const std::uint8_t* p) { return std::bit_cast<float>(ReadLong(p)); }
std::uint32_t SimOpNow() { return static_cast<std::uint32_t>(sys::CurrentClock().WallTime()); }

} // namespace

CSimulateDVLOperation::CSimulateDVLOperation(CCommDataLink* dataLink, SimRandom random)
    : CComDVLOpDemoBase(dataLink), m_Random(random ? std::move(random) : DefaultSimRandom()) {
    for (std::size_t i = 0; i < 18; ++i) WriteLong(m_Record.data() + 4 * i, kSimOpRecordInit[i]);
    m_Clock.SetCallback([this] { OnClock(); });
    // The first call fills the status and starts the clock, which OnClock then restarts each time.
    OnClock();
}

CSimulateDVLOperation::~CSimulateDVLOperation() { m_Clock.Stop(); }

// Events for a port out of range are dropped here, which OnRequest13 relies on as it does not
// check its port.
void CSimulateDVLOperation::Queue(unsigned port, std::int32_t code, float v0, float v1, float v2, float v3) {
    if (port >= kPorts) return;
    m_Queues[port].push_back(SEvent{code, {v0, v1, v2, v3}});
}

void CSimulateDVLOperation::OnClock() {
    for (unsigned k = 0; k < kPorts; ++k) {
        std::uint8_t* record = m_Status.data() + 24 * k;
        for (int i = 0; i < 4; ++i) WriteLong(record + 4 * i, 0);
        auto& queue = m_Queues[k];
        if (queue.empty()) {
            WriteLong(record + 16, 0);
            continue;
        }
        const SEvent front = queue.front();
        for (int i = 0; i < 4; ++i) WriteLong(record + 4 * i, std::bit_cast<std::uint32_t>(front.values[static_cast<std::size_t>(i)]));
        WriteLong(record + 16, static_cast<std::uint32_t>(front.code));
        // These codes hold the queue: they are shown again at each tick until OnRequest16 drops
        // them or a request clears the queue.
        if (front.code == 1 || front.code == 2 || front.code == 3 || front.code == 16) continue;
        queue.pop_front();
        if (front.code == 19) {
            // Code 19 renews itself at the back of the queue, so other waiting events get their
            // turn first. Its first value counts up by 1 and its second drifts by a random amount:
            // 0 gives about -1, 16,383 gives 0 and 32,767 gives about +1.
            SEvent again = front;
            again.values[0] += 1.0f;
            again.values[1] += static_cast<float>((m_Random() - 16383) * 32769.0 / 536870912.0);
            queue.push_back(again);
        }
    }
    m_Clock.Start(kClockInterval);
}

void CSimulateDVLOperation::AnswerOne() {
    std::uint8_t one[4];
    WriteLong(one, 1);
    SendAnswer104(one);
}

void CSimulateDVLOperation::OnRequest0() { SendAnswer100(m_Answer100.data()); }
void CSimulateDVLOperation::OnRequest1(const std::uint8_t* payload) {
    WriteLong(m_Record.data() + 64, ReadLong(payload));
    SendAnswer101(m_Record.data());
}
void CSimulateDVLOperation::OnRequest2(const std::uint8_t*) { SendAnswer102(); }
void CSimulateDVLOperation::OnRequest3() { SendAnswer103(); }
void CSimulateDVLOperation::OnRequest4(const std::uint8_t*) {
    WriteLong(m_Record.data() + 4, SimOpNow());
    WriteLong(m_Record.data() + 12, 0x36A47944);
    AnswerOne();
}
void CSimulateDVLOperation::OnRequest5(const std::uint8_t* payload) {
    const std::uint32_t x = ReadLong(payload);
    const std::uint32_t y = ReadLong(payload + 4);
    // This value sits just under x: 0.001 gives 0.0009.
    const float lower = std::bit_cast<float>(x) - 0.0001f;
    for (std::size_t o : {16u, 20u}) WriteLong(m_Record.data() + o, y);
    for (std::size_t o : {32u, 36u}) WriteLong(m_Record.data() + o, x);
    for (std::size_t o : {24u, 28u}) WriteLong(m_Record.data() + o, std::bit_cast<std::uint32_t>(lower));
    AnswerOne();
}
void CSimulateDVLOperation::OnRequest6(const std::uint8_t*) { AnswerOne(); }
void CSimulateDVLOperation::OnRequest7() {
    std::uint8_t value[4];
    WriteLong(value, std::bit_cast<std::uint32_t>(0.001f));
    SendAnswer105(value);
}
void CSimulateDVLOperation::OnRequest8() {
    std::uint8_t value[4];
    WriteLong(value, std::bit_cast<std::uint32_t>(800.0f));
    SendAnswer106(value);
}
void CSimulateDVLOperation::OnRequest9() { SendAnswer107(m_Status.data()); }

// One port's program (112 bytes): the events a degas run reports, in order. Event values are
// the status record's floats; whole numbers go as their float value.
void CSimulateDVLOperation::QueueProgram(unsigned port, const std::uint8_t* p) {
    // With two steps and no backfill the codes run 7, 9, 10, 11, 12, 13, 14, 13, 14, 15, 1.
    // Backfill puts 20 in place of 9 and adds 17, preceded by 16 if the word at 36 is set, before
    // the closing 1, which then holds the queue.
    const bool backfill = ReadLong(p + 32) != 0;
    Queue(port, 7);
    Queue(port, backfill ? 20 : 9);
    Queue(port, 10, SimOpFloat(p + 4), SimOpFloat(p + 12));
    Queue(port, 11, SimOpFloat(p + 16));
    Queue(port, 12, static_cast<float>(static_cast<double>(ReadLong(p + 20)) * 60.0));
    // The program holds six steps; a larger count reads no further.
    const std::uint32_t n = std::min<std::uint32_t>(ReadLong(p + 24), kProgramSteps);
    for (std::uint32_t j = 1; j <= n; ++j) {
        // Floats start at 40 and integers at 64, six of each, so step 2 reads offsets 44 and 68.
        const float a = SimOpFloat(p + 40 + 4 * (j - 1));
        const auto b = static_cast<float>(static_cast<std::int32_t>(ReadLong(p + 64 + 4 * (j - 1))));
        Queue(port, 13, static_cast<float>(j), static_cast<float>(n), a, b);
        Queue(port, 14, static_cast<float>(j), static_cast<float>(n), b);
    }
    Queue(port, 15);
    if (backfill) {
        if (ReadLong(p + 36)) Queue(port, 16);
        Queue(port, 17);
    }
    Queue(port, 1);
}

void CSimulateDVLOperation::OnRequest10(const std::uint8_t* payload) {
    const std::uint32_t count = std::min<std::uint32_t>(ReadLong(payload), kPorts);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t port = ReadLong(payload + 8 + 4 * i);
        // Programs are found by list position, not by port: a first entry naming port 3 takes the
        // program at offset 32. Its events join the queue behind those already there.
        if (port < kPorts) QueueProgram(port, payload + 32 + kProgramSize * i);
    }
}

void CSimulateDVLOperation::OnRequest11(const std::uint8_t* payload) {
    const std::uint32_t count = std::min<std::uint32_t>(ReadLong(payload), kPorts);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t port = ReadLong(payload + 8 + 4 * i);
        if (port >= kPorts) continue;
        // Unlike OnRequest10, this drops the old queue first, and each listed port gets the same
        // values from offsets 32 to 40.
        m_Queues[port].clear();
        Queue(port, 0);
        Queue(port, 7);
        Queue(port, 10, SimOpFloat(payload + 32), SimOpFloat(payload + 36));
        Queue(port, 11, SimOpFloat(payload + 40));
        Queue(port, 1);
    }
}

void CSimulateDVLOperation::OnRequest12(const std::uint8_t* payload) {
    // The count is read from offset 4 here, where OnRequest10 and OnRequest11 read it from 0.
    const std::uint32_t count = std::min<std::uint32_t>(ReadLong(payload + 4), kPorts);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t port = ReadLong(payload + 8 + 4 * i);
        if (port >= kPorts) continue;
        m_Queues[port].clear();
        Queue(port, 0);
        Queue(port, 7);
        Queue(port, 20);
        Queue(port, 1);
    }
}

void CSimulateDVLOperation::OnRequest13(const std::uint8_t* payload) { Queue(ReadLong(payload), 19); }
void CSimulateDVLOperation::OnRequest14(const std::uint8_t* payload) {
    const std::uint32_t port = ReadLong(payload);
    if (port >= kPorts) return;
    m_Queues[port].clear();
    Queue(port, 2);
}
void CSimulateDVLOperation::OnRequest15(const std::uint8_t* payload) {
    const std::uint32_t port = ReadLong(payload);
    if (port < kPorts) m_Queues[port].clear();
}
void CSimulateDVLOperation::OnRequest16(const std::uint8_t* payload) {
    const std::uint32_t port = ReadLong(payload);
    // At least two events are needed, so this request never empties a queue and a finished run
    // goes on reporting code 1.
    if (port < kPorts && m_Queues[port].size() >= 2) m_Queues[port].pop_front();
}
