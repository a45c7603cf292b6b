// The script guards' signals: _signal's functions (which signal's are, or wrap) guarded in the
// program's process, the signals a script can bring about by mistake dropped there, and every
// handler put back after a job.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/ScriptGuardsParts.h"

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace udr::guards {

namespace {

// Signals whose default action ends the process and that a script can bring about without
// aiming at the program: its timers, a pipe whose reader is gone, a file-size or CPU-time limit
// set for the script. In the program's process they are caught and dropped (as the interpreter
// itself ignores SIGPIPE and SIGXFSZ when it owns the process); a handler, unlike "ignore", is
// not passed on to the programs the program starts.
constexpr int kDroppedSignals[] = {SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXFSZ, SIGXCPU};

struct SSignalState {
    SOriginal raiseSignal;
    SOriginal pidfdSendSignal;
    SOriginal setSignal;
    // As the running job found them.
    struct sigaction handlers[NSIG] = {};
    bool noted[NSIG] = {};
    sigset_t workerMask{};
    PyObject* setWakeupFd = nullptr;  // _signal.set_wakeup_fd, strong
    PyObject* wakeupFd = nullptr;     // as the job found it, strong
};

SSignalState& State() {
    static SSignalState state;
    return state;
}

// The signals whose handler the running job set through the interpreter: a child it forks keeps
// those. A plain array, read in a child right after fork.
bool g_scriptSignals[NSIG] = {};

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

// _signal.raise_signal (signal's is the same function).
PyObject* GuardedRaiseSignal(PyObject* self, PyObject* args, PyObject* kwargs) {
    return InProgram() ? Refuse("signal.raise_signal") : CallOriginal(State().raiseSignal, self, args, kwargs);
}

// _signal.signal, which signal.signal calls: the handler the script sets is noted for a child
// it forks; "default" for a dropped signal keeps it dropped in the program's process.
PyObject* GuardedSetSignal(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool numberOk = false;
    const long number = LongArg(args, 0, numberOk);
    PyObject* result = CallOriginal(State().setSignal, self, args, kwargs);
    if (!result) return nullptr;
    if (!InProgram() || !numberOk || number <= 0 || number >= NSIG) return result;
    g_scriptSignals[number] = true;
    bool handlerOk = false;
    if (IsDroppedSignal(number) && LongArg(args, 1, handlerOk) == 0 && handlerOk) DropWhileDefault(static_cast<int>(number));
    return result;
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

// pidfd_send_signal raises no audit event: guarded here as os.kill is by the audit hook.
PyObject* GuardedPidfdSendSignal(PyObject* self, PyObject* args, PyObject* kwargs) {
    bool fdOk = false, signalOk = false;
    const long fd = LongArg(args, 0, fdOk);
    const long signal = LongArg(args, 1, signalOk);
    if (fdOk && signalOk && signal != 0 && IsProgramProcess(ProcessOfDescriptor(fd)))
        return Refuse("signal.pidfd_send_signal to the program's own process");
    return CallOriginal(State().pidfdSendSignal, self, args, kwargs);
}

} // namespace

bool IsScriptSignal(int number) { return number > 0 && number < NSIG && g_scriptSignals[number]; }

bool InstallSignalGuards() {
    SSignalState& state = State();
    // signal's raise_signal and pidfd_send_signal are _signal's; its signal() calls _signal's.
    bool done = Replace("_signal", "raise_signal", GuardedRaiseSignal, &state.raiseSignal) &&
                Replace("_signal", "signal", GuardedSetSignal, &state.setSignal);
    // Older kernels' Python has no pidfd_send_signal: nothing to guard then.
    if (done) {
        PyObject* signalModule = PyImport_ImportModule("_signal");
        const bool pidfd = signalModule && PyObject_HasAttrString(signalModule, "pidfd_send_signal");
        Py_XDECREF(signalModule);
        done = signalModule && (!pidfd || Replace("_signal", "pidfd_send_signal", GuardedPidfdSendSignal, &state.pidfdSendSignal));
    }
    if (!done) return false;
    PyObject* signalModule = PyImport_ImportModule("_signal");
    state.setWakeupFd = signalModule ? PyObject_GetAttrString(signalModule, "set_wakeup_fd") : nullptr;
    Py_XDECREF(signalModule);
    PyErr_Clear();
    for (const int number : kDroppedSignals) DropWhileDefault(number);
    return true;
}

void NoteSignalsBeforeJob() {
    SSignalState& state = State();
    for (int number = 1; number < NSIG; ++number) {
        state.handlers[number] = {};
        state.noted[number] = sigaction(number, nullptr, &state.handlers[number]) == 0;
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &state.workerMask);
    Py_CLEAR(state.wakeupFd);
    if (state.setWakeupFd) {
        state.wakeupFd = PyObject_CallFunction(state.setWakeupFd, "i", -1);
        if (state.wakeupFd) Py_XDECREF(PyObject_CallOneArg(state.setWakeupFd, state.wakeupFd));
        PyErr_Clear();
    }
}

void DisarmTimers() {
    // signal.alarm shares the real-time timer.
    const itimerval disarmed{};
    for (const int timer : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) setitimer(timer, &disarmed, nullptr);
}

void PutBackSignalsAfterJob() {
    SSignalState& state = State();
    DisarmTimers();
    for (int number = 1; number < NSIG; ++number) {
        // The interpreter's table forgets the script's handler (and what it holds) first.
        if (g_scriptSignals[number]) {
            // Ignored, unless it was at its default, until the handler noted is back: the
            // program's own must not give way to the default action for a moment.
            const struct sigaction& before = state.handlers[number];
            const long plain = (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL ? 0 : 1;  // SIG_DFL, SIG_IGN
            PyObject* args = Py_BuildValue("(il)", number, plain);
            Py_XDECREF(args ? CallOriginal(state.setSignal, state.setSignal.self, args, nullptr) : nullptr);
            Py_XDECREF(args);
            PyErr_Clear();
            g_scriptSignals[number] = false;
        }
        // Setting back an action that did not change changes nothing.
        if (state.noted[number]) sigaction(number, &state.handlers[number], nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &state.workerMask, nullptr);
    if (state.setWakeupFd && state.wakeupFd) {
        Py_XDECREF(PyObject_CallOneArg(state.setWakeupFd, state.wakeupFd));
        PyErr_Clear();
    }
}

} // namespace udr::guards
