#pragma once
// The single-instance lock as the application object holds it: the error code read right after
// the lock was made, and the lock's handle. Destroying the record releases the lock.

#include <cstdint>
#include <memory>
#include <string>

struct SInstanceLock {
    std::uint32_t errorCode = 0;
    int handle = -1;

    SInstanceLock() = default;
    ~SInstanceLock();
    SInstanceLock(const SInstanceLock&) = delete;
    SInstanceLock& operator=(const SInstanceLock&) = delete;
};

std::unique_ptr<SInstanceLock> MakeInstanceLock(const std::string& name);
