/*
 * Sends schedule commands to the unit and spreads its answers to observers and requesters. A
 * request goes through Post, which keeps the payload until the message layer gives it back. An
 * answer is received into m_pReceive, checked, and handed on: a status as differences against
 * m_State and m_Entries to the observers, a stream or block to the one party that asked for it. An
 * observer that attaches after the first status has the cached state replayed to it. Observers and
 * transport point at each other, and either side clears those pointers when it goes.
 */
#include "link/CScrCommTransport.h"

#include "link/LinkFrame.h"
#include "link/LinkLog.h"
#include "platform/sys/Clock.h"
#include "resources/ids/Link.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>

namespace {

enum : std::uint8_t { kAnsStatus = 11, kAnsStream = 12, kAnsBlock = 13 };

// Every transport, so that a listener or requester that goes is forgotten wherever it waits.
std::vector<CScrCommTransport*>& LiveTransports() {
    static std::vector<CScrCommTransport*> live;
    return live;
}

std::vector<std::uint8_t> ScrLong(std::uint32_t value) {
    std::vector<std::uint8_t> bytes(4);
    WriteLong(bytes.data(), value);
    return bytes;
}

} // namespace

CScrStateNotify::~CScrStateNotify() { Detach(); }

bool CScrStateNotify::Attach(CScrCommTransport* transport) {
    if (!transport || m_bRegistered) return false;
    // The first free slot is taken, so observers are told in slot order, which need not be the
    // order of attaching.
    for (CScrStateNotify*& slot : transport->m_StateObservers) {
        if (slot) continue;
        slot = this;
        m_bRegistered = true;
        m_pTransport = transport;
        if (transport->m_bAnyStatus) transport->ReplayState(this);
        return true;
    }
    return false;
}

void CScrStateNotify::Detach() {
    if (m_pTransport)
        for (CScrStateNotify*& slot : m_pTransport->m_StateObservers)
            if (slot == this) slot = nullptr;
    m_pTransport = nullptr;
    m_bRegistered = false;
}

CScrDataNotify::~CScrDataNotify() { Detach(); }

bool CScrDataNotify::Attach(CScrCommTransport* transport) {
    if (!transport || m_bRegistered) return false;
    for (CScrDataNotify*& slot : transport->m_DataObservers) {
        if (slot) continue;
        slot = this;
        m_bRegistered = true;
        m_pTransport = transport;
        if (transport->m_bAnyStatus) transport->ReplayData(this);
        return true;
    }
    return false;
}

void CScrDataNotify::Detach() {
    if (m_pTransport)
        for (CScrDataNotify*& slot : m_pTransport->m_DataObservers)
            if (slot == this) slot = nullptr;
    // A requester need not be attached, and may wait on a transport other than the one it
    // observes, so all live ones are searched; otherwise an answer could reach a destroyed object.
    for (CScrCommTransport* transport : LiveTransports()) {
        if (transport->m_pRecordListener == this) transport->m_pRecordListener = nullptr;
        if (transport->m_pBlockRequester == this) transport->m_pBlockRequester = nullptr;
    }
    m_pTransport = nullptr;
    m_bRegistered = false;
}

CScrCommTransport::CScrCommTransport(CCommDataLink* dataLink, int channel) : CScrCommTransportBase(dataLink, channel) {
    LiveTransports().push_back(this);
}

CScrCommTransport::~CScrCommTransport() {
    auto& live = LiveTransports();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (CScrStateNotify* o : m_StateObservers)
        if (o) o->m_pTransport = nullptr, o->m_bRegistered = false;
    for (CScrDataNotify* o : m_DataObservers)
        if (o) o->m_pTransport = nullptr, o->m_bRegistered = false;
}

template <class F>
void CScrCommTransport::ForEachState(F f) {
    // Each slot is read when its turn comes, so an observer that detached earlier in the round is
    // passed over.
    for (unsigned i = 0; i < kObservers; ++i)
        if (CScrStateNotify* o = m_StateObservers[i]) f(o);
}

template <class F>
void CScrCommTransport::ForEachData(F f) {
    for (unsigned i = 0; i < kObservers; ++i)
        if (CScrDataNotify* o = m_DataObservers[i]) f(o);
}

bool CScrCommTransport::Post(std::uint8_t id, std::vector<std::uint8_t> payload) {
    // The message layer works from this buffer until it gives it back. A refused message has
    // already come back through OnMessageAborted when Send returns, so a false result needs no
    // tidying here, and `kept` must not be used after the call.
    m_Outgoing.push_back(std::move(payload));
    const std::vector<std::uint8_t>& kept = m_Outgoing.back();
    return Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

bool CScrCommTransport::RequestScheduleStatus() { return Post(0, {}); }

bool CScrCommTransport::RequestRecordStream(std::uint32_t value, CScrDataNotify* listener) {
    // There is one place for a listener: a request by another one takes it over, and the earlier
    // listener then gets neither records nor OnStreamDone.
    m_pRecordListener = listener;
    m_LastStreamValue = value;
    return Post(1, ScrLong(value));
}

bool CScrCommTransport::RequestBlock(std::uint16_t stream, std::uint16_t block, CScrDataNotify* requester) {
    m_pBlockRequester = requester;
    m_BlockRequest[0] = stream;
    m_BlockRequest[1] = block;
    std::vector<std::uint8_t> payload(4);
    WriteWord(payload.data(), stream);
    WriteWord(payload.data() + 2, block);
    return Post(2, std::move(payload));
}

bool CScrCommTransport::LoadScript(std::vector<std::uint8_t> script, std::int32_t scriptValue) {
    m_ScriptValue = scriptValue;
    ForEachState([&](CScrStateNotify* o) { o->OnScriptValue(scriptValue); });
    // With the cache cleared, an entry of the next status that is not all zero counts as changed,
    // even when it equals the one held before the load.
    for (auto& entry : m_Entries) entry.fill(0);
    const bool sent = Post(3, std::move(script));
    if (m_pRunHeaderReceiver) {
        // The start is the PC's wall clock at loading, not a time from the unit. Saving comes last
        // so that it covers both the header and the started mark.
        SScrRunHeader header;
        header.start.SetFromTime64(sys::CurrentClock().WallTime());
        m_pRunHeaderReceiver->SetRunHeader(header);
        m_pRunHeaderReceiver->SetStarted(true);
        m_pRunHeaderReceiver->SaveInPlace();
    }
    return sent;
}

bool CScrCommTransport::SendContinue() { return Post(4, {}); }

bool CScrCommTransport::SendScheduleValue(float value) {
    m_ScheduleValue = value;
    // The float travels as its 32-bit pattern: 1.0 is sent as the long 0x3F800000.
    return Post(5, ScrLong(std::bit_cast<std::uint32_t>(value)));
}

bool CScrCommTransport::SendScheduleCommand6() { return Post(6, {}); }
bool CScrCommTransport::PauseSchedule() { return Post(7, {}); }
bool CScrCommTransport::ResumeSchedule() { return Post(8, {}); }
bool CScrCommTransport::AbortSchedule() { return Post(9, {}); }

bool CScrCommTransport::ResetSchedule() {
    const bool sent = Post(10, {});
    if (m_pRunHeaderReceiver) {
        m_pRunHeaderReceiver->SetStarted(false);
        m_pRunHeaderReceiver->SaveInPlace();
    }
    return sent;
}

void CScrCommTransport::SetText(const CStr& text, std::int32_t number) {
    m_Text = text;
    m_TextNumber = number;
    ForEachState([&](CScrStateNotify* o) { o->OnText(m_Text, m_TextNumber); });
}

void CScrCommTransport::SetScriptValue(std::int32_t value) {
    m_ScriptValue = value;
    ForEachState([&](CScrStateNotify* o) { o->OnScriptValue(value); });
}

std::uint16_t CScrCommTransport::GetStep() const { return ReadWord(m_State.data() + 6); }

void CScrCommTransport::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    // Payloads are matched by address. Post sends empty ones as null, so a null buffer removes the
    // first empty entry; with a pause and a resume both queued it does not matter which goes, as
    // the entries are alike.
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(),
                           [buffer](const auto& o) { return buffer ? o.data() == buffer : o.empty(); });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CScrCommTransport::OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) {
    OnMessageSent(id, buffer, size);
}

std::uint32_t CScrCommTransport::GetMaxReceiveSize(std::uint8_t id) const {
    // An ID that is not one of the three answers has a limit of 0, so a payload under it is too
    // large to get a buffer.
    return (id == kAnsStatus || id == kAnsStream || id == kAnsBlock) ? kMaxAnswerSize : 0;
}

std::uint8_t* CScrCommTransport::AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) {
    if ((id != kAnsStatus && id != kAnsStream && id != kAnsBlock) || size > kMaxAnswerSize) return nullptr;
    m_pReceive = std::make_unique<std::uint8_t[]>(std::max<std::uint32_t>(size, 1));
    return m_pReceive.get();
}

void CScrCommTransport::OnReceiveLost(std::uint8_t, std::uint8_t*, std::uint32_t) { m_pReceive.reset(); }

void CScrCommTransport::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    // The buffer is ours: it goes when the answer has been handled, whatever the observers did.
    std::unique_ptr<std::uint8_t[]> owned = std::move(m_pReceive);
    if (!buffer) return;
    switch (id) {
    case kAnsStatus: OnStatusAnswer(buffer, size); break;
    case kAnsStream: OnStreamAnswer(buffer, size); break;
    case kAnsBlock: OnBlockAnswer(buffer, size); break;
    default: break;
    }
}

void CScrCommTransport::OnStatusAnswer(const std::uint8_t* data, std::uint32_t size) {
    // The size is tested first because the entry count at offset 26 may be read only from a full
    // header. With 3 entries the answer needs 28 + 3 * 8 = 52 bytes: 51 are refused, while surplus
    // bytes are ignored.
    if (size < kStateSize || kStateSize + std::uint64_t{ReadWord(data + 26)} * kEntrySize > size) {
        LogLinkProblem(res::IDS_LINK_SCHEDULE_BAD_STATUS, {GetChannelNumber(), size});
        return;
    }
    // `old` points into m_State, so the differences are taken before the copy below. Flag bytes
    // are compared as true or false, so 1 to 2 is no change.
    const std::uint8_t* old = m_State.data();
    auto word = [](const std::uint8_t* p, int at) { return ReadWord(p + at); };
    const bool runValue = ReadLong(old) != ReadLong(data);
    const bool stateCode = old[4] != data[4];
    const bool paused = (old[5] != 0) != (data[5] != 0);
    // A new run value makes the step count as changed, so step 1 is told again though both step
    // words stayed the same.
    const bool step = runValue || word(old, 6) != word(data, 6) || word(old, 8) != word(data, 8);
    const bool group1 = word(old, 10) != word(data, 10) || (old[12] != 0) != (data[12] != 0) || old[13] != data[13] ||
                        word(old, 14) != word(data, 14);
    const bool group2 = word(old, 16) != word(data, 16) || (old[18] != 0) != (data[18] != 0) || word(old, 20) != word(data, 20);
    const bool counts = word(old, 22) != word(data, 22) || word(old, 24) != word(data, 24);
    std::memcpy(m_State.data(), data, kStateSize);
    const std::uint8_t* s = m_State.data();

    if (stateCode) ForEachState([&](CScrStateNotify* o) { o->OnStateCode(static_cast<std::int8_t>(s[4])); });
    if (paused) ForEachState([&](CScrStateNotify* o) { o->OnPausedChanged(s[5] != 0); });
    if (runValue) ForEachState([&](CScrStateNotify* o) { o->OnRunValue(ReadLong(s)); });
    if (step) ForEachState([&](CScrStateNotify* o) { o->OnStep(word(s, 6), word(s, 8)); });
    if (group1) ForEachState([&](CScrStateNotify* o) { o->OnGroup1(s[12] != 0, s[13], word(s, 14)); });
    if (group2) ForEachState([&](CScrStateNotify* o) { o->OnGroup2(s[18] != 0, word(s, 20)); });
    if (counts) ForEachData([&](CScrDataNotify* o) { o->OnRecordCounts(word(s, 22), word(s, 24)); });

    const unsigned count = word(data, 26);
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* e = data + kStateSize + i * kEntrySize;
        // Entries from index 128 on have no cached copy to compare with; of 130 entries, the last
        // two are told on each status.
        if (i < kCachedEntries) {
            if (std::memcmp(m_Entries[i].data(), e, kEntrySize) == 0) continue;
            std::memcpy(m_Entries[i].data(), e, kEntrySize);
        }
        ForEachData([&](CScrDataNotify* o) { o->OnEntry(i, word(e, 0), word(e, 2), word(e, 4)); });
    }

    // Set before NotifyInitReady, so an observer attached from within that call is replayed at
    // once.
    m_bAnyStatus = true;
    if (!m_bFirstStatusSeen) {
        m_bFirstStatusSeen = true;
        NotifyInitReady();
    }
    ForEachState([](CScrStateNotify* o) { o->OnStatusDone(); });
}

void CScrCommTransport::OnStreamAnswer(const std::uint8_t* data, std::uint32_t size) {
    if (!m_pRecordListener) return;
    // Every record is checked before the first is handed out.
    for (std::uint32_t at = 0; at < size;) {
        // A record's length includes its own 4-byte head. Size 10 with lengths 6 and 4 ends
        // exactly at 10; size 9 leaves 3 bytes at offset 6, which gives length 0 and refuses the
        // answer. The lower bound of 4 also keeps the loop moving.
        const std::uint32_t length = size - at >= 4 ? ReadWord(data + at) : 0;
        if (length < 4 || length > size - at) {
            LogLinkProblem(res::IDS_LINK_SCHEDULE_BAD_STREAM, {GetChannelNumber(), size, at});
            return;
        }
        at += length;
    }
    CScrDataNotify* listener = m_pRecordListener;
    for (std::uint32_t at = 0; at < size && m_pRecordListener == listener;) {
        const std::uint8_t* record = data + at;
        // Type and length are read before the call, because the listener is given the address of
        // `record` and may move it.
        const std::uint16_t type = ReadWord(record + 2);
        at += ReadWord(record);
        listener->OnStreamRecord(&record);
        ForEachData([&](CScrDataNotify* o) { o->OnRecordType(type); });
    }
    if (m_pRecordListener != listener) return;  // it left while being told
    // Cleared before the call, so that the listener can ask for another stream from OnStreamDone.
    m_pRecordListener = nullptr;
    listener->OnStreamDone();
}

void CScrCommTransport::OnBlockAnswer(const std::uint8_t* data, std::uint32_t size) {
    if (!m_pBlockRequester) return;
    if (size < CScrBlockView::kHeaderSize || CScrBlockView::UsedSize(data) > size) {
        LogLinkProblem(res::IDS_LINK_SCHEDULE_BAD_BLOCK, {GetChannelNumber(), size});
        return;
    }
    CScrDataNotify* requester = m_pBlockRequester;
    // Given up before the call, so a new RequestBlock made inside OnBlock is kept.
    m_pBlockRequester = nullptr;
    requester->OnBlock(CScrBlockView(data, size));
}

// Tells the cached values whether or not they changed, ending with OnStatusDone as a status does;
// the run value is not among them.
void CScrCommTransport::ReplayState(CScrStateNotify* o) {
    const std::uint8_t* s = m_State.data();
    o->OnText(m_Text, m_TextNumber);
    o->OnScriptValue(m_ScriptValue);
    o->OnStateCode(static_cast<std::int8_t>(s[4]));
    o->OnPausedChanged(s[5] != 0);
    o->OnStep(ReadWord(s + 6), ReadWord(s + 8));
    o->OnGroup1(s[12] != 0, s[13], ReadWord(s + 14));
    o->OnGroup2(s[18] != 0, ReadWord(s + 20));
    o->OnStatusDone();
}

void CScrCommTransport::ReplayData(CScrDataNotify* o) {
    const std::uint8_t* s = m_State.data();
    o->OnRecordCounts(ReadWord(s + 22), ReadWord(s + 24));
    // The unit's count can exceed the cache: with 200 entries reported, the first 128 are
    // replayed.
    const unsigned count = std::min<unsigned>(ReadWord(s + 26), kCachedEntries);
    for (unsigned i = 0; i < count; ++i) {
        const std::uint8_t* e = m_Entries[i].data();
        o->OnEntry(i, ReadWord(e), ReadWord(e + 2), ReadWord(e + 4));
    }
}

void CScrCommTransport::WriteStatus(std::ostream& out) {
    // The cast to int prints the state code as a number; an 8-bit integer would come out as a
    // character.
    out << "schedule channel " << GetChannelNumber() << ": state " << static_cast<int>(GetStateCode()) << ", step "
        << GetStep() << ", script value " << m_ScriptValue << ", queued " << GetQueuedCount() << "\n";
}
