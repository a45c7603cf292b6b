// The guards around user scripts in the program's own interpreter. Python.h stays in this
// folder's .cpp files.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"

#include <cstring>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace udr {

namespace {

// The modules the program's own code and the vht module call into, and the import machinery
// every later script needs: a script that rebinds their attributes (numpy.ravel = None) or their
// sys.modules entries would break every run after it.
constexpr const char* kKeptModules[] = {"builtins", "sys", "os", "posix", "posixpath", "io", "_io", "ast", "math",
                                        "re", "traceback", "pprint", "logging", "codecs", "threading", "_thread",
                                        "signal", "gc", "numpy", "_frozen_importlib", "_frozen_importlib_external"};
// The lists of sys whose entries are the program's: their contents are put back in place.
constexpr const char* kKeptSysLists[] = {"path", "meta_path", "path_hooks"};

struct SKeptModule {
    std::string name;
    PyObject* module = nullptr;  // strong
    PyObject* dict = nullptr;    // the module's own dict, strong
    PyObject* values = nullptr;  // a copy of it as noted, strong
};

struct SKeptState {
    std::vector<SKeptModule> modules;
    std::vector<std::pair<PyObject*, PyObject*>> sysLists;  // the list, a copy of its entries
    PyObject* builtinsDict = nullptr;
    PyObject* setRecursionLimit = nullptr;  // sys.setrecursionlimit itself
    PyObject* stackSize = nullptr;          // _thread.stack_size itself
    int recursionLimit = 1000;
    bool installed = false;
};

SKeptState& Kept() {
    static SKeptState state;
    return state;
}

PyObject* Refuse(const char* what) {
    PyErr_Format(PyExc_RuntimeError,
                 "%s was refused: a script runs inside the program and cannot end it. Raise an exception to stop "
                 "the script instead.",
                 what);
    return nullptr;
}

PyObject* RefusedExit(PyObject*, PyObject*) { return Refuse("os._exit"); }
PyObject* RefusedAbort(PyObject*, PyObject*) { return Refuse("os.abort"); }
PyObject* RefusedRaiseSignal(PyObject*, PyObject*) { return Refuse("signal.raise_signal"); }

// sys.setrecursionlimit with the cap: a higher limit would let a recursion through C code run
// past the end of the stack.
PyObject* CappedSetRecursionLimit(PyObject*, PyObject* arg) {
    const long limit = PyLong_AsLong(arg);
    if (limit == -1 && PyErr_Occurred()) return nullptr;
    PyObject* capped = PyLong_FromLong(limit > kMaxRecursionLimit ? kMaxRecursionLimit : limit);
    if (!capped) return nullptr;
    PyObject* result = PyObject_CallOneArg(Kept().setRecursionLimit, capped);
    Py_DECREF(capped);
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
    PyObject* result = PyObject_CallFunction(Kept().stackSize, "n", size > kept ? size : kept);
    if (!result) return nullptr;
    // What a script asked for is not what it gets; the previous size it is told stays the default.
    Py_DECREF(result);
    return PyLong_FromLong(0);
}

PyMethodDef g_exitDef = {"_exit", RefusedExit, METH_VARARGS, "Refused: a script cannot end the program."};
PyMethodDef g_abortDef = {"abort", RefusedAbort, METH_VARARGS, "Refused: a script cannot end the program."};
PyMethodDef g_raiseSignalDef = {"raise_signal", RefusedRaiseSignal, METH_VARARGS,
                                "Refused: a script cannot signal the program."};
PyMethodDef g_setRecursionLimitDef = {"setrecursionlimit", CappedSetRecursionLimit, METH_O,
                                      "Sets the recursion limit, at most the program's cap."};
PyMethodDef g_stackSizeDef = {"stack_size", KeptStackSize, METH_VARARGS,
                              "Threads of a script keep the stack the program gives them."};

long LongArg(PyObject* args, Py_ssize_t index, bool& ok) {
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

// Signals to the program's own process (its id, its group, every process) and to its threads;
// signal 0 only asks whether a process exists. A new program in place of this one ends it too.
int AuditHook(const char* event, PyObject* args, void*) {
    if (std::strcmp(event, "os.kill") == 0) {
        bool ok = false, signalOk = false;
        const long pid = LongArg(args, 0, ok);
        const long signal = LongArg(args, 1, signalOk);
        if (ok && signalOk && signal != 0 && (pid == ::getpid() || pid == 0 || pid == -1 || pid == -::getpgrp())) {
            Refuse("os.kill of the program's own process");
            return -1;
        }
    } else if (std::strcmp(event, "os.killpg") == 0) {
        bool ok = false, signalOk = false;
        const long group = LongArg(args, 0, ok);
        const long signal = LongArg(args, 1, signalOk);
        if (ok && signalOk && signal != 0 && (group == ::getpgrp() || group == 0)) {
            Refuse("os.killpg of the program's own process group");
            return -1;
        }
    } else if (std::strcmp(event, "signal.pthread_kill") == 0) {
        bool signalOk = false;
        if (LongArg(args, 1, signalOk) != 0 || !signalOk) {
            Refuse("signal.pthread_kill");
            return -1;
        }
    } else if (std::strcmp(event, "os.exec") == 0) {
        Refuse("os.exec");
        return -1;
    }
    return 0;
}

// Puts a C function in place of a module's attribute; false when the module cannot be had.
bool Replace(const char* moduleName, const char* attribute, PyMethodDef* def, PyObject** original = nullptr) {
    PyObject* module = PyImport_ImportModule(moduleName);
    if (!module) return false;
    if (original) *original = PyObject_GetAttrString(module, attribute);
    PyObject* function = PyCFunction_NewEx(def, nullptr, nullptr);
    const bool done = function && PyObject_SetAttrString(module, attribute, function) == 0;
    Py_XDECREF(function);
    Py_DECREF(module);
    return done && (!original || *original);
}

void PutBack(PyObject* target, PyObject* noted, bool dropAdded) {
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(noted, &position, &key, &value))
        if (PyDict_GetItemWithError(target, key) != value && !PyErr_Occurred()) PyDict_SetItem(target, key, value);
    PyErr_Clear();
    if (!dropAdded) return;
    PyObject* keys = PyDict_Keys(target);
    if (!keys) {
        PyErr_Clear();
        return;
    }
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(keys); ++i) {
        PyObject* name = PyList_GET_ITEM(keys, i);
        if (!PyDict_Contains(noted, name)) PyDict_DelItem(target, name);
    }
    Py_DECREF(keys);
    PyErr_Clear();
}

} // namespace

bool InstallScriptGuards() {
    SKeptState& kept = Kept();
    if (kept.installed) return true;
    if (PySys_AddAuditHook(AuditHook, nullptr) != 0) return false;
    bool done = Replace("os", "_exit", &g_exitDef) && Replace("posix", "_exit", &g_exitDef) &&
                Replace("os", "abort", &g_abortDef) && Replace("posix", "abort", &g_abortDef) &&
                Replace("signal", "raise_signal", &g_raiseSignalDef) &&
                Replace("sys", "setrecursionlimit", &g_setRecursionLimitDef, &kept.setRecursionLimit) &&
                Replace("_thread", "stack_size", &g_stackSizeDef, &kept.stackSize) &&
                Replace("threading", "stack_size", &g_stackSizeDef);
    if (done) {
        PyObject* size = PyObject_CallFunction(kept.stackSize, "n", static_cast<Py_ssize_t>(kScriptStackSize));
        done = size != nullptr;
        Py_XDECREF(size);
    }
    if (!done) {
        PyErr_Clear();
        return false;
    }
    kept.recursionLimit = Py_GetRecursionLimit();
    // numpy too, so that the module every script imports is noted as it was before any ran.
    for (const char* name : kKeptModules) {
        PyObject* module = PyImport_ImportModule(name);
        if (!module) {
            // A module this Python does not have is nobody's to keep.
            PyErr_Clear();
            continue;
        }
        PyObject* dict = PyModule_Check(module) ? PyModule_GetDict(module) : nullptr;
        PyObject* values = dict ? PyDict_Copy(dict) : nullptr;
        if (!values) {
            PyErr_Clear();
            Py_DECREF(module);
            continue;
        }
        Py_INCREF(dict);
        kept.modules.push_back({name, module, dict, values});
        if (std::strcmp(name, "builtins") == 0) kept.builtinsDict = dict;
    }
    for (const char* name : kKeptSysLists) {
        PyObject* list = PySys_GetObject(name);  // borrowed
        if (!list || !PyList_Check(list)) continue;
        Py_INCREF(list);
        kept.sysLists.emplace_back(list, PyList_GetSlice(list, 0, PyList_GET_SIZE(list)));
    }
    PyErr_Clear();
    kept.installed = true;
    return true;
}

void RestoreAfterJob() {
    SKeptState& kept = Kept();
    if (!kept.installed) return;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    // builtins first: everything after may look names up in it.
    if (kept.builtinsDict)
        for (const SKeptModule& module : kept.modules)
            if (module.dict == kept.builtinsDict) PutBack(module.dict, module.values, true);
    PyObject* modules = PyImport_GetModuleDict();
    for (const SKeptModule& module : kept.modules) {
        if (module.dict != kept.builtinsDict) PutBack(module.dict, module.values, false);
        if (modules && PyDict_GetItemString(modules, module.name.c_str()) != module.module)
            PyDict_SetItemString(modules, module.name.c_str(), module.module);
    }
    for (const auto& [list, entries] : kept.sysLists)
        if (entries) PyList_SetSlice(list, 0, PyList_GET_SIZE(list), entries);
    // The standard streams the run replaced go back to the process's own.
    for (const char* stream : {"stdin", "stdout", "stderr"}) {
        const std::string original = std::string("__") + stream + "__";
        if (PyObject* own = PySys_GetObject(original.c_str())) PySys_SetObject(stream, own);
    }
    Py_SetRecursionLimit(kept.recursionLimit);
    PyEval_SetTrace(nullptr, nullptr);
    PyEval_SetProfile(nullptr, nullptr);
    PyGC_Enable();
    if (kept.stackSize) {
        PyObject* size = PyObject_CallFunction(kept.stackSize, "n", static_cast<Py_ssize_t>(kScriptStackSize));
        Py_XDECREF(size);
    }
    PyErr_Clear();
    PyErr_Restore(type, value, traceback);
}

} // namespace udr
