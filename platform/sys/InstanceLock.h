#pragma once
// The named single-instance lock: an exclusive lock on a lock file, so that a second process
// asking for the same name learns that the first one runs. The lock dies with its process, so a
// crashed instance never blocks the next start.

#include <cstdint>
#include <string>

namespace sys {

// The error code of a name that another holder already has (the system's "already exists").
constexpr std::uint32_t kLockAlreadyHeld = 183;

struct InstanceLockResult {
    std::uint32_t error = 0;  // 0, kLockAlreadyHeld, or the system's errno of a failed lock file
    int handle = -1;          // the open lock file; -1 when there is none
};

// Takes the lock `name` (any text: it is reduced to a safe file name). The lock files lie in
// $DRAVELIN_LOCK_DIR, else $XDG_RUNTIME_DIR, else the system's temporary folder.
InstanceLockResult MakeInstanceLock(const std::string& name);
// Releases the lock and closes its file; nothing for -1.
void CloseInstanceLock(int handle);

} // namespace sys
