#pragma once
// The service test with degassing (kind 1): locks the unit by its kind-1 busy state.

#include "schedule/servicetest/CServiceTestWizard.h"

class CServiceTestDegasWizard : public CServiceTestWizard {
public:
    CServiceTestDegasWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config);
};
