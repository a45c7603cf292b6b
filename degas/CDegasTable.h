#pragma once
// The heating steps of one set of degas conditions: up to five rows. The table has no file of
// its own; it is stored inside its owner's record. Its ramp-rate kind comes from the owner and
// is not stored.

#include "degas/CDegasTableEntry.h"
#include "foundation/CDataContainer.h"

#include <array>
#include <cstdint>

class CDegasTable : public CDataContainer {
public:
    static constexpr std::uint16_t kMaxRows = 5;

    explicit CDegasTable(std::uint16_t rampRateKind = 0) : m_rampRateKind(rampRateKind) {}

    // One default row.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }
    // Refuses an unknown version or a count above five by resetting, without failing the
    // stream around it.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Copies the row into position `index` and moves the rows from there up by one. A full
    // table or an index past the count changes nothing (false).
    bool InsertRow(const CDegasTableEntry& row, std::uint16_t index);
    // Moves the rows after `index` down by one; an index not below the count changes nothing.
    bool RemoveRow(std::uint16_t index);
    // Null past the five rows; rows at and above the count hold no step.
    CDegasTableEntry* GetRow(std::uint16_t index) { return index < kMaxRows ? &m_rows[index] : nullptr; }
    const CDegasTableEntry* GetRow(std::uint16_t index) const { return index < kMaxRows ? &m_rows[index] : nullptr; }
    std::uint16_t GetRowCount() const { return m_rowCount; }
    std::uint16_t GetRampRateKind() const { return m_rampRateKind; }
    void SetRampRateKind(std::uint16_t kind) { m_rampRateKind = kind; }
    // The count, rows 0 to count-1 with their descriptors, and the ramp-rate kind.
    void CopyValues(const CDegasTable& other);

private:
    friend void RegisterDegasDescriptors();

    std::uint16_t m_rowCount = 0;
    std::array<CDegasTableEntry, kMaxRows> m_rows;
    std::uint16_t m_rampRateKind;
};
