#pragma once
// Periodic procedures on the user-interface thread, in place of the thread timers that the
// message loop delivered. The event loop calls RunDueThreadTimers whenever it wakes (at the
// latest after the delay it returned); tests step a SteppedClock and call it by hand.

#include <cstdint>
#include <functional>
#include <memory>

namespace sys {

// Calls `proc` every `intervalMs` milliseconds of the tick count (at least 1) until killed.
// Like the system's timers, a late loop runs a timer once, not once per missed interval.
// Returns the timer's id (never 0).
unsigned SetThreadTimer(unsigned intervalMs, std::function<void()> proc);
void KillThreadTimer(unsigned id);

// Runs every timer whose interval has passed since it last ran (or was set), by the tick count
// of sys::CurrentClock. Returns the milliseconds until the next one is due, or -1 when there
// is none. A procedure may set or kill timers.
std::int64_t RunDueThreadTimers();

// Gives the thread timers a fresh, empty table for the scope's lifetime, for tests.
class ScopedThreadTimers {
public:
    ScopedThreadTimers();
    ~ScopedThreadTimers();
    ScopedThreadTimers(const ScopedThreadTimers&) = delete;
    ScopedThreadTimers& operator=(const ScopedThreadTimers&) = delete;

    struct Table;

private:
    std::unique_ptr<Table> const m_table;
    Table* m_previous;
};

} // namespace sys
