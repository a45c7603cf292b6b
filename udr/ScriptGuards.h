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
// How long the worker waits after a job for the threads its script left running to end.
inline constexpr int kScriptThreadEndWaitMs = 500;

// Once, right after the interpreter started: os._exit, os.abort, leaving the program's process
// group or session, and signals to the program's own process or the group it is in raise an
// error in the script instead (in the program's process only: a process the script forked may end
// or leave the group); the timer signals, SIGPIPE, SIGXFSZ and SIGXCPU cannot end the program; a
// hard resource limit of the program cannot be lowered, nor a nice value the program could not
// lower again; sys.setrecursionlimit is capped; threads get the worker's stack size; a forked
// child ends with the program and never returns into it. The guards stand in the modules'
// definitions, so every module object made of posix, _signal, _thread or sys has them. Then what
// the program relies on is noted for RestoreAfterJob: its working folder, umask, resource limits
// and the worker's nice value among it. False when they could not be installed (no script should
// run then).
bool InstallScriptGuards();
// Before every job: when a thread of a script outlived the last job, it is ended and what
// RestoreAfterJob puts back is put back again (the program's signal handlers aside); the
// children scripts forked that have ended are reaped; then every signal handler, the worker's
// signal mask and the interpreter's wake-up descriptor are noted as the job finds them.
void NoteBeforeJob();
// After every job: the threads the script left running are ended, the interval timers disarmed,
// and the handlers, mask and descriptor NoteBeforeJob noted put back (the interpreter forgets the
// script's handlers); the program's working folder, umask, resource limits and the worker's nice
// value, the builtins names, the modules loaded when the guards were installed (their attributes,
// the classes they define, their sys.modules entries), sys.path and the import hooks, the
// warnings filters, numpy's error state and print options are put back as InstallScriptGuards
// noted them; names a script added to builtins are removed, the line cache is emptied, the
// children the script forked that have ended are reaped, and the recursion limit, tracing and the
// collector are as at the start.
void RestoreAfterJob();
// In a process a script forked (os.fork, multiprocessing), where the script's code has returned
// into the program's: ends that process at once with the script's exit status (SystemExit's
// code, 1 after another exception, else 0), so it never runs the program's code or exit path.
// Does nothing in the program's own process.
void EndForkedChild();

} // namespace udr
