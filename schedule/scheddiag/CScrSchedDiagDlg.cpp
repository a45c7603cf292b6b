/*
 * Edits a diagnostic plan in which radio buttons choose one of several schedules, each with a time
 * window, an ask option with minutes, and an ordered script list. m_nShown is the schedule on
 * display, and the handlers read and write the plan through it. Script changes, the ask option and
 * the minutes reach the plan at once; the time pickers are stored on a switch of schedule or on
 * OK, the weekday and month day on OK only. The plan is the caller's own object, held by
 * reference, and no copy is kept to go back to.
 */
#include "schedule/scheddiag/CScrSchedDiagDlg.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "instrument/CInstConfigBase.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Messages.h"
#include "platform/ui/DateTimePicker.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// The template folder ("service/template").
constexpr std::int32_t kSchedDlgTemplateKind = 5;
// Single selection suits GetSelectedRow, which takes the first selected item. The selection stays
// visible while the focus is on a button, so the user still sees where Add and Remove will act.
constexpr unsigned kSchedDlgListStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP |
                                        ui::LVS_SHOWSELALWAYS | ui::LVS_SINGLESEL;
constexpr char16_t kSchedDlgCheckMark[] = u"\u2714";

// Converts to local time, as SchedDlgTimeValue does in reverse, so a stored time reads back as it
// was entered. A failed conversion yields a default time of day.
ui::TimeOfDay SchedDlgTimeOfDay(std::int64_t value) {
    std::tm local{};
    if (!sys::CurrentClock().ToLocalTime(value, local)) return {};
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

// The picker's time of day on the plan's default date (only the time of day counts).
std::int64_t SchedDlgTimeValue(const ui::TimeOfDay& time) {
    // The year counts from 1900 and the month is left at 0, so 14:30 is stored as 1 January 1971,
    // 14:30 local time. The -1 leaves daylight saving for the conversion to determine.
    std::tm t{};
    t.tm_year = 71;
    t.tm_mday = 1;
    t.tm_hour = time.hour;
    t.tm_min = time.minute;
    t.tm_sec = time.second;
    t.tm_isdst = -1;
    return sys::CurrentClock().FromLocalTime(t);
}

// Makes a window of `kind` in the placeholder's place; null when the placeholder is missing.
template <typename W>
std::unique_ptr<W> SchedDlgReplace(ui::Window& dialog, int id, ui::WindowKind kind, unsigned style) {
    ui::Window* placeholder = dialog.GetDlgItem(id);
    if (!placeholder) return nullptr;
    // The placeholder's rectangle is in screen coordinates, but a child window is placed in its
    // parent's.
    const ui::Rect rect = ui::MapWindowPoints(0, dialog.GetHandle(), placeholder->GetWindowRect());
    auto made = std::make_unique<W>();
    // On failure the new window goes with `made`, and the caller gets null as for a missing
    // placeholder.
    if (!static_cast<ui::Window&>(*made).Create(kind, u"", style, rect, &dialog, 0) || !ui::ReplaceControl(placeholder->GetHandle(), made->GetHandle()))
        return nullptr;
    return made;
}

} // namespace

CScrSchedDiagDlg::CScrSchedDiagDlg(CScrScheduleDiagnosticData& plan)
    : CVHFormDialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), kTemplate), m_Plan(plan), m_nShown(plan.GetSelection()) {
    // Starts equal to m_nShown. A click changes only m_nRadio, and that difference is how
    // OnScheduleChanged recognises a switch.
    m_nRadio = m_Plan.GetSelection();
    m_pRadio = dynamic_cast<CVHRadioField*>(AddTypedField(new CVHRadioField(kRadioFirst, kRadioLast, &m_nRadio)));
    auto* weekday = new CVHComboBoxTypedField<std::uint16_t>(kWeekday, &m_Weekday);
    // The stored weekday runs from 0 to 6 and is also the offset into consecutive string ids, so
    // those ids must stay in this order.
    for (unsigned d = 0; d < 7; ++d) weekday->AddItem(CStr(res::IDS_SCHED_DIAG_WEEKDAY_BASE + d), static_cast<std::int32_t>(d), false);
    m_pWeekday = dynamic_cast<CVHComboBoxField*>(AddTypedField(weekday));
    auto* monthDay = new CVHComboBoxTypedField<std::uint16_t>(kMonthDay, &m_MonthDay);
    // Shown from 1 but stored from 0: picking "15" stores 14.
    for (int d = 1; d <= 31; ++d) monthDay->AddItem(CStr::FromUtf8(std::to_string(d)), d - 1, false);
    m_pMonthDay = dynamic_cast<CVHComboBoxField*>(AddTypedField(monthDay));
    // Without a file subsystem m_pScript stays null, and ChosenScript falls back on m_Chosen.
    if (CFileSubsystem* files = GetFileSubsystem()) {
        const auto& config = m_Plan.GetConfig();
        const CStr pattern(ScheduleKind(config ? config->GetScriptKind() : 1).schedulePattern);
        m_pScript = dynamic_cast<CFileSelectComboField*>(AddTypedField(
            new CFileSelectComboField(kScript, files->FindDirectoryInfo(kSchedDlgTemplateKind), m_Script, pattern, false, CStr())));
        // The plan runs copies of the templates: the list is the template folder's.
        if (m_pScript) m_pScript->ListRecordFolder();
    }
    AddTypedField(new CVHButtonField(kAdd, this, &CScrSchedDiagDlg::OnAddButton));
    AddTypedField(new CVHButtonField(kRemove, this, &CScrSchedDiagDlg::OnRemoveButton));
    AddTypedField(new CVHButtonField(kClear, this, &CScrSchedDiagDlg::OnClearButton));
    auto* minutes = new CVHComboBoxTypedField<std::uint16_t>(kMinutes, &m_nMinutes);
    for (int m : {15, 30, 45, 60}) minutes->AddItem(CStr::FromUtf8(std::to_string(m)), m, false);
    m_pMinutesCombo = dynamic_cast<CVHComboBoxField*>(AddTypedField(minutes));
    m_pAsk = dynamic_cast<CVHCheckField*>(AddTypedField(new CVHCheckField(kAsk, &m_nAsk)));

    if (m_pRadio) {
        // A radio button's id is kRadioFirst plus its schedule's index, so the buttons' order must
        // match the plan's constants.
        if (m_pWeekday) m_pRadio->EnableWhenSelected(m_pWeekday, kRadioFirst + static_cast<int>(CScrScheduleDiagnosticData::kWeekly), false);
        if (m_pMonthDay) m_pRadio->EnableWhenSelected(m_pMonthDay, kRadioFirst + static_cast<int>(CScrScheduleDiagnosticData::kMonthly), false);
        m_pRadio->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CScrSchedDiagDlg::OnRadioEvent);
    }
    if (m_pAsk) m_pAsk->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CScrSchedDiagDlg::OnAskEvent);
    if (m_pMinutesCombo)
        m_pMinutesCombo->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CScrSchedDiagDlg::OnMinutesEvent);
}

CScrSchedDiagDlg::~CScrSchedDiagDlg() = default;

// The bound members are loaded from the plan before the base call, so that the fields find their
// values there. The placeholders are replaced after it, when the dialog's controls exist.
bool CScrSchedDiagDlg::OnInitDialog() {
    const SScrSchedule& shown = m_Plan.GetSchedule(m_nShown);
    m_nAsk = shown.ask;
    m_nMinutes = shown.askMinutes;
    m_Weekday = m_Plan.GetWeekday();
    m_MonthDay = m_Plan.GetMonthDay();
    const bool result = CVHFormDialog::OnInitDialog();

    const unsigned pickerStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::DTS_TIMEFORMAT;
    m_pStart = SchedDlgReplace<ui::DateTimePicker>(*this, kWindowStart, ui::WindowKind::DateTimePicker, pickerStyle);
    m_pEnd = SchedDlgReplace<ui::DateTimePicker>(*this, kWindowEnd, ui::WindowKind::DateTimePicker, pickerStyle);
    if (m_pStart) m_pStart->SetFormat(u"HH:mm:ss");
    if (m_pEnd) m_pEnd->SetFormat(u"HH:mm:ss");
    ShowPickers();
    m_pList = SchedDlgReplace<ui::Window>(*this, kList, ui::WindowKind::ListView, kSchedDlgListStyle);
    // Without all three windows the rest of the setup is skipped, but the dialog still opens.
    if (!m_pStart || !m_pEnd || !m_pList) return true;
    // Puts the new list right after the Add button in the tab order.
    if (ui::Window* add = GetDlgItem(kAdd)) ui::PlaceAfterInTabOrder(m_pList->GetHandle(), add->GetHandle());
    const ui::HWND list = m_pList->GetHandle();
    // Column widths are shares of a fifth of the list: a client width of 500 gives 300, 100 and
    // 71.
    const int b = m_pList->GetClientRect().Width() / 5;
    ui::listview::InsertColumn(list, 0, CStr(res::IDS_SCHED_DIAG_COL_SCRIPT).Str(), 3 * b);
    ui::listview::InsertColumn(list, 1, CStr(res::IDS_SCHED_DIAG_COL_COUNT).Str(), b);
    ui::listview::InsertColumn(list, 2, CStr(res::IDS_SCHED_DIAG_COL_CONFIRM).Str(), static_cast<int>(b / 1.4));
    ui::listview::SetColumnCentred(list, 1);
    ui::listview::SetColumnCentred(list, 2);
    ui::listview::SetColumnsSizable(list, false);
    // The rows must exist before one is selected, and UpdateButtons comes last because it reads
    // the selection.
    FillScriptList();
    SelectRow(0);
    OnAskChanged();
    UpdateButtons();
    return result;
}

// Reacts only to a row becoming selected, not to one losing its selection. The message still goes
// on to the base class.
ui::LResult CScrSchedDiagDlg::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == ui::WM_NOTIFY && static_cast<int>(wParam) == kList && lParam) {
        const auto* nm = reinterpret_cast<const ui::ListViewNotify*>(lParam);
        if (nm->code == ui::LVN_ITEMCHANGED && (nm->newState & ui::LVIS_SELECTED)) UpdateButtons();
    }
    return CVHFormDialog::WindowProc(msg, wParam, lParam);
}

// Returns -1 when nothing is selected or there is no list; the callers turn that into row 0.
int CScrSchedDiagDlg::GetSelectedRow() const {
    if (!m_pList) return -1;
    const std::vector<int> rows = ui::listview::GetSelectedItems(m_pList->GetHandle());
    return rows.empty() ? -1 : rows.front();
}

void CScrSchedDiagDlg::SelectRow(int row) {
    if (!m_pList) return;
    const ui::HWND list = m_pList->GetHandle();
    for (int i : ui::listview::GetSelectedItems(list)) ui::listview::SetItemSelected(list, i, false);
    ui::listview::SetItemSelected(list, row, true);
    ui::listview::EnsureVisible(list, row);
}

void CScrSchedDiagDlg::ShowPickers() {
    const SScrSchedule& shown = m_Plan.GetSchedule(m_nShown);
    if (m_pStart) m_pStart->SetTime(SchedDlgTimeOfDay(shown.windowStart));
    if (m_pEnd) m_pEnd->SetTime(SchedDlgTimeOfDay(shown.windowEnd));
}

// Writes to the schedule in m_nShown, so it must run before m_nShown moves on. A picker that
// yields no time leaves the stored one unchanged.
void CScrSchedDiagDlg::StorePickers() {
    SScrSchedule& shown = m_Plan.GetSchedule(m_nShown);
    ui::TimeOfDay t;
    if (m_pStart && m_pStart->GetTime(t)) shown.windowStart = SchedDlgTimeValue(t);
    if (m_pEnd && m_pEnd->GetTime(t)) shown.windowEnd = SchedDlgTimeValue(t);
}

// Rebuilds the list so that row i stands for scripts[i], with one blank row behind the last.
// Deleting the rows also drops the selection, so callers that want to keep one select it
// afterwards.
void CScrSchedDiagDlg::FillScriptList() {
    if (!m_pList) return;
    const ui::HWND list = m_pList->GetHandle();
    ui::listview::DeleteAllItems(list);
    CFileManager* files = CFileManager::GetInstance();
    const auto& config = m_Plan.GetConfig();
    int row = 0;
    for (const CFileSpec& script : m_Plan.GetSchedule(m_nShown).scripts) {
        ui::listview::InsertItem(list, row, files ? files->GetFileAttribute(script, 4).Str() : std::u16string());
        // Each script is opened to read its count and confirm flag; if it offers no information,
        // the row shows 0 and no mark.
        CScrSample schedule(config ? config->GetScriptKind() : 1, script, 2, true);
        const CScrSampleInfo* info = schedule.GetScrSampleInfo();
        const std::uint16_t count = info ? info->count : 0;
        ui::listview::SetItemText(list, row, 1, CStr::FromUtf8(std::to_string(count)).Str());
        ui::listview::SetItemText(list, row, 2, info && info->confirmFlag ? kSchedDlgCheckMark : u"");
        ++row;
    }
    // The insertion point after the last script.
    ui::listview::InsertItem(list, row, u"");
}

// On the blank row s equals the count, so Remove is disabled there: with two scripts, rows 0 and 1
// can be removed and row 2 cannot.
void CScrSchedDiagDlg::UpdateButtons() {
    const int s = std::max(GetSelectedRow(), 0);
    const int count = m_Plan.GetScriptCount(m_nShown);
    if (ui::Window* remove = GetDlgItem(kRemove)) remove->EnableWindow(s < count);
    if (ui::Window* clear = GetDlgItem(kClear)) clear->EnableWindow(count > 0);
}

// Saves the controls to the schedule being left, then loads the newly chosen one. Choosing the
// same schedule again or an index outside the plan does nothing.
void CScrSchedDiagDlg::OnScheduleChanged() {
    const int next = m_nRadio;
    if (next == m_nShown || next < 0 || next >= CScrScheduleDiagnosticData::kSchedules) return;
    SScrSchedule& old = m_Plan.GetSchedule(m_nShown);
    old.ask = m_nAsk;
    old.askMinutes = m_nMinutes;
    // Must come before m_nShown changes, or the old window's times would overwrite those of the
    // new schedule.
    StorePickers();
    m_nShown = next;
    m_Plan.SetSelection(next);
    const SScrSchedule& shown = m_Plan.GetSchedule(next);
    m_nAsk = shown.ask;
    m_nMinutes = shown.askMinutes;
    // The members changed behind the fields' backs, so the controls have to be reloaded from them.
    if (m_pAsk) m_pAsk->LoadControl();
    if (m_pMinutesCombo) m_pMinutesCombo->LoadControl();
    ShowPickers();
    FillScriptList();
    OnAskChanged();
    UpdateButtons();
}

// Also called after a schedule has been loaded; it then writes back the same value and just brings
// the minutes box in line with it.
void CScrSchedDiagDlg::OnAskChanged() {
    if (m_nShown < CScrScheduleDiagnosticData::kSchedules) m_Plan.GetSchedule(m_nShown).ask = m_nAsk;
    if (m_pMinutesCombo) m_pMinutesCombo->Enable(m_nAsk != 0);
}

void CScrSchedDiagDlg::OnMinutesChanged() { m_Plan.GetSchedule(m_nShown).askMinutes = m_nMinutes; }

// Succeeds only with a non-empty file spec, so OnAdd never inserts a blank entry.
bool CScrSchedDiagDlg::ChosenScript(CFileSpec& script) {
    if (m_pScript) return m_pScript->GetSelectedFileEx(script, true) && !script.IsEmpty();
    script = m_Chosen;
    return !script.IsEmpty();
}

// Inserts before the selected row, or appends when the blank row is selected. With A and B and row
// 1 selected, adding C gives A, C, B and selects row 2, so repeated adds keep the order in which
// they were made. The same script may be added more than once.
void CScrSchedDiagDlg::OnAdd() {
    auto& scripts = m_Plan.GetSchedule(m_nShown).scripts;
    const int s = std::min(std::max(GetSelectedRow(), 0), static_cast<int>(scripts.size()));
    CFileSpec script;
    if (!ChosenScript(script)) return;
    scripts.insert(scripts.begin() + s, script);
    FillScriptList();
    SelectRow(s + 1);
    UpdateButtons();
}

// The script after the removed one moves up into row s, so repeated removals work down the list;
// after the last script, s is the blank row. With the blank row selected nothing is erased.
void CScrSchedDiagDlg::OnRemove() {
    auto& scripts = m_Plan.GetSchedule(m_nShown).scripts;
    if (scripts.empty()) return;
    const int s = std::max(GetSelectedRow(), 0);
    if (s < static_cast<int>(scripts.size())) scripts.erase(scripts.begin() + s);
    FillScriptList();
    SelectRow(s);
    UpdateButtons();
}

void CScrSchedDiagDlg::OnClear() {
    auto& scripts = m_Plan.GetSchedule(m_nShown).scripts;
    if (scripts.empty()) return;
    SLogAnswer answer = kAnswerFirst;
    // The second answer leaves the list as it is.
    if (AnswerIsSecond(AskYesNoId(answer, res::IDS_SCHED_DIAG_CLEAR, this))) return;
    scripts.clear();
    FillScriptList();
    SelectRow(0);
    UpdateButtons();
}

// Stores what is still only in the controls or members and lets the dialog close in every case.
bool CScrSchedDiagDlg::CanOk() {
    StorePickers();
    // Clears the started mark of all schedules, including those the user did not touch.
    for (int i = 0; i < CScrScheduleDiagnosticData::kSchedules; ++i) m_Plan.SetStarted(i, false);
    SScrSchedule& shown = m_Plan.GetSchedule(m_nShown);
    shown.ask = m_nAsk;
    shown.askMinutes = m_nMinutes;
    m_Plan.SetWeekday(m_Weekday);
    m_Plan.SetMonthDay(m_MonthDay);
    return true;
}

int CScrSchedDiagDlg::OnAddButton(zEvent*) {
    OnAdd();
    return 0;
}
int CScrSchedDiagDlg::OnRemoveButton(zEvent*) {
    OnRemove();
    return 0;
}
int CScrSchedDiagDlg::OnClearButton(zEvent*) {
    OnClear();
    return 0;
}
// OnScheduleChanged reads the choice from m_nRadio, so this relies on the event coming after the
// field has stored its value.
int CScrSchedDiagDlg::OnRadioEvent(zEvent*) {
    OnScheduleChanged();
    return 0;
}
int CScrSchedDiagDlg::OnAskEvent(zEvent*) {
    OnAskChanged();
    return 0;
}
int CScrSchedDiagDlg::OnMinutesEvent(zEvent*) {
    OnMinutesChanged();
    return 0;
}
