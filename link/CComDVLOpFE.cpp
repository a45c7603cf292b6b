/*
 * Sends operation requests and brings each answer back to the object that asked. Request puts the
 * requester into m_Ring and the payload into m_Outgoing, joined by a ticket number, then calls
 * Send. The send callbacks free the payload, and an abort also uses the ticket to strike out the
 * ring entry. OnMessage checks an answer, takes the oldest live entry and calls its requester. A
 * process-wide list of channels lets a dying requester withdraw from all of them.
 */
#include "link/CComDVLOpFE.h"

#include "link/LinkFrame.h"
#include "link/LinkLog.h"

#include "resources/ids/Link.h"

#include <algorithm>
#include <cstring>

namespace {

// The list is created on first use, so it exists however early a channel is constructed.
std::vector<CComDVLOpFE*>& LiveChannels() {
    static std::vector<CComDVLOpFE*> live;
    return live;
}

// Builds the 4-byte payload in the link's byte order through WriteLong.
std::vector<std::uint8_t> Long(std::uint32_t value) {
    std::vector<std::uint8_t> bytes(4);
    WriteLong(bytes.data(), value);
    return bytes;
}

std::vector<std::uint8_t> Pair(std::uint32_t first, std::uint32_t second) {
    std::vector<std::uint8_t> bytes(8);
    WriteLong(bytes.data(), first);
    WriteLong(bytes.data() + 4, second);
    return bytes;
}

// Returns 0 for IDs that have no payload-carrying answer; OnMessage deals with 102 and 103 before
// it asks.
std::uint32_t AnswerSize(std::uint8_t id) {
    switch (id) {
    case 100: return 8;
    case 101: return CComDVLOpFE::kRecordSize;
    case 104:
    case 105:
    case 106: return 4;
    case 107: return CComDVLOpFE::kStatusSize;
    default: return 0;
    }
}

} // namespace

// A requester does not know where it waits, so it withdraws from each live channel.
CComDVLOpFENotify::~CComDVLOpFENotify() {
    for (CComDVLOpFE* channel : LiveChannels()) channel->RemoveRequester(this);
}

CComDVLOpFE::CComDVLOpFE(CCommDataLink* dataLink) : CComDVLOpBase(dataLink), m_pLink(dataLink) {
    LiveChannels().push_back(this);
}

// Must leave the list, or a requester destroyed later would call into a dead channel.
CComDVLOpFE::~CComDVLOpFE() {
    auto& live = LiveChannels();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Takes the payload by value and keeps it until the send is reported finished or aborted. With a
// null requester no ring entry is made and the ticket stays 0.
bool CComDVLOpFE::Request(std::uint8_t id, CComDVLOpFENotify* requester, std::vector<std::uint8_t> payload) {
    std::uint64_t ticket = 0;
    if (requester) {
        // Refused before anything is queued, so a full ring leaves no half-made request behind.
        if (m_uiCount == kRingSize) {
            LogLinkProblem(res::IDS_LINK_REQUESTERS_FULL, {GetChannelNumber(), id});
            return false;
        }
        // Tickets start at 1, which keeps 0 free to mean that no answer is expected.
        ticket = m_uiNextTicket++;
        m_Ring[m_uiWrite] = SEntry{requester, EEntry::Waiting, ticket};
        m_uiWrite = (m_uiWrite + 1) % kRingSize;
        ++m_uiCount;
    }
    // The ring entry and the payload are both in place before Send, so a callback that arrives
    // during the call finds them.
    m_Outgoing.push_back(SOutgoing{std::move(payload), ticket});
    const std::vector<std::uint8_t>& kept = m_Outgoing.back().payload;
    return Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

bool CComDVLOpFE::RequestAnswer0(CComDVLOpFENotify* requester) { return Request(0, requester, {}); }
bool CComDVLOpFE::RequestRecord(CComDVLOpFENotify* requester, std::uint32_t kind) { return Request(1, requester, Long(kind)); }
// Reads exactly 72 bytes from the pointer before returning; the caller may then reuse its record.
bool CComDVLOpFE::WriteRecord(CComDVLOpFENotify* requester, const std::uint8_t* record72) {
    return Request(2, requester, std::vector<std::uint8_t>(record72, record72 + kRecordSize));
}
bool CComDVLOpFE::RequestAnswer3(CComDVLOpFENotify* requester) { return Request(3, requester, {}); }
bool CComDVLOpFE::SendPair4(CComDVLOpFENotify* requester, std::uint32_t first, std::uint32_t second) {
    return Request(4, requester, Pair(first, second));
}
bool CComDVLOpFE::SendPair5(CComDVLOpFENotify* requester, std::uint32_t first, std::uint32_t second) {
    return Request(5, requester, Pair(first, second));
}
bool CComDVLOpFE::RequestAnswer7(CComDVLOpFENotify* requester) { return Request(7, requester, {}); }
bool CComDVLOpFE::RequestAnswer8(CComDVLOpFENotify* requester) { return Request(8, requester, {}); }
bool CComDVLOpFE::RequestStatusRecord(CComDVLOpFENotify* requester) { return Request(9, requester, {}); }
// Runs without a requester, so it takes no ring entry and a full ring does not hold it back.
bool CComDVLOpFE::SendDegasProgram(const std::uint8_t* program704) {
    return Request(10, nullptr, std::vector<std::uint8_t>(program704, program704 + kDegasProgramSize));
}
bool CComDVLOpFE::SendEvacuate(const std::uint8_t* request48) {
    return Request(11, nullptr, std::vector<std::uint8_t>(request48, request48 + kEvacuateSize));
}
bool CComDVLOpFE::SendBackfill(const std::uint8_t* request32) {
    return Request(12, nullptr, std::vector<std::uint8_t>(request32, request32 + kBackfillSize));
}
bool CComDVLOpFE::SendPortCommand(std::uint8_t id, std::uint32_t port) {
    // The other IDs have payloads of their own or expect answers, so they are refused here.
    if (id < 13 || id > 16) return false;
    return Request(id, nullptr, Long(port));
}

void CComDVLOpFE::RemoveRequester(CComDVLOpFENotify* requester) {
    // Walks the occupied part of the ring, wrapping at its end: with read 30 and count 4 it visits
    // 30, 31, 0 and 1. It does not stop at a match, because one requester may wait several times.
    for (unsigned i = 0, k = m_uiRead; i < m_uiCount; ++i, k = (k + 1) % kRingSize) {
        if (m_Ring[k].requester == requester && m_Ring[k].state == EEntry::Waiting) {
            m_Ring[k].state = EEntry::Placeholder;
            m_Ring[k].requester = nullptr;
        }
    }
}

// Skips aborted entries on the way and frees their slots. If the two oldest are Removed and
// Waiting, one call lowers the count by 2 and returns the second. A placeholder is returned like a
// waiting entry, with a null requester.
bool CComDVLOpFE::TakeOldest(SEntry& entry) {
    while (m_uiCount > 0) {
        entry = m_Ring[m_uiRead];
        m_Ring[m_uiRead] = SEntry{};
        m_uiRead = (m_uiRead + 1) % kRingSize;
        --m_uiCount;
        if (entry.state != EEntry::Removed) return true;
    }
    return false;
}

// Matches the address given to Send; null stands for the first empty payload.
std::list<CComDVLOpFE::SOutgoing>::iterator CComDVLOpFE::FindOutgoing(const std::uint8_t* buffer) {
    return std::find_if(m_Outgoing.begin(), m_Outgoing.end(), [buffer](const SOutgoing& o) {
        return buffer ? o.payload.data() == buffer : o.payload.empty();
    });
}

void CComDVLOpFE::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    auto it = FindOutgoing(buffer);
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CComDVLOpFE::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    auto it = FindOutgoing(buffer);
    if (it == m_Outgoing.end()) return;
    // The unit never saw the request, so no answer will come for its requester.
    if (it->ticket)
        for (unsigned i = 0, k = m_uiRead; i < m_uiCount; ++i, k = (k + 1) % kRingSize)
            if (m_Ring[k].ticket == it->ticket) m_Ring[k].state = EEntry::Removed;
    // Erased last, since the ticket above is read from this element.
    m_Outgoing.erase(it);
}

// The 152-byte status is the largest answer.
std::uint32_t CComDVLOpFE::GetMaxReceiveSize(std::uint8_t) const { return kStatusSize; }

std::uint8_t* CComDVLOpFE::AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) {
    m_Receive.assign(size, 0);
    return m_Receive.data();
}

void CComDVLOpFE::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    OnMessage(id, buffer, size);
}

void CComDVLOpFE::OnMessage(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) {
    SEntry entry;
    if (id == 102 || id == 103) {
        // The entry is taken off even if its requester has gone, which keeps later answers in
        // step.
        if (!TakeOldest(entry) || !entry.requester) return;
        if (id == 102) entry.requester->OnAnswer102();
        else entry.requester->OnAnswer103();
        return;
    }
    const std::uint32_t expected = AnswerSize(id);
    // Checked before TakeOldest, so an unknown or wrongly sized answer does not use up a
    // requester.
    if (expected == 0 || size != expected || !buffer) return;
    if (!TakeOldest(entry) || !entry.requester) return;
    // The ring is already updated and entry is a copy, so the handler may issue a new request at
    // once.
    CComDVLOpFENotify* r = entry.requester;
    switch (id) {
    case 100: r->OnAnswer100(buffer); break;
    case 101: r->OnAnswer101(buffer); break;
    case 104: r->OnAnswer104(buffer); break;
    case 105: r->OnAnswer105(buffer); break;
    case 106: r->OnAnswer106(buffer); break;
    case 107: r->OnAnswer107(buffer); break;
    default: break;
    }
}

void CComDVLOpFE::AddListener(void* listener) {
    for (void*& slot : m_Listeners)
        if (!slot) {
            slot = listener;
            return;
        }
}

void CComDVLOpFE::RemoveListener(void* listener) {
    for (void*& slot : m_Listeners)
        if (slot == listener) slot = nullptr;
}
