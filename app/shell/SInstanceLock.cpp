/*
 * Makes the platform's instance lock and ties its handle to the lifetime of a heap record.
 */
#include "app/shell/SInstanceLock.h"

#include "platform/sys/InstanceLock.h"

SInstanceLock::~SInstanceLock() { sys::CloseInstanceLock(handle); }

std::unique_ptr<SInstanceLock> MakeInstanceLock(const std::string& name) {
    const sys::InstanceLockResult made = sys::MakeInstanceLock(name);
    auto lock = std::make_unique<SInstanceLock>();
    // The record comes back even on failure, so check errorCode, not null.
    lock->errorCode = made.error;
    lock->handle = made.handle;
    return lock;
}
