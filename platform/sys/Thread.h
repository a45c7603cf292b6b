#pragma once
// Threads, a mutex with an owner, timed waits and abandonment, and a counting semaphore with a
// maximum: what the program's one worker thread and its job queue need of the system.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sys {

inline constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// A nonzero identifier of the calling thread, unique among the threads alive.
std::uint32_t CurrentThreadId();

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

// A handle on a thread; copies share it, and the thread runs detached whether or not any handle
// is left.
class Thread {
public:
    Thread();
    ~Thread();
    Thread(const Thread& other);
    Thread& operator=(const Thread& other);

    // Creates the thread held before its first instruction of `entry`; its identifier is known
    // on return. A stack size of 0 takes the default. False when no thread could be made.
    bool CreateSuspended(std::size_t stackSize, std::function<int()> entry);
    // The scheduling weight the thread takes when it starts running. Raising it above normal
    // needs a privilege the program may not have; the thread then runs at normal weight.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const;
    // Lets the thread run; false when there is no thread or it already runs.
    bool Resume();

    bool IsValid() const { return m_state != nullptr; }
    std::uint32_t Id() const;
    // True when the thread has ended within the time.
    bool Wait(std::uint32_t timeoutMs) const;
    // The value `entry` returned, once the thread has ended.
    std::optional<int> ExitCode() const;
    // Lets go of the handle (the thread runs on).
    void Close();

    struct State;

private:
    std::shared_ptr<State> m_state;
};

enum class WaitResult { Signalled, Abandoned, Timeout, Failed };

// A mutex owned by the thread that took it. A thread that ends while holding it abandons it:
// the next waiter takes it and is told so. The owner may take it again (it counts).
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    WaitResult Lock(std::uint32_t timeoutMs = kInfinite);
    // False when the calling thread does not hold it.
    bool Unlock();

    struct State;

private:
    std::shared_ptr<State> const m_state;
};

enum class ReleaseResult { Released, AtMaximum, Failed };

class Semaphore {
public:
    // Not valid when the maximum is below 1 or the initial count above it.
    Semaphore(std::int32_t initialCount, std::int32_t maximumCount);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    bool IsValid() const { return m_valid; }
    // Takes one count, waiting up to the time for one; Failed when not valid.
    WaitResult Wait(std::uint32_t timeoutMs = kInfinite);
    // Adds one count; AtMaximum (nothing added) when the count is at the maximum.
    ReleaseResult Release();

private:
    struct State;
    std::unique_ptr<State> const m_state;
    bool m_valid;
};

} // namespace sys
