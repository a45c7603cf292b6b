#pragma once
// An unnamed counting semaphore with a maximum count.

#include "foundation/CMutex.h"

#include <cstdint>
#include <memory>

namespace sys {
class Semaphore;
}

namespace NThread {

class CSemaphore {
public:
    // A maximum of 0 means 0x7FFFFFFF. A negative initial count, or one above the maximum,
    // leaves the object without a handle.
    CSemaphore(std::int32_t initialCount, std::int32_t maximumCount);
    ~CSemaphore();
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    bool HasHandle() const { return m_pHandle != nullptr; }
    // 0 signalled, 1 no handle, 3 timed out, 5 failed.
    int Wait(std::uint32_t timeoutMs = kInfinite);
    // Adds one: 0 released, 1 no handle, 4 the count is at its maximum, 5 failed.
    int Release();

private:
    std::unique_ptr<sys::Semaphore> m_pHandle;
};

} // namespace NThread
