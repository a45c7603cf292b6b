#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Clock, SteppedClockWrapsAndCarriesWallTime) {
    sys::SteppedClock clock(0xFFFFFF00u, 1000, 3600);
    sys::ScopedClock scope(clock);
    EXPECT_EQ(&sys::CurrentClock(), &clock);
    clock.Advance(0x200);  // across the 32-bit wrap
    EXPECT_EQ(clock.TickCount(), 0x100u);
    EXPECT_EQ(clock.TickCount() - 0xFFFFFF00u, 0x200u);  // unsigned differences stay right
    EXPECT_EQ(clock.WallTime(), 1000);                    // 512 ms: not yet a second
    clock.Advance(600);
    EXPECT_EQ(clock.WallTime(), 1001);
    EXPECT_EQ(clock.MonotonicNanoseconds(), 1112'000'000);

    // One hour east of UTC: 2025-07-04 12:05:09 UTC is 13:05:09 local.
    std::tm local{};
    ASSERT_TRUE(clock.ToLocalTime(1751630709, local));
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 5);
    EXPECT_EQ(local.tm_wday, 5);  // a Friday
    local.tm_mday += 30;          // normalised on the way back
    EXPECT_EQ(clock.FromLocalTime(local), 1751630709 + 30 * 86400);
    EXPECT_EQ(local.tm_mon, 7);
    EXPECT_EQ(local.tm_mday, 3);
}

TEST(Clock, ScopesNestAndTheSystemClockMoves) {
    sys::SteppedClock a, b;
    {
        sys::ScopedClock outer(a);
        {
            sys::ScopedClock inner(b);
            EXPECT_EQ(&sys::CurrentClock(), &b);
        }
        EXPECT_EQ(&sys::CurrentClock(), &a);
    }
    EXPECT_EQ(&sys::CurrentClock(), &sys::SystemClock());
    const auto t0 = sys::SystemClock().MonotonicNanoseconds();
    EXPECT_GE(sys::SystemClock().MonotonicNanoseconds(), t0);
    EXPECT_GT(sys::SystemClock().WallTime(), 1'700'000'000);
}

TEST(ThreadTimer, RunsWhenItsIntervalHasPassedAndCoalescesLateRuns) {
    sys::SteppedClock clock(0xFFFFFFA0u);  // 96 ms before the wrap
    sys::ScopedClock useClock(clock);
    sys::ScopedThreadTimers timers;
    int fast = 0, slow = 0;
    sys::SetThreadTimer(100, [&] { ++fast; });
    const unsigned slowId = sys::SetThreadTimer(250, [&] { ++slow; });

    EXPECT_EQ(sys::RunDueThreadTimers(), 100);
    clock.Advance(99);
    EXPECT_EQ(sys::RunDueThreadTimers(), 1);
    EXPECT_EQ(fast, 0);
    clock.Advance(1);
    EXPECT_EQ(sys::RunDueThreadTimers(), 100);
    EXPECT_EQ(fast, 1);
    clock.Advance(1000);  // a loop that was busy for ten intervals runs each timer once
    sys::RunDueThreadTimers();
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(slow, 1);

    sys::KillThreadTimer(slowId);
    clock.Advance(300);
    EXPECT_EQ(sys::RunDueThreadTimers(), 100);
    EXPECT_EQ(slow, 1);
}

TEST(ThreadTimer, AProcedureMayKillItselfAndSetAnother) {
    sys::SteppedClock clock;
    sys::ScopedClock useClock(clock);
    sys::ScopedThreadTimers timers;
    std::vector<int> calls;
    unsigned self = 0;
    self = sys::SetThreadTimer(10, [&] {
        calls.push_back(1);
        sys::KillThreadTimer(self);
        sys::SetThreadTimer(10, [&] { calls.push_back(2); });
    });
    clock.Advance(10);
    sys::RunDueThreadTimers();  // the new timer is not due in the pass that set it
    clock.Advance(10);
    sys::RunDueThreadTimers();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

} // namespace
