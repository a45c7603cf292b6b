/*
 * Looks through a unit's schedule entries for one that may run now and asks about it in a modeless
 * dialog. CheckUnitSchedules stops the schedule timer, then passes a due entry to
 * OfferScheduledRun or arms the timer for the next look. An offered entry is marked pending and
 * saved before its dialog opens, so later checks skip it until ClearPending finds its daily window
 * closed. The dialog starts the run on OK or when its own timer expires; a declined one asks the
 * system to check again. Open dialogs stand in one shared list, through which
 * CloseScheduleQuestions detaches them from a system.
 */
#include "instrument/ScheduleChecker.h"

#include "datafiles/CFileManager.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/InstrumentHooks.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

constexpr std::int64_t kLastSecondOfDay = 86'399;

// Holds plain pointers without owning them: the dialog's constructor adds itself and its
// destructor takes itself out.
std::vector<CSchedStartOrNotDlg*>& ScheduleQuestions() {
    static std::vector<CSchedStartOrNotDlg*> open;
    return open;
}

bool ScheduleLocalTm(std::int64_t time, std::tm& local) { return sys::CurrentClock().ToLocalTime(time, local); }

bool ScheduleHasTests(const IScheduleDiagnosticData& data, int entry) { return !data.GetTests(entry).empty(); }

// Today matches the day rule of the monthly and weekly entries.
bool ScheduleDayMatches(const IScheduleDiagnosticData& data, int entry, std::int64_t now) {
    std::tm local{};
    const bool known = ScheduleLocalTm(now, local);
    // The stored day counts from zero, so index 14 matches the 15th. An unconvertible time gives
    // 0, which no index from 0 up can match.
    if (entry == IScheduleDiagnosticData::kMonthly) return (known ? local.tm_mday : 0) == data.GetDayOfMonthIndex() + 1;
    if (entry == IScheduleDiagnosticData::kWeekly) return (known ? local.tm_wday + 1 : 0) == data.GetWeekday() + 1;
    return true;
}

} // namespace

std::int64_t TimeOfDayMs(std::int64_t time) {
    std::tm local{};
    std::int64_t h = -1, m = -1, s = -1;
    if (ScheduleLocalTm(time, local)) {
        h = local.tm_hour;
        m = local.tm_min;
        s = local.tm_sec;
    }
    // For 08:30:15 the sum is 30,615,000 ms, so the result is 30,615 seconds.
    return (h * 3'600'000 + m * 60'000 + s * 1'000) / 1000;
}

// With a window from 22:00 (79,200) to 06:00 (21,600), 23:00 passes the first half of the last
// test and 05:00 the second, while 12:00 (43,200) fails both. The lower bound of 0 keeps an
// unconvertible `now` out of the part after midnight.
bool TimeOfDayInWindow(std::int64_t now, std::int64_t start, std::int64_t end) {
    const std::int64_t t = TimeOfDayMs(now), s = TimeOfDayMs(start), e = TimeOfDayMs(end);
    if (s <= e) return s <= t && t <= e;
    // The window runs over midnight.
    return (s <= t && t <= kLastSecondOfDay) || (0 <= t && t <= e);
}

namespace {

bool ScheduleInWindow(const IScheduleDiagnosticData& data, int entry, std::int64_t now) {
    return TimeOfDayInWindow(now, data.GetStartTime(entry), data.GetEndTime(entry));
}

} // namespace

void IScheduleDiagnosticData::ClearPending(std::int64_t now) {
    // Only once the window has closed: an entry whose window runs over midnight would otherwise
    // be offered again right after its run.
    for (int j = 0; j < kEntries; ++j)
        if (IsPending(j) && !ScheduleInWindow(*this, j, now)) SetPending(j, false);
}

// Judges the day and the time only; whether the entry has tests or is already pending is checked
// by CheckUnitSchedules.
bool IsScheduleDue(const CInstrumentSystemBase& system, int entry, std::int64_t now) {
    const IScheduleDiagnosticData* data = system.GetScheduleData();
    if (!data || !ScheduleDayMatches(*data, entry, now)) return false;
    return ScheduleInWindow(*data, entry, now);
}

void CheckUnitSchedules(CInstrumentSystemBase& system) {
    CSoftTimer& timer = system.GetScheduleTimer();
    // Stopped first, so that each return below that does not start it again leaves no check
    // waiting.
    timer.Stop();
    IScheduleDiagnosticData* data = system.GetScheduleData();
    if (!data) return;
    const std::int64_t now = sys::CurrentClock().WallTime();
    const std::int64_t t = TimeOfDayMs(now);
    bool anyTests = false;
    // Must come before the loops, so that an entry whose window has closed counts as a candidate
    // again in this same pass.
    data->ClearPending(now);
    for (int j = 0; j < IScheduleDiagnosticData::kEntries; ++j) anyTests |= ScheduleHasTests(*data, j);
    if (!anyTests) return;
    std::optional<std::int64_t> best;
    for (int j = 0; j < IScheduleDiagnosticData::kEntries; ++j) {
        if (!ScheduleHasTests(*data, j) || data->IsPending(j)) continue;
        if (IsScheduleDue(system, j, now)) {
            OfferScheduledRun(system, j);
            return;
        }
        const std::int64_t s = TimeOfDayMs(data->GetStartTime(j));
        std::int64_t wait = 3600;
        // Before a window opening later today: until it opens, so that the next check falls
        // inside it. After it, or on a day that does not match: an hour.
        if (ScheduleDayMatches(*data, j, now) && t < s) wait = s - t;
        // The shortest wait wins, since one timer serves the whole set of entries.
        if (!best || wait < *best) best = wait;
    }
    if (best) {
        // Seconds become milliseconds here. An opening in 90 minutes gives 5,400,000 and is kept;
        // one in five hours gives 18,000,000 and is cut to an hour, after which the wait is worked
        // out afresh.
        std::int64_t d = *best * 1000;
        if (d >= kScheduleCut) d = kScheduleHour;
        timer.Start(static_cast<std::uint32_t>(std::max<std::int64_t>(d, 0)));
        return;
    }
    // Reached when every entry with tests is pending. The hourly look lets ClearPending release
    // them once their windows have closed.
    for (int j = 0; j < IScheduleDiagnosticData::kEntries; ++j)
        if (ScheduleHasTests(*data, j) && data->IsPending(j)) {
            timer.Start(kScheduleHour);
            return;
        }
}

void OfferScheduledRun(CInstrumentSystemBase& system, int entry) {
    system.GetScheduleTimer().Stop();
    IScheduleDiagnosticData* data = system.GetScheduleData();
    if (!data) return;
    if (!ScheduleHasTests(*data, entry)) {
        // This cannot bounce back and forth over the same empty entry, because the check passes on
        // only entries that have tests.
        CheckUnitSchedules(system);
        return;
    }
    // A busy unit postpones the offer; the end of the busy state checks again.
    const auto& config = system.GetConfig();
    if (!config || config->GetBusy() != 0) return;
    // Set and saved before the dialog exists, so a check that runs while the question is open does
    // not ask twice.
    data->SetPending(entry, true);
    data->Save();
    auto* dialog = new CSchedStartOrNotDlg(system.GetSchedDiagWizard(), system.GetScheduleFrameController(), data, &system, entry);
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    if (!dialog->CreateModeless(main)) delete dialog;
}

void CloseScheduleQuestions(CInstrumentSystemBase* system) {
    // Walks a copy, because a dialog destroyed by Forget erases itself from the shared list.
    for (CSchedStartOrNotDlg* dialog : std::vector<CSchedStartOrNotDlg*>(ScheduleQuestions()))
        if (dialog->GetSystem() == system) dialog->Forget();
}

const std::vector<CSchedStartOrNotDlg*>& CSchedStartOrNotDlg::OpenQuestions() { return ScheduleQuestions(); }

CSchedStartOrNotDlg::CSchedStartOrNotDlg(CSchedDiagWizard* wizard, CInstrumentControllerBase* controller,
                                         IScheduleDiagnosticData* data, CInstrumentSystemBase* system, int entry)
    : CVHFormDialog(nullptr, kTemplate),
      m_pWizard(wizard),
      m_pController(controller),
      m_pData(data),
      m_pSystem(system),
      m_nEntry(entry) {
    ScheduleQuestions().push_back(this);
    m_Timer.SetCallback([this] {
        StartNow();
        // The window goes once the timer's call has unwound.
        if (Exists()) PostMessage(ui::WM_CLOSE);
    });
    std::u16string tests;
    CFileManager* files = CFileManager::GetInstance();
    for (const CFileSpec& test : m_pData ? m_pData->GetTests(entry) : std::vector<CFileSpec>{}) {
        tests += test.GetFullPath().Str() + u" : ";
        if (files) tests += files->GetFileAttribute(test, 4).Str();
        tests += u"\r\n";
    }
    // The frequency strings must have consecutive ids in the order of the entry numbers, as the
    // entry is simply added to the base id.
    const CStr frequency(static_cast<unsigned>(res::IDS_SCHED_FREQUENCY_BASE + static_cast<unsigned>(entry)));
    m_Text = CStr(FormatFromResource(res::IDS_SCHED_QUESTION) % frequency % CStr(tests) % static_cast<unsigned>(m_nMinutes));
    if (m_pSystem && m_pSystem->GetConfig()) SetTitle(m_pSystem->GetConfig()->GetApplicationTitle());
    AddTypedField(new CVHStaticField(kTextControl, m_Text));
}

CSchedStartOrNotDlg::~CSchedStartOrNotDlg() {
    m_Timer.Stop();
    // A one-time entry is used up by its question, whether accepted or declined. After Forget the
    // data pointer is null, so the entry then stays as it is.
    if (m_pData && m_nEntry == IScheduleDiagnosticData::kOnce && m_pData->IsPending(m_nEntry)) {
        m_pData->ClearEntry(m_nEntry);
        m_pData->Save();
    }
    auto& open = ScheduleQuestions();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

bool CSchedStartOrNotDlg::OnInitDialog() {
    m_Timer.Start(static_cast<std::uint32_t>(m_nMinutes) * 60'000u);
    return CVHFormDialog::OnInitDialog();
}

bool CSchedStartOrNotDlg::CanOk() {
    ShowWindow(ui::SW_HIDE);
    StartNow();
    return true;
}

// StartNow and Forget both set m_bStarted, so only a question that was really turned down triggers
// a new check.
bool CSchedStartOrNotDlg::CanCancel() {
    // Declined (or closed after the automatic start): the entry stays pending for its window.
    if (!m_bStarted && m_pSystem) m_pSystem->CheckSchedules();
    return true;
}

// The pointers are cleared and m_bStarted is set before the window is destroyed, so handlers and
// the destructor running during that call find nothing of the system to use. Destroying comes last
// because it may end this object.
void CSchedStartOrNotDlg::Forget() {
    m_Timer.Stop();
    m_pSystem = nullptr;
    m_pData = nullptr;
    m_pWizard = nullptr;
    m_pController = nullptr;
    m_bStarted = true;
    if (Exists()) DestroyWindow();
}

void CSchedStartOrNotDlg::StartNow() {
    m_Timer.Stop();
    if (m_bStarted || !m_pData || !m_pSystem) return;
    // Set before calling out, so that OK and the timer cannot both start the run.
    m_bStarted = true;
    std::vector<CFileSpec> samples;
    if (m_pSystem->GetConfig()) samples = m_pData->PrepareSamples(m_nEntry, *m_pSystem->GetConfig());
    // The last argument is the entry's minutes, or -1 when its option is off. Without a
    // configuration the sample list is passed on empty.
    if (m_pWizard && InstrumentHooks().startScheduleWizard)
        InstrumentHooks().startScheduleWizard(*m_pWizard, samples,
                                              m_pData->GetOption(m_nEntry) ? m_pData->GetMinutes(m_nEntry) : -1);
    if (m_pController) m_pController->ShowFrame();
}
