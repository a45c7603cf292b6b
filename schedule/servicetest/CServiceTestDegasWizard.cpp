/*
 * Passes false to the base constructor and calls Init() once the base stands.
 */
#include "schedule/servicetest/CServiceTestDegasWizard.h"

CServiceTestDegasWizard::CServiceTestDegasWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config)
    : CServiceTestWizard(kind, transport, std::move(config), false) {
    Init();
}
