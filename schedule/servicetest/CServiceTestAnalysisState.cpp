/*
 * Runs the schedule in sample slot 0 and keeps its file, the logs and the wizard's buttons in step
 * with the run. Enter reopens the slots, announces the script and hands over to CScrAnlMon, whose
 * hooks take the program from BuildProgram and write times, data records and log into the
 * schedule. OnRunFinished stores the result, then either gives control back to the wizard for a
 * scheduled diagnostic or unlocks the buttons and makes the report. The schedule is looked up
 * afresh by each method, and a missing one is tolerated.
 */
#include "schedule/servicetest/CServiceTestAnalysisState.h"

#include "datafiles/CSampleLog.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardView.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/script/CScrScriptDVL.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/Clock.h"
#include "report/model/CReportDest.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/ServiceTest.h"
#include "samplereport/SampleReport.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/document/CScrSample.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/servicetest/CServiceTestAnalysisStateView.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestWizard.h"

#include <boost/format.hpp>

#include <algorithm>
#include <string_view>

namespace {
// Slots are reopened for the run's writes.
constexpr std::int32_t kAnalysisRunMode = 4;
// A schedule run again starts from the status of a new one.
constexpr std::uint16_t kAnalysisStatusNew = 8;
constexpr std::uint16_t kAnalysisStatusRunning = 2;
constexpr std::uint16_t kAnalysisStatusDone = 1;
// Slot statuses are a scale of their own: 1 means running for a slot, while 1 means done for the
// schedule itself.
constexpr std::uint16_t kAnalysisSlotRunning = 1;
constexpr std::uint16_t kAnalysisSlotDone = 5;

// The configuration's report items are texts; the step map keeps their leading number.
std::uint16_t AnalysisLeadingNumber(const CStr& text) {
    // Stops at the first character that is not a digit, so "12 min" gives 12 and "x5" gives 0.
    // Capping after every digit keeps the product far below the 32-bit limit, and "70000" becomes
    // 65535 instead of wrapping to 4464.
    std::uint32_t value = 0;
    for (char16_t c : text.Str()) {
        if (c < u'0' || c > u'9') break;
        value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(c - u'0'), 0xFFFF);
    }
    return static_cast<std::uint16_t>(value);
}
} // namespace

// The base is initialised before the members, so it is handed samples before m_pServiceSamples
// takes the pointer by move. config goes to the base alone and is read back through GetConfig().
CServiceTestAnalysisState::CServiceTestAnalysisState(CServiceTestWizard* wizard, CWizardHeader* frame,
                                                     std::shared_ptr<CServiceTestSamplesData> samples,
                                                     CScrCommTransport* transport, CReportDest* destination,
                                                     std::shared_ptr<CInstConfigBase> config, int kind)
    : CScrAnlMon(wizard, transport, std::move(config), samples),
      m_pWizard(wizard),
      m_pDest(destination),
      m_pServiceSamples(std::move(samples)),
      m_pFrame(frame),
      m_nKind(kind) {}

CServiceTestAnalysisState::~CServiceTestAnalysisState() = default;

// Null when there is no sample list, or when slot 0 is empty or holds something other than a
// CScrSample; callers must test for it.
std::shared_ptr<CScrSample> CServiceTestAnalysisState::GetSchedule() const {
    return m_pServiceSamples ? std::dynamic_pointer_cast<CScrSample>(m_pServiceSamples->Sample(0)) : nullptr;
}

// The monitor is whatever receives the transport's run headers, provided it is a CScrLogMonitor.
// With another receiver this is null and callers skip their log and script updates.
CScrLogMonitor* CServiceTestAnalysisState::LogMonitor() const {
    CScrCommTransport* transport = GetTransport();
    return transport ? dynamic_cast<CScrLogMonitor*>(transport->GetRunHeaderReceiver()) : nullptr;
}

CStr CServiceTestAnalysisState::GetPromptCaption() {
    static CStr caption;
    caption = GetConfig() ? GetConfig()->GetDisplayName() : CStr();
    return caption;
}

CStr CServiceTestAnalysisState::GetPromptText(std::uint8_t, std::uint16_t number) {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    return schedule && schedule->GetConditions() ? schedule->GetConditions()->GetScript().GetMessageText(number) : CStr();
}

// Prepares the script, compiles it into the buffer and returns true only for a program with
// content. If the buffer overflowed and there are too many data sets as well, the overflow message
// is the one shown. Both cases set m_bRefused, which Enter tests after the base Enter; a missing
// schedule or an empty program returns false without that flag.
bool CServiceTestAnalysisState::BuildProgram(CScrScriptDVL& buffer) {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (!schedule || !schedule->GetConditions()) return false;
    CScrAnlScript& script = schedule->GetConditions()->GetScript();
    script.PrepareRun(nullptr);
    script.Compile(buffer, nullptr);
    // Whatever kind runs it, the unit never gets a program it cannot hold.
    if (buffer.HasOverflowed() || buffer.HasTooManyDataSets()) {
        ShowMessageId(buffer.HasOverflowed() ? res::IDS_ST_PROGRAM_TOO_LARGE : res::IDS_ST_TOO_MANY_DATASETS, nullptr, 2);
        m_bRefused = true;
        return false;
    }
    return buffer.GetLength() > 0;
}

std::uint16_t CServiceTestAnalysisState::GetStepCount() {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    return schedule && schedule->GetConditions() ? schedule->GetConditions()->GetScript().GetStepCount() : 0;
}

// The letters do not follow the action numbers: a is action 3, b is action 1 and c is action 2. So
// (true, true, false) fits a running schedule that can be paused, and (false, false, true) a
// paused one that can be resumed.
void CServiceTestAnalysisState::SetRunControls(bool a, bool b, bool c) {
    if (!m_pFrame) return;
    m_pFrame->EnableAction3Button(a);
    m_pFrame->EnableAction1Button(b);
    m_pFrame->EnableAction2Button(c);
}

void CServiceTestAnalysisState::OnRunStarted() {
    if (const std::shared_ptr<CScrSample> schedule = GetSchedule(); schedule && schedule->GetScrCollectedData())
        schedule->GetScrCollectedData()->SetStartTime(sys::CurrentClock().WallTime());
    if (m_pServiceSamples) m_pServiceSamples->SetSampleStatus(0, kAnalysisSlotRunning);
    SetRunControls(true, true, false);
}

std::uint16_t CServiceTestAnalysisState::OnRunEnding() {
    if (const std::shared_ptr<CScrSample> schedule = GetSchedule(); schedule && schedule->GetScrCollectedData())
        schedule->GetScrCollectedData()->SetEndTime(sys::CurrentClock().WallTime());
    return 0;
}

void CServiceTestAnalysisState::OnRunInfo() {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (!schedule || !schedule->GetScrCollectedData() || !GetConfig()) return;
    schedule->GetScrCollectedData()->SetRunText(CStr(FormatFromResource(res::IDS_ST_RUN_TEXT) %
                                                     GetConfig()->GetUnitNumberValue() % GetConfig()->GetName()));
}

void CServiceTestAnalysisState::OnDataPoints(const CScrBlockView& reply, std::uint16_t) {
    // The block is binary: its size sets the length, so zero bytes do not end it. A null block is
    // passed on as an empty record.
    if (const std::shared_ptr<CScrSample> schedule = GetSchedule(); schedule && schedule->GetScrCollectedData())
        schedule->GetScrCollectedData()->AddDataRecord(
            std::string_view(reinterpret_cast<const char*>(reply.GetBlock()), reply.GetBlock() ? reply.GetSize() : 0));
}

void CServiceTestAnalysisState::OnLogStarted() {
    if (CScrLogMonitor* monitor = LogMonitor())
        if (const std::shared_ptr<CScrSample> schedule = GetSchedule()) monitor->SetSampleLog(0, schedule->GetSampleLog());
}

void CServiceTestAnalysisState::OnLogFinished() {
    // The empty weak pointer replaces the log given in OnLogStarted, so the monitor no longer
    // refers to the schedule's log.
    if (CScrLogMonitor* monitor = LogMonitor()) monitor->SetSampleLog(0, std::weak_ptr<CSampleLog>());
}

CStr CServiceTestAnalysisState::GetDataPromptText(std::uint16_t step, std::uint16_t parameter) {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    return schedule && schedule->GetConditions() ? schedule->GetConditions()->GetScript().GetStepFieldText(step, parameter)
                                                 : CStr();
}

void CServiceTestAnalysisState::LogRunEvent(unsigned messageId) {
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (!schedule) return;
    const CStr text(FormatFromResource(messageId) % schedule->GetFileSpec().GetFullPath());
    // One time stamp serves both logs, so the schedule's entry and the instrument log's entry can
    // be matched by time.
    const CTimeStamp now;
    schedule->AddLogEntry(now, text);
    if (m_pFrame)
        if (const std::shared_ptr<CInstLog> log = m_pFrame->GetInstLog()) log->LogAnalysisEvent(now, text, true);
}

// Gives the wizard and the log monitor a raw pointer to the script inside the schedule, or null if
// it has no conditions. The pointer does not keep the schedule alive, which is why the refused and
// finished paths withdraw it with nullptr.
void CServiceTestAnalysisState::SetRunTitle(const CScrSample& schedule) {
    const CScrAnlScript* script = schedule.GetConditions() ? &schedule.GetConditions()->GetScript() : nullptr;
    if (CScrCommTransport* transport = GetTransport()) transport->SetText(schedule.GetFileSpec().GetCompactPath(35), 0);
    if (m_pWizard) m_pWizard->NotifyRunScript(script);
    if (CScrLogMonitor* monitor = LogMonitor()) monitor->SetCurrentScript(script);
}

void CServiceTestAnalysisState::Enter() {
    // Both flags must be cleared before the base Enter, because BuildProgram can set m_bRefused
    // and the test further down would otherwise see the result of an earlier run.
    m_bFinished = 0;
    m_bRefused = false;
    m_pServiceSamples->ReleaseAll();
    m_pServiceSamples->ReopenAll(kAnalysisRunMode);
    std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (!schedule) {
        m_pServiceSamples->ReleaseAll();
        // Closes the wizard, and this state with it: nothing may follow.
        GetOwner()->GoToState(3);
        return;
    }
    LogRunEvent(res::IDS_ST_RUN_STARTED);
    m_nActivity = 3;
    SetRunTitle(*schedule);
    if (m_pWizard) m_pWizard->SaveState();
    // The header is attached before the base Enter so that it is in place when the run hooks set
    // its controls.
    AttachFrame(m_pFrame);
    CScrAnlMon::Enter();
    // BuildProgram has already shown its message. The script pointers set by SetRunTitle are
    // withdrawn before the slots are released, and GoToState comes last because it closes the
    // wizard.
    if (m_bRefused) {
        if (CScrLogMonitor* monitor = LogMonitor()) monitor->SetCurrentScript(nullptr);
        if (m_pWizard) m_pWizard->NotifyRunScript(nullptr);
        m_pServiceSamples->ReleaseAll();
        GetOwner()->GoToState(3);
        return;
    }
    // Only steps missing from the map are filled, so a value already present for a step stays.
    if (CScrCollectedData* data = schedule->GetScrCollectedData(); data && GetConfig()) {
        // The configuration's report items keyed by step; numbers only.
        for (const auto& [key, text] : GetConfig()->GetReportItems())
            if (!data->GetStepMap().count(static_cast<std::uint32_t>(key)))
                data->SetStepValue(static_cast<std::uint32_t>(key), AnalysisLeadingNumber(text));
    }
    // The running status is saved at once; OnRunFinished later overwrites it with done.
    schedule->SetStatus(kAnalysisStatusRunning);
    schedule->SaveToFileSpec(CFileSpec());
    // Of these four buttons only number 2, which asks to stop, works during the run. OnRunFinished
    // turns the two groups round.
    for (int i : {0, 1, 3}) SetButtonEnabled(i, false);
    SetButtonEnabled(2, true);
}

// Marks the schedule and its slot as done on both paths. A scheduled diagnostic stops there,
// without touching the buttons or making a report, because the wizard goes straight on; the other
// kinds stay on this page and offer the next choice.
void CServiceTestAnalysisState::OnRunFinished() {
    m_bFinished = 1;
    std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (schedule) LogRunEvent(res::IDS_ST_RUN_FINISHED);
    if (CScrLogMonitor* monitor = LogMonitor()) monitor->SetCurrentScript(nullptr);
    if (m_nKind == CServiceTestWizard::kSchedDiag) {
        if (schedule) {
            schedule->SetStatus(kAnalysisStatusDone);
            schedule->SaveToFileSpec(CFileSpec());
        }
        m_pServiceSamples->SetSampleStatus(0, kAnalysisSlotDone);
        if (m_pWizard) m_pWizard->NotifyRunScript(nullptr);
        // The scheduled diagnostic takes its next script; this state may go with it.
        if (m_pWizard) m_pWizard->Enter();
        return;
    }
    CWizzardHandler* owner = GetOwner();
    if (owner) {
        owner->SetButtonVisible(0, true);
        owner->SetButtonVisible(1, true);
        owner->SetButtonText(1, CStr(res::IDS_WIZARD_BUTTON_1));
    }
    for (int i : {0, 1, 3}) SetButtonEnabled(i, true);
    SetButtonEnabled(2, false);
    // Stays empty when there is no schedule, and the report below is then skipped.
    CFileSpec file;
    if (schedule) {
        schedule->SetStatus(kAnalysisStatusDone);
        schedule->SaveToFileSpec(CFileSpec());
        file = schedule->GetFileSpec();
    }
    m_pServiceSamples->SetSampleStatus(0, kAnalysisSlotDone);
    // The schedule is saved before this point because the report is made from its file.
    // Destinations other than printer and file produce nothing here.
    if (m_pDest && !file.IsEmpty() && (m_pDest->GetKind() == REPORT_DEST_PRINTER || m_pDest->GetKind() == REPORT_DEST_FILE))
        ProcessSampleFile(file, SReportDestination{m_pDest->GetKind()}, false);
    if (m_pWizard) m_pWizard->NotifyRunScript(nullptr);
}

// Picks up a run that the transport still has in progress. State code 0 fails before the slots are
// touched, and a zero ready flag fails before the base Resume is called. On success the step count
// and the script are announced again, but unlike Enter it writes no log entry and leaves the
// schedule's status alone.
bool CServiceTestAnalysisState::Resume() {
    CScrCommTransport* transport = GetTransport();
    if (!transport || transport->GetStateCode() == 0) return false;
    m_pServiceSamples->ReleaseAll();
    m_pServiceSamples->ReopenAll(kAnalysisRunMode);
    if (m_pServiceSamples->GetReadyFlag() == 0 || !CScrAnlMon::Resume()) return false;
    const std::shared_ptr<CScrSample> schedule = GetSchedule();
    if (!schedule) return false;
    transport->SetScriptValue(GetStepCount());
    SetRunTitle(*schedule);
    return true;
}

// The view is told to forget this state before the pointer to it is dropped, so neither side calls
// the other afterwards. The header is reset before the base leaves.
void CServiceTestAnalysisState::Leave() {
    if (m_pView) m_pView->ForgetState();
    m_pView = nullptr;
    if (m_pFrame) m_pFrame->Reset();
    CScrAnlMon::Leave();
    if (m_pWizard) m_pWizard->SaveState();
}

// The new page registers itself through SetView in its constructor, so m_pView is already set on
// return. Without a view or an owner window no page is made.
CVHFrameInterface* CServiceTestAnalysisState::CreatePage(CWizzardView* view) {
    ui::Window* parent = view ? view->GetOwnerWindow() : nullptr;
    if (!parent) return nullptr;
    return new CServiceTestAnalysisStateView(parent, *this);
}

void CServiceTestAnalysisState::ClosePanes() {
    if (m_pView) m_pView->ClosePanes();
}

// Clears the collected data and saves the schedule as new, so that the next run does not add to
// the old records. The slots are not released here, in contrast to LeaveRun.
void CServiceTestAnalysisState::OnButton0() {
    if (const std::shared_ptr<CScrSample> schedule = GetSchedule()) {
        if (CScrCollectedData* data = schedule->GetScrCollectedData()) data->Reset();
        schedule->SetStatus(kAnalysisStatusNew);
        schedule->SaveToFileSpec(CFileSpec());
    }
    GetOwner()->GoToState(0);
}

void CServiceTestAnalysisState::OnButton1() { LeaveRun(1); }

void CServiceTestAnalysisState::OnButton2() {
    // The run controls go off before the header asks, so pause and resume are disabled when the
    // question comes up.
    SetRunControls(false, false, false);
    if (m_pFrame) m_pFrame->PromptAction0();
}

void CServiceTestAnalysisState::OnButton3() { LeaveRun(3); }

// The panes are closed first, while the schedule they display is still in its slot. GoToState must
// stay last, since event 3 closes the wizard and this state with it.
void CServiceTestAnalysisState::LeaveRun(int event) {
    ClosePanes();
    m_pServiceSamples->ReleaseAll();
    GetOwner()->GoToState(event);
}

void CServiceTestAnalysisState::OnAction0() {
    SetRunControls(false, false, false);
    if (CScrCommTransport* transport = GetTransport()) transport->AbortSchedule();
    // The header's prompt sets the stop request right after this.
    m_pServiceSamples->SetStopRequest(false);
}

void CServiceTestAnalysisState::OnAction1() {
    SetRunControls(false, false, true);
    if (CScrCommTransport* transport = GetTransport()) transport->PauseSchedule();
}

void CServiceTestAnalysisState::OnAction2() {
    SetRunControls(true, true, false);
    if (CScrCommTransport* transport = GetTransport()) transport->ResumeSchedule();
}

void CServiceTestAnalysisState::OnAction3() {
    if (CScrCommTransport* transport = GetTransport()) transport->SendScheduleCommand6();
}

void CServiceTestAnalysisState::AttachFrame(CWizardHeader* frame) {
    m_pFrame = frame;
    if (!frame) return;
    // The header is reset before it is bound to this state and the samples. All three controls
    // start enabled, and OnRunStarted then turns c off.
    frame->Reset();
    frame->Attach(this, m_pServiceSamples);
    SetRunControls(true, true, true);
}
