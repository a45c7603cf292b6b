#pragma once
// Channel 28, the unit's schedule traffic: the PC loads a step script, starts, pauses, resumes,
// aborts and resets it; the unit answers with its run state (11), a stream of records (12) and
// record blocks (13). The transport keeps the last run state and tells up to 20 state
// observers and 20 data observers what changed.
//
// Every answer is checked against its own length before anything is read from it; one that
// does not hold what its header claims is dropped whole and logged.

#include "foundation/CDebugShowState.h"
#include "foundation/CStr.h"
#include "foundation/CTimeStamp.h"
#include "link/CCommTransport.h"
#include "link/CInitItem.h"
#include "link/CScrRecBlockSet.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class CScrCommTransport;

class CScrCommTransportBase : public CCommTransport {
public:
    CScrCommTransportBase(CCommDataLink* dataLink, int channel) : CCommTransport(dataLink, channel, true) {}
};

// The start of a run as the unit's log monitor records it.
struct SScrRunHeader {
    CTimeStamp start;
    CStr texts[3];
};

// Who hears of each loaded script and of the reset: the unit's log monitor.
class CScrRunHeaderReceiver {
public:
    virtual ~CScrRunHeaderReceiver() = default;
    virtual void SetRunHeader(const SScrRunHeader& header) = 0;
    virtual void SetStarted(bool started) = 0;
    // Saves itself where it was loaded from.
    virtual void SaveInPlace() = 0;
};

class CScrStateNotify {
public:
    virtual ~CScrStateNotify();
    virtual void OnStateCode(std::int8_t code) { (void)code; }
    virtual void OnPausedChanged(bool paused) { (void)paused; }
    virtual void OnRunValue(std::uint32_t value) { (void)value; }
    virtual void OnStep(std::uint16_t step, std::uint16_t highest) {
        (void)step;
        (void)highest;
    }
    virtual void OnScriptValue(std::int32_t value) { (void)value; }
    virtual void OnGroup1(bool flag, std::uint8_t byte, std::uint16_t value) {
        (void)flag;
        (void)byte;
        (void)value;
    }
    virtual void OnGroup2(bool flag, std::uint16_t value) {
        (void)flag;
        (void)value;
    }
    virtual void OnStatusDone() {}
    virtual void OnText(const CStr& text, std::int32_t number) {
        (void)text;
        (void)number;
    }

    // False when the transport's 20 entries are taken.
    bool Attach(CScrCommTransport* transport);
    void Detach();
    bool IsRegistered() const { return m_bRegistered; }

private:
    friend class CScrCommTransport;
    bool m_bRegistered = false;
    CScrCommTransport* m_pTransport = nullptr;
};

class CScrDataNotify {
public:
    virtual ~CScrDataNotify();
    virtual void OnRecordCounts(std::uint16_t a, std::uint16_t b) {
        (void)a;
        (void)b;
    }
    virtual void OnEntry(unsigned index, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        (void)index;
        (void)a;
        (void)b;
        (void)c;
    }
    // The record [length][type][...]; the listener may read it up to its length.
    virtual void OnStreamRecord(const std::uint8_t** record) { (void)record; }
    virtual void OnStreamDone() {}
    virtual void OnRecordType(std::uint16_t type) { (void)type; }
    // The view is valid during the call only.
    virtual void OnBlock(const CScrBlockView& block) { (void)block; }

    bool Attach(CScrCommTransport* transport);
    void Detach();
    bool IsRegistered() const { return m_bRegistered; }

private:
    friend class CScrCommTransport;
    bool m_bRegistered = false;
    CScrCommTransport* m_pTransport = nullptr;
};

class CScrCommTransport : public CScrCommTransportBase, public CInitItem, public CDebugShowStateItem {
public:
    static constexpr int kChannel = 28;
    static constexpr unsigned kObservers = 20;
    static constexpr unsigned kCachedEntries = 128;
    static constexpr std::uint32_t kStateSize = 28;
    static constexpr std::uint32_t kEntrySize = 8;
    // Answers carry a 16-bit size.
    static constexpr std::uint32_t kMaxAnswerSize = 65535;

    CScrCommTransport(CCommDataLink* dataLink, int channel = kChannel);
    ~CScrCommTransport() override;

    // Requests; each answers whether the message was taken.
    bool RequestScheduleStatus();
    bool RequestRecordStream(std::uint32_t value, CScrDataNotify* listener);
    bool RequestBlock(std::uint16_t stream, std::uint16_t block, CScrDataNotify* requester);
    // Takes the script's record bytes over.
    bool LoadScript(std::vector<std::uint8_t> script, std::int32_t scriptValue);
    bool SendContinue();
    bool SendScheduleValue(float value);
    bool SendScheduleCommand6();
    bool PauseSchedule();
    bool ResumeSchedule();
    bool AbortSchedule();
    bool ResetSchedule();

    void SetText(const CStr& text, std::int32_t number);
    void SetScriptValue(std::int32_t value);
    void ClearTextNumber() { m_TextNumber = 0; }
    void SetRunHeaderReceiver(CScrRunHeaderReceiver* receiver) { m_pRunHeaderReceiver = receiver; }
    CScrRunHeaderReceiver* GetRunHeaderReceiver() const { return m_pRunHeaderReceiver; }
    void SetDebugName(const CStr& name) { m_DebugName = name; }

    std::int8_t GetStateCode() const { return static_cast<std::int8_t>(m_State[4]); }
    std::uint16_t GetStep() const;
    bool HasStatus() const { return m_bAnyStatus; }

    // CCommTransport
    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    void OnReceiveLost(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

    // CDebugShowStateItem
    const CStr& GetName() const override { return m_DebugName; }
    void WriteStatus(std::ostream& out) override;

private:
    friend class CScrStateNotify;
    friend class CScrDataNotify;

    bool Post(std::uint8_t id, std::vector<std::uint8_t> payload);
    void OnStatusAnswer(const std::uint8_t* data, std::uint32_t size);
    void OnStreamAnswer(const std::uint8_t* data, std::uint32_t size);
    void OnBlockAnswer(const std::uint8_t* data, std::uint32_t size);
    void ReplayState(CScrStateNotify* observer);
    void ReplayData(CScrDataNotify* observer);
    template <class F>
    void ForEachState(F f);
    template <class F>
    void ForEachData(F f);

    std::array<std::uint8_t, kStateSize> m_State{};
    std::array<std::array<std::uint8_t, kEntrySize>, kCachedEntries> m_Entries{};
    bool m_bFirstStatusSeen = false;
    bool m_bAnyStatus = false;
    std::uint32_t m_LastStreamValue = 0;
    std::uint16_t m_BlockRequest[2] = {};
    float m_ScheduleValue = 0;
    CStr m_Text;
    std::int32_t m_TextNumber = 0;
    std::int32_t m_ScriptValue = -1;
    std::array<CScrStateNotify*, kObservers> m_StateObservers{};
    std::array<CScrDataNotify*, kObservers> m_DataObservers{};
    CScrDataNotify* m_pRecordListener = nullptr;
    CScrDataNotify* m_pBlockRequester = nullptr;
    CScrRunHeaderReceiver* m_pRunHeaderReceiver = nullptr;
    CStr m_DebugName;
    std::list<std::vector<std::uint8_t>> m_Outgoing;
    std::unique_ptr<std::uint8_t[]> m_pReceive;
};
