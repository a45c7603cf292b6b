// The guards around user scripts in the program's own interpreter. Python.h stays in this
// folder's .cpp files.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <map>
#include <pthread.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/time.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace udr {

namespace {

// The modules the program's own code and the vht module call into, and the import machinery
// every later script needs: imported before the guards note what is loaded.
constexpr const char* kKeptModules[] = {"builtins", "sys", "os", "posix", "posixpath", "io", "_io", "ast", "math",
                                        "re", "traceback", "linecache", "pprint", "logging", "codecs", "threading",
                                        "_thread", "signal", "gc", "warnings", "numpy", "_frozen_importlib",
                                        "_frozen_importlib_external"};
// The lists of sys whose entries are the program's: their contents are put back in place.
constexpr const char* kKeptSysLists[] = {"path", "meta_path", "path_hooks"};
// Signals whose default action ends the process and that a script can bring about without
// aiming at the program: its timers, a pipe whose reader is gone, a file-size limit. In the
// program's process they are caught and dropped (as the interpreter itself ignores SIGPIPE and
// SIGXFSZ when it owns the process); a handler, unlike "ignore", is not passed on to the programs
// the program starts.
constexpr int kDroppedSignals[] = {SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXFSZ};

// A dict the program relies on, with a copy of it as noted and how it is put back.
struct SKeptDict {
    enum EKind {
        kModule,    // a module's namespace: noted names put back; added names shadowing a builtin removed
        kBuiltins,  // the builtins' namespace: noted names put back, added names removed
        kClass,     // a class's namespace, changed through the type: noted put back, added removed
        kContents,  // a dict of settings (the worker's thread state, numpy's print options): as noted
        kCache,     // a cache the import system fills (sys.path_importer_cache): noted entries put back
    };
    PyObject* owner = nullptr;   // the module or class, strong
    PyObject* dict = nullptr;    // strong
    PyObject* values = nullptr;  // the copy, strong
    EKind kind = kModule;
    std::uint64_t version = 0;   // the dict's version when last noted or put back
};

struct SKeptList {
    PyObject* list = nullptr;     // strong
    PyObject* entries = nullptr;  // a copy of its entries, strong
    PyObject* changed = nullptr;  // called after a put back (warnings' filter cache), or null
};

struct SKeptState {
    std::vector<SKeptDict> dicts;
    std::vector<std::pair<PyObject*, PyObject*>> modules;  // sys.modules entries: name and module, strong
    std::vector<SKeptList> lists;
    PyObject* builtinsValues = nullptr;     // borrowed from its SKeptDict
    PyObject* lineCache = nullptr;          // linecache.cache, strong
    PyObject* setRecursionLimit = nullptr;  // sys.setrecursionlimit itself
    PyObject* stackSize = nullptr;          // _thread.stack_size itself
    // The functions the guards stand in for. Kept here, not as the guards' self, where a script
    // would find them (os._exit.__self__).
    PyObject* exit = nullptr;
    PyObject* abort = nullptr;
    PyObject* raiseSignal = nullptr;
    PyObject* pidfdSendSignal = nullptr;
    PyObject* addAuditHook = nullptr;
    PyObject* setSignal = nullptr;
    PyObject* currentFrames = nullptr;      // sys._current_frames itself
    unsigned long workerIdent = 0;
    // The script threads that outlived one full wait after a job: ended when they run Python
    // again, not waited for again.
    std::set<unsigned long> lingering;
    // The handlers the running job changed through signal.signal, as they were before.
    std::map<int, struct sigaction> jobSignals;
    int recursionLimit = 1000;
    bool installed = false;
};

SKeptState& Kept() {
    static SKeptState state;
    return state;
}

// The program's process and group, noted once; a process the script forks keeps these values.
pid_t g_programPid = 0;
pid_t g_programGroup = 0;
// The process that is forking, noted just before: its child checks that it is still there.
pid_t g_forkingPid = 0;

// The signals whose handler the running job set through signal.signal: a child it forks keeps
// those. A plain array, read in a child right after fork.
bool g_scriptSignals[NSIG] = {};

bool InProgram() { return ::getpid() == g_programPid; }

PyObject* Refuse(const char* what) {
    PyErr_Format(PyExc_RuntimeError,
                 "%s was refused: a script runs inside the program and cannot end it. Raise an exception to stop "
                 "the script instead.",
                 what);
    return nullptr;
}

PyObject* GuardedExit(PyObject*, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os._exit") : PyObject_Call(Kept().exit, args, kwargs);
}
PyObject* GuardedAbort(PyObject*, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("os.abort") : PyObject_Call(Kept().abort, args, kwargs);
}
PyObject* GuardedRaiseSignal(PyObject*, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("signal.raise_signal") : PyObject_Call(Kept().raiseSignal, args, kwargs);
}
// An audit hook cannot be taken away again: it would run in every later script and in the
// program's own Python.
PyObject* GuardedAddAuditHook(PyObject*, PyObject* args, PyObject* kwargs) {
    if (!InProgram()) return PyObject_Call(Kept().addAuditHook, args, kwargs);
    PyErr_SetString(PyExc_RuntimeError, "sys.addaudithook was refused: the hook would stay in the program after the script.");
    return nullptr;
}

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

void DropSignal(int) {}

void DropWhileDefault(int number) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction drop {};
    drop.sa_handler = DropSignal;
    sigemptyset(&drop.sa_mask);
    drop.sa_flags = SA_RESTART;
    sigaction(number, &drop, nullptr);
}

bool IsDroppedSignal(long number) {
    for (const int dropped : kDroppedSignals)
        if (number == dropped) return true;
    return false;
}

// signal.signal: what the script replaces is noted for the job's end; "default" for a dropped
// signal keeps it dropped in the program's process.
PyObject* GuardedSetSignal(PyObject*, PyObject* args, PyObject* kwargs) {
    bool numberOk = false;
    const long number = LongArg(args, 0, numberOk);
    const bool program = InProgram() && numberOk && number > 0 && number < NSIG;
    struct sigaction before {};
    const bool note = program && Kept().jobSignals.count(static_cast<int>(number)) == 0 &&
                      sigaction(static_cast<int>(number), nullptr, &before) == 0;
    PyObject* result = PyObject_Call(Kept().setSignal, args, kwargs);
    if (!result) return nullptr;
    if (note) {
        Kept().jobSignals.emplace(static_cast<int>(number), before);
        g_scriptSignals[number] = true;
    }
    bool handlerOk = false;
    if (program && IsDroppedSignal(number) && LongArg(args, 1, handlerOk) == 0 && handlerOk) {
        PyErr_Clear();
        DropWhileDefault(static_cast<int>(number));
    }
    return result;
}

// Whether the process (or thread: kill() of a thread's id reaches its whole process) is the
// program's.
bool IsProgramProcess(long pid) {
    if (pid <= 0) return false;
    if (pid == g_programPid) return true;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/task/%ld", static_cast<long>(g_programPid), pid);
    return ::access(path, F_OK) == 0;
}

// os.kill's target: a process, a group (0: the caller's; below -1: that one), or every process.
bool KillReachesProgram(long pid) {
    if (pid == -1) return true;
    if (pid == 0) return ::getpgrp() == g_programGroup;
    if (pid < 0) return -pid == g_programGroup;
    return IsProgramProcess(pid);
}

// The process a descriptor stands for: a pidfd (its fdinfo names it) or a /proc/<pid> folder,
// both of which pidfd_send_signal takes; -1 for anything else.
long ProcessOfDescriptor(long fd) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/fdinfo/%ld", fd);
    if (FILE* info = std::fopen(path, "re")) {
        char line[256];
        long pid = -1;
        while (std::fgets(line, sizeof line, info))
            if (std::sscanf(line, "Pid: %ld", &pid) == 1) break;
        std::fclose(info);
        if (pid > 0) return pid;
    }
    std::snprintf(path, sizeof path, "/proc/self/fd/%ld", fd);
    char target[128];
    const ssize_t length = ::readlink(path, target, sizeof target - 1);
    if (length <= 0) return -1;
    target[length] = '\0';
    long pid = -1;
    char rest = '\0';
    return std::sscanf(target, "/proc/%ld%c", &pid, &rest) == 1 ? pid : -1;
}

// signal.pidfd_send_signal raises no audit event: guarded here as os.kill is by the hook.
PyObject* GuardedPidfdSendSignal(PyObject*, PyObject* args, PyObject* kwargs) {
    bool fdOk = false, signalOk = false;
    const long fd = LongArg(args, 0, fdOk);
    const long signal = LongArg(args, 1, signalOk);
    if (fdOk && signalOk && signal != 0 && IsProgramProcess(ProcessOfDescriptor(fd)))
        return Refuse("signal.pidfd_send_signal to the program's own process");
    return PyObject_Call(Kept().pidfdSendSignal, args, kwargs);
}

// Signals to the program's own process (its id, a thread's, its group, every process) from the
// program or a process the script forked; signals to the program's threads; signal 0 only asks
// whether a process exists. A new program in place of the program's process ends it too.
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
        if (Kept().installed && InProgram()) {
            Refuse("sys.addaudithook");
            return -1;
        }
    }
    return 0;
}

// A forked child ends where the program's code would run: whatever makes it exit (its last
// thread ending, exit() from anywhere) ends it at once, without the program's exit handlers.
void EndChildOnExit(int status, void*) { ::_exit(status); }

PyObject* BeforeFork(PyObject*, PyObject*) {
    g_forkingPid = ::getpid();
    Py_RETURN_NONE;
}

// Around every fork of the process, from the moment the guards stand: the program's signal
// handlers (the end-of-session pipe the child would share with the program, the crash handler)
// must not run in a child, not even for a signal that comes before the child has come to its
// feet (a pool terminating a worker it has just started). Signals are held back over the fork,
// and the child lets them in only with its handlers back at the defaults; a child that execs
// would have lost them anyway.
thread_local sigset_t t_maskBeforeFork;

void HoldSignalsOverFork() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &t_maskBeforeFork);
}

void LetSignalsInAfterFork() { pthread_sigmask(SIG_SETMASK, &t_maskBeforeFork, nullptr); }

void DefaultHandlersInChild() {
    for (int number = 1; number < NSIG; ++number) {
        if (g_scriptSignals[number]) continue;
        struct sigaction current {};
        if (sigaction(number, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) == 0 && (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)) continue;
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        sigaction(number, &plain, nullptr);
    }
    LetSignalsInAfterFork();
}

// In every child os.fork makes (multiprocessing's too), before the script's code goes on: it
// dies with the thread that forked it, so no child outlives the program, and it ignores SIGPIPE
// and SIGXFSZ as any Python process does.
PyObject* AfterForkInChild(PyObject*, PyObject*) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != g_forkingPid) ::_exit(1);
    ::on_exit(EndChildOnExit, nullptr);
    for (const int number : {SIGPIPE, SIGXFSZ})
        if (!g_scriptSignals[number]) std::signal(number, SIG_IGN);
    Py_RETURN_NONE;
}

PyMethodDef g_exitDef = {"_exit", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedExit)),
                         METH_VARARGS | METH_KEYWORDS, "Refused in the program: a script cannot end it."};
PyMethodDef g_abortDef = {"abort", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedAbort)),
                          METH_VARARGS | METH_KEYWORDS, "Refused in the program: a script cannot end it."};
PyMethodDef g_raiseSignalDef = {"raise_signal", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedRaiseSignal)),
                                METH_VARARGS | METH_KEYWORDS, "Refused in the program: a script cannot signal it."};
PyMethodDef g_pidfdDef = {"pidfd_send_signal",
                          reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedPidfdSendSignal)),
                          METH_VARARGS | METH_KEYWORDS, "Refused for the program's own process."};
PyMethodDef g_setSignalDef = {"signal", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedSetSignal)),
                              METH_VARARGS | METH_KEYWORDS, "Sets a signal handler until the script's job ends."};
PyMethodDef g_addAuditHookDef = {"addaudithook", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(GuardedAddAuditHook)),
                                 METH_VARARGS | METH_KEYWORDS, "Refused in the program: a hook would outlive the script."};
PyMethodDef g_setRecursionLimitDef = {"setrecursionlimit", CappedSetRecursionLimit, METH_O,
                                      "Sets the recursion limit, at most the program's cap."};
PyMethodDef g_stackSizeDef = {"stack_size", KeptStackSize, METH_VARARGS,
                              "Threads of a script keep the stack the program gives them."};
PyMethodDef g_beforeForkDef = {"_before_fork", BeforeFork, METH_NOARGS, nullptr};
PyMethodDef g_afterForkDef = {"_after_fork_in_child", AfterForkInChild, METH_NOARGS, nullptr};

// Puts a C function in place of the attribute in each of the modules named (os re-exports
// posix's functions); `original` keeps what it replaces. False when a module or the attribute
// cannot be had.
bool Replace(std::initializer_list<const char*> moduleNames, const char* attribute, PyMethodDef* def, PyObject** original) {
    PyObject* function = PyCFunction_NewEx(def, nullptr, nullptr);
    bool done = function != nullptr;
    for (const char* name : moduleNames) {
        PyObject* module = done ? PyImport_ImportModule(name) : nullptr;
        if (done && original && !*original) *original = module ? PyObject_GetAttrString(module, attribute) : nullptr;
        done = module && (!original || *original) && PyObject_SetAttrString(module, attribute, function) == 0;
        Py_XDECREF(module);
    }
    Py_XDECREF(function);
    return done;
}

std::uint64_t DictVersion(PyObject* dict) {
#if PY_VERSION_HEX < 0x030C0000
    return reinterpret_cast<PyDictObject*>(dict)->ma_version_tag;
#else
    (void)dict;
    return 0;
#endif
}

// Whether the dict may have changed since it was noted: every change moves its version on.
bool MayHaveChanged(const SKeptDict& kept) {
#if PY_VERSION_HEX < 0x030C0000
    return DictVersion(kept.dict) != kept.version;
#else
    (void)kept;
    return true;
#endif
}

void NoteDict(PyObject* owner, PyObject* dict, SKeptDict::EKind kind) {
    PyObject* values = PyDict_Copy(dict);
    if (!values) {
        PyErr_Clear();
        return;
    }
    Py_INCREF(owner);
    Py_INCREF(dict);
    Kept().dicts.push_back({owner, dict, values, kind, DictVersion(dict)});
}

void NoteList(PyObject* list, PyObject* changed) {
    if (!list || !PyList_Check(list)) return;
    PyObject* entries = PyList_GetSlice(list, 0, PyList_GET_SIZE(list));
    if (!entries) {
        PyErr_Clear();
        return;
    }
    Py_INCREF(list);
    Py_XINCREF(changed);
    Kept().lists.push_back({list, entries, changed});
}

// The module's attribute that holds settings as a dict; noted when the module has it.
void NoteContents(const char* moduleName, const char* attribute) {
    PyObject* module = PyImport_ImportModule(moduleName);
    PyObject* dict = module ? PyObject_GetAttrString(module, attribute) : nullptr;
    if (dict && PyDict_Check(dict)) NoteDict(module, dict, SKeptDict::kContents);
    Py_XDECREF(dict);
    Py_XDECREF(module);
    PyErr_Clear();
}

// Every module loaded now, with the classes their namespaces hold that a script could change.
void NoteLoadedModules() {
    SKeptState& kept = Kept();
    PyObject* loaded = PyDict_Copy(PyImport_GetModuleDict());
    if (!loaded) {
        PyErr_Clear();
        return;
    }
    std::set<PyObject*> classes;
    PyObject* name = nullptr;
    PyObject* module = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(loaded, &position, &name, &module)) {
        if (!PyUnicode_Check(name) || !PyModule_Check(module)) continue;
        const char* text = PyUnicode_AsUTF8(name);
        PyObject* dict = PyModule_GetDict(module);
        if (!text || !dict) {
            PyErr_Clear();
            continue;
        }
        Py_INCREF(name);
        Py_INCREF(module);
        kept.modules.emplace_back(name, module);
        const bool builtins = std::strcmp(text, "builtins") == 0;
        NoteDict(module, dict, builtins ? SKeptDict::kBuiltins : SKeptDict::kModule);
        if (builtins) kept.builtinsValues = kept.dicts.back().values;
        PyObject* value = nullptr;
        Py_ssize_t inner = 0;
        while (PyDict_Next(dict, &inner, nullptr, &value)) {
            if (!PyType_Check(value)) continue;
            auto* type = reinterpret_cast<PyTypeObject*>(value);
            if (!(type->tp_flags & Py_TPFLAGS_HEAPTYPE) || (type->tp_flags & Py_TPFLAGS_IMMUTABLETYPE) || !type->tp_dict) continue;
            if (classes.insert(value).second) NoteDict(value, type->tp_dict, SKeptDict::kClass);
        }
    }
    Py_DECREF(loaded);
    PyErr_Clear();
}

void SetClassAttribute(PyObject* owner, PyObject* name, PyObject* value) {
    // Through the type itself: its slots follow, and a metaclass's own rules (an enum's) do not
    // stand in the way.
    if (PyUnicode_Check(name)) PyType_Type.tp_setattro(owner, name, value);
    PyErr_Clear();
}

void PutBack(SKeptDict& kept) {
    if (!MayHaveChanged(kept)) return;
    std::vector<std::pair<PyObject*, PyObject*>> changes;  // name, value (null: remove); strong
    PyObject* name = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(kept.values, &position, &name, &value)) {
        PyObject* current = PyDict_GetItemWithError(kept.dict, name);
        if (current == value || PyErr_Occurred()) continue;
        Py_INCREF(name);
        Py_INCREF(value);
        changes.emplace_back(name, value);
    }
    PyErr_Clear();
    if (kept.kind != SKeptDict::kCache) {
        position = 0;
        while (PyDict_Next(kept.dict, &position, &name, nullptr)) {
            if (PyDict_Contains(kept.values, name)) continue;
            // A module gains names lawfully (its submodules, its warnings registry); one that
            // hides a builtin from the module's own code is the script's.
            if (kept.kind == SKeptDict::kModule && !(Kept().builtinsValues && PyDict_Contains(Kept().builtinsValues, name) == 1))
                continue;
            Py_INCREF(name);
            changes.emplace_back(name, nullptr);
        }
        PyErr_Clear();
    }
    for (auto& [changedName, changedValue] : changes) {
        if (kept.kind == SKeptDict::kClass) SetClassAttribute(kept.owner, changedName, changedValue);
        else if (changedValue) PyDict_SetItem(kept.dict, changedName, changedValue);
        else PyDict_DelItem(kept.dict, changedName);
        PyErr_Clear();
        Py_DECREF(changedName);
        Py_XDECREF(changedValue);
    }
    kept.version = DictVersion(kept.dict);
}

void PutBack(const SKeptList& kept) {
    const Py_ssize_t size = PyList_GET_SIZE(kept.entries);
    bool same = PyList_GET_SIZE(kept.list) == size;
    for (Py_ssize_t i = 0; same && i < size; ++i) same = PyList_GET_ITEM(kept.list, i) == PyList_GET_ITEM(kept.entries, i);
    if (same) return;
    PyList_SetSlice(kept.list, 0, PyList_GET_SIZE(kept.list), kept.entries);
    if (kept.changed) Py_XDECREF(PyObject_CallNoArgs(kept.changed));
    PyErr_Clear();
}

// The threads the scripts started that still run Python (the worker aside).
std::vector<unsigned long> ScriptThreads() {
    std::vector<unsigned long> threads;
    PyObject* frames = Kept().currentFrames ? PyObject_CallNoArgs(Kept().currentFrames) : nullptr;
    if (frames && PyDict_Check(frames)) {
        PyObject* ident = nullptr;
        Py_ssize_t position = 0;
        while (PyDict_Next(frames, &position, &ident, nullptr)) {
            const unsigned long id = PyLong_AsUnsignedLong(ident);
            if (!PyErr_Occurred() && id != Kept().workerIdent) threads.push_back(id);
        }
    }
    Py_XDECREF(frames);
    PyErr_Clear();
    return threads;
}

// A script's threads do not outlive its job: they would run beside the next script and change
// what was just put back. Each gets SystemExit, again until it ends (one that catches it leaves
// its try block at some point); the worker waits a little for threads it has not waited for
// before. One blocked in a call that never returns to Python ends when it does.
void EndScriptThreads() {
    SKeptState& kept = Kept();
    std::vector<unsigned long> threads = ScriptThreads();
    if (threads.empty()) {
        kept.lingering.clear();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kScriptThreadEndWaitMs);
    for (;;) {
        bool waitFor = false;
        for (const unsigned long id : threads) {
            PyThreadState_SetAsyncExc(id, PyExc_SystemExit);
            waitFor = waitFor || kept.lingering.count(id) == 0;
        }
        if (!waitFor || std::chrono::steady_clock::now() >= until) break;
        Py_BEGIN_ALLOW_THREADS
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Py_END_ALLOW_THREADS
        threads = ScriptThreads();
        if (threads.empty()) break;
    }
    kept.lingering = std::set<unsigned long>(threads.begin(), threads.end());
}

// The handlers the job set through signal.signal go back to what they were; Python's own table
// forgets the script's handler (and what it holds).
void PutBackSignals() {
    SKeptState& kept = Kept();
    for (const auto& [number, before] : kept.jobSignals) {
        const long plain = (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN ? 1 : 0;  // SIG_IGN, SIG_DFL
        Py_XDECREF(PyObject_CallFunction(kept.setSignal, "il", number, plain));
        PyErr_Clear();
        sigaction(number, &before, nullptr);
        g_scriptSignals[number] = false;
    }
    kept.jobSignals.clear();
}

} // namespace

bool InstallScriptGuards() {
    SKeptState& kept = Kept();
    if (kept.installed) return true;
    g_programPid = ::getpid();
    g_programGroup = ::getpgrp();
    kept.workerIdent = PyThread_get_thread_ident();
    if (PySys_AddAuditHook(AuditHook, nullptr) != 0) return false;
    bool done = Replace({"posix", "os"}, "_exit", &g_exitDef, &kept.exit) &&
                Replace({"posix", "os"}, "abort", &g_abortDef, &kept.abort) &&
                Replace({"signal"}, "raise_signal", &g_raiseSignalDef, &kept.raiseSignal) &&
                Replace({"signal"}, "signal", &g_setSignalDef, &kept.setSignal) &&
                Replace({"sys"}, "addaudithook", &g_addAuditHookDef, &kept.addAuditHook) &&
                Replace({"sys"}, "setrecursionlimit", &g_setRecursionLimitDef, &kept.setRecursionLimit) &&
                Replace({"_thread"}, "stack_size", &g_stackSizeDef, &kept.stackSize) &&
                Replace({"threading"}, "stack_size", &g_stackSizeDef, nullptr);
    // Older kernels' Python has no pidfd_send_signal: nothing to guard then.
    if (done) {
        PyObject* signalModule = PyImport_ImportModule("signal");
        const bool pidfd = signalModule && PyObject_HasAttrString(signalModule, "pidfd_send_signal");
        Py_XDECREF(signalModule);
        done = signalModule && (!pidfd || Replace({"signal"}, "pidfd_send_signal", &g_pidfdDef, &kept.pidfdSendSignal));
    }
    if (done) {
        PyObject* size = PyObject_CallFunction(kept.stackSize, "n", static_cast<Py_ssize_t>(kScriptStackSize));
        done = size != nullptr;
        Py_XDECREF(size);
    }
    if (done) {
        PyObject* os = PyImport_ImportModule("os");
        PyObject* register_ = os ? PyObject_GetAttrString(os, "register_at_fork") : nullptr;
        PyObject* before = PyCFunction_NewEx(&g_beforeForkDef, nullptr, nullptr);
        PyObject* child = PyCFunction_NewEx(&g_afterForkDef, nullptr, nullptr);
        PyObject* keywords = before && child ? Py_BuildValue("{sOsO}", "before", before, "after_in_child", child) : nullptr;
        PyObject* empty = PyTuple_New(0);
        PyObject* registered = register_ && keywords && empty ? PyObject_Call(register_, empty, keywords) : nullptr;
        done = registered != nullptr;
        Py_XDECREF(registered);
        Py_XDECREF(empty);
        Py_XDECREF(keywords);
        Py_XDECREF(child);
        Py_XDECREF(before);
        Py_XDECREF(register_);
        Py_XDECREF(os);
    }
    if (done) {
        PyObject* sys = PyImport_ImportModule("sys");
        kept.currentFrames = sys ? PyObject_GetAttrString(sys, "_current_frames") : nullptr;
        Py_XDECREF(sys);
        done = kept.currentFrames != nullptr;
    }
    if (!done) {
        PyErr_Clear();
        return false;
    }
    if (pthread_atfork(HoldSignalsOverFork, LetSignalsInAfterFork, DefaultHandlersInChild) != 0) return false;
    for (const int number : kDroppedSignals) DropWhileDefault(number);
    kept.recursionLimit = Py_GetRecursionLimit();
    // numpy too, so that the module every script imports is noted as it was before any ran.
    for (const char* name : kKeptModules) {
        // A module this Python does not have is nobody's to keep.
        Py_XDECREF(PyImport_ImportModule(name));
        PyErr_Clear();
    }
    NoteLoadedModules();
    // Settings kept as a dict's contents: numpy's print options; the worker's thread state,
    // which holds numpy's error handling (in a list of its own).
    NoteContents("numpy.core.arrayprint", "_format_options");
    if (PyObject* thread = PyThreadState_GetDict()) {
        NoteDict(thread, thread, SKeptDict::kContents);
        PyObject* value = nullptr;
        Py_ssize_t position = 0;
        while (PyDict_Next(thread, &position, nullptr, &value)) NoteList(value, nullptr);
    }
    if (PyObject* cache = PySys_GetObject("path_importer_cache"); cache && PyDict_Check(cache))  // borrowed
        NoteDict(cache, cache, SKeptDict::kCache);
    for (const char* name : kKeptSysLists) NoteList(PySys_GetObject(name), nullptr);  // borrowed
    if (PyObject* warnings = PyImport_ImportModule("warnings")) {
        PyObject* filters = PyObject_GetAttrString(warnings, "filters");
        PyObject* mutated = PyObject_GetAttrString(warnings, "_filters_mutated");
        PyErr_Clear();
        NoteList(filters, mutated);
        Py_XDECREF(mutated);
        Py_XDECREF(filters);
        Py_DECREF(warnings);
    }
    if (PyObject* gc = PyImport_ImportModule("gc")) {
        PyObject* callbacks = PyObject_GetAttrString(gc, "callbacks");
        NoteList(callbacks, nullptr);
        Py_XDECREF(callbacks);
        Py_DECREF(gc);
    }
    if (PyObject* linecache = PyImport_ImportModule("linecache")) {
        kept.lineCache = PyObject_GetAttrString(linecache, "cache");
        Py_DECREF(linecache);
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
    // First the threads, which could change everything after; they cannot set handlers (only
    // the worker, Python's main thread, can), but they can arm timers.
    EndScriptThreads();
    const itimerval disarmed{};
    for (const int timer : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) setitimer(timer, &disarmed, nullptr);
    PutBackSignals();
    // builtins first: everything after may look names up in it.
    for (SKeptDict& dict : kept.dicts)
        if (dict.kind == SKeptDict::kBuiltins) PutBack(dict);
    for (SKeptDict& dict : kept.dicts)
        if (dict.kind != SKeptDict::kBuiltins) PutBack(dict);
    PyObject* modules = PyImport_GetModuleDict();
    for (const auto& [name, module] : kept.modules)
        if (modules && PyDict_GetItemWithError(modules, name) != module) PyDict_SetItem(modules, name, module);
    for (const SKeptList& list : kept.lists) PutBack(list);
    // A cached source line a script planted would stand in every later traceback.
    if (kept.lineCache && PyDict_Check(kept.lineCache) && PyDict_GET_SIZE(kept.lineCache) > 0) PyDict_Clear(kept.lineCache);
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

void EndForkedChild() {
    if (!Kept().installed || InProgram()) return;
    int status = 0;
    if (PyErr_Occurred()) {
        status = 1;
        if (PyErr_ExceptionMatches(PyExc_SystemExit)) {
            PyObject *type, *value, *traceback;
            PyErr_Fetch(&type, &value, &traceback);
            PyErr_NormalizeException(&type, &value, &traceback);
            PyObject* code = value ? PyObject_GetAttrString(value, "code") : nullptr;
            if (code == Py_None) status = 0;
            else if (code && PyLong_Check(code)) status = static_cast<int>(PyLong_AsLong(code) & 0xFF);
        }
    }
    ::_exit(status);
}

} // namespace udr
