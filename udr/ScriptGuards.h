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
// lower again, nor the priority of its other threads or its group, nor its limits from a process
// the script forked; a descriptor open before the job cannot be closed or replaced;
// sys.setrecursionlimit is capped; threads get the worker's stack size; a forked child ends with
// the program and never returns into it. The guards stand in the modules' definitions, so every
// module object made of posix, _signal, _thread, _io or sys has them. Then what the program
// relies on is noted for RestoreAfterJob: its working folder, umask, resource limits, the
// worker's nice value, its environment and C locale, its standard descriptors, the interpreter's
// switch interval and fault handler among it. False when they could not be installed (no script
// should run then).
bool InstallScriptGuards();
// Before every job, when no code of a script has run since the last job's put-back (the worker
// keeps the interpreter's lock between jobs): every signal handler, the worker's signal mask and
// the interpreter's wake-up descriptor are noted, a change the program made to its environment
// or C locale is taken as its own, and the descriptors open now are the program's; then a thread
// of a script that outlived the last job is ended and everything RestoreAfterJob puts back put
// back again; the children scripts forked that have ended are reaped.
void NoteBeforeJob();
// After every job: the threads the script left running are ended; the handlers, mask and
// descriptor NoteBeforeJob noted put back (the interpreter forgets the script's handlers); the
// builtins names, the modules loaded when the guards were installed (their attributes, the
// classes they define, their sys.modules entries), sys.path and the import hooks, the warnings
// filters, numpy's error state and print options are put back; then the collector runs the
// finalisers of what the script left, and only after them the interval timers are disarmed, the
// fault handler's watchdog cancelled (its signals unregistered, the handler enabled only if it
// was), the switch interval, the program's working folder, umask, resource limits, the worker's
// nice value, environment (and the time zone), C locale and standard descriptors put back as
// noted; names a script added to builtins are removed, the line cache is emptied, the children
// the script forked that have ended are reaped, and the recursion limit, tracing and the
// collector are as at the start.
void RestoreAfterJob();
// Between jobs (the worker, holding the interpreter's lock, while it waits for one): the children
// scripts forked that have ended, reaped.
void ReapEndedScriptChildren();
// In a process a script forked (os.fork, multiprocessing), where the script's code has returned
// into the program's: ends that process at once with the script's exit status (SystemExit's
// code, 1 after another exception, else 0), so it never runs the program's code or exit path.
// Does nothing in the program's own process.
void EndForkedChild();

} // namespace udr
