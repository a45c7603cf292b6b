/*
 * Holds a column as text cells, as packed texts or as numbers, with `m_kind` telling which kind
 * was stored last. Packed texts share one string and are told apart by their end offsets. Rows
 * count through `m_cells` first and then through the packed texts, so a method that appends or
 * replaces a cell turns the packed ones into cells beforehand to keep the row order. Numbers lie
 * in a vector of their own, which adding text leaves alone.
 */
#include "report/model/CDataSetColumn.h"

#include <cmath>
#include <limits>
#include <utility>

std::shared_ptr<CDataSetColumn> CDataSetColumn::Create() {
    // The column and its count in one allocation (reports make a column per graph row). The
    // local class may call the private constructor, as Create may.
    struct SMade : CDataSetColumn {};
    return std::make_shared<SMade>();
}

void CDataSetColumn::AddText(const CStr& text) {
    // Without this the new cell would come before the packed rows instead of after them.
    UnpackTexts();
    m_cells.emplace_back(text, std::vector<TFormattedNumeric<double>>{});
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddText(CStr&& text) {
    UnpackTexts();
    m_cells.emplace_back(std::move(text));
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddCell(const CTableCellText& cell) {
    // A copy first: the cell may be one of this column's own.
    CTableCellText copy(cell);
    UnpackTexts();
    m_cells.push_back(std::move(copy));
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddPackedText(std::u16string_view text) {
    // Written as a subtraction so that the sum cannot wrap. AddText also unpacks what is there, so
    // packing can start again from an empty string.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - m_packed.size()) {
        AddText(CStr(text));  // past what the offsets count: a cell of its own
        return;
    }
    m_packed.append(text);
    // Only ends are stored: "ab" and "cde" give 2 and 5.
    m_packedEnds.push_back(static_cast<std::uint32_t>(m_packed.size()));
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::ReservePackedTexts(std::size_t count, std::size_t chars) {
    m_packedEnds.reserve(m_packedEnds.size() + count);
    m_packed.reserve(m_packed.size() + chars);
}

// Answers a cell by pointer and a packed text through `packed`, with a null result. A row past the
// end looks the same as an empty packed text, so the caller must check the row count. With two
// cells and ends 2 and 5, row 3 is packed text 1, from 2 with length 3. Both results go stale when
// the column changes or is unpacked.
const CTableCellText* CDataSetColumn::ReadCell(std::size_t row, std::u16string_view& packed) const {
    packed = {};
    if (row < m_cells.size()) return &m_cells[row];
    const std::size_t k = row - m_cells.size();
    if (k >= m_packedEnds.size()) return nullptr;
    const std::size_t begin = k == 0 ? 0 : m_packedEnds[k - 1];
    packed = std::u16string_view(m_packed).substr(begin, m_packedEnds[k] - begin);
    return nullptr;
}

// Const because rows and texts stay the same and only their storage changes.
void CDataSetColumn::UnpackTexts() const {
    if (m_packedEnds.empty()) return;
    m_cells.reserve(m_cells.size() + m_packedEnds.size());
    std::size_t begin = 0;
    for (const std::uint32_t end : m_packedEnds) {
        m_cells.emplace_back(CStr(std::u16string_view(m_packed).substr(begin, end - begin)));
        begin = end;
    }
    m_packed.clear();
    // clear alone would keep the capacity, and the text would then take up memory twice.
    m_packed.shrink_to_fit();
    m_packedEnds.clear();
    m_packedEnds.shrink_to_fit();
}

void CDataSetColumn::AddValues(const double* values, std::size_t count) {
    // A null pointer adds nothing, yet the column still becomes one of numbers.
    if (values != nullptr) m_numbers.insert(m_numbers.end(), values, values + count);
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::SetValues(const double* values, std::size_t count) {
    m_cells.clear();
    m_packed.clear();
    m_packedEnds.clear();
    m_numbers.clear();
    AddValues(values, count);
}

void CDataSetColumn::SetValues(std::vector<double>&& values) {
    m_cells.clear();
    m_packed.clear();
    m_packedEnds.clear();
    m_numbers = std::move(values);
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::AssignValues(const std::vector<double>& values) {
    // Replaces the numbers only; unlike SetValues it leaves text cells in place.
    m_numbers = values;
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::Clear() {
    m_kind = DATASET_EMPTY;
    m_cells.clear();
    m_packed.clear();
    m_packedEnds.clear();
    m_numbers.clear();
}

bool CDataSetColumn::SetCell(std::size_t row, const CTableCellText& cell) {
    // Packed rows become cells first, so they can be replaced too. A row past the end is refused,
    // not added.
    UnpackTexts();
    if (row >= m_cells.size()) return false;
    m_cells[row] = cell;
    return true;
}

// NaN marks a missing value, not a number: it never wins.
double CDataSetColumn::GetMax() const {
    if (m_kind != DATASET_NUMBERS) return 0.0;
    // Starts from no value instead of 0, so a column below zero comes out right: NaN, -5 and -2
    // give -2. Without any number the answer is 0.
    const double* best = nullptr;
    for (const double& v : m_numbers) {
        if (!std::isnan(v) && (best == nullptr || v > *best)) best = &v;
    }
    return best != nullptr ? *best : 0.0;
}

double CDataSetColumn::GetMin() const {
    // Numbers left behind in a column that has since turned to text do not count.
    if (m_kind != DATASET_NUMBERS) return 0.0;
    const double* best = nullptr;
    for (const double& v : m_numbers) {
        if (!std::isnan(v) && (best == nullptr || v < *best)) best = &v;
    }
    return best != nullptr ? *best : 0.0;
}

void ClearDataSetColumn(CDataSetColumn& column) {
    column.Clear();
}
