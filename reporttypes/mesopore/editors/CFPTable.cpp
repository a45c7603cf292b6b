/*
 * Edits a descending list of pore sizes in a grid. The table holds the values: row changes go
 * there first, and Reload or a single cell write then brings the grid into line. Typed text is
 * checked against its neighbours in ValidateCell and written by StoreCell, which does no order
 * check of its own. Row numbers count sizes from 0, while the grid's row count is one higher than
 * the number of sizes.
 */
#include "reporttypes/mesopore/editors/CFPTable.h"

#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/CUnitSelection.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"
#include "resources/ids/AdsParamEditors.h"

#include <algorithm>

namespace {

// Rows past this index are not the table's (the stored count is 16 bits).
constexpr int kLastRowIndex = 65534;
constexpr double kFallbackSize = 1.0;

CStr ColumnHeading() {
    CStr heading(res::IDS_FIXED_PORE_HEADING);
    heading.ReplaceAll(u"%BJHDim", GetUnitSelectionBJHPoreDim()->GetChoiceLabel());
    return heading;
}

// The typed text as a pore size: unparsable text gives the size's initial value.
double ParseSize(const CStr& text) {
    DPoreSize size;
    return size.FromText(text);
}

// An arithmetic continuation past the largest size a table can show starts again at 1.0.
double Continued(double value) { return value > DPoreSize::Descriptor().upperLimit ? kFallbackSize : value; }

// `at` must not exceed the count. Values move up from the end so that none is overwritten before
// it is copied: 8 put at 1 into 10, 6 gives 10, 8, 6.
void InsertSize(CFixedPoreTable& table, std::uint16_t at, double size) {
    const std::uint16_t n = table.GetCount();
    table.SetSize(static_cast<std::uint16_t>(n + 1));
    for (std::uint16_t i = n; i > at; --i) table.GetAt(i).m_Value = table.GetAt(static_cast<std::uint16_t>(i - 1)).m_Value;
    table.GetAt(at).m_Value = size;
}

} // namespace

CFPTable::CFPTable(CVHFieldContainerBase* parent, int gridId, CFixedPoreTable& table)
    : CVHGridSubEditor(parent, gridId), m_table(table) {
    m_nMaxRows = kMaxRows;
    m_nMinRows = kMinRows;
}

CFPTable::~CFPTable() = default;

double CFPTable::SizeAt(int row) const { return m_table.GetAt(static_cast<std::uint16_t>(row)).m_Value; }

void CFPTable::WriteSize(int row) {
    CreateNumericGridCell(row, 0, *GetGrid(), SizeAt(row), false);
    WriteRowNumber(row);
}

void CFPTable::FillGrid() {
    if (!HasGridWindow()) return;
    // The column is made once with empty headings, because Reload sets the real heading and also
    // turns redrawing back on.
    if (!m_column) {
        GetGrid()->SetRedraw(false);
        m_column = AddGridColumn(0, CStr(), CStr(), DPoreSize::Descriptor(), *GetGrid());
        SetColumnWidth(0, 5);
        SetColumnWidth(1, 16);
    }
    Reload();
}

void CFPTable::Reload() {
    if (!HasGridWindow()) return;
    CVHGridField& g = *GetGrid();
    if (m_column) {
        m_column->SetHeading(ColumnHeading() + CStr(u"\n") + CStr(res::IDS_FIXED_PORE_UNIT));
        g.RefreshColumns();
    }
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    // This changes the table itself, not just the display: an empty table becomes 10 and 5, and a
    // single 8 gets 4 after it.
    while (m_table.GetCount() < kMinRows) {
        const std::uint16_t n = m_table.GetCount();
        m_table.SetSize(static_cast<std::uint16_t>(n + 1));
        m_table.GetAt(n).m_Value = n == 0 ? 10.0 : SizeAt(0) / 2;
    }
    const int n = m_table.GetCount();
    g.SetRowCount(n + 1);
    for (int r = 0; r < n; ++r) WriteSize(r);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

// With 10, 6, 2 the first row takes only values above 6, the middle one values between 2 and 10,
// and the last one values below 6.
bool CFPTable::ValidateCell(int row, int column, const CStr& text) {
    (void)column;
    if (row > kLastRowIndex) return true;
    const double v = ParseSize(text);
    const int n = m_table.GetCount();
    if (n == 1) return true;
    if (row == 0) return v > (n > 1 ? SizeAt(1) : m_table.GetDefault().m_Value);
    if (row == n - 1) return SizeAt(row - 1) > v;
    if (row < 0 || row >= n) return true;
    return SizeAt(row - 1) > v && v > SizeAt(row + 1);
}

void CFPTable::StoreCell(int row, int column, const CStr& text) {
    (void)column;
    if (row < 0 || row > kLastRowIndex) return;
    const double v = ParseSize(text);
    // A row at or past the count sets the table's default value and leaves the sizes alone.
    if (row < m_table.GetCount()) m_table.GetAt(static_cast<std::uint16_t>(row)).m_Value = v;
    else m_table.GetDefault().m_Value = v;
    if (HasGridWindow()) GetGrid()->NotifyModified();
}

bool CFPTable::InsertRow(int row) {
    if (!HasGridWindow() || GetGrid()->GetRowCount() > kMaxRows || row < 0 || row > kLastRowIndex) return false;
    const int n = m_table.GetCount();
    const int at = std::min(row, n);
    // Between two sizes the new one is their mean, and before the first it continues the step:
    // with 10 and 6, row 1 gives 8 and row 0 gives 14.
    double size = kFallbackSize;
    if (n == 1) size = SizeAt(0) / 2;
    else if (n >= 2) size = at > 0 ? (SizeAt(at - 1) + SizeAt(std::min(at, n - 1))) / 2 : Continued(2 * SizeAt(0) - SizeAt(1));
    InsertSize(m_table, static_cast<std::uint16_t>(at), size);
    Reload();
    FinishRowOperation(false);
    return true;
}

bool CFPTable::DeleteRow(int row) {
    const int n = m_table.GetCount();
    if (n <= kMinRows || row < 0 || row >= n) return false;
    // Without a grid window the removal still stands, since Reload then returns at once.
    m_table.RemoveAt(static_cast<std::uint16_t>(row));
    Reload();
    FinishRowOperation(false);
    return true;
}

void CFPTable::ClearRows() {
    while (m_table.GetCount() > kMinRows) m_table.RemoveAt(static_cast<std::uint16_t>(m_table.GetCount() - 1));
    Reload();
}

bool CFPTable::AppendRow() {
    if (!HasGridWindow() || GetGrid()->GetRowCount() > kMaxRows) return false;
    const int n = m_table.GetCount();
    // With two or more sizes the last step is repeated, so 10 and 8 are followed by 6.
    double size = kFallbackSize;
    if (n == 1) size = SizeAt(0) / 2;
    else if (n >= 2) size = Continued(2 * SizeAt(n - 1) - SizeAt(n - 2));
    InsertSize(m_table, static_cast<std::uint16_t>(n), size);
    // One row more: refilling the whole grid made a long table quadratic to build.
    CVHGridField& g = *GetGrid();
    g.SetRowCount(std::min(n + 2, kMaxRows + 1));
    WriteSize(n);
    FinishRowOperation(true);
    return true;
}
