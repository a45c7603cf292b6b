#pragma once
// One font record of the report style: face, size in hundredths of an inch, angle, colour and
// the weight and decoration flags the report windows build the font from.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>

namespace NRSDefaults {

struct SSingleFontData : public CDataContainer {
    SSingleFontData() { ResetToDefaults(); }

    void Reset() override { ResetToDefaults(); }
    void ResetToDefaults();
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr face;
    std::int32_t size = 13;
    std::int32_t further = 0;  // kept in the file only
    std::int32_t angle = 0;    // tenths of a degree
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t bold = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t furtherA = 1;  // kept in the file only
    std::uint8_t furtherB = 0;
};

} // namespace NRSDefaults
