/*
 * Brings degassing units up one after another, from the physical link to a running instrument.
 * Each start-up object connects (or takes the simulator for a demo unit), runs the start-up
 * conversation, and on success hands over to the channel set, whose chain of requests and answers
 * ends in a CInstrumentDVL and MarkStarted. A failure goes through Retry and the abandon timer,
 * which offers a connect item and removes the system. Either way the next unit follows, unless
 * this was a single start on request. The system takes its start-up object with it when deleted,
 * so little may follow a removal.
 */
#include "degas/CInstInit412.h"
#include "degas/runs/DegasRunsLookup.h"

#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/CInstrumentSystem412.h"
#include "degas/UnitMessages.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/CPortState.h"
#include "degas/runs/DegasRunData.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInitStartupType.h"
#include "instrument/InstrumentHooks.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/CCommDataLink.h"
#include "link/CScrCommTransport.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "resources/ids/DegasUnits.h"
#include "resources/ids/Instrument.h"
#include "resources/ids/InstrumentStartup.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kPrepUnitStartupType = 1;
constexpr std::uint16_t kMaxPrepUnits = 4;
constexpr std::uint16_t kPageAddressText = 158, kPageAddressButton = 156, kPageBoardButton = 157;

// Units still on their way: their systems belong to nobody else until they start.
std::vector<CInstInit412*>& StartingUnits() {
    static std::vector<CInstInit412*> units;
    return units;
}

// Does nothing for a unit no longer listed, so several paths may call it.
void ForgetStartingUnit(CInstInit412* unit) {
    auto& units = StartingUnits();
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
}

CStr StartupFormat(unsigned id, const CStr& name) { return CStr(FormatFromResource(id) % name); }

} // namespace

// --- The channel set ------------------------------------------------------------------------

CInstInitInit412::CInstInitInit412(CCommDataLink* dataLink, CInstInit412* owner, CInstrumentSystem412* system,
                                   std::shared_ptr<CInstConfig412> config)
    : CInstConfigData(config), m_pOwner(owner), m_pSystem(system), m_pConfig(std::move(config)),
      m_pSchedule(std::make_unique<CScrCommTransport>(dataLink, 28)),
      m_pOperation(std::make_unique<CComDVLOpFE>(dataLink)), m_pManual(std::make_unique<CComDVLManFE>(dataLink)) {
    Register();
}

// Once OnManualStatus has moved the channels into the instrument, both pointers are null and there
// is nothing to withdraw.
CInstInitInit412::~CInstInitInit412() {
    // Requests still out leave placeholders: their answers are consumed, reaching nobody.
    if (m_pOperation) m_pOperation->RemoveRequester(this);
    if (m_pManual) m_pManual->RemoveRequester(this);
}

// First step of the handshake; each answer handler below sends the next request, so the order of
// the steps lies in the handlers themselves.
bool CInstInitInit412::Begin() { return m_pOperation->RequestAnswer0(this); }

void CInstInitInit412::OnAnswer100(const std::uint8_t*) {
    if (m_pOperation) m_pOperation->RequestRecord(this, 0);
}

void CInstInitInit412::OnAnswer101(const std::uint8_t* record72) {
    if (m_pSystem && m_pConfig && m_pSystem->GetCalibrationSystem())
        m_pSystem->GetCalibrationSystem()->OnCalibrationRecord(record72, *m_pConfig, m_pOperation.get());
    // Only the answer to the kind asked for (0) moves the handshake on.
    if (m_pOperation && ReadLong(record72 + 64) == 0) m_pOperation->RequestAnswer3(this);
}

void CInstInitInit412::OnAnswer103() {
    // The channels are moved out together, so a null m_pOperation also means that m_pSchedule is
    // gone.
    if (!m_pOperation) return;
    // The handshake does not wait for the schedule's answer; the status record alone carries it
    // on.
    m_pSchedule->RequestScheduleStatus();
    m_pOperation->RequestStatusRecord(this);
}

void CInstInitInit412::OnAnswer107(const std::uint8_t* status152) {
    // Kept as a copy because the instrument is built only when the manual status arrives, after
    // this buffer's call is over.
    std::memcpy(m_PortStatus.data(), status152, m_PortStatus.size());
    if (m_pManual) m_pManual->RequestStatus(this);
}

void CInstInitInit412::OnManualStatus(const std::uint8_t* record192) {
    // The channels are handed over below, so a second manual status finds them null and cannot
    // build another instrument.
    if (!m_pOperation || !m_pManual) return;
    auto unit = std::make_shared<CInstrumentDVL>(std::move(m_pSchedule), std::move(m_pOperation), m_PortStatus.data(),
                                                 std::move(m_pManual), record192, m_pConfig);
    // The system gets its instrument before MarkStarted publishes the system and lets the next
    // unit begin.
    m_pSystem->OnUnitStarted(unit);
    m_pOwner->MarkStarted();
}

// --- The start-up object --------------------------------------------------------------------

CInstInit412::CInstInit412(std::uint16_t unitNumber, bool singleStart)
    : m_uiUnitNumber(unitNumber), m_bSingleStart(singleStart) {
    m_Timer.SetCallback([this] { OnRetryTimer(); });
    RegisterUnitMessages();
    m_pConfig = MakeUnitConfiguration(unitNumber);
    m_pSystem = new CInstrumentSystem412(this, m_pConfig);
    StartingUnits().push_back(this);
    CreateStartupDialog();
    if (m_pConfig->IsDemo()) {
        // A demo unit has no connection to wait for, so the conversation begins within the
        // constructor.
        m_pPhysical = std::make_unique<CDemoPhysical412>();
        StartConversation();
        return;
    }
    auto tcp = std::make_unique<CCommPhysicalTCP>(this);
    // Kept as a raw pointer because ownership moves to m_pPhysical while the TCP type is still
    // needed below.
    CCommPhysicalTCP* layer = tcp.get();
    m_pPhysical = std::move(tcp);
    // State and timer are set before the link is touched: OnLinkConnected resets both, and setting
    // them afterwards could undo an early connection.
    m_nState = StateConnecting;
    m_Timer.Start(kConnectLimit);
    m_pSystem->SetupTcpLink(CStr(u"412"), layer, CStr());
    layer->SendAddressAssignment();
}

CInstInit412::~CInstInit412() {
    ForgetStartingUnit(this);
    // Torn down from the top layer to the bottom, since the channel set and transport use the data
    // link and the data link refers to the physical layer. The TCP layer is detached from this
    // object before it goes; the demo layer fails the cast and needs no detaching.
    m_pChannelSet.reset();
    m_pTransport.reset();
    m_pDataLink.reset();
    if (auto* tcp = dynamic_cast<CCommPhysicalTCP*>(m_pPhysical.get())) tcp->DetachOwner();
    m_pPhysical.reset();
    m_Timer.Stop();
    CloseStartupDialog();
}

void CInstInit412::StartConversation() {
    m_pDataLink = std::make_unique<CCommDataLink>(*m_pPhysical);
    m_pTransport = std::make_unique<CInstInitStartup>(m_pDataLink.get(), m_pConfig, this);
    m_pTransport->SetPageControls(kPageAddressText, kPageAddressButton, kPageBoardButton);
    // Its part of the unit's configuration page.
    m_pTransport->CInstConfigData::Register();
    m_pTransport->Start();
}

CStr CInstInit412::GetDisplayName() const { return m_pConfig ? m_pConfig->GetDisplayName() : CStr(); }

void CInstInit412::ReportUnitError(unsigned messageId) { LogError(StartupFormat(messageId, GetDisplayName())); }

void CInstInit412::OnLinkConnected(CCommPhysicalTCP* layer) {
    m_nState = StateIdle;
    // Ends the connect limit, so OnRetryTimer no longer reports a missing answer.
    m_Timer.Stop();
    if (layer) layer->DetachOwner();
    ShowStatusId(res::IDS_STARTUP_CONNECTED);
    StartConversation();
}

// After the start a link error withdraws the running system; before it, the unit is reported and
// abandoned.
void CInstInit412::OnLinkError(CCommPhysicalTCP* layer, int) {
    if (m_bStarted) {
        // The withdrawal removes the system from the next timer pass, not under this call.
        if (m_pSystem) m_pSystem->Withdraw(false, true);
        return;
    }
    if (layer) layer->DetachOwner();
    ReportUnitError(res::IDS_DVL_LINK_FAILED);
    Retry();
}

bool CInstInit412::OnLinkTrouble(unsigned retryCount) {
    // Trouble below the limit is ignored, and so is any that arrives while the unit is being
    // abandoned, which would otherwise log again and restart the delay.
    if (retryCount < kTroubleLimit || m_nState == StateAbandoning) return false;
    // Logged as a withdrawal is; the system goes from the abandon timer, never under the
    // link's own call.
    if (m_pSystem) {
        const CStr text(FormatFromResource(1989) % GetDisplayName());
        LogError(text, 2);
        if (const auto& log = m_pSystem->GetEventLog()) {
            CTimeStamp now;
            log->LogMessageEvent(now, text, true);
        }
    }
    Retry();
    return false;
}

// Does not try the same unit again: it reports the unit as abandoned and leaves the rest to
// OnRetryTimer after the delay.
void CInstInit412::Retry() {
    ReportUnitError(res::IDS_DVL_ABANDONED);
    m_nState = StateAbandoning;
    m_Timer.Start(kAbandonDelay);
}

void CInstInit412::OnRetryTimer() {
    if (m_nState == StateConnecting) {
        // Only tells the operator. The state stays at connecting, so a late connection is still
        // accepted.
        ShowStatusId(res::IDS_DVL_NO_ANSWER);
        return;
    }
    if (m_nState != StateAbandoning) return;
    m_Timer.Stop();
    // Everything needed later is copied to locals, because this object may not be used once its
    // system has been given up for removal.
    const int next = m_uiUnitNumber + 1;
    const bool single = m_bSingleStart;
    const bool started = m_bStarted;
    CInstrumentSystem412* system = m_pSystem;
    system->OfferReconnect();
    // The removal deletes the system (and with it this object) from its own timer.
    ForgetStartingUnit(this);
    StartupTypeOf(system->GetConfig()).RemoveSystem(system, false);
    // A unit lost after its start only offers its connect item: the sequence went on then.
    if (started) return;
    // A single start closes the auto-restart bracket opened by StartUnitOnRequest; in a sequence,
    // StartUnit closes it when no unit is left.
    if (single) EndAutoRestart();
    else StartUnit(next);
}

void CInstInit412::SetStartupResult(bool started) {
    if (!started) {
        Retry();
        return;
    }
    // Reset first, so the old set withdraws its requests before a new one is built on the same
    // data link; a plain assignment would build the new one first.
    m_pChannelSet.reset();
    m_pChannelSet = std::make_unique<CInstInitInit412>(m_pDataLink.get(), this, m_pSystem, m_pConfig);
    m_pChannelSet->Begin();
}

void CInstInit412::MarkStarted() {
    CInitStartupType& type = GetInitStartupType(kPrepUnitStartupType);
    // Taken off the list before the start-up type receives the system, or AbandonStartingUnits
    // could delete a system that is now in its place.
    ForgetStartingUnit(this);
    // Unit numbers start at 1 and places at 0. A menu base of 0 falls back to the unit menu's own
    // id.
    type.AddSystem(m_uiUnitNumber - 1, m_pSystem, type.GetMenuBase() ? type.GetMenuBase() : res::IDR_DVL_UNIT_MENU);
    // From here on OnLinkError withdraws the system, and OnRetryTimer no longer moves the sequence
    // on.
    m_bStarted = true;
    CloseStartupDialog();
    if (const auto& log = m_pSystem->GetEventLog()) {
        CTimeStamp now;
        log->LogMessageEvent(now, StartupFormat(res::IDS_DVL_STARTED, GetDisplayName()), true);
    }
    if (m_bSingleStart) EndAutoRestart();
    else StartUnit(m_uiUnitNumber + 1);
}

// --- The sequence ---------------------------------------------------------------------------

void StartUnit(int unitNumber) {
    CInitStartupType& type = GetInitStartupType(kPrepUnitStartupType);
    // This ends the sequence: with two configured units, the call for unit 3 closes the
    // auto-restart and creates nothing.
    if (unitNumber < 1 || unitNumber > type.GetConfiguredCount()) {
        EndAutoRestart();
        return;
    }
    // No pointer is kept here: the object enters itself in StartingUnits and is deleted through
    // its system.
    new CInstInit412(static_cast<std::uint16_t>(unitNumber), false);
}

void RegisterPrepUnitStartup(int type, int) {
    GetInitStartupType(type).Configure(StartUnit, InstrumentHooks().registerSteps, kMaxPrepUnits);
}

void StartUnitOnRequest(int unitNumber) {
    CInitStartupType& type = GetInitStartupType(kPrepUnitStartupType);
    // The count is read again because the unit's section may have been added since the last
    // reading.
    type.ReadUnitCount(nullptr);
    if (unitNumber < 1 || unitNumber > kMaxPrepUnits) return;
    BeginAutoRestart();
    // True marks a single start, so success or failure does not lead on to the next unit.
    new CInstInit412(static_cast<std::uint16_t>(unitNumber), true);
}

// Until this has run the chain finds empty hooks and skips every start without a message.
void InstallUnitStartup() {
    ChainHooks().registerPrepUnitStartup = RegisterPrepUnitStartup;
    ChainHooks().startUnitOnRequest = StartUnitOnRequest;
    // The conditions editor takes a started unit's quick-start conditions from its controller.
    InstallDegasRunsLookup();
}

void AbandonStartingUnits() {
    while (!StartingUnits().empty()) {
        CInstInit412* unit = StartingUnits().back();
        // Taken off before the delete, because the unit's destructor edits the same list. Deleting
        // the system deletes the unit, so the unit itself is not deleted here.
        StartingUnits().pop_back();
        delete unit->GetInstrumentSystem();
    }
}

CInstInit412* FindStartingUnit(int unitNumber) {
    for (CInstInit412* unit : StartingUnits())
        if (unit->GetUnitNumber() == unitNumber) return unit;
    return nullptr;
}

// Gathers the reasons over all units in place, then answers the weightiest: a degas run before an
// evacuate run, and that before a busy configuration. One port evacuating and another degassing
// gives the degas message; 0 means nothing stands in the way.
unsigned UnitsCloseReason() {
    bool degas = false, evacuate = false, window = false;
    CInitStartupType& units = GetInitStartupType(1);
    for (int i = 0; i < CInitStartupType::kPlaces; ++i) {
        const auto* system = dynamic_cast<const CInstrumentSystem412*>(units.GetSystem(i));
        const CInstConfig412* config = system ? system->GetUnitConfig().get() : nullptr;
        // Skips empty places and systems of another kind, for which the cast gives null.
        if (!config) continue;
        window = window || config->IsBusy();
        const CDegasSystem412* controller = system->GetDegasSystem();
        for (int p = 0; p < NDVL::CDegasSamplesData::kPorts; ++p) {
            if (!config->IsPortBusy(p)) continue;
            // A port in use without a run record carries an evacuate or backfill run.
            if (controller && controller->GetSamplesData()->GetPortState(p).HoldsRun()) degas = true;
            else evacuate = true;
        }
    }
    if (degas) return res::IDS_INST_CLOSE_DURING_DEGAS;
    if (evacuate) return res::IDS_INST_CLOSE_DURING_EVAC;
    if (window) return res::IDS_INST_CLOSE_DURING_SERVICE;
    return 0;
}
