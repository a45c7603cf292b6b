// The guards around user scripts in the program's own interpreter: what would end the program,
// the audit hook, and the order in which the guards are installed, noted and put back. Signals,
// forks and what is put back after a job have files of their own (ScriptGuardsParts.h).

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"
#include "udr/ScriptGuardsParts.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace udr {

namespace guards {

pid_t g_programPid = 0;
pid_t g_programGroup = 0;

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

PyObject* CallOriginal(const SOriginal& original, PyObject* args, PyObject* kwargs) {
    const PyMethodDef* def = original.def;
    PyObject* self = original.self;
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

bool Replace(std::initializer_list<const char*> moduleNames, const char* attribute, PyMethodDef* def, SOriginal* original) {
    PyObject* function = PyCFunction_NewEx(def, nullptr, nullptr);
    bool done = function != nullptr;
    for (const char* name : moduleNames) {
        PyObject* module = done ? PyImport_ImportModule(name) : nullptr;
        done = module != nullptr;
        if (done && original && !original->def) {
            PyObject* replaced = PyObject_GetAttrString(module, attribute);
            done = replaced && PyCFunction_Check(replaced);
            if (done) {
                original->def = reinterpret_cast<PyCFunctionObject*>(replaced)->m_ml;
                original->self = PyCFunction_GET_SELF(replaced);
                Py_XINCREF(original->self);
            }
            Py_XDECREF(replaced);
        }
        done = done && PyObject_SetAttrString(module, attribute, function) == 0;
        // A built-in module's namespace as first made, which the import system keeps to make it
        // again: it would hold the original.
        if (PyModuleDef* moduleDef = done ? PyModule_GetDef(module) : nullptr) {
            PyObject* copy = moduleDef->m_base.m_copy;
            if (copy && PyDict_Check(copy) && PyDict_GetItemString(copy, attribute))
                done = PyDict_SetItemString(copy, attribute, function) == 0;
        }
        PyErr_Clear();
        Py_XDECREF(module);
    }
    Py_XDECREF(function);
    return done;
}

} // namespace guards

namespace {

using namespace guards;

struct SEndingOriginals {
    SOriginal exit;
    SOriginal abort;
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

PyObject* GuardedExit(PyObject*, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os._exit") : CallOriginal(Originals().exit, args, kwargs);
}
PyObject* GuardedAbort(PyObject*, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os.abort") : CallOriginal(Originals().abort, args, kwargs);
}
// An audit hook cannot be taken away again: it would run in every later script and in the
// program's own Python.
PyObject* GuardedAddAuditHook(PyObject*, PyObject* args, PyObject* kwargs) {
    if (!InProgram()) return CallOriginal(Originals().addAuditHook, args, kwargs);
    PyErr_SetString(PyExc_RuntimeError, "sys.addaudithook was refused: the hook would stay in the program after the script.");
    return nullptr;
}

PyObject* CallWithSize(const SOriginal& original, Py_ssize_t size) {
    PyObject* args = Py_BuildValue("(n)", size);
    PyObject* result = args ? CallOriginal(original, args, nullptr) : nullptr;
    Py_XDECREF(args);
    return result;
}

// sys.setrecursionlimit with the cap: a higher limit would let a recursion through C code run
// past the end of the stack.
PyObject* CappedSetRecursionLimit(PyObject*, PyObject* args, PyObject* kwargs) {
    bool ok = false;
    const long limit = LongArg(args, 0, ok);
    if (!ok || limit <= kMaxRecursionLimit) return CallOriginal(Originals().setRecursionLimit, args, kwargs);
    PyObject* capped = Py_BuildValue("(l)", static_cast<long>(kMaxRecursionLimit));
    PyObject* result = capped ? CallOriginal(Originals().setRecursionLimit, capped, kwargs) : nullptr;
    Py_XDECREF(capped);
    return result;
}

// _thread.stack_size (and threading's): a script's threads keep at least the worker's stack, for
// the same recursion.
PyObject* KeptStackSize(PyObject*, PyObject* args) {
    Py_ssize_t size = 0;
    if (!PyArg_ParseTuple(args, "|n:stack_size", &size)) return nullptr;
    if (size < 0) {
        PyErr_SetString(PyExc_ValueError, "size must be 0 or a positive value");
        return nullptr;
    }
    const Py_ssize_t kept = static_cast<Py_ssize_t>(kScriptStackSize);
    PyObject* result = CallWithSize(Originals().stackSize, size > kept ? size : kept);
    if (!result) return nullptr;
    // What a script asked for is not what it gets; the previous size it is told stays the default.
    Py_DECREF(result);
    return PyLong_FromLong(0);
}

// os.kill's target: a process, a group (0: the caller's; below -1: that one), or every process.
bool KillReachesProgram(long pid) {
    if (pid == -1) return true;
    if (pid == 0) return ::getpgrp() == g_programGroup;
    if (pid < 0) return -pid == g_programGroup;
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
        if (ok && signalOk && signal != 0 && (group == g_programGroup || (group == 0 && ::getpgrp() == g_programGroup))) {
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

PyMethodDef g_exitDef = {"_exit", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedExit)),
                         METH_VARARGS | METH_KEYWORDS, "Refused in the program: a script cannot end it."};
PyMethodDef g_abortDef = {"abort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedAbort)),
                          METH_VARARGS | METH_KEYWORDS, "Refused in the program: a script cannot end it."};
PyMethodDef g_addAuditHookDef = {"addaudithook", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedAddAuditHook)),
                                 METH_VARARGS | METH_KEYWORDS, "Refused in the program: a hook would outlive the script."};
PyMethodDef g_setRecursionLimitDef = {"setrecursionlimit",
                                      reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(CappedSetRecursionLimit)),
                                      METH_VARARGS | METH_KEYWORDS, "Sets the recursion limit, at most the program's cap."};
PyMethodDef g_stackSizeDef = {"stack_size", KeptStackSize, METH_VARARGS, "Threads of a script keep the stack the program gives them."};

} // namespace

bool InstallScriptGuards() {
    SEndingOriginals& originals = Originals();
    if (originals.installed) return true;
    g_programPid = ::getpid();
    g_programGroup = ::getpgrp();
    if (PySys_AddAuditHook(AuditHook, nullptr) != 0) return false;
    bool done = Replace({"posix", "os"}, "_exit", &g_exitDef, &originals.exit) &&
                Replace({"posix", "os"}, "abort", &g_abortDef, &originals.abort) &&
                Replace({"sys"}, "addaudithook", &g_addAuditHookDef, &originals.addAuditHook) &&
                Replace({"sys"}, "setrecursionlimit", &g_setRecursionLimitDef, &originals.setRecursionLimit) &&
                Replace({"_thread"}, "stack_size", &g_stackSizeDef, &originals.stackSize) &&
                Replace({"threading"}, "stack_size", &g_stackSizeDef, nullptr) && InstallSignalGuards();
    if (done) {
        PyObject* size = CallWithSize(originals.stackSize, static_cast<Py_ssize_t>(kScriptStackSize));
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
    originals.installed = true;
    return true;
}

void NoteBeforeJob() {
    if (!Originals().installed) return;
    NoteSignalsBeforeJob();
    NoteProcessBeforeJob();
}

void RestoreAfterJob() {
    const SEndingOriginals& originals = Originals();
    if (!originals.installed) return;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    // First the threads, which could change everything after; they cannot set handlers (only
    // the worker, Python's main thread, can), but they can arm timers.
    EndScriptThreads();
    PutBackSignalsAfterJob();
    PutBackProcessAfterJob();
    PutBackInterpreter();
    Py_SetRecursionLimit(originals.recursionLimit);
    PyEval_SetTrace(nullptr, nullptr);
    PyEval_SetProfile(nullptr, nullptr);
    PyGC_Enable();
    Py_XDECREF(CallWithSize(originals.stackSize, static_cast<Py_ssize_t>(kScriptStackSize)));
    PyErr_Clear();
    PyErr_Restore(type, value, traceback);
}

} // namespace udr
