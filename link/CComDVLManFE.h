#pragma once
// Channel 27, the unit's manual-control traffic: a poll for the 192-byte manual status record
// and single manual commands, each sent as a step script of one record. The poll's requester
// waits in a ring of 32 and receives the oldest answer 100.
//
// The ring keeps the operation channel's rules: a requester that goes away leaves a
// placeholder (its answer is still consumed), a poll whose message was aborted leaves the ring,
// and a full ring refuses the poll.

#include "link/CCommTransport.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class CComDVLManTypes {
public:
    static constexpr std::uint32_t kRecordSize = 192;
    static constexpr std::uint32_t kPortEntry = 48;  // offset of port 0's 24-byte entry
    static constexpr std::uint32_t kPortEntrySize = 24;
    static constexpr unsigned kPorts = 6;
    static constexpr unsigned kItems = 23;
    using Record = std::array<std::uint8_t, kRecordSize>;
};

class CComDVLManBase : public CCommTransport {
public:
    static constexpr int kChannel = 27;
    explicit CComDVLManBase(CCommDataLink* dataLink) : CCommTransport(dataLink, kChannel, true) {}
};

// A poll's requester; it leaves every ring it waits in when destroyed.
class CComDVLManFENotify : public CComDVLManTypes {
public:
    virtual ~CComDVLManFENotify();
    virtual void OnManualStatus(const std::uint8_t* record192) { (void)record192; }
};

class CComDVLManFE : public CComDVLManBase, public CComDVLManTypes {
public:
    static constexpr unsigned kRingSize = 32;
    static constexpr unsigned kListeners = 32;
    static constexpr std::uint32_t kScriptCapacity = 1024;
    static constexpr std::uint32_t kValveListEnd = 255;

    explicit CComDVLManFE(CCommDataLink* dataLink);
    ~CComDVLManFE() override;

    // False when the poll was not sent (the ring is full).
    bool RequestStatus(CComDVLManFENotify* requester);
    bool SendStepScript(std::uint32_t length, const std::uint8_t* bytes);

    // The manual commands, each a one-record step script.
    bool SendValveList(const std::vector<std::uint32_t>& ports, bool withValve6, bool withValve7);
    bool CloseValve(std::uint32_t valve);
    bool OpenValve(std::uint32_t valve);
    bool ThirdListValve(std::uint32_t valve);
    bool SetPortHeater(std::uint32_t port, bool on, float setPoint, float rate);
    bool SetServo(bool enabled, float value);

    // The one-record script a command sends: {type 32-bit, length 32-bit, payload}.
    static std::vector<std::uint8_t> OneRecordScript(std::uint32_t type, const std::vector<std::uint8_t>& payload);

    void RemoveRequester(CComDVLManFENotify* requester);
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
        CComDVLManFENotify* requester = nullptr;
        EEntry state = EEntry::Removed;
        std::uint64_t ticket = 0;
    };
    struct SOutgoing {
        std::vector<std::uint8_t> payload;
        std::uint64_t ticket = 0;
    };

    bool SendValveLists(std::uint32_t list, std::uint32_t valve);
    bool Queue(std::uint8_t id, CComDVLManFENotify* requester, std::vector<std::uint8_t> payload);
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

// The unit's side: request 0 (poll) and request 1 (a step script); answers with 100.
class CComDVLManDemoBase : public CComDVLManBase, public CComDVLManTypes {
public:
    explicit CComDVLManDemoBase(CCommDataLink* dataLink) : CComDVLManBase(dataLink) {}

    virtual void OnRequestStatus() = 0;
    virtual void OnStepScript(std::uint32_t length, const std::uint8_t* bytes) = 0;

    void SendManualStatus(const std::uint8_t* record192);

    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

private:
    void Release(const std::uint8_t* buffer);

    std::list<std::vector<std::uint8_t>> m_Outgoing;
    std::vector<std::uint8_t> m_Receive;
};
