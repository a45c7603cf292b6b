/*
 * Checks how CPyManager runs jobs and how a Python home folder is accepted. The first test submits
 * five jobs from the test thread, and each adds its run and its outcome to one mutex-guarded log.
 * The test waits on every job's semaphore before it reads the log, so the comparison sees the
 * complete sequence. The second test builds small folder trees and asks about each, then confirms
 * that the home set at start-up still holds.
 */
#include "UDRTestSupport.h"

#include "foundation/CSemaphore.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what the worker did with it; the completion calls only record and signal.
struct EventLog {
    std::mutex mutex;
    std::vector<std::string> events;
    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    std::vector<std::string> Get() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class RecordingJob : public CPyScriptBase {
public:
    enum class EMode { Succeed, Fail, Throw, LeaveError, CheckNoError };
    RecordingJob(EventLog& log, std::string name, EMode mode) : m_Log(log), m_Name(std::move(name)), m_Mode(mode) {}

    bool Run() override {
        m_Log.Add("run " + m_Name);
        switch (m_Mode) {
        case EMode::Succeed: return true;
        case EMode::Fail: return false;
        case EMode::Throw: throw std::runtime_error("out of Run");
        case EMode::LeaveError:
            // Run still returns true here, so job 4 counts as succeeded even though the Python
            // error indicator is set when it returns.
            PyErr_SetString(PyExc_RuntimeError, "left behind");
            return true;
        // Fails if job 4's indicator is still set, which makes "succeeded 5" the evidence that it
        // was cleared in between.
        case EMode::CheckNoError: return PyErr_Occurred() == nullptr && Py_IsInitialized();
        }
        return false;
    }
    void OnSucceeded() override {
        // The entry goes in before the release. In the other order the test thread could wake and
        // read the log without it.
        m_Log.Add("succeeded " + m_Name);
        m_Done.Release();
    }
    void OnFailed() override {
        m_Log.Add("failed " + m_Name);
        m_Done.Release();
    }
    // The wait is bounded, so a completion call that never comes fails the test instead of hanging
    // it.
    bool Wait() { return m_Done.Wait(30000) == NThread::THREAD_DONE; }

private:
    EventLog& m_Log;
    std::string m_Name;
    EMode m_Mode;
    NThread::CSemaphore m_Done{0, 1};
};

using EMode = RecordingJob::EMode;

} // namespace

TEST_F(UDRTest, JobsRunInOrderEachAfterThePreviousCompletionAndFailuresDoNotStopTheWorker) {
    EventLog log;
    std::vector<std::shared_ptr<RecordingJob>> jobs{
        std::make_shared<RecordingJob>(log, "1", EMode::Succeed),
        std::make_shared<RecordingJob>(log, "2", EMode::Fail),
        std::make_shared<RecordingJob>(log, "3", EMode::Throw),
        std::make_shared<RecordingJob>(log, "4", EMode::LeaveError),
        std::make_shared<RecordingJob>(log, "5", EMode::CheckNoError),
    };
    for (auto& job : jobs) ASSERT_TRUE(CPyManager::GetInstance().Submit(job));
    for (auto& job : jobs) ASSERT_TRUE(job->Wait());
    // A C++ exception out of Run is a failure; an error indicator left by a job is cleared
    // before the next one, which therefore succeeds.
    EXPECT_EQ(log.Get(), (std::vector<std::string>{"run 1", "succeeded 1", "run 2", "failed 2", "run 3", "failed 3",
                                                   "run 4", "succeeded 4", "run 5", "succeeded 5"}));
}

TEST_F(UDRTest, PythonIsAvailableOnlyInAnAbsoluteHomeHoldingScipyAndNumpy) {
    // The process id keeps two test runs on one machine from creating and deleting the same tree.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("udr-home-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        bool relative;
        bool usable;
    };
    const Case cases[] = {
        {"both", {"scipy", "numpy"}, false, true},
        {"scipy without numpy", {"scipy"}, false, false},
        {"numpy without scipy", {"numpy"}, false, false},
        {"neither", {}, false, false},
        {"both but relative", {"scipy", "numpy"}, true, false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path home = root / c.name;
        std::filesystem::create_directories(home);
        for (const char* folder : c.folders) std::filesystem::create_directories(home / folder);
        std::string text = home.string() + "/";
        if (c.relative) {
            // From inside root the relative text names a folder that exists and holds both
            // packages, so being relative is the only reason left to refuse it.
            std::filesystem::current_path(root);
            text = std::string(c.name) + "/";
        }
        EXPECT_EQ(IsPythonHomeUsable(CStr::FromUtf8(text)), c.usable) << c.name;
        // Without the trailing separator the same.
        text.pop_back();
        EXPECT_EQ(IsPythonHomeUsable(CStr::FromUtf8(text)), c.usable) << c.name;
    }
    EXPECT_FALSE(IsPythonHomeUsable(CStr()));
    // The relative case made root the working directory, so the process steps out before the tree
    // is deleted.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(root);

    // The home is set once: the program's setting stands against any later call.
    SetPythonHome(u"/tmp/elsewhere");
    EXPECT_EQ(GetPythonHome(), CStr(kDebianHome));
    EXPECT_TRUE(CPyManager::IsPythonAvailable());
}
