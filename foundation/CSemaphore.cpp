/*
 * Wraps a platform semaphore and translates its results into the thread status codes. A semaphore
 * that turns out invalid is dropped at once, so a null handle is the one sign of failed creation
 * that Wait and Release test.
 */
#include "foundation/CSemaphore.h"

#include "platform/sys/Thread.h"

namespace NThread {

CSemaphore::CSemaphore(std::int32_t initialCount, std::int32_t maximumCount) {
    auto handle = std::make_unique<sys::Semaphore>(initialCount, maximumCount == 0 ? 0x7FFFFFFF : maximumCount);
    if (handle->IsValid()) m_pHandle = std::move(handle);
}

// Defined here because the unique_ptr needs the complete sys::Semaphore type to delete it.
CSemaphore::~CSemaphore() = default;

int CSemaphore::Wait(std::uint32_t timeoutMs) {
    if (!m_pHandle) return THREAD_NO_HANDLE;
    switch (m_pHandle->Wait(timeoutMs)) {
    case sys::WaitResult::Signalled: return THREAD_DONE;
    case sys::WaitResult::Timeout: return THREAD_WAIT_TIMEOUT;
    default: return THREAD_FAILED;
    }
}

int CSemaphore::Release() {
    if (!m_pHandle) return THREAD_NO_HANDLE;
    switch (m_pHandle->Release()) {
    case sys::ReleaseResult::Released: return THREAD_DONE;
    case sys::ReleaseResult::AtMaximum: return THREAD_LOCK_TIMEOUT;
    default: return THREAD_FAILED;
    }
}

} // namespace NThread
