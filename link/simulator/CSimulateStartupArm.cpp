/*
 * Plays the unit's half of the start-up exchange: requests are answered from a 2,132-byte identity
 * record that the constructor seeds with demo texts. A file announcement starts a pull loop in
 * which the unit asks for a chunk, folds its CRC into the record and asks for the next, until the
 * announced size is covered and the close request goes out. Outgoing payloads stay in m_Outgoing
 * until the link reports them sent or aborted, so that list shrinks only through the two
 * completion callbacks.
 */
#include "link/simulator/CSimulateStartupArm.h"

#include "link/Crc16.h"
#include "link/LinkFrame.h"

#include <algorithm>
#include <cstring>

namespace {

// The two texts adjoin: 12 + 32 = 44, and the second ends at 76, inside the 84-byte short record.
constexpr std::size_t kArmBootText = 12, kArmFirmwareText = 44, kArmTextSize = 32;
// In the long record: the board identity block follows the 84-byte identity record.
constexpr std::size_t kArmBackplane = CSimulateStartupArm::kShortRecord;
constexpr std::size_t kArmDatePart = kArmBackplane + 1;  // date code and part number
constexpr std::size_t kArmSerial = kArmBackplane + 28;

} // namespace

CSimulateStartupArm::CSimulateStartupArm(CCommDataLink* dataLink, int answerMode)
    : CCommStartupBase(dataLink, true), m_iAnswerMode(answerMode) {
    WriteField(0, 1);  // action code: run the application
    SetText(kArmBootText, kArmTextSize, "Demo Boot Block");
    SetText(kArmFirmwareText, kArmTextSize, kFirmwareText);
    SetText(kArmDatePart, 21, "mmddyy000/00000/00");
}

std::uint32_t CSimulateStartupArm::ReadField(std::size_t offset) const { return ReadLong(m_Identity.data() + offset); }
void CSimulateStartupArm::WriteField(std::size_t offset, std::uint32_t value) { WriteLong(m_Identity.data() + offset, value); }

// Zeroes the whole field first, so a shorter text leaves nothing of a longer one behind, and
// copies at most size - 1 bytes, so the field stays zero-terminated.
void CSimulateStartupArm::SetText(std::size_t offset, std::size_t size, const char* text) {
    std::memset(m_Identity.data() + offset, 0, size);
    std::memcpy(m_Identity.data() + offset, text, std::min(size - 1, std::strlen(text)));
}

// Unlike SetText this may fill its field completely: four characters leave no terminating zero,
// and a fifth is cut off.
void CSimulateStartupArm::SetBackplaneSerial(const char* serial) {
    std::memset(m_Identity.data() + kArmSerial, 0, 4);
    std::memcpy(m_Identity.data() + kArmSerial, serial, std::min<std::size_t>(4, std::strlen(serial)));
}

// The payload is stored before Send because Send gets a bare pointer that has to stay valid until
// completion. A list keeps its elements in place while others come and go. An empty payload is
// passed as null.
void CSimulateStartupArm::SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload) {
    m_Outgoing.push_back(std::move(payload));
    const auto& kept = m_Outgoing.back();
    Send(id, kept.empty() ? nullptr : kept.data(), static_cast<std::uint32_t>(kept.size()));
}

// Finds the payload by the address that was handed to Send. A null buffer stands for an empty
// payload and releases the first empty entry; which one goes makes no difference, as they hold
// nothing.
void CSimulateStartupArm::OnMessageSent(std::uint8_t, const std::uint8_t* buffer, std::uint32_t) {
    auto it = std::find_if(m_Outgoing.begin(), m_Outgoing.end(),
                           [buffer](const auto& v) { return buffer ? v.data() == buffer : v.empty(); });
    if (it != m_Outgoing.end()) m_Outgoing.erase(it);
}

void CSimulateStartupArm::OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) {
    OnMessageSent(id, buffer, size);
}

std::uint32_t CSimulateStartupArm::GetMaxReceiveSize(std::uint8_t id) const {
    switch (id) {
    case CCommStartupFE::MsgFileOpened: return sizeof m_Announcement;
    case CCommStartupFE::MsgFileChunk: return std::min(kChunkLength, kLargestImage);
    case CCommStartupFE::MsgAddressPair: return 8;
    case CCommStartupFE::MsgTime: return sizeof m_Time;
    default: return 0;
    }
}

std::uint8_t* CSimulateStartupArm::AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) {
    switch (id) {
    case CCommStartupFE::MsgFileOpened: std::memset(m_Announcement, 0, sizeof m_Announcement); return m_Announcement;
    case CCommStartupFE::MsgFileChunk: m_Chunk.assign(size, 0); return m_Chunk.data();
    case CCommStartupFE::MsgAddressPair: return m_AddressPair;
    case CCommStartupFE::MsgTime: std::memset(m_Time, 0, sizeof m_Time); return m_Time;
    default: return nullptr;
    }
}

void CSimulateStartupArm::SendChunkRequest() {
    std::vector<std::uint8_t> request(8);
    WriteLong(request.data(), m_uiOffset);
    WriteLong(request.data() + 4, m_uiLength);
    m_ChunkLengths.push_back(m_uiLength);
    SendCopy(CCommStartupFE::ReqChunk, std::move(request));
}

void CSimulateStartupArm::OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) {
    switch (id) {
    case CCommStartupFE::MsgEnter:
        WriteField(4, 0);
        SendCopy(CCommStartupFE::ReqEnterAck, {});
        break;
    case CCommStartupFE::MsgRun:
        WriteField(4, 1);
        SendCopy(CCommStartupFE::ReqRunAck, {});
        break;
    case CCommStartupFE::MsgIdentify:
        if (m_iAnswerMode == 0)
            SendCopy(CCommStartupFE::ReqIdentity, std::vector<std::uint8_t>(m_Identity.begin(), m_Identity.begin() + kShortRecord));
        else
            SendCopy(CCommStartupFE::ReqIdentityLong, std::vector<std::uint8_t>(m_Identity.begin(), m_Identity.end()));
        break;
    case CCommStartupFE::MsgFileOpened:
        if (!buffer || size != sizeof m_Announcement) return;
        m_uiFileSize = ReadLong(m_Announcement + 1);
        m_uiOffset = 0;
        m_uiLength = std::min(kChunkLength, m_uiFileSize);
        m_ChunkLengths.clear();
        // Starts the CRC afresh; without this a second download would carry on from the first
        // one's sum.
        WriteField(8, 0);
        SendChunkRequest();
        break;
    case CCommStartupFE::MsgFileChunk: {
        if (!buffer) return;
        // Only what arrived counts, however much was asked for.
        const std::uint32_t length = std::min(size, static_cast<std::uint32_t>(m_Chunk.size()));
        // The running CRC is kept in the record at offset 8 and seeds the next call, so the sum
        // carries on from chunk to chunk.
        WriteField(8, Crc16Update(m_Chunk.data(), length, static_cast<std::uint16_t>(ReadField(8))));
        m_Chunk.clear();
        // Added in 64 bits so that the sum can't wrap. A 70,000-byte image is asked for as 31,744,
        // 31,744 and 6,512 bytes; after the third, 63,488 + 6,512 reaches the size and the close
        // request follows.
        if (static_cast<std::uint64_t>(m_uiOffset) + m_uiLength >= m_uiFileSize) {
            SetText(kArmFirmwareText, kArmTextSize, kFirmwareText);
            SendCopy(CCommStartupFE::ReqClose, {0});
        } else {
            m_uiOffset += m_uiLength;
            m_uiLength = std::min(kChunkLength, m_uiFileSize - m_uiOffset);
            SendChunkRequest();
        }
        break;
    }
    case CCommStartupFE::MsgQuery:
        SendCopy(CCommStartupFE::ReqQueryAnswer, std::vector<std::uint8_t>(m_AddressPair + 8, m_AddressPair + 12));
        break;
    case CCommStartupFE::MsgTime:
        if (!buffer || size != sizeof m_Time) return;
        SendCopy(CCommStartupFE::ReqTimeEcho, std::vector<std::uint8_t>(m_Time, m_Time + 4));
        break;
    default: break;
    }
}
