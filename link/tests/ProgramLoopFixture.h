#pragma once
// What the tests that drive the program's own message loop share: the loop pump with a stepped
// clock (`PumpProgramLoop`, from the link's test kit), the routing of the in-process link's
// posted frames as the program's main frame does it, and a simulated unit reached over
// loopback TCP.

#include "link/CCommPhysicalTCP.h"
#include "link/simulator/CCommPhysicalLocal.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/StandInUnit.h"

#include <functional>
#include <memory>
#include <string>

namespace linktest {

// The in-process link posts its frames to the main window as messages 1524 to 1543; a main
// frame hands them back here. False for every other message.
inline bool RouteLocalLinkMessage(unsigned msg, std::intptr_t lParam) {
    if (msg < 1524 || msg > 1543 || lParam == 0) return false;
    CCommPhysicalLocalBase::OnPostedMessage(msg, lParam);
    return true;
}

// A simulated unit behind a stand-in unit's server on the running test's own loopback address,
// and the PC's end of it: a TCP physical layer with its data link, the address assignment
// already sent. Pump the loop until `IsUp()`. `makeUnit` makes the unit on each connection the
// stand-in accepts (a unit that restarts gets a new connection).
class LoopbackSimulatedUnit : public CCommPhysicalTCPNotify {
public:
    using MakeUnit = std::function<std::shared_ptr<CSimulatedUnit>(CCommDataLink&)>;

    explicit LoopbackSimulatedUnit(MakeUnit makeUnit, const std::string& serial = "4711")
        : standIn(UniqueLoopback()), physical(this), link(physical), m_makeUnit(std::move(makeUnit)) {
        standIn.makePeer = [this](CCommDataLink& unitLink) {
            std::shared_ptr<CSimulatedUnit> made = m_makeUnit(unitLink);
            unit = made.get();
            return std::shared_ptr<void>(made);
        };
        physical.SetUnitAddress("AB", serial, standIn.address_, standIn.linkPort, "");
        physical.SendAddressAssignment();
    }
    // A unit with the given answer mode and the simulator's fixed random value.
    static MakeUnit Plain(int answerMode = 0, SimRandom random = {}) {
        return [answerMode, random](CCommDataLink& unitLink) {
            return std::make_shared<CSimulatedUnit>(&unitLink, answerMode, random);
        };
    }

    bool IsUp() const { return connected > 0 && unit != nullptr; }

    void OnLinkConnected(CCommPhysicalTCP*) override { ++connected; }
    void OnLinkError(CCommPhysicalTCP*, int) override {}
    void OnLinkClosed(CCommPhysicalTCP*) override {}

    StandInUnit standIn;
    CSimulatedUnit* unit = nullptr;  // the unit on the latest connection
    int connected = 0;
    CCommPhysicalTCP physical;
    CCommDataLink link;

private:
    MakeUnit m_makeUnit;
};

} // namespace linktest
