#pragma once
// One-shot software timers with callbacks, all driven by one 100 ms thread timer on the
// user-interface thread. A timer fires on the first 100 ms pass at or after its due tick, never
// early; a periodic task restarts its timer from the callback. Everything here runs on the
// user-interface thread.

#include "foundation/CStopwatch.h"

#include <cstdint>
#include <functional>
#include <memory>

struct CSoftTimerList;

class CSoftTimer {
public:
    // The period of the thread timer that drives every software timer.
    static constexpr unsigned kTickInterval = 100;

    // The first timer made for a list starts the thread timer that drives it.
    CSoftTimer();
    virtual ~CSoftTimer();
    CSoftTimer(const CSoftTimer&) = delete;
    CSoftTimer& operator=(const CSoftTimer&) = delete;

    void SetCallback(std::function<void()> callback);
    // (Re)starts the timer: due after `interval` milliseconds of the tick count, before timers
    // already waiting for the same tick.
    void Start(std::uint32_t interval);
    // Takes the timer out of the due list; its callback will not be called.
    void Stop();
    bool IsActive() const { return m_bActive != 0; }
    std::uint32_t GetInterval() const { return m_Interval; }
    // Time since the last start.
    const CStopwatch& GetStopwatch() const { return m_Stopwatch; }

    // One pass of the thread timer: fires, earliest first, every timer that is due by the tick
    // count read once at the start of the pass. A callback may start, stop or destroy any timer,
    // its own included, and the owner of its own timer.
    static void OnTick();

private:
    friend struct CSoftTimerList;
    friend class CScopedSoftTimerList;
    void Unlink();

    std::function<void()> m_Callback;
    CSoftTimer* m_pPrev = nullptr;
    CSoftTimer* m_pNext = nullptr;
    std::uint32_t m_DueTick = 0;
    std::int32_t m_bActive = 0;
    std::uint32_t m_Interval = 0;
    CStopwatch m_Stopwatch;
    CSoftTimerList* m_pList;
};

// The thread timer's procedure: runs CSoftTimer::OnTick.
void SoftTimerProc();

// Gives the software timers a fresh due list (with its own thread timer, started by its first
// timer) for the scope's lifetime, for tests. Timers still alive at the end are stopped.
class CScopedSoftTimerList {
public:
    CScopedSoftTimerList();
    ~CScopedSoftTimerList();
    CScopedSoftTimerList(const CScopedSoftTimerList&) = delete;
    CScopedSoftTimerList& operator=(const CScopedSoftTimerList&) = delete;

private:
    std::unique_ptr<CSoftTimerList> const m_pList;
    CSoftTimerList* m_pPrevious;
};
