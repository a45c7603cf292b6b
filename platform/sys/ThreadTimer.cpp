/*
 * Keeps periodic procedures in a table and runs those that are due when the event loop asks.
 * Current points at the table in use: the process's own, or the one a ScopedThreadTimers has put
 * in its place. Nothing here locks, so the calls belong on one thread.
 */
#include "platform/sys/ThreadTimer.h"

#include "platform/sys/Clock.h"

#include <algorithm>
#include <vector>

namespace sys {

struct ScopedThreadTimers::Table {
    struct Timer {
        unsigned id;
        std::uint32_t interval;
        std::uint32_t last;
        std::shared_ptr<std::function<void()>> proc;
    };
    std::vector<Timer> timers;
    unsigned nextId = 1;
};

namespace {

using Table = ScopedThreadTimers::Table;

Table*& Current() {
    static Table process;
    static Table* current = &process;
    return current;
}

} // namespace

unsigned SetThreadTimer(unsigned intervalMs, std::function<void()> proc) {
    Table& t = *Current();
    const unsigned id = t.nextId++;
    // After the counter wraps it skips 0, which is never given out as an id.
    if (t.nextId == 0) t.nextId = 1;
    t.timers.push_back(Table::Timer{id, std::max(intervalMs, 1u), CurrentClock().TickCount(),
                                    std::make_shared<std::function<void()>>(std::move(proc))});
    return id;
}

void KillThreadTimer(unsigned id) {
    std::erase_if(Current()->timers, [id](const Table::Timer& timer) { return timer.id == id; });
}

std::int64_t RunDueThreadTimers() {
    Table& t = *Current();
    const std::uint32_t now = CurrentClock().TickCount();
    // Ids, not positions: a procedure may set or kill timers while the pass runs.
    std::vector<unsigned> due;
    // Unsigned subtraction stays right across the wrap of the tick count: from 0xFFFFFFA0 to 0x4
    // is 100 ms.
    for (const auto& timer : t.timers)
        if (now - timer.last >= timer.interval) due.push_back(timer.id);
    for (unsigned id : due) {
        auto it = std::find_if(t.timers.begin(), t.timers.end(), [id](const auto& timer) { return timer.id == id; });
        if (it == t.timers.end()) continue;
        // Set before the call, since the procedure may change the vector and invalidate the
        // iterator.
        it->last = now;
        const auto proc = it->proc;  // stays alive even if the procedure kills its timer
        if (*proc) (*proc)();
    }
    std::int64_t wait = -1;
    // Read again because the procedures may have taken time. An interval of 100 with 30 elapsed
    // leaves 70; an overdue timer gives 0.
    const std::uint32_t after = CurrentClock().TickCount();
    for (const auto& timer : t.timers) {
        const std::uint32_t elapsed = after - timer.last;
        const std::int64_t left = elapsed >= timer.interval ? 0 : timer.interval - elapsed;
        if (wait < 0 || left < wait) wait = left;
    }
    return wait;
}

ScopedThreadTimers::ScopedThreadTimers() : m_table(std::make_unique<Table>()), m_previous(Current()) {
    Current() = m_table.get();
}

// Nested scopes must end in reverse order, or Current is left pointing at a freed table.
ScopedThreadTimers::~ScopedThreadTimers() { Current() = m_previous; }

} // namespace sys
