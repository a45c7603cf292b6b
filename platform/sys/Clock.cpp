/*
 * Reads the operating system's clocks and lets another clock take their place. CurrentClock
 * follows one process-wide pointer, which starts at the system clock; a ScopedClock redirects it
 * and puts the previous clock back, so nested scopes must end in reverse order. The pointer has no
 * lock. SteppedClock works out local time as UTC plus its fixed offset, without the process's time
 * zone.
 */
#include "platform/sys/Clock.h"

#include <time.h>

namespace sys {

namespace {

class OsClock final : public Clock {
public:
    std::uint32_t TickCount() const override {
        // Milliseconds of the monotonic clock, cut to 32 bits as the tick count always was.
        return static_cast<std::uint32_t>(MonotonicNanoseconds() / 1'000'000);
    }
    std::int64_t MonotonicNanoseconds() const override {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    std::int64_t WallTime() const override { return static_cast<std::int64_t>(::time(nullptr)); }
    bool ToLocalTime(std::int64_t utcSeconds, std::tm& local) const override {
        const time_t t = static_cast<time_t>(utcSeconds);
        return localtime_r(&t, &local) != nullptr;
    }
    std::int64_t FromLocalTime(std::tm& local) const override {
        return static_cast<std::int64_t>(mktime(&local));
    }
};

Clock*& CurrentClockSlot() {
    static Clock* current = &SystemClock();
    return current;
}

} // namespace

Clock& SystemClock() {
    static OsClock clock;
    return clock;
}

Clock& CurrentClock() { return *CurrentClockSlot(); }

ScopedClock::ScopedClock(Clock& clock) : m_previous(CurrentClockSlot()) { CurrentClockSlot() = &clock; }

ScopedClock::~ScopedClock() { CurrentClockSlot() = m_previous; }

void SteppedClock::Advance(std::uint32_t milliseconds) {
    m_tick += milliseconds;
    m_monotonic += static_cast<std::int64_t>(milliseconds) * 1'000'000;
    m_subSecond += milliseconds;
    // Carries whole seconds only: with 700 ms held over, Advance(600) makes 1300, so the wall time
    // gains 1 and 300 ms wait for the next call.
    m_wall += m_subSecond / 1000;
    m_subSecond %= 1000;
}

bool SteppedClock::ToLocalTime(std::int64_t utcSeconds, std::tm& local) const {
    const time_t t = static_cast<time_t>(utcSeconds + m_offset);
    if (gmtime_r(&t, &local) == nullptr) return false;
    local.tm_isdst = 0;
    return true;
}

std::int64_t SteppedClock::FromLocalTime(std::tm& local) const {
    local.tm_isdst = 0;
    const time_t t = timegm(&local);
    // -1 is also a valid answer, the last second of 1969 (tm_year 69, tm_yday 364); on any other
    // date it means failure.
    if (t == static_cast<time_t>(-1) && (local.tm_year != 69 || local.tm_yday != 364)) return -1;
    return static_cast<std::int64_t>(t) - m_offset;
}

} // namespace sys
