/*
 * Checks the result codes and ownership rules of CMutex and CSemaphore with real threads.
 * OnOtherThread runs a job to its end and returns its result through the thread's exit code, which
 * keeps the steps of a test in a fixed order. A mutex belongs to the thread that locked it,
 * whereas a semaphore can be released by a thread that never waited on it.
 */
#include "foundation/CMutex.h"
#include "foundation/CSemaphore.h"

#include "platform/sys/Thread.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace NThread;

// Runs `job` on another thread and returns its result.
int OnOtherThread(std::function<int()> job) {
    sys::Thread thread;
    EXPECT_TRUE(thread.CreateSuspended(0, std::move(job)));
    EXPECT_TRUE(thread.Resume());
    // Waiting here is what lets jobs capture the caller's locals by reference.
    EXPECT_TRUE(thread.Wait(10000));
    return thread.ExitCode().value_or(-100);
}

TEST(CMutex, LocksDoNotNestAndTheInnerGuardReleasesNothing) {
    CMutex mutex;
    {
        CMutexGuard outer(mutex);
        EXPECT_EQ(outer.GetResult(), THREAD_DONE);
        EXPECT_EQ(mutex.GetOwner(), sys::CurrentThreadId());
        EXPECT_EQ(mutex.Lock(), THREAD_ALREADY_OWNED);
        {
            // Its lock is refused, so its destructor must not unlock; otherwise outer would lose
            // the mutex when this block ends.
            CMutexGuard inner(mutex);
            EXPECT_EQ(inner.GetResult(), THREAD_ALREADY_OWNED);
        }
        // Still held: another thread times out.
        EXPECT_EQ(OnOtherThread([&] { return mutex.Lock(30); }), THREAD_LOCK_TIMEOUT);
        // A thread that does not hold it cannot release it.
        OnOtherThread([&] { mutex.Unlock(); return 0; });
        EXPECT_EQ(mutex.GetOwner(), sys::CurrentThreadId());
    }
    EXPECT_EQ(mutex.GetOwner(), 0u);
    EXPECT_EQ(OnOtherThread([&] {
        const int r = mutex.Lock(1000);
        mutex.Unlock();
        return r;
    }), THREAD_DONE);
}

// A thread that ends while holding the mutex abandons it; the next locker takes it.
TEST(CMutex, AbandonedByAnEndedThreadIsTaken) {
    CMutex mutex;
    EXPECT_EQ(OnOtherThread([&] { return mutex.Lock(); }), THREAD_DONE);
    EXPECT_NE(mutex.GetOwner(), sys::CurrentThreadId());
    // The code is the same as for an ordinary lock, so the caller is not told that the previous
    // holder ended without unlocking.
    EXPECT_EQ(mutex.Lock(1000), THREAD_DONE);
    EXPECT_EQ(mutex.GetOwner(), sys::CurrentThreadId());
    mutex.Unlock();
    EXPECT_EQ(mutex.GetOwner(), 0u);
}

TEST(CSemaphore, ResultCodes) {
    CSemaphore one(0, 1);
    ASSERT_TRUE(one.HasHandle());
    EXPECT_EQ(one.Wait(10), THREAD_WAIT_TIMEOUT);
    EXPECT_EQ(one.Release(), THREAD_DONE);
    EXPECT_EQ(one.Release(), THREAD_LOCK_TIMEOUT);  // already at its maximum
    EXPECT_EQ(one.Wait(), THREAD_DONE);
    EXPECT_EQ(one.Wait(10), THREAD_WAIT_TIMEOUT);

    // Starts one below the maximum, so exactly one release fits.
    CSemaphore unbounded(0x7FFFFFFE, 0);  // maximum 0 means 0x7FFFFFFF
    EXPECT_EQ(unbounded.Release(), THREAD_DONE);
    EXPECT_EQ(unbounded.Release(), THREAD_LOCK_TIMEOUT);

    // Initial above maximum, negative initial, negative maximum: each leaves the object without a
    // handle.
    for (auto [initial, maximum] : {std::pair{2, 1}, std::pair{-1, 5}, std::pair{0, -3}}) {
        CSemaphore none(initial, maximum);
        EXPECT_FALSE(none.HasHandle());
        EXPECT_EQ(none.Wait(), THREAD_NO_HANDLE);
        EXPECT_EQ(none.Release(), THREAD_NO_HANDLE);
    }
}

TEST(CSemaphore, AWaitEndsWhenAnotherThreadReleases) {
    CSemaphore jobs(0, 10);
    sys::Thread producer;
    ASSERT_TRUE(producer.CreateSuspended(0, [&] { return jobs.Release(); }));
    ASSERT_TRUE(producer.Resume());
    // Works in either order: a release that comes first leaves a count for this wait to take.
    EXPECT_EQ(jobs.Wait(10000), THREAD_DONE);
    ASSERT_TRUE(producer.Wait(10000));
    EXPECT_EQ(producer.ExitCode(), THREAD_DONE);
}

} // namespace
