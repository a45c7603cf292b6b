#pragma once
// The simulated unit's side of the start-up channel: it answers as a unit already running its
// application would, identifies itself (by request 14 or 16), takes a firmware image in chunks
// of at most 31,744 bytes and echoes the PC's time.

#include "link/CCommStartupFE.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class CSimulateStartupArm : public CCommStartupBase {
public:
    static constexpr std::uint32_t kChunkLength = 31744;
    static constexpr std::uint32_t kShortRecord = CCommStartupFE::kIdentitySize;      // 84
    static constexpr std::uint32_t kLongRecord = CCommStartupFE::kIdentityLongSize;   // 2,132
    static constexpr std::uint32_t kLargestImage = 64u << 20;
    // The firmware identification text the simulated unit reports; an image carrying it is the
    // simulated unit's own.
    static constexpr char kFirmwareText[] = "Demo Application";

    // Answer mode 0 identifies with request 14, mode 1 with request 16.
    CSimulateStartupArm(CCommDataLink* dataLink, int answerMode);

    const std::array<std::uint8_t, kLongRecord>& GetIdentity() const { return m_Identity; }
    // What the unit kept over a restart (its firmware, its flags).
    void SetIdentity(const std::array<std::uint8_t, kLongRecord>& identity) { m_Identity = identity; }
    // The serial text of the backplane (four characters at most), for tests of a configured unit.
    void SetBackplaneSerial(const char* serial);
    void SetAnswerMode(int mode) { m_iAnswerMode = mode; }
    std::uint16_t GetFirmwareCrc() const { return static_cast<std::uint16_t>(ReadField(8)); }
    const std::vector<std::uint32_t>& GetChunkLengths() const { return m_ChunkLengths; }

    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

private:
    void SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload);
    void SendChunkRequest();
    std::uint32_t ReadField(std::size_t offset) const;
    void WriteField(std::size_t offset, std::uint32_t value);
    void SetText(std::size_t offset, std::size_t size, const char* text);

    std::array<std::uint8_t, kLongRecord> m_Identity{};
    std::uint8_t m_Announcement[5] = {};
    std::uint32_t m_uiFileSize = 0;
    std::uint32_t m_uiOffset = 0;
    std::uint32_t m_uiLength = 0;
    std::uint8_t m_AddressPair[12] = {};
    std::uint8_t m_Time[4] = {};
    int m_iAnswerMode;
    std::vector<std::uint8_t> m_Chunk;
    std::vector<std::uint32_t> m_ChunkLengths;
    std::list<std::vector<std::uint8_t>> m_Outgoing;
};
