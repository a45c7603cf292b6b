#pragma once
// What other parts of the degas-unit subsystem make for a started unit, each filled where it
// is built: the degas controller, the calibration system's share of the start and the unit's
// calibration wizards. An empty seam makes nothing.

#include <functional>
#include <memory>
#include <vector>

class CInstLog;
class CInstrumentDVL;
class CInstrumentSystem412;
class CWizConfMonType;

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
    // The started unit for the calibration system.
    std::function<void(CInstrumentSystem412& system, const std::shared_ptr<CInstrumentDVL>& unit)> giveUnitToCalibration;
    // The calibration wizards' types in menu order (zero, then servo); each gets its own
    // confirm/monitor controller.
    std::function<std::vector<std::unique_ptr<CWizConfMonType>>(CInstrumentSystem412& system)> makeCalibrationWizards;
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
