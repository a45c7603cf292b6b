#pragma once
// The unit object of a started degassing unit: it owns the unit's schedule, operation and
// manual channels and both status sources, and polls the unit every 500 ms: the manual record
// first, then the operation status. A real unit that leaves a poll unanswered for more than 60
// ticks (about 30 s) is no longer polled; a simulated unit is polled however slow it is.

#include "degas/COperDVLSrc.h"
#include "link/CComDVLManFE.h"
#include "link/CComDVLOpFE.h"
#include "link/CManualDVLSrc.h"
#include "link/CScrCommTransport.h"

#include "foundation/CSoftTimer.h"

#include <cstdint>
#include <memory>

class CDiagDataDVL;
class CInstConfigBase;

class CInstrumentDVL : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    static constexpr std::uint32_t kPollInterval = 500;
    static constexpr std::uint32_t kMaxMissedTicks = 60;

    // Takes over the three channels the start-up handshake made; `initialStatus152` and
    // `initialManual192` are the records it received.
    CInstrumentDVL(std::unique_ptr<CScrCommTransport> schedule, std::unique_ptr<CComDVLOpFE> operation,
                   const std::uint8_t* initialStatus152, std::unique_ptr<CComDVLManFE> manual,
                   const std::uint8_t* initialManual192, std::shared_ptr<CInstConfigBase> config);
    ~CInstrumentDVL() override;
    CInstrumentDVL(const CInstrumentDVL&) = delete;
    CInstrumentDVL& operator=(const CInstrumentDVL&) = delete;

    void OnPollTimer();
    void OnManualStatus(const std::uint8_t* record192) override;
    void OnAnswer107(const std::uint8_t* status152) override;

    CScrCommTransport* GetScheduleChannel() const { return m_pSchedule.get(); }
    CComDVLManFE* GetManualChannel() const { return m_pManual.get(); }
    CComDVLOpFE* GetOperationChannel() const { return m_pOperation.get(); }
    COperDVLSrc* GetOperationSource() const { return m_pOperSrc.get(); }
    CManualDVLSrc* GetManualSource() const { return m_pManualSrc.get(); }
    const std::shared_ptr<CDiagDataDVL>& GetDiagnostics() const { return m_pDiag; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    bool IsPolling() const { return m_PollTimer.IsActive(); }
    bool IsPollOutstanding() const { return m_bPollOutstanding; }
    std::uint32_t GetMissedTicks() const { return m_uiMissedTicks; }

private:
    bool m_bOperationRegistered = false;
    bool m_bManualRegistered = false;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CDiagDataDVL> m_pDiag;
    std::unique_ptr<CScrCommTransport> m_pSchedule;
    std::unique_ptr<CComDVLManFE> m_pManual;
    std::unique_ptr<CComDVLOpFE> m_pOperation;
    std::unique_ptr<COperDVLSrc> m_pOperSrc;
    std::unique_ptr<CManualDVLSrc> m_pManualSrc;
    CSoftTimer m_PollTimer;
    bool m_bPollOutstanding = false;
    std::uint32_t m_uiMissedTicks = 0;
};
