#pragma once
// An unnamed mutex with its owner, a guard that releases only a lock it took, and the result
// codes the thread wrappers share.

#include <atomic>
#include <cstdint>
#include <memory>

namespace sys {
class Mutex;
}

namespace NThread {

enum EThreadResult : int {
    THREAD_DONE = 0,             // lock taken, semaphore signalled or released
    THREAD_NO_HANDLE = 1,        // the object has no system object
    THREAD_ALREADY_OWNED = 2,    // the calling thread already holds this mutex (locks do not nest)
    THREAD_WAIT_TIMEOUT = 3,     // a semaphore wait timed out
    THREAD_LOCK_TIMEOUT = 4,     // a mutex wait timed out; or a semaphore release found the maximum
    THREAD_FAILED = 5,
};

inline constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

class CMutex {
public:
    CMutex();
    ~CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    // An EThreadResult: 0 taken (also when a thread that ended while holding it abandoned it),
    // 1 no handle, 2 the caller holds it already (nothing waited for), 4 timed out, 5 failed.
    int Lock(std::uint32_t timeoutMs = kInfinite);
    // Clears the owner and releases; only the owner's call has any effect.
    void Unlock();
    // The holding thread's identifier, 0 when nobody holds it.
    std::uint32_t GetOwner() const { return m_OwnerId.load(); }

private:
    std::atomic<std::uint32_t> m_OwnerId{0};
    std::unique_ptr<sys::Mutex> m_pHandle;
};

// Locks without a time limit for its lifetime; releases only when its own lock succeeded, so a
// nested guard on a mutex the thread already holds releases nothing.
class CMutexGuard {
public:
    explicit CMutexGuard(CMutex& mutex);
    ~CMutexGuard();
    CMutexGuard(const CMutexGuard&) = delete;
    CMutexGuard& operator=(const CMutexGuard&) = delete;

    int GetResult() const { return m_nResult; }

private:
    CMutex& m_Mutex;
    int m_nResult;
};

} // namespace NThread
