#pragma once
// Volumes of a sample tube and of the system around it (cm3): 4 decimals, 0 to 9999, default 1.

#include "foundation/QuantityTypes.h"

class DSampleTubeVolume : public TQuantityType<DSampleTubeVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};
