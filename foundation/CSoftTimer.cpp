/*
 * Keeps running timers in a doubly linked list ordered by due tick and fires them from one thread
 * timer per list. Start inserts a timer at its place, and OnTick takes due timers off the head and
 * runs their callbacks. A timer stays bound to the list that was current when it was made, while
 * OnTick serves the list current during the pass.
 */
#include "foundation/CSoftTimer.h"

#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"

#include <unordered_set>

struct CSoftTimerList {
    CSoftTimer* head = nullptr;  // ordered by due tick, earliest first
    bool started = false;        // the thread timer runs
    unsigned threadTimer = 0;
    std::unordered_set<CSoftTimer*> members;  // every timer made for this list
};

namespace {

CSoftTimerList*& CurrentList() {
    static CSoftTimerList process;
    static CSoftTimerList* current = &process;
    return current;
}

// a is earlier than b on the wrapping tick count.
bool Earlier(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b) < 0; }

} // namespace

CSoftTimer::CSoftTimer() : m_pList(CurrentList()) {
    // Idle timers are registered too, so that the end of a scope can reach them.
    m_pList->members.insert(this);
    if (!m_pList->started) {
        m_pList->started = true;
        m_pList->threadTimer = sys::SetThreadTimer(kTickInterval, &SoftTimerProc);
    }
}

CSoftTimer::~CSoftTimer() {
    Unlink();
    if (m_pList) m_pList->members.erase(this);
}

void CSoftTimer::SetCallback(std::function<void()> callback) { m_Callback = std::move(callback); }

void CSoftTimer::Unlink() {
    if (m_bActive && m_pList) {
        if (m_pPrev) m_pPrev->m_pNext = m_pNext;
        else m_pList->head = m_pNext;
        if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    }
    m_pPrev = m_pNext = nullptr;
    m_bActive = 0;
}

void CSoftTimer::Start(std::uint32_t interval) {
    Unlink();
    if (!m_pList) return;  // its list has gone (a test scope ended)
    m_bActive = 1;
    m_Interval = interval;
    m_Stopwatch.Start();
    // The sum may wrap. Earlier takes the signed difference, so a due tick of 0x10 still counts as
    // later than 0xFFFFFFF0, being 0x20 ahead. This holds for distances below 2^31 ms, about 24
    // days.
    m_DueTick = sys::CurrentClock().TickCount() + interval;

    CSoftTimer* prev = nullptr;
    CSoftTimer* next = m_pList->head;
    while (next && Earlier(next->m_DueTick, m_DueTick)) {
        prev = next;
        next = next->m_pNext;
    }
    m_pPrev = prev;
    m_pNext = next;
    if (prev) prev->m_pNext = this;
    else m_pList->head = this;
    if (next) next->m_pPrev = this;
}

void CSoftTimer::Stop() { Unlink(); }

void CSoftTimer::OnTick() {
    CSoftTimerList* list = CurrentList();
    const std::uint32_t now = sys::CurrentClock().TickCount();
    // The head is read afresh each time round because a callback may have changed the list.
    while (list->head && !Earlier(now, list->head->m_DueTick)) {
        CSoftTimer* timer = list->head;
        // Unlinking comes before the callback, so a restart made by the callback stays in force.
        timer->Unlink();
        // The callback runs from a copy: it may destroy its timer, or the timer's owner.
        if (timer->m_Callback) {
            const std::function<void()> callback = timer->m_Callback;
            callback();
        }
    }
}

void SoftTimerProc() { CSoftTimer::OnTick(); }

CScopedSoftTimerList::CScopedSoftTimerList()
    : m_pList(std::make_unique<CSoftTimerList>()), m_pPrevious(CurrentList()) {
    CurrentList() = m_pList.get();
}

CScopedSoftTimerList::~CScopedSoftTimerList() {
    CurrentList() = m_pPrevious;
    for (CSoftTimer* timer : m_pList->members) {
        // Unlink leaves the member set alone, so the loop may go on. With the list pointer
        // cleared, a later Start or destruction no longer reaches for the list.
        timer->Unlink();
        timer->m_pList = nullptr;
    }
    if (m_pList->started) sys::KillThreadTimer(m_pList->threadTimer);
}
