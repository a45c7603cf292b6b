/*
 * Carries manual-control traffic for both ends of the channel: the program's side polls for status
 * and sends commands as step scripts, and the unit's side receives them and answers with message
 * 100. Answers carry no reference to their poll, so a ring of requesters matches them by order
 * alone, and entries must keep their places until their answer or abort is dealt with. Each side
 * also owns the bytes of a message until the link reports it sent or aborted. A list of the live
 * channels lets a requester leave every ring when it is destroyed.
 */
#include "link/CComDVLManFE.h"

#include "link/LinkFrame.h"
#include "link/LinkLog.h"

#include "resources/ids/Link.h"

#include <algorithm>
#include <bit>

namespace {

// A function-local static exists from its first use, so a channel can register itself regardless
// of the order in which static objects are set up.
std::vector<CComDVLManFE*>& LiveManualChannels() {
    static std::vector<CComDVLManFE*> live;
    return live;
}

constexpr std::uint32_t kManualValveRecord = 6;
constexpr std::uint32_t kManualServoRecord = 7;
constexpr std::uint32_t kManualHeaterRecord = 9;
constexpr std::uint32_t kManualValveListRecord = 11;
constexpr std::uint32_t kManualListLength = 10;

void ManualPutLong(std::vector<std::uint8_t>& bytes, std::size_t index, std::uint32_t value) {
    WriteLong(bytes.data() + 4 * index, value);
}

} // namespace

CComDVLManFENotify::~CComDVLManFENotify() {
    for (CComDVLManFE* channel : LiveManualChannels()) channel->RemoveRequester(this);
}

CComDVLManFE::CComDVLManFE(CCommDataLink* dataLink) : CComDVLManBase(dataLink), m_pLink(dataLink) {
    LiveManualChannels().push_back(this);
}

// Once off the list, the channel is no longer reached by the destructor of a requester that
// outlives it.
CComDVLManFE::~CComDVLManFE() {
    auto& live = LiveManualChannels();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The length field counts the payload without the 8-byte header: a 16-byte payload gives a 24-byte
// script whose length field is 16.
std::vector<std::uint8_t> CComDVLManFE::OneRecordScript(std::uint32_t type, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> script(8 + payload.size());
    WriteLong(script.data(), type);
    WriteLong(script.data() + 4, static_cast<std::uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), script.begin() + 8);
    return script;
}

// Ticket 0 marks a message without a requester; real tickets start at 1. The full-ring check comes
// before any change, so a refused poll leaves nothing behind. The ring entry and the payload are
// both stored before Send, so a report from the link can find them.
bool CComDVLManFE::Queue(std::uint8_t id, CComDVLManFENotify* requester, std::vector<std::uint8_t> payload) {
    std::uint64_t ticket = 0;
    if (requester) {
        if (m_uiCount == kRingSize) {
            LogLinkProblem(res::IDS_LINK_REQUESTERS_FULL, {GetChannelNumber(), id});
            return false;
        }
        ticket = m_uiNextTicket++;
        m_Ring[m_uiWrite] = SEntry{requester, EEntry::Waiting, ticket};
        m_uiWrite = (m_uiWrite + 1) % kRingSize;
        ++m_uiCount;
    }
    // The link's reports identify a message by its buffer address, so the payload must stay where
    // it is. A list keeps its elements in place while others are added or erased.
    m_Outgoing.push_back(SOutgoing{std::move(payload), ticket});
    const std::vector<std::uint8_t>& kept = m_Outgoing.back().payload;
    return Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

bool CComDVLManFE::RequestStatus(CComDVLManFENotify* requester) { return Queue(0, requester, {}); }

bool CComDVLManFE::SendStepScript(std::uint32_t length, const std::uint8_t* bytes) {
    // A null pointer is accepted only with length 0. Scripts take no ring entry, so they expect no
    // answer 100.
    if (length > kScriptCapacity || (length && !bytes)) return false;
    return Queue(1, nullptr, std::vector<std::uint8_t>(bytes, bytes + length));
}

// Ports beyond the room are dropped without an error: nine fit with neither flag, seven with both.
// The record keeps its full ten slots, with zeros after valve 8. Ports {1, 2} with valve 6 give 1,
// 2, 6, 8 and six zeros.
bool CComDVLManFE::SendValveList(const std::vector<std::uint32_t>& ports, bool withValve6, bool withValve7) {
    std::vector<std::uint32_t> valves;
    // The list always ends with valve 8, so at most seven ports fit beside 6 and 7.
    const std::size_t room = kManualListLength - 1 - (withValve6 ? 1 : 0) - (withValve7 ? 1 : 0);
    for (std::size_t i = 0; i < ports.size() && i < room; ++i) valves.push_back(ports[i]);
    if (withValve6) valves.push_back(6);
    if (withValve7) valves.push_back(7);
    valves.push_back(8);
    std::vector<std::uint8_t> payload(4 * kManualListLength, 0);
    for (std::size_t i = 0; i < valves.size(); ++i) ManualPutLong(payload, i, valves[i]);
    const auto script = OneRecordScript(kManualValveListRecord, payload);
    return SendStepScript(static_cast<std::uint32_t>(script.size()), script.data());
}

// A type-6 record: three valve lists, each ended by 255; `list` (0..2) names `valve`.
bool CComDVLManFE::SendValveLists(std::uint32_t list, std::uint32_t valve) {
    // Each list has ten 4-byte slots, 120 bytes in all. Closing valve 5 uses list 1: slot 10 holds
    // 5 and slot 11 holds 255, while slots 0 and 20 hold 255 to mark the other lists empty.
    std::vector<std::uint8_t> payload(3 * 4 * kManualListLength, 0);
    for (std::uint32_t l = 0; l < 3; ++l) {
        const std::size_t first = l * kManualListLength;
        if (l == list) {
            ManualPutLong(payload, first, valve);
            ManualPutLong(payload, first + 1, kValveListEnd);
        } else {
            ManualPutLong(payload, first, kValveListEnd);
        }
    }
    const auto script = OneRecordScript(kManualValveRecord, payload);
    return SendStepScript(static_cast<std::uint32_t>(script.size()), script.data());
}

bool CComDVLManFE::OpenValve(std::uint32_t valve) { return SendValveLists(0, valve); }
bool CComDVLManFE::CloseValve(std::uint32_t valve) { return SendValveLists(1, valve); }
bool CComDVLManFE::ThirdListValve(std::uint32_t valve) { return SendValveLists(2, valve); }

// The floats travel as their 32-bit patterns, not converted to integers: 1.0 is sent as
// 0x3F800000. The slot order is set point, rate, on, port, which differs from the parameter order.
bool CComDVLManFE::SetPortHeater(std::uint32_t port, bool on, float setPoint, float rate) {
    std::vector<std::uint8_t> payload(16, 0);
    ManualPutLong(payload, 0, std::bit_cast<std::uint32_t>(setPoint));
    ManualPutLong(payload, 1, std::bit_cast<std::uint32_t>(rate));
    ManualPutLong(payload, 2, on ? 1u : 0u);
    ManualPutLong(payload, 3, port);
    const auto script = OneRecordScript(kManualHeaterRecord, payload);
    return SendStepScript(static_cast<std::uint32_t>(script.size()), script.data());
}

bool CComDVLManFE::SetServo(bool enabled, float value) {
    std::vector<std::uint8_t> payload(8, 0);
    ManualPutLong(payload, 0, std::bit_cast<std::uint32_t>(value));
    ManualPutLong(payload, 1, enabled ? 1u : 0u);
    const auto script = OneRecordScript(kManualServoRecord, payload);
    return SendStepScript(static_cast<std::uint32_t>(script.size()), script.data());
}

// The entry keeps its place because its answer is still to come. If A and B wait and A leaves, the
// next answer is used up by A's placeholder and the one after it reaches B. The loop runs on after
// a match, as one requester can wait several times.
void CComDVLManFE::RemoveRequester(CComDVLManFENotify* requester) {
    for (unsigned i = 0, k = m_uiRead; i < m_uiCount; ++i, k = (k + 1) % kRingSize) {
        if (m_Ring[k].requester == requester && m_Ring[k].state == EEntry::Waiting) {
            m_Ring[k].state = EEntry::Placeholder;
            m_Ring[k].requester = nullptr;
        }
    }
}

// Skips aborted entries without using up an answer on them. A placeholder does count, and is
// returned with a null requester.
bool CComDVLManFE::TakeOldest(SEntry& entry) {
    while (m_uiCount > 0) {
        entry = m_Ring[m_uiRead];
        m_Ring[m_uiRead] = SEntry{};
        m_uiRead = (m_uiRead + 1) % kRingSize;
        --m_uiCount;
        if (entry.state != EEntry::Removed) return true;
    }
    return false;
}

// A poll has no payload and is reported with a null buffer, so the oldest empty message is taken.
// With several polls outstanding, this relies on the link reporting them in the order they were
// queued.
std::list<CComDVLManFE::SOutgoing>::iterator CComDVLManFE::FindOutgoing(const std::uint8_t* buffer) {
    return std::find_if(m_Outgoing.begin(), m_Outgoing.end(), [buffer](const SOutgoing& o) {
        return buffer ? o.payload.data() == buffer : o.payload.empty();
    });
}

// Only the payload is released; the requester stays in the ring, as its answer comes later.
void CComDVLManFE::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    auto it = FindOutgoing(buffer);
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CComDVLManFE::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    auto it = FindOutgoing(buffer);
    if (it == m_Outgoing.end()) return;
    // The unit never saw the poll, so no answer will come for its requester.
    if (it->ticket)
        for (unsigned i = 0, k = m_uiRead; i < m_uiCount; ++i, k = (k + 1) % kRingSize)
            if (m_Ring[k].ticket == it->ticket) m_Ring[k].state = EEntry::Removed;
    m_Outgoing.erase(it);
}

std::uint32_t CComDVLManFE::GetMaxReceiveSize(std::uint8_t) const { return kRecordSize; }

// One buffer serves all messages, so its content holds only until the next allocation.
std::uint8_t* CComDVLManFE::AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) {
    m_Receive.assign(size, 0);
    return m_Receive.data();
}

// A message with another id or size is ignored before the ring is touched, so it cannot shift
// later answers. The entry has left the ring before the callback runs, so the requester may poll
// again from inside it. It must copy the record if it wants to keep it.
void CComDVLManFE::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    if (id != 100 || size != kRecordSize || !buffer) return;
    SEntry entry;
    if (!TakeOldest(entry) || !entry.requester) return;
    entry.requester->OnManualStatus(buffer);
}

// Takes the first free slot; when all 32 are in use, the listener is not added.
void CComDVLManFE::AddListener(void* listener) {
    for (void*& slot : m_Listeners)
        if (!slot) {
            slot = listener;
            return;
        }
}

// Clears every slot with this listener, so one call undoes repeated adds.
void CComDVLManFE::RemoveListener(void* listener) {
    for (void*& slot : m_Listeners)
        if (slot == listener) slot = nullptr;
}

// Copies the record, which must have 192 readable bytes, so the caller's buffer is free again on
// return.
void CComDVLManDemoBase::SendManualStatus(const std::uint8_t* record192) {
    m_Outgoing.emplace_back(record192, record192 + kRecordSize);
    Send(100, m_Outgoing.back().data(), kRecordSize);
}

void CComDVLManDemoBase::Release(const std::uint8_t* buffer) {
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(),
                           [buffer](const auto& v) { return buffer ? v.data() == buffer : v.empty(); });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CComDVLManDemoBase::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }
void CComDVLManDemoBase::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }

// Only a step script carries data; the 0 for other ids suits the poll, which has none.
std::uint32_t CComDVLManDemoBase::GetMaxReceiveSize(std::uint8_t id) const {
    return id == 1 ? CComDVLManFE::kScriptCapacity : 0;
}

std::uint8_t* CComDVLManDemoBase::AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) {
    m_Receive.assign(size, 0);
    return m_Receive.data();
}

// The script lies in the shared receive buffer, so a handler must copy what it needs later. Other
// ids are ignored.
void CComDVLManDemoBase::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    if (id == 0) OnRequestStatus();
    else if (id == 1 && buffer) OnStepScript(size, buffer);
}
