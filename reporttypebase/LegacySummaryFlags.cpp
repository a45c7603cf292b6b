/*
 * Keeps two 16-bit marks for each legacy report kind in one table shared by the whole process.
 * Setters and getters put the entry number through the same range check before indexing, so a bad
 * number is dropped on writing and reads as 0.
 */
#include "reporttypebase/LegacySummaryFlags.h"

#include <array>

namespace {

struct SLegacySummaryTable {
    std::array<std::uint16_t, LegacySummaryFlags::kEntryCount> option{};
    std::array<std::uint16_t, LegacySummaryFlags::kEntryCount> selected{};
};

SLegacySummaryTable& LegacySummaryTable() {
    // Built zeroed at the first call, so reads before any write answer 0.
    static SLegacySummaryTable table;
    return table;
}

bool LegacySummaryEntryValid(int entry) { return entry >= 0 && entry < LegacySummaryFlags::kEntryCount; }

} // namespace

namespace LegacySummaryFlags {

void SetSummaryOption(int entry, std::uint16_t value) {
    if (LegacySummaryEntryValid(entry)) LegacySummaryTable().option[static_cast<std::size_t>(entry)] = value;
}

void SetSelected(int entry, std::uint16_t value) {
    if (LegacySummaryEntryValid(entry)) LegacySummaryTable().selected[static_cast<std::size_t>(entry)] = value;
}

std::uint16_t GetSummaryOption(int entry) {
    return LegacySummaryEntryValid(entry) ? LegacySummaryTable().option[static_cast<std::size_t>(entry)] : 0;
}

std::uint16_t GetSelected(int entry) {
    return LegacySummaryEntryValid(entry) ? LegacySummaryTable().selected[static_cast<std::size_t>(entry)] : 0;
}

// Option 1 with selected 0 is off; an entry out of range is off too, as both getters answer 0.
bool IsOn(int entry) { return GetSummaryOption(entry) != 0 && GetSelected(entry) != 0; }

void Clear() { LegacySummaryTable() = SLegacySummaryTable{}; }

} // namespace LegacySummaryFlags
