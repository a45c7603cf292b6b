/*
 * Answers the degas-conditions editor's questions about units by asking start-up type 1 afresh on
 * each call, so no system or controller pointer is kept here. The list covers units 0 to 3, and
 * the port conditions go by the same unit numbers.
 */
#include "degas/runs/DegasRunsLookup.h"

#include "degas/CInstrumentSystem412.h"
#include "degas/editors/DegasUnitLookup.h"
#include "degas/runs/CDegasSystem412.h"
#include "instrument/CInitStartupType.h"

namespace {

constexpr int kRunsLookupStartupType = 1;
constexpr int kRunsLookupUnits = 4;

CDegasSystem412* RunsLookupController(int unit) {
    auto* system = dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(kRunsLookupStartupType).GetSystem(unit));
    return system ? system->GetDegasSystem() : nullptr;
}

class CDegasRunsLookup : public CDegasUnitLookup {
public:
    std::vector<int> GetUnitsWithSystem() const override {
        // Having a system of whatever type is enough to be listed, while the conditions below need
        // a CInstrumentSystem412; a listed unit can still yield null.
        std::vector<int> units;
        for (int i = 0; i < kRunsLookupUnits; ++i)
            if (GetInitStartupType(kRunsLookupStartupType).GetSystem(i)) units.push_back(i);
        return units;
    }
    std::shared_ptr<CDegasCond> GetPortConditions(int unit, int port) const override {
        CDegasSystem412* controller = RunsLookupController(unit);
        return controller ? controller->GetQuickStartConditions(port) : nullptr;
    }
};

} // namespace

void InstallDegasRunsLookup() { InstallDegasUnitLookup(std::make_shared<CDegasRunsLookup>()); }
