#pragma once

#include <cstdint>

// A computation that can be run in slices: Begin, then Step until it reports no more work,
// then End. Run drives it to completion in one call.
class CNumLongFunction {
public:
    enum RunState : std::int32_t { NotStarted = 0, Running = 1, Finished = 2 };

    virtual ~CNumLongFunction() = default;
    virtual void Begin() {}
    virtual void End() {}
    // One slice of work; true while more remains.
    virtual bool Step() = 0;

    // Back to not started; an interrupted run is ended first.
    void Reset();
    // Runs to the end; returns at once on a finished object.
    void Run();

    std::int32_t GetRunState() const { return m_runState; }

protected:
    CNumLongFunction() = default;
    CNumLongFunction(const CNumLongFunction&) = default;
    CNumLongFunction& operator=(const CNumLongFunction&) = default;

private:
    std::int32_t m_runState = NotStarted;
};
