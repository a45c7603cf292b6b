#include "datafiles/SInterruptQueue.h"

#include "datafiles/CInteruptFunc.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<SInterruptQueue*>& QueueList() {
    static std::vector<SInterruptQueue*> queues;
    return queues;
}

constexpr std::uint16_t kInitialSlots = 10;

} // namespace

void CIntrFuncPtrTable::InsertAt(std::uint16_t index, QueueEntry value, std::uint16_t count) {
    const auto at = std::min<std::size_t>(index, m_elements.size());
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), count, value);
}

SInterruptQueue::SInterruptQueue(std::int32_t queueTag) : tag(queueTag), jobs(std::make_unique<CIntrFuncPtrTable>()) {
    jobs->SetSize(kInitialSlots);
    QueueList().push_back(this);
}

SInterruptQueue::~SInterruptQueue() {
    std::erase(QueueList(), this);
    AbortAll();
}

SInterruptQueue* CreateInterruptQueue(std::int32_t tag) { return new SInterruptQueue(tag); }

void SInterruptQueue::Add(CInteruptFunc* job) {
    const std::uint16_t slots = GetSlotCount();
    (*jobs)[tail] = job;
    tail = static_cast<std::uint16_t>((tail + 1) % slots);
    if (tail == head) {
        // Full: an empty slot goes in at head, so head again names the oldest job and the new
        // slot is the one at tail.
        jobs->InsertAt(head, nullptr);
        head = static_cast<std::uint16_t>((head + 1) % GetSlotCount());
    }
}

bool SInterruptQueue::Remove(CInteruptFunc* job) {
    if (!job) return false;
    const std::uint16_t slots = GetSlotCount();
    for (std::uint16_t i = head; i != tail; i = static_cast<std::uint16_t>((i + 1) % slots)) {
        if ((*jobs)[i] != job) continue;
        (*jobs)[i] = nullptr;
        // A job in the middle of its own step is aborted once the step has returned.
        if (job == running_) runningRemoved_ = true;
        else job->Abort();
        return true;
    }
    return false;
}

bool SInterruptQueue::Step() {
    if (head == tail) return false;
    if (busy) return true;
    busy = 1;
    CInteruptFunc* job = (*jobs)[head];
    if (!job) {
        head = static_cast<std::uint16_t>((head + 1) % GetSlotCount());
    } else {
        running_ = job;
        runningRemoved_ = false;
        CInteruptFunc* next = job->RunStep();
        running_ = nullptr;
        if (runningRemoved_) {
            // Removed while it ran: whatever it handed back is aborted, the slot stays empty.
            if (next) next->Abort();
        } else {
            // Jobs added during the step may have grown the ring, which moves head along with
            // the running job's slot: store into the slot at the current head.
            (*jobs)[head] = next;
        }
    }
    busy = 0;
    return true;
}

void SInterruptQueue::AbortAll() {
    const std::uint16_t slots = GetSlotCount();
    for (std::uint16_t i = head; i != tail; i = static_cast<std::uint16_t>((i + 1) % slots)) {
        CInteruptFunc* job = (*jobs)[i];
        (*jobs)[i] = nullptr;
        if (job) job->Abort();
    }
    head = tail;
}

bool RunInterruptQueues() {
    auto& queues = QueueList();
    if (queues.empty()) return false;
    bool any = false;
    // A step may create or destroy queues: the length is read again each time.
    for (std::size_t i = 0; i < queues.size(); ++i) {
        SInterruptQueue* q = queues[i];
        if (q->HasWork() && q->Step()) any = true;
    }
    return any;
}
