/*
 * Carries whole messages over one link channel in either of two ways. On the base link they wait
 * in a ring, leave chunk by chunk through GetNextChunk and are retired in order by
 * OnChunkAcknowledged. Once the channel's own socket connects, the link goes into direct mode and
 * Send writes each message to the socket as one record. Incoming bytes of both kinds meet in
 * StartReceive, ReceivePayload and FinishIfComplete, which share one receive state. A reset or the
 * change to direct mode hands unfinished messages back through the hooks.
 */
#include "link/CCommTransport.h"

#include "link/CCommDataLink.h"
#include "link/LinkLog.h"

#include "foundation/LogDispatch.h"
#include "resources/ids/Link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

CCommTransport::CCommTransport(CCommDataLink* dataLink, int channel, bool connectNow)
    : CCommDataLinkChannel(dataLink, channel) {
    Register();
    CCommPhysical* physical = dataLink ? dataLink->GetPhysical() : nullptr;
    // With a local physical layer, or none, m_pSocket stays null and the channel has only the base
    // link. The channel number is added to the port base, so channels do not share a port.
    if (physical && !physical->IsLocal()) {
        m_pSocket = std::make_unique<CTCPTermFE>(physical->GetPeerAddress(),
                                                 static_cast<std::uint16_t>(kChannelPortBase + GetChannelNumber()), 0);
        m_pSocket->AddObserver(this);
        if (connectNow) {
            m_bConnecting = true;
            m_pSocket->Connect();
        }
    }
}

CCommTransport::~CCommTransport() {
    if (m_pSocket) {
        m_pSocket->RemoveObserver(this);
        m_pSocket.reset();
    }
}

void CCommTransport::OnMessageSent(std::uint8_t, const std::uint8_t*, std::uint32_t) {}
void CCommTransport::OnMessageAborted(std::uint8_t, const std::uint8_t*, std::uint32_t) {}
const std::uint8_t* CCommTransport::GetChunkData(std::uint8_t, std::uint32_t) { return nullptr; }
void CCommTransport::OnChunkReleased(std::uint8_t, const std::uint8_t*) {}
// Without a buffer, the bytes go to OnUnbufferedData in chunk mode and are skipped in stream mode;
// OnMessageReceived still follows, with a null pointer.
std::uint8_t* CCommTransport::AllocateReceiveBuffer(std::uint8_t, std::uint32_t) { return nullptr; }
void CCommTransport::OnMessageReceived(std::uint8_t, std::uint8_t*, std::uint32_t) {}
void CCommTransport::OnReceiveLost(std::uint8_t, std::uint8_t*, std::uint32_t) {}
void CCommTransport::OnUnbufferedData(std::uint8_t, const std::uint8_t*, std::uint32_t) {}
std::uint32_t CCommTransport::GetMaxReceiveSize(std::uint8_t) const { return kDefaultMaxReceiveSize; }

// The ring keeps only the pointer, so the buffer must stay valid until OnMessageSent or
// OnMessageAborted gives it back. Either hook can run before Send returns; false means
// OnMessageAborted already has.
bool CCommTransport::Send(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) {
    CCommDataLink* link = GetDataLink();
    if (link && link->IsDirectMode() && m_pSocket) {
        std::vector<std::uint8_t> record(kRecordHeader + size);
        record[0] = id;
        WriteLong(record.data() + 1, size);
        if (size) std::memcpy(record.data() + kRecordHeader, buffer, size);
        m_pSocket->Write(std::move(record));
        // The record holds a copy, so the caller gets its buffer back at once.
        OnMessageSent(id, buffer, size);
        return true;
    }
    if (link && link->IsDirectMode()) {
        // Without a socket of its own the message has no road: the base link carries no data now.
        OnMessageAborted(id, buffer, size);
        return false;
    }
    // One slot stays empty, because equal indices mean an empty ring: kQueueItems slots hold at
    // most kQueueItems - 1 messages.
    if (!link || (m_uiNextQueueItem + 1) % kQueueItems == m_uiCurrentItem) {
        // The caller gets its message back rather than losing it unseen.
        LogLinkProblem(res::IDS_LINK_QUEUE_FULL, {GetChannelNumber(), id});
        OnMessageAborted(id, buffer, size);
        return false;
    }
    SQueueItem& item = m_Queue[m_uiNextQueueItem];
    item = SQueueItem{};
    item.id = id;
    item.size = size;
    item.buffer = buffer;
    m_uiNextQueueItem = (m_uiNextQueueItem + 1) % kQueueItems;
    link->Pump();
    return true;
}

// handedOut is negative until the header goes out, so a message of size 0 also counts as unsent
// until then.
CCommTransport::SQueueItem* CCommTransport::FirstUnsent() {
    for (unsigned i = m_uiCurrentItem; i != m_uiNextQueueItem; i = (i + 1) % kQueueItems)
        if (m_Queue[i].handedOut != static_cast<std::int64_t>(m_Queue[i].size)) return &m_Queue[i];
    return nullptr;
}

bool CCommTransport::HasDataToSend() {
    // Only the first message with bytes left may send: chunks of two messages never interleave,
    // and a message fetched chunk by chunk never has more than three out.
    const SQueueItem* item = FirstUnsent();
    // The limit of three is for fetched messages, whose chunk pointers cycle through three slots;
    // one with its own buffer has no such limit here.
    return item && (item->size == 0 || item->buffer || item->outstanding < 3);
}

void CCommTransport::GetNextChunk(const std::uint8_t*& header, std::size_t& headerLength, const std::uint8_t*& data,
                                  std::size_t& dataLength) {
    header = data = nullptr;
    headerLength = dataLength = 0;
    SQueueItem* item = FirstUnsent();
    if (!item) return;
    if (item->handedOut < 0) {
        item->header[0] = item->id;
        WriteLong(item->header + 1, item->size);
        header = item->header;
        // A message that fits in one chunk sends only its id, and the receiver takes the size from
        // the chunk's length.
        headerLength = item->size <= kChunkSize ? 1 : kRecordHeader;
        item->handedOut = 0;
        item->outstanding = 0;
        item->chunkIndex = 0;
    }
    const std::uint32_t length = std::min<std::uint32_t>(item->size - static_cast<std::uint32_t>(item->handedOut), kChunkSize);
    if (item->buffer || item->size == 0) {
        data = item->buffer ? item->buffer + item->handedOut : nullptr;
    } else {
        data = GetChunkData(item->id, length);
        item->chunks[item->chunkIndex] = data;
        item->chunkIndex = (item->chunkIndex + 1) % 3;
    }
    dataLength = data ? length : 0;
    item->handedOut += length;
    // An empty message also counts as one chunk out, so its acknowledgement completes it.
    item->outstanding += 1;
}

void CCommTransport::OnChunkAcknowledged() {
    if (m_uiCurrentItem == m_uiNextQueueItem) return;
    SQueueItem& item = m_Queue[m_uiCurrentItem];
    if (item.outstanding == 0) return;
    // chunkIndex is the next slot to fill, so stepping back by outstanding finds the oldest chunk
    // still out. After three chunks it is 0, and (0 + 3 - 0) % 3 gives slot 0; after one
    // acknowledgement, (0 + 3 - 2) % 3 gives slot 1.
    if (!item.buffer && item.size > 0)
        OnChunkReleased(item.id, item.chunks[(item.chunkIndex + 3 - item.outstanding % 3) % 3]);
    item.outstanding -= 1;
    if (item.outstanding == 0 && item.handedOut == static_cast<std::int64_t>(item.size)) {
        // The slot is freed before the report, so OnMessageSent can queue another message even if
        // the ring was full.
        m_uiCurrentItem = (m_uiCurrentItem + 1) % kQueueItems;
        OnMessageSent(item.id, item.buffer, item.size);
    }
}

void CCommTransport::OnLinkReset() {
    if (m_pSocket) {
        m_pSocket->Close();
        m_pSocket->ClearPendingWrites();
        // Set before Connect, so that an outcome reported from inside that call is not
        // overwritten.
        m_bConnecting = true;
        m_pSocket->Connect();
    }
    GiveBackAll();
}

// Messages left in the ring are not moved to the socket; the derived class has to send them again
// if they still matter.
void CCommTransport::OnDirectMode() { GiveBackAll(); }

void CCommTransport::GiveBackAll() {
    // Empty the ring first, then report: a report may queue a new message.
    std::vector<SQueueItem> aborted;
    for (unsigned i = m_uiCurrentItem; i != m_uiNextQueueItem; i = (i + 1) % kQueueItems) aborted.push_back(m_Queue[i]);
    m_uiCurrentItem = m_uiNextQueueItem = 0;
    const bool receiving = m_fRecieving;
    std::uint8_t* lost = m_pReceiveBuffer;
    const std::uint8_t lostId = m_RcvId;
    const std::uint32_t lostSize = m_RcvSize;
    m_fRecieving = false;
    m_uiRecieved = 0;
    m_uiHeaderHave = 0;
    m_pReceiveBuffer = nullptr;
    // Fetched chunks are released oldest first: with chunkIndex 1 and two out, slot 2 and then
    // slot 0.
    for (const SQueueItem& item : aborted) {
        if (!item.buffer && item.size > 0)
            for (std::uint32_t k = item.outstanding; k > 0; --k)
                OnChunkReleased(item.id, item.chunks[(item.chunkIndex + 3 - k % 3) % 3]);
        OnMessageAborted(item.id, item.buffer, item.size);
    }
    if (receiving && lost) OnReceiveLost(lostId, lost, lostSize);
}

// An empty message gets no buffer and is complete at once. A message over the limit has none
// either, but its size is not 0, which lets OnMessageReceived tell the two apart.
void CCommTransport::StartReceive(std::uint8_t id, std::uint32_t size) {
    m_RcvId = id;
    m_RcvSize = size;
    m_uiRecieved = 0;
    m_fRecieving = true;
    m_pReceiveBuffer = nullptr;
    if (size > GetMaxReceiveSize(id)) {
        // Never allocate what the peer asks for beyond the channel's bound; the bytes are
        // passed over so the stream stays in step.
        LogLinkProblem(res::IDS_LINK_MESSAGE_TOO_LARGE, {GetChannelNumber(), id, size});
    } else if (size > 0) {
        m_pReceiveBuffer = AllocateReceiveBuffer(id, size);
    }
}

void CCommTransport::ReceivePayload(const std::uint8_t* data, std::size_t length, bool unbuffered) {
    // Taking no more than the message still lacks keeps the copy inside the buffer.
    const std::uint32_t take = static_cast<std::uint32_t>(std::min<std::size_t>(length, m_RcvSize - m_uiRecieved));
    if (take == 0) return;
    if (m_pReceiveBuffer) std::memcpy(m_pReceiveBuffer + m_uiRecieved, data, take);
    else if (unbuffered && m_RcvSize <= GetMaxReceiveSize(m_RcvId)) OnUnbufferedData(m_RcvId, data, take);
    m_uiRecieved += take;
}

void CCommTransport::FinishIfComplete() {
    if (!m_fRecieving || m_uiRecieved != m_RcvSize) return;
    // Cleared before the hook, so that a reset from inside OnMessageReceived does not also report
    // this message as lost.
    m_fRecieving = false;
    m_uiRecieved = 0;
    std::uint8_t* buffer = m_pReceiveBuffer;
    m_pReceiveBuffer = nullptr;
    OnMessageReceived(m_RcvId, buffer, m_RcvSize);
}

// Records may be cut anywhere. One call can hold several, and a header or payload that breaks off
// is continued by the next call from m_uiHeaderHave or m_uiRecieved.
void CCommTransport::ReceiveStream(const std::uint8_t* data, std::size_t length) {
    while (length > 0 || (m_fRecieving && m_uiRecieved == m_RcvSize)) {
        if (!m_fRecieving) {
            std::size_t take = std::min<std::size_t>(length, kRecordHeader - m_uiHeaderHave);
            std::memcpy(m_RcvHeaderBytes + m_uiHeaderHave, data, take);
            m_uiHeaderHave += static_cast<unsigned>(take);
            data += take;
            length -= take;
            if (m_uiHeaderHave < kRecordHeader) return;
            m_uiHeaderHave = 0;
            StartReceive(m_RcvHeaderBytes[0], ReadLong(m_RcvHeaderBytes + 1));
        }
        std::size_t before = m_uiRecieved;
        ReceivePayload(data, length, false);
        std::size_t used = m_uiRecieved - before;
        data += used;
        length -= used;
        FinishIfComplete();
    }
}

// Only a message's first chunk has a header. If at most kChunkSize bytes follow the id, they are
// the whole message; if more follow, the size comes right after the id. Later chunks are bare
// payload.
void CCommTransport::ReceiveChunk(const std::uint8_t* data, std::size_t length) {
    if (!m_fRecieving) {
        if (length == 0) return;
        const std::uint8_t id = data[0];
        std::uint32_t size;
        if (length - 1 > kChunkSize) {
            if (length < kRecordHeader) return;
            size = ReadLong(data + 1);
            data += kRecordHeader;
            length -= kRecordHeader;
        } else {
            size = static_cast<std::uint32_t>(length - 1);
            data += 1;
            length -= 1;
        }
        StartReceive(id, size);
    }
    ReceivePayload(data, length, true);
    FinishIfComplete();
}

void CCommTransport::OnReceiveData(const std::uint8_t* data, std::size_t length) {
    CCommDataLink* link = GetDataLink();
    if (link && link->IsDirectMode()) ReceiveStream(data, length);
    else ReceiveChunk(data, length);
}

void CCommTransport::OnTermData(const std::uint8_t* begin, const std::uint8_t* end) {
    ReceiveStream(begin, static_cast<std::size_t>(end - begin));
}

void CCommTransport::OnTermConnected() {
    m_bConnecting = false;
    // One channel's connection switches the whole link, so the other channels' Send then needs a
    // socket of its own too.
    if (CCommDataLink* link = GetDataLink()) link->SetDirectMode(true);
}

void CCommTransport::OnTermClosed() { m_bConnecting = false; }

void CCommTransport::OnTermError(const CStr& text) {
    if (!text.IsEmpty()) LogInformation(text);
}

void CCommTransport::ReconnectIfIdle() {
    // m_bConnecting keeps a second attempt from starting while one is under way; OnTermConnected
    // and OnTermClosed clear it.
    if (m_pSocket && !m_pSocket->IsConnected() && !m_bConnecting) {
        m_bConnecting = true;
        m_pSocket->Connect();
    }
}

void CCommTransport::DumpState(std::string& text) const {
    char line[128];
    std::snprintf(line, sizeof line, "m_uiNextQueueItem = %u\r\nm_uiCurrentItem = %u\r\n", m_uiNextQueueItem, m_uiCurrentItem);
    text += line;
    // Finished messages still show in their old slots. Sent counts bytes handed out, not
    // acknowledged, and is negative for a message not yet started.
    for (unsigned i = 0; i < kQueueItems; ++i) {
        const SQueueItem& item = m_Queue[i];
        std::snprintf(line, sizeof line, "QueueItem  %u: ID = %u  Size = %lu Sent = %ld\r\n", i, item.id,
                      static_cast<unsigned long>(item.size), static_cast<long>(item.handedOut));
        text += line;
    }
    std::snprintf(line, sizeof line, "m_fRecieving = %s\r\nm_RcvHeader.ubID = %u\r\nm_RcvHeader.uiSize = %lu\r\n",
                  m_fRecieving ? "true" : "false", m_RcvId, static_cast<unsigned long>(m_RcvSize));
    text += line;
    std::snprintf(line, sizeof line, "m_uiRecieved = %lu\r\n", static_cast<unsigned long>(m_uiRecieved));
    text += line;
}
