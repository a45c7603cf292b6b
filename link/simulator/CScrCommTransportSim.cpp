/*
 * Plays a step script against a timer: a load request copies the script and starts the timer, and
 * Step then carries out at most one record per tick until Finish reports the end. Requests arrive
 * in OnMessageReceived and change the same position and flags that Step reads. Answers go out
 * through SendCopy, which keeps each payload until the link reports it sent or aborted.
 * ExecuteScript is a separate path that hands records straight to the step simulator without
 * moving the run's position.
 */
#include "link/simulator/CScrCommTransportSim.h"

#include "link/LinkFrame.h"

#include "platform/sys/Clock.h"

#include <algorithm>
#include <cstdlib>

// Seeds the C generator from the wall clock at the first call only, since a static initialiser
// runs once. The mask keeps the low 15 bits, so a runtime with a larger RAND_MAX still yields 0 to
// 32,767.
SimRandom DefaultSimRandom() {
    static const bool seeded = [] {
        std::srand(static_cast<unsigned>(sys::CurrentClock().WallTime()));
        return true;
    }();
    (void)seeded;
    return [] { return std::rand() & 0x7FFF; };
}

namespace {

constexpr std::size_t kSimStateCode = 4, kSimPaused = 5, kSimStep = 6, kSimHighest = 8, kSimLogFirst = 22, kSimLogEnd = 24,
                      kSimEntryCount = 26;
constexpr std::size_t kSimLogHead = 8;
constexpr std::uint32_t kSimRecordHeader = 8;

} // namespace

CScrCommTransportSim::CScrCommTransportSim(CCommDataLink* dataLink, int channel, CScrStepSim* stepSim, SimRandom random)
    : CScrCommTransportBase(dataLink, channel), m_pStepSim(stepSim), m_Random(random ? std::move(random) : DefaultSimRandom()) {
    ResetState();
    m_Timer.SetCallback([this] { Step(); });
}

CScrCommTransportSim::~CScrCommTransportSim() { m_Timer.Stop(); }

void CScrCommTransportSim::ResetState() {
    m_State.fill(0);
    m_State[19] = 1;
}

// Each payload lives in a list node until Release, as Send is given only a pointer; erasing one
// node leaves the other buffers in place. The status pointer is noted before Send, so a completion
// reported from within Send would still be recognised.
void CScrCommTransportSim::SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload) {
    m_Outgoing.push_back(std::move(payload));
    const auto& kept = m_Outgoing.back();
    if (id == 11) m_pStatusInFlight = kept.data();
    Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

// Finds the payload by its address; a null buffer matches an empty payload, which SendCopy sends
// as null. If the finished buffer was the status answer, one asked for meanwhile goes out now.
void CScrCommTransportSim::Release(const std::uint8_t* buffer) {
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(),
                           [buffer](const auto& v) { return buffer ? v.data() == buffer : v.empty(); });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
    if (buffer && buffer == m_pStatusInFlight) {
        m_pStatusInFlight = nullptr;
        if (m_bStatusWanted) {
            m_bStatusWanted = false;
            SendStatus();
        }
    }
}

void CScrCommTransportSim::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }
void CScrCommTransportSim::OnMessageAborted(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) { Release(buffer); }

void CScrCommTransportSim::SendStatus() {
    // Only one status answer is in flight at a time. Calls made meanwhile collapse into one flag,
    // so three of them lead to a single further answer, built from the state at that later moment.
    if (m_pStatusInFlight) {
        m_bStatusWanted = true;
        return;
    }
    const unsigned streams = m_Blocks.GetStreamCount();
    // The fixed 28 bytes are followed by 8 for each stream, so three streams give 52 bytes; the
    // last two bytes of each entry stay zero.
    std::vector<std::uint8_t> status(kStateSize + 8 * streams, 0);
    std::copy(m_State.begin(), m_State.end(), status.begin());
    WriteWord(status.data() + kSimLogFirst, GetLogFirst());
    WriteWord(status.data() + kSimLogEnd, GetLogEnd());
    WriteWord(status.data() + kSimEntryCount, static_cast<std::uint16_t>(streams));
    for (unsigned s = 0; s < streams; ++s) {
        std::uint8_t* entry = status.data() + kStateSize + 8 * s;
        WriteWord(entry, m_Blocks.GetOldest(s));
        WriteWord(entry + 2, m_Blocks.GetNewest(s));
        WriteWord(entry + 4, m_Blocks.GetNewestCount(s));
    }
    SendCopy(11, std::move(status));
}

std::uint32_t CScrCommTransportSim::GetMaxReceiveSize(std::uint8_t id) const {
    switch (id) {
    case 1: case 2: case 5: return 4;
    case 3: return kDefaultMaxReceiveSize;
    default: return 0;
    }
}

std::uint8_t* CScrCommTransportSim::AllocateReceiveBuffer(std::uint8_t, std::uint32_t size) {
    m_Receive.assign(size, 0);
    return m_Receive.data();
}

void CScrCommTransportSim::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    switch (id) {
    case 0: SendStatus(); break;
    case 1:
        if (buffer && size == 4) SendLog(ReadLong(buffer));
        break;
    case 2:
        if (buffer && size == 4) SendCopy(13, m_Blocks.CopyBlock(ReadWord(buffer), ReadWord(buffer + 2)));
        break;
    case 3:
        m_Script.assign(buffer, buffer + (buffer ? size : 0));
        m_uiPosition = 0;
        m_uiRepeatCount = 0;
        m_uiRepeatPosition = 0;
        m_bAborted = false;
        m_bEndReported = false;
        m_State[kSimStateCode] = 1;
        m_RunStartTick = sys::CurrentClock().TickCount();
        SendStatus();
        m_Blocks.StartRecording();
        m_Timer.Start(kFirstStep);
        break;
    case 4: Step(); break;
    case 7:
        m_bPaused = true;
        m_State[kSimPaused] = 1;
        SendStatus();
        break;
    case 8:
        m_bPaused = false;
        m_State[kSimPaused] = 0;
        SendStatus();
        break;
    case 9:
        // Abort only moves the position to the end; the next Step not held back by a pause or a
        // busy step simulator finds it there and calls Finish, which keeps code 4.
        m_uiPosition = m_Script.size();
        m_bAborted = true;
        m_State[kSimStateCode] = 4;
        SendStatus();
        break;
    case 10:
        ResetState();
        m_bPaused = false;
        SendStatus();
        m_Blocks.Reset();
        m_Timer.Stop();
        break;
    default: break;
    }
    m_Receive.clear();
}

void CScrCommTransportSim::ExecuteScript(const std::uint8_t* script, std::uint32_t length) {
    std::size_t pos = 0;
    while (script && pos + kSimRecordHeader <= length) {
        const std::uint32_t type = ReadLong(script + pos);
        const std::uint32_t recordLength = ReadLong(script + pos + 4);
        // The loop condition guarantees that the 8-byte head fits, so the subtraction cannot wrap,
        // and a huge record length cannot overflow a sum.
        if (recordLength > length - pos - kSimRecordHeader) return;  // runs past the script
        if (m_pStepSim) m_pStepSim->ExecuteRecord(*this, type, recordLength, script + pos + kSimRecordHeader);
        pos += kSimRecordHeader + recordLength;
    }
}

void CScrCommTransportSim::Finish() {
    m_Script.clear();
    m_uiPosition = 0;
    m_State[kSimStateCode] = m_bAborted ? 4 : 3;
    SendStatus();
    m_Blocks.StopRecording();
    m_Timer.Stop();
}

void CScrCommTransportSim::DataPoint(const std::uint8_t* payload, std::uint32_t length) {
    if (length < 4) return;
    const unsigned stream = ReadWord(payload);
    const unsigned count = ReadWord(payload + 2);
    if (m_pStepSim && m_pStepSim->HandleDataRecord(*this, stream, count, payload + 4)) return;
    // The record has room for the stream's own number of values, whatever the script asks.
    const unsigned room = m_Blocks.GetValuesPerRecord(stream);
    std::uint8_t* record = m_Blocks.GetWriteRecord(stream);
    for (unsigned i = 0; i < std::min(count, room); ++i) {
        // Scales the random integer to the range and cuts it to a whole number: with 0 to 10,
        // 16,384 gives 5 and 32,767 gives 9, so 10 is not reached.
        const float value = static_cast<float>(static_cast<int>(m_fMin + (m_fMax - m_fMin) * static_cast<float>(m_Random()) / 32768.0f));
        CScrRecBlockSet::SetRecordValue(record, i, value);
    }
    m_Blocks.AppendRecord(stream);
    SendStatus();
}

void CScrCommTransportSim::Step() {
    // While paused, or while the step simulator is busy, the timer keeps running but the position
    // stays put, so the same record is tried again a second later.
    if (m_bPaused || (m_pStepSim && !m_pStepSim->IsIdle())) {
        m_Timer.Start(kStepInterval);
        return;
    }
    if (m_Script.empty()) {
        m_Timer.Stop();
        return;
    }
    if (m_uiPosition + kSimRecordHeader <= m_Script.size()) {
        const std::uint8_t* record = m_Script.data() + m_uiPosition;
        const std::uint32_t type = ReadLong(record);
        const std::uint32_t length = ReadLong(record + 4);
        if (length > m_Script.size() - m_uiPosition - kSimRecordHeader) {
            m_uiPosition = m_Script.size();  // a record past the end ends the script
        } else {
            const std::uint8_t* payload = record + kSimRecordHeader;
            // The position moves on before the record is carried out, so a repeat record can note
            // the start of its body and a repeat end can overwrite the position.
            m_uiPosition += kSimRecordHeader + length;
            const std::uint16_t word = length >= 2 ? ReadWord(payload) : 0;
            switch (type) {
            case RecStep:
            case RecStepAlt: {
                WriteWord(m_State.data() + kSimStep, word);
                WriteWord(m_State.data() + kSimHighest, std::max(word, ReadWord(m_State.data() + kSimHighest)));
                // [m][routing][kind][0][step]
                std::vector<std::uint8_t> item(10, 0);
                WriteWord(item.data() + 2, kStepItemRouting);
                WriteWord(item.data() + 8, word);
                AddLogItem(item);
                SendStatus();
                break;
            }
            case RecRepeat:
                m_uiRepeatCount = word;
                m_uiRepeatPosition = m_uiPosition;
                break;
            case RecRepeatEnd:
                // The count covers the first pass too: with 3, the end record jumps back at 3 and
                // at 2 and falls through at 1, giving three passes; 0 and 1 both give one.
                if (m_uiRepeatCount > 1) {
                    --m_uiRepeatCount;
                    m_uiPosition = m_uiRepeatPosition;
                }
                break;
            case RecNote6:
            case RecNote7: break;
            case RecPartition:
                m_Blocks.Partition(word);
                SendStatus();
                break;
            case RecStreamValues:
                if (length >= 4) m_Blocks.SetStreamValues(word, ReadWord(payload + 2));
                SendStatus();
                break;
            case RecDataPoint: DataPoint(payload, length); break;
            default:
                SendStatus();
                if (m_pStepSim) m_pStepSim->ExecuteRecord(*this, type, length, payload);
                break;
            }
        }
    } else {
        m_uiPosition = m_Script.size();
    }
    if (m_uiPosition >= m_Script.size()) {
        // A compiled program (it opens with the begin record) that ran to its end reports the
        // step after its last one while still running, then ends a step later.
        if (!m_bAborted && !m_bEndReported && m_Script.size() >= 4 && ReadLong(m_Script.data()) == RecBegin) {
            // This flag limits the extra report to one per load. With 5 as the highest step, the
            // status shows 6 here, and the next Step goes on to Finish and code 3.
            m_bEndReported = true;
            const std::uint16_t past = static_cast<std::uint16_t>(ReadWord(m_State.data() + kSimHighest) + 1);
            WriteWord(m_State.data() + kSimStep, past);
            WriteWord(m_State.data() + kSimHighest, past);
            SendStatus();
            m_Timer.Start(kStepInterval);
            return;
        }
        Finish();
        return;
    }
    m_Timer.Start(kStepInterval);
}

std::uint16_t CScrCommTransportSim::AddLogItem(const std::vector<std::uint8_t>& content) {
    // The stored length includes the 8-byte head, so the 10-byte content of a step item is kept as
    // 18 bytes.
    const std::uint16_t index = GetLogEnd();
    std::vector<std::uint8_t> item(kSimLogHead + content.size());
    WriteWord(item.data(), static_cast<std::uint16_t>(item.size()));
    WriteWord(item.data() + 2, index);
    WriteLong(item.data() + 4, sys::CurrentClock().TickCount() - m_RunStartTick);
    std::copy(content.begin(), content.end(), item.begin() + kSimLogHead);
    m_Log.push_back(std::move(item));
    if (m_Log.size() > kLogItems) {
        m_Log.pop_front();
        ++m_LogFirst;
    }
    return index;
}

// Answer 12: the items from `from` (wrapped past 65535 as the PC counts) to the end, as many as
// one answer holds.
void CScrCommTransportSim::SendLog(std::uint32_t from) {
    std::vector<std::uint8_t> reply;
    const std::uint16_t start = static_cast<std::uint16_t>(from);
    std::uint16_t index = m_LogFirst;
    for (const auto& item : m_Log) {
        // Both distances are taken from the start in 16 bits, so the order survives the wrap: with
        // start 65,534 and end 2, four are available, and index 65,535 lies at offset 1 while
        // 65,530 lies at 65,532 and is left out. When the start equals the end, an empty answer
        // goes out.
        const std::uint16_t offset = static_cast<std::uint16_t>(index - start);
        const std::uint16_t available = static_cast<std::uint16_t>(GetLogEnd() - start);
        if (offset < available && reply.size() + item.size() <= CScrCommTransport::kMaxAnswerSize)
            reply.insert(reply.end(), item.begin(), item.end());
        ++index;
    }
    SendCopy(12, std::move(reply));
}
