#pragma once
// What the conditions editor asks of the running degas units: which configured units have an
// instrument system, and the conditions a unit's degas controller keeps for a port. The unit
// subsystem installs the answers at start-up; without them no unit is offered.

#include <memory>
#include <vector>

class CDegasCond;

class CDegasUnitLookup {
public:
    virtual ~CDegasUnitLookup() = default;
    // Indexes (0-based) of the configured units whose instrument system exists, in order.
    virtual std::vector<int> GetUnitsWithSystem() const = 0;
    // The conditions unit `unit` keeps for port 0 to 5; null without a unit, controller or port.
    virtual std::shared_ptr<CDegasCond> GetPortConditions(int unit, int port) const = 0;
};

// The installed lookup, null when none.
CDegasUnitLookup* GetDegasUnitLookup();
void InstallDegasUnitLookup(std::shared_ptr<CDegasUnitLookup> lookup);

// Another lookup (or none) while it lives.
class ScopedDegasUnitLookup {
public:
    explicit ScopedDegasUnitLookup(std::shared_ptr<CDegasUnitLookup> lookup);
    ~ScopedDegasUnitLookup();
    ScopedDegasUnitLookup(const ScopedDegasUnitLookup&) = delete;
    ScopedDegasUnitLookup& operator=(const ScopedDegasUnitLookup&) = delete;

private:
    std::shared_ptr<CDegasUnitLookup> m_previous;
};
