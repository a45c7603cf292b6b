/*
 * Implements the unit's end of the operation channel on top of the transport's callbacks. An
 * incoming message is stored in m_Receive, compared with RequestSize and passed to the handler for
 * its ID. An outgoing answer is copied into m_Outgoing before Send, and the copy stays there until
 * the transport reports it sent or aborted.
 */
#include "link/CComDVLOpDemoBase.h"

#include <algorithm>

// Negative means unknown, while 0 is a valid size for a request without payload, so callers must
// test for the two separately.
int CComDVLOpDemoBase::RequestSize(std::uint8_t id) {
    switch (id) {
    case 0: case 3: case 7: case 8: case 9: return 0;
    case 1: case 13: case 14: case 15: case 16: return 4;
    case 2: return static_cast<int>(CComDVLOpFE::kRecordSize);
    case 4: case 5: case 6: return 8;
    case 10: return static_cast<int>(CComDVLOpFE::kDegasProgramSize);
    case 11: return static_cast<int>(CComDVLOpFE::kEvacuateSize);
    case 12: return static_cast<int>(CComDVLOpFE::kBackfillSize);
    default: return -1;
    }
}

// Copies the payload, so the caller's memory need not outlive the call.
void CComDVLOpDemoBase::SendCopy(std::uint8_t id, const std::uint8_t* payload, std::uint32_t size) {
    m_Outgoing.emplace_back(payload, payload + size);
    const auto& kept = m_Outgoing.back();
    // An empty copy goes out as a null pointer, which is how Release recognises it later.
    Send(id, kept.empty() ? nullptr : kept.data(), size);
}

// Finds the copy by its address. A null buffer matches the first empty copy, and empty copies are
// interchangeable.
void CComDVLOpDemoBase::Release(const std::uint8_t* buffer) {
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(),
                           [buffer](const auto& v) { return buffer ? v.data() == buffer : v.empty(); });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CComDVLOpDemoBase::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }
void CComDVLOpDemoBase::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }

std::uint32_t CComDVLOpDemoBase::GetMaxReceiveSize(std::uint8_t) const { return CComDVLOpFE::kDegasProgramSize; }

// One buffer serves all requests, so the next allocation overwrites the bytes a handler was given.
std::uint8_t* CComDVLOpDemoBase::AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) {
    m_Receive.assign(size, 0);
    return m_Receive.data();
}

void CComDVLOpDemoBase::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    const int needed = RequestSize(id);
    // The negative test comes before the cast, since -1 would turn into a very large unsigned
    // size. Request 11 with 47 bytes instead of 48 is dropped here without an answer.
    if (needed < 0 || size != static_cast<std::uint32_t>(needed) || (needed > 0 && !buffer)) return;
    const std::uint8_t* p = buffer;
    switch (id) {
    case 0: OnRequest0(); break;
    case 1: OnRequest1(p); break;
    case 2: OnRequest2(p); break;
    case 3: OnRequest3(); break;
    case 4: OnRequest4(p); break;
    case 5: OnRequest5(p); break;
    case 6: OnRequest6(p); break;
    case 7: OnRequest7(); break;
    case 8: OnRequest8(); break;
    case 9: OnRequest9(); break;
    case 10: OnRequest10(p); break;
    case 11: OnRequest11(p); break;
    case 12: OnRequest12(p); break;
    case 13: OnRequest13(p); break;
    case 14: OnRequest14(p); break;
    case 15: OnRequest15(p); break;
    case 16: OnRequest16(p); break;
    default: break;
    }
}
