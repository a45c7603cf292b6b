/*
 * Starts, stops and follows runs on a degas unit's ports. A start marks the ports busy, notes the
 * unit's status count and sends a request over the operation channel; the unit's reports then come
 * back through OnPortEvent. Finished or aborted runs are acknowledged there, but a port is freed
 * only by a later idle report. The instrument configuration keeps the busy flags, while
 * m_pSamplesData keeps the degas runs. The constructor takes up stored runs and adds the wizards
 * before it attaches to the status and manual sources.
 */
#include "degas/runs/CDegasSystem412.h"

#include "degas/CDegasCond.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/CInstrumentSystem412.h"
#include "degas/runs/DegasProgram.h"
#include "degas/runs/CWizTypeDegas.h"
#include "degas/runs/CWizTypeQuickStart.h"
#include "degas/runs/DegasRunData.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "degas/runs/NEvacBackfillWizard.h"
#include "instrument/CWizConfMon.h"
#include "foundation/MessageFormat.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

namespace {

constexpr std::uint8_t kDegasRequestStop = 14;
constexpr std::uint8_t kDegasRequestAcknowledge = 15;

} // namespace

DegasSystemFactory& DegasSystemMaker() {
    // The factory is handed out by reference, so a caller can replace it before a system is made.
    static DegasSystemFactory factory = [](CInstrumentSystem412* system, const std::shared_ptr<CInstrumentDVL>& unit,
                                           const std::shared_ptr<CInstLog>& log) {
        return std::make_unique<CDegasSystem412>(system, unit, log);
    };
    return factory;
}

CDegasSystem412::CDegasSystem412(CInstrumentSystem412* system, const std::shared_ptr<CInstrumentDVL>& unit,
                                 const std::shared_ptr<CInstLog>& instLog)
    : m_pUnit(unit), m_pInstLog(instLog) {
    const std::shared_ptr<CInstConfigBase> config = unit ? unit->GetConfig() : nullptr;
    m_pQuickStartData = std::make_shared<NDVL::CQuickStartData>(config);
    m_pSamplesData = std::make_shared<NDVL::CDegasSamplesData>(config);
    // Runs the program left running when it ended are the controller's again.
    COperDVLSrc* status = unit ? unit->GetOperationSource() : nullptr;
    // Each port that still holds a run is marked busy, bound to its log and counted for the
    // automatic restart, as StartDegas does for a new run. No start request is noted, so the first
    // idle report may end it.
    for (int p = 0; p < NDVL::CDegasSamplesData::kPorts; ++p) {
        if (!m_pSamplesData->GetPortState(p).HoldsRun()) continue;
        const auto log = m_pSamplesData->GetPortSampleLog(p);
        if (CInstConfig412* c = GetConfig()) c->SetPortBusy(p);
        if (status) status->BindPort(p, log);
        BeginAutoRestart();
    }
    // The run wizards on the unit's menu.
    if (system && unit) {
        const std::shared_ptr<CInstConfigBase>& unitConfig = unit->GetConfig();
        system->AddController(
            std::make_shared<CWizConfMon>(unitConfig, std::make_unique<CWizTypeDegas>(this, unit, m_pSamplesData, instLog)));
        system->AddController(std::make_shared<CWizConfMon>(
            unitConfig, std::make_unique<CWizTypeQuickStart>(m_pQuickStartData, unitConfig, instLog)));
        // Evacuate and backfill share one wizard type; the flag in the configuration tells them
        // apart.
        for (bool evacuate : {true, false}) {
            auto config = std::make_shared<CEvacBackfillConfig412>(evacuate, this, unit);
            system->AddController(std::make_shared<CWizConfMon>(
                unitConfig, std::make_unique<CWizTypeEvacBackfill412>(config, this, unitConfig, instLog)));
        }
    }
    // The status replay comes first: it tells of the unit as it was before any quick start the
    // manual replay below may begin.
    if (status) COperDVLSnk::Attach(status);
    if (unit && unit->GetManualSource()) CManualDVLSnk::Attach(unit->GetManualSource());
}

CDegasSystem412::~CDegasSystem412() {
    // Detaching before the members go keeps the sources from calling into a half-destroyed object.
    CManualDVLSnk::Detach();
    COperDVLSnk::Detach();
}

CInstConfig412* CDegasSystem412::GetConfig() const {
    return m_pUnit ? dynamic_cast<CInstConfig412*>(m_pUnit->GetConfig().get()) : nullptr;
}

CStr CDegasSystem412::UnitName() const {
    const CInstConfig412* c = GetConfig();
    return c ? c->GetDisplayName() : CStr();
}

// Both records are needed: evacuating and backfilling set the busy flag without storing a run in
// m_pSamplesData.
bool CDegasSystem412::IsPortTaken(int port) const {
    if (m_pSamplesData->GetPortState(port).HoldsRun()) return true;
    const CInstConfig412* c = GetConfig();
    return c && c->IsPortBusy(port);
}

void CDegasSystem412::LogAnalysis(const CStr& text) {
    if (m_pInstLog) m_pInstLog->LogAnalysisEvent(RunTimeNow(), text, true);
}

void CDegasSystem412::NoteStartRequest(int port) {
    const COperDVLSrc* status = m_pUnit ? m_pUnit->GetOperationSource() : nullptr;
    // Without a status source the count is taken as 0.
    m_StartedAtStatus[static_cast<std::size_t>(port)] = status ? status->GetStatusCount() : 0;
}

// An idle report ends a run started here only when its record came after the start request and
// is not the first record, which reports every port whatever the unit has begun.
bool CDegasSystem412::IdleReportEndsRun(int port) const {
    const auto& startedAt = m_StartedAtStatus[static_cast<std::size_t>(port)];
    if (!startedAt) return true;
    const COperDVLSrc* status = m_pUnit ? m_pUnit->GetOperationSource() : nullptr;
    const std::uint32_t now = status ? status->GetStatusCount() : 0;
    // A start noted at count 5 ignores an idle report at 5 and accepts it at 6. A start noted at 0
    // also ignores record 1, so the earliest that counts is 2.
    return now > *startedAt && now > 1;
}

bool CDegasSystem412::CanStart() {
    const CInstConfig412* c = GetConfig();
    return c && c->HasFreePort() && !m_bBlocked;
}

void CDegasSystem412::StartDegas(DegasPortConditions entries, bool withPortNumberText) {
    SDegasProgram program;
    CInstConfig412* config = GetConfig();
    COperDVLSrc* status = m_pUnit ? m_pUnit->GetOperationSource() : nullptr;
    for (int p = 0; p < NDVL::CDegasSamplesData::kPorts; ++p) {
        const auto& entry = entries[static_cast<std::size_t>(p)];
        if (!entry || (config && config->IsPortBusy(p))) continue;
        // The program's entries are packed without gaps: starting ports 1 and 4 puts 1 in
        // portIndex[0] and 4 in portIndex[1], with their programs in the same slots.
        const std::uint32_t k = program.portCount++;
        program.portIndex[k] = static_cast<std::uint32_t>(p);
        const CStr text = withPortNumberText ? CStr(FormatFromResource(res::IDS_RUN_PORT_NUMBER) % (p + 1)) : CStr();
        const CStr logText(FormatFromResource(res::IDS_RUN_DEGAS_STARTED) % UnitName() % (p + 1));
        m_pSamplesData->BuildPortProgram(p, text, entry, logText, program.programs[k]);
        const auto log = m_pSamplesData->GetPortSampleLog(p);
        // Log, busy flag and start count are in place before the program is sent, so a report that
        // follows it finds the port ready.
        if (status) status->BindPort(p, log);
        if (config) config->SetPortBusy(p);
        NoteStartRequest(p);
        BeginAutoRestart();
        if (status) status->SetPortMessage(p, m_pSamplesData->GetPortState(p).GetPortText());
        LogAnalysis(logText);
    }
    // Gives up this call's shared references to the conditions; their values are already in the
    // program.
    entries = {};
    if (CComDVLOpFE* channel = m_pUnit ? m_pUnit->GetOperationChannel() : nullptr)
        channel->SendDegasProgram(program.ToBytes().data());
    ShowStatusView();
}

template <class Request>
std::uint32_t CDegasSystem412::TakePorts(const std::vector<int>& ports, Request& request) {
    CInstConfig412* config = GetConfig();
    std::uint32_t count = 0;
    for (int p : ports) {
        if (p < 0 || p >= NDVL::CDegasSamplesData::kPorts || count >= request.portIndex.size()) continue;
        if (config && config->IsPortBusy(p)) continue;
        request.portIndex[count++] = static_cast<std::uint32_t>(p);
        if (config) config->SetPortBusy(p);
        NoteStartRequest(p);
        BeginAutoRestart();
    }
    return count;
}

void CDegasSystem412::Evacuate(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) {
    SEvacuateRequest request;
    request.evacRate = WireFloat(conditions.m_evacRate.Get());
    request.unrestrictedEvacPressure = WireFloat(conditions.m_unresEvac.Get());
    request.vacuumLevel = WireFloat(conditions.m_vacLevel.Get());
    // TakePorts fills portIndex and marks the ports, so it has to run before the request is turned
    // into bytes.
    request.portCount = TakePorts(ports, request);
    if (CComDVLOpFE* channel = m_pUnit ? m_pUnit->GetOperationChannel() : nullptr)
        channel->SendEvacuate(request.ToBytes().data());
    ShowStatusView();
}

void CDegasSystem412::Backfill(const std::vector<int>& ports, const NEvacBackfill::CCond& conditions) {
    SBackfillRequest request;
    request.servoTarget = WireFloat(conditions.m_servoTarget.Get());
    request.portCount = TakePorts(ports, request);
    if (CComDVLOpFE* channel = m_pUnit ? m_pUnit->GetOperationChannel() : nullptr)
        channel->SendBackfill(request.ToBytes().data());
    ShowStatusView();
}

void CDegasSystem412::OnEventA(const std::vector<int>& ports) {
    DegasPortConditions entries;
    bool any = false;
    for (int p : ports) {
        // Ports with a run or a busy flag are passed over, but the valve list below still names
        // every port given.
        if (p < 0 || p >= NDVL::CDegasSamplesData::kPorts || IsPortTaken(p)) continue;
        // The kept conditions as they are now, never the wizard's working copies.
        entries[static_cast<std::size_t>(p)] = m_pQuickStartData->GetPortConditions(p);
        any = true;
    }
    // Without a port to start, no program is sent.
    if (any) StartDegas(entries, true);
    std::vector<std::uint32_t> list(ports.begin(), ports.end());
    if (CManualDVLSrc* manual = m_pUnit ? m_pUnit->GetManualSource() : nullptr) manual->SendValveList(list, true, false);
}

void CDegasSystem412::OnEventB(const std::vector<int>& ports) {
    CComDVLOpFE* channel = m_pUnit ? m_pUnit->GetOperationChannel() : nullptr;
    for (int p : ports) {
        if (p < 0 || p >= NDVL::CDegasSamplesData::kPorts || !m_pSamplesData->GetPortState(p).HoldsRun()) continue;
        // This only asks for the stop. The port keeps its run and busy flag until OnPortEvent
        // hears from the unit.
        if (channel) channel->SendPortCommand(kDegasRequestStop, static_cast<std::uint32_t>(p));
    }
    std::vector<std::uint32_t> list(ports.begin(), ports.end());
    if (CManualDVLSrc* manual = m_pUnit ? m_pUnit->GetManualSource() : nullptr) manual->SendValveList(list, false, true);
}

// Code 0 is an idle port, 1 a finished run and 2 an aborted one; other codes are ignored. A run
// normally ends in two steps, 1 or 2 first and idle after it, and only the second frees the port.
void CDegasSystem412::OnPortEvent(int port, std::int32_t eventCode, const CStr&) {
    if (port < 0 || port >= NDVL::CDegasSamplesData::kPorts) return;
    COperDVLSrc* status = m_pUnit ? m_pUnit->GetOperationSource() : nullptr;
    if (eventCode == 0) {
        if (!IdleReportEndsRun(port)) return;
        // With the noted count gone, later idle reports are accepted without a comparison.
        m_StartedAtStatus[static_cast<std::size_t>(port)].reset();
        m_pSamplesData->ResetPort(port, UnitName());
        // EndAutoRestart answers the BeginAutoRestart made when the port was taken. Testing the
        // busy flag keeps repeated idle reports from ending it twice.
        if (CInstConfig412* config = GetConfig(); config && config->IsPortBusy(port)) {
            EndAutoRestart();
            config->ClearPortBusy(port);
        }
        if (status) status->SetPortMessage(port, CStr());
        return;
    }
    if (eventCode != 1 && eventCode != 2) return;
    // The busy flag is left alone here, so no new run can take the port before it reports idle.
    m_pSamplesData->MarkRunEnded(port, eventCode == 2);
    if (CComDVLOpFE* channel = m_pUnit ? m_pUnit->GetOperationChannel() : nullptr)
        channel->SendPortCommand(kDegasRequestAcknowledge, static_cast<std::uint32_t>(port));
    if (status) status->UnbindPort(port);
    // Ports count from 0 inside and from 1 in texts, so port 0 is logged as 1.
    LogAnalysis(CStr(FormatFromResource(eventCode == 2 ? res::IDS_RUN_DEGAS_ABORTED : res::IDS_RUN_DEGAS_FINISHED) %
                     UnitName() % (port + 1)));
}

std::shared_ptr<CDegasCond> CDegasSystem412::GetQuickStartConditions(int port) const {
    // A port outside 0 to 5 gives null.
    return port >= 0 && port <= 5 ? m_pQuickStartData->GetPortConditions(port) : nullptr;
}

void CDegasSystem412::ShowStatusView() {
    const CInstConfig412* config = GetConfig();
    const ui::HWND main = ui::Application::Instance().GetMainWindow();
    if (!config || !main) return;
    // The view's command is the unit's command base plus 2: a base of 100 gives 102. It is cut to
    // 16 bits because WM_COMMAND carries the identifier in the low word.
    const auto command = static_cast<std::uint16_t>(config->GetCommandBase() + 2);
    // Posting returns at once, so the start methods finish before the main window handles the
    // command.
    ui::PostMessage(main, ui::WM_COMMAND, command, 0);
}
