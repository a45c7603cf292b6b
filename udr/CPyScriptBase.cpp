/*
 * Gives each job a mutex of its own that lives as long as the job.
 */
#include "udr/CPyScriptBase.h"

CPyScriptBase::CPyScriptBase() : m_pJobMutex(std::make_unique<NThread::CMutex>()) {}

CPyScriptBase::~CPyScriptBase() = default;
