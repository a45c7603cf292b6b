#pragma once
// What old files said about the summary page, one entry a legacy report kind (0 BET, 1 Langmuir,
// 2 t-plot, 3 and 4 BJH, 5 HK, 6 to 8 Dubinin and MP): the kind's own summary option and whether
// the old report list selected it. Written while old records are read, read by the summary
// report when it converts a legacy list. Process-wide; cleared at the start of each legacy
// read, so one file's marks never reach the next.

#include <cstdint>

namespace LegacySummaryFlags {
constexpr int kEntryCount = 9;
constexpr int kBET = 0;

// Entries outside 0 to 8 are ignored (and read as off).
void SetSummaryOption(int entry, std::uint16_t value);
void SetSelected(int entry, std::uint16_t value);
std::uint16_t GetSummaryOption(int entry);
std::uint16_t GetSelected(int entry);
// Both flags nonzero.
bool IsOn(int entry);
// Every flag of every entry to 0.
void Clear();
} // namespace LegacySummaryFlags
