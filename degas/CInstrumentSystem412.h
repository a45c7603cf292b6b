#pragma once
// The instrument system of one degassing unit: made by the unit's start-up object, it puts the
// unit's popup into the chain popup (or the menu bar), keeps the unit object once the unit has
// started and builds the unit's windows' controllers then, and writes the unit's part of the
// diagnostic report.

#include "instrument/CInstrumentSystemBase.h"

#include <memory>

class CCalSystemDVL;
class CDegasSystem412;
class CInstConfig412;
class CInstInit412;
class CInstrumentDVL;
class CUnitLogMonitorBase;

namespace ui {
class Window;
struct Rect;
}

class CInstrumentSystem412 : public CInstrumentSystemBase {
public:
    // Command offsets of the unit's views within its block.
    enum : int {
        CMD_MANUAL_VIEW = 1,
        CMD_STATUS_VIEW = 2,
        CMD_LOG_VIEW = 4,
        CMD_DIAGNOSTICS_VIEW = 36,
    };

    CInstrumentSystem412(CInstInit412* startup, const std::shared_ptr<CInstConfig412>& config);
    ~CInstrumentSystem412() override;

    void InsertMenu(unsigned unitNumber, int position, std::uint16_t menuId) override;
    void RemoveMenu(int position) override;
    void LoadCalibration(const CFileSpec& file) override;
    void SaveCalibration(const CFileSpec& file) override;
    void WriteReport(CStr& out) override;

    // The unit finished its handshake: keeps the unit and makes the views' controllers.
    void OnUnitStarted(const std::shared_ptr<CInstrumentDVL>& unit);
    // The unit was abandoned: its connect popup goes into the chain popup.
    void OfferReconnect();

    const std::shared_ptr<CInstrumentDVL>& GetUnit() const { return m_pUnit; }
    CUnitLogMonitorBase* GetLogMonitor() const { return m_pLogMonitor.get(); }
    const std::shared_ptr<CInstConfig412>& GetUnitConfig() const { return m_pUnitConfig; }
    CInstInit412* GetStartup() const { return m_pStartup; }
    CCalSystemDVL* GetCalibrationSystem() const { return m_pCalSystem.get(); }
    // The unit's degas controller once the unit has started (made through DegasSystemMaker).
    CDegasSystem412* GetDegasSystem() const { return m_pDegas.get(); }

private:
    std::shared_ptr<CInstConfig412> m_pUnitConfig;
    std::shared_ptr<CInstrumentDVL> m_pUnit;
    std::unique_ptr<CUnitLogMonitorBase> m_pLogMonitor;
    std::unique_ptr<CCalSystemDVL> m_pCalSystem;
    std::unique_ptr<CDegasSystem412> m_pDegas;
    CInstInit412* m_pStartup;
    bool m_bMenuOnBar = false;
};

// The views a unit's controllers open (null when the system is not a degassing unit's or the
// unit has not started); the manual-control and log views are not made yet.
ui::Window* CreateStatusView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect);
ui::Window* CreateLogView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect);
ui::Window* CreateDiagnosticsView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect);
ui::Window* CreateManualControlView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect);
