#pragma once
// The road of one configured degassing unit from its .INI section to a started, polled unit:
// the unit's start-up object (connection, start-up conversation, failure and abandon), the
// channel set that runs the handshake on the operation and manual channels and makes the unit
// object, and the automatic start of the configured units one after another.

#include "foundation/CSoftTimer.h"
#include "instrument/CInstConfigData.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "link/CComDVLManFE.h"
#include "link/CComDVLOpFE.h"
#include "link/CCommPhysicalTCP.h"

#include <array>
#include <cstdint>
#include <memory>

class CCommDataLink;
class CCommPhysical;
class CInstConfig412;
class CInstInit412;
class CInstInitStartup;
class CInstrumentSystem412;
class CScrCommTransport;

// The handshake after a successful start-up conversation: requests 0, 1 (kind 0), 3, the
// schedule status and 9 on the operation channel, then the manual status; the manual answer
// makes the unit object.
class CInstInitInit412 : public CComDVLOpFENotify, public CComDVLManFENotify, public CInstConfigData {
public:
    CInstInitInit412(CCommDataLink* dataLink, CInstInit412* owner, CInstrumentSystem412* system,
                     std::shared_ptr<CInstConfig412> config);
    ~CInstInitInit412() override;
    CInstInitInit412(const CInstInitInit412&) = delete;
    CInstInitInit412& operator=(const CInstInitInit412&) = delete;

    bool Begin();
    void OnAnswer100(const std::uint8_t* payload) override;
    void OnAnswer101(const std::uint8_t* record72) override;
    void OnAnswer103() override;
    void OnAnswer107(const std::uint8_t* status152) override;
    void OnManualStatus(const std::uint8_t* record192) override;

    CComDVLOpFE* GetOperationChannel() const { return m_pOperation.get(); }
    CComDVLManFE* GetManualChannel() const { return m_pManual.get(); }

private:
    CInstInit412* m_pOwner;
    CInstrumentSystem412* m_pSystem;
    std::shared_ptr<CInstConfig412> m_pConfig;
    std::unique_ptr<CScrCommTransport> m_pSchedule;
    std::unique_ptr<CComDVLOpFE> m_pOperation;
    std::unique_ptr<CComDVLManFE> m_pManual;
    std::array<std::uint8_t, 152> m_PortStatus{};
};

class CInstInit412 : public CCommInstInitBase, public CCommPhysicalTCPNotify {
public:
    enum EState : int { StateIdle = 0, StateConnecting = 1, StateAbandoning = 2 };
    static constexpr std::uint32_t kConnectLimit = 30000;
    static constexpr std::uint32_t kAbandonDelay = 10;

    // Made with `new`: the unit's instrument system, made here, owns it from then on.
    CInstInit412(std::uint16_t unitNumber, bool singleStart);
    ~CInstInit412() override;

    CStr GetDisplayName() const override;
    void SetStartupResult(bool started) override;
    void Retry() override;
    bool OnLinkTrouble(unsigned retryCount) override;
    void ReportUnitError(unsigned messageId) override;

    void OnLinkConnected(CCommPhysicalTCP* layer) override;
    void OnLinkError(CCommPhysicalTCP* layer, int code) override;
    void OnLinkClosed(CCommPhysicalTCP*) override {}

    void OnRetryTimer();
    // The handshake is over: the unit gets its place and menu, and the next unit starts.
    void MarkStarted();

    int GetState() const { return m_nState; }
    bool IsStarted() const { return m_bStarted; }
    bool IsSingleStart() const { return m_bSingleStart; }
    std::uint16_t GetUnitNumber() const { return m_uiUnitNumber; }
    CInstrumentSystem412* GetInstrumentSystem() const { return m_pSystem; }
    CCommPhysical* GetPhysical() const { return m_pPhysical.get(); }
    CCommDataLink* GetDataLink() const { return m_pDataLink.get(); }
    CInstInitStartup* GetStartupTransport() const { return m_pTransport.get(); }
    CInstInitInit412* GetChannelSet() const { return m_pChannelSet.get(); }

private:
    void StartConversation();

    int m_nState = StateIdle;
    CSoftTimer m_Timer;
    bool m_bStarted = false;
    std::uint16_t m_uiUnitNumber;
    bool m_bSingleStart;
    CInstrumentSystem412* m_pSystem = nullptr;
    std::shared_ptr<CInstConfig412> m_pConfig;
    std::unique_ptr<CCommPhysical> m_pPhysical;
    std::unique_ptr<CCommDataLink> m_pDataLink;
    std::unique_ptr<CInstInitStartup> m_pTransport;
    std::unique_ptr<CInstInitInit412> m_pChannelSet;
};

// Start-up type 1 with at most four units; with at least one configured, the protected
// operation begins and unit 1 starts.
void RegisterPrepUnitStartup(int type, int menuBase);
// Unit n starts, or the automatic sequence ends past the configured count.
void StartUnit(int unitNumber);
// One unit, from its connect popup or just added.
void StartUnitOnRequest(int unitNumber);
// Fills the chain's start-up hooks with the three above.
void InstallUnitStartup();
// Deletes the systems of units still on their way (the program's end).
void AbandonStartingUnits();
// The start-up object of unit n while it is on its way, else null.
CInstInit412* FindStartingUnit(int unitNumber);
// The text id of the close question naming what the started units have under way (a degas
// run, an evacuate or backfill run, a service test, diagnostic or calibration window); 0, the
// start-up's question, when none of these is.
unsigned UnitsCloseReason();
