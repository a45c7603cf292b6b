/*
 * Shows one pressure table as an editable grid, with the table itself as the store of the values.
 * The table kind chooses the columns, the slot of a row that holds its pressure, and the checks.
 * BuildColumns makes the columns and FillGrid loads them through WriteRow; an edit goes the other
 * way, through StoreCell and StoreValue, before ValidateCell judges it. In absolute mode the
 * relative kinds multiply by 1000 for display and divide again on reading. Changes to the row list
 * end in FillGrid, which rewrites and checks the cells when the grid window exists.
 */
#include "conditions/editors/CPTable.h"

#include "conditions/CPressureTableBase.h"
#include "conditions/editors/CPTableColumnEditor.h"
#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "report/model/CReportListBase.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/ConditionsEditors.h"

#include <algorithm>

namespace {
constexpr int kPTableFreeOrderFlag = 3;
constexpr double kPTableTolerance = 1.1920928955078125e-07;
constexpr double kPTableRelativeMinimum = 1e-9;
constexpr double kPTableAbsoluteMinimum = 1e-6;     // mmHg, kind 4
// On the scale of the stored slots: 5e-10 times 1000 is a shown 5e-7 mmHg.
constexpr double kPTableAbsoluteModeLower = 5e-10;  // mmHg / 1000

// Blank text counts as a successful zero, which is how the menu's clear commands empty a column.
// The descriptor's limits are not consulted here; false means only that the number could not be
// read.
bool PTableParse(const TNumericDesc<double>& desc, const CStr& text, double& value) {
    CStr trimmed = text;
    trimmed.Trim();
    std::size_t end = 0;
    if (trimmed.IsEmpty()) {
        value = 0.0;  // an emptied blank-when-zero cell
        return true;
    }
    return desc.format.ParseNumber(trimmed, end, value);
}

// Widens the 16-bit interval descriptor to double, the type the grid columns take. The static copy
// is made on the first call and stays, so the returned reference remains valid.
const TNumericDesc<double>& PTableIntervalDesc() {
    const TNumericDesc<std::uint16_t>& u = UIEquilibrationInterval::Descriptor();
    static const TNumericDesc<double> desc{u.format, double(u.lowerLimit), double(u.upperLimit), double(u.defaultValue)};
    return desc;
}

CStr PTableHeading(unsigned heading, unsigned caption) {
    CStr text(heading);
    if (caption != 0) {
        text += u" ";
        text += CStr(caption);
    }
    return text;
}
} // namespace

// The option flag is read once, here; a later change of the flag reaches an existing grid only
// through SetFreeOrder.
CPTable::CPTable(CVHFieldContainerBase* parent, int gridId, EPTableKind kind, CPressureTableBase* table, bool useOption,
                 bool highRange)
    : CVHGridSubEditor(parent, gridId), m_pTable(table), m_nKind(kind), m_bHighRange(highRange) {
    m_bFreeOrder = useOption && GetOptionFlag(kPTableFreeOrderFlag) != 0;
    m_nMaxRows = kMaxTableRows;
}

const TNumericDesc<double>& CPTable::AbsoluteDesc() const {
    return m_bHighRange ? DPressureAbsHigh::Descriptor() : DPressureAbs::Descriptor();
}

const TNumericDesc<double>& CPTable::PressureDesc() const {
    return ShowsAbsolute() ? AbsoluteDesc() : DPressureRel::Descriptor();
}

// Gives the stored value without the display factor, so it can be compared with ParseForChecking
// but not directly with the shown text.
double CPTable::PressureOf(int row) const {
    return m_pTable->GetRow(static_cast<std::uint16_t>(row)).Values.Columns[PressureSlot()];
}

// The absolute interpolation kind holds its pressure in slots 3 and 0. FillGrid, AppendRow and
// InsertRow write the same pair, so any new code that sets a pressure must keep the two equal.
void CPTable::SetPressureOf(int row, double stored) {
    CPressureData& r = m_pTable->GetRow(static_cast<std::uint16_t>(row));
    r.Values.Columns[PressureSlot()] = stored;
    if (m_nKind == PTableAbsoluteInterp) r.Values.Columns[0] = stored;
}

// Rounds a stored pressure to what its cell would read back, by formatting and parsing it in
// display scale. In absolute mode 0.5 is formatted as 500 internal units, parsed, and divided back
// to 0.5. If the text cannot be parsed the value returns unchanged.
double CPTable::Snap(double stored) const {
    const TNumericDesc<double>& desc = PressureDesc();
    const double f = Factor();
    double value = stored * f;
    if (!PTableParse(desc, desc.format.FormatSigned(value), value)) return stored;
    return value / f;
}

// Bounds for generated rows, in stored scale. In absolute mode the upper bound is still the
// relative limit, because the slots keep relative scale there.
void CPTable::LowerUpper(double& lower, double& upper) const {
    if (IsRelativeKind()) {
        lower = m_bAbsolute ? kPTableAbsoluteModeLower : kPTableRelativeMinimum;
        upper = DPressureRel::Descriptor().upperLimit;
    } else {
        lower = AbsoluteDesc().lowerLimit;
        upper = AbsoluteDesc().upperLimit;
    }
}

// The absolute interpolation kind is tested first because it stores plain mmHg even if absolute
// mode is on. Only the relative kinds divide: a typed 760 mmHg is stored as 0.76.
bool CPTable::ParseForStoring(const CStr& text, double& stored) const {
    double value = 0.0;
    if (m_nKind == PTableAbsoluteInterp) {
        if (!PTableParse(DPressureAbsHigh::Descriptor(), text, value)) return false;
        stored = value;
    } else if (m_bAbsolute) {
        if (!PTableParse(DPressureAbsHigh::Descriptor(), text, value)) return false;
        stored = value / 1000.0;
    } else {
        if (!PTableParse(DPressureRel::Descriptor(), text, value)) return false;
        stored = value;
    }
    return true;
}

// Same scale as ParseForStoring, but it always yields a number. Unreadable relative text counts as
// 0; unreadable absolute text counts as 760 mmHg, which is 0.76 in absolute mode.
double CPTable::ParseForChecking(const CStr& text) const {
    double value = 0.0;
    if (IsRelativeKind() && !m_bAbsolute) {
        if (!PTableParse(DPressureRel::Descriptor(), text, value)) value = 0.0;
        return value;
    }
    if (!PTableParse(DPressureAbsHigh::Descriptor(), text, value)) value = 760.0;
    return m_bAbsolute && IsRelativeKind() ? value / 1000.0 : value;
}

void CPTable::AddPressureColumn(int index, unsigned heading) {
    const bool absolute = ShowsAbsolute();
    const unsigned caption = absolute ? (m_bFreeOrder ? res::IDS_PTABLE_CAPTION_ABS_FREE : res::IDS_PTABLE_CAPTION_ABS)
                                      : (m_bFreeOrder ? res::IDS_PTABLE_CAPTION_REL_FREE : res::IDS_PTABLE_CAPTION_REL);
    AddGridColumn(index, PTableHeading(heading, caption), CStr(), PressureDesc(), *GetGrid());
    // Data columns count from 0 after the row-number column, so data column n is grid column n +
    // 1. Widths use the grid index, cell calls the data index.
    SetColumnWidth(index + 1, 14);
}

// Removes everything but the row-number column, from the back so that the remaining indices stay
// valid, then adds the columns of the kind. The order here must match the data indices used in
// WriteRow, StoreValue and ValidateCell.
void CPTable::BuildColumns() {
    CVHGridField& g = *GetGrid();
    while (g.GetColumnCount() > 1) g.DeleteColumn(g.GetColumnCount() - 1);
    SetColumnWidth(0, 5);  // room for the row numbers
    if (m_nKind == PTableAnalysis) {
        AddPressureColumn(0, res::IDS_PTABLE_HEADING_FROM);
        AddGridColumn(1, PTableHeading(res::IDS_PTABLE_HEADING_INCREMENT, m_bAbsolute ? res::IDS_PTABLE_CAPTION_ABS : res::IDS_PTABLE_CAPTION_INCREMENT),
                      CStr(), PressureDesc(), g);
        AddGridColumn(2, PTableHeading(res::IDS_PTABLE_HEADING_INCREMENT_DOSE, res::IDS_PTABLE_CAPTION_DOSE), CStr(),
                      DDoseIncrement::Descriptor(), g);
        AddGridColumn(3, PTableHeading(res::IDS_PTABLE_HEADING_INTERVAL, res::IDS_PTABLE_CAPTION_INTERVAL), CStr(),
                      PTableIntervalDesc(), g);
        AddPressureColumn(4, res::IDS_PTABLE_HEADING_TARGET);
        for (int c = 2; c <= 4; ++c) SetColumnWidth(c, 12);
        // Grid columns 4 and 5 are data columns 3 and 4, the interval and the target. A zero width
        // hides them without shifting any index. SetShowRangeColumns only sets the flag, so a
        // change shows at the next rebuild.
        if (!m_bShowRangeColumns) {
            SetColumnWidth(4, 0);
            SetColumnWidth(5, 0);
        }
    } else if (m_nKind == PTableReportPoints) {
        // No unit captions: absolute pressure, relative pressure unless the table omits it,
        // the quantity adsorbed, then one hidden check column a report type.
        int index = 0;
        AddGridColumn(index++, CStr(res::IDS_EQUIL_ABS_HEADING), CStr(), AbsoluteDesc(), g);
        if (!m_pTable->OmitsRelativeColumn())
            AddGridColumn(index++, CStr(res::IDS_EQUIL_REL_HEADING), CStr(), DPressureRel::Descriptor(), g);
        AddGridColumn(index++, CStr(res::IDS_PTABLE_HEADING_QUANTITY), CStr(), DVolumeAds::Descriptor(), g);
        for (int c = 1; c <= index; ++c) SetColumnWidth(c, 12);
        m_bHasReportColumns = true;
        // The first check column has data index 3, or 2 when the table omits the relative column.
        // StoreCheckCell and ShowReportColumn count from here.
        m_nFirstReportColumn = index;
        const CReportListBase& reports = m_pTable->GetReportList();
        for (std::uint16_t i = 0; i < reports.GetCount(); ++i) {
            CStr heading(res::IDS_PTABLE_HEADING_REPORT);
            heading.ReplaceAllChar(u' ', u'\n');
            // Added with zero width; ShowReportColumn opens it later.
            AddColumn(heading, 0, CStr(res::IDS_PTABLE_CAPTION_REPORT));
        }
    } else {
        AddPressureColumn(0, ShowsAbsolute() ? res::IDS_EQUIL_ABS_HEADING : res::IDS_EQUIL_REL_HEADING);
    }
    m_bColumnsBuilt = true;
}

// Copies one table row into cells that BuildColumns has already provided for. Pressures are scaled
// by the display factor; dose and interval are not.
void CPTable::WriteRow(int row) {
    CVHGridField& g = *GetGrid();
    const CPressureData& r = m_pTable->GetRow(static_cast<std::uint16_t>(row));
    const double f = Factor();
    if (m_nKind == PTableAnalysis) {
        CreateNumericGridCell(row, 0, g, r.StartPressure * f, false);
        CreateNumericGridCell(row, 1, g, r.PressureIncrement.Get() * f, true);
        CreateNumericGridCell(row, 2, g, r.DoseIncrement.Get(), true);
        CreateNumericGridCell(row, 3, g, r.EquilibrationInterval.Get(), false);
        CreateNumericGridCell(row, 4, g, r.Values.Columns[1] * f, false);
        // A later row starts at the target of the row before it, so only the first start can be
        // typed.
        if (row > 0) MakeCellReadOnly(row, 0);
    } else if (m_nKind == PTableReportPoints) {
        int index = 0;
        CreateNumericGridCell(row, index++, g, r.Values.Columns[3], false);
        if (!m_pTable->OmitsRelativeColumn()) CreateNumericGridCell(row, index++, g, r.Values.Columns[1], false);
        CreateNumericGridCell(row, index++, g, r.Values.Columns[4], false);
        for (int c = 0; c < index; ++c) MakeCellReadOnly(row, c);
        const int reports = m_pTable->GetReportList().GetCount();
        for (int i = 0; i < reports; ++i) SetCellCheck(row, m_nFirstReportColumn + i, r.IsAssigned(static_cast<std::uint16_t>(i)));
    } else {
        // Kind 0 shows its pressure like kind 5: one column, slot 1.
        CreateNumericGridCell(row, 0, g, r.Values.Columns[PressureSlot()] * f, false);
    }
    WriteRowNumber(row);
}

// Reloads the whole grid from the table. Without a window it returns early, so callers may change
// the table first and let a later call show it.
void CPTable::FillGrid() {
    if (!HasGridWindow() || !m_pTable) return;
    CVHGridField& g = *GetGrid();
    if (!m_bColumnsBuilt) BuildColumns();
    g.m_bNewCellFlag = m_nKind == PTableRelative || m_nKind == PTableAnalysis;
    g.SetRedraw(false);
    g.DeleteNonFixedRows();
    // An editable table keeps at least one row, so an empty one receives a starter row at the
    // minimum pressure. Report points may stay empty.
    if (m_pTable->GetCount() == 0 && m_nKind != PTableReportPoints) {
        CPressureData row;
        if (m_nKind == PTableAbsoluteInterp) row.Values.Columns[3] = row.Values.Columns[0] = kPTableAbsoluteMinimum;
        else row.Values.Columns[1] = kPTableRelativeMinimum;
        m_pTable->InsertRow(row, 0);
    }
    const int rows = m_pTable->GetCount();
    // Start pressures are derived: targets 0.1, 0.2, 0.3 give rows 1 and 2 the starts 0.1 and 0.2.
    // The start of row 0 is left as entered.
    if (m_nKind == PTableAnalysis)
        for (int i = 1; i < rows; ++i)
            m_pTable->GetRow(static_cast<std::uint16_t>(i)).StartPressure = m_pTable->GetRow(static_cast<std::uint16_t>(i - 1)).Values.Columns[1];
    g.SetRowCount(rows + 1);
    for (int r = 0; r < rows; ++r) WriteRow(r);
    if (IsReadOnly() || IsDisabled())
        for (int c = 0; c < GetDataColumnCount(); ++c) MakeColumnReadOnly(c);
    g.SetRedraw(true, true);
    g.UpdateFocusCell();
    // Runs last because the duplicate check reads the neighbours' cell text, which must already be
    // written.
    ValidateAllRows();
}

// Headings and cells are made again from the stored values, which a unit change does not alter.
void CPTable::OnUnitSelectionChanged() {
    if (!HasGridWindow()) return;
    BuildColumns();
    FillGrid();
}

void CPTable::SetAbsoluteMode(bool absolute) {
    m_bAbsolute = absolute;
    // Cleared before the window test, so that without a window the next FillGrid still builds
    // columns for the new mode.
    m_bColumnsBuilt = false;
    if (!HasGridWindow()) return;
    BuildColumns();
    FillGrid();
}

// Adds a row that continues the last step. An empty table gets the upper bound. The new row takes
// over the dose increment and interval of the last row, but not its pressure increment.
bool CPTable::AppendRow() {
    const int n = m_pTable->GetCount();
    if (n >= kMaxTableRows) return false;
    double lower = 0.0, upper = 0.0;
    LowerUpper(lower, upper);
    double value = upper;
    CPressureData row;
    if (n > 0) {
        const double last = Snap(PressureOf(n - 1));
        const double previous = n > 1 ? Snap(PressureOf(n - 2)) : 0.0;
        // After 0.2 and 0.3 this gives 0.4. With a single row the previous value is 0, so the
        // pressure doubles.
        value = Snap(2.0 * last - previous);
        // A falling table may run below the range: 0.3 then 0.1 gives -0.1, so half of the last
        // value, 0.05, is used.
        if (value <= lower) value = std::max(lower, last / 2.0);
        // Past the top the table turns back: with an upper bound of 1, 0.6 then 0.9 would give
        // 1.2, so 0.6 is taken again. A single row is halved instead.
        if (value > upper) value = n == 1 ? last / 2.0 : previous;
        const CPressureData& lastRow = m_pTable->GetRow(static_cast<std::uint16_t>(n - 1));
        row.StartPressure = lastRow.Values.Columns[PressureSlot()];
        row.DoseIncrement = lastRow.DoseIncrement;
        row.EquilibrationInterval = lastRow.EquilibrationInterval;
    }
    value = Snap(value);
    row.Values.Columns[PressureSlot()] = value;
    if (m_nKind == PTableAbsoluteInterp) row.Values.Columns[0] = value;
    if (!m_pTable->InsertRow(row, static_cast<std::uint16_t>(n))) return false;
    FillGrid();
    return true;
}

// Places a row before index `at`, with a pressure suited to its position. An empty table gets the
// upper bound; a single row gives half of its pressure, whichever side is chosen.
bool CPTable::InsertRow(int at) {
    const int n = m_pTable->GetCount();
    if (n >= kMaxTableRows || at < 0 || at > n) return false;
    double lower = 0.0, upper = 0.0;
    LowerUpper(lower, upper);
    CPressureData row;
    double value = upper;
    if (n == 1) {
        value = PressureOf(0) / 2.0;
        row.EquilibrationInterval = m_pTable->GetRow(0).EquilibrationInterval;
    } else if (n >= 2 && at > 0) {
        const int below = std::min(at, n - 1);
        // Midway between the neighbours: between 0.2 and 0.4 the new row gets 0.3.
        value = (PressureOf(at - 1) + PressureOf(below)) / 2.0;
        row.EquilibrationInterval = m_pTable->GetRow(static_cast<std::uint16_t>(at - 1)).EquilibrationInterval;
        row.StartPressure = PressureOf(at - 1);
    } else if (n >= 2) {
        const double e = PressureOf(0), d = PressureOf(1);
        // Extends the first step backwards: 0.2 and 0.3 give 0.1. For 0.1 and 0.3 the result would
        // be -0.1, so half of the first value is used.
        const double f = 2.0 * e - d;
        // Above the upper bound the bound itself: a front row never leaves the column's range.
        value = f < lower ? e / 2.0 : std::min(f, upper);
        row.EquilibrationInterval = m_pTable->GetRow(0).EquilibrationInterval;
    }
    value = Snap(value);
    row.Values.Columns[PressureSlot()] = value;
    if (m_nKind == PTableAbsoluteInterp) row.Values.Columns[0] = value;
    if (!m_pTable->InsertRow(row, static_cast<std::uint16_t>(at))) return false;
    // The row pushed down now starts where the new one ends.
    if (at + 1 < m_pTable->GetCount()) m_pTable->GetRow(static_cast<std::uint16_t>(at + 1)).StartPressure = value;
    FillGrid();
    return true;
}

// Refuses to remove the only row. After the removal `row` names the row that moved up; it starts
// at the target before it, or at 0 when it is now the first.
bool CPTable::DeleteRow(int row) {
    const int n = m_pTable->GetCount();
    if (n <= 1 || row < 0 || row >= n) return false;
    m_pTable->RemoveAt(static_cast<std::uint16_t>(row));
    if (row < m_pTable->GetCount())
        m_pTable->GetRow(static_cast<std::uint16_t>(row)).StartPressure = row == 0 ? 0.0 : PressureOf(row - 1);
    FillGrid();
    return true;
}

// With a window, FillGrid then puts the starter row back, except for report points.
void CPTable::ClearRows() {
    while (m_pTable->GetCount() > 0) m_pTable->RemoveAt(static_cast<std::uint16_t>(m_pTable->GetCount() - 1));
    FillGrid();
}

// Writes one cell's text into the table without checking range or order. Unreadable text returns
// false and leaves the row as it was.
bool CPTable::StoreValue(int row, int column, const CStr& text) {
    if (row < 0 || row >= m_pTable->GetCount()) return false;
    CPressureData& r = m_pTable->GetRow(static_cast<std::uint16_t>(row));
    double value = 0.0;
    if (m_nKind == PTableAnalysis) {
        if (column == 0 || column == 1 || column == 4) {
            if (!ParseForStoring(text, value)) return false;
            if (column == 0) r.StartPressure = value;
            else if (column == 1) r.PressureIncrement.Set(value);
            else {
                r.Values.Columns[1] = value;
                // Keeps the next start equal to this target, since StoreCell reloads only two rows
                // and does not pass through FillGrid's derivation.
                if (row + 1 < m_pTable->GetCount()) m_pTable->GetRow(static_cast<std::uint16_t>(row + 1)).StartPressure = value;
            }
            return true;
        }
        if (column == 2) {
            if (!PTableParse(DDoseIncrement::Descriptor(), text, value)) return false;
            r.DoseIncrement.Set(value);
            return true;
        }
        if (column == 3) {
            CStr trimmed = text;
            trimmed.Trim();
            std::size_t end = 0;
            std::uint16_t interval = 0;
            if (trimmed.IsEmpty()) interval = 0;
            else if (!UIEquilibrationInterval::Descriptor().format.ParseUnsigned16(trimmed, end, interval)) return false;
            r.EquilibrationInterval.Set(interval);
            return true;
        }
        return false;
    }
    // Report points return false here; their check cells are stored by StoreCheckCell.
    if (m_nKind != PTableReportPoints && column == 0 && ParseForStoring(text, value)) {
        SetPressureOf(row, value);
        return true;
    }
    return false;
}

void CPTable::StoreCell(int row, int column, const CStr& text) {
    const bool stored = StoreValue(row, column, text);
    if (stored) GetGrid()->NotifyModified();
    StoreCheckCell(row, column, text);
    // A grid out of step with the table cannot be patched row by row, so it is reloaded whole.
    if (!HasGridWindow() || row < 0 || row >= m_pTable->GetCount() || GetDataRowCount() != m_pTable->GetCount()) {
        FillGrid();
        return;
    }
    // An edit changes its own row and the next row's start; the checks of a row look two rows
    // either way. Rewriting and checking those rows gives what a whole reload gives, without
    // re-making every cell of a long table on each edit.
    const int n = m_pTable->GetCount();
    // Unreadable text is replaced here by the value still stored.
    for (int r = row; r <= std::min(row + 1, n - 1); ++r) WriteRow(r);
    CVHGridField& g = *GetGrid();
    g.DeferErrorMark(true);
    // In a long table an edit of row 5 rewrites rows 5 and 6 and checks rows 3 to 8. The error
    // mark is deferred so that it is updated once, after the last check.
    for (int r = std::max(0, row - 2); r <= std::min(n - 1, row + 3); ++r) ValidateRow(r);
    g.DeferErrorMark(false);
    g.UpdateErrorMark();
}

void CPTable::OnRightButtonDown(unsigned, int x, int y) {
    if (m_nKind != PTableAnalysis || !HasGridWindow()) return;
    CVHGridField& g = *GetGrid();
    const ui::CellId at = g.CellFromPoint({x, y});
    const int row = at.row - 1, column = at.column - 1;
    // Only increment, dose and interval offer the menu, and only below the heading row.
    if (row < 0 || row >= GetDataRowCount() || column < 1 || column > 3) return;
    auto menu = std::make_shared<ui::Menu>();
    if (!menu->LoadMenu(column == 3 ? res::IDR_PTABLE_INTERVAL_MENU : res::IDR_PTABLE_MENU)) return;
    ui::Menu popup;
    if (!popup.Attach(menu->GetSubMenu(0))) return;
    // OnGridCommand acts on this cell, so it is recorded before the popup opens. The shared
    // pointer keeps the loaded menu alive beyond this call, while `popup` only borrows its submenu
    // and detaches.
    m_nMenuRow = row;
    m_nMenuColumn = column;
    m_pMenu = menu;
    const ui::Rect screen = g.GetWindowRect();
    if (popup.TrackPopupMenu({screen.left + x, screen.top + y}, &g)) m_hShownMenu = popup.GetHandle();
    popup.Detach();
}

void CPTable::OnGridCommand(unsigned command) {
    const int row = m_nMenuRow, column = m_nMenuColumn;
    if (row < 0 || column < 0) return;
    switch (command) {
    case res::IDM_PTABLE_SET_SELECTED:
    case res::IDM_PTABLE_SET_ALL: {
        const bool all = command == res::IDM_PTABLE_SET_ALL;
        CVHEditorBase* editor = GetParentEditor();
        // The clicked cell's text seeds the dialog, even when the value then goes to all rows.
        CPTableColumnEditor dialog(editor ? editor->GetWindow() : nullptr, GetCellText(row, column), column, m_bAbsolute,
                                   CStr(all ? res::IDS_PTABLE_TITLE_ALL : res::IDS_PTABLE_TITLE_SELECTED));
        if (dialog.DoModal() == ui::IDOK) ApplyColumnValue(column, dialog.GetText(), all);
        break;
    }
    case res::IDM_PTABLE_CLEAR_SELECTED: ApplyColumnValue(column, CStr(), false); break;
    case res::IDM_PTABLE_CLEAR_ALL: ApplyColumnValue(column, CStr(), true); break;
    default: break;
    }
}

void CPTable::ApplyColumnValue(int column, const CStr& text, bool allRows) {
    if (allRows) {
        for (int r = 0; r < m_pTable->GetCount(); ++r) StoreValue(r, column, text);
    } else {
        // The grid's selected rows (below its heading row); without any, the row clicked.
        bool any = false;
        if (HasGridWindow())
            for (int gridRow : GetGrid()->GetSelectedRows())
                if (const int r = gridRow - 1; r >= 0 && r < m_pTable->GetCount()) {
                    StoreValue(r, column, text);
                    any = true;
                }
        if (!any && m_nMenuRow >= 0) StoreValue(m_nMenuRow, column, text);
    }
    // One reload after the loop, instead of one for each stored row.
    FillGrid();
    if (HasGridWindow()) {
        GetGrid()->NotifyModified();
        GetGrid()->RefreshColumns();
    }
}

// Any text other than "1" clears the bit. With the first check column at 3, column 4 is report bit
// 1. Kinds without report columns return at once.
void CPTable::StoreCheckCell(int row, int column, const CStr& text) {
    if (!m_bHasReportColumns || column < m_nFirstReportColumn || row < 0 || row >= m_pTable->GetCount()) return;
    m_pTable->GetRow(static_cast<std::uint16_t>(row)).SetAssigned(static_cast<std::uint16_t>(column - m_nFirstReportColumn), text == u"1");
    GetGrid()->NotifyModified();
}

void CPTable::ShowReportColumn(std::uint16_t reportId, int widthUnits) {
    const int index = m_pTable->GetReportList().IndexOfId(reportId);
    if (!m_bHasReportColumns || index < 0 || !HasGridWindow()) return;
    SetColumnWidth(m_nFirstReportColumn + index + 1, widthUnits);
}

// The bits are set even without a window; only the notification needs one.
void CPTable::SetReportForAllRows(std::uint16_t reportId, bool on) {
    const int index = m_pTable->GetReportList().IndexOfId(reportId);
    if (index < 0) return;
    for (int r = 0; r < m_pTable->GetCount(); ++r) m_pTable->GetRow(static_cast<std::uint16_t>(r)).SetAssigned(static_cast<std::uint16_t>(index), on);
    if (HasGridWindow()) GetGrid()->NotifyModified();
    FillGrid();
}

// Judges a pressure that StoreCell has already stored; true means no error. Other columns and
// report points always pass. Values are compared in stored scale.
bool CPTable::ValidateCell(int row, int column, const CStr& text) {
    if (m_nKind == PTableReportPoints) return true;
    const bool pressureColumn = m_nKind == PTableAnalysis ? column == 4 : column == 0;
    if (!pressureColumn) return true;
    const int n = m_pTable->GetCount();
    const double v = ParseForChecking(text);
    const double minimum = m_nKind == PTableAbsoluteInterp ? kPTableAbsoluteMinimum : kPTableRelativeMinimum;
    if (v + kPTableTolerance < minimum) return false;
    if (row == 0) {
        const double start = m_nKind == PTableAnalysis ? m_pTable->GetRow(0).StartPressure : 0.0;
        // Written as a negation so that a NaN is refused as well.
        if (!(v > start)) return false;
    }
    if (!m_bFreeOrder) {
        const int last = n - 1;
        // Uses the value under test for its own row and stored values for the others.
        auto p = [&](int i) { return i == row ? v : PressureOf(i); };
        // The pressures may rise and then fall, but not rise again. In 0.5, 0.3, 0.4 this test
        // refuses the middle row, the next one the last row, and the third the first row. A peak
        // such as 0.1, 0.9, 0.2 passes.
        if (row > 0 && row < last && v < p(row - 1) && v < p(row + 1)) return false;
        if (row > 1 && p(row - 1) < p(row - 2) && v > p(row - 1)) return false;
        if (row < last - 1 && v > p(row + 1) && p(row + 2) > p(row + 1)) return false;
    }
    // Neighbours that show the same text are one target twice.
    CStr shown = text;
    shown.Trim();
    // Applies in free order too, but only to direct neighbours: 0.1, 0.2, 0.1 passes.
    for (int other : {row - 1, row + 1}) {
        if (other < 0 || other >= n) continue;
        CStr neighbour = GetCellText(other, column);
        neighbour.Trim();
        if (neighbour == shown) return false;
    }
    return true;
}
