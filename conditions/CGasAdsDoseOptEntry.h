#pragma once
// One dosing rule: from which relative pressure it applies and how the dose is chosen there
// (the entry's dose increment, or governed by its dose parameter).

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstdint>

class CGasAdsDoseOptEntry : public CDataContainer {
public:
    enum EnumDoseType : std::uint16_t {
        DoseByIncrement = 0,
        DoseByParameter = 1,
    };
    static constexpr std::uint8_t kVersion = 2;

    CGasAdsDoseOptEntry() { CGasAdsDoseOptEntry::Reset(); }

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Versions 1 and 2 share the 26-byte body.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    DPressureRel m_startPressure{0.1};
    DDoseIncrement m_doseIncrement;
    double m_doseParameter = 10.0;
    EnumDoseType m_doseType = DoseByIncrement;
};

// Texts 8707, 8749, else 3433.
CStr EnumDoseTypeName(std::uint16_t value);
