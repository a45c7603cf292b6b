/*
 * Shows a degas table as grid rows and writes edited cells straight back into it. The table's
 * ramp-rate kind decides whether a rate column stands between soak temperature and soak time, and
 * SetUpColumns, FillRow and StoreCell must agree on that order. Row changes go to the table first
 * and then to the grid, mostly by loading all rows again. Columns are made once, on the first
 * FillGrid, before any row is loaded.
 */
#include "degas/editors/CDegasTableEditor.h"

#include "degas/CDegasTable.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "resources/ids/DegasEditors.h"

namespace {
constexpr int kDegasGridRowLimit = 65535;

// The row's rate that a step of `kind` runs at; none for a kind above 4.
TFormattedNumeric<double>* DegasGridRate(CDegasTableEntry& row, std::uint16_t kind) {
    // Kinds 1 and 2 share one rate field, so switching between them keeps the number the user
    // sees.
    switch (kind) {
    case 0:
        return &row.m_zqRampRate;
    case 1:
    case 2:
        return &row.m_dvRampRate;
    case 3:
        return &row.m_hmRampRate;
    case 4:
        return &row.m_prepRampRate;
    default:
        return nullptr;
    }
}
} // namespace

CDegasTableEditor::CDegasTableEditor(CVHFieldContainerBase* parent, int gridId, CDegasTable* table)
    : CVHGridSubEditor(parent, gridId), m_pTable(table) {
    m_nMinRows = 1;
    m_nMaxRows = CDegasTable::kMaxRows;
}

void CDegasTableEditor::SetUpColumns() {
    if (!HasGridWindow() || !m_pTable) return;
    CVHGridField& g = *GetGrid();
    // Drawing stays off through the column changes; LoadRows at the end turns it on again.
    g.SetRedraw(false);
    m_nMinRows = 1;
    m_nMaxRows = CDegasTable::kMaxRows;
    while (g.GetColumnCount() > 1) g.DeleteColumn(g.GetColumnCount() - 1);
    // This row only lends its field descriptions to the columns; its values are not shown.
    CDegasTableEntry sample;
    int index = 0;
    AddGridColumn(index++, CStr(res::IDS_DEGAS_GRID_SOAK_TEMP), CStr(res::IDS_DEGAS_GRID_SOAK_TEMP_UNIT),
                  sample.m_soakTemp.GetDesc(), g);
    if (const TFormattedNumeric<double>* rate = DegasGridRate(sample, m_pTable->GetRampRateKind()))
        AddGridColumn(index++, CStr(res::IDS_DEGAS_GRID_RAMP_RATE), CStr(res::IDS_DEGAS_GRID_RAMP_RATE_UNIT),
                      rate->GetDesc(), g);
    AddGridColumnUShort(index++, CStr(res::IDS_DEGAS_GRID_SOAK_TIME), CStr(res::IDS_DEGAS_GRID_SOAK_TIME_UNIT),
                        sample.m_soakTime.GetDesc(), g);
    SetColumnWidth(0, 4);  // the row numbers
    // `index` now equals the number of data columns: 3 with a rate, 2 without. Column 0 holds the
    // row numbers, so the data columns start at 1.
    for (int c = 1; c <= index; ++c) SetColumnWidth(c, 12);
    m_bColumnsMade = true;
    LoadRows();
}

void CDegasTableEditor::FillGrid() {
    if (!m_bColumnsMade) SetUpColumns();
    else LoadRows();
}

void CDegasTableEditor::Update() {
    LoadRows();
    ValidateAllRows();
}

void CDegasTableEditor::LoadRows() {
    if (!HasGridWindow() || !m_pTable) return;
    CVHGridField& g = *GetGrid();
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    if (m_pTable->GetRowCount() == 0) m_pTable->Reset();
    const int count = m_pTable->GetRowCount();
    // One grid row is the fixed header, so 3 table rows need 4 grid rows.
    if (g.GetRowCount() < count + 1) g.SetRowCount(count + 1);
    for (int r = 0; r < count; ++r) FillRow(r);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

void CDegasTableEditor::FillRow(int row) {
    CDegasTableEntry* entry = m_pTable->GetRow(static_cast<std::uint16_t>(row));
    if (!entry) return;
    CVHGridField& g = *GetGrid();
    int column = 0;
    CreateNumericGridCell(row, column++, g, entry->m_soakTemp.Get(), false);
    // Without a rate no cell is made and `column` stays 1, which puts the soak time directly after
    // the temperature.
    if (const TFormattedNumeric<double>* rate = DegasGridRate(*entry, m_pTable->GetRampRateKind()))
        CreateNumericGridCell(row, column++, g, rate->Get(), false);
    CreateUShortGridCell(row, column, g, entry->m_soakTime.Get(), false);
    WriteRowNumber(row);
}

void CDegasTableEditor::StoreCell(int row, int column, const CStr& text) {
    // The range test must come before GetRow, whose result is dereferenced at once.
    if (!m_pTable || row < 0 || row >= m_pTable->GetRowCount()) return;
    CDegasTableEntry& entry = *m_pTable->GetRow(static_cast<std::uint16_t>(row));
    TFormattedNumeric<double>* rate = DegasGridRate(entry, m_pTable->GetRampRateKind());
    // Columns count from 0 here, without the row-number column. With a rate, 0, 1 and 2 are
    // temperature, rate and time; without one, time is column 1.
    const int timeColumn = rate ? 2 : 1;
    if (column == 0) entry.m_soakTemp.FromText(text);
    else if (rate && column == 1) rate->FromText(text);
    else if (column == timeColumn) entry.m_soakTime.FromText(text);
}

bool CDegasTableEditor::AppendRow() {
    if (!HasGridWindow() || !m_pTable || m_pTable->GetRowCount() >= CDegasTable::kMaxRows) return false;
    CVHGridField& g = *GetGrid();
    if (g.GetRowCount() > kDegasGridRowLimit) return false;
    const int at = m_pTable->GetRowCount();
    if (!m_pTable->InsertRow(CDegasTableEntry(), static_cast<std::uint16_t>(at))) return false;
    // `at` is the old row count: with 2 rows the new one has index 2, and the grid needs 3 data
    // rows plus the header, so 4. The rows above don't move, so filling the new one is enough.
    g.SetRowCount(at + 2);
    FillRow(at);
    return true;
}

bool CDegasTableEditor::InsertRow(int row) {
    if (!HasGridWindow() || !m_pTable || m_pTable->GetRowCount() >= CDegasTable::kMaxRows) return false;
    if (row >= kDegasGridRowLimit) return false;
    // With 3 rows, row 1 is kept as the position, while -1 or 5 becomes 3, the end.
    const int count = m_pTable->GetRowCount();
    // A negative row, or a grid without data rows, appends.
    const int at = (row < 0 || GetDataRowCount() == 0 || row > count) ? count : row;
    if (!m_pTable->InsertRow(CDegasTableEntry(), static_cast<std::uint16_t>(at))) return false;
    // The rows after the new one have moved, so all cells and row numbers are written again.
    LoadRows();
    return true;
}

bool CDegasTableEditor::DeleteRow(int row) {
    // The last row can't be deleted here; DeleteAllRows removes it from the table directly.
    if (!HasGridWindow() || !m_pTable || m_pTable->GetRowCount() <= 1 || row < 0 || row >= kDegasGridRowLimit)
        return false;
    if (!m_pTable->RemoveRow(static_cast<std::uint16_t>(row))) return false;
    LoadRows();
    return true;
}

bool CDegasTableEditor::DeleteAllRows() {
    if (!m_pTable) return false;
    // Loading an empty table leaves the one default row.
    while (m_pTable->GetRowCount() > 0) m_pTable->RemoveRow(0);
    LoadRows();
    return true;
}
