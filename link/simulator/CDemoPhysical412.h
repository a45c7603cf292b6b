#pragma once
// A simulated degassing unit. Its four channels (start-up partner, schedule runner, manual and
// operation channels) sit on any data link: CSimulatedUnit puts them on a given one (behind a
// TCP socket, in tests), CDemoPhysical412 on the far end of the in-process link, where the PC's
// side runs its ordinary data link and channels.

#include "link/simulator/CCommPhysicalLocal.h"
#include "link/simulator/CScrCommTransportSim.h"
#include "link/simulator/CSimulateDVLManual.h"
#include "link/simulator/CSimulateDVLOperation.h"
#include "link/simulator/CSimulateStartupArm.h"

#include <memory>

// The four channels of a simulated unit, kept alive together.
struct SSimulatedChannels {
    static constexpr int kScheduleChannel = 28;

    SSimulatedChannels(CCommDataLink* link, CScrStepSim* stepSim, int answerMode, SimRandom random);
    ~SSimulatedChannels();
    SSimulatedChannels(const SSimulatedChannels&) = delete;
    SSimulatedChannels& operator=(const SSimulatedChannels&) = delete;

    std::shared_ptr<CSimulateStartupArm> startup;
    std::shared_ptr<CScrCommTransportSim> runner;
    std::shared_ptr<CSimulateDVLManual> manual;
    std::shared_ptr<CSimulateDVLOperation> operation;
};

// A simulated unit on a given data link; answer mode 0 identifies with request 14, 1 with 16.
class CSimulatedUnit : public CScrSimDVL {
public:
    CSimulatedUnit(CCommDataLink* link, int answerMode, SimRandom random = {});

    CSimulateStartupArm& GetStartup() { return *m_Channels.startup; }
    CScrCommTransportSim& GetRunner() { return *m_Channels.runner; }
    CSimulateDVLManual& GetManual() { return *m_Channels.manual; }
    CSimulateDVLOperation& GetOperation() { return *m_Channels.operation; }

protected:
    std::uint8_t* GetSimManualRecord() override { return m_Channels.manual ? m_Channels.manual->GetRecord().data() : nullptr; }
    std::uint8_t* GetSimOperationRecord() override {
        return m_Channels.operation ? m_Channels.operation->GetRecord().data() : nullptr;
    }

private:
    SSimulatedChannels m_Channels;
};

class CDemoPhysical412 : public CCommPhysicalLocal, public CScrSimDVL {
public:
    static constexpr int kScheduleChannel = SSimulatedChannels::kScheduleChannel;

    explicit CDemoPhysical412(SimRandom random = {});
    ~CDemoPhysical412() override;

    CSimulateStartupArm& GetStartup() { return *m_pChannels->startup; }
    CScrCommTransportSim& GetRunner() { return *m_pChannels->runner; }
    CSimulateDVLManual& GetManual() { return *m_pChannels->manual; }
    CSimulateDVLOperation& GetOperation() { return *m_pChannels->operation; }

protected:
    std::uint8_t* GetSimManualRecord() override {
        return m_pChannels && m_pChannels->manual ? m_pChannels->manual->GetRecord().data() : nullptr;
    }
    std::uint8_t* GetSimOperationRecord() override {
        return m_pChannels && m_pChannels->operation ? m_pChannels->operation->GetRecord().data() : nullptr;
    }

private:
    // Goes before the far data link it is registered with.
    std::unique_ptr<SSimulatedChannels> m_pChannels;
};
