/*
 * Measures time as the distance from a start tick to now, or to the stop tick while stopped.
 */
#include "foundation/CStopwatch.h"

#include "platform/sys/Clock.h"

namespace {

std::uint32_t Now() { return sys::CurrentClock().TickCount(); }

} // namespace

void CStopwatch::Start() {
    m_StartTick = Now();
    m_bStopped = 0;
}

void CStopwatch::Stop() {
    if (m_bStopped) return;
    m_StopTick = Now();
    m_bStopped = 1;
}

void CStopwatch::Resume() {
    if (!m_bStopped) return;
    // Moves the start by the pause: started at 100, stopped at 150 and resumed at 400, it becomes
    // 350 and 50 ms remain counted.
    m_StartTick += Now() - m_StopTick;
    m_bStopped = 0;
}

std::uint32_t CStopwatch::GetElapsed() const { return (m_bStopped ? m_StopTick : Now()) - m_StartTick; }
