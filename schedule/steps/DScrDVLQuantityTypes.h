#pragma once
// The typed values of the unit's step family: each binds one constant descriptor (unit type,
// limits and default in internal units, entry width and decimals). The servo target and the
// heating-mantle ramp rate come from the Foundation (DServoTarget3, DHeatingMantleRampRate).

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
DRAVELIN_STEP_QUANTITY(DRepeatInt)
DRAVELIN_STEP_QUANTITY(DEvacRate)
DRAVELIN_STEP_QUANTITY(DOutgasDuration)
// Not the degas target (which goes to 450): the steps' mantles stop at 400.
DRAVELIN_STEP_QUANTITY(DTempCHeaterDegas)

#undef DRAVELIN_STEP_QUANTITY
