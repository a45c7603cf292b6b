// What is put back after a script's job: the interpreter's modules as the guards noted them when
// they were installed (the script's threads ended first), the interpreter's settings that act on
// the process, and the program's working folder, umask, resource limits and worker's nice value
// as they were then; and the guards of the nice values and limits.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"
#include "udr/ScriptGuardsParts.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace udr::guards {

namespace {

// The modules the program's own code and the vht module call into, and the import machinery
// every later script needs: imported before the guards note what is loaded.
constexpr const char* kKeptModules[] = {"builtins", "sys", "os", "posix", "posixpath", "io", "_io", "ast", "math",
                                        "re", "traceback", "linecache", "pprint", "logging", "codecs", "threading",
                                        "_thread", "signal", "gc", "warnings", "numpy", "_frozen_importlib",
                                        "_frozen_importlib_external", "time", "faulthandler"};
// The lists of sys whose entries are the program's: their contents are put back in place.
constexpr const char* kKeptSysLists[] = {"path", "meta_path", "path_hooks"};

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
    PyObject* builtinsValues = nullptr;  // borrowed from its SKeptDict
    PyObject* lineCache = nullptr;       // linecache.cache, strong
    PyObject* currentFrames = nullptr;   // sys._current_frames itself
    unsigned long workerIdent = 0;
    // Settings of the interpreter that act on the whole process.
    PyObject* switchInterval = nullptr;     // as noted, strong
    PyObject* getSwitchInterval = nullptr;  // sys's, strong
    PyObject* setSwitchInterval = nullptr;
    PyObject* faultHandler = nullptr;       // the module, strong
    bool faultHandlerEnabled = false;
    PyObject* setAside = nullptr;           // gc.freeze, strong
    Py_ssize_t modulesSetAside = 0;         // sys.modules's size when it was last called
    // The script threads that outlived one full wait after a job: ended when they run Python
    // again, not waited for again.
    std::set<unsigned long> lingering;
};

SKeptState& Kept() {
    static SKeptState state;
    return state;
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

// The program's own state, noted when the guards were installed: a script, and a thread it left
// running after its job, change the same process.
struct SProcessState {
    std::string folder;  // empty when it could not be had
    mode_t umask = 022;
    bool umaskNoted = false;
    rlimit limits[RLIM_NLIMITS] = {};
    bool limitNoted[RLIM_NLIMITS] = {};
    pid_t worker = 0;  // the worker thread's id, whose nice value is its own
    int nice = 0;
    bool niceNoted = false;
    SOriginal niceOriginal;
    SOriginal setPriorityOriginal;
};

SProcessState& Process() {
    static SProcessState state;
    return state;
}

// The umask as the kernel reports it, without setting it for a moment (a thread of the program
// making a file then would take that mask).
bool ReadUmask(mode_t& mask) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        unsigned value = 0;
        if (std::sscanf(line.c_str(), "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
            return true;
        }
    }
    return false;
}

__rlimit_resource_t Resource(int index) { return static_cast<__rlimit_resource_t>(index); }

// A limit as the audit event passes it: an int, or RLIM_INFINITY as -1.
bool LimitValue(PyObject* value, rlim_t& limit) {
    const long long number = PyLong_AsLongLong(value);
    if (number == -1 && PyErr_Occurred()) {
        PyErr_Clear();
        return false;
    }
    limit = number < 0 ? RLIM_INFINITY : static_cast<rlim_t>(number);
    return true;
}

// Whether `limits` (the (soft, hard) pair a script passes) lowers the hard limit of `resource`
// of process `pid` (0: the caller).
bool LowersHardLimit(long pid, long resource, PyObject* limits) {
    if (resource < 0 || resource >= RLIM_NLIMITS || !limits || !PySequence_Check(limits) || PySequence_Size(limits) != 2) {
        PyErr_Clear();
        return false;
    }
    PyObject* hard = PySequence_GetItem(limits, 1);
    rlim_t wanted = 0;
    const bool read = hard && LimitValue(hard, wanted);
    Py_XDECREF(hard);
    PyErr_Clear();
    rlimit current{};
    if (!read || ::prlimit(static_cast<pid_t>(pid), static_cast<enum __rlimit_resource>(resource), nullptr, &current) != 0) return false;
    return current.rlim_max == RLIM_INFINITY ? wanted != RLIM_INFINITY : wanted < current.rlim_max;
}

} // namespace

// A script's threads do not outlive its job: they would run beside the next script and change
// what was just put back. Each gets SystemExit, again until it ends (one that catches it leaves
// its try block at some point); the worker waits a little for threads it has not waited for
// before, and before a job for every one (none could run Python since the last job). One blocked
// in a call that never returns to Python ends when it does.
void EndScriptThreads(bool beforeJob) {
    SKeptState& kept = Kept();
    std::vector<unsigned long> threads = ScriptThreads();
    if (beforeJob) kept.lingering.clear();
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


bool NoteInterpreter() {
    SKeptState& kept = Kept();
    kept.workerIdent = PyThread_get_thread_ident();
    PyObject* sys = PyImport_ImportModule("sys");
    kept.currentFrames = sys ? PyObject_GetAttrString(sys, "_current_frames") : nullptr;
    Py_XDECREF(sys);
    if (!kept.currentFrames) {
        PyErr_Clear();
        return false;
    }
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
    // os.environ's own copy of the environment, which scripts read.
    if (PyObject* os = PyImport_ImportModule("os")) {
        PyObject* environ = PyObject_GetAttrString(os, "environ");
        PyObject* data = environ ? PyObject_GetAttrString(environ, "_data") : nullptr;
        if (data && PyDict_Check(data)) NoteDict(environ, data, SKeptDict::kContents);
        Py_XDECREF(data);
        Py_XDECREF(environ);
        Py_DECREF(os);
    }
    PyErr_Clear();
    if (PyObject* sys = PyImport_ImportModule("sys")) {
        kept.getSwitchInterval = PyObject_GetAttrString(sys, "getswitchinterval");
        kept.setSwitchInterval = PyObject_GetAttrString(sys, "setswitchinterval");
        kept.switchInterval = kept.getSwitchInterval ? PyObject_CallNoArgs(kept.getSwitchInterval) : nullptr;
        Py_DECREF(sys);
    }
    PyErr_Clear();
    kept.faultHandler = PyImport_ImportModule("faulthandler");
    if (PyObject* enabled = kept.faultHandler ? PyObject_CallMethod(kept.faultHandler, "is_enabled", nullptr) : nullptr) {
        kept.faultHandlerEnabled = enabled == Py_True;
        Py_DECREF(enabled);
    }
    PyErr_Clear();
    if (PyObject* gc = PyImport_ImportModule("gc")) {
        kept.setAside = PyObject_GetAttrString(gc, "freeze");
        Py_DECREF(gc);
    }
    PyErr_Clear();
    if (!kept.switchInterval || !kept.setSwitchInterval || !kept.faultHandler || !kept.setAside) return false;
    PyGC_Collect();
    Py_XDECREF(PyObject_CallNoArgs(kept.setAside));
    kept.modulesSetAside = PyDict_GET_SIZE(PyImport_GetModuleDict());
    PyErr_Clear();
    return true;
}

// A collection after every job scans only what scripts left: the objects alive when the worker
// started, and then those of the modules scripts imported (which stay), are set aside once
// (gc.freeze). The finished run's vht module goes first: the next run builds its own, and it must
// never be set aside with what stays.
void CollectScriptObjects() {
    SKeptState& kept = Kept();
    PyObject* modules = PyImport_GetModuleDict();
    if (PyDict_GetItemString(modules, "vht")) PyDict_DelItemString(modules, "vht");
    PyErr_Clear();
    PyGC_Collect();
    if (PyDict_GET_SIZE(modules) > kept.modulesSetAside) {
        Py_XDECREF(PyObject_CallNoArgs(kept.setAside));
        kept.modulesSetAside = PyDict_GET_SIZE(modules);
    }
    PyErr_Clear();
}

void PutBackInterpreterSettings() {
    const SKeptState& kept = Kept();
    // A long switch interval would keep Cancel from interrupting every later script in time.
    PyObject* now = PyObject_CallNoArgs(kept.getSwitchInterval);
    if (now && PyObject_RichCompareBool(now, kept.switchInterval, Py_EQ) == 0)
        Py_XDECREF(PyObject_CallOneArg(kept.setSwitchInterval, kept.switchInterval));
    Py_XDECREF(now);
    PyErr_Clear();
    // A watchdog left armed would end the program when it goes off (exit=True) or write to its
    // standard error for good; signals a script registered would dump tracebacks there.
    PyObject* faultHandler = kept.faultHandler;
    Py_XDECREF(PyObject_CallMethod(faultHandler, "cancel_dump_traceback_later", nullptr));
    PyErr_Clear();
    for (int number = 1; number < NSIG; ++number) {
        // The signals enable() takes cannot be registered: unregister refuses them.
        Py_XDECREF(PyObject_CallMethod(faultHandler, "unregister", "i", number));
        PyErr_Clear();
    }
    PyObject* enabled = PyObject_CallMethod(faultHandler, "is_enabled", nullptr);
    if (enabled && (enabled == Py_True) != kept.faultHandlerEnabled)
        Py_XDECREF(PyObject_CallMethod(faultHandler, kept.faultHandlerEnabled ? "enable" : "disable", nullptr));
    Py_XDECREF(enabled);
    PyErr_Clear();
}

void PutBackInterpreter() {
    SKeptState& kept = Kept();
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
    PyErr_Clear();
}

bool ScriptThreadsWereLeft() { return !Kept().lingering.empty() || !ScriptThreads().empty(); }

void NoteProgramProcess() {
    SProcessState& state = Process();
    char folder[PATH_MAX];
    state.folder = ::getcwd(folder, sizeof folder) ? folder : "";
    state.umaskNoted = ReadUmask(state.umask);
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource)
        state.limitNoted[resource] = ::getrlimit(Resource(resource), &state.limits[resource]) == 0;
    state.worker = ::gettid();
    errno = 0;
    state.nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(state.worker));
    state.niceNoted = errno == 0;
    NoteProgramEnvironment();
    NoteStandardDescriptors();
}

void PutBackProgramProcess() {
    const SProcessState& state = Process();
    char folder[PATH_MAX];
    if (!state.folder.empty() && (!::getcwd(folder, sizeof folder) || state.folder != folder)) {
        const int ignored = ::chdir(state.folder.c_str());
        (void)ignored;
    }
    if (state.umaskNoted) ::umask(state.umask);
    for (int resource = 0; resource < RLIM_NLIMITS; ++resource) {
        rlimit current{};
        if (!state.limitNoted[resource] || ::getrlimit(Resource(resource), &current) != 0) continue;
        if (current.rlim_cur != state.limits[resource].rlim_cur || current.rlim_max != state.limits[resource].rlim_max)
            ::setrlimit(Resource(resource), &state.limits[resource]);
    }
    if (state.niceNoted) {
        errno = 0;
        const int now = ::getpriority(PRIO_PROCESS, static_cast<id_t>(state.worker));
        if (errno == 0 && now != state.nice) ::setpriority(PRIO_PROCESS, static_cast<id_t>(state.worker), state.nice);
    }
    PutBackProgramEnvironment();
    PutBackStandardDescriptors();
}

namespace {

// Whether the calling thread may lower its nice value to `nice` again: with CAP_SYS_NICE, or down
// to what RLIMIT_NICE allows (20 - its soft value).
bool MayLowerNiceTo(int nice) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NICE, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<long long>(limit.rlim_cur) <= static_cast<long long>(nice)))
        return true;
    // The calling thread's own: capabilities are a thread's.
    std::ifstream status("/proc/thread-self/status");
    constexpr unsigned kSysNice = 23;
    for (std::string line; std::getline(status, line);) {
        unsigned long long effective = 0;
        if (std::sscanf(line.c_str(), "CapEff: %llx", &effective) == 1) return (effective >> kSysNice & 1) != 0;
    }
    return false;
}

// os.nice raises the calling thread's nice value (each thread has its own); a thread of the
// program could not lower it again without the right to, and every later script would run
// slower.
PyObject* GuardedNice(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool ok = false;
    const long increment = LongArg(args, 0, ok);
    if (InProgram() && ok && increment > 0) {
        errno = 0;
        const int now = ::getpriority(PRIO_PROCESS, 0);
        if (errno == 0 && !MayLowerNiceTo(now))
            return RefuseChange("os.nice raising the nice value of the program's thread",
                                "the program could not lower it again after the script.");
    }
    return CallOriginal(Process().niceOriginal, self, args, kwargs);
}

// The lowest nice value among the program's threads.
int LowestProgramNice() {
    int lowest = 19;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(g_programPid) + "/task", error)) {
        const long id = std::strtol(task.path().filename().c_str(), nullptr, 10);
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(id));
        if (errno == 0 && nice < lowest) lowest = nice;
    }
    return lowest;
}

// What os.setpriority(which, who, priority) would do to the program that the program could not
// undo after the job: null when nothing.
const char* PriorityTakenFromProgram(long which, long who, long priority) {
    if (which == PRIO_PROCESS) {
        const long thread = who == 0 ? static_cast<long>(::gettid()) : who;
        if (!IsProgramProcess(thread)) return nullptr;
        errno = 0;
        const int now = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
        if (errno != 0 || priority <= now) return nullptr;
        // The calling thread's own is os.nice's (the worker's is put back after the job).
        if (InProgram() && thread == ::gettid()) return MayLowerNiceTo(now) ? nullptr : "os.setpriority raising the nice value of the program's thread";
        return "os.setpriority raising the nice value of one of the program's threads";
    }
    if (which == PRIO_PGRP) {
        const long group = who == 0 ? static_cast<long>(::getpgrp()) : who;
        if (group != ProgramGroup() || priority <= LowestProgramNice()) return nullptr;
        return "os.setpriority raising the nice value of the program's process group";
    }
    if (which == PRIO_USER) {
        const long user = who == 0 ? static_cast<long>(::getuid()) : who;
        if (user != static_cast<long>(::getuid()) || priority <= LowestProgramNice()) return nullptr;
        return "os.setpriority raising the nice value of the user's processes, the program's among them";
    }
    return nullptr;
}

// Each thread has a nice value of its own; the program puts back the worker's alone. Raising the
// others' (the program's other threads, through its group or its user too) would slow the program
// for good, from the program or from a process the script forked.
PyObject* GuardedSetPriority(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool whichOk = false, whoOk = false, priorityOk = false;
    const long which = LongArg(args, 0, whichOk);
    const long who = LongArg(args, 1, whoOk);
    const long priority = LongArg(args, 2, priorityOk);
    if (whichOk && whoOk && priorityOk)
        if (const char* what = PriorityTakenFromProgram(which, who, priority))
            return RefuseChange(what, "the program could not lower it again after the script.");
    return CallOriginal(Process().setPriorityOriginal, self, args, kwargs);
}

} // namespace

bool InstallNiceGuard() {
    return Replace("posix", "nice", GuardedNice, &Process().niceOriginal) &&
           Replace("posix", "setpriority", GuardedSetPriority, &Process().setPriorityOriginal);
}

int AuditResourceLimit(const char* event, PyObject* args) {
    // resource.setrlimit(resource, limits); resource.prlimit(pid, resource, limits or None).
    long pid = 0;
    long resource = -1;
    PyObject* limits = nullptr;
    bool ok = false;
    if (std::strcmp(event, "resource.setrlimit") == 0) {
        resource = LongArg(args, 0, ok);
        if (ok && PyTuple_GET_SIZE(args) > 1) limits = PyTuple_GET_ITEM(args, 1);
        if (!InProgram()) return 0;
    } else if (std::strcmp(event, "resource.prlimit") == 0) {
        pid = LongArg(args, 0, ok);
        resource = ok ? LongArg(args, 1, ok) : -1;
        if (ok && PyTuple_GET_SIZE(args) > 2) limits = PyTuple_GET_ITEM(args, 2);
        if (!((pid == 0 && InProgram()) || IsProgramProcess(pid))) return 0;
        // The program puts back what its own process changed, after the job: a process the
        // script forked, left running, could change the program's limits after that.
        if (!InProgram() && limits && limits != Py_None) {
            PyErr_SetString(PyExc_RuntimeError,
                            "resource.prlimit of the program's process from a process the script forked was refused: the "
                            "program would keep the limit after the script.");
            return -1;
        }
    } else {
        return 0;
    }
    if (!ok || !limits || limits == Py_None || !LowersHardLimit(pid, resource, limits)) return 0;
    PyErr_Format(PyExc_RuntimeError,
                 "%s lowering a hard limit of the program's process was refused: the program could not raise it again "
                 "after the script. A script may change soft limits (they are put back after it).",
                 event);
    return -1;
}

} // namespace udr::guards
