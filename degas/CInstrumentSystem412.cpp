/*
 * Sets up and takes down what the program shows and runs for one unit. The constructor marks the
 * unit as starting in the chain and makes the calibration system. OnUnitStarted then clears the
 * mark, keeps the unit and sets up, in this order, the degas controller, the log monitor, the
 * window controllers, the service tests and the calibration wizards. The controllers later call
 * the free Create functions, which take the unit from the system handed to them. Views and monitor
 * work on objects inside the unit, so the destructor lets go of the unit last.
 */
#include "degas/CInstrumentSystem412.h"

#include "degas/CDiagDataDVL.h"
#include "degas/CDiagViewDVL.h"
#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstInit412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitLogItems.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "degas/calibration/CWizConfMonTypeDVL.h"
#include "degas/runs/CDegasSystem412.h"
#include "degas/views/CDVLStatusView.h"
#include "degas/views/CManualControlViewDVL.h"
#include "editor/CVHMenu.h"
#include "editor/views/DialogFont.h"
#include "foundation/MessageFormat.h"
#include "foundation/SNumericFormat.h"
#include "instrument/CInstrumentSimpleController.h"
#include "instrument/CWizConfMon.h"
#include "instrument/startup/CInstInitStartup.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

#include <sstream>

namespace {

constexpr int kPrepUnitStartup = 1;

// Placement keys, reopen flags, captions and icons of the unit's windows.
constexpr SControllerDescriptor kStatusWindow{CInstrumentSystem412::CMD_STATUS_VIEW, 1, u"DVLStatusWindow", 2571, 2014, 0};
constexpr SControllerDescriptor kLogWindow{CInstrumentSystem412::CMD_LOG_VIEW, 0, u"LogWindow", 2230, 2010, 2266};
constexpr SControllerDescriptor kManualWindow{CInstrumentSystem412::CMD_MANUAL_VIEW, 1, u"DVLInstrumentWindow", 2569, 2013, 0};
constexpr SControllerDescriptor kDiagnosticsWindow{CInstrumentSystem412::CMD_DIAGNOSTICS_VIEW, 0, u"DVLDiagViewWindow", 2573, 2013, 0};

// Gives null without a main window; InsertMenu then leaves at once, before it subscribes the
// unit's commands.
CVHMenu* System412MainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

// The Create functions receive only the base type; a system of another kind gives null here, and
// they then open no view.
CInstrumentSystem412* AsUnitSystem(CInstrumentSystemBase* system) { return dynamic_cast<CInstrumentSystem412*>(system); }

} // namespace

CInstrumentSystem412::CInstrumentSystem412(CInstInit412* startup, const std::shared_ptr<CInstConfig412>& config)
    : CInstrumentSystemBase(startup), m_pUnitConfig(config), m_pStartup(startup) {
    // Unit numbers count from 1 and chain slots from 0, so unit 3 marks slot 2. The mark stays
    // until OnUnitStarted or the destructor clears it.
    if (m_pUnitConfig) GetChain().SetStarting(m_pUnitConfig->GetUnitNumberValue() - 1, true);
    AttachConfig(config, kPrepUnitStartup);
    m_pCalSystem = std::make_unique<CCalSystemDVL>(config, GetEventLog());
}

CInstrumentSystem412::~CInstrumentSystem412() {
    // A unit abandoned on its way never reached OnUnitStarted, so its starting mark is cleared
    // here; for a started unit this repeats a call already made.
    if (CDravelinChain* chain = FindChain(); chain && m_pUnitConfig)
        chain->SetStarting(m_pUnitConfig->GetUnitNumberValue() - 1, false);
    // The controllers' frames show the unit: they go before it.
    ReleaseControllers();
    // The run wizards went with the controllers; the degas controller detaches from the unit.
    m_pDegas.reset();
    m_pCalSystem.reset();
    // The monitor was given the unit's schedule channel and status source as raw pointers, so it
    // goes while m_pUnit still keeps both alive.
    m_pLogMonitor.reset();
    m_pUnit.reset();
}

// Puts the unit's popup on the menu bar or into the chain popup. The place follows from the unit
// number, not from the position argument.
void CInstrumentSystem412::InsertMenu(unsigned unitNumber, int position, std::uint16_t menuId) {
    (void)position;
    CVHMenu* menu = System412MainMenu();
    if (!menu) return;
    const CStr caption(FormatFromResource(res::IDS_DVL_UNIT_POPUP) % unitNumber);
    ui::Menu popup;
    if (popup.LoadMenu(menuId)) {
        CDravelinChain* chain = FindChain();
        // Without a chain popup the bar is the fallback. The choice is kept so that RemoveMenu
        // looks in the same place, even if the setting changes in between.
        m_bMenuOnBar = UnitMenusOnMenuBar() || !chain || !chain->GetPopup();
        if (m_bMenuOnBar)
            menu->InsertMenu(unitNumber, ui::MF_BYPOSITION | ui::MF_POPUP, static_cast<unsigned>(popup.GetHandle()), caption.Str());
        else
            chain->GetPopup()->InsertMenu(static_cast<unsigned>(chain->UnitMenuPosition(static_cast<int>(unitNumber) - 1)),
                                          ui::MF_BYPOSITION | ui::MF_POPUP, static_cast<unsigned>(popup.GetHandle()),
                                          caption.Str());
    }
    SubscribeUnitCommands();
}

void CInstrumentSystem412::RemoveMenu(int position) {
    if (m_bMenuOnBar) {
        // InsertMenu places unit 1 at bar position 1, behind the first menu; adding one turns a
        // position counted from 0 into that place, so 0 becomes 1 for unit 1.
        CInstrumentSystemBase::RemoveMenu(position + 1);
        return;
    }
    RemoveUnitSubscriptions();
    if (CDravelinChain* chain = FindChain()) chain->RemoveUnitItem(position + 1);
}

void CInstrumentSystem412::LoadCalibration(const CFileSpec& file) {
    if (m_pCalSystem) m_pCalSystem->ImportCalibration(file);
}

void CInstrumentSystem412::SaveCalibration(const CFileSpec& file) {
    if (m_pCalSystem) m_pCalSystem->ExportCalibration(file);
}

// Appends to `out`, so text already there stays. The calibration part is left out without a
// calibration system and the version part without a start-up transport, but the ruled heading is
// written in either case.
void CInstrumentSystem412::WriteReport(CStr& out) {
    const std::u16string rule(80, u'-');
    std::u16string text;
    if (m_pCalSystem) {
        std::wostringstream calibration;
        m_pCalSystem->PrintCalibration(calibration);
        text += FromWideText(calibration.str()).Str();
    }
    text += rule + u"\r\n";
    CStr heading;
    heading.LoadString(res::IDS_DVL_VERSION_HEADING);
    text += heading.Str() + u"\r\n";
    text += rule + u"\r\n";
    if (m_pStartup && m_pStartup->GetStartupTransport()) {
        const std::string report = m_pStartup->GetStartupTransport()->WriteVersionReport();
        // Widens byte by byte without decoding, which suits ASCII text.
        text += std::u16string(report.begin(), report.end());
    }
    out += CStr(text);
}

void CInstrumentSystem412::OnUnitStarted(const std::shared_ptr<CInstrumentDVL>& unit) {
    if (CDravelinChain* chain = FindChain(); chain && m_pUnitConfig)
        chain->SetStarting(m_pUnitConfig->GetUnitNumberValue() - 1, false);
    m_pUnit = unit;
    // The controller first: its wizards lead the unit's controller list, and the ports it restores
    // are handed to the log monitor when the monitor attaches to the status source.
    if (unit && DegasSystemMaker()) m_pDegas = DegasSystemMaker()(this, unit, GetEventLog());
    if (UnitLogMonitorFactory().make && unit) {
        std::shared_ptr<CInstConfigBase> config = m_pUnitConfig;
        // The callback below keeps the configuration alive through its own shared pointer but
        // holds the status source raw, so it is valid only as long as the unit.
        COperDVLSrc* status = unit->GetOperationSource();
        m_pLogMonitor = UnitLogMonitorFactory().make(
            unit->GetScheduleChannel(), status, config, GetEventLog(),
            [config, status](const std::uint8_t* item, std::size_t size, IUnitLogMonitor& monitor) {
                HandleLogItem(item, size, monitor, config, status);
            });
    }
    const ui::TextMetrics& font = GetCurrentDialogFontMetrics();
    // Window sizes follow the dialog font, heights in text lines and widths in average characters:
    // with a 16-pixel line and 7-pixel characters the status window gets 18 * 16 + 2 = 290 by 114
    // * 7 = 798. The log window has fixed sizes.
    const int line = font.height + font.externalLeading;
    const int character = font.aveCharWidth;
    auto status = std::make_shared<CInstrumentSimpleController>(
        m_pUnitConfig, kStatusWindow, this,
        [](void* value, ui::Window* frame, const ui::Rect& rect) {
            return CreateStatusView(static_cast<CInstrumentSystemBase*>(value), frame, rect);
        },
        18 * line + 2, 114 * character);
    auto log = std::make_shared<CInstrumentSimpleController>(
        m_pUnitConfig, kLogWindow, this,
        [](void* value, ui::Window* frame, const ui::Rect& rect) {
            return CreateLogView(static_cast<CInstrumentSystemBase*>(value), frame, rect);
        },
        200, 550);
    auto manual = std::make_shared<CInstrumentSimpleController>(
        m_pUnitConfig, kManualWindow, this,
        [](void* value, ui::Window* frame, const ui::Rect& rect) {
            return CreateManualControlView(static_cast<CInstrumentSystemBase*>(value), frame, rect);
        },
        30 * line, 97 * character);
    auto diagnostics = std::make_shared<CInstrumentSimpleController>(
        m_pUnitConfig, kDiagnosticsWindow, this,
        [](void* value, ui::Window* frame, const ui::Rect& rect) {
            return CreateDiagnosticsView(static_cast<CInstrumentSystemBase*>(value), frame, rect);
        },
        9 * line, 64 * character);
    // The two windows a first start opens: the status beside the schematic, both in view.
    status->SetDefaultBeside(manual);
    for (const auto& controller : {status, log, manual, diagnostics}) {
        AddController(controller);
        controller->SetHandler(true);
    }
    // The service tests (kinds 0, 2, 3) show the manual-control view on the schedule channel.
    const ManualControlViewFactory manualView = [](CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect) {
        return CreateManualControlView(system, parent, rect);
    };
    for (int kind : {0, 2, 3}) AddServiceTestController(manualView, kind, unit ? unit->GetScheduleChannel() : nullptr);
    if (m_pCalSystem) {
        // The calibration system has existed since the constructor and gets the unit only now,
        // before the wizards that work on it are made.
        m_pCalSystem->AttachUnit(unit);
        // The zero and servo calibration wizards, each in its own confirm/monitor controller.
        AddController(std::make_shared<CWizConfMon>(m_pUnitConfig, std::make_unique<CCalTypeDVLZero>(m_pCalSystem.get())));
        AddController(std::make_shared<CWizConfMon>(m_pUnitConfig, std::make_unique<CCalTypeDVLServo>(m_pCalSystem.get())));
    }
    // Started last, when the unit's controllers and its calibration system are in place.
    if (m_pLogMonitor) m_pLogMonitor->Start();
}

void CInstrumentSystem412::OfferReconnect() {
    if (m_pUnitConfig) GetChain().OfferReconnect(m_pUnitConfig->GetUnitNumberValue());
}

ui::Window* CreateStatusView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect) {
    CInstrumentSystem412* unitSystem = AsUnitSystem(system);
    if (!unitSystem || !unitSystem->GetUnit()) return nullptr;
    const auto& config = unitSystem->GetUnitConfig();
    return new CDVLStatusView(unitSystem->GetUnit(), rect, parent, config->GetForeColor(), config->GetBackColor());
}

ui::Window* CreateDiagnosticsView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect) {
    CInstrumentSystem412* unitSystem = AsUnitSystem(system);
    if (!unitSystem || !unitSystem->GetUnit()) return nullptr;
    return new CDiagViewDVL(unitSystem->GetUnit()->GetDiagnostics(), parent, rect);
}

ui::Window* CreateLogView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect) {
    CInstrumentSystem412* unitSystem = AsUnitSystem(system);
    // Only the event log is needed here, so the started unit that the other three views ask for is
    // not tested.
    if (!unitSystem || !unitSystem->GetEventLog()) return nullptr;
    return unitSystem->GetEventLog()->CreateView(parent, rect, 0);
}

ui::Window* CreateManualControlView(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect) {
    CInstrumentSystem412* unitSystem = AsUnitSystem(system);
    if (!unitSystem || !unitSystem->GetUnit()) return nullptr;
    // The view receives the manual source as a raw pointer owned by the unit, which is why the
    // destructor releases the controllers first.
    return new CManualControlViewDVL(parent, unitSystem->GetUnit()->GetManualSource(), unitSystem->GetUnitConfig(), rect.left,
                                     rect.top, rect.right, rect.bottom);
}
