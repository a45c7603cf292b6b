/*
 * Turns time limits, a stride and a first-N or last-N choice into a half-open range of record
 * indices. Time limits apply first, and the count modes can then only narrow that range.
 */
#include "scriptreports/ScrRecordWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::uint64_t kScrWindowMax32 = std::numeric_limits<std::uint32_t>::max();

// Minutes as record-clock milliseconds from the origin, saturating at the clock's end.
std::uint64_t ScrWindowToClock(double minutes, std::uint16_t origin, std::uint32_t t0) {
    const double ms = minutes * 60.0 * 1000.0;
    // The negated test also sends NaN to 0.
    std::uint64_t t = !(ms > 0) ? 0 : ms >= static_cast<double>(kScrWindowMax32) ? kScrWindowMax32 : static_cast<std::uint64_t>(ms);
    // Added after saturation, so the sum may pass 32 bits: 1.5 minutes with t0 5000 gives 95000.
    if (origin == 1) t += t0;
    return t;
}

std::uint32_t ScrWindowFirstAtOrAfter(std::uint64_t t, std::uint32_t count, const std::function<std::uint32_t(std::uint32_t)>& find) {
    // Past the clock's end no record can lie at or after it.
    if (t > kScrWindowMax32) return count;
    return std::min(find(static_cast<std::uint32_t>(t)), count);
}
} // namespace

SScrRecordWindow ComputeScrRecordWindow(const SScrRecordWindowSettings& s, std::uint32_t count, std::uint32_t t0,
                                        const std::function<std::uint32_t(std::uint32_t)>& findAtTime) {
    SScrRecordWindow w;
    w.end = count;
    if (s.useStart) w.start = ScrWindowFirstAtOrAfter(ScrWindowToClock(s.startMinutes, s.timeOrigin, t0), count, findAtTime);
    // A record exactly at the end time is left out.
    if (s.useEnd) w.end = ScrWindowFirstAtOrAfter(ScrWindowToClock(s.endMinutes, s.timeOrigin, t0), count, findAtTime);
    if (w.end < w.start) w.end = w.start;
    w.stride = s.stride == 0 ? 1u : s.stride;
    if (s.windowMode == 0) {
        // Start 10, N 5, stride 3 gives end 25: records 10, 13, 16, 19, 22.
        const std::uint64_t span = static_cast<std::uint64_t>(s.firstN) * w.stride + w.start;
        w.end = static_cast<std::uint32_t>(std::min<std::uint64_t>(w.end, span));
    } else if (s.windowMode == 1) {
        const std::uint64_t span = static_cast<std::uint64_t>(s.lastN) * w.stride;
        // Testing span first keeps the subtraction from wrapping; end 100, N 5, stride 3 starts at
        // 85.
        if (span < w.end && w.start < w.end - span) w.start = static_cast<std::uint32_t>(w.end - span);
    }
    return w;
}
