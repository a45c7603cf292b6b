#pragma once
// Milliseconds elapsed by the tick count, with stop and resume. Unsigned 32-bit arithmetic keeps
// the result right across the tick count's wrap.

#include <cstdint>

class CStopwatch {
public:
    CStopwatch() { Start(); }

    void Start();
    // Holds the elapsed time until Resume; does nothing when already stopped.
    void Stop();
    // Runs on without counting the stopped time; does nothing when running.
    void Resume();
    std::uint32_t GetElapsed() const;
    bool IsStopped() const { return m_bStopped != 0; }

private:
    std::uint32_t m_StartTick = 0;
    std::uint32_t m_StopTick = 0;
    std::uint8_t m_bStopped = 0;
};
