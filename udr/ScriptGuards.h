#pragma once
// What keeps a user script from ending the program or from breaking the scripts after it: it
// runs in the program's own interpreter, so the program's process, its stack and the modules the
// program itself uses are the script's too. Worker thread, interpreter lock held.

#include <cstddef>

namespace udr {

// The worker's stack, and that of every thread a script starts: room for the deepest recursion
// the capped recursion limit allows, through C code too (a repr of a deeply nested list).
inline constexpr std::size_t kScriptStackSize = std::size_t{512} << 20;
// The highest recursion limit a script may set (sys.setrecursionlimit takes higher values as this).
inline constexpr int kMaxRecursionLimit = 50000;

// Once, right after the interpreter started: os._exit, os.abort and signals to the program's own
// process raise an error in the script instead; sys.setrecursionlimit is capped; threads get
// the worker's stack size; then what the program relies on is noted for RestoreAfterJob.
// False when they could not be installed (no script should run then).
bool InstallScriptGuards();
// After every job: the builtins names, the attributes of the modules the program and the vht
// module use, their sys.modules entries, sys.path and the import hooks are put back as
// InstallScriptGuards noted them, names a script added to builtins are removed, and the
// recursion limit, tracing and the collector are as at the start.
void RestoreAfterJob();

} // namespace udr
