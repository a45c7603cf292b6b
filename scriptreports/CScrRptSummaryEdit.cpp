/*
 * Runs the dialogs for a summary report: one edits a single sub-report, the other manages two
 * parallel lists, variables and sub-reports, with the same buttons for each. A list index k is
 * added to a base control id to address either list, and the event handlers work k back out of the
 * id. List commands change the report's vectors directly and then call Refresh, which refills the
 * list box and updates the buttons. On OK, errors keep the dialog open, while warnings are shown
 * and let it close.
 */
#include "scriptreports/CScrRptSummaryEdit.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "platform/ui/Application.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptSummaryVarEdit.h"
#include "scriptreports/CScrShowIfButton.h"

#include <map>

namespace {
// Base ids for the list controls. They lie two apart, which leaves room for the list index: with k
// = 1 the list is 2275 and its add button 2277.
constexpr int kSumName = 1551, kSumList = 2274, kSumAdd = 2276, kSumEdit = 2278, kSumCopy = 2280, kSumDelete = 2284,
              kSumDeleteAll = 2286, kSumUp = 1528, kSumDown = 1530;
constexpr std::uint32_t kSubTextStyle = 0x10020;

// Keys that occur more than once, with the listed text of each entry, in key order.
CStr Duplicates(const std::multimap<std::u16string, CStr>& keys, unsigned messageId) {
    CStr lines;
    for (const auto& [key, listed] : keys)
        if (keys.count(key) > 1) lines += listed + CStr(u"\r\n");
    if (lines.IsEmpty()) return lines;
    return CStr(messageId) + CStr(u"\r\n") + lines + CStr(u"\r\n");
}

template <class List>
void SwapEntries(List& list, std::size_t a, std::size_t b) {
    // The elements are owning pointers, so the swap changes their order while the entries stay at
    // the same addresses.
    std::swap(list[a], list[b]);
}
} // namespace

// ---- one sub-report

CScrSummarySubRptEdit::CScrSummarySubRptEdit(int, ui::Window* parent, CScrSummarySubRpt& sub)
    : CMessageFormDlg(parent, 1302), m_sub(sub) {
    TrackDataContainer(sub);
    // The fields are bound to members of sub itself, so there is no result to copy back, and sub
    // must outlive the dialog.
    AddTextEditField(&sub.title, 0, kSubTextStyle, 2307);
    AddTypedField(new CScrShowIfButton(&sub, this));
    AddTextEditField(&sub.label, 0, kSubTextStyle, 2312);
    AddTextEditField(&sub.formula, 0, kSubTextStyle, 2309);
    AddTextEditField(&sub.units, 0, kSubTextStyle, 2310);
    SNumberStyle style;
    style.width = 6;
    // Decimals are 0 to 9: the unsigned field holds them unchanged.
    AddTypedField(new CFixedNumericEditField(1840, reinterpret_cast<std::uint16_t*>(&sub.decimals),
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), style, style), 0, 9, 9}));
    SNumberStyle number;
    number.width = 10;
    number.decimals = 4;
    const TNumericDesc<double> desc{SNumericFormat(CUnits(), number, number), -999999.9999, 999999.9999, 0.0};
    // Each of the four limits takes three consecutive ids: check box, value and text. For k = 2
    // these are 2319, 2320 and 2321. Value and text are tied to the check box of their own row.
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        CVHCheckField* check = AddCheckField(reinterpret_cast<short*>(&sub.limitOn[i]), 2313 + 3 * k);
        CVHField* value = AddTypedField(new CVHNumericEditField(2314 + 3 * k, &sub.limit[i], desc));
        CVHField* text = AddTextEditField(&sub.limitText[i], 0, 0, 2315 + 3 * k);
        if (!check) continue;
        if (value) check->EnableWhenChecked(value, false);
        if (text) check->EnableWhenChecked(text, false);
    }
}

bool CScrSummarySubRptEdit::CheckBeforeOk() {
    CMessageFormDlg::CanOk();
    // Checks run in the order title, label, formula and stop at the first failure, so one message
    // appears at a time.
    if (m_sub.title.IsEmpty()) {
        ShowMessageId(res::IDS_SUB_NO_TITLE, this);
        return false;
    }
    if (m_sub.label.IsEmpty()) {
        ShowMessageId(res::IDS_SUB_NO_LABEL, this);
        return false;
    }
    // Used if the sub-report has no variable list. Being static, it outlives the context built on
    // it.
    static const std::vector<std::unique_ptr<CScrRptSummaryVar>> none;
    CSymExpressionContextScrFormula context(m_sub.scriptKind, m_sub.variables ? *m_sub.variables : none, m_sub.dataSets, nullptr);
    CStr errors;
    m_sub.CheckFormula(context, errors);
    // Empty error text is what counts as a passed formula.
    if (errors.IsEmpty()) return true;
    ShowMessage(CStr(res::IDS_SUB_FORMULA_FAILS) + errors, this);
    return false;
}

bool CScrSummarySubRpt::Edit(ui::Window* parent, const SScrDataSet*) {
    CScrSummarySubRptEdit dialog(scriptKind, parent, *this);
    return dialog.RunModal();
}

// ---- the summary report

CScrSummaryListBox::CScrSummaryListBox(CScrRptSummaryEdit* editor, int controlId)
    : CVHFancyListCtrl(editor, controlId), m_editor(editor), m_list(controlId - kSumList) {}

// Handles the up and down arrow key codes. The result is 0 after a move and also for any other
// key, and 1 if the move was refused, such as up on the first row.
ui::LResult CScrSummaryListBox::OnMoveEntry(unsigned key, int) {
    constexpr unsigned kUp = 38, kDown = 40;
    if (key != kUp && key != kDown) return 0;
    return m_editor->Move(m_list, key == kUp) ? 0 : 1;
}

CScrRptSummaryEdit::CScrRptSummaryEdit(int scriptKind, ui::Window* parent, CScrRptSummary& report, const SScrDataSetList* dataSets)
    : CMessageFormDlg(parent, 1300), m_kind(scriptKind), m_report(report), m_dataSets(dataSets) {
    TrackDataContainer(report);
    AddTextEditField(&report.Name(), 0, CVHEditField::kDefaultTextStyle, kSumName);
    for (int k : {kVariables, kSubReports}) {
        auto* box = new CScrSummaryListBox(this, kSumList + k);
        m_lists[k] = box->GetListField();
        m_lists[k]->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrRptSummaryEdit::OnSelChange);
        m_lists[k]->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CScrRptSummaryEdit::OnDoubleClick);
        // All seven buttons of both lists report to OnButton, which tells them apart by id.
        for (int id : {kSumAdd, kSumEdit, kSumCopy, kSumDelete, kSumDeleteAll, kSumUp, kSumDown})
            AddTypedField(new CVHButtonField(id + k, this, &CScrRptSummaryEdit::OnButton));
    }
}

std::size_t CScrRptSummaryEdit::Count(int k) const {
    return k == kVariables ? m_report.Variables().size() : m_report.SubReports().size();
}

bool CScrRptSummaryEdit::AttachFields() {
    const bool attached = CMessageFormDlg::AttachFields();
    // The rows go in after the base class has attached the fields, because Refresh works on the
    // list controls.
    Refresh(kVariables, 0);
    Refresh(kSubReports, 0);
    return attached;
}

void CScrRptSummaryEdit::Refresh(int k, int select) {
    CVHListBoxField* list = m_lists[k];
    list->ResetContent();
    int row = 0;
    if (k == kVariables)
        for (const auto& v : m_report.Variables()) list->InsertString(row++, v->GetName());
    else
        for (const auto& s : m_report.SubReports()) list->InsertString(row++, s->GetName());
    // Adds a blank row after the last entry. With 3 entries, rows 0 to 2 are entries and row 3 is
    // blank; selecting it lets Add append. Hence a valid selection may equal the entry count, and
    // each command must test for that before indexing.
    list->InsertString(row, CStr());
    list->SetCurSel(select, true);
    UpdateButtons();
}

// Sets the state for both lists on each call. With 3 entries, row 0 allows down but not up, row 2
// allows up but not down, and the blank row 3 disables up, down, edit, copy and delete. Add and
// delete-all are left alone.
void CScrRptSummaryEdit::UpdateButtons() {
    for (int k : {kVariables, kSubReports}) {
        const int count = static_cast<int>(Count(k));
        const int sel = m_lists[k] ? m_lists[k]->GetCurSel() : -1;
        const bool entry = sel >= 0 && sel < count;
        auto enable = [&](int id, bool on) {
            if (CVHField* field = FindFieldById(id + k)) field->Enable(on);
        };
        enable(kSumUp, count >= 2 && sel > 0 && sel < count);
        enable(kSumDown, count >= 2 && sel >= 0 && sel < count - 1);
        for (int id : {kSumEdit, kSumCopy, kSumDelete}) enable(id, entry);
    }
}

int CScrRptSummaryEdit::OnSelChange(zEvent*) {
    UpdateButtons();
    return 1;
}

int CScrRptSummaryEdit::OnDoubleClick(zEvent* event) {
    // The event carries the list control's id, so subtracting the base gives the list index. A
    // double-click on the blank row ends in EditEntry, which refuses it.
    if (event) EditEntry(static_cast<int>(event->id) - kSumList);
    return 1;
}

int CScrRptSummaryEdit::OnButton(zEvent* event) {
    if (!event) return 1;
    const int id = static_cast<int>(event->id);
    // Finds both command and list from the id: 2281 is the copy base 2280 plus 1, so it copies in
    // list 1. The commands check the selection themselves and do not rely on the buttons being
    // disabled.
    for (int k : {kVariables, kSubReports}) {
        if (id == kSumAdd + k) Add(k);
        else if (id == kSumEdit + k) EditEntry(k);
        else if (id == kSumCopy + k) Copy(k);
        else if (id == kSumDelete + k) Delete(k);
        else if (id == kSumDeleteAll + k) DeleteAll(k);
        else if (id == kSumUp + k) Move(k, true);
        else if (id == kSumDown + k) Move(k, false);
    }
    return 1;
}

bool CScrRptSummaryEdit::Add(int k) {
    const int count = static_cast<int>(Count(k));
    const int sel = m_lists[k]->GetCurSel();
    // Inserts before the selected entry, or at the end from the blank row. With 3 entries and row
    // 1 selected, the new one lands at 1 and the selection moves to 2, the entry selected before,
    // so repeated adds keep their order.
    const int position = sel >= 0 && sel < count ? sel : count;
    if (k == kVariables) {
        auto variable = m_report.MakeVariable(m_dataSets);
        CScrRptSummaryVarEdit dialog(m_kind, this, *variable, m_dataSets);
        // The new entry joins the list once its dialog is accepted; on cancel it is simply
        // discarded. Moving the pointer does not move the object, so the dialog's reference to it
        // holds until the dialog ends.
        if (!dialog.RunModal()) return false;
        auto& list = m_report.Variables();
        list.insert(list.begin() + position, std::move(variable));
    } else {
        auto sub = m_report.MakeSubReport(m_dataSets);
        if (!sub->Edit(this, nullptr)) return false;
        auto& list = m_report.SubReports();
        list.insert(list.begin() + position, std::move(sub));
    }
    Refresh(k, position + 1);
    return true;
}

bool CScrRptSummaryEdit::EditEntry(int k) {
    const int sel = m_lists[k]->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(Count(k))) return false;
    const auto i = static_cast<std::size_t>(sel);
    bool edited = false;
    if (k == kVariables) {
        CScrRptSummaryVarEdit dialog(m_kind, this, *m_report.Variables()[i], m_dataSets);
        edited = dialog.RunModal();
    } else {
        edited = m_report.SubReports()[i]->Edit(this, nullptr);
    }
    // Rebuilds the rows because the edit may have changed the name shown.
    if (edited) Refresh(k, sel);
    return edited;
}

bool CScrRptSummaryEdit::Copy(int k) {
    const int sel = m_lists[k]->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(Count(k))) return false;
    const auto i = static_cast<std::size_t>(sel);
    if (k == kVariables) {
        auto& list = m_report.Variables();
        // The clone goes directly below its original and becomes the selected row.
        list.insert(list.begin() + sel + 1, list[i]->Clone());
    } else {
        auto& list = m_report.SubReports();
        list.insert(list.begin() + sel + 1, list[i]->Clone());
    }
    Refresh(k, sel + 1);
    return true;
}

bool CScrRptSummaryEdit::Delete(int k) {
    const int sel = m_lists[k]->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(Count(k))) return false;
    if (k == kVariables) m_report.Variables().erase(m_report.Variables().begin() + sel);
    else m_report.SubReports().erase(m_report.SubReports().begin() + sel);
    // Keeping the same row number selects the entry that moved up. After the last of 3 entries is
    // deleted, row 2 is the blank row.
    Refresh(k, sel);
    return true;
}

bool CScrRptSummaryEdit::DeleteAll(int k) {
    SLogAnswer answer = kAnswerNotAsked;
    // A refusal or an empty list returns false with no refresh.
    if (!AnswerIsFirst(AskYesNoId(answer, res::IDS_SCR_RPT_DELETE_ALL, this)) || Count(k) == 0) return false;
    if (k == kVariables) m_report.Variables().clear();
    else m_report.SubReports().clear();
    Refresh(k, 0);
    return true;
}

bool CScrRptSummaryEdit::Move(int k, bool up) {
    const int count = static_cast<int>(Count(k));
    const int sel = m_lists[k]->GetCurSel();
    const int target = up ? sel - 1 : sel + 1;
    // Both ends must be real entries, which also keeps the blank row out of the swap: with 3
    // entries, moving row 2 down gives target 3 and is refused. On success the selection follows
    // the moved entry.
    if (count < 2 || sel < 0 || sel >= count || target < 0 || target >= count) return false;
    if (k == kVariables) SwapEntries(m_report.Variables(), static_cast<std::size_t>(sel), static_cast<std::size_t>(target));
    else SwapEntries(m_report.SubReports(), static_cast<std::size_t>(sel), static_cast<std::size_t>(target));
    Refresh(k, target);
    return true;
}

// Returns the text of all problems that block OK, or empty text if there are none.
CStr CScrRptSummaryEdit::CollectErrors() const {
    std::multimap<std::u16string, CStr> names;
    for (const auto& v : m_report.Variables()) names.emplace(v->name.Str(), v->name);
    CStr duplicates = Duplicates(names, 2680);
    CStr formulas;
    for (const auto& sub : m_report.SubReports()) {
        // Formulas are checked again here against the current variables, because one that passed
        // in its own dialog can fail after a variable was renamed or deleted.
        CSymExpressionContextScrFormula context(m_kind, m_report.Variables(), m_dataSets, nullptr);
        sub->CheckFormula(context, formulas);
    }
    CStr text;
    if (!duplicates.IsEmpty()) text += CStr(2679) + duplicates;
    if (!formulas.IsEmpty()) text += CStr(res::IDS_SUB_FORMULA_FAILS) + formulas;
    return text;
}

CStr CScrRptSummaryEdit::CollectWarnings() const {
    std::multimap<std::u16string, CStr> labels, titles, subLabels;
    // Grouped by label but listed by name, so the user can tell which entries clash: variables V1
    // and V2 with the same label appear as V1 and V2. Two empty labels count as equal too.
    for (const auto& v : m_report.Variables()) labels.emplace(v->label.Str(), v->name);
    for (const auto& s : m_report.SubReports()) {
        titles.emplace(s->GetName().Str(), s->GetName());
        subLabels.emplace(s->label.Str(), s->GetName());
    }
    return Duplicates(labels, 2681) + Duplicates(titles, 2682) + Duplicates(subLabels, 2683);
}

bool CScrRptSummaryEdit::CanOk() {
    CMessageFormDlg::CanOk();
    const CStr errors = CollectErrors();
    if (!errors.IsEmpty()) {
        // Modeless, so the user can keep the list in view while mending the names.
        ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
        ui::Window* parent = main ? main : this;
        // Owned by a member because the modeless window must outlive this call. A further failed
        // OK replaces the previous message.
        m_errors = std::make_unique<CModelessOwner>(new CVHPostErrorDlg(parent, errors, true, 0));
        m_errors->Create(parent);
        return false;
    }
    const CStr warnings = CollectWarnings();
    if (!warnings.IsEmpty()) {
        // Shown modally, after which OK goes through.
        CVHPostErrorDlg dialog(this, warnings + CStr(u"\r\n") + CStr(2699), false, 0);
        dialog.RunModal();
    }
    return true;
}

bool CScrRptSummary::Edit(ui::Window* parent, const SScrDataSetList* dataSets) {
    CScrRptSummaryEdit dialog(m_kind, parent, *this, dataSets);
    return dialog.RunModal();
}
