#pragma once
// Whether an analysis temperature can stand in a method's formula. A temperature at or below
// 0 K, not a number, or past any the conditions take (a damaged record, or collected data
// without a temperature source answering 0) would be carried into energies, widths and heats
// that no sample has: such a temperature is refused as the method's invalid input.

#include "foundation/AnalysisQuantityTypes.h"

inline bool IsUsableAnalysisTemperature(double kelvin) {
    return kelvin > 0.0 && kelvin <= DBathTemp::Descriptor().upperLimit;
}
