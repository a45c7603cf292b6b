/*
 * Runs a derived object's Run on a thread of its own and then deletes the object there. Start
 * creates the thread suspended, fills the record and resumes it; ThreadEntry calls Run and OnExit,
 * marks the record finished and drops the last reference. Because ThreadEntry ends in delete, a
 * started object must come from new.
 */
#include "foundation/CDetachedThread.h"

#include "platform/sys/Thread.h"

#include <atomic>
#include <mutex>

namespace NThread {

struct CDetachedThread::Record {
    CDetachedThread* object;
    // The one reference belongs to the worker thread; ThreadEntry gives it up and deletes the
    // object when the count falls to 0.
    std::atomic<std::int32_t> refCount{1};
    sys::Thread handle;
    std::atomic<std::int32_t> state{STATE_CREATED};
    std::uint32_t threadId = 0;
    // Serialises Start and the change to finished, so the two never overlap on the record.
    std::mutex section;
};

namespace {

sys::ThreadPriority ToPriority(int priority) {
    switch (priority) {
    case CDetachedThread::PRIORITY_LOWEST: return sys::ThreadPriority::Lowest;
    case CDetachedThread::PRIORITY_BELOW_NORMAL: return sys::ThreadPriority::BelowNormal;
    case CDetachedThread::PRIORITY_ABOVE_NORMAL: return sys::ThreadPriority::AboveNormal;
    case CDetachedThread::PRIORITY_HIGHEST: return sys::ThreadPriority::Highest;
    default: return sys::ThreadPriority::Normal;
    }
}

} // namespace

CDetachedThread::CDetachedThread() : m_pRecord(std::make_unique<Record>()) { m_pRecord->object = this; }

CDetachedThread::~CDetachedThread() = default;

int CDetachedThread::Start(int priority, std::size_t stackSize) {
    std::lock_guard lock(m_pRecord->section);
    sys::Thread thread;
    // Suspended, so that the handle, id and priority are in place before Run can begin.
    if (!thread.CreateSuspended(stackSize, [this] { return ThreadEntry(this); })) return 1;
    m_pRecord->handle = thread;
    m_pRecord->threadId = thread.Id();
    thread.SetPriority(ToPriority(priority));
    if (!thread.Resume()) return 2;
    // Still under the lock: a thread whose Run ends at once waits in ThreadEntry, so running
    // cannot overwrite finished.
    m_pRecord->state = STATE_RUNNING;
    return 0;
}

std::int32_t CDetachedThread::GetState() const { return m_pRecord->state.load(); }

std::uint32_t CDetachedThread::GetThreadId() const {
    std::lock_guard lock(m_pRecord->section);
    return m_pRecord->threadId;
}

sys::Thread CDetachedThread::GetThreadHandle() const {
    std::lock_guard lock(m_pRecord->section);
    return m_pRecord->handle;
}

int CDetachedThread::ThreadEntry(CDetachedThread* self) {
    Record& record = *self->m_pRecord;
    int result = -1;
    if (record.state.load() == STATE_FINISHED) {
        try {
            self->OnExit();
        } catch (...) {
        }
    } else {
        try {
            result = self->Run();
        } catch (...) {
            result = -1;
        }
        try {
            self->OnExit();
        } catch (...) {
        }
        // The lock ends with this block, before delete destroys the record and the mutex in it.
        std::lock_guard lock(record.section);
        record.state = STATE_FINISHED;
    }
    if (--record.refCount < 1) delete self;
    return result;
}

} // namespace NThread
