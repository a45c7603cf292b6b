/*
 * Makes a grid control an editor field and passes its events to an optional listener that fills,
 * stores and checks the table. Focus, click and selection messages lead to SelectFocusCell, which
 * keeps m_FocusCell in step with the grid. An edited text passes through ValidateEdit: the cell's
 * check, the listener's store, the table's check, then the commit. Grid positions count the
 * heading row and column and the listener's do not, so grid cell (3, 2) is the listener's (2, 1).
 */
#include "editor/grid/CVHGridField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/grid/CVHBaseColumnInfo.h"
#include "editor/grid/CVHBaseGridCell.h"
#include "editor/grid/CVHGridSubEditor.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CVHGridField::CVHGridField() : CVHField(0) {}

CVHGridField::CVHGridField(int controlId, CVHGridSubEditor* listener) : CVHField(controlId), m_pListener(listener) {}

CVHGridField::~CVHGridField() = default;

const ui::MessageMap* CVHGridField::Map() {
    // The map continues with the plain window's map, so handlers that need the grid's default
    // behaviour call DefWindowProc themselves.
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_SETFOCUS, &CVHGridField::OnFocusIn),
        ui::OnMessage(ui::WM_KILLFOCUS, &CVHGridField::OnFocusOut),
        ui::OnMessage(ui::WM_LBUTTONDOWN, &CVHGridField::OnLButtonDown),
        ui::OnMessage(ui::WM_RBUTTONDOWN, &CVHGridField::OnRButtonDown),
        ui::OnMessage(ui::WM_COMMAND, &CVHGridField::OnCommand),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_NOTIFY, &CVHGridField::OnReflectedNotify),
    });
    return &map;
}

ui::CellId CVHGridField::SelectFocusCell(int row, int column) {
    SetFocusCell(row, column);
    // The grid's answer is remembered, not the request, so m_FocusCell may be invalid afterwards
    // and callers get that value back.
    m_FocusCell = GetFocusCell();
    if (IsValidCell(m_FocusCell)) {
        const auto [r, c] = m_FocusCell;
        EnsureVisible(r, c);
        const unsigned state = GetItemState(r, c);
        if (HasFocus()) {
            if (!(state & ui::kCellFocused)) SetItemState(r, c, state | ui::kCellFocused);
            RedrawCell(r, c);
            ShowColumnHint(c);
        } else {
            // Without the input focus the cell is still remembered and scrolled into view, but it
            // is not drawn as focused and no hint is shown.
            SetItemState(r, c, state & ~ui::kCellFocused);
            RedrawCell(r, c);
        }
        if (m_pListener) m_pListener->UpdateRowButtons(true);
    } else if (m_pListener) {
        m_pListener->UpdateRowButtons(false);
    }
    return m_FocusCell;
}

// Row and column fall back to the home position separately: with home row 1, (-1, 3) selects (1,
// 3).
ui::CellId CVHGridField::SelectFocusCellOrHome(int row, int column) {
    return SelectFocusCell(row == -1 ? m_nHomeRow : row, column == -1 ? m_nHomeColumn : column);
}

// A remembered cell that is still valid is given back to the grid and the home stays as it was.
// Only when it is invalid is a new cell chosen, which then also becomes the home.
void CVHGridField::UpdateFocusCell() {
    if (IsValidCell(m_FocusCell)) {
        SetFocusCell(m_FocusCell.row, m_FocusCell.column);
        return;
    }
    m_FocusCell = GetTopLeftNonFixedCell();
    if (!IsValidCell(m_FocusCell)) {
        // An empty table still has a home: the first row and the focus start column it will get.
        const int start = GetFocusStartColumn();
        // With one fixed row and focus start column 2 this gives (1, 2), although that cell does
        // not exist yet. A negative start column falls back to the first column that is not fixed.
        m_FocusCell = {GetFixedRowCount(), start >= 0 ? start : GetFixedColumnCount()};
    }
    m_nHomeColumn = m_FocusCell.column;
    m_nHomeRow = m_FocusCell.row;
    if (IsValidCell(m_FocusCell) && m_pListener) {
        SetFocusCell(m_FocusCell.row, m_FocusCell.column);
        m_pListener->UpdateRowButtons(true);
    } else if (m_pListener) {
        m_pListener->UpdateRowButtons(false);
    }
}

// A valid result clears the error; an invalid one sets it only with markInvalid, and otherwise the
// earlier mark stays. The background then follows the resulting error, unless the cell keeps its
// own colours.
void CVHGridField::MarkCell(int row, int column, bool valid, bool markInvalid) {
    ui::GridCell* cell = GetCell(row, column);
    if (!cell) return;
    if (valid) cell->error = 0;
    else if (markInvalid) cell->error = 1;
    if (auto* own = dynamic_cast<CVHBaseGridCell*>(cell); own && !own->m_bKeepsOwnColours) {
        if (own->error) own->background = kGridErrorColour;
        else own->background = (own->state & ui::kCellReadOnly) ? GridReadOnlyColour() : kGridWhite;
    }
    RedrawCell(row, column);
    // The update scans the table until it finds an error, so code that marks many cells can set
    // m_bDeferErrorMark and call UpdateErrorMark once at the end.
    if (!m_bDeferErrorMark) UpdateErrorMark();
}

void CVHGridField::UpdateErrorMark() {
    if (!IsValid(0, 0)) return;
    if (HasCellErrors()) {
        SetItemText(0, 0, u"X");
        SetItemFgColour(0, 0, kGridErrorColour);
    } else {
        SetItemText(0, 0, u"");
        SetItemFgColour(0, 0, ui::kDefaultColour);
    }
    RedrawCell(0, 0);
}

bool CVHGridField::HasCellErrors() const {
    const int rows = GetRowCount(), columns = GetColumnCount();
    // Starting at 1 leaves out the heading row and column, and with them the corner cell that
    // shows the result.
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < columns; ++c)
            if (const ui::GridCell* cell = GetCell(r, c); cell && cell->error) return true;
    return false;
}

void CVHGridField::ShowColumnHint(int column) {
    if (!m_pEditor) return;
    CStr hint;
    // A column without a description gives an empty hint, which replaces the message of the column
    // before.
    if (const CVHBaseColumnInfo* info = FindColumnInfo(column)) info->GetHint(hint);
    m_pEditor->ShowFieldMessage(hint);
}

// Takes ownership of the description. Null removes the column's present one, and the cells are
// then told that the column has no format.
void CVHGridField::SetColumnInfo(int column, CVHBaseColumnInfo* info) {
    std::unique_ptr<CVHBaseColumnInfo> owned(info);
    auto old = std::find_if(m_Columns.begin(), m_Columns.end(), [column](const auto& c) { return c->GetColumn() == column; });
    if (old != m_Columns.end()) {
        // The cells point into the old description: give them the new one before it goes.
        for (int r = 0; r < GetRowCount(); ++r)
            if (auto* cell = dynamic_cast<CVHBaseGridCell*>(GetCell(r, column))) cell->ApplyFormat(owned.get());
        m_Columns.erase(old);
    }
    if (owned) m_Columns.push_back(std::move(owned));
}

bool CVHGridField::DeleteColumn(int column) {
    if (column < 0 || column >= GetColumnCount()) return false;
    // The description is dropped only after the grid has removed the column, so a refused deletion
    // leaves both in place.
    if (!ui::Grid::DeleteColumn(column)) return false;
    auto it = std::find_if(m_Columns.begin(), m_Columns.end(), [column](const auto& c) { return c->GetColumn() == column; });
    if (it != m_Columns.end()) m_Columns.erase(it);
    return true;
}

CVHBaseColumnInfo* CVHGridField::FindColumnInfo(int column) const {
    for (const auto& info : m_Columns)
        if (info->GetColumn() == column) return info.get();
    return nullptr;
}

const SNumericFormat* CVHGridField::GetColumnFormat(int column) const {
    const CVHBaseColumnInfo* info = FindColumnInfo(column);
    return info ? info->GetFormat() : nullptr;
}

bool CVHGridField::ReplaceCell(int row, int column, std::unique_ptr<ui::GridCell>& cell) {
    return ui::Grid::ReplaceCell(row, column, cell);
}

bool CVHGridField::MakeCheckCell(int row, int column, bool checked) {
    const ui::GridCell* old = GetCell(row, column);
    if (!old) return false;
    auto check = std::make_unique<ui::GridCheckCell>();
    check->CopyProperties(*old);
    // Overrides the background just copied, so an error or read-only colour of the old cell does
    // not carry over.
    check->background = static_cast<long>(GetDefaultBkColour());
    check->checked = checked;
    // ReplaceCell takes a reference to a base-class pointer, to which the derived unique_ptr
    // cannot bind.
    std::unique_ptr<ui::GridCell> cell = std::move(check);
    return ui::Grid::ReplaceCell(row, column, cell);
}

// Cells that are not CVHBaseGridCell, or do not exist, are passed over silently.
void CVHGridField::SetCellSetting(int row, int column, std::uint32_t value) {
    if (auto* cell = dynamic_cast<CVHBaseGridCell*>(GetCell(row, column))) cell->setting = value;
}

void CVHGridField::RefreshColumns() {
    // Drawing is off while the cells and headings change and comes back with one repaint at the
    // end.
    SetRedraw(false);
    for (const auto& info : m_Columns) {
        const int c = info->GetColumn();
        // A description may name a column the grid does not have at present.
        if (c < 0 || c >= GetColumnCount()) continue;
        for (int r = 0; r < GetRowCount(); ++r)
            if (auto* cell = dynamic_cast<CVHBaseGridCell*>(GetCell(r, c))) cell->Reformat();
        CStr heading;
        info->GetHeading(heading);
        SetItemText(0, c, heading.Str());
    }
    SetRedraw(true, true);
    // Only while this field has the focus, so that another field's message is not overwritten.
    if (m_pEditor && m_pEditor->GetFocusedField() == this) ShowColumnHint(m_FocusCell.column);
}

bool CVHGridField::ValidateEditedCell(int row, int column, const CStr& text) {
    return m_pListener ? m_pListener->ValidateCell(row - 1, column - 1, text) : true;
}

void CVHGridField::OnGridSelectionChanged() {
    if (m_pListener) m_pListener->OnSelectionChanged();
}

void CVHGridField::OnEditorTextChanged(int, int) { NotifyModified(); }

bool CVHGridField::ValidateEdit(int row, int column, std::u16string_view text) {
    // Heading rows hold no table data and are accepted unchecked.
    if (row < GetFixedRowCount()) return true;
    ui::GridCell* cell = GetCell(row, column);
    auto* own = dynamic_cast<CVHBaseGridCell*>(cell);
    bool ok = own ? own->ValidateText(CStr(text)) : (cell ? cell->CheckText(text) : true);
    MarkCell(row, column, ok, true);
    if (ok && m_pListener && cell) {
        // Reformatting comes before the store, which takes the cell's text, so the table gets the
        // text in the column's format rather than as typed.
        if (own) own->Reformat();
        m_pListener->StoreCell(row - 1, column - 1, CStr(cell->text));
        // The table's own check, which marks the cell as well.
        ok = m_pListener->CheckCell(row - 1, column - 1);
        // The commit needs both checks to pass, whereas NotifyModified below also runs for a
        // refused text and reports its error.
        if (ok) CommitChange();
    }
    NotifyModified();
    return ok;
}

void CVHGridField::OnEndEdit(int, int) {}

// Attaching again is harmless to the contents: an existing control answers true before the table
// is filled a second time.
bool CVHGridField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHField::AttachEditor(editor)) return false;
    // The base call has to come first, because m_pEditor is used from here on.
    ui::Window* window = m_pEditor->GetWindow();
    if (m_nControlId == 0 || !window->GetDlgItemHandle(m_nControlId)) return false;
    if (!SubclassDlgItem(m_nControlId, window)) return false;
    ApplyRememberedState();
    if (m_pListener) {
        // The listener is called only once the control is subclassed, as it works on a live grid;
        // the setup precedes the rows.
        m_pListener->InitGrid();
        m_pListener->FillGrid();
    }
    return true;
}

ui::Window* CVHGridField::GetWnd() const { return Exists() ? const_cast<CVHGridField*>(this) : nullptr; }

void CVHGridField::NotifyModified() {
    if (!m_pEditor) return;
    m_pEditor->SetModified(true);
    // The whole table decides, so correcting one cell does not clear the field's error while
    // another cell is still wrong.
    if (HasCellErrors()) m_pEditor->OnFieldErrorRaised(this);
    else m_pEditor->OnFieldErrorCleared(this);
}

void CVHGridField::OnUnitSelectionChanged() {
    if (!Exists()) return;
    // A listener that handles unit changes itself is left to do so; otherwise the cells, headings
    // and hint are refreshed here.
    if (!m_pListener || !m_pListener->HandlesUnitChanges()) RefreshColumns();
}

ui::LResult CVHGridField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    // The remembered cell comes first, then the grid's own focus cell, and last the one
    // UpdateFocusCell picks. In an empty table none is valid and nothing is selected.
    if (!IsValidCell(m_FocusCell)) {
        m_FocusCell = GetFocusCell();
        if (!IsValidCell(m_FocusCell)) UpdateFocusCell();
    }
    if (IsValidCell(m_FocusCell)) SelectFocusCell(m_FocusCell.row, m_FocusCell.column);
    return 0;
}

ui::LResult CVHGridField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    OnKillFocus(static_cast<ui::HWND>(next));
    if (IsValidCell(m_FocusCell)) {
        if (m_pListener) m_pListener->UpdateRowButtons(true);
        const auto [r, c] = m_FocusCell;
        // Only the drawn focus goes; m_FocusCell is kept, so OnFocusIn can return to the same
        // cell.
        SetItemState(r, c, GetItemState(r, c) & ~ui::kCellFocused);
        RedrawCell(r, c);
    } else if (m_pListener) {
        m_pListener->UpdateRowButtons(false);
    }
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    return 0;
}

ui::LResult CVHGridField::OnLButtonDown(ui::WParam flags, ui::LParam point) {
    // A click on a field that is not editable is swallowed, so the grid neither moves its focus
    // nor toggles a check cell.
    if (!IsEditable()) return 0;
    DefWindowProc(ui::WM_LBUTTONDOWN, flags, point);
    // The default handling may run other code, so the control is checked again before its cells
    // are used.
    if (!Exists()) return 0;
    // The default handling moved the grid's focus to the cell clicked, unless it was fixed.
    const ui::CellId at = GetFocusCell();
    if (IsValidCell(at) && !(GetItemState(at.row, at.column) & ui::kCellReadOnly)) {
        SelectFocusCell(at.row, at.column);
        // A click toggles a check cell: the table stores it as "1" or "0".
        const ui::GridCell* cell = GetCell(at.row, at.column);
        if (cell && cell->Kind() == ui::GridCellKind::Check && m_pListener && at.row >= GetFixedRowCount()) {
            // Read after the default handling, so this is the new state of the check box.
            const bool checked = static_cast<const ui::GridCheckCell*>(cell)->checked;
            m_pListener->StoreCell(at.row - 1, at.column - 1, checked ? CStr(u"1") : CStr(u"0"));
            NotifyModified();
        }
    }
    return 0;
}

ui::LResult CVHGridField::OnRButtonDown(ui::WParam flags, ui::LParam point) {
    if (!IsEditable()) return 0;
    // The listener hears of the click before the grid's default handling. The casts to short keep
    // the sign of the coordinates: a low word of 0xFFFF is x = -1.
    if (m_pListener)
        m_pListener->OnRightButtonDown(static_cast<unsigned>(flags), static_cast<short>(ui::LoWord(static_cast<std::uintptr_t>(point))),
                                       static_cast<short>(ui::HiWord(static_cast<std::uintptr_t>(point))));
    return DefWindowProc(ui::WM_RBUTTONDOWN, flags, point);
}

ui::LResult CVHGridField::OnCommand(ui::WParam command, ui::LParam) {
    // The low word of a WM_COMMAND parameter is the command's id; the notification code in the
    // high word is not passed on.
    if (m_pListener) m_pListener->OnGridCommand(ui::LoWord(static_cast<std::uintptr_t>(command)));
    return 0;
}

std::optional<ui::LResult> CVHGridField::OnReflectedNotify(ui::WParam, ui::LParam lParam) {
    const auto* notify = reinterpret_cast<const ui::GridNotify*>(lParam);
    // An empty result marks the notification as not handled here.
    if (!notify || notify->code != ui::kGridSelectionChanged) return std::nullopt;
    if (IsValid(notify->row, notify->column)) {
        // Runs before the cell is looked up, because it brings m_FocusCell up to date for the
        // lines below.
        SelectFocusCell(notify->row, notify->column);
        const ui::GridCell* cell = GetCell(m_FocusCell.row, m_FocusCell.column);
        if (cell && cell->Kind() == ui::GridCellKind::Combo && m_pListener)
            m_pListener->OnComboCellFocused(m_FocusCell.row - 1, m_FocusCell.column - 1);
        OnGridSelectionChanged();
    }
    // Outside the validity check: a position without a described column clears the hint.
    ShowColumnHint(notify->column);
    return 0;
}
