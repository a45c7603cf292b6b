#include "degas/CDegasTable.h"

#include "degas/DegasRecord.h"
#include "foundation/BinaryStream.h"

void CDegasTable::Reset() {
    m_rowCount = 0;
    InsertRow(CDegasTableEntry(), 0);
}

bool CDegasTable::ReadFromStream(std::istream& in) { return ReadNestedRecord(*this, in) && in.good(); }

bool CDegasTable::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    if (!ReadLE(in, count) || count > kMaxRows) return false;
    m_rowCount = count;
    bool allRead = true;
    for (std::uint16_t i = 0; i < count && allRead; ++i) allRead = m_rows[i].ReadFromStream(in);
    if (GetStoredVersion() == 2 && allRead) {
        std::uint16_t skipped = 0;
        ReadLE(in, skipped);
    }
    // A row that did not read is reset; it does not fail the table.
    return in.good();
}

bool CDegasTable::WriteBody(std::ostream& out) const {
    WriteLE(out, m_rowCount);
    for (std::uint16_t i = 0; i < m_rowCount && i < kMaxRows && out; ++i) m_rows[i].WriteToStream(out);
    return out.good();
}

bool CDegasTable::InsertRow(const CDegasTableEntry& row, std::uint16_t index) {
    if (m_rowCount >= kMaxRows || index > m_rowCount) return false;
    const CDegasTableEntry copy = row; // the row may be one of ours
    for (std::uint16_t i = m_rowCount; i > index; --i) m_rows[i] = m_rows[i - 1];
    m_rows[index] = copy;
    ++m_rowCount;
    return true;
}

bool CDegasTable::RemoveRow(std::uint16_t index) {
    if (index >= m_rowCount) return false;
    for (std::uint16_t i = index; i + 1 < m_rowCount; ++i) m_rows[i] = m_rows[i + 1];
    --m_rowCount;
    return true;
}

void CDegasTable::CopyValues(const CDegasTable& other) {
    m_rowCount = other.m_rowCount;
    for (std::uint16_t i = 0; i < m_rowCount; ++i) m_rows[i] = other.m_rows[i];
    m_rampRateKind = other.m_rampRateKind;
}
