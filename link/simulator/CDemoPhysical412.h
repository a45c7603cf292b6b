#pragma once
// A simulated degassing unit inside the program: the in-process link, and on its far data link
// the unit's start-up partner, schedule runner, manual channel and operation channel. The PC's
// side runs its ordinary data link and channels over this layer.

#include "link/simulator/CCommPhysicalLocal.h"
#include "link/simulator/CScrCommTransportSim.h"
#include "link/simulator/CSimulateDVLManual.h"
#include "link/simulator/CSimulateDVLOperation.h"
#include "link/simulator/CSimulateStartupArm.h"

#include <memory>

class CDemoPhysical412 : public CCommPhysicalLocal, public CScrSimDVL {
public:
    static constexpr int kScheduleChannel = 28;

    explicit CDemoPhysical412(SimRandom random = {});
    ~CDemoPhysical412() override;

    CSimulateStartupArm& GetStartup() { return *m_pStartup; }
    CScrCommTransportSim& GetRunner() { return *m_pRunner; }
    CSimulateDVLManual& GetManual() { return *m_pManual; }
    CSimulateDVLOperation& GetOperation() { return *m_pOperation; }

protected:
    std::uint8_t* GetSimManualRecord() override { return m_pManual ? m_pManual->GetRecord().data() : nullptr; }
    std::uint8_t* GetSimOperationRecord() override { return m_pOperation ? m_pOperation->GetRecord().data() : nullptr; }

private:
    std::shared_ptr<CSimulateStartupArm> m_pStartup;
    std::shared_ptr<CScrCommTransportSim> m_pRunner;
    std::shared_ptr<CSimulateDVLManual> m_pManual;
    std::shared_ptr<CSimulateDVLOperation> m_pOperation;
};
