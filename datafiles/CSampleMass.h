#pragma once
// The mass part of a sample's information: typed net mass, or tare and gross weights, and the
// sample density. The record does not hold gross = tare + net; the mass editor keeps it.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstdint>

class CSampleMass : public CDataContainer {
public:
    enum EMassType : std::int32_t { Direct = 0, TareAndGross = 1 };

    CSampleMass() = default;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    EMassType massType = Direct;
    DSampleMass sampleMass;
    DSampleMass tareMass;
    DSampleMass grossMass;
    DSampleDensity density;
};

// The name of a mass type; the no-value text for any other number.
CStr MassTypeText(const CSampleMass::EMassType& type);
