/*
 * Checks a thread that is created held and started later, and a mutex that counts its owner's
 * locks and reports an owner that ended without unlocking.
 */
#include "platform/sys/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(Thread, HeldUntilResumedAndItsIdKnownBefore) {
    std::atomic<bool> ran{false};
    std::atomic<std::uint32_t> idInside{0};
    sys::Thread thread;
    ASSERT_TRUE(thread.CreateSuspended(0, [&] {
        idInside = sys::CurrentThreadId();
        ran = true;
        return 7;
    }));
    EXPECT_NE(thread.Id(), 0u);
    // Gives a thread that started too early time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(thread.Wait(0));
    EXPECT_EQ(thread.ExitCode(), std::nullopt);
    ASSERT_TRUE(thread.Resume());
    EXPECT_FALSE(thread.Resume());  // once only
    ASSERT_TRUE(thread.Wait(10000));
    EXPECT_EQ(thread.ExitCode(), 7);
    EXPECT_EQ(idInside, thread.Id());
    // An object for which no thread was created has nothing to resume.
    EXPECT_FALSE(sys::Thread().Resume());
}

TEST(Mutex, OwnerCountsAndAbandonmentIsReported) {
    sys::Mutex mutex;
    EXPECT_EQ(mutex.Lock(), sys::WaitResult::Signalled);
    EXPECT_EQ(mutex.Lock(0), sys::WaitResult::Signalled);  // the owner again
    // Two locks need two unlocks, so after this one another thread still times out.
    EXPECT_TRUE(mutex.Unlock());
    sys::WaitResult other = sys::WaitResult::Failed;
    std::thread([&] { other = mutex.Lock(20); }).join();
    EXPECT_EQ(other, sys::WaitResult::Timeout);  // still held once
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.Unlock());

    std::thread([&] { other = mutex.Lock(); }).join();  // ends holding it
    EXPECT_EQ(other, sys::WaitResult::Signalled);
    // The join above ensures the owner has ended. An abandoned mutex is still acquired, so it has
    // to be unlocked as usual.
    EXPECT_EQ(mutex.Lock(1000), sys::WaitResult::Abandoned);
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_EQ(mutex.Lock(0), sys::WaitResult::Signalled);  // told once
    EXPECT_TRUE(mutex.Unlock());
}

} // namespace
