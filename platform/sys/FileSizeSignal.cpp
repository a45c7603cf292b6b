/*
 * Ignores SIGXFSZ in this process and has spawned children reset it to its default.
 */
#include "platform/sys/FileSizeSignal.h"

#include <signal.h>

namespace sys {

void SetFileSizeSignalAside() {
    struct sigaction aside {};
    aside.sa_handler = SIG_IGN;
    sigemptyset(&aside.sa_mask);
    sigaction(SIGXFSZ, &aside, nullptr);
}

bool RestoreFileSizeSignalFor(posix_spawnattr_t& attributes) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    short flags = 0;
    // Setting the flags replaces the whole set, so those already there are read and merged in.
    if (posix_spawnattr_getflags(&attributes, &flags) != 0) return false;
    return posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
           posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF)) == 0;
}

} // namespace sys
