#pragma once
// Whether an analysis temperature can stand in a method's formula: one the analysis conditions'
// bath-temperature field can hold, 0 to 999 K to its three decimals. At or below 0 K, not a
// number, past the field's upper limit (a damaged record), or so near 0 K that the field shows
// its lower limit (0.000 K, as collected data without a temperature source answer), it would be
// carried into energies, widths and heats that no sample has: such a temperature is refused as
// the method's invalid input.

#include "foundation/AnalysisQuantityTypes.h"

#include <cmath>

inline bool IsUsableAnalysisTemperature(double kelvin) {
    const TNumericDesc<double>& field = DBathTemp::Descriptor();
    // Half the field's last decimal: anything below it reads as the lower limit.
    const double shownAboveLower = field.lowerLimit + 0.5 * std::pow(10.0, -field.format.textStyle.decimals);
    return kelvin >= shownAboveLower && kelvin <= field.upperLimit;
}
