#pragma once
// What other parts of the degas-unit subsystem make for a started unit, filled where they are
// built: the degas controller. An empty seam makes nothing.

#include <functional>
#include <memory>

class CInstLog;
class CInstrumentDVL;
class CInstrumentSystem412;

// The unit's degas controller as the instrument system keeps it.
class CUnitDegasControllerBase {
public:
    virtual ~CUnitDegasControllerBase() = default;
};

struct SUnitRunTimeSeams {
    // Made first when the unit has started (the system, the unit, the unit's event log).
    std::function<std::unique_ptr<CUnitDegasControllerBase>(CInstrumentSystem412& system,
                                                            const std::shared_ptr<CInstrumentDVL>& unit,
                                                            const std::shared_ptr<CInstLog>& log)>
        makeDegasController;
};

SUnitRunTimeSeams& UnitRunTimeSeams();

// Tests fill the seams for their scope and leave them as they were.
class ScopedUnitRunTimeSeams {
public:
    ScopedUnitRunTimeSeams() : saved_(UnitRunTimeSeams()) {}
    ~ScopedUnitRunTimeSeams() { UnitRunTimeSeams() = saved_; }
    ScopedUnitRunTimeSeams(const ScopedUnitRunTimeSeams&) = delete;
    ScopedUnitRunTimeSeams& operator=(const ScopedUnitRunTimeSeams&) = delete;

private:
    SUnitRunTimeSeams saved_;
};
