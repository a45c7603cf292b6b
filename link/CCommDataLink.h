#pragma once
// The data link: up to 32 channels share one physical connection. Each chunk a channel hands
// over travels as one frame with a sequence number (a window of 31, at most 30 outstanding,
// go-back-N), the channel number and a piggy-backed acknowledgement; keep-alives fill idle
// time; either side can reset the link. Once a channel's own socket connects, the link is in
// direct mode and carries only control frames and keep-alives.
//
// With a reliable physical layer (TCP, in-process) a completed send counts as the frame's
// acknowledgement, and no CRC or compression is used.

#include "link/CCommPhysical.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCommDataLinkChannel;
class CCommMonitor;
class CSoftTimer;
class CIniFile;

class CCommDataLink : public CCommPhysicalEvH {
public:
    static constexpr unsigned kWindowSlots = kSequenceCount;
    static constexpr unsigned kMaxOutstanding = kSequenceCount - 1;
    static constexpr unsigned kIdleInterval = 5000;
    static constexpr std::size_t kCompressAbove = 128;

    explicit CCommDataLink(CCommPhysical& physical);
    ~CCommDataLink() override;

    // The process-wide retransmission interval: 2,000 ms until the program takes "CommTimeout"
    // (seconds, section "private", default 10) from its .INI file.
    static unsigned GetRetransmitInterval();
    static void SetRetransmitInterval(unsigned milliseconds);
    static void UseCommTimeout(const CIniFile& ini);

    void OnSendComplete() override;
    void OnFrameReceived() override;
    void OnConnected() override;
    void OnDisconnected() override;

    void Pump();
    void SetDirectMode(bool on);
    bool IsDirectMode() const { return m_bDirectMode; }
    void RequestLinkReset();
    void ResetLink(bool notifyChannels);

    CCommPhysical* GetPhysical() const { return m_pPhysical; }
    CCommDataLinkChannel* GetChannel(unsigned number) const { return number < kChannelCount ? m_Channels[number] : nullptr; }
    CCommMonitor* GetMonitor() const { return m_pMonitor; }
    bool IsResetPending() const { return m_bResetPending; }
    bool IsStopped() const { return m_bStopped; }
    unsigned GetOutstanding() const { return m_uiOutstanding; }
    void DumpState(std::string& text) const;

    void OnRetransmitTimeout();
    void OnIdleTimeout();

private:
    friend class CCommDataLinkChannel;
    friend class CCommMonitor;

    struct SSlot {
        const std::uint8_t* header = nullptr;
        std::uint16_t headerLength = 0;
        const std::uint8_t* data = nullptr;
        std::uint16_t dataLength = 0;
        unsigned channel = 0;
        std::uint8_t start[kFrameHeaderSize] = {};  // CRC and control word
    };

    bool PumpStep();
    bool SendNextChunk();
    void SendFrame(unsigned slot);
    void SendControl(std::uint16_t controlWord);
    void ProcessReceivedFrame();
    void ReleaseReceived();
    void AcknowledgeOldest();
    unsigned Acknowledgement() const;
    bool AskMonitorToStop();
    void StopTimers();

    bool m_bDirectMode = false;
    CCommPhysical* m_pPhysical;
    bool m_bFrameInFlight = false;
    unsigned m_uiReceivedPending = 0;
    bool m_bControlInFlight = false;
    std::array<CCommDataLinkChannel*, kChannelCount> m_Channels{};
    CCommMonitor* m_pMonitor = nullptr;
    std::vector<std::unique_ptr<CSoftTimer>> m_SlotTimers;
    std::unique_ptr<CSoftTimer> const m_pIdleTimer;
    std::unique_ptr<CSoftTimer> const m_pControlTimer;
    unsigned m_uiRetryCount = 0;
    bool m_bStopped = false;
    bool m_bBusy = false;
    bool m_bResetPending = false;
    bool m_bResetDeferred = false;
    unsigned m_uiOldest = 0;
    unsigned m_uiNextExpected = 0;
    bool m_bAckSent = true;
    std::array<SSlot, kWindowSlots> m_Window{};
    std::uint8_t m_Control[kFrameHeaderSize] = {};
    unsigned m_uiNextFill = 0;
    unsigned m_uiNextSend = 0;
    unsigned m_uiOutstanding = 0;
    unsigned m_uiLastServed = kChannelCount - 1;
    std::uint64_t m_uiResets = 0;  // counts ResetLink calls, to notice one made by a callback
    std::vector<std::uint8_t> m_Compressed;
    std::vector<std::uint8_t> m_Decompressed;
};
