/*
 * Ties the report list's buttons and list field to changes of the list itself. Most operations
 * follow one path: check the selection, change the list, refill the field, mark the host editor
 * modified and set the buttons again. The refill comes before the button update, since the buttons
 * depend on the selected row. The list field may be absent, in which case the selection counts as
 * -1.
 */
#include "schedule/editors/CScrRptListSubEdit.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Window.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrRpt.h"
#include "schedule/document/CScrRptList.h"
#include "schedule/editors/CScrRptListField.h"

#include <algorithm>

CScrRptListSubEdit::CScrRptListSubEdit(int scriptKind, CVHEditorBase* parent, CScrRptList* list)
    : CSubEditor(parent), m_kind(scriptKind), m_editor(parent), m_list(list) {
    // If the template cannot be loaded, inTemplate answers false for every id, so no button or
    // list is added and m_field stays null.
    const auto layout = ui::DialogTemplate::Load(static_cast<unsigned>(parent ? parent->GetTemplateId() : 0));
    auto inTemplate = [&layout](int id) {
        return layout && std::any_of(layout->items.begin(), layout->items.end(), [id](const ui::DialogItem& item) { return item.id == id; });
    };
    using Handler = int (CScrRptListSubEdit::*)(zEvent*);
    const std::pair<int, Handler> buttons[] = {
        {res::IDC_SCR_RPT_ADD_DATA, &CScrRptListSubEdit::OnAddData},     {res::IDC_SCR_RPT_ADD_SUMMARY, &CScrRptListSubEdit::OnAddSummary},
        {res::IDC_SCR_RPT_ADD_SCRIPT, &CScrRptListSubEdit::OnAddScript}, {res::IDC_SCR_RPT_ADD_LOG, &CScrRptListSubEdit::OnAddLog},
        {res::IDC_SCR_RPT_EDIT, &CScrRptListSubEdit::OnEdit},            {res::IDC_SCR_RPT_DELETE, &CScrRptListSubEdit::OnDelete},
        {res::IDC_SCR_RPT_DELETE_ALL, &CScrRptListSubEdit::OnDeleteAll},
    };
    for (const auto& [id, handler] : buttons)
        if (inTemplate(id)) AddField(new CVHButtonField(id, this, handler));
    if (inTemplate(res::IDC_SCR_RPT_LIST)) {
        m_field = new CScrRptListField(res::IDC_SCR_RPT_LIST, list, true);
        AddField(m_field);
        // Selecting a row only updates the buttons, while a double click takes the same route as
        // the Edit button.
        m_field->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrRptListSubEdit::OnSelChange);
        m_field->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CScrRptListSubEdit::OnEdit);
    }
}

CScrRptListSubEdit* CreateReportListSubEditor(CScrRptList* list, CVHEditorBase* parent) {
    return list && parent ? new CScrRptListSubEdit(list->GetScriptKind(), parent, list) : nullptr;
}

int CScrRptListSubEdit::GetSelection() const { return m_field ? m_field->GetCurSel() : -1; }

void CScrRptListSubEdit::Refresh() {
    if (m_field) m_field->RefreshKeepingPosition();
}

void CScrRptListSubEdit::MarkModified() {
    if (m_editor) m_editor->SetModified(true);
}

void CScrRptListSubEdit::UpdateButtons() {
    const int selection = GetSelection();
    // The empty last row has an index equal to the report count and counts as no report, which
    // disables both buttons.
    const CScrRpt* report = selection >= 0 && m_list ? m_list->GetAt(static_cast<std::size_t>(selection)) : nullptr;
    for (CVHField* field : GetFields()) {
        if (field->GetControlId() == res::IDC_SCR_RPT_DELETE) field->Enable(report != nullptr);
        if (field->GetControlId() == res::IDC_SCR_RPT_EDIT) field->Enable(report && report->HasEditor());
    }
}

bool CScrRptListSubEdit::AddOfKind(int kind) {
    std::unique_ptr<CScrRpt> report = MakeScrRpt(kind, m_kind);
    return report && InsertNewReport(std::move(report));
}

// Takes ownership of the report; on any refusal it is destroyed and the list stays unchanged. A
// list kept verbatim is refused before a dialog opens.
bool CScrRptListSubEdit::InsertNewReport(std::unique_ptr<CScrRpt> report) {
    if (!m_list || !report || m_list->IsKeptVerbatim()) return false;
    const int selection = GetSelection();
    // With 3 reports, row 1 selected puts the new one at 1 and shifts the old one to 2; the empty
    // row 3, or no selection, appends at 3.
    const std::size_t position =
        selection >= 0 && selection < m_list->GetCount() ? static_cast<std::size_t>(selection) : m_list->GetCount();
    // The dialog runs before the insertion, so cancelling it needs no removal. Reports without an
    // editor go in directly.
    if (report->HasEditor() && !report->Edit(m_editor ? m_editor->GetWindow() : nullptr, m_list->GetDataSetList())) return false;
    m_list->InsertAt(std::move(report), position);
    Refresh();
    MarkModified();
    UpdateButtons();
    return true;
}

bool CScrRptListSubEdit::EditSelected() {
    if (!m_list) return false;
    const int selection = GetSelection();
    CScrRpt* report = selection >= 0 ? m_list->GetAt(static_cast<std::size_t>(selection)) : nullptr;
    // Not a report (the empty last row, or nothing): a new data report, as the add button.
    if (!report) return AddOfKind(CScrRpt::kData);
    // A report without an editor, or a dialog not confirmed, ends here, before the editor is
    // marked modified.
    if (!report->HasEditor() || !report->Edit(m_editor ? m_editor->GetWindow() : nullptr, m_list->GetDataSetList())) return false;
    Refresh();
    MarkModified();
    return true;
}

bool CScrRptListSubEdit::DeleteSelected() {
    const int selection = GetSelection();
    // The upper bound is the number of reports, not rows, so the empty last row cannot be deleted.
    if (!m_list || selection < 0 || selection >= m_list->GetCount()) return false;
    m_list->RemoveAt(static_cast<std::size_t>(selection));
    Refresh();
    MarkModified();
    UpdateButtons();
    return true;
}

bool CScrRptListSubEdit::DeleteAll() {
    if (!m_list) return false;
    ui::Window* owner = m_editor ? m_editor->GetWindow() : nullptr;
    const CStr question(res::IDS_SCR_RPT_DELETE_ALL);
    // Any answer but Yes leaves the list as it is; without a host window the box opens with no
    // owner.
    if (ui::MessageBox(owner ? owner->GetHandle() : 0, question.Str(), u"", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    m_list->Clear();
    Refresh();
    MarkModified();
    UpdateButtons();
    return true;
}

bool CScrRptListSubEdit::MoveReport(bool up, int index) {
    if (!m_list) return false;
    const int count = m_list->GetCount();
    // Both ends of the swap must be reports: with 3 of them, moving index 2 down gives target 3,
    // the empty row, and is refused.
    const int target = up ? index - 1 : index + 1;
    if (index < 0 || index >= count || target < 0 || target >= count) return false;
    m_list->Swap(static_cast<std::size_t>(index), static_cast<std::size_t>(target));
    Refresh();
    // Refresh keeps the old row number, so the selection has to be set to follow the moved report.
    // This comes before UpdateButtons, which reads it.
    if (m_field) m_field->SetCurSel(target, true);
    MarkModified();
    UpdateButtons();
    return true;
}

void CScrRptListSubEdit::InsertCopies(const CScrRptList& other) {
    if (!m_list || m_list->IsKeptVerbatim()) return;
    const int selection = GetSelection();
    const std::size_t position =
        selection >= 0 && selection < m_list->GetCount() ? static_cast<std::size_t>(selection) : m_list->GetCount();
    // Adding i keeps the source order: two copies inserted at 1 land at 1 and 2, while a fixed
    // position would reverse them. No report editor opens for copies.
    for (std::size_t i = 0; i < other.GetCount(); ++i) m_list->InsertAt(other.GetAt(i)->Clone(), position + i);
    Refresh();
    MarkModified();
}
