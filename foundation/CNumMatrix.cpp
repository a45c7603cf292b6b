/*
 * Stores a matrix as an array of row vectors, with room for rows tracked apart from the rows in
 * use. Copying resizes and then assigns row by row, moving takes over the array and leaves the
 * source empty, and both public resizes share one private routine.
 */
#include "foundation/CNumMatrix.h"

#include <utility>

CNumMatrix& CNumMatrix::operator=(const CNumMatrix& other)
{
    if (this == &other) return *this;
    Resize(other.m_rowCount, other.m_columnCount);
    for (std::uint32_t r = 0; r < m_rowCount; ++r) m_rows[r] = other.m_rows[r];
    return *this;
}

CNumMatrix::CNumMatrix(CNumMatrix&& other) noexcept
    : m_rowCapacity(other.m_rowCapacity), m_rowCount(other.m_rowCount),
      m_columnCount(other.m_columnCount), m_rows(std::move(other.m_rows))
{
    other.m_rowCapacity = other.m_rowCount = other.m_columnCount = 0;
}

CNumMatrix& CNumMatrix::operator=(CNumMatrix&& other) noexcept
{
    if (this != &other) {
        m_rowCapacity = std::exchange(other.m_rowCapacity, 0);
        m_rowCount = std::exchange(other.m_rowCount, 0);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_rows = std::move(other.m_rows);
    }
    return *this;
}

void CNumMatrix::Resize(std::uint32_t rows, std::uint32_t columns) { Resize(rows, columns, false); }

void CNumMatrix::ResizeForOverwrite(std::uint32_t rows, std::uint32_t columns) { Resize(rows, columns, true); }

void CNumMatrix::Resize(std::uint32_t rows, std::uint32_t columns, bool forOverwrite)
{
    // Zero rows release the storage but still record the column count.
    if (rows == 0) {
        m_rows.reset();
        m_rowCapacity = m_rowCount = 0;
        m_columnCount = columns;
        return;
    }
    if (rows > m_rowCapacity) {
        std::unique_ptr<CNumVector<double>[]> grown(new CNumVector<double>[rows]);
        // Existing rows are moved, not copied, into the larger array. Shrinking keeps the array,
        // so growing again within the capacity allocates no new one.
        for (std::uint32_t r = 0; r < m_rowCount; ++r) grown[r] = std::move(m_rows[r]);
        m_rows = std::move(grown);
        m_rowCapacity = rows;
    }
    for (std::uint32_t r = 0; r < rows; ++r) {
        if (forOverwrite) m_rows[r].ResizeForOverwrite(columns);
        else m_rows[r].Resize(columns);
    }
    m_rowCount = rows;
    m_columnCount = columns;
}
