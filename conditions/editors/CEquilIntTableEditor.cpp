/*
 * Edits a section's table of equilibration intervals by pressure in a grid. The section's rows are
 * the data and the grid only their picture: appending, inserting, deleting and clearing change the
 * rows first and then redraw through FillGrid. Stored pressures do not depend on the display mode;
 * absolute mode multiplies them for display and divides typed values again. ValidateCell judges a
 * typed pressure against the other rows, while StoreCell writes a cell's text into its row.
 */
#include "conditions/editors/CEquilIntTableEditor.h"

#include "conditions/CGasAdsAnalysisEquil.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/ConditionsEditors.h"

#include <algorithm>

namespace {
constexpr std::int32_t kEquilFeatureHighRange = 8208;
// In absolute mode a stored 0.5 is shown as 500, and a typed 500 is stored as 0.5.
constexpr double kEquilAbsoluteScale = 1000.0;
constexpr std::uint16_t kEquilDefaultInterval = 5;

// The interval column's cells hold doubles: the interval's own format and limits.
const TNumericDesc<double>& EquilIntervalDesc() {
    const TNumericDesc<std::uint16_t>& u = UIEquilibrationInterval::Descriptor();
    // Built once, on the first call, and shared by all grids from then on.
    static const TNumericDesc<double> desc{u.format, double(u.lowerLimit), double(u.upperLimit), double(u.defaultValue)};
    return desc;
}

// Blank text fails before any parsing, so an emptied cell is never read as zero.
bool EquilParse(const TNumericDesc<double>& desc, const CStr& text, double& value) {
    CStr trimmed = text;
    trimmed.Trim();
    std::size_t end = 0;
    return !trimmed.IsEmpty() && desc.format.ParseNumber(trimmed, end, value);
}
} // namespace

CEquilIntTableEditor::CEquilIntTableEditor(CVHFieldContainerBase* parent, int gridId, CGasAdsAnalysisEquil* section,
                                           bool absolute)
    : CVHGridSubEditor(parent, gridId), m_pSection(section), m_bAbsolute(absolute) {
    m_nMaxRows = CGasAdsAnalysisEquil::kMaxRows;
}

const TNumericDesc<double>& CEquilIntTableEditor::PressureDesc() const {
    // Relative mode has one descriptor whatever the features; the high-range feature matters only
    // for absolute pressures.
    if (!m_bAbsolute) return DPressureRel::Descriptor();
    const bool high = m_pSection && GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kEquilFeatureHighRange);
    return high ? DPressureAbsHigh::Descriptor() : DPressureAbs::Descriptor();
}

// Rounds a computed pressure to what the cell will show by formatting it and parsing the text
// back, so that the stored value and the display agree. If the text cannot be parsed, the value is
// returned unrounded.
double CEquilIntTableEditor::SnapPressure(double stored) const {
    const TNumericDesc<double>& desc = PressureDesc();
    const double scale = m_bAbsolute ? kEquilAbsoluteScale : 1.0;
    double value = stored * scale;
    CStr shown = desc.format.FormatSigned(value);
    if (!EquilParse(desc, shown, value)) return stored;
    return value / scale;
}

bool CEquilIntTableEditor::ParsePressure(const CStr& text, double& stored) const {
    const TNumericDesc<double>& desc = PressureDesc();
    double value = 0.0;
    if (!EquilParse(desc, text, value)) return false;
    // The limits are in displayed units, so clamping has to come before the division. Out-of-range
    // input is pulled to the nearest limit and not rejected.
    value = std::clamp(value, desc.lowerLimit, desc.upperLimit);
    stored = m_bAbsolute ? value / kEquilAbsoluteScale : value;
    return true;
}

void CEquilIntTableEditor::BuildColumns() {
    CVHGridField& g = *GetGrid();
    while (g.GetColumnCount() > 1) g.DeleteColumn(g.GetColumnCount() - 1);
    const unsigned heading = m_bAbsolute ? res::IDS_EQUIL_ABS_HEADING : res::IDS_EQUIL_REL_HEADING;
    const unsigned hint = m_bAbsolute ? res::IDS_EQUIL_ABS_HINT : res::IDS_EQUIL_REL_HINT;
    AddGridColumn(0, CStr(heading), CStr(hint), PressureDesc(), g);
    AddGridColumn(1, CStr(res::IDS_EQUIL_INTERVAL_HEADING), CStr(res::IDS_EQUIL_INTERVAL_HINT), EquilIntervalDesc(), g);
    // Widths count the row-number column as 0, so the data columns added above as 0 and 1 are 1
    // and 2 here.
    SetColumnWidth(0, 5);  // room for the row numbers
    SetColumnWidth(1, 14);
    SetColumnWidth(2, 12);
}

void CEquilIntTableEditor::FillGrid() {
    if (!HasGridWindow() || !m_pSection) return;
    CVHGridField& g = *GetGrid();
    // Three columns are the row numbers, the pressure and the interval; any other count means they
    // have not been built yet.
    if (g.GetColumnCount() != 3) BuildColumns();
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    // A displayed table has at least one row. An empty section gets interval 5 at pressure 1.0,
    // written into the section itself and not just into the grid.
    if (m_pSection->m_rowCount == 0) {
        m_pSection->m_rowCount = 1;
        m_pSection->m_rows[0] = {kEquilDefaultInterval, 1.0};
    }
    const int rows = std::min<int>(m_pSection->m_rowCount, CGasAdsAnalysisEquil::kMaxRows);
    // One more than the data rows, for the heading.
    g.SetRowCount(rows + 1);
    const double scale = m_bAbsolute ? kEquilAbsoluteScale : 1.0;
    for (int r = 0; r < rows; ++r) {
        const auto& row = m_pSection->m_rows[static_cast<std::size_t>(r)];
        CreateNumericGridCell(r, 0, g, row.pressure * scale, false);
        CreateNumericGridCell(r, 1, g, row.interval, false);
        WriteRowNumber(r);
    }
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
}

void CEquilIntTableEditor::SetAbsoluteMode(bool absolute) {
    m_bAbsolute = absolute;
    if (!HasGridWindow()) return;
    // FillGrid would keep the existing three columns, so they are rebuilt here to take the new
    // mode's headings and pressure format.
    BuildColumns();
    FillGrid();
}

bool CEquilIntTableEditor::AppendRow() {
    auto& s = *m_pSection;
    if (s.m_rowCount >= CGasAdsAnalysisEquil::kMaxRows) return false;
    double p = 1.0;
    if (s.m_rowCount > 0) {
        const double last = s.m_rows[s.m_rowCount - 1u].pressure;
        const bool fell = s.m_rowCount > 1 && s.m_rows[s.m_rowCount - 2u].pressure > last;
        // Carries on the direction of the last two rows. After 0.2, 0.6 the next is 0.8, halfway
        // to 1; after 0.6, 0.2 it is 0.1. A last value of exactly 1.0 turns downwards to 0.5, and
        // a single row of 0.5 leads to 0.75.
        p = (last == 1.0 || fell) ? last * 0.5 : last * 0.5 + 0.5;
    }
    s.m_rows[s.m_rowCount] = {kEquilDefaultInterval, SnapPressure(p)};
    ++s.m_rowCount;
    FillGrid();
    return true;
}

bool CEquilIntTableEditor::InsertRow(int row) {
    auto& s = *m_pSection;
    // A row equal to the count is allowed and inserts after the last one.
    if (s.m_rowCount >= CGasAdsAnalysisEquil::kMaxRows || row < 0 || row > s.m_rowCount) return false;
    const auto a = static_cast<std::size_t>(row);
    double p = 1.0;
    // The new pressure lies midway between its neighbours: 0.4 between 0.2 and 0.6. Before a first
    // row of 0.4 it is 0.2.
    if (a > 0 && a < s.m_rowCount) p = (s.m_rows[a].pressure + s.m_rows[a - 1].pressure) / 2.0;
    else if (a > 0) p = s.m_rows[a - 1].pressure * 0.5;  // after the last row: as an append would fall
    else if (s.m_rowCount > 0) p = s.m_rows[0].pressure / 2.0;
    // The rows shift up by one within the same array, so they are moved from the end backwards; a
    // forward move would overwrite rows not yet moved.
    std::move_backward(s.m_rows.begin() + static_cast<std::ptrdiff_t>(a), s.m_rows.begin() + s.m_rowCount,
                       s.m_rows.begin() + s.m_rowCount + 1);
    s.m_rows[a] = {kEquilDefaultInterval, SnapPressure(p)};
    ++s.m_rowCount;
    FillGrid();
    return true;
}

bool CEquilIntTableEditor::DeleteRow(int row) {
    auto& s = *m_pSection;
    // The last remaining row cannot be deleted.
    if (s.m_rowCount < 2 || row < 0 || row >= s.m_rowCount) return false;
    std::move(s.m_rows.begin() + row + 1, s.m_rows.begin() + s.m_rowCount, s.m_rows.begin() + row);
    --s.m_rowCount;
    FillGrid();
    return true;
}

void CEquilIntTableEditor::ClearRows() {
    m_pSection->m_rowCount = 0;
    // With a grid window FillGrid puts the default row back at once; without one the count stays
    // 0.
    FillGrid();
}

void CEquilIntTableEditor::StoreCell(int row, int column, const CStr& text) {
    if (row < 0 || row >= m_pSection->m_rowCount) return;
    auto& r = m_pSection->m_rows[static_cast<std::size_t>(row)];
    if (column == 1) {
        std::size_t end = 0;
        std::uint16_t interval = 0;
        CStr trimmed = text;
        trimmed.Trim();
        // Text that does not parse leaves the old interval. A number is clamped: 0 becomes 1 and
        // 20000 becomes 10000.
        if (UIEquilibrationInterval::Descriptor().format.ParseUnsigned16(trimmed, end, interval))
            r.interval = std::clamp<std::uint16_t>(interval, 1, 10000);
    } else if (column == 0) {
        double stored = 0.0;
        if (ParsePressure(text, stored)) r.pressure = stored;
    }
}

// Pressures may rise and then fall, but must not rise again: 0.1, 0.5, 0.9, 0.4 passes, while 0.5,
// 0.3, 0.4 fails at the last value. Intervals are accepted here and clamped in StoreCell.
bool CEquilIntTableEditor::ValidateCell(int row, int column, const CStr& text) {
    if (column != 0) return true;
    double typed = 0.0;
    if (!ParsePressure(text, typed)) return false;
    const TNumericDesc<double>& desc = PressureDesc();
    const double scale = m_bAbsolute ? kEquilAbsoluteScale : 1.0;
    // Neighbours compare as shown.
    auto shown = [&](int i) {
        // The edited row takes the typed value, already clamped, because the section still holds
        // the old one.
        const double stored = i == row ? typed : m_pSection->m_rows[static_cast<std::size_t>(i)].pressure;
        return TFormattedNumeric<double>(desc, stored * scale);
    };
    bool fallen = false;
    for (int i = 1; i < m_pSection->m_rowCount; ++i) {
        const TFormattedNumeric<double> before = shown(i - 1), here = shown(i);
        // Two neighbours that look the same in the grid are refused, even if their stored values
        // differ slightly.
        if (!before.DiffersWhenShown(here.Get())) return false;
        if (here.Get() < before.Get()) fallen = true;
        else if (fallen) return false;
    }
    return true;
}
