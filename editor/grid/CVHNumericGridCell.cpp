/*
 * Turns typed text into doubles and back for grid cells, and adds the columns and cells that do
 * so. A column owns its descriptor and its cells only point at it, so a cell needs ApplyFormat
 * again before the column it points to is replaced or deleted. Typed text goes through Evaluate,
 * which ValidateText uses to store a value and CheckText only to judge one. Whatever the route,
 * SetError records the outcome.
 */
#include "editor/grid/CVHNumericGridCell.h"

#include "editor/grid/CVHGridField.h"
#include "foundation/CharFilter.h"
#include "platform/ui/DC.h"

#include <algorithm>
#include <memory>

namespace {
constexpr unsigned kNumericHeadingFormat = ui::DT_CENTER | ui::DT_WORDBREAK | ui::DT_EDITCONTROL;                   // 0x2011
constexpr unsigned kNumericCellFormat = ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX;  // 0x826

CStr NumericCellShown(const TNumericDesc<double>& desc, double value) {
    CStr text = desc.format.FormatSigned(value);
    text.Trim();
    return text;
}
} // namespace

void CVHColumnInfo<double>::GetHeading(CStr& text) const {
    // Works on a copy, so the stored heading keeps its placeholder and a later call can fill in a
    // different unit label.
    text = m_Heading;
    text.ReplaceAll(u"%Unit", m_Desc.format.GetUnitLabel());
}

void CVHColumnInfo<double>::GetHint(CStr& text) const {
    text = m_Hint;
    text.ReplaceAll(u"%Unit", m_Desc.format.GetUnitLabel());
    text.ReplaceAll(u"%min", NumericCellShown(m_Desc, m_Desc.lowerLimit));
    text.ReplaceAll(u"%max", NumericCellShown(m_Desc, m_Desc.upperLimit));
}

CVHNumericGridCell<double>::CVHNumericGridCell(double value, bool blankWhenZero, bool checkLimits, bool fixed)
    : m_dValue(value), m_bBlankWhenZero(blankWhenZero), m_bCheckLimits(checkLimits), m_bFixed(fixed) {
    m_nCharFilterStyle = CC_NumberExp;
}

// Writes value only on success, so callers keep what they had after an error. Empty text reads as
// 0.0 where blanks are allowed and skips the limits: with limits 1 to 100 an emptied cell passes,
// while a typed 0 gives code 2.
int CVHNumericGridCell<double>::Evaluate(const CStr& typed, double& value) const {
    CStr text = typed;
    text.Trim();
    if (text.IsEmpty()) {
        if (!m_bBlankWhenZero) return kEmptyNotAllowed;
        value = 0.0;
        return kNoError;
    }
    std::size_t end = 0;
    double parsed = 0.0;
    // A positive end means that the parser got through part of the text before it failed, which
    // counts as malformed; an end of 0 means that no number was found.
    if (!m_pDesc->format.ParseNumber(text, end, parsed)) return end > 0 ? kMalformed : kNotAcceptable;
    if (m_bCheckLimits && !m_pDesc->IsWithinLimits(parsed)) return kNotAcceptable;
    value = parsed;
    return kNoError;
}

// Without a descriptor the text is accepted but not parsed, and the value stays as it was. A zero
// in a blank-when-zero cell also empties the shown text, as UpdateText would.
bool CVHNumericGridCell<double>::ValidateText(const CStr& typed) {
    if (!m_pDesc) return true;
    double value = m_dValue;
    const int code = Evaluate(typed, value);
    if (code == kNoError) {
        m_dValue = value;
        if (m_bBlankWhenZero && value == 0.0) text.clear();
    }
    SetError(code);
    return code == kNoError;
}

// Judges the text as ValidateText does but leaves the value and the error code alone, so CheckCell
// can run it at any time.
bool CVHNumericGridCell<double>::CheckText(std::u16string_view typed) const {
    if (!m_pDesc) return true;
    double value = 0.0;
    return Evaluate(CStr(typed), value) == kNoError;
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
bool CVHNumericGridCell<double>::IsCharAllowed(char16_t ch) const { return ::IsCharAllowed(ch, m_nCharFilterStyle); }

// Sets or lifts only the table's refusal. If the text itself failed, neither branch applies and
// the cell's own code stays; a code 2 is likewise not cleared by the table's approval.
void CVHNumericGridCell<double>::SetOwnerVerdict(bool textAccepted, bool ownerAccepted) {
    if (textAccepted && !ownerAccepted) SetError(kRefusedByOwner);
    else if (ownerAccepted && m_nError == kRefusedByOwner) SetError(kNoError);
}

// The one place that changes the code after construction, so the error flag and the background
// stay in step with it.
void CVHNumericGridCell<double>::SetError(int code) {
    m_nError = code;
    error = code != kNoError ? 1 : 0;
    UpdateBackground();
}

void CVHNumericGridCell<double>::UpdateText() {
    if (!m_pDesc) return;
    // A blank zero is what an emptied cell holds: never out of limits.
    const bool blank = m_bBlankWhenZero && m_dValue == 0.0;
    SetError(m_bCheckLimits && !blank && !m_pDesc->IsWithinLimits(m_dValue) ? kNotAcceptable : kNoError);
    if (blank) text.clear();
    else text = NumericCellShown(*m_pDesc, m_dValue).Str();
}

void CVHNumericGridCell<double>::SetValueFormat(const TNumericDesc<double>* desc) { m_pDesc = desc; }

void CVHNumericGridCell<double>::ApplyFormat(const CVHBaseColumnInfo* column) {
    const auto* numeric = dynamic_cast<const CVHColumnInfo<double>*>(column);
    // A column of another type, or none, leaves the cell without a descriptor: UpdateText then
    // keeps the old text, and any typed text is accepted.
    SetValueFormat(numeric ? &numeric->GetDesc() : nullptr);
    UpdateText();
}

CVHColumnInfo<double>* AddGridColumn(int index, const CStr& heading, const CStr& hint, const TNumericDesc<double>& desc,
                                     CVHGridField& grid) {
    // The grid's count includes the row-number column: index 2 needs exactly 3 grid columns, grows
    // them to 4 and puts the new one at grid column 3.
    if (index < 0 || grid.GetColumnCount() != index + 1) return nullptr;
    if (!grid.SetColumnCount(index + 2)) return nullptr;
    const int column = index + 1;
    auto* info = new CVHColumnInfo<double>(column, heading, hint, desc);
    grid.SetColumnInfo(column, info);
    CStr shown;
    info->GetHeading(shown);
    grid.SetItemFormat(0, column, kNumericHeadingFormat);
    grid.SetItemText(0, column, shown.Str());
    return info;
}

bool CreateNumericGridCell(int row, int column, CVHGridField& grid, double value, bool blankWhenZero) {
    if (row < -1 || column < 0) return false;
    const int rows = grid.GetRowCount();
    // Never fewer rows: a cell far below the last row adds the rows up to it.
    if (row >= rows - 1) grid.SetRowCount(std::max(rows, row + 2));
    const ui::GridCell* old = grid.GetCell(row + 1, column + 1);
    if (!old) return false;
    auto cell = std::make_unique<CVHNumericGridCell<double>>(value, blankWhenZero, grid.m_bNewCellFlag, row == -1);
    // Copied first, so that the settings below override what the old cell passes on, its text
    // format among them.
    cell->CopyProperties(*old);
    if (cell->IsFixed()) cell->m_bKeepsOwnColours = true;
    cell->m_nNewCellFlag = grid.m_bNewCellFlag ? 1 : 0;
    const auto* info = dynamic_cast<const CVHColumnInfo<double>*>(grid.FindColumnInfo(column + 1));
    cell->SetValueFormat(info ? &info->GetDesc() : nullptr);
    cell->format = kNumericCellFormat;
    cell->UpdateText();
    // ReplaceCell takes a pointer to the base type by reference. If the grid refuses the cell, it
    // stays in owned and is freed on return.
    std::unique_ptr<ui::GridCell> owned = std::move(cell);
    const bool stored = grid.ReplaceCell(row + 1, column + 1, owned);
    if (stored) grid.RedrawCell(row + 1, column + 1);
    return stored;
}
