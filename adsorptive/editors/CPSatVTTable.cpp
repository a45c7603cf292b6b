/*
 * Edits a table of pressure and temperature points in a grid whose rows follow the points of a
 * CPsatVsT object one to one. Adding or deleting a row changes the points first and the grid
 * second, because the cells are filled from the points. Both operations respect kMinRows and
 * kMaxRows, and FillGrid tops up a table that is too short. ValidateCell checks a typed pressure
 * against its neighbours, and StoreCell writes a typed value into the points.
 */
#include "adsorptive/editors/CPSatVTTable.h"

#include "adsorptive/CPsatVsT.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/AdsorptiveEditors.h"

#include <algorithm>

namespace {
double PsatGridParse(const TNumericDesc<double>& desc, const CStr& text, bool& ok) {
    CStr trimmed = text;
    trimmed.Trim();
    std::size_t end = 0;
    double value = 0.0;
    // Blank text counts as a failure; callers must look at ok before using the value, which is
    // then meaningless.
    ok = !trimmed.IsEmpty() && desc.format.ParseNumber(trimmed, end, value);
    return value;
}

// Extrapolated beyond an end of the table, kept within the temperature limits.
double PsatEndTemperature(double t, double endPoint) {
    const TNumericDesc<double>& desc = DPsatTemperature::Descriptor();
    if (t > desc.upperLimit) return desc.upperLimit;
    if (t < desc.lowerLimit) return endPoint * 0.5;
    return t;
}
} // namespace

CPSatVTTable::CPSatVTTable(CVHFieldContainerBase* parent, int gridId, CPsatVsT* points)
    : CVHGridSubEditor(parent, gridId), m_pPoints(points) {
    m_nMinRows = kMinRows;
    m_nMaxRows = kMaxRows;
}

void CPSatVTTable::BuildColumns() {
    CVHGridField& g = *GetGrid();
    // A count of one means only the row-number column exists, so the columns are added once. That
    // column is grid column 0, which is why the widths below cover three columns for two data
    // columns.
    if (g.GetColumnCount() != 1) return;
    AddGridColumn(0, CStr(res::IDS_PSAT_GRID_PRESSURE), CStr(res::IDS_PSAT_GRID_PRESSURE_HINT), DPoPress::Descriptor(), g);
    AddGridColumn(1, CStr(res::IDS_PSAT_GRID_TEMPERATURE), CStr(res::IDS_PSAT_GRID_TEMPERATURE_HINT),
                  DPsatTemperature::Descriptor(), g);
    SetColumnWidth(0, 5);  // room for the row numbers
    SetColumnWidth(1, 14);
    SetColumnWidth(2, 14);
}

void CPSatVTTable::MakeRowCells(int row) {
    CVHGridField& g = *GetGrid();
    const auto r = static_cast<std::size_t>(row);
    CreateNumericGridCell(row, 0, g, m_pPoints->GetPressure(r), false);
    CreateNumericGridCell(row, 1, g, m_pPoints->GetTemperature(r), false);
    WriteRowNumber(row);
}

void CPSatVTTable::FillGrid() {
    if (!HasGridWindow() || !m_pPoints) return;
    BuildColumns();
    CVHGridField& g = *GetGrid();
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    // The missing points are added to the table itself, each 0.1 above the last in both values, so
    // merely showing a short table lengthens it.
    while (m_pPoints->GetCount() < static_cast<std::size_t>(kMinRows))
        m_pPoints->Add(m_pPoints->GetLastPressure() + 0.1, m_pPoints->GetLastTemperature() + 0.1);
    // One row more than there are points, for the fixed heading row.
    g.SetRowCount(static_cast<int>(m_pPoints->GetCount()) + 1);
    for (int r = 0; r < static_cast<int>(m_pPoints->GetCount()); ++r) MakeRowCells(r);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

// Inserts a point that fits its surroundings and returns its values. Between two points it takes
// the midpoint: pressures 0.2 and 0.4 give 0.3. Past an end it continues the step of the two
// nearest points, held to the limits: 0.6 and 0.8 at the end give 2 * 0.8 - 0.6 = 1.0. With fewer
// than two points there is no step, so the lower limits serve instead.
void CPSatVTTable::NewPointAt(int position, double& pressure, double& temperature) {
    const TNumericDesc<double>& p = DPoPress::Descriptor();
    const TNumericDesc<double>& t = DPsatTemperature::Descriptor();
    const auto n = static_cast<int>(m_pPoints->GetCount());
    const auto P = [this](int i) { return m_pPoints->GetPressure(static_cast<std::size_t>(i)); };
    const auto T = [this](int i) { return m_pPoints->GetTemperature(static_cast<std::size_t>(i)); };
    position = std::clamp(position, 0, n);
    if (n == 0) {
        pressure = p.lowerLimit;
        temperature = t.lowerLimit;
    } else if (n == 1) {
        pressure = P(0) + p.lowerLimit;
        temperature = T(0) + t.lowerLimit;
    } else if (position == n) {
        pressure = std::min(p.upperLimit, 2.0 * P(n - 1) - P(n - 2));
        temperature = PsatEndTemperature(2.0 * T(n - 1) - T(n - 2), T(n - 1));
    } else if (position == 0) {
        pressure = std::max(p.lowerLimit, 2.0 * P(0) - P(1));
        temperature = PsatEndTemperature(2.0 * T(0) - T(1), T(0));
    } else {
        pressure = (P(position - 1) + P(position)) * 0.5;
        temperature = (T(position - 1) + T(position)) * 0.5;
    }
    m_pPoints->InsertAt(static_cast<std::size_t>(position), pressure, temperature);
}

bool CPSatVTTable::AppendRow() {
    if (!HasGridWindow() || m_pPoints->GetCount() >= static_cast<std::size_t>(kMaxRows)) return false;
    double pressure = 0.0, temperature = 0.0;
    const int row = static_cast<int>(m_pPoints->GetCount());
    // The point has to exist before MakeRowCells, which reads the row's values from the table.
    NewPointAt(row, pressure, temperature);
    if (!CVHGridSubEditor::AppendRow()) return false;
    MakeRowCells(row);
    return true;
}

bool CPSatVTTable::InsertRow(int row) {
    if (!HasGridWindow() || m_pPoints->GetCount() >= static_cast<std::size_t>(kMaxRows)) return false;
    if (row < 0 || row > static_cast<int>(m_pPoints->GetCount())) return false;
    double pressure = 0.0, temperature = 0.0;
    NewPointAt(row, pressure, temperature);
    if (!CVHGridSubEditor::InsertRow(row)) return false;
    MakeRowCells(row);
    // The rows below have moved down by one, so all numbers are rewritten; an appended row needs
    // only its own.
    WriteRowNumbers();
    return true;
}

bool CPSatVTTable::DeleteRow(int row) {
    if (!HasGridWindow() || m_pPoints->GetCount() <= static_cast<std::size_t>(kMinRows)) return false;
    if (row < 0 || row >= static_cast<int>(m_pPoints->GetCount())) return false;
    m_pPoints->RemoveAt(static_cast<std::size_t>(row));
    CVHGridSubEditor::DeleteRow(row);
    WriteRowNumbers();
    return true;
}

// Removes points from the end until kMinRows remain. The first ones keep their values, so clearing
// does not empty the table.
void CPSatVTTable::ClearRows() {
    while (m_pPoints->GetCount() > static_cast<std::size_t>(kMinRows)) m_pPoints->RemoveAt(m_pPoints->GetCount() - 1);
    FillGrid();
}

// Only pressures are checked, and a single point has no neighbours to respect. Otherwise the value
// must lie strictly between those above and below: between 0.2 and 0.4, 0.3 passes and 0.4 fails.
// The negated comparisons also turn down a NaN.
bool CPSatVTTable::ValidateCell(int row, int column, const CStr& text) {
    if (column != 0 || m_pPoints->GetCount() == 1) return true;
    bool ok = false;
    const double p = PsatGridParse(DPoPress::Descriptor(), text, ok);
    if (!ok) return false;
    const auto r = static_cast<std::size_t>(row);
    if (r + 1 < m_pPoints->GetCount() && !(m_pPoints->GetPressure(r + 1) > p)) return false;
    if (row > 0 && !(m_pPoints->GetPressure(r - 1) < p)) return false;
    return true;
}

// Text that does not parse leaves the stored point unchanged.
void CPSatVTTable::StoreCell(int row, int column, const CStr& text) {
    if (row < 0) return;
    bool ok = false;
    const auto r = static_cast<std::size_t>(row);
    if (column == 0) {
        const double p = PsatGridParse(DPoPress::Descriptor(), text, ok);
        if (ok) m_pPoints->SetPressure(r, p);
    } else if (column == 1) {
        const double t = PsatGridParse(DPsatTemperature::Descriptor(), text, ok);
        if (ok) m_pPoints->SetTemperature(r, t);
    }
}
