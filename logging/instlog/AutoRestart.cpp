/*
 * Counts nested protected operations and ties the logon entry to the edges of that count: going
 * from 0 to 1 adds it, going from 1 to 0 removes it.
 */
#include "logging/instlog/AutoRestart.h"

#include "platform/sys/LogonStart.h"
#include "platform/sys/ProgramFolder.h"

#include <memory>

namespace {

struct SAutoRestartCounter {
    int nesting = 0;
};

std::unique_ptr<SAutoRestartCounter>& Counter() {
    static std::unique_ptr<SAutoRestartCounter> counter;
    return counter;
}

SAutoRestartCounter& TheCounter() {
    auto& counter = Counter();
    if (!counter) counter = std::make_unique<SAutoRestartCounter>();
    return *counter;
}

} // namespace

void BeginAutoRestart() {
    SAutoRestartCounter& counter = TheCounter();
    // Only the program's own path is registered; failures leave the operation running.
    if (counter.nesting == 0) sys::CurrentLogonStart().Add(sys::ProgramBaseName(), sys::ProgramPath());
    ++counter.nesting;
}

void EndAutoRestart() {
    SAutoRestartCounter& counter = TheCounter();
    // Stops the count from going below 0, which would make a later begin skip the registration.
    if (counter.nesting <= 0) return;
    if (--counter.nesting == 0) sys::CurrentLogonStart().Remove(sys::ProgramBaseName());
}

bool IsAutoRestartActive() {
    // Looks at the pointer first, so that asking does not create the counter.
    return Counter() && Counter()->nesting > 0;
}

void ReleaseAutoRestart() {
    Counter().reset();
}

void ConsumeAutoRestartEntry() {
    // An entry belonging to a running operation must stay.
    if (IsAutoRestartActive()) return;
    sys::CurrentLogonStart().Remove(sys::ProgramBaseName());
}
