#pragma once
// One saturation-pressure reading of an analysis: Po (mmHg) and the elapsed time in whole
// minutes. Stream form, no version byte: the Po as an 8-byte double, the minutes in 2 bytes.

#include "foundation/CBaseDataContainer.h"

#include <cstdint>

class PoPoint : public CBaseDataContainer {
public:
    PoPoint() = default;
    PoPoint(double po, std::uint16_t minutes) : m_Po(po), m_Minutes(minutes) {}

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    double m_Po = 0.0;
    std::uint16_t m_Minutes = 0;
};
