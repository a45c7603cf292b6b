#pragma once
// A job for the Python worker (CPyManager): Run does the work on the worker thread with the
// interpreter's lock held; one of the completion calls follows on the worker, under the queue's
// mutex, so they may only signal (release a semaphore), never wait for another thread.

#include "foundation/CMutex.h"

#include <memory>

class CPyScriptBase {
public:
    CPyScriptBase();
    virtual ~CPyScriptBase();
    CPyScriptBase(const CPyScriptBase&) = delete;
    CPyScriptBase& operator=(const CPyScriptBase&) = delete;

    // True on success. An exception that leaves it counts as failure.
    virtual bool Run() = 0;
    virtual void OnSucceeded() {}
    virtual void OnFailed() {}

    // Held while the job's data cross between the worker and its submitter.
    NThread::CMutex& GetJobMutex() { return *m_pJobMutex; }

private:
    std::unique_ptr<NThread::CMutex> const m_pJobMutex;
};
