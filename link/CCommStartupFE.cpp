/*
 * Runs the PC's side of start-up on channel 0 as a chain of callbacks. The transport asks for a
 * buffer, fills it and passes the message to OnMessage, which serves the open file or calls a
 * hook. An enter or run request goes out with its flag set; the unit's acknowledgement asks for a
 * link reset, and the hook for the finished step runs when the link comes up in direct mode or,
 * failing that, at a supervision tick. Outgoing payloads stay in m_Outgoing until the transport
 * reports them sent or aborted.
 */
#include "link/CCommStartupFE.h"

#include "link/CCommDataLink.h"
#include "link/LinkFrame.h"
#include "link/LinkLog.h"

#include "foundation/CSoftTimer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/PathMapping.h"
#include "resources/ids/Link.h"

#include <algorithm>
#include <cstring>

CCommStartupFE::CCommStartupFE(CCommDataLink* dataLink)
    : CCommStartupBase(dataLink, false), m_pSupervision(std::make_unique<CSoftTimer>()), m_pLink(dataLink) {
    if (dataLink) CCommMonitor::Register(*dataLink);
    // Taken once and cut to 32 bits; SendTime sends this value however late it is called.
    m_uiStartTime = static_cast<std::uint32_t>(sys::CurrentClock().WallTime());
    m_pSupervision->SetCallback([this] { OnSupervisionTick(); });
}

CCommStartupFE::~CCommStartupFE() {
    if (m_pFile) std::fclose(m_pFile);
}

// The payload must be in the list before Send, because Send can report the message sent or aborted
// before it returns, and Release then looks it up by address. A list keeps the other payloads'
// addresses unchanged while entries come and go.
void CCommStartupFE::SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload) {
    m_Outgoing.push_back(std::move(payload));
    const std::vector<std::uint8_t>& kept = m_Outgoing.back();
    Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

void CCommStartupFE::Release(const std::uint8_t* buffer) {
    if (!buffer) {
        // An empty payload: its entry is the oldest empty one.
        auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(), [](const auto& v) { return v.empty(); });
        if (it != m_Outgoing.end()) m_Outgoing.erase(it);
        return;
    }
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(), [buffer](const auto& v) { return v.data() == buffer; });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CCommStartupFE::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }
// A chunk aborted by a link reset is freed like a sent one; the unit asks for it again.
void CCommStartupFE::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }

// With no request pending, a tick outside direct mode asks for a link reset, until OnLinkUp marks
// the start as handled.
void CCommStartupFE::StartSupervision() {
    m_bEnterRequested = m_bRunRequested = m_bHandled = false;
    m_pSupervision->Start(kSupervisionInterval);
}

void CCommStartupFE::SendEnterRequest() {
    m_bEnterRequested = true;
    SendCopy(MsgEnter, {});
}

void CCommStartupFE::SendRunRequest() {
    m_bRunRequested = true;
    SendCopy(MsgRun, {});
}

void CCommStartupFE::SendIdentifyRequest() { SendCopy(MsgIdentify, {}); }
void CCommStartupFE::SendQuery() { SendCopy(MsgQuery, {}); }
void CCommStartupFE::SendReportAck() { SendCopy(MsgReportAck, {}); }

void CCommStartupFE::SendTime() {
    std::vector<std::uint8_t> payload(4);
    WriteLong(payload.data(), m_uiStartTime);
    SendCopy(MsgTime, std::move(payload));
}

void CCommStartupFE::OpenFile(const CStr& fileName, std::uint8_t kind) {
    // A file still open is closed without a call to OnFileClosed.
    if (m_pFile) std::fclose(m_pFile);
    m_pFile = std::fopen(sys::ResolvePath(fileName.ToUtf8()).c_str(), "rb");
    m_Announcement = SFileAnnouncement{kind, 0};
    if (!m_pFile) {
        // The hooks still see an open followed by a close, here with size 0.
        OnFileOpened(fileName, m_Announcement);
        OnFileClosed(kind, 2);
        return;
    }
    std::fseek(m_pFile, 0, SEEK_END);
    long length = std::ftell(m_pFile);
    // ftell gives -1 on failure, which is announced as size 0.
    m_Announcement.size = length > 0 ? static_cast<std::uint32_t>(length) : 0;
    std::vector<std::uint8_t> payload(5);
    payload[0] = kind;
    WriteLong(payload.data() + 1, m_Announcement.size);
    SendCopy(MsgFileOpened, std::move(payload));
    OnFileOpened(fileName, m_Announcement);
}

void CCommStartupFE::SendFileChunk() {
    // The request is two longs, offset then length. One for 100,000 bytes is answered with 65,536,
    // and OnChunkSent reports that shorter length.
    const std::uint32_t offset = ReadLong(m_ChunkRequest);
    const std::uint32_t requested = ReadLong(m_ChunkRequest + 4);
    const std::uint32_t length = std::min(requested, kMaxChunkLength);
    if (length < requested) LogLinkProblem(res::IDS_LINK_CHUNK_CAPPED, {requested, length});
    // Past the end of the file (or with no file) the chunk is zeros, never stale memory.
    std::vector<std::uint8_t> chunk(length, 0);
    // With a 100-byte file, offset 80 and length 40, fread fills 20 bytes and the last 20 stay
    // zero.
    if (m_pFile && length > 0 && std::fseek(m_pFile, static_cast<long>(offset), SEEK_SET) == 0)
        (void)std::fread(chunk.data(), 1, length, m_pFile);
    SendCopy(MsgFileChunk, std::move(chunk));
    OnChunkSent(offset, length);
}

void CCommStartupFE::CloseFile() {
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    // The kind is that of the last OpenFile call; the result is the first byte of the close
    // request, 0 if that request was empty.
    OnFileClosed(m_Announcement.kind, m_CloseResult[0]);
}

// Reducing at each digit gives the same byte as reducing the whole number, and the value cannot
// overflow: "300" goes 3, 30, 44. On false, the numbers read so far have already been written to
// bytes.
bool CCommStartupFE::ReadAddressBytes(const CStr& text, std::uint8_t (&bytes)[4]) {
    const std::u16string& s = text.Str();
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        unsigned value = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') value = (value * 10 + (s[i++] - u'0')) % 256;
        bytes[part] = static_cast<std::uint8_t>(value);
        if (part < 3) {
            if (i >= s.size() || s[i] != u'.') return false;
            ++i;
        }
    }
    return true;
}

bool CCommStartupFE::SendAddressPair(const CStr& text1, const CStr& text2) {
    std::uint8_t a[4], b[4];
    // Both texts must parse before m_AddressPair changes or anything is sent.
    if (!ReadAddressBytes(text1, a) || !ReadAddressBytes(text2, b)) return false;
    std::vector<std::uint8_t> payload(a, a + 4);
    payload.insert(payload.end(), b, b + 4);
    std::memcpy(m_AddressPair, payload.data(), 8);
    SendCopy(MsgAddressPair, std::move(payload));
    return true;
}

// The transport compares the announced size with this before it asks for a buffer, so each limit
// has to match the buffer that AllocateReceiveBuffer gives for the same id.
std::uint32_t CCommStartupFE::GetMaxReceiveSize(std::uint8_t id) const {
    switch (id) {
    case ReqIdentityExtended: return kIdentityExtendedSize;
    case ReqChunk: return sizeof m_ChunkRequest;
    case ReqClose: return sizeof m_CloseResult;
    case ReqReport: return kReportSize;
    case ReqIdentity: return kIdentitySize;
    case ReqQueryAnswer: return kQueryAnswerSize;
    case ReqIdentityLong: return kIdentityLongSize;
    case ReqTimeEcho: return sizeof m_TimeEcho;
    default: return CCommTransport::kDefaultMaxReceiveSize;
    }
}

// Each id has one fixed buffer, which the next message with that id overwrites, so a hook must
// copy what it wants to keep. An 80-byte ReqIdentity leaves the last 4 of its 84 bytes zero.
std::uint8_t* CCommStartupFE::AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) {
    std::uint8_t* buffer = nullptr;
    std::size_t capacity = 0;
    switch (id) {
    case ReqIdentityExtended: buffer = m_Identity5, capacity = sizeof m_Identity5; break;
    case ReqChunk: buffer = m_ChunkRequest, capacity = sizeof m_ChunkRequest; break;
    case ReqClose: buffer = m_CloseResult, capacity = sizeof m_CloseResult; break;
    case ReqReport: buffer = m_Report12, capacity = sizeof m_Report12; break;
    case ReqIdentity: buffer = m_Identity14, capacity = sizeof m_Identity14; break;
    case ReqQueryAnswer: buffer = m_Query15, capacity = sizeof m_Query15; break;
    case ReqIdentityLong: buffer = m_Identity16, capacity = sizeof m_Identity16; break;
    case ReqTimeEcho: buffer = m_TimeEcho, capacity = sizeof m_TimeEcho; break;
    default: return nullptr;
    }
    if (size > capacity) return nullptr;  // GetMaxReceiveSize keeps this from happening
    // A shorter request leaves no bytes of an earlier one behind.
    std::memset(buffer, 0, capacity);
    return buffer;
}

void CCommStartupFE::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    OnMessage(id, buffer, size);
}

void CCommStartupFE::OnMessage(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    // Comes before the buffer test below, since these two ids have no buffer and arrive with a
    // null pointer.
    if (id == ReqEnterAck || id == ReqRunAck) {
        if (m_pLink) m_pLink->RequestLinkReset();
        return;
    }
    // A request that was too large for its buffer arrives without one and is dropped; an empty
    // one reads as zeros.
    if (!buffer && size == 0) buffer = AllocateReceiveBuffer(id, 0);
    if (!buffer) return;
    switch (id) {
    case ReqIdentityExtended: OnIdentityExtended(buffer); break;
    case ReqChunk:
        // A shorter request would be padded with zeros and read as a real offset and length, so it
        // is ignored.
        if (size == sizeof m_ChunkRequest) SendFileChunk();
        break;
    case ReqClose: CloseFile(); break;
    case ReqReport: OnReport(buffer); break;
    case ReqIdentity: OnIdentity(buffer); break;
    case ReqQueryAnswer: OnQueryAnswer(buffer); break;
    case ReqIdentityLong: OnIdentityLong(buffer); break;
    case ReqTimeEcho:
        if (size == sizeof m_TimeEcho) OnTimeEcho(ReadLong(m_TimeEcho));
        break;
    default: break;
    }
}

void CCommStartupFE::OnLinkUp() {
    if (!m_bEnterRequested && !m_bRunRequested) {
        m_bHandled = true;
        m_pSupervision->Stop();
        OnLinkUpIdle();
    } else if (m_pLink && m_pLink->IsDirectMode()) {
        m_bHandled = true;
        m_pSupervision->Stop();
        // Both flags are cleared before the hook runs, because the hook may send the next request.
        // If both were set, enter wins.
        const bool enter = m_bEnterRequested;
        m_bEnterRequested = m_bRunRequested = false;
        if (enter) OnEnterDone();
        else OnRunDone();
    } else {
        // Without direct mode the step stays pending, and the next tick reports it done.
        m_bHandled = false;
        m_pSupervision->Start(kSupervisionInterval);
    }
}

void CCommStartupFE::OnSupervisionTick() {
    // Once OnLinkUp or an earlier tick has dealt with the step, a late tick must not report it
    // again.
    if (m_bHandled) return;
    if (m_bEnterRequested) {
        m_bEnterRequested = m_bRunRequested = false;
        m_bHandled = true;
        OnEnterDone();
    } else if (m_bRunRequested) {
        m_bEnterRequested = m_bRunRequested = false;
        m_bHandled = true;
        OnRunDone();
    } else if (m_pLink && !m_pLink->IsDirectMode()) {
        m_pLink->RequestLinkReset();
    }
}

bool CCommStartupFE::OnLinkTrouble(unsigned) { return true; }
