/*
 * Checks a thread object that runs a job on its own thread and deletes itself when the job ends.
 * The worker leaves its results in a Trace owned by the test, because the object can't be asked
 * once it is gone. A semaphore holds Run back while the test reads the live worker; the test then
 * opens the gate, waits on a copied thread handle and looks at the Trace.
 */
#include "foundation/CDetachedThread.h"
#include "foundation/CSemaphore.h"

#include "platform/sys/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using NThread::CDetachedThread;
using NThread::CSemaphore;

// What a worker leaves behind for the test once it has deleted itself.
struct Trace {
    CSemaphore gate{0, 1};  // Run waits here until the test has read what it needs
    std::atomic<bool> ran{false};
    std::atomic<std::uint32_t> exitThread{0};
    std::atomic<bool> deleted{false};
};

class Worker : public CDetachedThread {
public:
    Worker(Trace& trace, int result, bool throws) : m_trace(trace), m_result(result), m_throws(throws) {}
    ~Worker() override { m_trace.deleted = true; }

protected:
    int Run() override {
        // Holding the job here keeps the object alive, so the test can call its getters without
        // racing against the deletion.
        m_trace.gate.Wait();
        m_trace.ran = true;
        if (m_throws) throw std::runtime_error("job failed");
        return m_result;
    }
    void OnExit() override { m_trace.exitThread = sys::CurrentThreadId(); }

private:
    Trace& m_trace;
    int m_result;
    bool m_throws;
};

struct RunCase {
    int result;
    bool throws;
    int exitCode;
};

// Cases print by name, not as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << (c.throws ? "throws" : "returns ") << c.result; }

class DetachedThread : public ::testing::TestWithParam<RunCase> {};

TEST_P(DetachedThread, RunsOnItsOwnThreadAndDeletesItself) {
    const RunCase& c = GetParam();
    Trace trace;
    auto* worker = new Worker(trace, c.result, c.throws);
    EXPECT_EQ(worker->GetState(), CDetachedThread::STATE_CREATED);
    ASSERT_EQ(worker->Start(), 0);
    EXPECT_EQ(worker->GetState(), CDetachedThread::STATE_RUNNING);
    // Copied while the gate is still closed: waiting and reading the exit code must work after the
    // worker has been deleted.
    const sys::Thread handle = worker->GetThreadHandle();
    EXPECT_EQ(worker->GetThreadId(), handle.Id());
    EXPECT_NE(handle.Id(), sys::CurrentThreadId());
    worker = nullptr;  // from here on the thread owns it

    ASSERT_EQ(trace.gate.Release(), 0);
    // The trace is checked only after the thread has ended, since the flags are set on that
    // thread.
    ASSERT_TRUE(handle.Wait(10000));
    EXPECT_TRUE(trace.ran);
    EXPECT_TRUE(trace.deleted);
    EXPECT_EQ(trace.exitThread, handle.Id());  // OnExit ran on the worker, also after a throw
    EXPECT_EQ(handle.ExitCode(), c.exitCode);
}

// A normal return value becomes the exit code, 42 here. An exception that leaves Run gives -1
// instead, whatever result was set.
INSTANTIATE_TEST_SUITE_P(Results, DetachedThread,
    ::testing::Values(RunCase{42, false, 42}, RunCase{0, true, -1}),
    [](const auto& info) { return info.param.throws ? std::string("RunThrows") : std::string("RunReturns"); });

TEST(DetachedThreadPriority, UnknownPrioritiesRunAtNormal) {
    struct { int given; sys::ThreadPriority expected; } cases[] = {
        {0, sys::ThreadPriority::Lowest},  {1, sys::ThreadPriority::BelowNormal},
        {2, sys::ThreadPriority::Normal},  {7, sys::ThreadPriority::Normal},
        {-1, sys::ThreadPriority::Normal}, {4, sys::ThreadPriority::Highest}};
    for (const auto& c : cases) {
        Trace trace;
        auto* worker = new Worker(trace, 0, false);
        // The closed gate keeps the thread alive while its priority is read. The values 7 and -1
        // both end up at Normal, while 0 and 4 give Lowest and Highest.
        ASSERT_EQ(worker->Start(c.given, 256 * 1024), 0);
        const sys::Thread handle = worker->GetThreadHandle();
        EXPECT_EQ(handle.GetPriority(), c.expected) << c.given;
        trace.gate.Release();
        ASSERT_TRUE(handle.Wait(10000));
        EXPECT_TRUE(trace.deleted);
    }
}

} // namespace
