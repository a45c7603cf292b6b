#pragma once
// The unit's operation status, kept per unit: each new record is compared with the last one,
// each port's event text is rebuilt when its record changed, and the sinks hear of every kind
// of change in a fixed order (ports 0-5, port messages 6-11, unit word 12, outgas rate 13,
// "something changed" 14). A new sink hears the whole state at once. Sinks may detach
// themselves or others while being told.

#include "degas/SOperStatus.h"
#include "foundation/CStr.h"
#include "link/CComDVLOpFE.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CInstConfigBase;
class CSampleLog;
class COperDVLSnk;

// What the source tells the unit's log monitor: which sample log each port's log items go to.
class CPortLogMonitor {
public:
    virtual ~CPortLogMonitor() = default;
    // An empty reference clears the port's log.
    virtual void BindPortLog(std::uint16_t port, std::weak_ptr<CSampleLog> log) = 0;
};

class COperDVLSrc : public CComDVLOpTypes {
public:
    static constexpr int kKinds = 15;

    COperDVLSrc(const SOperStatus& initial, std::shared_ptr<CInstConfigBase> config);
    virtual ~COperDVLSrc();
    COperDVLSrc(const COperDVLSrc&) = delete;
    COperDVLSrc& operator=(const COperDVLSrc&) = delete;

    void OnStatus(const SOperStatus& status);
    // Both reach the sinks with the next status record.
    void SetPortMessage(int port, const CStr& text);
    void SetManifoldOutgasRate(float rate);
    // A monitor set later hears the ports bound before it.
    void SetLogMonitor(CPortLogMonitor* monitor);
    void BindPort(int port, const std::shared_ptr<CSampleLog>& log);
    void UnbindPort(int port) { BindPort(port, nullptr); }

    void AddSink(COperDVLSnk* sink);
    void RemoveSink(COperDVLSnk* sink);
    // `mask` null: every kind.
    void ReplayTo(COperDVLSnk* sink, const std::array<std::uint8_t, kKinds>* mask = nullptr);

    const SOperStatus& GetStatus() const { return m_Status; }
    // How many records the unit has sent so far (the record given at construction not counted).
    std::uint32_t GetStatusCount() const { return m_StatusCount; }
    const CStr& GetEventText(int port) const { return m_EventTexts[port]; }

    // The port status text of `eventCode` with the port's four values.
    static CStr BuildEventText(std::int32_t eventCode, const std::array<float, 4>& values);

private:
    void NotifySinks(int kind);
    void DispatchChange(COperDVLSnk* sink, int kind);

    SOperStatus m_Status;
    std::uint32_t m_StatusCount = 0;
    std::array<std::weak_ptr<CSampleLog>, SOperStatus::kPorts> m_PortLogs;
    std::array<CStr, SOperStatus::kPorts> m_EventTexts;
    std::array<CStr, SOperStatus::kPorts> m_PortMessages;
    std::array<bool, SOperStatus::kPorts> m_PortMessageChanged{};
    float m_OutgasRate = 0;
    bool m_bOutgasRateChanged = false;
    std::vector<COperDVLSnk*> m_Sinks;
    std::size_t m_NotifyIndex = 0;
    COperDVLSnk* m_pReplaySink = nullptr;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    CPortLogMonitor* m_pLogMonitor = nullptr;
};

class COperDVLSnk : public CComDVLOpTypes {
public:
    COperDVLSnk() = default;
    virtual ~COperDVLSnk();
    COperDVLSnk(const COperDVLSnk&) = delete;
    COperDVLSnk& operator=(const COperDVLSnk&) = delete;

    virtual void OnUnitWord(std::int32_t unitWord) { (void)unitWord; }
    virtual void OnPortEvent(int port, std::int32_t eventCode, const CStr& text) {
        (void)port;
        (void)eventCode;
        (void)text;
    }
    virtual void OnPortMessage(int port, const CStr& message) {
        (void)port;
        (void)message;
    }
    virtual void OnManifoldOutgasRate(float rate) { (void)rate; }
    virtual void OnStatusChanged() {}

    // Null keeps the source remembered from before. The source replays its state at once.
    void Attach(COperDVLSrc* source = nullptr);
    void Detach();
    COperDVLSrc* GetSource() const { return m_pSource; }

private:
    friend class COperDVLSrc;
    COperDVLSrc* m_pSource = nullptr;
};
