/*
 * Keeps a unit's calibration in step with the PC's copy and offers the two service calibrations in
 * the main menu. AttachUnit sets the calibrated state from the file, subscribes the menu items and
 * attaches to the unit's operation source, whose unit word triggers a record request. The answer
 * ends in OnCalibrationRecord, which merges it, writes the result back where the unit lacks
 * something and logs a calibration that a dialog left pending. Import and export go through the
 * same data object, so both must leave it tied to its own file.
 */
#include "degas/calibration/CCalSystemDVL.h"

#include "datafiles/CDefaults.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/calibration/CCalData412.h"
#include "degas/calibration/CCalDVLModalDlg.h"
#include "editor/CVHMenu.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "link/LinkFrame.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasCalibration.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

CVHMenu* CalSystemMainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

CTimeStamp CalSystemNow() {
    CTimeStamp now;
    now.SetFromTime64(sys::CurrentClock().WallTime());
    return now;
}

// Shown paths are cut to what a message line holds.
constexpr int kCalShownPathLength = 54;

} // namespace

// The block fills the first 64 bytes and the kind follows at offset 64; the rest stays zero.
// `record72` needs room for kRecordSize bytes. A shorter block leaves zeros at its end, and a
// longer one is cut before it can reach the kind.
void BuildCalibrationRecord(const std::string& block64, std::int32_t kind, std::uint8_t* record72) {
    std::memset(record72, 0, CComDVLOpFE::kRecordSize);
    std::memcpy(record72, block64.data(), std::min<std::size_t>(block64.size(), SCalibrationRecord::kSize));
    WriteLong(record72 + 64, static_cast<std::uint32_t>(kind));
}

// Halves go up, also below zero: 0.01234 at three decimals gives floor(12.84) / 1000 = 0.012, and
// -2.5 at none gives -2.
double RoundCalibrationReading(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

CCalSystemDVL::CCalSystemDVL(std::shared_ptr<CInstConfig412> config, std::shared_ptr<CInstLog> log)
    : m_pConfig(std::move(config)), m_pLog(std::move(log)) {
    m_nCommandBase = m_pConfig ? m_pConfig->GetCommandBase() : 0;
    // A first start has no hardware folder yet: without it the calibration file could never
    // be made, and every merge would be lost.
    if (m_pConfig) m_pConfig->GetCalibrationFile().CreateFolder();
    // Made here and kept until destruction, even without a configuration, so the other methods use
    // it without a null test.
    m_pCalData = std::make_unique<CCalData412>(m_pConfig);
}

CCalSystemDVL::~CCalSystemDVL() {
    // Menu and source are let go first, so that neither calls into this object once its data and
    // unit are released.
    Unsubscribe();
    Detach();
    m_pCalData.reset();
    m_pUnit.reset();
}

void CCalSystemDVL::Unsubscribe() {
    // Only from the menu subscribed to, while it is still the main window's.
    if (m_pMenu && CalSystemMainMenu() == m_pMenu) {
        for (std::int32_t code : {CVHMenu::EV_UPDATE, CVHMenu::EV_COMMAND})
            m_pMenu->GetEventServer().RemoveMatching(ConstructEventSubscription(this, code, 0, 0, EventHandler()));
    }
    // Cleared even when the menu is no longer the main window's, so a stale pointer is not used
    // later.
    m_pMenu = nullptr;
}

CComDVLOpFE* CCalSystemDVL::GetOperationChannel() const { return m_pUnit ? m_pUnit->GetOperationChannel() : nullptr; }

void CCalSystemDVL::AttachUnit(const std::shared_ptr<CInstrumentDVL>& unit) {
    // Set before the attach at the end, because the replayed unit word leads to RequestRecord,
    // which finds its channel through the unit.
    m_pUnit = unit;
    if (m_pConfig) {
        // The state comes from the PC's file here, before the unit has answered;
        // OnCalibrationRecord sets it again after the merge.
        m_pConfig->SetCalibrated(m_pCalData->IsFullyCalibrated() ? 1 : 0);
        m_pConfig->WarnIfNotCalibrated(m_pLog.get(), m_pConfig->IsCalibratedOrDemo());
    }
    // Dropping earlier subscriptions first keeps a second attach from running each handler twice.
    Unsubscribe();
    if (CVHMenu* menu = CalSystemMainMenu()) {
        m_pMenu = menu;
        // The command numbers are offsets from this configuration's base, and the first and last
        // number of each range are the same, so a handler serves a single item.
        const auto b = static_cast<std::uint32_t>(m_nCommandBase);
        menu->SubscribeUpdate(this, &CCalSystemDVL::UpdateCalibrationMenu);
        menu->SubscribeCommand(this, &CCalSystemDVL::OpenVacuumLevel, b + CMD_VACUUM_LEVEL, b + CMD_VACUUM_LEVEL);
        menu->SubscribeCommand(this, &CCalSystemDVL::OpenPressureScale, b + CMD_PRESSURE_SCALE, b + CMD_PRESSURE_SCALE);
    }
    // The source replays the unit word at once: the unit's block is read back.
    if (m_pUnit && m_pUnit->GetOperationSource()) Attach(m_pUnit->GetOperationSource());
}

void CCalSystemDVL::OnAnswer101(const std::uint8_t* record72) {
    if (!m_pConfig) return;
    OnCalibrationRecord(record72, *m_pConfig, GetOperationChannel());
}

void CCalSystemDVL::OnCalibrationRecord(const std::uint8_t* record72, CInstConfig412& config, CComDVLOpFE* channel) {
    SCalibrationRecord unitRecord;
    // The block is the first 64 bytes; the kind behind it tells which request or write the record
    // belongs to.
    unitRecord.FromBytes(std::string(reinterpret_cast<const char*>(record72), SCalibrationRecord::kSize));
    const auto kind = static_cast<std::int32_t>(ReadLong(record72 + 64));
    bool pcNewer = false, unitNewer = false, stampedNow = false;
    // A default restore is the unit's block as it stands; the merge saves the file.
    m_pCalData->MergeFromUnit(unitRecord, pcNewer, unitNewer, stampedNow, kind == kKindDefaultPressure);
    // The unit is written to when the PC held a newer point, or when a point it sent undated was
    // stamped and taken. After the merge the PC's record has the newer side of each point, so
    // sending it whole does not undo newer unit points. For example, a unit time of -1 stamped
    // 5000 against a stored 4000 is taken and sent back as 5000. A forced merge leaves the flags
    // false and sends nothing.
    if (channel && (pcNewer || (unitNewer && stampedNow))) {
        std::uint8_t record[CComDVLOpFE::kRecordSize];
        BuildCalibrationRecord(m_pCalData->GetRecord().ToBytes(), kind, record);
        channel->WriteRecord(this, record);
    }
    m_pCalData->Save();
    config.SetCalibrated(m_pCalData->IsFullyCalibrated() ? 1 : 0);
    // Differences are reported for the start-up kind alone, so the reads that follow a dialog or a
    // unit word stay quiet.
    if (kind == kKindStartup && !config.IsDemo()) {
        if (pcNewer) LogError(CStr(FormatFromResource(res::IDS_CAL_PC_NEWER) % config.GetDisplayName()));
        if (unitNewer) LogError(CStr(FormatFromResource(res::IDS_CAL_UNIT_NEWER) % config.GetDisplayName()));
    }
    const CStr name = config.GetDisplayName();
    // A calibration is logged once the unit's record arrives, not when it is sent. The value is
    // the one given to SetPending.
    switch (m_nPendingKind) {
    case PendingPressureScale: {
        const DCalPressure1000Scale value(m_dPendingValue);
        LogCalibration(CStr(FormatFromResource(res::IDS_CAL_SCALE_EVENT) % value.Format() % value.GetUnitLabel()),
                       CStr(FormatFromResource(res::IDS_CAL_SCALE_DONE) % value.Format() % value.GetUnitLabel() % name));
        break;
    }
    case PendingDefaultPressure:
        LogCalibration(CStr(res::IDS_CAL_DEFAULT_EVENT), CStr(FormatFromResource(res::IDS_CAL_DEFAULT_DONE) % name));
        break;
    case PendingVacuumLevel: {
        const DDVLCalVacuum value(m_dPendingValue);
        LogCalibration(CStr(FormatFromResource(res::IDS_CAL_VACUUM_EVENT) % value.Format() % value.GetUnitLabel()),
                       CStr(FormatFromResource(res::IDS_CAL_VACUUM_DONE) % value.Format() % value.GetUnitLabel() % name));
        break;
    }
    default:
        break;
    }
    // Without this, the next record read for another reason would log the same calibration again.
    m_nPendingKind = PendingNone;
}

// The short text goes to the unit's event log if there is one; the longer one, which names the
// unit, goes out through LogError although it reports a success.
void CCalSystemDVL::LogCalibration(const CStr& eventText, const CStr& messageText) {
    if (m_pLog) m_pLog->LogCalibrationEvent(CalSystemNow(), eventText, true);
    LogError(messageText);
}

// The word's value is ignored; its arrival is reason enough to read the block again.
void CCalSystemDVL::OnUnitWord(std::int32_t) { RequestRecord(); }

bool CCalSystemDVL::RequestRecord() {
    CComDVLOpFE* channel = GetOperationChannel();
    return channel && channel->RequestRecord(this, kKindRead);
}

// There is room for one pending calibration: a second call before the record arrives replaces the
// first, which is then not logged.
void CCalSystemDVL::SetPending(std::int32_t kind, double value) {
    m_nPendingKind = kind;
    m_dPendingValue = value;
}

// Calibrating needs a configuration that is not busy and the service mode. The menu state and both
// open commands use this one test, so they agree.
bool CCalSystemDVL::CanCalibrate() const {
    const CDefaults* defaults = GetDefaults();
    return m_pConfig && !m_pConfig->IsBusy() && defaults && defaults->IsServiceMode();
}

int CCalSystemDVL::UpdateCalibrationMenu(zEvent*) {
    if (CVHMenu* menu = CalSystemMainMenu()) {
        const unsigned state = ui::MF_BYCOMMAND | (CanCalibrate() ? ui::MF_ENABLED : ui::MF_GRAYED);
        const auto b = static_cast<unsigned>(m_nCommandBase);
        menu->EnableMenuItem(b + CMD_VACUUM_LEVEL, state);
        menu->EnableMenuItem(b + CMD_PRESSURE_SCALE, state);
    }
    // Other items' handlers still run.
    return 0;
}

int CCalSystemDVL::OpenPressureScale(zEvent*) {
    // A command that slipped past a greyed item does nothing.
    if (!CanCalibrate() || !GetOperationChannel()) return 1;
    // The dialog subscribes to the operation channel in its constructor, which is why the channel
    // is checked first. It lives for this call and stops listening on return.
    CCalDVLPressScale dialog(*this);
    dialog.RunModal();
    return 1;
}

int CCalSystemDVL::OpenVacuumLevel(zEvent*) {
    if (!CanCalibrate() || !GetOperationChannel()) return 1;
    CCalDVLVacLevel dialog(*this);
    dialog.RunModal();
    return 1;
}

bool CCalSystemDVL::ImportCalibration(const CFileSpec& path) {
    const CStr shown = path.GetCompactPath(kCalShownPathLength);
    // Loading overwrites the data object, so its state is saved beforehand and put back if the
    // load or the save that follows fails.
    CContainerSnapshot snapshot(*m_pCalData);
    if (!m_pCalData->LoadFromFileSpec(path, 512)) {
        snapshot.Restore();
        ShowMessage(CStr(FormatFromResource(res::IDS_CAL_OPEN_FAILED) % shown), nullptr, 2);
        return false;
    }
    // The save names the calibration file it could not write.
    if (!m_pCalData->Save()) {
        // Nothing has been sent to the unit yet, so restoring the object is enough to undo the
        // import.
        snapshot.Restore();
        return false;
    }
    const CStr name = m_pConfig ? m_pConfig->GetDisplayName() : CStr();
    const CStr text(FormatFromResource(res::IDS_CAL_LOADED) % shown % name);
    if (m_pLog) m_pLog->LogCalibrationEvent(CalSystemNow(), text, true);
    if (CComDVLOpFE* channel = GetOperationChannel()) {
        std::uint8_t record[CComDVLOpFE::kRecordSize];
        // The imported block is sent whole, without comparing times, so it can replace newer
        // points in the unit. The read kind lets a record that comes back go through the normal
        // merge instead of a forced copy.
        BuildCalibrationRecord(m_pCalData->GetRecord().ToBytes(), kKindRead, record);
        channel->WriteRecord(this, record);
    }
    // The import may have brought or removed valid times, so the calibrated state is worked out
    // anew.
    if (m_pConfig) m_pConfig->SetCalibrated(m_pCalData->IsFullyCalibrated() ? 1 : 0);
    LogError(text);
    return true;
}

bool CCalSystemDVL::ExportCalibration(const CFileSpec& path) {
    const CStr shown = path.GetCompactPath(kCalShownPathLength);
    // File and access mode are noted before the save, which can leave the object pointing at
    // `path`.
    const CFileSpec own = m_pCalData->GetFileSpec();
    const std::int32_t mode = m_pCalData->GetAccessMode();
    const bool saved = m_pCalData->IsOpen() && m_pCalData->SaveToFileSpec(path) != 0;
    // The copy was written through the data object: it returns to its own file.
    if (!(m_pCalData->GetFileSpec() == own)) m_pCalData->ChangeFile(own, mode);
    if (!saved) {
        ShowMessage(CStr(FormatFromResource(res::IDS_CAL_SAVE_FAILED) % shown), nullptr, 2);
        return false;
    }
    LogError(CStr(FormatFromResource(res::IDS_CAL_SAVED) % shown % (m_pConfig ? m_pConfig->GetDisplayName() : CStr())));
    return true;
}

void CCalSystemDVL::PrintCalibration(std::wostream& out) const {
    m_pCalData->PrintVacuumGauge(out);
    m_pCalData->PrintPressureOffset(out);
    m_pCalData->PrintPressureScale(out);
    m_pCalData->PrintServoValve(out);
}
