// The unsigned 16-bit numeric column and cell: whole numbers such as minutes, typed in the
// display unit with the locale's grouping allowed.

#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "platform/ui/DC.h"

#include <algorithm>
#include <memory>

namespace {
constexpr unsigned kUShortHeadingFormat = ui::DT_CENTER | ui::DT_WORDBREAK | ui::DT_EDITCONTROL;                   // 0x2011
// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two must stay paired.
constexpr unsigned kUShortCellFormat = ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX;  // 0x826

CStr UShortCellShown(const TNumericDesc<unsigned short>& desc, unsigned short value) {
    // A double holds each value from 0 to 65535 exactly, so nothing is lost on the way to the
    // text.
    CStr text = desc.format.FormatSigned(static_cast<double>(value));
    text.Trim();
    return text;
}
} // namespace

void CVHColumnInfo<unsigned short>::GetHeading(CStr& text) const {
    // The placeholder is filled in a copy, so m_Heading keeps %Unit for the next call.
    text = m_Heading;
    text.ReplaceAll(u"%Unit", m_Desc.format.GetUnitLabel());
}

void CVHColumnInfo<unsigned short>::GetHint(CStr& text) const {
    text = m_Hint;
    text.ReplaceAll(u"%Unit", m_Desc.format.GetUnitLabel());
    text.ReplaceAll(u"%min", m_Desc.format.Format(static_cast<double>(m_Desc.lowerLimit)));
    text.ReplaceAll(u"%max", m_Desc.format.Format(static_cast<double>(m_Desc.upperLimit)));
}

CVHNumericGridCell<unsigned short>::CVHNumericGridCell(unsigned short value, bool emptyAllowed, bool checkLimits)
    : m_bCheckLimits(checkLimits), m_nUValue(value), m_bEmptyAllowed(emptyAllowed) {}

// Tests typed text without changing the cell; `value` is written only when kNoError is returned.
// Blank text counts as 0 where empty is allowed and skips the limit check. The caller must have
// checked m_pDesc, which is used here without a test.
int CVHNumericGridCell<unsigned short>::Evaluate(const CStr& typed, unsigned short& value) const {
    CStr text = typed;
    text.Trim();
    if (text.IsEmpty()) {
        if (!m_bEmptyAllowed) return kEmptyNotAllowed;
        value = 0;
        return kNoError;
    }
    std::size_t end = 0;
    std::uint16_t parsed = 0;
    if (!m_pDesc->format.ParseUnsigned16(text, end, parsed)) return kNotANumber;
    if (m_bCheckLimits && !m_pDesc->IsWithinLimits(parsed)) return kOutsideLimits;
    value = parsed;
    return kNoError;
}

// A refused text sets the error but leaves m_nUValue at the last accepted value. Without a
// description any text passes and nothing is stored.
bool CVHNumericGridCell<unsigned short>::ValidateText(const CStr& typed) {
    if (!m_pDesc) return true;
    unsigned short value = m_nUValue;
    const int code = Evaluate(typed, value);
    if (code == kNoError) {
        m_nUValue = value;
        // Zero and empty are one value in such a cell, so a typed 0 turns blank too, as in
        // UpdateText.
        if (m_bEmptyAllowed && value == 0) text.clear();
    }
    SetError(code);
    return code == kNoError;
}

// Applies the rules of ValidateText but drops the parsed number, so neither the value nor the
// error mark changes.
bool CVHNumericGridCell<unsigned short>::CheckText(std::u16string_view typed) const {
    if (!m_pDesc) return true;
    unsigned short value = 0;
    return Evaluate(CStr(typed), value) == kNoError;
}

void CVHNumericGridCell<unsigned short>::SetError(int code) {
    m_nError = code;
    error = code != kNoError ? 1 : 0;
    UpdateBackground();
}

void CVHNumericGridCell<unsigned short>::UpdateText() {
    if (!m_pDesc) return;
    SetError(m_bCheckLimits && !m_pDesc->IsWithinLimits(m_nUValue) ? kOutsideLimits : kNoError);
    if (m_bEmptyAllowed && m_nUValue == 0) text.clear();
    else text = UShortCellShown(*m_pDesc, m_nUValue).Str();
}

void CVHNumericGridCell<unsigned short>::SetValueFormat(const TNumericDesc<unsigned short>* desc) {
    // Only the pointer is kept, so the description has to outlive its use by the cell.
    m_pDesc = desc;
    m_nTextWidth = desc ? desc->format.entryStyle.width + 1 : 0;
}

void CVHNumericGridCell<unsigned short>::ApplyFormat(const CVHBaseColumnInfo* column) {
    const auto* numeric = dynamic_cast<const CVHColumnInfo<unsigned short>*>(column);
    // A column of another type gives null; UpdateText then returns at once and the old text stays.
    SetValueFormat(numeric ? &numeric->GetDesc() : nullptr);
    UpdateText();
}

CVHColumnInfo<unsigned short>* AddGridColumnUShort(int index, const CStr& heading, const CStr& hint,
                                                   const TNumericDesc<unsigned short>& desc, CVHGridField& grid) {
    // Columns must be added in order: index 0 needs a grid of exactly one column, grows it to two
    // and describes column 1.
    if (index < 0 || grid.GetColumnCount() != index + 1) return nullptr;
    if (!grid.SetColumnCount(index + 2)) return nullptr;
    const int column = index + 1;
    auto* info = new CVHColumnInfo<unsigned short>(column, heading, hint, desc);
    grid.SetColumnInfo(column, info);
    CStr shown;
    info->GetHeading(shown);
    grid.SetItemFormat(0, column, kUShortHeadingFormat);
    grid.SetItemText(0, column, shown.Str());
    return info;
}

bool CreateUShortGridCell(int row, int column, CVHGridField& grid, unsigned short value, bool emptyAllowed) {
    if (row < 0 || column < 0) return false;
    const int rows = grid.GetRowCount();
    // `row` and `column` leave out the heading row and the first column, hence the + 1 below. In a
    // grid of 3 rows, row 1 uses the existing grid row 2, while row 2 grows the grid to 4 rows.
    // Columns are not grown.
    if (row >= rows - 1) grid.SetRowCount(std::max(rows, row + 2));
    const ui::GridCell* old = grid.GetCell(row + 1, column + 1);
    if (!old) return false;
    auto cell = std::make_unique<CVHNumericGridCell<unsigned short>>(value, emptyAllowed, grid.m_bNewCellFlag);
    cell->CopyProperties(*old);
    cell->m_nNewCellFlag = grid.m_bNewCellFlag ? 1 : 0;
    const auto* info = dynamic_cast<const CVHColumnInfo<unsigned short>*>(grid.FindColumnInfo(column + 1));
    cell->SetValueFormat(info ? &info->GetDesc() : nullptr);
    cell->format = kUShortCellFormat;
    cell->UpdateText();
    // ReplaceCell takes an lvalue pointer to the base type, so the cell is converted first;
    // whatever `owned` still holds is freed on return.
    std::unique_ptr<ui::GridCell> owned = std::move(cell);
    const bool stored = grid.ReplaceCell(row + 1, column + 1, owned);
    if (stored) grid.RedrawCell(row + 1, column + 1);
    return stored;
}
