/*
 * Turns successive status records into calls on the attached sinks. Distribute compares the new
 * record with the kept one, stores it, and passes the changed items one at a time through
 * ForEachSink to Tell, which picks the callback and reads its values from the kept record. AddSink
 * uses the same Tell to replay the current state to a newcomer. Sink and source point at each
 * other, so whichever goes first clears the other's pointer. Commands take the opposite way,
 * straight to the channel.
 */
#include "link/CManualDVLSrc.h"

#include "link/LinkFrame.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t kManValve8 = 0, kManValve7 = 4, kManValve6 = 8, kManServoOn = 12;
constexpr std::uint32_t kManEventA = 16, kManEventB = 20;
constexpr std::uint32_t kManGauge = 24, kManSecond = 28, kManServo = 32, kManUnitFlags = 36;
// These offsets count from the start of a port's entry, not of the record. ManPort adds the two,
// so port 2's reading lies at kPortEntry + 2 * kPortEntrySize + 12.
constexpr std::uint32_t kManPortValve = 0, kManPortHeater = 4, kManPortMarked = 8, kManPortReading = 12,
                        kManPortSetPoint = 16, kManPortRate = 20;

std::uint32_t ManPort(unsigned k, std::uint32_t field) {
    return CComDVLManTypes::kPortEntry + CComDVLManTypes::kPortEntrySize * k + field;
}

} // namespace

CManualDVLSnk::~CManualDVLSnk() { Detach(); }

void CManualDVLSnk::Attach(CManualDVLSrc* source) {
    Detach();
    if (!source) return;
    // Set before AddSink, whose replay stops as soon as this pointer no longer names the source.
    m_pSource = source;
    source->AddSink(this);
}

void CManualDVLSnk::Detach() {
    if (!m_pSource) return;
    CManualDVLSrc* source = m_pSource;
    m_pSource = nullptr;
    source->RemoveSink(this);
}

CManualDVLSrc::CManualDVLSrc(CComDVLManFE* channel, const std::uint8_t* initial) : m_pChannel(channel) {
    if (initial) std::memcpy(m_Record.data(), initial, kRecordSize);
}

CManualDVLSrc::~CManualDVLSrc() {
    // A sink that outlives the source must find null in its later Detach and not call into a
    // destroyed object.
    for (CManualDVLSnk* sink : m_Sinks) sink->m_pSource = nullptr;
}

std::uint32_t CManualDVLSrc::Long(const Record& r, std::uint32_t offset) { return ReadLong(r.data() + offset); }
float CManualDVLSrc::Float(const Record& r, std::uint32_t offset) { return std::bit_cast<float>(Long(r, offset)); }

void CManualDVLSrc::AddSink(CManualDVLSnk* sink) {
    m_Sinks.push_back(sink);
    for (unsigned item = 0; item < kItems; ++item) {
        if (sink->m_pSource != this) return;
        // An event is an edge: one no longer raised is replayed without ports, so a late sink
        // hears every item yet is never asked to act on stale port marks.
        if (item == 18 && !Long(m_Record, kManEventA)) sink->OnEventA({});
        else if (item == 19 && !Long(m_Record, kManEventB)) sink->OnEventB({});
        else Tell(sink, item);
    }
    if (sink->m_pSource == this) sink->OnChangesDone();
}

void CManualDVLSrc::RemoveSink(CManualDVLSnk* sink) {
    auto it = std::find(m_Sinks.begin(), m_Sinks.end(), sink);
    if (it == m_Sinks.end()) return;
    // With A, B and C attached and B being told (index 1), removing B steps the index back to 0;
    // the increment then brings it to 1, where C now stands.
    const auto index = static_cast<std::size_t>(it - m_Sinks.begin());
    m_Sinks.erase(it);
    // Keep the round in step: the sink after the removed one moves into its place.
    // (unsigned wrap from 0 is undone by the round's increment).
    if (m_pNotifying && index <= m_uiNotifying) --m_uiNotifying;
}

template <class Call>
void CManualDVLSrc::ForEachSink(Call call) {
    // The size is read afresh on each pass because a call may remove sinks; one attached during
    // the round is appended and so reached by it too.
    for (m_uiNotifying = 0; m_uiNotifying < m_Sinks.size(); ++m_uiNotifying) {
        m_pNotifying = m_Sinks[m_uiNotifying];
        call(m_pNotifying);
    }
    m_pNotifying = nullptr;
}

std::vector<int> CManualDVLSrc::MarkedPorts() const {
    std::vector<int> ports;
    for (unsigned k = 0; k < kPorts; ++k)
        if (Flag(m_Record, ManPort(k, kManPortMarked))) ports.push_back(static_cast<int>(k));
    return ports;
}

void CManualDVLSrc::Tell(CManualDVLSnk* sink, unsigned item) const {
    const Record& r = m_Record;
    if (item < 6) {
        sink->OnValve(static_cast<int>(item), Flag(r, ManPort(item, kManPortValve)));
    } else if (item < 12) {
        const unsigned k = item - 6;
        sink->OnPortHeater(static_cast<int>(k), Flag(r, ManPort(k, kManPortHeater)), Float(r, ManPort(k, kManPortSetPoint)),
                           Float(r, ManPort(k, kManPortRate)), Float(r, ManPort(k, kManPortReading)));
    } else if (item == 12) {
        sink->OnPressures(Float(r, kManSecond), Float(r, kManGauge));
    } else if (item == 13) {
        sink->OnGaugePressure(Float(r, kManGauge));
    } else if (item == 14) {
        CManualDVLSnk::SServo servo;
        // With 0 as the first argument, std::max also turns a NaN into 0, since the comparison
        // with it is false.
        servo.value = std::max(0.0f, Float(r, kManServo));
        servo.enabled = Long(r, kManServoOn);
        sink->OnServo(&servo);
    } else if (item <= 17) {
        // Items 15 to 17 run down the valves: item 16 takes offset index 1 and reports valve 8 - 1
        // = 7.
        static constexpr std::uint32_t kOffsets[] = {kManValve8, kManValve7, kManValve6};
        sink->OnValve(static_cast<int>(8 - (item - 15)), Flag(r, kOffsets[item - 15]));
    } else if (item == 18) {
        sink->OnEventA(MarkedPorts());
    } else if (item == 19) {
        sink->OnEventB(MarkedPorts());
    } else if (item < kItems) {
        sink->OnUnitFlag(static_cast<int>(item - 20), Flag(r, kManUnitFlags + 4 * (item - 20)));
    }
}

void CManualDVLSrc::Distribute(const std::uint8_t* record192) {
    if (!record192) return;
    Record next;
    std::memcpy(next.data(), record192, kRecordSize);
    const Record& old = m_Record;
    // Flags count as changed when they turn between zero and non-zero, so 1 to 2 is silent. Values
    // are compared by their raw bits, so an unchanged NaN is not told again.
    auto truth = [&](std::uint32_t offset) { return Flag(old, offset) != Flag(next, offset); };
    auto bits = [&](std::uint32_t offset) { return Long(old, offset) != Long(next, offset); };
    auto rising = [&](std::uint32_t offset) { return Long(old, offset) == 0 && Long(next, offset) != 0; };

    bool changed[kItems] = {};
    for (unsigned k = 0; k < kPorts; ++k) {
        changed[k] = truth(ManPort(k, kManPortValve));
        changed[6 + k] = truth(ManPort(k, kManPortHeater)) || bits(ManPort(k, kManPortReading)) ||
                         bits(ManPort(k, kManPortSetPoint)) || bits(ManPort(k, kManPortRate));
    }
    // Item 12 follows the second pressure alone; a change of just the gauge pressure is told
    // through item 13.
    changed[12] = bits(kManSecond);
    changed[13] = bits(kManGauge);
    changed[14] = truth(kManServoOn) || bits(kManServo);
    changed[15] = truth(kManValve8);
    changed[16] = truth(kManValve7);
    changed[17] = truth(kManValve6);
    changed[18] = rising(kManEventA);
    changed[19] = rising(kManEventB);
    for (unsigned i = 0; i < 3; ++i) changed[20 + i] = truth(kManUnitFlags + 4 * i);

    // `old` refers to m_Record, so the comparisons must be finished before this. Storing ahead of
    // the rounds lets Tell, and a sink that calls GetRecord, see the new values.
    m_Record = next;
    bool any = false;
    for (unsigned item = 0; item < kItems; ++item) {
        if (!changed[item]) continue;
        any = true;
        ForEachSink([&](CManualDVLSnk* sink) { Tell(sink, item); });
    }
    if (any) ForEachSink([](CManualDVLSnk* sink) { sink->OnChangesDone(); });
    // OnRecord goes out even when no item changed. The local copy keeps the pointer good for the
    // whole round should a sink cause m_Record to be replaced.
    const Record cached = m_Record;
    ForEachSink([&](CManualDVLSnk* sink) { sink->OnRecord(cached.data()); });
}

// The commands leave m_Record alone; sinks hear of an effect when a later record shows it.
bool CManualDVLSrc::OpenValve(std::uint32_t valve) { return m_pChannel && m_pChannel->OpenValve(valve); }
bool CManualDVLSrc::CloseValve(std::uint32_t valve) { return m_pChannel && m_pChannel->CloseValve(valve); }
bool CManualDVLSrc::ThirdListValve(std::uint32_t valve) { return m_pChannel && m_pChannel->ThirdListValve(valve); }
bool CManualDVLSrc::SetPortHeater(std::uint32_t port, bool on, float setPoint, float rate) {
    return m_pChannel && m_pChannel->SetPortHeater(port, on, setPoint, rate);
}
bool CManualDVLSrc::SetServo(bool enabled, float value) { return m_pChannel && m_pChannel->SetServo(enabled, value); }
bool CManualDVLSrc::SendValveList(const std::vector<std::uint32_t>& ports, bool withValve6, bool withValve7) {
    return m_pChannel && m_pChannel->SendValveList(ports, withValve6, withValve7);
}
