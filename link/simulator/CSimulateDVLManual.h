#pragma once
// The simulated unit's manual channel: answers each poll with its 192-byte manual record and
// hands each manual command (a one-record step script) to the schedule runner's walk.

#include "link/CComDVLManFE.h"
#include "link/simulator/CScrCommTransportSim.h"

#include <cstdint>

class CSimulateDVLManual : public CComDVLManDemoBase {
public:
    CSimulateDVLManual(CCommDataLink* dataLink, CScrCommTransportSim* runner);

    Record& GetRecord() { return m_Record; }

    void OnRequestStatus() override;
    void OnStepScript(std::uint32_t length, const std::uint8_t* bytes) override;

private:
    Record m_Record{};
    CScrCommTransportSim* m_pRunner;
};

// The degassing unit's step simulator: plays the manual commands and the calibration steps on
// the simulated manual record and operation record. Product record types 0 to 15 go to
// ExecuteStepType.
class CScrSimDVL : public CScrStepSim {
public:
    void ExecuteRecord(CScrCommTransportSim& runner, std::uint32_t type, std::uint32_t length,
                       const std::uint8_t* payload) override;
    virtual void ExecuteStepType(std::uint32_t type, std::uint32_t length, const std::uint8_t* payload);

protected:
    // The state the steps act on; none until the unit's channels exist.
    virtual std::uint8_t* GetSimManualRecord() { return nullptr; }
    virtual std::uint8_t* GetSimOperationRecord() { return nullptr; }
};
