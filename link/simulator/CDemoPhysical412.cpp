#include "link/simulator/CDemoPhysical412.h"

CDemoPhysical412::CDemoPhysical412(SimRandom random) {
    CCommDataLink* far = &GetFarLink();
    m_pStartup = std::make_shared<CSimulateStartupArm>(far, 1);
    m_pRunner = std::make_shared<CScrCommTransportSim>(far, kScheduleChannel, this, random);
    m_pManual = std::make_shared<CSimulateDVLManual>(far, m_pRunner.get());
    m_pOperation = std::make_shared<CSimulateDVLOperation>(far, random);
}

// The channels go before the far data link they are registered with.
CDemoPhysical412::~CDemoPhysical412() {
    m_pOperation.reset();
    m_pManual.reset();
    m_pRunner.reset();
    m_pStartup.reset();
}
