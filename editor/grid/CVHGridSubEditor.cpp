/*
 * Builds a table on top of a grid field and keeps its cells numbered, checked and locked or
 * unlocked. Unless a parameter is called gridColumn, rows and columns are data indexes from 0, and
 * 1 is added to reach the grid's own, since grid row 0 holds the headings and grid column 0 the
 * row numbers. Columns added before the grid has a window wait in m_PendingColumns until InitGrid
 * adds them for real. Checking runs from ValidateAllRows through ValidateRow to CheckCell, which
 * reads m_bReadOnly, so that flag has to be set before a check starts.
 */
#include "editor/grid/CVHGridSubEditor.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/grid/CVHBaseColumnInfo.h"
#include "editor/grid/CVHBaseGridCell.h"
#include "editor/grid/CVHGridField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"

#include <algorithm>

#include <boost/format.hpp>

namespace {
constexpr unsigned kCornerFormat = ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE;   // 0x25
constexpr unsigned kHeadingFormat = ui::DT_CENTER | ui::DT_WORDBREAK | ui::DT_EDITCONTROL; // 0x2011
} // namespace

CVHGridSubEditor::CVHGridSubEditor(CVHFieldContainerBase* parent, int gridId) : CSubEditor(parent) {
    m_pGrid = dynamic_cast<CVHGridField*>(AddField(new CVHGridField(gridId, this)));
}

CVHGridSubEditor::~CVHGridSubEditor() = default;

bool CVHGridSubEditor::HasGridWindow() const { return m_pGrid && m_pGrid->Exists(); }

// Climbs out of nested sub-editors to the first container that is not one; the answer is null when
// that container is no editor, so callers test it.
CVHEditorBase* CVHGridSubEditor::GetParentEditor() const {
    CVHFieldContainerBase* parent = GetParent();
    while (auto* sub = dynamic_cast<CSubEditor*>(parent)) parent = sub->GetParent();
    return dynamic_cast<CVHEditorBase*>(parent);
}

int CVHGridSubEditor::GetDataRowCount() const {
    return HasGridWindow() ? std::max(0, m_pGrid->GetRowCount() - m_pGrid->GetFixedRowCount()) : 0;
}

// Without a window the waiting columns are counted, so SetFocusColumn can already accept them
// before InitGrid has run.
int CVHGridSubEditor::GetDataColumnCount() const {
    if (!HasGridWindow()) return static_cast<int>(m_PendingColumns.size());
    return std::max(0, m_pGrid->GetColumnCount() - m_pGrid->GetFixedColumnCount());
}

int CVHGridSubEditor::FocusGridColumn() const {
    // -2 selects the grid's home column, which is a grid index already and gets no +1. Any other
    // value is a data index: 2 gives grid column 3, and the default -1 gives grid column 0.
    return m_nFocusColumn == -2 ? m_pGrid->GetHomeColumn() : m_nFocusColumn + 1;
}

void CVHGridSubEditor::EnableAllFields() {
    m_bDisabled = false;
    // The grid's editable state is set before SetReadOnly, which reads it back through IsEditable
    // to lock or unlock the columns. The buttons come last because UpdateRowButtons looks at
    // m_bReadOnly.
    if (m_pGrid) m_pGrid->SetEditable(true);
    SetReadOnly(false);
    UpdateRowButtons(true);
}

void CVHGridSubEditor::DisableAllFields() {
    m_bDisabled = true;
    if (m_pGrid) m_pGrid->SetEditable(false);
    SetReadOnly(true);
    UpdateRowButtons(true);
}

void CVHGridSubEditor::SetReadOnlyMode(bool readOnly) {
    m_bDisabled = readOnly;
    if (m_pGrid) m_pGrid->SetEditable(!readOnly);
    SetReadOnly(readOnly);
    UpdateRowButtons(true);
}

// Needs a grid field that already has its window: m_pGrid is used unchecked, and without a window
// AddColumn would append to m_PendingColumns while the loop below walks it.
void CVHGridSubEditor::InitGrid() {
    CVHGridField& g = *m_pGrid;
    g.SendMessage(ui::WM_SETFONT, static_cast<ui::WParam>(CreateDialogFont()), 1);
    g.SetRowCount(1);
    g.SetColumnCount(1);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    // Measured after the dialog font is set, so that the unit fits the text drawn later. The lower
    // bound of 1 keeps every width computed from it from collapsing to 0.
    m_nWidthUnit = std::max(1, g.GetTextExtent(0, 0, u"X").cx);
    g.SetColumnWidth(0, m_nWidthUnit);
    g.UpdateErrorMark();
    g.SetItemFormat(0, 0, kCornerFormat);
    g.SetHandleTabKey(true);
    // Columns a table editor declared before the grid had a window.
    for (const SPendingColumn& column : m_PendingColumns) AddColumn(column.heading, column.width, column.hint);
    m_PendingColumns.clear();
}

// Both paths answer the same kind of index. A waiting column's place in the list is the data index
// it gets when InitGrid replays the list in order; with a window, a grid of 3 columns (row numbers
// and 2 data columns) puts the new one at grid column 3 and answers 2.
int CVHGridSubEditor::AddColumn(const CStr& heading, int widthUnits, const CStr& hint) {
    if (!HasGridWindow()) {
        m_PendingColumns.push_back({heading, widthUnits, hint});
        return static_cast<int>(m_PendingColumns.size()) - 1;
    }
    CVHGridField& g = *m_pGrid;
    const int c = g.GetColumnCount();
    g.SetColumnCount(c + 1);
    g.SetColumnWidth(c, widthUnits * m_nWidthUnit);
    g.SetItemFormat(0, c, kHeadingFormat);
    g.SetItemText(0, c, heading.Str());
    // Only a column with a hint gets a description here; for the others FindColumnInfo has nothing
    // from this call to find.
    if (!hint.IsEmpty()) g.SetColumnInfo(c, new CVHBaseColumnInfo(c, heading, hint));
    return c - 1;
}

// Takes a grid column, so 0 is the row-number column. The width is in units of the measured "X",
// not in pixels.
bool CVHGridSubEditor::SetColumnWidth(int gridColumn, int units) {
    if (!m_pGrid || gridColumn < 0 || gridColumn >= m_pGrid->GetColumnCount() || units < 0) return false;
    return m_pGrid->SetColumnWidth(gridColumn, units * m_nWidthUnit);
}

void CVHGridSubEditor::AddRows(int count) {
    if (!HasGridWindow()) return;
    // With a limit of 10 and 8 rows present, a count of 5 becomes 2. In a full table the count
    // drops to 0 or below and the loop adds nothing.
    if (m_nMaxRows > 0) count = std::min(count, m_nMaxRows - GetDataRowCount());
    // Goes straight to the grid, so a table editor's own InsertRow or AppendRow is not run for
    // these rows.
    for (int i = 0; i < count; ++i) m_pGrid->InsertRow(u"", -1);
    WriteRowNumbers();
}

void CVHGridSubEditor::SetCellCheck(int row, int column, bool checked) {
    if (!HasGridWindow() || row < 0) return;
    if (row >= GetDataRowCount()) {
        // Appends until the row exists or m_nMaxRows is reached, so the row may still be absent
        // afterwards. The break is needed because a refused insert leaves the count unchanged and
        // the loop would not end.
        while (row >= GetDataRowCount() && (m_nMaxRows <= 0 || GetDataRowCount() < m_nMaxRows))
            if (m_pGrid->InsertRow(u"", -1) < 0) break;
        WriteRowNumbers();
    }
    ui::GridCell* cell = m_pGrid->GetCell(row + 1, column + 1);
    if (!cell) return;
    // A check cell is switched in place and keeps its other properties; any other kind has to be
    // replaced by one.
    if (cell->Kind() == ui::GridCellKind::Check) {
        static_cast<ui::GridCheckCell*>(cell)->checked = checked;
        m_pGrid->RedrawCell(row + 1, column + 1);
    } else {
        m_pGrid->MakeCheckCell(row + 1, column + 1, checked);
    }
}

CStr CVHGridSubEditor::GetCellText(int row, int column) const {
    return m_pGrid ? CStr(m_pGrid->GetItemText(row + 1, column + 1)) : CStr();
}

// Runs the cell's own text check first and asks ValidateCell only about text that passed, so table
// checks need not cope with malformed input. A read-only table skips both and counts the cell as
// valid, which clears its mark. A missing cell fails without being marked.
bool CVHGridSubEditor::CheckCell(int row, int column) {
    const ui::GridCell* cell = m_pGrid ? m_pGrid->GetCell(row + 1, column + 1) : nullptr;
    if (!cell) return false;
    bool valid = true;
    if (!m_bReadOnly) {
        const bool textOk = cell->CheckText(cell->text);
        const bool ownerOk = textOk && ValidateCell(row, column, CStr(cell->text));
        // The two results are passed separately so that the cell can tell a refusal by the table
        // from an error in the text itself.
        if (auto* own = dynamic_cast<CVHBaseGridCell*>(m_pGrid->GetCell(row + 1, column + 1)))
            own->SetOwnerVerdict(textOk, ownerOk);
        valid = ownerOk;
    }
    m_pGrid->MarkCell(row + 1, column + 1, valid, true);
    return valid;
}

// By default a table accepts every cell and stores nothing; table editors override both to tie
// cells to their records.
bool CVHGridSubEditor::ValidateCell(int, int, const CStr&) { return true; }
void CVHGridSubEditor::StoreCell(int, int, const CStr&) {}

// Goes on after a failing cell so that each bad cell of the row gets its mark. A grid with only
// the row-number column has nothing to check and passes.
bool CVHGridSubEditor::ValidateRow(int row) {
    if (!m_pGrid || m_pGrid->GetColumnCount() < 2) return true;
    bool all = true;
    for (int c = 0; c < GetDataColumnCount(); ++c) {
        if (!m_pGrid->GetCell(row + 1, c + 1)) all = false;
        else if (!CheckCell(row, c)) all = false;
    }
    return all;
}

bool CVHGridSubEditor::ValidateAllRows() {
    if (!m_pGrid) return true;
    // One corner-mark update for the whole table, not one a cell.
    m_pGrid->DeferErrorMark(true);
    bool all = true;
    // Stops after the first failing row: if data row 1 fails, rows 2 and up keep the marks they
    // had.
    for (int r = 0; r < GetDataRowCount() && all; ++r) all = ValidateRow(r);
    m_pGrid->DeferErrorMark(false);
    m_pGrid->UpdateErrorMark();
    return all;
}

// These three only change the grid. Row limits, renumbering and committing are left to the
// callers, as in OnAddRow. An insert position of -1 means the end, and a negative answer from the
// grid means it refused.
bool CVHGridSubEditor::InsertRow(int row) { return m_pGrid && m_pGrid->InsertRow(u"", row + 1) >= 0; }
bool CVHGridSubEditor::DeleteRow(int row) { return m_pGrid && m_pGrid->ui::Grid::DeleteRow(row + 1); }
bool CVHGridSubEditor::AppendRow() { return m_pGrid && m_pGrid->InsertRow(u"", -1) >= 0; }

void CVHGridSubEditor::ClearRows() {
    if (!HasGridWindow()) return;
    CVHGridField& g = *m_pGrid;
    g.DeleteNonFixedRows();
    // Takes out whatever is left below the heading row, one row at a time; a refused deletion ends
    // the loop, which would otherwise repeat for ever.
    while (g.GetRowCount() > 1)
        if (!g.ui::Grid::DeleteRow(1)) break;
    // The cells in error may be gone now, and the focus cell may point at a deleted row, so both
    // are brought up to date.
    g.UpdateErrorMark();
    g.UpdateFocusCell();
    const ui::CellId focus = g.GetFocusCell();
    g.SelectFocusCell(focus.row, focus.column);
}

void CVHGridSubEditor::SetReadOnly(bool readOnly) {
    if (!m_pGrid) return;
    if (readOnly != m_bReadOnly) {
        // The flag changes before the check because CheckCell depends on it: switching to
        // read-only clears the marks, switching back judges the texts again.
        m_bReadOnly = readOnly;
        ValidateAllRows();
    }
    // Done even when the flag is unchanged, since the grid's editable state may have changed on
    // its own.
    const bool editable = m_pGrid->IsEditable();
    for (int c = 0; c < GetDataColumnCount(); ++c) {
        if (!editable || m_bReadOnly) MakeColumnReadOnly(c);
        else MakeColumnEditable(c);
    }
    const int fixed = m_pGrid->GetFixedColumnCount();
    // With one fixed column this gives 1 for an editable table, the first data column, and -1 for
    // a locked one.
    m_pGrid->SetFocusStartColumn(editable && !m_bReadOnly ? std::min(1, fixed) : std::min(-1, fixed));
}

// Changes the cell without repainting it; MakeColumnReadOnly repaints once for the whole column,
// and a direct caller has to do so itself.
void CVHGridSubEditor::MakeCellReadOnly(int row, int column) {
    if (column < 0 || column >= GetDataColumnCount()) return;
    ui::GridCell* cell = m_pGrid->GetCell(row + 1, column + 1);
    if (!cell) return;
    cell->state |= ui::kCellReadOnly;
    cell->background = GridReadOnlyColour();
}

void CVHGridSubEditor::MakeCellEditable(int row, int column) {
    if (column < 0 || column >= GetDataColumnCount()) return;
    ui::GridCell* cell = m_pGrid->GetCell(row + 1, column + 1);
    if (!cell) return;
    cell->state &= ~ui::kCellReadOnly;
    // The program's cells keep their error red (and their own colours) when they become editable.
    if (auto* own = dynamic_cast<CVHBaseGridCell*>(cell)) own->UpdateBackground();
    else cell->background = kGridWhite;
}

void CVHGridSubEditor::MakeColumnReadOnly(int column) {
    if (column < 0 || column >= GetDataColumnCount()) return;
    for (int r = 0; r < GetDataRowCount(); ++r) MakeCellReadOnly(r, column);
    m_pGrid->RedrawColumn(column + 1);
}

void CVHGridSubEditor::MakeColumnEditable(int column) {
    if (column < 0 || column >= GetDataColumnCount()) return;
    for (int r = 0; r < GetDataRowCount(); ++r) MakeCellEditable(r, column);
    m_pGrid->RedrawColumn(column + 1);
}

void CVHGridSubEditor::SetFocusColumn(int column) {
    // Too large an index is ignored and the old choice stays. Negative values pass, because
    // FocusGridColumn gives -1 and -2 their own results.
    if (column < GetDataColumnCount()) m_nFocusColumn = column;
}

void CVHGridSubEditor::WriteRowNumber(int row) {
    // Without a fixed column, grid column 0 would hold data and the number would overwrite it.
    if (!m_pGrid || m_pGrid->GetFixedColumnCount() < 1) return;
    // Pads to five characters, so data row 0 shows as four spaces and "1".
    boost::wformat format = FormatFromText(u"%5d");
    format % (row + 1);
    m_pGrid->SetItemText(row + 1, 0, CStr(format).Str());
}

void CVHGridSubEditor::WriteRowNumbers() {
    for (int r = 0; r < GetDataRowCount(); ++r) WriteRowNumber(r);
}
