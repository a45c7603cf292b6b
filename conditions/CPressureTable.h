#pragma once
// The versioned pressure table every owner embeds (analysis targets, measured points, report
// data sets). Reads every record version from 1 to 7.

#include "conditions/CPressureTableBase.h"

class CPressureTable : public CPressureTableBase {
public:
    static constexpr std::uint8_t kVersion = 7;

    explicit CPressureTable(const CReportListBase& reportList);

    // The rows become targets at 1e-9 relative (1e-5 mmHg as used); the count stays.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool OmitsRelativeColumn() const override { return OmitRelativeColumn != 0; }
    // Clears the relative-column switch, then assigns.
    void AssignFrom(const CPressureTableBase& other) override;
    // Takes the other's relative-column switch too.
    void AssignAllFrom(const CPressureTable& other);
    // Mode word 0 for a table last read from a version 0 or 1 record (or never read).
    bool ClearModeWordIfOld();

    std::uint16_t OmitRelativeColumn = 0;
};
