#pragma once
// Channel 26, the unit's operation traffic: status and record reads, calibration writes and the
// commands that start runs on the six ports. A request that expects an answer first queues its
// requester in a ring of 32; each answer (100 to 107) goes to the oldest one, since the unit
// answers in the order it was asked.
//
// The ring never holds a dangling pointer: a requester that goes away leaves a placeholder
// (its answer is still consumed, so the pairing holds), a request whose message was aborted by
// a link reset leaves the ring (no answer will come), and a full ring refuses the request.

#include "link/CCommTransport.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class CComDVLOpTypes {};

class CComDVLOpBase : public CCommTransport {
public:
    static constexpr int kChannel = 26;
    explicit CComDVLOpBase(CCommDataLink* dataLink) : CCommTransport(dataLink, kChannel, true) {}
};

// A requester: every answer operation does nothing unless overridden. It leaves every ring it
// waits in when destroyed.
class CComDVLOpFENotify : public CComDVLOpTypes {
public:
    virtual ~CComDVLOpFENotify();
    virtual void OnAnswer100(const std::uint8_t* payload) { (void)payload; }  // 8 bytes
    virtual void OnAnswer101(const std::uint8_t* payload) { (void)payload; }  // 72-byte calibration record
    virtual void OnAnswer102() {}
    virtual void OnAnswer103() {}
    virtual void OnAnswer104(const std::uint8_t* payload) { (void)payload; }  // 4 bytes
    virtual void OnAnswer105(const std::uint8_t* payload) { (void)payload; }  // float vacuum level
    virtual void OnAnswer106(const std::uint8_t* payload) { (void)payload; }  // float pressure scale
    virtual void OnAnswer107(const std::uint8_t* payload) { (void)payload; }  // 152-byte status
};

class CComDVLOpFE : public CComDVLOpBase, public CComDVLOpTypes {
public:
    static constexpr unsigned kRingSize = 32;
    static constexpr unsigned kListeners = 32;
    static constexpr std::uint32_t kRecordSize = 72;
    static constexpr std::uint32_t kStatusSize = 152;
    static constexpr std::uint32_t kDegasProgramSize = 704;
    static constexpr std::uint32_t kEvacuateSize = 48;
    static constexpr std::uint32_t kBackfillSize = 32;

    explicit CComDVLOpFE(CCommDataLink* dataLink);
    ~CComDVLOpFE() override;

    // Each answers false when the request was not sent (the ring is full).
    bool RequestAnswer0(CComDVLOpFENotify* requester);
    bool RequestRecord(CComDVLOpFENotify* requester, std::uint32_t kind);
    bool WriteRecord(CComDVLOpFENotify* requester, const std::uint8_t* record72);
    bool RequestAnswer3(CComDVLOpFENotify* requester);
    bool SendPair4(CComDVLOpFENotify* requester, std::uint32_t first, std::uint32_t second);
    bool SendPair5(CComDVLOpFENotify* requester, std::uint32_t first, std::uint32_t second);
    bool RequestAnswer7(CComDVLOpFENotify* requester);
    bool RequestAnswer8(CComDVLOpFENotify* requester);
    bool RequestStatusRecord(CComDVLOpFENotify* requester);
    bool SendDegasProgram(const std::uint8_t* program704);
    bool SendEvacuate(const std::uint8_t* request48);
    bool SendBackfill(const std::uint8_t* request32);
    // ID 13 to 16 with the port (0 to 5) as a 32-bit value.
    bool SendPortCommand(std::uint8_t id, std::uint32_t port);

    // Leaves a placeholder wherever the requester waits.
    void RemoveRequester(CComDVLOpFENotify* requester);
    unsigned GetWaitingCount() const { return m_uiCount; }

    void AddListener(void* listener);
    void RemoveListener(void* listener);

    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

private:
    enum class EEntry : std::uint8_t { Waiting, Placeholder, Removed };
    struct SEntry {
        CComDVLOpFENotify* requester = nullptr;
        EEntry state = EEntry::Removed;
        std::uint64_t ticket = 0;
    };
    struct SOutgoing {
        std::vector<std::uint8_t> payload;
        std::uint64_t ticket = 0;  // 0: no answer expected
    };

    bool Request(std::uint8_t id, CComDVLOpFENotify* requester, std::vector<std::uint8_t> payload);
    void OnMessage(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size);
    // The oldest entry that will be answered, taken off the ring; false when none waits.
    bool TakeOldest(SEntry& entry);
    std::list<SOutgoing>::iterator FindOutgoing(const std::uint8_t* buffer);

    [[maybe_unused]] CCommDataLink* m_pLink;
    std::array<SEntry, kRingSize> m_Ring{};
    unsigned m_uiRead = 0;
    unsigned m_uiWrite = 0;
    unsigned m_uiCount = 0;
    std::uint64_t m_uiNextTicket = 1;
    std::array<void*, kListeners> m_Listeners{};
    std::list<SOutgoing> m_Outgoing;
    std::vector<std::uint8_t> m_Receive;
};
