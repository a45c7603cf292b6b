#pragma once
// What the files of the script guards share (ScriptGuards.cpp, ScriptSignalGuards.cpp,
// ScriptForkGuards.cpp, ScriptJobRestore.cpp): the program's process, the refusal, and the
// built-in functions the guards stand in for. Worker thread, interpreter lock held. Python.h
// stays in the .cpp files.

#include <sys/types.h>

#include <initializer_list>

typedef struct _object PyObject;
struct PyMethodDef;

namespace udr::guards {

// The program's process and group, noted once; a process the script forks keeps these values.
extern pid_t g_programPid;
extern pid_t g_programGroup;

bool InProgram();
// Whether the process (or thread: kill() of a thread's id reaches its whole process) is the
// program's.
bool IsProgramProcess(long pid);
// Sets the RuntimeError of a refusal naming `what`; answers null.
PyObject* Refuse(const char* what);
// The integer argument at `index`, if there is one.
long LongArg(PyObject* args, long index, bool& ok);

// A built-in function a guard stands in for, kept as its C entry and its module: never as a
// Python object, which a script could find among the collector's (gc.get_objects()) and call.
struct SOriginal {
    PyMethodDef* def = nullptr;
    PyObject* self = nullptr;  // the module, strong
};
// Calls the original with the arguments the guard was given, by its own calling convention.
PyObject* CallOriginal(const SOriginal& original, PyObject* args, PyObject* kwargs);
// Puts a C function made from `def` in place of the attribute in each module named (os
// re-exports posix's functions, signal _signal's), and in the copy of its namespace that the
// import system keeps of a built-in module (sys's); `original`, when given, takes what it
// replaces, which must be a built-in function. False when a module or the attribute cannot be
// had.
bool Replace(std::initializer_list<const char*> moduleNames, const char* attribute, PyMethodDef* def, SOriginal* original);

// Signals (ScriptSignalGuards.cpp): raise_signal, pidfd_send_signal and signal of _signal (and
// so of signal) guarded; the signals a script could end the program with by mistake dropped.
bool InstallSignalGuards();
// Before every job: every signal handler of the process, the worker's signal mask and the
// interpreter's wake-up descriptor, as the job finds them.
void NoteSignalsBeforeJob();
// After every job: the interval timers disarmed; the handlers, the mask and the descriptor as
// noted; the interpreter's table forgets the script's handlers.
void PutBackSignalsAfterJob();
// Whether the running job set the signal's handler through the interpreter (a child it forks
// keeps that handler). Safe in a child right after fork.
bool IsScriptSignal(int number);

// Forks (ScriptForkGuards.cpp): a child dies with the thread that forked it, drops the
// program's handlers and never runs the program's code.
bool InstallForkGuards();

// What is put back after a job (ScriptJobRestore.cpp). Once, when the guards stand: every
// module loaded then, with the classes it holds, the builtins, sys's lists, the warnings
// filters, the collector's callbacks, numpy's settings. False when that cannot be noted.
bool NoteInterpreter();
// The threads the script left running, ended (SystemExit, again until they end).
void EndScriptThreads();
// What NoteInterpreter noted, put back; the line cache emptied; the standard streams the
// process's own.
void PutBackInterpreter();
// The process's state: working folder, umask and resource limits noted before every job and
// put back after it.
void NoteProcessBeforeJob();
void PutBackProcessAfterJob();
// The audit events of resource.setrlimit and resource.prlimit: -1 (with the refusal set) for a
// hard limit of the program's process lowered, which a program that is not root's could not
// raise again; 0 otherwise.
int AuditResourceLimit(const char* event, PyObject* args);

} // namespace udr::guards
