/*
 * Carries the messages of many channels over one physical layer as numbered frames with checksums,
 * acknowledgements and retransmission. Pump is the centre: it handles received frames, then sends
 * one chunk at a time, and completions, arrivals and time-outs lead back to it. Chunks wait in
 * m_Window from m_uiOldest to m_uiNextFill until acknowledged. On a reliable physical layer a
 * finished send counts as the acknowledgement and the checksum is written as 0. A reset handshake
 * brings both ends back to number 0, and the channels are told so.
 */
#include "link/CCommDataLink.h"

#include "link/CCommDataLinkChannel.h"
#include "link/CCommMonitor.h"
#include "link/Crc16.h"
#include "link/LinkLog.h"
#include "link/PredictorCompression.h"

#include "foundation/CIniFile.h"
#include "foundation/CSoftTimer.h"
#include "resources/ids/Link.h"

#include <cstdio>

namespace {

// One interval in milliseconds shared by all links in the process; a change applies from the next
// timer start.
unsigned& RetransmitInterval() {
    static unsigned interval = 2000;
    return interval;
}

// Runs over the control word, header and data in turn, carrying the result along, so it equals the
// single pass the receiver makes over the joined bytes.
std::uint16_t FrameCrc(const std::uint8_t* controlWord, const std::uint8_t* header, std::size_t headerLength,
                       const std::uint8_t* data, std::size_t dataLength) {
    std::uint16_t crc = Crc16Update(controlWord, 2, 0);
    if (headerLength) crc = Crc16Update(header, headerLength, crc);
    if (dataLength) crc = Crc16Update(data, dataLength, crc);
    return crc;
}

} // namespace

// ---- channel and monitor registration ----

CCommDataLinkChannel::CCommDataLinkChannel(CCommDataLink* dataLink, int channel)
    : m_pDataLink(dataLink), m_uiChannel(channel >= 0 && channel < static_cast<int>(kChannelCount) ? channel : 0) {}

// Clears the slot only if it still holds this channel, since a later Register may have put another
// there.
CCommDataLinkChannel::~CCommDataLinkChannel() {
    if (m_bRegistered && m_pDataLink && m_pDataLink->m_Channels[m_uiChannel] == this)
        m_pDataLink->m_Channels[m_uiChannel] = nullptr;
}

// Replaces whatever channel held the number before. Without a data link it does nothing and the
// channel stays unregistered.
void CCommDataLinkChannel::Register() {
    if (!m_pDataLink) return;
    m_pDataLink->m_Channels[m_uiChannel] = this;
    m_bRegistered = true;
}

CCommMonitor::~CCommMonitor() {
    if (m_bRegistered && m_pDataLink && m_pDataLink->m_pMonitor == this) m_pDataLink->m_pMonitor = nullptr;
}

void CCommMonitor::Register(CCommDataLink& dataLink) {
    dataLink.m_pMonitor = this;
    m_pDataLink = &dataLink;
    m_bRegistered = true;
}

// ---- the data link ----

unsigned CCommDataLink::GetRetransmitInterval() { return RetransmitInterval(); }
void CCommDataLink::SetRetransmitInterval(unsigned milliseconds) { RetransmitInterval() = milliseconds; }

// The setting is in seconds: 7 gives 7000 ms. Zero or a negative number leaves the present
// interval.
void CCommDataLink::UseCommTimeout(const CIniFile& ini) {
    int seconds = 10;
    ini.GetInt(1, CStr(u"CommTimeout"), seconds, 10);
    if (seconds > 0) RetransmitInterval() = static_cast<unsigned>(seconds) * 1000u;
}

CCommDataLink::CCommDataLink(CCommPhysical& physical)
    : m_pPhysical(&physical), m_pIdleTimer(std::make_unique<CSoftTimer>()),
      m_pControlTimer(std::make_unique<CSoftTimer>()) {
    Register(physical);
    BuildCrcTable();
    // The slot timers must exist before ResetLink below, which stops them all.
    for (unsigned i = 0; i < kWindowSlots; ++i) {
        m_SlotTimers.push_back(std::make_unique<CSoftTimer>());
        m_SlotTimers.back()->SetCallback([this] { OnRetransmitTimeout(); });
    }
    m_pIdleTimer->SetCallback([this] { OnIdleTimeout(); });
    // A control time-out counts only while the physical layer is ready.
    m_pControlTimer->SetCallback([this] {
        if (m_pPhysical->IsReady()) OnRetransmitTimeout();
    });
    // One byte more than the work size, for the pass count that SendFrame puts in front.
    m_Compressed.reserve(kCompressionWorkSize + 1);
    m_Decompressed.reserve(kCompressionWorkSize);
    ResetLink(true);
}

// Channels and the monitor may outlive the link, so their pointers to it are cleared and their
// destructors then leave it alone.
CCommDataLink::~CCommDataLink() {
    for (CCommDataLinkChannel*& channel : m_Channels) {
        if (channel) {
            channel->m_bRegistered = false;
            channel->m_pDataLink = nullptr;
        }
        channel = nullptr;
    }
    if (m_pMonitor) {
        m_pMonitor->m_bRegistered = false;
        m_pMonitor->m_pDataLink = nullptr;
    }
}

// The number of the last frame accepted in order. Before the first one, m_uiNextExpected is 0 and
// this wraps to kSequenceCount - 1.
unsigned CCommDataLink::Acknowledgement() const {
    return m_uiNextExpected == 0 ? kSequenceCount - 1 : m_uiNextExpected - 1;
}

void CCommDataLink::StopTimers() {
    for (auto& timer : m_SlotTimers) timer->Stop();
    m_pControlTimer->Stop();
}

// True means give up. Without a monitor the answer is false and the link keeps trying.
bool CCommDataLink::AskMonitorToStop() { return m_pMonitor && m_pMonitor->OnLinkTrouble(m_uiRetryCount); }

// Ends the frame in flight. A control frame has no window slot, so its completion must not
// acknowledge a chunk.
void CCommDataLink::OnSendComplete() {
    bool control = m_bControlInFlight;
    if (control) {
        m_pControlTimer->Stop();
    } else if (m_pPhysical->IsReliable() && m_uiOutstanding > 0) {
        AcknowledgeOldest();
    }
    // Started before Pump, because a data frame sent there stops the idle timer again. During a
    // reset no keep-alives are wanted.
    if (!m_bResetPending) m_pIdleTimer->Start(kIdleInterval);
    m_bFrameInFlight = false;
    Pump();
}

// Only counts the frame; it stays in the physical layer's buffer until ProcessReceivedFrame
// handles it.
void CCommDataLink::OnFrameReceived() {
    ++m_uiReceivedPending;
    Pump();
}

void CCommDataLink::OnConnected() {
    for (CCommDataLinkChannel* channel : m_Channels)
        if (channel) channel->ReconnectIfIdle();
}

void CCommDataLink::OnDisconnected() {
    for (CCommDataLinkChannel* channel : m_Channels)
        if (channel) channel->OnLinkReset();
    // The next connection carries channel data in frames again until direct mode is switched on
    // anew.
    m_bDirectMode = false;
}

void CCommDataLink::Pump() {
    // A callback inside the pump may call it again. The inner call returns and the running loop
    // picks up the changed state.
    if (m_bBusy) return;
    m_bBusy = true;
    // Stopped for good: the owner discards the link.
    if (m_pPhysical->HasError() && AskMonitorToStop()) return;
    // The frames of one pump go to the physical layer as a batch (over TCP one write for many
    // frames); a send that the final write completes lets the pump go on.
    do {
        m_pPhysical->HoldSends();
        while (PumpStep()) {
        }
    } while (m_pPhysical->ReleaseSends());
    m_bBusy = false;
    // A reset asked for during the pump would have emptied the window under its loop, so it is
    // made now. m_bBusy must be false first, or RequestLinkReset would postpone it again.
    if (m_bResetDeferred) {
        m_bResetDeferred = false;
        RequestLinkReset();
    }
}

bool CCommDataLink::PumpStep() {
    if (m_pPhysical->HasError()) {
        // Set while the monitor decides, so a time-out or pump step that occurs meanwhile does
        // nothing. It stays set if the monitor says stop.
        m_bStopped = true;
        if (AskMonitorToStop()) return false;
        m_bStopped = false;
    }
    if (m_bStopped) return false;
    bool progress = false;
    // Received frames go first, so the next frame sent carries the latest acknowledgement.
    while (m_uiReceivedPending > 0) {
        ProcessReceivedFrame();
        progress = true;
    }
    if (!m_bFrameInFlight && !m_bResetDeferred && SendNextChunk()) progress = true;
    return progress;
}

// Sends at most one frame, in this order of choice: a repeat, a new chunk, a bare acknowledgement.
bool CCommDataLink::SendNextChunk() {
    if (m_bResetPending) return false;
    // The two differ after a time-out has moved m_uiNextSend back. With oldest 2 and next fill 5,
    // successive calls repeat slots 2, 3 and 4 before new data gets a turn.
    if (m_uiNextSend != m_uiNextFill) {
        unsigned slot = m_uiNextSend;
        m_uiNextSend = (m_uiNextSend + 1) % kWindowSlots;
        SendFrame(slot);
        return true;
    }
    if (m_uiOutstanding >= kMaxOutstanding) return false;
    bool sent = false;
    // In direct mode the peer ignores data frames on this connection: the channels' messages
    // travel on their own sockets.
    for (unsigned i = 1; !m_bDirectMode && i <= kChannelCount; ++i) {
        // Starts after the channel served last, so a busy channel cannot shut out the others:
        // after 3 the search begins at 4 and comes to 3 last.
        unsigned number = (m_uiLastServed + i) % kChannelCount;
        CCommDataLinkChannel* channel = m_Channels[number];
        if (!channel || !channel->HasDataToSend()) continue;
        const std::uint8_t* header = nullptr;
        const std::uint8_t* data = nullptr;
        std::size_t headerLength = 0, dataLength = 0;
        channel->GetNextChunk(header, headerLength, data, dataLength);
        if (headerLength + dataLength > kMaxFramePayload) {
            // A channel bug, not a peer's: never hand the physical layer more than a frame.
            headerLength = std::min(headerLength, kMaxFramePayload);
            dataLength = std::min(dataLength, kMaxFramePayload - headerLength);
        }
        unsigned slot = m_uiNextFill;
        // The slot stores pointers, not bytes. The channel must keep the chunk unchanged until it
        // is acknowledged or the link is reset, because a repeat reads it again.
        m_Window[slot] = SSlot{header, static_cast<std::uint16_t>(headerLength), data,
                               static_cast<std::uint16_t>(dataLength), number, {}};
        m_uiNextFill = (m_uiNextFill + 1) % kWindowSlots;
        ++m_uiOutstanding;
        m_uiNextSend = m_uiNextFill;
        m_uiLastServed = number;
        SendFrame(slot);
        sent = true;
        break;
    }
    // SendFrame sets this flag, since its control word already carries the acknowledgement. A
    // separate frame is needed only when one is owed and no data went out.
    if (m_bAckSent) return sent;
    m_bAckSent = true;
    // Carries the next fill number without using it up: the frame has no payload, and the receiver
    // advances only for frames with one.
    SendControl(static_cast<std::uint16_t>((m_uiNextFill << 5) | Acknowledgement()));
    return true;
}

// The slot index is also the sequence number. The control word is built afresh for each sending,
// so a repeat carries the current acknowledgement.
void CCommDataLink::SendFrame(unsigned slot) {
    SSlot& s = m_Window[slot];
    bool compress = !m_pPhysical->IsCompressionOff() && s.headerLength + s.dataLength > kCompressAbove;
    std::uint16_t word = MakeControlWord(s.channel, slot, Acknowledgement(), compress);
    const std::uint8_t* header = s.header;
    std::size_t headerLength = s.headerLength;
    const std::uint8_t* data = s.data;
    std::size_t dataLength = s.dataLength;
    if (compress) {
        // The compressor takes one continuous block, so header and data are joined first.
        std::vector<std::uint8_t> joined;
        joined.reserve(headerLength + dataLength);
        if (headerLength) joined.insert(joined.end(), header, header + headerLength);
        if (dataLength) joined.insert(joined.end(), data, data + dataLength);
        std::vector<std::uint8_t> result;
        int passes = CompressPayload(joined.data(), joined.size(), result);
        // The first byte tells the receiver how many passes to undo. The result is kept in a
        // member because the send may finish after this method returns.
        m_Compressed.assign(1, static_cast<std::uint8_t>(passes));
        m_Compressed.insert(m_Compressed.end(), result.begin(), result.end());
        header = nullptr;
        headerLength = 0;
        data = m_Compressed.data();
        dataLength = m_Compressed.size();
    }
    // Written before the checksum, which covers it.
    WriteWord(s.start + 2, word);
    WriteWord(s.start, m_pPhysical->IsReliable() ? 0 : FrameCrc(s.start + 2, header, headerLength, data, dataLength));
    // The flags and timers are set before Send, which may complete inside the call; set
    // afterwards, they would mark a finished frame as still in flight.
    m_bFrameInFlight = true;
    m_bAckSent = true;
    m_SlotTimers[slot]->Start(RetransmitInterval());
    m_pIdleTimer->Stop();
    m_bControlInFlight = false;
    m_pPhysical->Send(s.start, kFrameHeaderSize, header, headerLength, data, dataLength);
}

// Sends the bare header. It takes no window slot and starts no timer, so callers that expect a
// reaction start one themselves.
void CCommDataLink::SendControl(std::uint16_t controlWord) {
    WriteWord(m_Control + 2, controlWord);
    WriteWord(m_Control, m_pPhysical->IsReliable() ? 0 : Crc16Update(m_Control + 2, 2, 0));
    m_bFrameInFlight = true;
    m_bControlInFlight = true;
    m_pPhysical->Send(m_Control, kFrameHeaderSize, nullptr, 0, nullptr, 0);
}

// Frees the slot and clears the retry count before telling the channel, so a callback that sends
// or resets finds the window up to date.
void CCommDataLink::AcknowledgeOldest() {
    SSlot& s = m_Window[m_uiOldest];
    m_SlotTimers[m_uiOldest]->Stop();
    --m_uiOutstanding;
    m_uiOldest = (m_uiOldest + 1) % kWindowSlots;
    m_uiRetryCount = 0;
    CCommDataLinkChannel* channel = m_Channels[s.channel];
    if (channel && (s.headerLength || s.dataLength)) channel->OnChunkAcknowledged();
}

void CCommDataLink::ReleaseReceived() {
    for (; m_uiReceivedPending > 0; --m_uiReceivedPending) m_pPhysical->ReleaseReadBuffer();
}

void CCommDataLink::ProcessReceivedFrame() {
    // Remembered so that the code below can tell whether a callback has reset the link in the
    // meantime.
    const std::uint64_t resets = m_uiResets;
    // Releases the body unless a reset made by a callback has released it already.
    auto release = [&] {
        if (resets == m_uiResets && m_uiReceivedPending > 0) {
            m_pPhysical->ReleaseReadBuffer();
            --m_uiReceivedPending;
        }
    };
    const std::uint8_t* body = m_pPhysical->GetReadBuffer();
    const std::size_t length = m_pPhysical->GetReadLength();
    const bool reliable = m_pPhysical->IsReliable();
    if (length < kFrameHeaderSize) {
        LogLinkProblem(res::IDS_LINK_SHORT_FRAME, {static_cast<long long>(length)});
        release();
        return;
    }
    const std::uint16_t word = ReadWord(body + 2);
    // The checksum covers all bytes after its own two. A bad frame is dropped without a reply, and
    // the sender's timer brings it again.
    if (!reliable && ReadWord(body) != Crc16Update(body + 2, length - 2, 0)) {
        LogLinkProblem(res::IDS_LINK_BAD_CRC, {ControlChannel(word)});
        release();
        return;
    }
    const std::uint8_t* payload = body + kFrameHeaderSize;
    std::size_t payloadLength = length - kFrameHeaderSize;
    if (ControlCompressed(word)) {
        // The high four bits of the first byte must be zero and the low four are the pass count:
        // 0x02 means two passes over the rest, while 0x12 is refused.
        if (payloadLength == 0 || (payload[0] & 0xF0) ||
            !DecompressPayload(payload[0] & 0x0F, payload + 1, payloadLength - 1, m_Decompressed)) {
            LogLinkProblem(res::IDS_LINK_BAD_COMPRESSION, {ControlChannel(word)});
            release();
            return;
        }
        payload = m_Decompressed.data();
        payloadLength = m_Decompressed.size();
    }
    const unsigned sequence = ControlSequence(word);
    // While our own reset request is open, frames other than a reset answer or request are
    // discarded, as their numbers belong to the old sequence.
    if (m_bResetPending) {
        release();
        if (word == kResetAnswer) {
            ResetLink(true);
            if (m_pMonitor) m_pMonitor->OnLinkUp();
        } else if (word == kResetRequest) {
            // Both ends asked at once: each would wait for the other's answer for ever. Answer
            // the peer's request; it answers ours, and both links start afresh.
            ResetLink(true);
            SendControl(kResetAnswer);
            if (m_pMonitor) m_pMonitor->OnLinkUp();
        }
        return;
    }
    if (sequence == kControlSequence) {
        release();
        // Acknowledgement 0 in a control frame marks a reset request. The answer is sent after
        // ResetLink, which would otherwise cancel it. Other control frames get no reply.
        if (ControlAck(word) == 0) {
            ResetLink(true);
            SendControl(kResetAnswer);
        }
        return;
    }
    // Comes after the control frames, so the peer can still reset the link in direct mode.
    if (m_bDirectMode) {
        release();
        return;
    }
    if (!reliable) {
        const unsigned ack = ControlAck(word);
        // One acknowledgement can cover several frames. With oldest 3, two outstanding and ack 4,
        // the distances are 1 below 2, then 0 below 1, so both are freed. Ack 2 lies behind the
        // oldest, wraps to a large distance and frees none.
        while (m_uiOutstanding > 0 && resets == m_uiResets &&
               (ack + kSequenceCount - m_uiOldest) % kSequenceCount < m_uiOutstanding)
            AcknowledgeOldest();
        // The reset has already released this frame and restarted the numbering, so its payload
        // must not be delivered.
        if (resets != m_uiResets) return;
    }
    // Duplicates and frames after a gap fail this test and are not delivered. The expected number
    // moves on before the channel is called.
    if (sequence == m_uiNextExpected && payloadLength > 0) {
        m_uiNextExpected = (m_uiNextExpected + 1) % kSequenceCount;
        if (!reliable) m_bAckSent = false;
        if (CCommDataLinkChannel* channel = m_Channels[ControlChannel(word)])
            channel->OnReceiveData(payload, payloadLength);
    } else if (!reliable && payloadLength > 0) {
        m_bAckSent = false;  // an out-of-order frame is answered with where we stand
    }
    // Released last, because an uncompressed payload lies in the read buffer while the channel
    // reads it.
    release();
}

// Shared by the slot timers and the control timer. The link's state decides what is repeated: the
// reset request, the keep-alive or the window.
void CCommDataLink::OnRetransmitTimeout() {
    if (m_bStopped) return;
    StopTimers();
    ++m_uiRetryCount;
    // The monitor is asked at the third, sixth and ninth time-out in a row and so on, or at once
    // on a physical error. An acknowledgement sets the count back to 0.
    if (m_uiRetryCount % 3 == 0 || m_pPhysical->HasError()) {
        m_bStopped = true;
        if (AskMonitorToStop()) return;
        m_bStopped = false;
    }
    if (m_bResetPending) {
        m_pPhysical->CancelSend();
        SendControl(kResetRequest);
        m_SlotTimers[0]->Start(RetransmitInterval());
    } else if (m_bControlInFlight) {
        m_pPhysical->CancelSend();
        m_pIdleTimer->Stop();
        m_pControlTimer->Start(RetransmitInterval());  // before the send, as in OnIdleTimeout
        SendControl(kKeepAlive);
    } else {
        m_pPhysical->CancelSend();
        m_bFrameInFlight = false;
        // Goes back to the oldest unacknowledged frame and repeats everything from there, since
        // the receiver drops frames that follow a gap.
        m_uiNextSend = m_uiOldest;
        Pump();
    }
}

// Sends a keep-alive after a quiet spell. Its completion restarts the idle timer; without one, the
// control timer leads to a repeat.
void CCommDataLink::OnIdleTimeout() {
    if (!m_pPhysical->IsReady()) return;
    if (m_bFrameInFlight) {  // one frame at a time: try again after this one
        m_pIdleTimer->Start(kIdleInterval);
        return;
    }
    // Timers first: a send may complete inside Send (over TCP it does), and its completion
    // stops the control timer and restarts the idle timer. Started after the send, the control
    // timer would outlive the completion and turn every idle interval into a time-out.
    m_pIdleTimer->Stop();
    m_pControlTimer->Start(RetransmitInterval());
    SendControl(kKeepAlive);
}

void CCommDataLink::SetDirectMode(bool on) {
    bool was = m_bDirectMode;
    m_bDirectMode = on;
    if (!was && on) {
        // Passes false because the channels are to get OnDirectMode below instead of the reset
        // call. The reset also stops the idle timer, so it is started again for the keep-alives.
        ResetLink(false);
        m_pIdleTimer->Start(kIdleInterval);
        // The window's chunks are gone unacknowledged: the channels give back what they hold.
        for (CCommDataLinkChannel* channel : m_Channels)
            if (channel) channel->OnDirectMode();
        if (m_pMonitor) m_pMonitor->OnLinkUp();
    }
}

void CCommDataLink::RequestLinkReset() {
    if (m_bBusy) {
        m_bResetDeferred = true;
        return;
    }
    // Comes before the flag is set, because ResetLink clears it.
    ResetLink(true);
    m_bResetPending = true;
    SendControl(kResetRequest);
    // The window is empty, so slot 0's timer is free to repeat the request. Completion of a
    // control frame does not stop it; the reset that follows the peer's reply does.
    m_SlotTimers[0]->Start(RetransmitInterval());
    m_pPhysical->Restart();
}

// Returns to the starting state: numbers at 0, no acknowledgement owed, timers stopped and
// received frames released. Unacknowledged chunks are forgotten, so the channels must hear of it
// to send them again or abort them.
void CCommDataLink::ResetLink(bool notifyChannels) {
    m_pPhysical->CancelSend();
    m_bFrameInFlight = false;
    m_bControlInFlight = false;
    ReleaseReceived();
    StopTimers();
    m_pIdleTimer->Stop();
    m_bResetPending = false;
    m_bResetDeferred = false;
    m_uiOldest = m_uiNextExpected = m_uiNextFill = m_uiNextSend = 0;
    m_bAckSent = true;
    m_uiOutstanding = 0;
    // Makes the next search for data begin at channel 0.
    m_uiLastServed = kChannelCount - 1;
    m_uiRetryCount = 0;
    m_bStopped = false;
    ++m_uiResets;
    // Told last, when the link is fully reset and a channel may act on it.
    if (notifyChannels)
        for (CCommDataLinkChannel* channel : m_Channels)
            if (channel) channel->OnLinkReset();
}

// Appends to the text, with flags shown as 0 or 1. Chunks 3 and 4 waiting for acknowledgement show
// as Oldest 3, NextFill 5 and Outstanding 2; NextSend is also 5 unless a repeat is under way.
void CCommDataLink::DumpState(std::string& text) const {
    char line[96];
    auto add = [&](const char* name, long value) {
        std::snprintf(line, sizeof line, "%s = %ld\r\n", name, value);
        text += line;
    };
    add("DirectMode", m_bDirectMode);
    add("FrameInFlight", m_bFrameInFlight);
    add("ReceivedPending", m_uiReceivedPending);
    add("RetryCount", m_uiRetryCount);
    add("Stopped", m_bStopped);
    add("ResetPending", m_bResetPending);
    add("Oldest", m_uiOldest);
    add("NextExpected", m_uiNextExpected);
    add("NextFill", m_uiNextFill);
    add("NextSend", m_uiNextSend);
    add("Outstanding", m_uiOutstanding);
}
