/*
 * Assembles the four channels of a simulated unit on one data link, with the unit itself passed in
 * as the step simulator that the schedule runner calls back.
 */
#include "link/simulator/CDemoPhysical412.h"

SSimulatedChannels::SSimulatedChannels(CCommDataLink* link, CScrStepSim* stepSim, int answerMode, SimRandom random)
    : startup(std::make_shared<CSimulateStartupArm>(link, answerMode)),
      runner(std::make_shared<CScrCommTransportSim>(link, kScheduleChannel, stepSim, random)),
      manual(std::make_shared<CSimulateDVLManual>(link, runner.get())),
      operation(std::make_shared<CSimulateDVLOperation>(link, random)) {}

// The manual channel holds a plain pointer to the runner, so it is let go first.
SSimulatedChannels::~SSimulatedChannels() {
    operation.reset();
    manual.reset();
    runner.reset();
    startup.reset();
}

CSimulatedUnit::CSimulatedUnit(CCommDataLink* link, int answerMode, SimRandom random)
    : m_Channels(link, this, answerMode, std::move(random)) {}

CDemoPhysical412::CDemoPhysical412(SimRandom random)
    : m_pChannels(std::make_unique<SSimulatedChannels>(&GetFarLink(), this, 1, std::move(random))) {}

CDemoPhysical412::~CDemoPhysical412() { m_pChannels.reset(); }
