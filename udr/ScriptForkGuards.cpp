// The script guards' forks: a process a script forks (os.fork, multiprocessing) dies with the
// thread that forked it, drops the program's signal handlers, and never runs the program's code
// or its exit path; once it has ended, the program reaps it if the script did not.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuards.h"
#include "udr/ScriptGuardsParts.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace udr {

namespace guards {

namespace {

// The process that is forking, noted just before: its child checks that it is still there.
pid_t g_forkingPid = 0;
bool g_forkGuardsInstalled = false;

// A forked child ends where the program's code would run: whatever makes it exit (its last
// thread ending, exit() from anywhere) ends it at once, without the program's exit handlers.
void EndChildOnExit(int status, void*) { ::_exit(status); }

// The children a script forked in the program, each with its start time: a child the script
// reaped itself leaves its id free for another process, which is not the script's.
struct SScriptChild {
    pid_t pid = 0;
    std::string start;
};
std::vector<SScriptChild> g_scriptChildren;
// The forking thread's children just before the fork (the interpreter lock is held over it).
std::vector<pid_t> g_childrenBeforeFork;

std::vector<pid_t> ThreadChildren() {
    std::vector<pid_t> children;
    std::ifstream list("/proc/self/task/" + std::to_string(::gettid()) + "/children");
    for (long pid = 0; list >> pid;) children.push_back(static_cast<pid_t>(pid));
    return children;
}

// The process's start time as its stat reads (also while it is a zombie); empty when it is gone.
std::string StartTime(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The state is the third field of the line, the start time the twenty-second.
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) return field;
    return {};
}

PyObject* BeforeFork(PyObject*, PyObject*) {
    g_forkingPid = ::getpid();
    if (InProgram()) g_childrenBeforeFork = ThreadChildren();
    Py_RETURN_NONE;
}

PyObject* AfterForkInParent(PyObject*, PyObject*) {
    if (!InProgram()) Py_RETURN_NONE;
    for (const pid_t pid : ThreadChildren())
        if (std::find(g_childrenBeforeFork.begin(), g_childrenBeforeFork.end(), pid) == g_childrenBeforeFork.end())
            g_scriptChildren.push_back({pid, StartTime(pid)});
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
        if (IsScriptSignal(number)) continue;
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
        if (!IsScriptSignal(number)) std::signal(number, SIG_IGN);
    Py_RETURN_NONE;
}

PyMethodDef g_beforeForkDef = {"_before_fork", BeforeFork, METH_NOARGS, nullptr};
PyMethodDef g_afterForkDef = {"_after_fork_in_child", AfterForkInChild, METH_NOARGS, nullptr};
PyMethodDef g_afterForkInParentDef = {"_after_fork_in_parent", AfterForkInParent, METH_NOARGS, nullptr};

} // namespace

bool InstallForkGuards() {
    PyObject* os = PyImport_ImportModule("os");
    PyObject* register_ = os ? PyObject_GetAttrString(os, "register_at_fork") : nullptr;
    PyObject* before = PyCFunction_NewEx(&g_beforeForkDef, nullptr, nullptr);
    PyObject* child = PyCFunction_NewEx(&g_afterForkDef, nullptr, nullptr);
    PyObject* parent = PyCFunction_NewEx(&g_afterForkInParentDef, nullptr, nullptr);
    PyObject* keywords = before && child && parent
                             ? Py_BuildValue("{sOsOsO}", "before", before, "after_in_child", child, "after_in_parent", parent)
                             : nullptr;
    PyObject* empty = PyTuple_New(0);
    PyObject* registered = register_ && keywords && empty ? PyObject_Call(register_, empty, keywords) : nullptr;
    const bool done = registered != nullptr;
    Py_XDECREF(registered);
    Py_XDECREF(empty);
    Py_XDECREF(keywords);
    Py_XDECREF(parent);
    Py_XDECREF(child);
    Py_XDECREF(before);
    Py_XDECREF(register_);
    Py_XDECREF(os);
    if (!done || pthread_atfork(HoldSignalsOverFork, LetSignalsInAfterFork, DefaultHandlersInChild) != 0) return false;
    g_forkGuardsInstalled = true;
    return true;
}

// A child that ended stays a zombie of the program until someone waits for it.
void ReapScriptChildren() {
    std::erase_if(g_scriptChildren, [](const SScriptChild& child) {
        const std::string start = StartTime(child.pid);
        if (start.empty() || start != child.start) return true;
        return ::waitpid(child.pid, nullptr, WNOHANG) != 0;
    });
}

} // namespace guards

void EndForkedChild() {
    if (!guards::g_forkGuardsInstalled || guards::InProgram()) return;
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
