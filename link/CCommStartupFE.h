#pragma once
// Channel 0: the start-up protocol. A freshly powered unit identifies itself, is sent into its
// boot block or told to run its application, and fetches files from the PC in chunks it asks
// for. CCommStartupFE is the PC's side: it answers the unit's requests, serves one open file,
// supervises the link while a start-up step is pending and hands every decision to its hooks.

#include "link/CCommMonitor.h"
#include "link/CCommTransport.h"

#include "foundation/CStr.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <vector>

class CSoftTimer;

// The transport of channel 0, with no additions.
class CCommStartupBase : public CCommTransport {
public:
    CCommStartupBase(CCommDataLink* dataLink, bool connectNow) : CCommTransport(dataLink, 0, connectNow) {}
};

struct SFileAnnouncement {
    std::uint8_t kind = 0;
    std::uint32_t size = 0;
};

class CCommStartupFE : public CCommStartupBase, public CCommMonitor {
public:
    // Message IDs, PC to unit.
    enum : std::uint8_t {
        MsgEnter = 0, MsgRun = 2, MsgIdentify = 4, MsgFileOpened = 6, MsgFileChunk = 8, MsgAddressPair = 10,
        MsgQuery = 11, MsgReportAck = 13, MsgTime = 17,
    };
    // Requests, unit to PC, and the sizes of their receive buffers.
    enum : std::uint8_t {
        ReqEnterAck = 1, ReqRunAck = 3, ReqIdentityExtended = 5, ReqChunk = 7, ReqClose = 9, ReqReport = 12,
        ReqIdentity = 14, ReqQueryAnswer = 15, ReqIdentityLong = 16, ReqTimeEcho = 18,
    };
    static constexpr std::uint32_t kIdentityExtendedSize = 2137;
    static constexpr std::uint32_t kIdentitySize = 84;
    static constexpr std::uint32_t kReportSize = 19;
    static constexpr std::uint32_t kQueryAnswerSize = 4;
    static constexpr std::uint32_t kIdentityLongSize = 2132;
    // The largest chunk served for one request: a unit asks for far less; a request for more
    // is cut to this (and logged) rather than allocating what the peer named.
    static constexpr std::uint32_t kMaxChunkLength = 64 * 1024;
    static constexpr unsigned kSupervisionInterval = 1000;

    explicit CCommStartupFE(CCommDataLink* dataLink);
    ~CCommStartupFE() override;

    void StartSupervision();
    void SendEnterRequest();
    void SendRunRequest();
    void SendIdentifyRequest();
    // Opens the file and offers it (message 6); a file that does not open is reported as
    // closed with result 2 without contacting the unit.
    void OpenFile(const CStr& fileName, std::uint8_t kind);
    void SendFileChunk();
    void CloseFile();
    bool SendAddressPair(const CStr& text1, const CStr& text2);
    void SendQuery();
    void SendReportAck();
    void SendTime();

    // Reads "a.b.c.d" as four bytes: digits accumulate modulo 256, an empty number is 0, text
    // after the fourth number is ignored; false when a dot is missing.
    static bool ReadAddressBytes(const CStr& text, std::uint8_t (&bytes)[4]);

    bool IsEnterRequested() const { return m_bEnterRequested; }
    bool IsRunRequested() const { return m_bRunRequested; }
    bool IsHandled() const { return m_bHandled; }
    std::uint32_t GetStartTime() const { return m_uiStartTime; }

    // Transport.
    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

    // Monitor.
    void OnLinkUp() override;
    bool OnLinkTrouble(unsigned retryCount) override;

    // Hooks of the unit's start-up transport.
    virtual void OnIdentityExtended(const std::uint8_t* buffer) { (void)buffer; }
    virtual void OnIdentity(const std::uint8_t* buffer) { (void)buffer; }
    virtual void OnIdentityLong(const std::uint8_t* buffer) { (void)buffer; }
    virtual void OnFileOpened(const CStr& fileName, const SFileAnnouncement& announcement) {
        (void)fileName;
        (void)announcement;
    }
    virtual void OnChunkSent(std::uint32_t offset, std::uint32_t length) {
        (void)offset;
        (void)length;
    }
    virtual void OnFileClosed(std::uint8_t kind, std::uint8_t result) {
        (void)kind;
        (void)result;
    }
    virtual void OnEnterDone() {}
    virtual void OnRunDone() {}
    virtual void OnLinkUpIdle() {}
    virtual void OnReport(const std::uint8_t* buffer) { (void)buffer; }
    virtual void OnQueryAnswer(const std::uint8_t* buffer) { (void)buffer; }
    virtual void OnTimeEcho(std::uint32_t value) = 0;

    void OnSupervisionTick();

private:
    void OnMessage(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size);
    // Sends a copy of the payload, kept until the transport gives it back.
    void SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload);
    void Release(const std::uint8_t* buffer);

    std::uint8_t m_Identity5[kIdentityExtendedSize] = {};
    std::uint8_t m_Identity14[kIdentitySize] = {};
    std::uint8_t m_Report12[kReportSize] = {};
    std::uint8_t m_Query15[kQueryAnswerSize] = {};
    std::unique_ptr<CSoftTimer> const m_pSupervision;
    CCommDataLink* m_pLink;
    bool m_bEnterRequested = false;
    bool m_bRunRequested = false;
    bool m_bHandled = false;
    SFileAnnouncement m_Announcement;
    std::uint8_t m_ChunkRequest[8] = {};
    std::uint8_t m_CloseResult[4] = {};
    std::FILE* m_pFile = nullptr;
    std::list<std::vector<std::uint8_t>> m_Outgoing;  // payloads the transport still holds
    std::uint8_t m_Identity16[kIdentityLongSize] = {};
    std::uint8_t m_AddressPair[8] = {};
    std::uint8_t m_TimeEcho[4] = {};
    std::uint32_t m_uiStartTime = 0;
};
