// The interpreter's worker. Python.h stays in this file and the script run's.

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "udr/CPyManager.h"

#include "foundation/CDetachedThread.h"
#include "foundation/CFileSpec.h"
#include "foundation/CMutex.h"
#include "foundation/CSemaphore.h"
#include "platform/sys/Thread.h"
#include "udr/CPyScriptBase.h"
#include "udr/ScriptGuards.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

struct SPyJobQueue {
    NThread::CMutex mutex;
    NThread::CSemaphore semaphore{0, 0x7FFFFFFF};
    std::deque<std::shared_ptr<CPyScriptBase>> jobs;
    // The job being run or finished; empty between jobs.
    std::shared_ptr<CPyScriptBase> current;
    std::uintptr_t currentNumber = 0;
    std::uintptr_t lastNumber = 0;
    // Read without the mutex too: Shutdown may run in static destruction, when the mutex's
    // per-thread bookkeeping of the exiting thread is gone.
    std::atomic<bool> stop{false};
    sys::Thread thread;
};

namespace {

std::mutex g_homeMutex;
CStr g_home;
std::atomic<bool> g_shutDown{false};
// The number of the job that runs Python now (0: none); read by the cancel call on the worker.
std::atomic<std::uintptr_t> g_runningJob{0};

constexpr std::uint32_t kStopWaitMs = 2000;
// A child a script forked that ends between jobs is reaped within this.
constexpr std::uint32_t kReapEveryMs = 200;
constexpr int kTimedOut = 3;

// The worker's Python thread ident, known once the interpreter runs on it.
std::atomic<unsigned long> g_workerIdent{0};

// The worker's thread state, for the one check of an interrupt still pending on it.
std::atomic<PyThreadState*> g_workerState{nullptr};

// The number of the last job the worker is through with (run or not).
std::atomic<std::uintptr_t> g_finishedJob{0};
// The cancelled job that still runs (0: none), and when it last took an interrupt.
std::atomic<std::uintptr_t> g_cancelledJob{0};
std::atomic<std::int64_t> g_lastInterruptTakenMs{0};
constexpr std::int64_t kRepeatMs = 100;
// Twenty interrupts in a row not taken: the script does not come back to the interpreter. Long
// enough that a loaded machine delaying the interrupting thread is not taken for a stuck script.
constexpr std::int64_t kStuckMs = 2000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Raises KeyboardInterrupt in job `number` while it runs Python. A pending call from another
// thread does not wake the worker's eval loop in this Python (its eval breaker is computed for the
// calling thread), so a thread of its own takes the interpreter's lock and sets an asynchronous
// exception on the worker; the caller never waits for the lock, which a script stuck in one C
// call keeps. A script that catches KeyboardInterrupt (even `except BaseException: pass` in a
// loop) leaves its try block at some point: the interrupt is raised again every 100 ms until
// the job ends. It notes each interrupt the worker took; one still pending a round
// later was not taken (the worker is in C code, with or without the interpreter's lock, and then
// this thread may wait for the lock as long as the call lasts). It asks for the lock only while
// the job runs: between jobs the worker keeps it (a round that asked just as the job ended waits
// for the next job, and ends then).
void RepeatInterrupt(std::uintptr_t number) {
    if (number == 0 || !Py_IsInitialized()) return;
    g_lastInterruptTakenMs = NowMs();
    g_cancelledJob = number;
    std::thread([number] {
        bool raised = false;
        // From the cancel on: the job may be taken from the queue but not yet run Python.
        while (g_finishedJob.load() < number) {
            if (g_runningJob.load() != number) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatMs));
                continue;
            }
            PyGILState_STATE state = PyGILState_Ensure();
            if (g_runningJob.load() == number) {
                PyThreadState* worker = g_workerState.load();
                const bool pending = worker && worker->async_exc != nullptr;
                if (raised && !pending) g_lastInterruptTakenMs = NowMs();
                if (!pending) PyThreadState_SetAsyncExc(g_workerIdent.load(), PyExc_KeyboardInterrupt);
                raised = true;
            }
            PyGILState_Release(state);
            std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatMs));
        }
        std::uintptr_t expected = number;
        g_cancelledJob.compare_exchange_strong(expected, 0);
    }).detach();
}

// Isolated from the user's environment (no PYTHON* variables, no user site), no signal handlers
// of its own (the program owns them), and the pinned interpreter as program name so that the
// prefix, and with the site module dist-packages, are Debian's.
bool StartInterpreter() {
    if (Py_IsInitialized()) return true;
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    config.install_signal_handlers = 0;
    config.site_import = 1;
    config.user_site_directory = 0;
    config.use_environment = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, DRAVELIN_PYTHON_PROGRAM);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) return false;
    g_workerIdent = PyThread_get_thread_ident();
    g_workerState = PyThreadState_Get();
    // The home holds numpy and scipy: it is on the path even when it is not the site's folder.
    std::string home = GetPythonHome().ToUtf8();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (!home.empty()) {
        PyObject* path = PySys_GetObject("path");
        PyObject* entry = PyUnicode_DecodeFSDefaultAndSize(home.data(), static_cast<Py_ssize_t>(home.size()));
        if (path && entry && PyList_Check(path) && PySequence_Contains(path, entry) == 0) PyList_Append(path, entry);
        Py_XDECREF(entry);
        PyErr_Clear();
    }
    return true;
}

class CPyWorker : public NThread::CDetachedThread {
public:
    explicit CPyWorker(std::shared_ptr<SPyJobQueue> queue) : m_pQueue(std::move(queue)) {}

protected:
    int Run() override;

private:
    std::shared_ptr<SPyJobQueue> const m_pQueue;
};

int CPyWorker::Run() {
    SPyJobQueue& queue = *m_pQueue;
    // A script that cannot be kept from ending the program, or from breaking the next one, does
    // not run.
    const bool ready = StartInterpreter() && udr::InstallScriptGuards();
    // The worker keeps the interpreter's lock between jobs (a job's Python lets other threads
    // have it in turn): a thread a script left cannot run Python until the next job, so nothing
    // of a script acts between one job's put-back and the next job. Meanwhile the worker reaps
    // the children scripts forked as they end. When it stops it keeps the lock: no thread of a
    // script runs while the program ends.
    for (;;) {
        if (queue.semaphore.Wait(ready ? kReapEveryMs : NThread::kInfinite) == kTimedOut) {
            udr::ReapEndedScriptChildren();
            continue;
        }
        std::shared_ptr<CPyScriptBase> job;
        std::uintptr_t number = 0;
        {
            NThread::CMutexGuard guard(queue.mutex);
            if (queue.stop) break;
            if (queue.jobs.empty()) continue;  // taken out by a cancel
            job = queue.jobs.front();
            queue.jobs.pop_front();
            queue.current = job;
            number = ++queue.lastNumber;
            queue.currentNumber = number;
        }
        bool succeeded = false;
        if (ready) {
            g_runningJob = number;
            // Nothing an earlier job left pending is seen by this one.
            PyErr_Clear();
            udr::NoteBeforeJob();
            try {
                succeeded = job->Run();
            } catch (...) {
                succeeded = false;
            }
            // A process the script forked, come back here: it ends before the program's code runs.
            udr::EndForkedChild();
            g_runningJob = 0;
            // An interrupt that came too late for the job must not hit the next one.
            PyThreadState_SetAsyncExc(g_workerIdent.load(), nullptr);
            PyErr_Clear();
            udr::RestoreAfterJob();
        }
        g_finishedJob = number;
        NThread::CMutexGuard guard(queue.mutex);
        queue.currentNumber = 0;
        if (queue.current) {
            if (succeeded) queue.current->OnSucceeded();
            else queue.current->OnFailed();
            queue.current.reset();
        }
    }
    // Stopped: whoever still waits for a queued job is released.
    NThread::CMutexGuard guard(queue.mutex);
    for (const auto& waiting : queue.jobs) waiting->OnFailed();
    queue.jobs.clear();
    return 0;
}

} // namespace

void SetPythonHome(const CStr& folder) {
    std::lock_guard lock(g_homeMutex);
    if (!g_home.IsEmpty() || folder.IsEmpty()) return;
    g_home = folder;
    if (g_home.Str().back() != u'/') g_home += u'/';
}

CStr GetPythonHome() {
    std::lock_guard lock(g_homeMutex);
    return g_home;
}

bool IsPythonHomeUsable(const CStr& home) {
    // A relative home would load modules from the current folder.
    if (home.IsEmpty() || home.Str().front() != u'/') return false;
    CStr folder = home;
    if (folder.Str().back() != u'/') folder += u'/';
    if (!CFileSpec(folder + u"scipy/").DirectoryExists()) return false;
    return CFileSpec(folder + u"numpy/").DirectoryExists();
}

CPyManager::CPyManager() : m_pQueue(std::make_shared<SPyJobQueue>()) {
    // Owned by its thread from here on: it deletes itself when it ends.
    auto* worker = new CPyWorker(m_pQueue);
    if (worker->Start(NThread::CDetachedThread::PRIORITY_NORMAL, udr::kScriptStackSize) != 0) {
        delete worker;
        NThread::CMutexGuard guard(m_pQueue->mutex);
        m_pQueue->stop = true;
        return;
    }
    m_pQueue->thread = worker->GetThreadHandle();
}

CPyManager::~CPyManager() { Shutdown(); }

namespace {
std::atomic<CPyManager*> g_instance{nullptr};
} // namespace

CPyManager& CPyManager::GetInstance() {
    static CPyManager manager;
    g_instance = &manager;
    return manager;
}

bool CPyManager::IsPythonAvailable() { return IsPythonHomeUsable(GetPythonHome()); }

void CPyManager::Shutdown() {
    CPyManager* manager = g_instance.load();
    if (!manager || g_shutDown.exchange(true)) return;
    SPyJobQueue& queue = *manager->m_pQueue;
    queue.stop = true;
    // Repeated, so that a script catching the interrupt ends within the wait below too.
    const std::uintptr_t running = g_runningJob.load();
    if (g_cancelledJob.load() != running) RepeatInterrupt(running);
    queue.semaphore.Release();
    if (queue.thread.IsValid()) queue.thread.Wait(kStopWaitMs);
}

bool CPyManager::Submit(std::shared_ptr<CPyScriptBase> job) {
    if (!job || g_shutDown.load()) return false;
    {
        NThread::CMutexGuard guard(m_pQueue->mutex);
        if (m_pQueue->stop) return false;
        m_pQueue->jobs.push_back(std::move(job));
    }
    m_pQueue->semaphore.Release();
    return true;
}

int CPyManager::Cancel(const CPyScriptBase* job) {
    NThread::CMutexGuard guard(m_pQueue->mutex);
    if (job && m_pQueue->current.get() == job) {
        const std::uintptr_t number = m_pQueue->currentNumber;
        // Finished already (its completion call is under way): nothing to interrupt.
        if (number != 0 && g_cancelledJob.load() != number) RepeatInterrupt(number);
        return kCancelInterrupted;
    }
    for (auto it = m_pQueue->jobs.begin(); it != m_pQueue->jobs.end(); ++it) {
        if (it->get() == job) {
            m_pQueue->jobs.erase(it);
            return kCancelDequeued;
        }
    }
    return kCancelNone;
}

int CPyManager::GetHeld(const CPyScriptBase* waiting) const {
    NThread::CMutexGuard guard(m_pQueue->mutex);
    const std::uintptr_t cancelled = g_cancelledJob.load();
    if (cancelled == 0 || m_pQueue->currentNumber != cancelled || m_pQueue->current.get() == waiting) return kHeldNone;
    return NowMs() - g_lastInterruptTakenMs.load() > kStuckMs ? kHeldStuck : kHeldByCancelled;
}
