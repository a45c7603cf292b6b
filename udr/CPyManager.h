#pragma once
// The one embedded Python interpreter of the process, on its own worker thread. Jobs run one at
// a time in the order submitted; the GUI thread never calls into Python. The interpreter starts
// with the worker (at the first GetInstance) and is never finalised: imported modules stay
// loaded between jobs.

#include "foundation/CStr.h"

#include <memory>

class CPyScriptBase;
struct SPyJobQueue;

// The folder that holds the "numpy/" and "scipy/" packages (a setting; the program's default is
// "/usr/lib/python3/dist-packages/"). Set once: later calls change nothing. An empty text keeps
// it unset.
void SetPythonHome(const CStr& folder);
// With a trailing "/"; empty while unset.
CStr GetPythonHome();
// Whether `home` is an absolute folder holding "scipy/" and then "numpy/" (numpy is looked at
// only when scipy is there).
bool IsPythonHomeUsable(const CStr& home);

// The worker is a detached thread (NThread::CDetachedThread, which deletes itself when it ends)
// sharing the queue with the manager, so neither outlives what the other still uses.
class CPyManager {
public:
    // A function-local static, made and its worker started on the first call; its destruction
    // at exit stops the worker (Shutdown).
    static CPyManager& GetInstance();
    // IsPythonHomeUsable of the home. No side effects; the interpreter is not started.
    static bool IsPythonAvailable();
    // Stops the worker: pending jobs fail, a running one is cancelled, and the worker is waited
    // for at most 2 s (a script stuck inside one C call is left to the end of the process).
    // Later submissions fail at once. Called by the program on exit and at static destruction.
    static void Shutdown();

    // Queues the job and returns at once; false (and nothing queued) after Shutdown.
    bool Submit(std::shared_ptr<CPyScriptBase> job);
    enum ECancel { kCancelNone = 0, kCancelDequeued = 1, kCancelInterrupted = 2 };
    // Raises KeyboardInterrupt in `job` when it is the one running, and again every 100 ms until
    // it ends (a script may catch the interrupt); its completion call follows as usual. Takes it
    // out of the queue when it still waits (no completion call then).
    int Cancel(const CPyScriptBase* job);
    enum EHeld { kHeldNone = 0, kHeldByCancelled = 1, kHeldStuck = 2 };
    // Whether a cancelled job other than `waiting` still holds the interpreter, so that
    // `waiting` cannot start; kHeldStuck when the interrupts have not been taken for a while
    // (the script sits in a C call that no interrupt reaches, or in a long one): only a restart
    // of the program frees the worker then.
    int GetHeld(const CPyScriptBase* waiting) const;

    CPyManager(const CPyManager&) = delete;
    CPyManager& operator=(const CPyManager&) = delete;

private:
    CPyManager();
    ~CPyManager();

    std::shared_ptr<SPyJobQueue> const m_pQueue;
};
