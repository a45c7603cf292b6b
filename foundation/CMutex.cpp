/*
 * Wraps a system mutex and records which thread holds it, so that a repeated lock by the holder is
 * refused instead of waited for. The guard pairs Lock with Unlock.
 */
#include "foundation/CMutex.h"

#include "platform/sys/Thread.h"

namespace NThread {

CMutex::CMutex() : m_pHandle(std::make_unique<sys::Mutex>()) {}

CMutex::~CMutex() = default;

int CMutex::Lock(std::uint32_t timeoutMs) {
    if (!m_pHandle) return THREAD_NO_HANDLE;
    const std::uint32_t self = sys::CurrentThreadId();
    if (m_OwnerId.load() == self) return THREAD_ALREADY_OWNED;
    switch (m_pHandle->Lock(timeoutMs)) {
    case sys::WaitResult::Signalled:
    case sys::WaitResult::Abandoned:
        m_OwnerId.store(self);
        return THREAD_DONE;
    case sys::WaitResult::Timeout:
        return THREAD_LOCK_TIMEOUT;
    case sys::WaitResult::Failed:
        break;
    }
    return THREAD_FAILED;
}

void CMutex::Unlock() {
    if (!m_pHandle || m_OwnerId.load() != sys::CurrentThreadId()) return;
    // The owner is cleared while the mutex is still held; done afterwards, it could erase the
    // identifier of the next holder.
    m_OwnerId.store(0);
    m_pHandle->Unlock();
}

CMutexGuard::CMutexGuard(CMutex& mutex) : m_Mutex(mutex), m_nResult(mutex.Lock()) {}

CMutexGuard::~CMutexGuard() {
    if (m_nResult == THREAD_DONE) m_Mutex.Unlock();
}

} // namespace NThread
