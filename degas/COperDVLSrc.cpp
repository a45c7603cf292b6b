/*
 * Compares each operation status record with the last one and tells the attached sinks what
 * changed. Changes go by kind: 0 to 5 are port events, 6 to 11 port messages, 12 the unit word, 13
 * the outgas rate and 14 a summary after any of them. Messages and outgas rate come from setters
 * that only store and flag them; OnStatus sends them with the next record. A sink that attaches is
 * sent the current values at once, and it may detach inside a callback.
 */
#include "degas/COperDVLSrc.h"

#include "degas/UnitMessages.h"
#include "foundation/CFmtNum.h"

#include <algorithm>
#include <bit>

namespace {

// Compares bit patterns, so a NaN that stays the same counts as unchanged, where == would report a
// change on every record; 0.0 and -0.0 count as different.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool PortChanged(const SPortStatus& a, const SPortStatus& b) {
    if (a.eventCode != b.eventCode) return true;
    for (int i = 0; i < 4; ++i)
        if (!SameBits(a.values[i], b.values[i])) return true;
    return false;
}

} // namespace

COperDVLSrc::COperDVLSrc(const SOperStatus& initial, std::shared_ptr<CInstConfigBase> config)
    : m_Status(initial), m_pConfig(std::move(config)) {}

COperDVLSrc::~COperDVLSrc() {
    // Sinks detach before the source goes; one that did not must not point here any longer.
    for (COperDVLSnk* sink : m_Sinks) sink->m_pSource = nullptr;
}

// Unsigned arithmetic lets the sum wrap: code -1 gives the message just below the first one, and
// 65536 gives the same message as 0.
CStr COperDVLSrc::BuildEventText(std::int32_t eventCode, const std::array<float, 4>& values) {
    // The unit sends any 32-bit code; the message number is its low 16 bits plus the base.
    const auto id = static_cast<std::uint16_t>(static_cast<std::uint32_t>(kFirstPortStatusMessage) +
                                               static_cast<std::uint32_t>(eventCode));
    double numbers[4];
    for (int i = 0; i < 4; ++i) numbers[i] = values[i];
    std::vector<CFmtNum::SMessageArg> args;
    // The unit's converters take no units context.
    return ExpandMessage(id, 4, numbers, {}, args);
}

void COperDVLSrc::OnStatus(const SOperStatus& status) {
    ++m_StatusCount;
    std::array<bool, kKinds> changed{};
    for (int k = 0; k < SOperStatus::kPorts; ++k) {
        // The first record can equal the initial status; the empty text still forces the text to
        // be built and sent.
        if (PortChanged(status.ports[k], m_Status.ports[k]) || m_EventTexts[k].IsEmpty()) {
            changed[k] = true;
            m_EventTexts[k] = BuildEventText(status.ports[k].eventCode, status.ports[k].values);
        }
        if (m_PortMessageChanged[k]) {
            changed[6 + k] = true;
            m_PortMessageChanged[k] = false;
        }
    }
    changed[12] = status.unitWord != m_Status.unitWord;
    if (m_bOutgasRateChanged) {
        changed[13] = true;
        m_bOutgasRateChanged = false;
    }
    changed[14] = std::any_of(changed.begin(), changed.begin() + 14, [](bool b) { return b; });
    // Stored after the comparison but before the notification, because DispatchChange reads the
    // values from m_Status.
    m_Status = status;
    for (int kind = 0; kind < kKinds; ++kind)
        if (changed[kind]) NotifySinks(kind);
}

void COperDVLSrc::SetPortMessage(int port, const CStr& text) {
    if (port < 0 || port >= SOperStatus::kPorts) return;
    m_PortMessages[port] = text;
    m_PortMessageChanged[port] = true;
}

void COperDVLSrc::SetManifoldOutgasRate(float rate) {
    m_OutgasRate = rate;
    m_bOutgasRateChanged = true;
}

// Ports bound before the monitor came are handed over now; the logs are held weakly, so one that
// has gone is passed over.
void COperDVLSrc::SetLogMonitor(CPortLogMonitor* monitor) {
    m_pLogMonitor = monitor;
    if (!m_pLogMonitor) return;
    for (int p = 0; p < SOperStatus::kPorts; ++p)
        if (auto log = m_PortLogs[static_cast<std::size_t>(p)].lock()) m_pLogMonitor->BindPortLog(static_cast<std::uint16_t>(p), log);
}

void COperDVLSrc::BindPort(int port, const std::shared_ptr<CSampleLog>& log) {
    if (port >= 0 && port < SOperStatus::kPorts) m_PortLogs[static_cast<std::size_t>(port)] = log;
    if (m_pLogMonitor) m_pLogMonitor->BindPortLog(static_cast<std::uint16_t>(port), log);
}

void COperDVLSrc::AddSink(COperDVLSnk* sink) { m_Sinks.push_back(sink); }

void COperDVLSrc::RemoveSink(COperDVLSnk* sink) {
    auto it = std::find(m_Sinks.begin(), m_Sinks.end(), sink);
    if (it == m_Sinks.end()) return;
    // With sinks A, B, C and B removing itself at index 1, the index drops to 0 and the loop's
    // step brings it back to 1, where C now stands.
    const auto position = static_cast<std::size_t>(it - m_Sinks.begin());
    // The loop steps on after this call: from position 0 the index wraps and comes back to 0.
    if (m_NotifyIndex >= position) --m_NotifyIndex;
    if (m_pReplaySink == sink) m_pReplaySink = nullptr;
    m_Sinks.erase(it);
}

void COperDVLSrc::NotifySinks(int kind) {
    for (m_NotifyIndex = 0; m_NotifyIndex < m_Sinks.size(); ++m_NotifyIndex) DispatchChange(m_Sinks[m_NotifyIndex], kind);
}

void COperDVLSrc::ReplayTo(COperDVLSnk* sink, const std::array<std::uint8_t, kKinds>* mask) {
    m_pReplaySink = sink;
    for (int kind = 0; kind < kKinds; ++kind) {
        // RemoveSink clears the pointer when the sink detaches inside a callback; the loop must
        // then end, as the sink may already be destroyed.
        if (!m_pReplaySink) break;
        if (!mask || (*mask)[kind]) DispatchChange(sink, kind);
    }
    if (m_pReplaySink == sink) m_pReplaySink = nullptr;
}

void COperDVLSrc::DispatchChange(COperDVLSnk* sink, int kind) {
    if (kind < 6) {
        sink->OnPortEvent(kind, m_Status.ports[kind].eventCode, m_EventTexts[kind]);
    } else if (kind < 12) {
        sink->OnPortMessage(kind - 6, m_PortMessages[kind - 6]);
    } else if (kind == 12) {
        sink->OnUnitWord(m_Status.unitWord);
    } else if (kind == 13) {
        sink->OnManifoldOutgasRate(m_OutgasRate);
    } else {
        sink->OnStatusChanged();
    }
}

COperDVLSnk::~COperDVLSnk() { Detach(); }

void COperDVLSnk::Attach(COperDVLSrc* source) {
    // With a null argument the source already stored in m_pSource is used, if there is one.
    if (source) m_pSource = source;
    if (!m_pSource) return;
    m_pSource->AddSink(this);
    m_pSource->ReplayTo(this);
}

void COperDVLSnk::Detach() {
    if (m_pSource) m_pSource->RemoveSink(this);
    m_pSource = nullptr;
}
