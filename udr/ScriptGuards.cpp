// The guards around user scripts in the program's own interpreter: what would end the program,
// the audit hook, and the order in which the guards are installed, noted and put back. Signals,
// forks and what is put back after a job have files of their own (ScriptGuardsParts.h).

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"
#include "udr/ScriptGuardsParts.h"

#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace udr {

namespace guards {

pid_t g_programPid = 0;

bool InProgram() { return ::getpid() == g_programPid; }

bool IsProgramProcess(long pid) {
    if (pid <= 0) return false;
    if (pid == g_programPid) return true;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/task/%ld", static_cast<long>(g_programPid), pid);
    return ::access(path, F_OK) == 0;
}

PyObject* Refuse(const char* what) {
    PyErr_Format(PyExc_RuntimeError,
                 "%s was refused: a script runs inside the program and cannot end it. Raise an exception to stop "
                 "the script instead.",
                 what);
    return nullptr;
}

PyObject* RefuseChange(const char* what, const char* because) {
    PyErr_Format(PyExc_RuntimeError, "%s was refused: %s", what, because);
    return nullptr;
}

namespace {
// The program's group when the guards were installed: used only where its group now cannot be
// had.
pid_t g_programGroupAtStart = 0;
} // namespace

pid_t ProgramGroup() {
    const pid_t group = ::getpgid(g_programPid);
    return group > 0 ? group : g_programGroupAtStart;
}

long LongArg(PyObject* args, long index, bool& ok) {
    ok = false;
    if (!PyTuple_Check(args) || PyTuple_GET_SIZE(args) <= index) return 0;
    const long value = PyLong_AsLong(PyTuple_GET_ITEM(args, index));
    if (value == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return 0;
    }
    ok = true;
    return value;
}

namespace {

using FastFunction = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t);
using FastKeywordsFunction = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

template <typename Function>
Function Entry(const PyMethodDef* def) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(def->ml_meth));
}

bool TakesNoKeywords(const PyMethodDef* def, PyObject* kwargs) {
    if (!kwargs || PyDict_GET_SIZE(kwargs) == 0) return true;
    PyErr_Format(PyExc_TypeError, "%s() takes no keyword arguments", def->ml_name);
    return false;
}

} // namespace

PyObject* CallOriginal(const SOriginal& original, PyObject* self, PyObject* args, PyObject* kwargs) {
    const PyMethodDef* def = original.def;
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    PyObject* const* items = reinterpret_cast<PyTupleObject*>(args)->ob_item;
    // METH_METHOD in the mask: a method that takes its class is called by no case here.
    switch (def->ml_flags & (METH_VARARGS | METH_KEYWORDS | METH_NOARGS | METH_O | METH_FASTCALL | METH_METHOD)) {
    case METH_VARARGS:
        return TakesNoKeywords(def, kwargs) ? def->ml_meth(self, args) : nullptr;
    case METH_VARARGS | METH_KEYWORDS:
        return Entry<PyCFunctionWithKeywords>(def)(self, args, kwargs);
    case METH_NOARGS:
        if (!TakesNoKeywords(def, kwargs)) return nullptr;
        if (count != 0) return PyErr_Format(PyExc_TypeError, "%s() takes no arguments (%zd given)", def->ml_name, count);
        return def->ml_meth(self, nullptr);
    case METH_O:
        if (!TakesNoKeywords(def, kwargs)) return nullptr;
        if (count != 1) return PyErr_Format(PyExc_TypeError, "%s() takes exactly one argument (%zd given)", def->ml_name, count);
        return def->ml_meth(self, items[0]);
    case METH_FASTCALL:
        return TakesNoKeywords(def, kwargs) ? Entry<FastFunction>(def)(self, items, count) : nullptr;
    case METH_FASTCALL | METH_KEYWORDS: {
        if (!kwargs || PyDict_GET_SIZE(kwargs) == 0) return Entry<FastKeywordsFunction>(def)(self, items, count, nullptr);
        std::vector<PyObject*> stack(items, items + count);
        PyObject* names = PyTuple_New(PyDict_GET_SIZE(kwargs));
        if (!names) return nullptr;
        PyObject* name = nullptr;
        PyObject* value = nullptr;
        Py_ssize_t position = 0;
        for (Py_ssize_t i = 0; PyDict_Next(kwargs, &position, &name, &value); ++i) {
            Py_INCREF(name);
            PyTuple_SET_ITEM(names, i, name);
            stack.push_back(value);
        }
        PyObject* result = Entry<FastKeywordsFunction>(def)(self, stack.data(), count, names);
        Py_DECREF(names);
        return result;
    }
    default:
        return PyErr_Format(PyExc_SystemError, "%s() has a calling convention the guard does not know", def->ml_name);
    }
}

namespace {

// The guards in the method tables, each reached from an entry point of the table's calling
// convention made for its place here.
constexpr std::size_t kMaxGuards = 24;
std::array<GuardFunction, kMaxGuards> g_guards{};
std::size_t g_guardCount = 0;

// A guard called with a call's positional arguments and keyword names as the fast conventions
// pass them.
PyObject* CallGuard(std::size_t index, PyObject* self, PyObject* const* items, Py_ssize_t count, PyObject* names) {
    PyObject* args = PyTuple_New(count);
    if (!args) return nullptr;
    for (Py_ssize_t i = 0; i < count; ++i) {
        Py_INCREF(items[i]);
        PyTuple_SET_ITEM(args, i, items[i]);
    }
    PyObject* kwargs = nullptr;
    const Py_ssize_t named = names ? PyTuple_GET_SIZE(names) : 0;
    if (named > 0) {
        kwargs = PyDict_New();
        for (Py_ssize_t i = 0; kwargs && i < named; ++i)
            if (PyDict_SetItem(kwargs, PyTuple_GET_ITEM(names, i), items[count + i]) != 0) Py_CLEAR(kwargs);
        if (!kwargs) {
            Py_DECREF(args);
            return nullptr;
        }
    }
    PyObject* result = g_guards[index](self, args, kwargs);
    Py_XDECREF(kwargs);
    Py_DECREF(args);
    return result;
}

template <std::size_t Index>
struct SGuardEntries {
    static PyObject* Varargs(PyObject* self, PyObject* args) { return g_guards[Index](self, args, nullptr); }
    static PyObject* VarargsKeywords(PyObject* self, PyObject* args, PyObject* kwargs) { return g_guards[Index](self, args, kwargs); }
    static PyObject* NoArgs(PyObject* self, PyObject*) { return CallGuard(Index, self, nullptr, 0, nullptr); }
    static PyObject* One(PyObject* self, PyObject* arg) { return CallGuard(Index, self, &arg, 1, nullptr); }
    static PyObject* Fast(PyObject* self, PyObject* const* items, Py_ssize_t count) { return CallGuard(Index, self, items, count, nullptr); }
    static PyObject* FastKeywords(PyObject* self, PyObject* const* items, Py_ssize_t count, PyObject* names) {
        return CallGuard(Index, self, items, count, names);
    }
};

template <typename Function>
PyCFunction AsEntry(Function function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

template <std::size_t Index>
PyCFunction GuardEntry(int flags) {
    using Entries = SGuardEntries<Index>;
    switch (flags & (METH_VARARGS | METH_KEYWORDS | METH_NOARGS | METH_O | METH_FASTCALL | METH_METHOD)) {
    case METH_VARARGS: return Entries::Varargs;
    case METH_VARARGS | METH_KEYWORDS: return AsEntry(Entries::VarargsKeywords);
    case METH_NOARGS: return Entries::NoArgs;
    case METH_O: return Entries::One;
    case METH_FASTCALL: return AsEntry(Entries::Fast);
    case METH_FASTCALL | METH_KEYWORDS: return AsEntry(Entries::FastKeywords);
    default: return nullptr;
    }
}

template <std::size_t... Index>
PyCFunction GuardEntryAt(std::size_t index, int flags, std::index_sequence<Index...>) {
    PyCFunction entry = nullptr;
    ((entry = Index == index ? GuardEntry<Index>(flags) : entry), ...);
    return entry;
}

} // namespace

bool Replace(const char* moduleName, const char* attribute, GuardFunction guard, SOriginal* original) {
    PyObject* module = PyImport_ImportModule(moduleName);
    PyModuleDef* moduleDef = module ? PyModule_GetDef(module) : nullptr;
    PyMethodDef* entry = moduleDef ? moduleDef->m_methods : nullptr;
    while (entry && entry->ml_name && std::strcmp(entry->ml_name, attribute) != 0) ++entry;
    const PyCFunction guardEntry = entry && entry->ml_name && g_guardCount < kMaxGuards
                                       ? GuardEntryAt(g_guardCount, entry->ml_flags, std::make_index_sequence<kMaxGuards>())
                                       : nullptr;
    PyErr_Clear();
    if (!guardEntry) {
        Py_XDECREF(module);
        return false;
    }
    // The entry keeps its name, flags and text: the function looks as it did, and the functions
    // made from it before keep the calling convention they were made for.
    original->def = new PyMethodDef(*entry);
    original->self = module;
    g_guards[g_guardCount++] = guard;
    entry->ml_meth = guardEntry;
    return true;
}

} // namespace guards

namespace {

using namespace guards;

struct SEndingOriginals {
    SOriginal exit;
    SOriginal abort;
    SOriginal setpgid;
    SOriginal setsid;
    SOriginal setpgrp;
    SOriginal addAuditHook;
    SOriginal setRecursionLimit;
    SOriginal stackSize;
    int recursionLimit = 1000;
    bool installed = false;
};

SEndingOriginals& Originals() {
    static SEndingOriginals originals;
    return originals;
}

PyObject* GuardedExit(PyObject* self, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os._exit") : CallOriginal(Originals().exit, self, args, kwargs);
}
PyObject* GuardedAbort(PyObject* self, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os.abort") : CallOriginal(Originals().abort, self, args, kwargs);
}
// An audit hook cannot be taken away again: it would run in every later script and in the
// program's own Python.
PyObject* GuardedAddAuditHook(PyObject* self, PyObject* args, PyObject* kwargs) {
    if (!InProgram()) return CallOriginal(Originals().addAuditHook, self, args, kwargs);
    PyErr_SetString(PyExc_RuntimeError, "sys.addaudithook was refused: the hook would stay in the program after the script.");
    return nullptr;
}

// The program's process group and session are the user's session's: its terminal's job control,
// and the group that whoever started the program ends it by. A script taking the program out of
// them would also make the program's group its own to signal.
constexpr char kStaysInItsGroup[] = "a script runs inside the program and cannot take it out of its process group or session.";
PyObject* GuardedSetpgid(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool ok = false;
    const long pid = LongArg(args, 0, ok);
    if (InProgram() && ok && (pid == 0 || IsProgramProcess(pid))) return RefuseChange("os.setpgid of the program's own process", kStaysInItsGroup);
    return CallOriginal(Originals().setpgid, self, args, kwargs);
}
PyObject* GuardedSetsid(PyObject* self, PyObject* args, PyObject* kwargs) {
    return InProgram() ? RefuseChange("os.setsid of the program's own process", kStaysInItsGroup)
                       : CallOriginal(Originals().setsid, self, args, kwargs);
}
PyObject* GuardedSetpgrp(PyObject* self, PyObject* args, PyObject* kwargs) {
    return InProgram() ? RefuseChange("os.setpgrp of the program's own process", kStaysInItsGroup)
                       : CallOriginal(Originals().setpgrp, self, args, kwargs);
}

PyObject* CallWithSize(const SOriginal& original, PyObject* self, Py_ssize_t size) {
    PyObject* args = Py_BuildValue("(n)", size);
    PyObject* result = args ? CallOriginal(original, self, args, nullptr) : nullptr;
    Py_XDECREF(args);
    return result;
}

// sys.setrecursionlimit with the cap: a higher limit would let a recursion through C code run
// past the end of the stack.
PyObject* CappedSetRecursionLimit(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool ok = false;
    const long limit = LongArg(args, 0, ok);
    if (!ok || limit <= kMaxRecursionLimit) return CallOriginal(Originals().setRecursionLimit, self, args, kwargs);
    PyObject* capped = Py_BuildValue("(l)", static_cast<long>(kMaxRecursionLimit));
    PyObject* result = capped ? CallOriginal(Originals().setRecursionLimit, self, capped, kwargs) : nullptr;
    Py_XDECREF(capped);
    return result;
}

// _thread.stack_size (and threading's): a script's threads keep at least the worker's stack, for
// the same recursion.
PyObject* KeptStackSize(PyObject* self, PyObject* args, PyObject* kwargs) {
    Py_ssize_t size = 0;
    if (kwargs && PyDict_GET_SIZE(kwargs) != 0) {
        PyErr_SetString(PyExc_TypeError, "stack_size() takes no keyword arguments");
        return nullptr;
    }
    if (!PyArg_ParseTuple(args, "|n:stack_size", &size)) return nullptr;
    if (size < 0) {
        PyErr_SetString(PyExc_ValueError, "size must be 0 or a positive value");
        return nullptr;
    }
    const Py_ssize_t kept = static_cast<Py_ssize_t>(kScriptStackSize);
    PyObject* result = CallWithSize(Originals().stackSize, self, size > kept ? size : kept);
    if (!result) return nullptr;
    // What a script asked for is not what it gets; the previous size it is told stays the default.
    Py_DECREF(result);
    return PyLong_FromLong(0);
}

// os.kill's target: a process, a group (0: the caller's; below -1: that one), or every process.
bool KillReachesProgram(long pid) {
    if (pid == -1) return true;
    if (pid == 0) return ::getpgrp() == ProgramGroup();
    if (pid < 0) return -pid == ProgramGroup();
    return IsProgramProcess(pid);
}

// Signals to the program's own process (its id, a thread's, its group, every process) from the
// program or a process the script forked; signals to the program's threads; signal 0 only asks
// whether a process exists. A new program in place of the program's process ends it too, and a
// hard limit lowered would stay.
int AuditHook(const char* event, PyObject* args, void*) {
    if (std::strcmp(event, "os.kill") == 0) {
        bool ok = false, signalOk = false;
        const long pid = LongArg(args, 0, ok);
        const long signal = LongArg(args, 1, signalOk);
        if (ok && signalOk && signal != 0 && KillReachesProgram(pid)) {
            Refuse("os.kill of the program's own process");
            return -1;
        }
    } else if (std::strcmp(event, "os.killpg") == 0) {
        bool ok = false, signalOk = false;
        const long group = LongArg(args, 0, ok);
        const long signal = LongArg(args, 1, signalOk);
        if (ok && signalOk && signal != 0 && (group == 0 ? ::getpgrp() == ProgramGroup() : group == ProgramGroup())) {
            Refuse("os.killpg of the program's own process group");
            return -1;
        }
    } else if (std::strcmp(event, "signal.pthread_kill") == 0) {
        bool signalOk = false;
        if (InProgram() && (LongArg(args, 1, signalOk) != 0 || !signalOk)) {
            Refuse("signal.pthread_kill");
            return -1;
        }
    } else if (std::strcmp(event, "os.exec") == 0) {
        if (InProgram()) {
            Refuse("os.exec");
            return -1;
        }
    } else if (std::strcmp(event, "sys.addaudithook") == 0) {
        // Through a way round the guard of sys.addaudithook: the interpreter drops the hook
        // without a word.
        if (Originals().installed && InProgram()) {
            Refuse("sys.addaudithook");
            return -1;
        }
    } else if (std::strncmp(event, "resource.", 9) == 0) {
        return AuditResourceLimit(event, args);
    }
    return 0;
}

} // namespace

bool InstallScriptGuards() {
    SEndingOriginals& originals = Originals();
    if (originals.installed) return true;
    g_programPid = ::getpid();
    g_programGroupAtStart = ::getpgrp();
    if (PySys_AddAuditHook(AuditHook, nullptr) != 0) return false;
    bool done = Replace("posix", "_exit", GuardedExit, &originals.exit) && Replace("posix", "abort", GuardedAbort, &originals.abort) &&
                Replace("posix", "setpgid", GuardedSetpgid, &originals.setpgid) &&
                Replace("posix", "setsid", GuardedSetsid, &originals.setsid) &&
                Replace("posix", "setpgrp", GuardedSetpgrp, &originals.setpgrp) &&
                Replace("sys", "addaudithook", GuardedAddAuditHook, &originals.addAuditHook) &&
                Replace("sys", "setrecursionlimit", CappedSetRecursionLimit, &originals.setRecursionLimit) &&
                Replace("_thread", "stack_size", KeptStackSize, &originals.stackSize) && InstallSignalGuards() && InstallNiceGuard() &&
                InstallDescriptorGuards();
    if (done) {
        PyObject* size = CallWithSize(originals.stackSize, originals.stackSize.self, static_cast<Py_ssize_t>(kScriptStackSize));
        done = size != nullptr;
        Py_XDECREF(size);
    }
    done = done && InstallForkGuards();
    if (!done) {
        PyErr_Clear();
        return false;
    }
    originals.recursionLimit = Py_GetRecursionLimit();
    if (!NoteInterpreter()) return false;
    NoteProgramProcess();
    originals.installed = true;
    return true;
}

namespace {

// What a script can have changed in the process and the interpreter, put back as noted; its
// threads first, which could change everything after (before a job, those an earlier script left
// are waited for again: they could not run since). What it left in the interpreter goes next
// and the collector takes what nobody holds any more: the finalisers of its objects are its code
// too, and run before the process is put back (a thread or a finaliser they start is ended, and
// the interpreter mended, again). Then nothing of the script's runs: the collector waits until
// the process is the program's again.
void PutBackAfterScript(bool beforeJob) {
    const SEndingOriginals& originals = Originals();
    EndScriptThreads(beforeJob);
    PutBackSignalsAfterJob();
    PutBackInterpreter();
    CollectScriptObjects();
    EndScriptThreads();
    PutBackInterpreter();
    PyGC_Disable();
    PutBackInterpreterSettings();
    PutBackSignalsAfterJob();
    PutBackProgramProcess();
    ReapScriptChildren();
    Py_SetRecursionLimit(originals.recursionLimit);
    PyEval_SetTrace(nullptr, nullptr);
    PyEval_SetProfile(nullptr, nullptr);
    Py_XDECREF(CallWithSize(originals.stackSize, originals.stackSize.self, static_cast<Py_ssize_t>(kScriptStackSize)));
    PyGC_Enable();
    PyErr_Clear();
}

} // namespace

void NoteBeforeJob() {
    if (!Originals().installed) return;
    // No code of a script has run since the last job's put-back (the worker kept the
    // interpreter's lock): the handlers and the environment are the program's as it left them,
    // and the descriptors open now are the ones it holds.
    NoteSignalsBeforeJob();
    NoteProgramEnvironment();
    NoteDescriptorsBeforeJob();
    // A thread a script left running after its job runs again now: it is ended, and what it
    // changed put back, before this job runs.
    if (ScriptThreadsWereLeft()) PutBackAfterScript(true);
    else ReapScriptChildren();
}

void ReapEndedScriptChildren() {
    if (Originals().installed) ReapScriptChildren();
}

void RestoreAfterJob() {
    if (!Originals().installed) return;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PutBackAfterScript(false);
    PyErr_Restore(type, value, traceback);
}

} // namespace udr
