/*
 * Drives one unit's poll cycle and hands its records to the status sources. A timer tick requests
 * the manual record; its arrival feeds the manual source and triggers the operation status
 * request, and that answer feeds the operation source and closes the poll. One outstanding flag
 * spans both requests, so the next poll waits for the second answer. The object listens on both
 * channels and leaves them before they are released.
 */
#include "degas/CInstrumentDVL.h"

#include "degas/CDiagDataDVL.h"
#include "degas/SOperStatus.h"
#include "instrument/CInstConfigBase.h"

CInstrumentDVL::CInstrumentDVL(std::unique_ptr<CScrCommTransport> schedule, std::unique_ptr<CComDVLOpFE> operation,
                               const std::uint8_t* initialStatus152, std::unique_ptr<CComDVLManFE> manual,
                               const std::uint8_t* initialManual192, std::shared_ptr<CInstConfigBase> config)
    : m_pConfig(std::move(config)), m_pSchedule(std::move(schedule)), m_pManual(std::move(manual)),
      m_pOperation(std::move(operation)) {
    if (m_pOperation) {
        m_pOperation->AddListener(static_cast<CComDVLOpFENotify*>(this));
        m_bOperationRegistered = true;
    }
    if (m_pManual) {
        m_pManual->AddListener(static_cast<CComDVLManFENotify*>(this));
        m_bManualRegistered = true;
    }
    const SOperStatus initial = initialStatus152 ? SOperStatus::Decode(initialStatus152) : SOperStatus{};
    m_pOperSrc = std::make_unique<COperDVLSrc>(initial, m_pConfig);
    m_pManualSrc = std::make_unique<CManualDVLSrc>(m_pManual.get(), initialManual192);
    m_pDiag = std::make_shared<CDiagDataDVL>(m_pConfig, m_pOperSrc.get());
    m_PollTimer.SetCallback([this] { OnPollTimer(); });
    m_PollTimer.Start(kPollInterval);
}

CInstrumentDVL::~CInstrumentDVL() {
    m_PollTimer.Stop();
    // The diagnostics were given the operation source as a raw pointer and are shared through
    // GetDiagnostics, so they may outlive this object; they are detached while the source still
    // exists.
    if (m_pDiag) m_pDiag->Detach();
    if (m_bOperationRegistered) m_pOperation->RemoveListener(static_cast<CComDVLOpFENotify*>(this));
    if (m_bManualRegistered) m_pManual->RemoveListener(static_cast<CComDVLManFENotify*>(this));
    m_pOperation.reset();
    m_pManual.reset();
    m_pManualSrc.reset();
    m_pOperSrc.reset();
    m_pSchedule.reset();
    m_pDiag.reset();
    m_pConfig.reset();
}

void CInstrumentDVL::OnPollTimer() {
    // The timer is started again at the end of this method, so the early return leaves it off.
    // Sixty-one missed ticks are counted, and the next one, about 31 s after the request, ends the
    // polling.
    if (m_bPollOutstanding) {
        if (m_uiMissedTicks > kMaxMissedTicks) return;  // polling stops for good
        if (!(m_pConfig && m_pConfig->IsDemo())) ++m_uiMissedTicks;
    } else {
        m_uiMissedTicks = 0;
        if (m_pManual) {
            m_bPollOutstanding = true;
            m_pManual->RequestStatus(this);
        }
    }
    m_PollTimer.Start(kPollInterval);
}

void CInstrumentDVL::OnManualStatus(const std::uint8_t* record192) {
    m_pManualSrc->Distribute(record192);
    if (m_pOperation) m_pOperation->RequestStatusRecord(this);
}

void CInstrumentDVL::OnAnswer107(const std::uint8_t* status152) {
    m_pOperSrc->OnStatus(SOperStatus::Decode(status152));
    m_bPollOutstanding = false;
    m_uiMissedTicks = 0;
}
