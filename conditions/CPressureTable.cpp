/*
 * Adds versioning and the relative-column switch to the base table. Reading picks the row layout
 * from the stored version, steps over settings that some versions kept after the rows, and takes
 * the switch from version 4 on; writing puts the switch straight after the base body.
 */
#include "conditions/CPressureTable.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

bool SkipTableBytes(std::istream& in, std::streamsize count) {
    in.ignore(count);
    return in.gcount() == count && in.good();
}

} // namespace

CPressureTable::CPressureTable(const CReportListBase& reportList) : CPressureTableBase(reportList) {}

void CPressureTable::Reset() {
    ModeWord = 1;
    ModeOverride = 0;
    CPressureData target;
    target.Values.Columns[3] = 1e-5;
    target.Values.Columns[1] = 1e-9;
    for (CPressureData& row : m_elements) row = target;
    OmitRelativeColumn = 0;
}

// For version 4, the old row layout is followed by 20, 2 and 36 skipped bytes, then the two-byte
// switch. Version 7 skips nothing.
bool CPressureTable::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    bool ok = (v == 3 || v == 4) ? ReadOldBody(in) : CPressureTableBase::ReadBody(in);
    // Settings older records kept beside the rows, no longer used.
    if (v >= 2 && v <= 5) ok = SkipTableBytes(in, 20) && ok;
    if (v >= 3 && v <= 5) SkipTableBytes(in, 2);
    if (v >= 3 && v <= 6) ok = SkipTableBytes(in, 36) && ok;
    if (v >= 4)
        ReadLE(in, OmitRelativeColumn);
    else
        OmitRelativeColumn = 0;
    return ok && in.good();
}

bool CPressureTable::WriteBody(std::ostream& out) const {
    CPressureTableBase::WriteBody(out);
    WriteLE(out, OmitRelativeColumn);
    return out.good();
}

void CPressureTable::AssignFrom(const CPressureTableBase& other) {
    if (&other == this) return;
    OmitRelativeColumn = 0;
    CPressureTableBase::AssignFrom(other);
}

void CPressureTable::AssignAllFrom(const CPressureTable& other) {
    if (&other == this) return;
    // The base method is called directly, since this class's own AssignFrom would clear the switch
    // again.
    OmitRelativeColumn = other.OmitRelativeColumn;
    CPressureTableBase::AssignFrom(other);
}

bool CPressureTable::ClearModeWordIfOld() {
    if (GetStoredVersion() > 1) return false;
    ModeWord = 0;
    return true;
}
