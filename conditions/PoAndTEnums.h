#pragma once
// How an analysis obtains its saturation pressure Po and its analysis temperature; both stored
// as 16-bit values in the Po and T sections.

#include <cstdint>

enum PoEnum : std::uint16_t {
    PoEntered = 0,
    PoMeasuredAtInterval = 1,
    PoFromPsatTube = 2,
    PoMeasured3 = 3,
    PoMeasured4 = 4,
    PoMeasured5 = 5,
    PoMeasuredAdjusted = 6,
    PoFromBathTemperature = 7,
    PoMeasured8 = 8,
};

enum TempEnum : std::uint16_t {
    TempEntered = 0,    // the entered bath temperature
    TempFromPo = 1,     // from Po through the gas's saturation-pressure relation
};
