#include "datafiles/CInteruptFunc.h"
#include "datafiles/SInterruptQueue.h"

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A job of `steps` steps that logs each step as "<name><step>" and whether it was aborted.
class Job : public CInteruptFunc {
public:
    Job(std::string name, int steps, std::vector<std::string>& log) : name_(std::move(name)), left_(steps), log_(log) {}
    ~Job() override { log_.push_back(name_ + "~"); }
    CInteruptFunc* RunStep() override {
        log_.push_back(name_ + std::to_string(left_));
        if (onStep) onStep();
        if (--left_ > 0) return this;
        delete this;
        return nullptr;
    }
    void Abort() override {
        log_.push_back(name_ + "!");
        CInteruptFunc::Abort();
    }
    std::function<void()> onStep;

private:
    std::string name_;
    int left_;
    std::vector<std::string>& log_;
};

struct QueueTest : ::testing::Test {
    std::vector<std::string> log;
    std::unique_ptr<SInterruptQueue> queue{CreateInterruptQueue(4)};
    Job* Make(const std::string& name, int steps) { return new Job(name, steps, log); }
    void StepTimes(int n) {
        for (int i = 0; i < n; ++i) queue->Step();
    }
};

} // namespace

TEST_F(QueueTest, RunsJobsStepByStepInArrivalOrderWithAPassOverEachFinishedSlot) {
    queue->Add(Make("a", 2));
    queue->Add(Make("b", 1));
    EXPECT_TRUE(queue->Step());
    EXPECT_TRUE(queue->Step());  // a finishes, its slot empties
    EXPECT_TRUE(queue->Step());  // only moves head past it
    EXPECT_TRUE(queue->Step());
    EXPECT_TRUE(queue->Step());
    EXPECT_FALSE(queue->Step());
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "a1", "a~", "b1", "b~"}));
    EXPECT_FALSE(RunInterruptQueues());
}

TEST_F(QueueTest, TenthJobGrowsTheRingToElevenSlotsKeepingTheOrder) {
    EXPECT_EQ(queue->GetSlotCount(), 10);
    EXPECT_EQ(queue->tag, 4);
    // Start mid-ring, so that the growth happens where head is not slot 0.
    queue->Add(Make("x", 1));
    StepTimes(2);
    log.clear();
    for (int i = 0; i < 10; ++i) queue->Add(Make(std::string(1, static_cast<char>('a' + i)), 1));
    EXPECT_EQ(queue->GetSlotCount(), 11);
    // A ring of n slots holds n - 1 jobs: every further job grows it by one.
    queue->Add(Make("k", 1));
    EXPECT_EQ(queue->GetSlotCount(), 12);
    queue->Add(Make("l", 1));
    EXPECT_EQ(queue->GetSlotCount(), 13);
    while (queue->Step()) {
    }
    std::string order;
    for (auto& entry : log)
        if (entry.size() == 2 && entry[1] == '1') order += entry[0];
    EXPECT_EQ(order, "abcdefghijkl");
}

TEST_F(QueueTest, RemoveAbortsAQueuedJobAndRefusesAnUnknownOne) {
    Job* a = Make("a", 3);
    Job* b = Make("b", 1);
    queue->Add(a);
    queue->Add(b);
    queue->Step();
    Job stranger("s", 1, log);
    EXPECT_FALSE(queue->Remove(&stranger));
    EXPECT_TRUE(queue->Remove(a));  // the head job: aborted, its slot left empty
    EXPECT_FALSE(queue->Remove(a));
    while (queue->Step()) {
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "a!", "a~", "b1", "b~"}));
}

TEST_F(QueueTest, DestroyingTheQueueAbortsWhatIsPending) {
    queue->Add(Make("a", 5));
    queue->Add(Make("b", 5));
    queue->Step();
    queue.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "a!", "a~", "b!", "b~"}));
    EXPECT_FALSE(RunInterruptQueues());
}

// A job that queues others while it runs must not lose its slot when that grows the ring, and
// a job removed while it runs is aborted only after its step returned.
TEST_F(QueueTest, JobsAddedOrRemovedDuringAStepKeepTheRingSound) {
    Job* feeder = Make("f", 2);
    feeder->onStep = [&] {
        for (int i = 0; i < 10; ++i) queue->Add(Make(std::string(1, static_cast<char>('a' + i)), 1));
        feeder->onStep = nullptr;
    };
    queue->Add(feeder);
    queue->Step();
    EXPECT_EQ(queue->GetSlotCount(), 12);  // f and ten more
    queue->Step();  // f's second step: it is still at head
    EXPECT_EQ(log.back(), "f~");
    queue->Step();  // past f's empty slot
    queue->Step();
    EXPECT_EQ(log.back(), "a~");

    Job* self = Make("r", 3);
    self->onStep = [&] { EXPECT_TRUE(queue->Remove(self)); };
    queue->AbortAll();
    log.clear();
    queue->Add(self);
    queue->Step();
    EXPECT_EQ(log, (std::vector<std::string>{"r3", "r!", "r~"}));
    EXPECT_FALSE(queue->Step() && queue->Step());
}

TEST_F(QueueTest, IdleHandlerStepsQueuesFromIdleCountTwoAndStopsAskingWhenDone) {
    auto& app = ui::Application::Instance();
    queue->Add(Make("a", 2));
    std::vector<std::pair<long, size_t>> passes;  // idle count, log length after the pass
    bool quit = false;
    // The application's idle work: no queue steps in the first two passes after a message.
    app.SetIdleHandler([&](long count) {
        bool more = count < 2 || RunInterruptQueues();
        passes.emplace_back(count, log.size());
        if (!more) quit = true;
        return more;
    });
    app.RunModalLoop([&] { return quit; });
    app.SetIdleHandler(nullptr);
    const std::vector<std::pair<long, size_t>> expected = {
        {0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 3}, {5, 3},
    };
    // Count 3 finishes "a" (step and deletion), count 4 passes its empty slot, count 5 finds
    // nothing and the loop stops asking for idle time.
    EXPECT_EQ(passes, expected);
}
