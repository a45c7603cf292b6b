/*
 * Delays reading the saved state until the derived constructor's body runs.
 */
#include "schedule/servicetest/CUserDiagWizard.h"

CUserDiagWizard::CUserDiagWizard(int kind, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config)
    : CServiceTestWizard(kind, transport, std::move(config), false) {
    Init();
}
