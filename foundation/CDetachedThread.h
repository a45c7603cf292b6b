#pragma once
// The base of a worker thread that owns itself: once started, the object is deleted on its own
// thread when Run and OnExit have returned, so its creator must not delete it while the thread
// may still run.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sys {
class Thread;
}

namespace NThread {

class CDetachedThread {
public:
    enum EState : std::int32_t { STATE_CREATED = 0, STATE_RUNNING = 1, STATE_FINISHED = 3 };
    // Start's priorities; any other value is normal.
    enum EPriority : int { PRIORITY_LOWEST = 0, PRIORITY_BELOW_NORMAL = 1, PRIORITY_NORMAL = 2,
                           PRIORITY_ABOVE_NORMAL = 3, PRIORITY_HIGHEST = 4 };

    CDetachedThread();
    // Lets go of the thread handle; does not wait for the thread.
    virtual ~CDetachedThread();
    CDetachedThread(const CDetachedThread&) = delete;
    CDetachedThread& operator=(const CDetachedThread&) = delete;

    // 0 started, 1 the thread could not be created, 2 it could not be resumed. A stack size of
    // 0 takes the default.
    int Start(int priority = PRIORITY_NORMAL, std::size_t stackSize = 0);

    std::int32_t GetState() const;
    std::uint32_t GetThreadId() const;
    // A handle on the thread that stays valid after the object has gone: to wait for its end
    // and read its exit code (the result of Run, -1 when Run threw).
    sys::Thread GetThreadHandle() const;

protected:
    virtual int Run() = 0;
    // Kept for derived classes; this class never calls it.
    virtual void OnHook() {}
    // Runs on the worker thread after Run, also when Run threw.
    virtual void OnExit() {}

private:
    struct Record;
    static int ThreadEntry(CDetachedThread* self);

    std::unique_ptr<Record> const m_pRecord;
};

} // namespace NThread
