#pragma once
// Idle job queues: rings of jobs over a growable table, stepped one job step per queue and idle
// pass by RunInterruptQueues.

#include "foundation/TDynamicTableBase.h"

#include <cstdint>
#include <memory>

class CInteruptFunc;

using QueueEntry = CInteruptFunc*;

class CIntrFuncPtrTable : public TDynamicTableBase<QueueEntry> {
public:
    // `count` copies of `value` before `index` (at the end when past it).
    void InsertAt(std::uint16_t index, QueueEntry value, std::uint16_t count = 1);
};

struct SInterruptQueue {
    explicit SInterruptQueue(std::int32_t queueTag);
    // Leaves the queue list and aborts every pending job.
    ~SInterruptQueue();
    SInterruptQueue(const SInterruptQueue&) = delete;
    SInterruptQueue& operator=(const SInterruptQueue&) = delete;

    // Queues a job behind the others; a full ring grows by one slot.
    void Add(CInteruptFunc* job);
    // Aborts a queued job and empties its slot; false when it is not queued.
    bool Remove(CInteruptFunc* job);
    // One step of the job at head (an empty slot is only passed); false when the queue is empty.
    bool Step();
    void AbortAll();
    std::uint16_t GetSlotCount() const { return jobs->GetCount(); }
    bool HasWork() const { return head != tail; }

    std::int32_t tag;
    std::uint16_t head = 0;
    std::uint16_t tail = 0;
    std::unique_ptr<CIntrFuncPtrTable> jobs;
    std::uint16_t busy = 0;

private:
    CInteruptFunc* running_ = nullptr;
    bool runningRemoved_ = false;
};

// A queue with 10 empty slots, on the queue list until it is deleted.
SInterruptQueue* CreateInterruptQueue(std::int32_t tag);
// One step of every queue with work, in creation order; answers whether any had work.
bool RunInterruptQueues();
