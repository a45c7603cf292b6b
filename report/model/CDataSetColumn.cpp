#include "report/model/CDataSetColumn.h"

#include <cmath>
#include <utility>

std::shared_ptr<CDataSetColumn> CDataSetColumn::Create() {
    return std::shared_ptr<CDataSetColumn>(new CDataSetColumn());
}

void CDataSetColumn::AddText(const CStr& text) {
    m_cells.emplace_back(text, std::vector<TFormattedNumeric<double>>{});
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddText(CStr&& text) {
    m_cells.emplace_back(std::move(text));
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddCell(const CTableCellText& cell) {
    // A copy first: the cell may be one of this column's own.
    CTableCellText copy(cell);
    m_cells.push_back(std::move(copy));
    m_kind = DATASET_TEXT;
}

void CDataSetColumn::AddValues(const double* values, std::size_t count) {
    if (values != nullptr) m_numbers.insert(m_numbers.end(), values, values + count);
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::SetValues(const double* values, std::size_t count) {
    m_cells.clear();
    m_numbers.clear();
    AddValues(values, count);
}

void CDataSetColumn::SetValues(std::vector<double>&& values) {
    m_cells.clear();
    m_numbers = std::move(values);
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::AssignValues(const std::vector<double>& values) {
    m_numbers = values;
    m_kind = DATASET_NUMBERS;
}

void CDataSetColumn::Clear() {
    m_kind = DATASET_EMPTY;
    m_cells.clear();
    m_numbers.clear();
}

bool CDataSetColumn::SetCell(std::size_t row, const CTableCellText& cell) {
    if (row >= m_cells.size()) return false;
    m_cells[row] = cell;
    return true;
}

// NaN marks a missing value, not a number: it never wins.
double CDataSetColumn::GetMax() const {
    if (m_kind != DATASET_NUMBERS) return 0.0;
    const double* best = nullptr;
    for (const double& v : m_numbers) {
        if (!std::isnan(v) && (best == nullptr || v > *best)) best = &v;
    }
    return best != nullptr ? *best : 0.0;
}

double CDataSetColumn::GetMin() const {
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
