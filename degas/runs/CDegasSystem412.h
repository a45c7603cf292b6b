#pragma once
// The degas controller of one started unit: the only place where runs on the unit's six ports
// begin and end on the PC side. It sends the degas program, the evacuate and the backfill
// requests, closes and acknowledges runs the unit reports ended, frees ports the unit reports
// idle, answers the unit's own quick-start and stop requests, and keeps the port records and the
// quick-start conditions (restoring runs in progress after a restart).

#include "degas/COperDVLSrc.h"
#include "link/CManualDVLSrc.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDegasCond;
class CInstConfig412;
class CInstLog;
class CInstrumentDVL;
class CInstrumentSystem412;

namespace NDVL {
class CDegasSamplesData;
class CQuickStartData;
} // namespace NDVL
namespace NEvacBackfill {
class CCond;
}

using DegasPortConditions = std::array<std::shared_ptr<CDegasCond>, 6>;

// What the run wizards see of the controller.
class CDegasSystemInterface412 {
public:
    virtual ~CDegasSystemInterface412() = default;
    virtual void SetBlocked(bool blocked) = 0;
    virtual bool CanStart() = 0;
    // Empty entries are ports not to start.
    virtual void StartDegas(DegasPortConditions entries, bool withPortNumberText) = 0;
    virtual void Evacuate(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) = 0;
    virtual void Backfill(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) = 0;
};

class CDegasSystem412 : public CDegasSystemInterface412, public CManualDVLSnk, public COperDVLSnk {
public:
    // Restores the runs the state file holds, makes the run wizards and attaches to both of the
    // unit's sources, which replay their state at once.
    CDegasSystem412(CInstrumentSystem412* system, const std::shared_ptr<CInstrumentDVL>& unit,
                    const std::shared_ptr<CInstLog>& instLog);
    ~CDegasSystem412() override;

    void SetBlocked(bool blocked) override { m_bBlocked = blocked; }
    bool CanStart() override;
    void StartDegas(DegasPortConditions entries, bool withPortNumberText) override;
    void Evacuate(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) override;
    void Backfill(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) override;

    // The unit's quick-start (A) and stop (B) requests.
    void OnEventA(const std::vector<int>& ports) override;
    void OnEventB(const std::vector<int>& ports) override;
    void OnPortEvent(int port, std::int32_t eventCode, const CStr& text) override;

    std::shared_ptr<CDegasCond> GetQuickStartConditions(int port) const;
    // Brings the unit's status view up: WM_COMMAND menu base + 2 to the main window.
    void ShowStatusView();

    const std::shared_ptr<NDVL::CDegasSamplesData>& GetSamplesData() const { return m_pSamplesData; }
    const std::shared_ptr<NDVL::CQuickStartData>& GetQuickStartData() const { return m_pQuickStartData; }
    const std::shared_ptr<CInstrumentDVL>& GetUnit() const { return m_pUnit; }
    const std::shared_ptr<CInstLog>& GetInstLog() const { return m_pInstLog; }
    CInstConfig412* GetConfig() const;
    bool IsBlocked() const { return m_bBlocked; }

private:
    bool IsPortTaken(int port) const;
    CStr UnitName() const;
    void LogAnalysis(const CStr& text);
    template <class Request>
    std::uint32_t TakePorts(const std::vector<int>& ports, Request& request);
    void NoteStartRequest(int port);
    bool IdleReportEndsRun(int port) const;

    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::shared_ptr<CInstLog> m_pInstLog;
    std::shared_ptr<NDVL::CQuickStartData> m_pQuickStartData;
    std::shared_ptr<NDVL::CDegasSamplesData> m_pSamplesData;
    bool m_bBlocked = false;
    // Per port started here: the unit's status count when its start request went out.
    std::array<std::optional<std::uint32_t>, 6> m_StartedAtStatus;
};

// How a started unit's instrument system makes its degas controller (replaceable in tests).
using DegasSystemFactory = std::function<std::unique_ptr<CDegasSystem412>(
    CInstrumentSystem412* system, const std::shared_ptr<CInstrumentDVL>& unit, const std::shared_ptr<CInstLog>& log)>;
DegasSystemFactory& DegasSystemMaker();
