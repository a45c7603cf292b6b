#pragma once

#include "foundation/CNumVector.h"

#include <cstdint>
#include <memory>

// A dense matrix of doubles kept as rows; element (r, c) is element c of row r. Like
// CNumVector it keeps its storage across resizes that fit, so solver work areas allocate once.
class CNumMatrix {
public:
    CNumMatrix() = default;
    CNumMatrix(std::uint32_t rows, std::uint32_t columns) { Resize(rows, columns); }
    CNumMatrix(const CNumMatrix& other) { *this = other; }
    CNumMatrix& operator=(const CNumMatrix& other);
    CNumMatrix(CNumMatrix&& other) noexcept;
    CNumMatrix& operator=(CNumMatrix&& other) noexcept;

    // The row array is replaced only when the row count exceeds its capacity or is 0, each row's
    // buffer only when the column count exceeds its capacity or is 0. Surviving elements keep
    // their values; new ones are 0.
    void Resize(std::uint32_t rows, std::uint32_t columns);
    void Free() { Resize(0, 0); }
    // As Resize, but elements that were not there before are left unset: for a caller that
    // writes every one of them next.
    void ResizeForOverwrite(std::uint32_t rows, std::uint32_t columns);

    std::uint32_t GetRowCount() const { return m_rowCount; }
    std::uint32_t GetColumnCount() const { return m_columnCount; }

    CNumVector<double>& operator[](std::size_t row) { return m_rows[row]; }
    const CNumVector<double>& operator[](std::size_t row) const { return m_rows[row]; }
    double& operator()(std::size_t row, std::size_t column) { return m_rows[row][column]; }
    double operator()(std::size_t row, std::size_t column) const { return m_rows[row][column]; }

private:
    void Resize(std::uint32_t rows, std::uint32_t columns, bool forOverwrite);

    std::uint32_t m_rowCapacity = 0;
    std::uint32_t m_rowCount = 0;
    std::uint32_t m_columnCount = 0;
    std::unique_ptr<CNumVector<double>[]> m_rows;
};
