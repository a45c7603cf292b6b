#pragma once
// The values of an evacuate or backfill run: evacuation rate, unrestricted-evacuation pressure
// and vacuum level (evacuate), the servo target and the backfill gas's name (backfill).

#include "degas/DegasQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

namespace NEvacBackfill {

class CCond : public CDataContainer {
public:
    CCond();

    // The descriptors' defaults and the gas "N2".
    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    // Version 1 holds the four values only; the gas name is then kept.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    TFormattedNumeric<double> m_evacRate = DDVEvacRate();
    TFormattedNumeric<double> m_unresEvac = DDVUnresEvac();
    TFormattedNumeric<double> m_vacLevel = DVacLevelStd();
    TFormattedNumeric<double> m_servoTarget = DMCServoTarget0();
    CStr m_gasName;
};

} // namespace NEvacBackfill
