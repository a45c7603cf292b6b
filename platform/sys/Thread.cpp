/*
 * Builds threads, an owned mutex and a semaphore on pthreads, std::mutex and condition variables.
 * The objects keep their shared fields in a State with its own lock, and waits use a predicate, so
 * spurious wakeups do no harm. A Thread goes from CreateSuspended through Resume to finished, with
 * Trampoline driving these steps on the new thread. The mutex also relies on a per-thread list of
 * what is held, so that the end of a thread can free what it left locked.
 */
#include "platform/sys/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace sys {

namespace {

// Waits on `cv` until `done` holds or the time is up; kInfinite waits for ever.
template <class Pred>
bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint32_t timeoutMs, Pred done) {
    // Taken as a plain number, kInfinite would end the wait after about 49.7 days (4,294,967,295
    // ms).
    if (timeoutMs == kInfinite) {
        cv.wait(lock, done);
        return true;
    }
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

// Lower nice values mean more processor time, so the numbers run opposite to the enum.
int NiceValue(ThreadPriority p) {
    switch (p) {
    case ThreadPriority::Lowest: return 10;
    case ThreadPriority::BelowNormal: return 5;
    case ThreadPriority::Normal: return 0;
    case ThreadPriority::AboveNormal: return -5;
    case ThreadPriority::Highest: return -10;
    }
    return 0;
}

} // namespace

std::uint32_t CurrentThreadId() { return static_cast<std::uint32_t>(::gettid()); }

// --- Thread --------------------------------------------------------------------------------

struct Thread::State {
    std::mutex m;
    std::condition_variable cv;
    std::function<int()> entry;
    std::uint32_t id = 0;
    ThreadPriority priority = ThreadPriority::Normal;
    bool started = false;  // the thread has recorded its id
    // Goes to true once and stays there; a running thread cannot be suspended again.
    bool resumed = false;
    bool finished = false;
    int exitCode = 0;
};

namespace {

// Runs on the new thread: records its id, sleeps until Resume, applies the priority, runs the
// entry and publishes the exit code. It takes ownership of the heap-allocated shared_ptr that arg
// points to.
void* Trampoline(void* arg) {
    // The thread keeps its own reference, so the state outlives every handle.
    std::shared_ptr<Thread::State> state(std::move(*static_cast<std::shared_ptr<Thread::State>*>(arg)));
    delete static_cast<std::shared_ptr<Thread::State>*>(arg);
    {
        std::unique_lock lock(state->m);
        state->id = CurrentThreadId();
        state->started = true;
        state->cv.notify_all();
        // One condition variable serves started, resumed and finished, hence notify_all and a
        // predicate at each wait.
        state->cv.wait(lock, [&] { return state->resumed; });
    }
    // Best effort: the thread keeps normal weight when the system refuses.
    if (state->priority != ThreadPriority::Normal)
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(state->id), NiceValue(state->priority));
    std::function<int()> entry = std::move(state->entry);
    const int code = entry ? entry() : 0;
    {
        std::lock_guard lock(state->m);
        state->exitCode = code;
        state->finished = true;
    }
    state->cv.notify_all();
    return nullptr;
}

} // namespace

Thread::Thread() = default;
Thread::~Thread() = default;
Thread::Thread(const Thread& other) = default;
Thread& Thread::operator=(const Thread& other) = default;

bool Thread::CreateSuspended(std::size_t stackSize, std::function<int()> entry) {
    auto state = std::make_shared<State>();
    state->entry = std::move(entry);

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (stackSize != 0) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        stackSize = std::max<std::size_t>(stackSize, PTHREAD_STACK_MIN);
        // Rounds up to whole pages: with 4096-byte pages, 20000 becomes (20000 + 4095) / 4096 = 5
        // pages, or 20480 bytes.
        stackSize = (stackSize + page - 1) / page * page;
        if (pthread_attr_setstacksize(&attr, stackSize) != 0) {
            pthread_attr_destroy(&attr);
            return false;
        }
    }
    auto* arg = new std::shared_ptr<State>(state);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, &Trampoline, arg);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // No thread started, so Trampoline will not free it.
        delete arg;
        return false;
    }
    std::unique_lock lock(state->m);
    state->cv.wait(lock, [&] { return state->started; });
    // Assigned only on success, so a failed call leaves the earlier handle as it was.
    m_state = std::move(state);
    return true;
}

// Only stores the value. Trampoline reads it once after Resume, so a later change does not alter
// the scheduling of a running thread.
void Thread::SetPriority(ThreadPriority priority) {
    if (!m_state) return;
    std::lock_guard lock(m_state->m);
    m_state->priority = priority;
}

ThreadPriority Thread::GetPriority() const {
    if (!m_state) return ThreadPriority::Normal;
    std::lock_guard lock(m_state->m);
    return m_state->priority;
}

bool Thread::Resume() {
    if (!m_state) return false;
    {
        std::lock_guard lock(m_state->m);
        // Tested and set under one lock, so of several callers only one gets true.
        if (m_state->resumed) return false;
        m_state->resumed = true;
    }
    m_state->cv.notify_all();
    return true;
}

std::uint32_t Thread::Id() const {
    if (!m_state) return 0;
    std::lock_guard lock(m_state->m);
    return m_state->id;
}

bool Thread::Wait(std::uint32_t timeoutMs) const {
    if (!m_state) return false;
    std::unique_lock lock(m_state->m);
    return WaitFor(m_state->cv, lock, timeoutMs, [&] { return m_state->finished; });
}

std::optional<int> Thread::ExitCode() const {
    if (!m_state) return std::nullopt;
    std::lock_guard lock(m_state->m);
    return m_state->finished ? std::optional<int>(m_state->exitCode) : std::nullopt;
}

void Thread::Close() { m_state.reset(); }

// --- Mutex ---------------------------------------------------------------------------------

struct Mutex::State {
    std::mutex m;
    std::condition_variable cv;
    // 0 means free, which works because thread ids are never 0.
    std::uint32_t owner = 0;
    std::uint32_t count = 0;
    bool abandoned = false;
};

namespace {

// The mutexes the calling thread holds; whatever is still held when the thread ends is
// abandoned to the next waiter.
struct HeldMutexes {
    // Weak references, so this list does not keep a destroyed mutex's state alive.
    std::vector<std::weak_ptr<Mutex::State>> held;
    ~HeldMutexes() {
        const std::uint32_t self = CurrentThreadId();
        for (auto& weak : held) {
            auto state = weak.lock();
            if (!state) continue;
            {
                std::lock_guard lock(state->m);
                if (state->owner != self) continue;
                state->owner = 0;
                state->count = 0;
                state->abandoned = true;
            }
            state->cv.notify_one();
        }
    }
};

HeldMutexes& Held() {
    thread_local HeldMutexes held;
    return held;
}

// Drops the entry from the calling thread's list only; entries in other threads' lists expire with
// the state.
void Forget(const std::shared_ptr<Mutex::State>& state) {
    auto& held = Held().held;
    std::erase_if(held, [&](const auto& w) { return w.expired() || w.lock() == state; });
}

} // namespace

Mutex::Mutex() : m_state(std::make_shared<State>()) {}

Mutex::~Mutex() { Forget(m_state); }

WaitResult Mutex::Lock(std::uint32_t timeoutMs) {
    const std::uint32_t self = CurrentThreadId();
    std::unique_lock lock(m_state->m);
    if (m_state->owner == self) {
        ++m_state->count;
        return WaitResult::Signalled;
    }
    if (!WaitFor(m_state->cv, lock, timeoutMs, [&] { return m_state->owner == 0; })) return WaitResult::Timeout;
    m_state->owner = self;
    m_state->count = 1;
    // Read and cleared together, so only the first taker after an abandonment is told of it.
    const bool abandoned = std::exchange(m_state->abandoned, false);
    // The list of held mutexes belongs to this thread and needs no lock.
    lock.unlock();
    Held().held.push_back(m_state);
    return abandoned ? WaitResult::Abandoned : WaitResult::Signalled;
}

bool Mutex::Unlock() {
    {
        std::lock_guard lock(m_state->m);
        if (m_state->owner != CurrentThreadId()) return false;
        // Two Locks need two Unlocks: the count goes from 2 to 1 with the mutex still owned, then
        // to 0, and it is free.
        if (--m_state->count > 0) return true;
        m_state->owner = 0;
    }
    Forget(m_state);
    m_state->cv.notify_one();
    return true;
}

// --- Semaphore -----------------------------------------------------------------------------

struct Semaphore::State {
    std::mutex m;
    std::condition_variable cv;
    std::int32_t count = 0;
    std::int32_t maximum = 0;
};

// A negative initial count is refused too. The State is made even then, and m_valid keeps Wait and
// Release from using it.
Semaphore::Semaphore(std::int32_t initialCount, std::int32_t maximumCount)
    : m_state(std::make_unique<State>()),
      m_valid(maximumCount >= 1 && initialCount >= 0 && initialCount <= maximumCount) {
    m_state->count = initialCount;
    m_state->maximum = maximumCount;
}

Semaphore::~Semaphore() = default;

WaitResult Semaphore::Wait(std::uint32_t timeoutMs) {
    if (!m_valid) return WaitResult::Failed;
    std::unique_lock lock(m_state->m);
    if (!WaitFor(m_state->cv, lock, timeoutMs, [&] { return m_state->count > 0; })) return WaitResult::Timeout;
    --m_state->count;
    return WaitResult::Signalled;
}

ReleaseResult Semaphore::Release() {
    if (!m_valid) return ReleaseResult::Failed;
    {
        std::lock_guard lock(m_state->m);
        // With a maximum of 1 and a count of 1 this answers AtMaximum, and the count stays 1.
        if (m_state->count >= m_state->maximum) return ReleaseResult::AtMaximum;
        ++m_state->count;
    }
    m_state->cv.notify_one();
    return ReleaseResult::Released;
}

} // namespace sys
