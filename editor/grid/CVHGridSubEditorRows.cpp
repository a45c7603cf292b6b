// The grid sub-editor's row buttons and the row operations they run.
#include "editor/grid/CVHGridSubEditor.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Messages.h"
#include "resources/ids/EditorGrid.h"

#include <utility>

// Read-only outranks the focus and switches all four buttons off. Otherwise adding needs room
// below m_nMaxRows and deleting needs more than m_nMinRows rows: with a minimum of 1, a single row
// cannot be deleted.
void CVHGridSubEditor::UpdateRowButtons(bool focusValid) {
    if (CVHEditorBase* editor = GetParentEditor()) editor->OnGridFocusChanged(focusValid);
    auto enable = [](CVHButtonField* button, bool on) {
        if (button) button->Enable(on);
    };
    const int rows = GetDataRowCount();
    if (m_bReadOnly) {
        for (CVHButtonField* b : {m_pInsert, m_pDelete, m_pAppend, m_pDeleteAll}) enable(b, false);
    } else if (focusValid) {
        const bool canAdd = m_nMaxRows <= 0 || rows < m_nMaxRows;
        enable(m_pInsert, canAdd);
        enable(m_pAppend, canAdd);
        enable(m_pDelete, rows > m_nMinRows);
        // Delete-all is switched on only here and off only for a read-only table or for an empty
        // one without valid focus. In the remaining cases it keeps its state, so it stays usable
        // when the focus leaves a filled table.
        if (rows > 0) enable(m_pDeleteAll, true);
    } else {
        enable(m_pInsert, false);
        enable(m_pDelete, false);
        enable(m_pAppend, false);
        if (rows == 0) enable(m_pDeleteAll, false);
    }
}

CVHButtonField* CVHGridSubEditor::BindButton(int id, int (CVHGridSubEditor::*handler)(zEvent*)) {
    if (id == 0) return nullptr;
    CVHEditorBase* editor = GetParentEditor();
    if (!editor) return nullptr;
    // A button field the editor already has for this id is reused; a new one is added only when
    // there is none.
    auto* button = dynamic_cast<CVHButtonField*>(editor->FindFieldById(id));
    if (!button) button = editor->AddButtonField(id);
    if (!button) return nullptr;
    // The id is both ends of the range, so the handler hears this button's clicks and no other
    // id's.
    button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                         static_cast<std::uint32_t>(id), handler);
    // Attaching depends on the editor's window; before that exists the button is only subscribed.
    if (editor->GetWindow()) button->AttachEditor(editor);
    return button;
}

void CVHGridSubEditor::BindRowButtons(int insertId, int deleteId, int deleteAllId, int appendId) {
    m_pInsert = BindButton(insertId, &CVHGridSubEditor::OnInsertRow);
    m_pDelete = BindButton(deleteId, &CVHGridSubEditor::OnDeleteRow);
    m_pDeleteAll = BindButton(deleteAllId, &CVHGridSubEditor::OnDeleteAllRows);
    m_pAppend = BindButton(appendId, &CVHGridSubEditor::OnAddRow);
    // Starts without a valid focus, so insert, delete and append are off until the grid reports
    // one.
    UpdateRowButtons(false);
}

void CVHGridSubEditor::ConnectRowButtons(bool connect) {
    const std::pair<CVHButtonField*, int (CVHGridSubEditor::*)(zEvent*)> buttons[] = {
        {m_pInsert, &CVHGridSubEditor::OnInsertRow},
        {m_pDelete, &CVHGridSubEditor::OnDeleteRow},
        {m_pDeleteAll, &CVHGridSubEditor::OnDeleteAllRows},
        {m_pAppend, &CVHGridSubEditor::OnAddRow},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        // Taken from the button itself, so the range equals the one BindButton subscribed with and
        // the removal below can find it.
        const auto id = static_cast<std::uint32_t>(button->GetControlId());
        if (connect) button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, id, id, handler);
        else
            button->GetClickedServer().RemoveMatching(ConstructEventSubscription(this, CEventServer::EV_CLICK, id, id, {}));
    }
}

// Insert and delete act on the focus row, so they call this before reading it. The grid must
// exist; both check HasGridWindow first.
void CVHGridSubEditor::FocusHomeWhenInvalid() {
    CVHGridField& g = *m_pGrid;
    if (!g.IsValid(g.GetFocusCell().row, g.GetFocusCell().column)) g.SelectFocusCell(g.GetHomeRow(), g.GetHomeColumn());
}

void CVHGridSubEditor::FinishRowOperation(bool scrollToBottom) {
    CVHGridField& g = *m_pGrid;
    if (!g.HasFocus()) g.SetFocus();
    // Names the window's own repaint, because CVHGridField brings in the field's Invalidate under
    // the same name.
    g.ui::Window::Invalidate();
    // Commits whether or not the rows passed validation; callers must have finished their changes
    // to the cells by now.
    g.CommitChange();
    if (scrollToBottom) g.SendMessage(ui::WM_VSCROLL, ui::SB_BOTTOM, 0);
}

int CVHGridSubEditor::OnAddRow(zEvent*) {
    if (!HasGridWindow()) return 1;
    if (m_nMaxRows > 0 && GetDataRowCount() >= m_nMaxRows) return 1;
    if (!AppendRow()) return 1;
    WriteRowNumbers();
    const int last = GetDataRowCount() - 1;
    // The focus moves only to a row that passes; a new row whose empty cells are refused is marked
    // and leaves the focus where it was. With 4 data rows after the append, last is 3 and the
    // focus goes to grid row 4.
    if (ValidateRow(last)) m_pGrid->SelectFocusCell(last + 1, FocusGridColumn());
    FinishRowOperation(true);
    return 1;
}

int CVHGridSubEditor::OnInsertRow(zEvent*) {
    if (!HasGridWindow()) return 1;
    if (m_nMaxRows > 0 && GetDataRowCount() >= m_nMaxRows) return 1;
    CVHGridField& g = *m_pGrid;
    FocusHomeWhenInvalid();
    // The new row takes the place of the focus row: grid row 3 is data row 2, and InsertRow turns
    // that back into grid row 3. A focus in the heading row gives -1 and ends the operation.
    const int row = g.GetFocusCell().row - 1;
    if (row < 0 || !InsertRow(row)) return 1;
    WriteRowNumbers();
    if (ValidateRow(row)) g.SelectFocusCell(row + 1, FocusGridColumn());
    FinishRowOperation(false);
    return 1;
}

int CVHGridSubEditor::OnDeleteRow(zEvent*) {
    if (!HasGridWindow()) return 1;
    if (GetDataRowCount() <= m_nMinRows) return 1;
    CVHGridField& g = *m_pGrid;
    FocusHomeWhenInvalid();
    int row = g.GetFocusCell().row - 1;
    if (row < 0 || !DeleteRow(row)) return 1;
    const int rows = GetDataRowCount();
    if (rows == 0) {
        // The table is empty now: nothing to renumber or focus, but the deletion must reach
        // the record like any other, or it is lost without a save question.
        g.CommitChange();
        return 1;
    }
    // After the last row is deleted the focus goes to the new last one: deleting data row 4 of 5
    // leaves 4 rows, so row becomes 3.
    if (row >= rows) row = rows - 1;
    WriteRowNumbers();
    const bool ok = ValidateAllRows();
    g.UpdateErrorMark();
    if (ok) {
        // The plain +1 suits this call: a focus column of -2 becomes -1, which
        // SelectFocusCellOrHome reads as the home column.
        g.SelectFocusCellOrHome(row + 1, m_nFocusColumn + 1);
        if (CVHEditorBase* editor = GetParentEditor()) editor->OnFieldErrorCleared(&g);
    }
    FinishRowOperation(false);
    return 1;
}

int CVHGridSubEditor::OnDeleteAllRows(zEvent*) {
    if (!HasGridWindow()) return 1;
    CVHEditorBase* editor = GetParentEditor();
    SLogAnswer answer = kAnswerNotAsked;
    AskYesNoId(answer, res::IDS_GRID_DELETE_ALL_ROWS, editor ? editor->GetWindow() : nullptr, 2);
    // Only the second answer stops the deletion; any other value of answer goes on.
    if (AnswerIsSecond(answer)) return 1;
    CVHGridField& g = *m_pGrid;
    // Moves the focus to the home row while the rows still exist, before ClearRows takes them
    // away.
    g.SelectFocusCell(g.GetHomeRow(), FocusGridColumn());
    ClearRows();
    g.CommitChange();
    // ClearRows can be overridden and may leave rows behind; only then does the grid take the
    // keyboard focus.
    if (GetDataRowCount() > 0 && !g.HasFocus()) g.SetFocus();
    return 1;
}
