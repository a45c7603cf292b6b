#pragma once
// The window of records a table or graph item lists: optional start and end times, every Nth
// record, and the first or last N of them. Sums are taken in 64 bits and saturate, so a start
// time near the clock's end or a large N never wraps onto the wrong records.

#include <cstdint>
#include <functional>

struct SScrRecordWindowSettings {
    std::uint16_t stride = 1;
    std::uint16_t useStart = 0;
    std::uint16_t useEnd = 0;
    double startMinutes = 0;
    double endMinutes = 0;
    std::uint16_t windowMode = 1;  // 0 the first N records, 1 the last N
    std::uint32_t firstN = 0;
    std::uint32_t lastN = 0;
    std::uint16_t timeOrigin = 1;  // 1: times count from the first record
};

struct SScrRecordWindow {
    std::uint32_t start = 0;
    std::uint32_t end = 0;   // one past the last record that may be listed
    std::uint32_t stride = 1;
};

// `count` records; `findAtTime(t)` answers the first record whose time is not below t (count
// when none); t0 is the time of record 0.
SScrRecordWindow ComputeScrRecordWindow(const SScrRecordWindowSettings& settings, std::uint32_t count, std::uint32_t t0,
                                        const std::function<std::uint32_t(std::uint32_t)>& findAtTime);
