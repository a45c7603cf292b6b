#pragma once
// Every clock the program reads: the millisecond tick count with its 32-bit wrap, a monotonic
// clock, the wall time and the local time zone. Tests put a SteppedClock in force and move it
// by hand.

#include <cstdint>
#include <ctime>

namespace sys {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps to 0 after 2^32 (about 49.7 days).
    virtual std::uint32_t TickCount() const = 0;
    // Nanoseconds that never go back.
    virtual std::int64_t MonotonicNanoseconds() const = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t WallTime() const = 0;
    // The local broken-down time of `utcSeconds`; false when it cannot be represented.
    virtual bool ToLocalTime(std::int64_t utcSeconds, std::tm& local) const = 0;
    // The seconds since 1970 of a local broken-down time, normalising `local` (day of week and
    // of year included) and honouring its daylight-saving field; -1 when it cannot be represented.
    virtual std::int64_t FromLocalTime(std::tm& local) const = 0;
};

// The operating system's clocks and the process's time zone (TZ).
Clock& SystemClock();

// The clock in force: the system clock unless a ScopedClock replaces it.
Clock& CurrentClock();

class ScopedClock {
public:
    explicit ScopedClock(Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

// A clock that moves only when told, in a time zone with a fixed offset and no daylight saving.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(std::uint32_t tick = 0, std::int64_t wallTime = 1'700'000'000, int utcOffsetSeconds = 0)
        : m_tick(tick), m_wall(wallTime), m_offset(utcOffsetSeconds) {}

    // Moves the tick count (wrapping), the monotonic clock and the wall time on together.
    void Advance(std::uint32_t milliseconds);
    void SetTickCount(std::uint32_t tick) { m_tick = tick; }
    void SetWallTime(std::int64_t utcSeconds) { m_wall = utcSeconds; }

    std::uint32_t TickCount() const override { return m_tick; }
    std::int64_t MonotonicNanoseconds() const override { return m_monotonic; }
    std::int64_t WallTime() const override { return m_wall; }
    bool ToLocalTime(std::int64_t utcSeconds, std::tm& local) const override;
    std::int64_t FromLocalTime(std::tm& local) const override;

private:
    std::uint32_t m_tick;
    std::int64_t m_monotonic = 0;
    std::int64_t m_wall;
    std::int64_t m_subSecond = 0;  // milliseconds not yet carried into the wall time
    int m_offset;
};

} // namespace sys
