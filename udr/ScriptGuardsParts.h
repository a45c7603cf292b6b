#pragma once
// What the files of the script guards share (ScriptGuards.cpp, ScriptSignalGuards.cpp,
// ScriptForkGuards.cpp, ScriptJobRestore.cpp): the program's process, the refusal, and the
// built-in functions the guards stand in for. Worker thread, interpreter lock held. Python.h
// stays in the .cpp files.

#include <sys/types.h>

typedef struct _object PyObject;
struct PyMethodDef;

namespace udr::guards {

// The program's process, noted once; a process the script forks keeps the value.
extern pid_t g_programPid;

bool InProgram();
// The group the program is in at the time of the call (whoever changed it: the guards refuse a
// script's own change, not one made through C), as seen from the program or a process the script
// forked.
pid_t ProgramGroup();
// Whether the process (or thread: kill() of a thread's id reaches its whole process) is the
// program's.
bool IsProgramProcess(long pid);
// Sets the RuntimeError of a refusal naming `what`; answers null.
PyObject* Refuse(const char* what);
// The same for what would take the program out of its place: its process group or session, a
// nice value it could not lower again.
PyObject* RefuseChange(const char* what, const char* because);
// The integer argument at `index`, if there is one.
long LongArg(PyObject* args, long index, bool& ok);

// A built-in function a guard stands in for: a copy of its entry in its module's method table,
// never a Python object, which a script could find among the collector's (gc.get_objects()) and
// call; and the module it was found in.
struct SOriginal {
    PyMethodDef* def = nullptr;  // the copy, owned for the program's run
    PyObject* self = nullptr;    // the module, strong
};
// A guard: called with the module the function was taken from (a new module object made from
// the same definition is its own), the arguments as a tuple and the keywords as a dict or null.
using GuardFunction = PyObject* (*)(PyObject* self, PyObject* args, PyObject* kwargs);
// Calls the original with the arguments the guard was given, by its own calling convention, on
// `self` (a module made from the original's definition).
PyObject* CallOriginal(const SOriginal& original, PyObject* self, PyObject* args, PyObject* kwargs);
// Puts `guard` in place of the function in the method table of the module's definition, which
// every module object made from it (an import again after del sys.modules[...],
// importlib.util.module_from_spec) takes its functions from; the functions made from the table
// before call the guard too (os and threading re-export posix's and _thread's, signal _signal's).
// `original` takes what it replaces. False when the module or the function cannot be had.
bool Replace(const char* moduleName, const char* attribute, GuardFunction guard, SOriginal* original);

// Signals (ScriptSignalGuards.cpp): raise_signal, pidfd_send_signal and signal of _signal (and
// so of signal) guarded; the signals a script could end the program with by mistake dropped.
bool InstallSignalGuards();
// Before every job: every signal handler of the process, the worker's signal mask and the
// interpreter's wake-up descriptor, as the job finds them.
void NoteSignalsBeforeJob();
// After every job: the interval timers disarmed; the handlers, the mask and the descriptor as
// noted; the interpreter's table forgets the script's handlers.
void PutBackSignalsAfterJob();
// The interval timers, which a script's thread can arm, disarmed.
void DisarmTimers();
// Whether the running job set the signal's handler through the interpreter (a child it forks
// keeps that handler). Safe in a child right after fork.
bool IsScriptSignal(int number);

// Forks (ScriptForkGuards.cpp): a child dies with the thread that forked it, drops the
// program's handlers and never runs the program's code.
bool InstallForkGuards();
// The children a script forked (noted as they are forked) that have ended, reaped: the script
// need not wait for them.
void ReapScriptChildren();

// What is put back after a job (ScriptJobRestore.cpp). Once, when the guards stand: every
// module loaded then, with the classes it holds, the builtins, sys's lists, the warnings
// filters, the collector's callbacks, numpy's settings. False when that cannot be noted.
bool NoteInterpreter();
// The threads the script left running, ended (SystemExit, again until they end).
void EndScriptThreads(bool beforeJob = false);
// What NoteInterpreter noted, put back; the line cache emptied; the standard streams the
// process's own.
void PutBackInterpreter();
// A full collection: the finalisers of what the script left that nobody holds any more run now.
void CollectScriptObjects();
// The interpreter's settings that act on the process, as noted with the interpreter: the switch
// interval, and the fault handler (a watchdog cancelled, the signals a script registered
// unregistered, enabled only if it was).
void PutBackInterpreterSettings();
// The program's own state, noted once when the guards are installed: the working folder, the
// umask, the resource limits, the worker's nice value, the environment, the C locale and the
// standard descriptors; put back after every job.
void NoteProgramProcess();
void PutBackProgramProcess();
// os.nice and os.setpriority guarded: in the program, a nice value the program could not lower
// again after the job is refused; from any process, raising the nice value of another of the
// program's threads, of its group or of its user's processes (the program puts back the worker's
// only).
bool InstallNiceGuard();

// The environment and the C locale (ScriptEnvironmentRestore.cpp). Noted when the guards are
// installed, and before every job, when no code of a script has run since the last put-back:
// what differs then is the program's own change. Put back after every job, and the time zone
// read again from the environment.
void NoteProgramEnvironment();
void PutBackProgramEnvironment();

// Descriptors (ScriptDescriptorGuards.cpp): os.close, os.closerange, os.dup2 and open of a
// descriptor number with closefd guarded in the program: a descriptor open before the job (the
// program's) is neither closed nor replaced.
bool InstallDescriptorGuards();
// Before every job: the descriptors open now, with what each is.
void NoteDescriptorsBeforeJob();
// Once: what the standard descriptors 0 to 2 are, with a copy of each; put back after every job
// where one was closed or points elsewhere.
void NoteStandardDescriptors();
void PutBackStandardDescriptors();
// Whether a thread of a script was still running when the last job's state was put back: it may
// have changed the process since.
bool ScriptThreadsWereLeft();
// The audit events of resource.setrlimit and resource.prlimit: -1 (with the refusal set) for a
// hard limit of the program's process lowered, which a program that is not root's could not
// raise again; 0 otherwise.
int AuditResourceLimit(const char* event, PyObject* args);

} // namespace udr::guards
