#include "foundation/CSoftTimer.h"
#include "foundation/CStopwatch.h"

#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A stepped clock, fresh thread timers and a fresh due list; Pass moves the clock on and lets
// the thread timers run, as the event loop would.
class SoftTimers : public ::testing::Test {
protected:
    explicit SoftTimers(std::uint32_t startTick = 5000) : clock_(startTick) {}

    void Pass(std::uint32_t ms = CSoftTimer::kTickInterval) {
        clock_.Advance(ms);
        sys::RunDueThreadTimers();
    }
    std::function<void()> Record(std::string name) {
        return [this, name] { fired_.push_back(name + "@" + std::to_string(clock_.TickCount() - base_)); };
    }

    sys::SteppedClock clock_;
    sys::ScopedClock useClock_{clock_};
    sys::ScopedThreadTimers threadTimers_;
    CScopedSoftTimerList list_;
    std::uint32_t base_ = clock_.TickCount();
    std::vector<std::string> fired_;
};

TEST_F(SoftTimers, FiresOnTheFirstPassAtOrAfterItsDueTickNeverEarly) {
    CSoftTimer timer;
    timer.SetCallback(Record("t"));
    EXPECT_FALSE(timer.IsActive());
    timer.Start(250);
    EXPECT_TRUE(timer.IsActive());
    Pass();
    Pass();
    EXPECT_TRUE(fired_.empty());
    clock_.Advance(50);
    EXPECT_EQ(timer.GetStopwatch().GetElapsed(), 250u);
    Pass(50);  // the 100 ms thread timer runs at 300
    EXPECT_EQ(fired_, (std::vector<std::string>{"t@300"}));
    EXPECT_FALSE(timer.IsActive());
    Pass(1000);  // one-shot
    EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(SoftTimers, SameDueTickFiresInReverseOrderOfStarts) {
    CSoftTimer a, b, c;
    a.SetCallback(Record("a"));
    b.SetCallback(Record("b"));
    c.SetCallback(Record("c"));
    a.Start(100);
    b.Start(100);
    c.Start(50);
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"c@100", "b@100", "a@100"}));
}

TEST_F(SoftTimers, CallbacksRestartStopAndStartWithinThePass) {
    CSoftTimer periodic, victim, immediate;
    periodic.SetCallback([&] {
        fired_.push_back("periodic@" + std::to_string(clock_.TickCount() - base_));
        periodic.Start(1000);
        victim.Stop();      // due in this same pass, but stopped before its turn
        immediate.Start(0); // due now: fires in this pass
    });
    victim.SetCallback(Record("victim"));
    immediate.SetCallback(Record("immediate"));
    victim.Start(100);
    periodic.Start(100);  // newer, so first of the two
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"periodic@100", "immediate@100"}));
    for (int i = 0; i < 9; ++i) Pass();
    EXPECT_EQ(fired_.size(), 2u);
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"periodic@100", "immediate@100", "periodic@1100",
                                                "immediate@1100"}));
    EXPECT_TRUE(periodic.IsActive());
}

TEST_F(SoftTimers, StoppedOrDestroyedTimersDoNotFire) {
    CSoftTimer kept;
    kept.SetCallback(Record("kept"));
    auto gone = std::make_unique<CSoftTimer>();
    gone->SetCallback(Record("gone"));
    CSoftTimer stopped;
    stopped.SetCallback(Record("stopped"));
    gone->Start(100);
    stopped.Start(100);
    kept.Start(100);
    stopped.Stop();
    EXPECT_FALSE(stopped.IsActive());
    gone.reset();
    CSoftTimer noCallback;
    noCallback.Start(0);  // an empty callback is allowed
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"kept@100"}));
}

// The owner of a timer deleted by the timer's own callback, while a neighbour waits for the
// same pass.
TEST_F(SoftTimers, ACallbackMayDeleteItsOwner) {
    struct Owner {
        CSoftTimer timer;
        std::string name = "owner";  // state the callback reads after the delete would be freed
    };
    auto* owner = new Owner;
    owner->timer.SetCallback([this, &owner] {
        const std::string name = owner->name;
        delete owner;
        owner = nullptr;
        fired_.push_back(name);
    });
    CSoftTimer neighbour;
    neighbour.SetCallback(Record("neighbour"));
    neighbour.Start(100);
    owner->timer.Start(100);
    Pass();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(fired_, (std::vector<std::string>{"owner", "neighbour@100"}));
}

// Due ticks on both sides of the tick count's wrap (49.7 days) keep their order.
class SoftTimersAtTheWrap : public SoftTimers {
protected:
    SoftTimersAtTheWrap() : SoftTimers(0xFFFFFFFFu - 150) {}
};

TEST_F(SoftTimersAtTheWrap, KeepOrderAcrossTheWrap) {
    CSoftTimer before, after, later;
    before.SetCallback(Record("before"));
    after.SetCallback(Record("after"));
    later.SetCallback(Record("later"));
    later.Start(400);   // due at 249 after the wrap
    before.Start(100);  // due 50 before the wrap
    after.Start(200);   // due 49 after the wrap
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"before@100"}));
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"before@100", "after@200"}));
    EXPECT_LT(clock_.TickCount(), 100u);  // the tick count has wrapped
    Pass();
    Pass();
    Pass();
    EXPECT_EQ(fired_, (std::vector<std::string>{"before@100", "after@200", "later@400"}));
}

TEST_F(SoftTimersAtTheWrap, StopwatchCountsOnlyRunningPeriods) {
    CStopwatch watch;
    clock_.Advance(100);
    watch.Stop();
    EXPECT_TRUE(watch.IsStopped());
    clock_.Advance(5000);  // stopped across the wrap
    EXPECT_EQ(watch.GetElapsed(), 100u);
    watch.Stop();          // no effect when stopped
    watch.Resume();
    clock_.Advance(40);
    EXPECT_EQ(watch.GetElapsed(), 140u);
    watch.Resume();        // no effect when running
    EXPECT_EQ(watch.GetElapsed(), 140u);
    watch.Start();
    EXPECT_EQ(watch.GetElapsed(), 0u);
}

TEST(SoftTimerList, TheFirstTimerStartsTheDriverAndTimersOutlivingTheirListAreInert) {
    sys::SteppedClock clock;
    sys::ScopedClock useClock(clock);
    sys::ScopedThreadTimers threadTimers;
    EXPECT_EQ(sys::RunDueThreadTimers(), -1);  // nothing runs before a timer exists
    auto survivor = std::make_unique<CSoftTimer>();
    {
        CScopedSoftTimerList list;
        CSoftTimer first;
        EXPECT_EQ(sys::RunDueThreadTimers(), 100);
        int fired = 0;
        first.SetCallback([&] { ++fired; });
        first.Start(100);
        clock.Advance(100);
        sys::RunDueThreadTimers();
        EXPECT_EQ(fired, 1);
        auto late = std::make_unique<CSoftTimer>();
        late->Start(50);
        survivor.swap(late);
    }
    EXPECT_FALSE(survivor->IsActive());
    survivor->Start(10);  // its list has gone: nothing to join
    EXPECT_FALSE(survivor->IsActive());
}

} // namespace
