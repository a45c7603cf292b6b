#pragma once
// A long computation cut into steps that run on the GUI thread in idle time.

class CInteruptFunc {
public:
    virtual ~CInteruptFunc() = default;
    // Runs one step; answers the job that stays in the queue slot: itself to be stepped again,
    // another job to go on in its place, or null when finished (a finishing job deletes itself).
    virtual CInteruptFunc* RunStep() = 0;
    // Taken out of the queue before it finished.
    virtual void Abort() { delete this; }
};
