#pragma once
// One fixed pore size of the pore-distribution reports' tabular listing (angstrom). On a
// stream: the version byte and the 8-byte value.

#include "foundation/CDataContainer.h"

class CFixedPoreData : public CDataContainer {
public:
    CFixedPoreData() = default;
    explicit CFixedPoreData(double value) : m_Value(value) {}

    void Reset() override { m_Value = 0.0; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    double m_Value = 0.0;
};

// The member table (the value, six significant digits); a second call keeps the first
// registration.
void FixedPoreDataDescriptors();
