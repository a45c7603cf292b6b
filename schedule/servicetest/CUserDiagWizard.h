#pragma once
// The user diagnostic (kind 2): one template script copied into a numbered result and run; the
// unit is locked by its busy flag.

#include "schedule/servicetest/CServiceTestWizard.h"

class CUserDiagWizard : public CServiceTestWizard {
public:
    CUserDiagWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config);
};
