#pragma once
// A write past the file-size limit of the user's session (an account's "fsize") raises SIGXFSZ,
// whose default action ends the process, every unsaved window with it. Set aside, the write fails
// with EFBIG instead, which saves and exports tell as a file too large to write.

#include <spawn.h>

namespace sys {

// Ignores SIGXFSZ in this process from now on.
void SetFileSizeSignalAside();

// An ignored signal stays ignored across exec: a program this one starts through `attributes`
// gets the default action back, as its session would give it. False when the attributes refuse.
bool RestoreFileSizeSignalFor(posix_spawnattr_t& attributes);

} // namespace sys
