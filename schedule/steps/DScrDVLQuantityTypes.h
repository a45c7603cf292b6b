#pragma once
// The typed values of the unit's step family: each binds one constant descriptor (unit type,
// limits and default in internal units, entry width and decimals). The servo target and the
// heating-mantle ramp rate come from the Foundation (DServoTarget3, DHeatingMantleRampRate), as do
// the repeat count, evacuation rate, outgas duration and the steps' mantle target (which stops at
// 400, not at the degas target's 450): one definition each for the whole program.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"

#define DRAVELIN_STEP_QUANTITY(Name)                           \
    class Name : public TQuantityType<Name> {                  \
    public:                                                    \
        using TQuantityType::TQuantityType;                    \
        static const TNumericDesc<double>& Descriptor();       \
    };

DRAVELIN_STEP_QUANTITY(DScrDVLTimeMin)
DRAVELIN_STEP_QUANTITY(DScrDVLTimeSec)
DRAVELIN_STEP_QUANTITY(DScrDVLPressSlope)
DRAVELIN_STEP_QUANTITY(DScrDVLTempSlope)
DRAVELIN_STEP_QUANTITY(DScrDVLInterval)
DRAVELIN_STEP_QUANTITY(DScrDVLStablePoints)
DRAVELIN_STEP_QUANTITY(DScrDVLMantleNum)

#undef DRAVELIN_STEP_QUANTITY
