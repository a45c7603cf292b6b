#pragma once
// The quantity types of degas conditions and their table rows: each binds one constant
// descriptor (unit type, entry and display styles, limits and default in internal units:
// degrees Celsius, mmHg, minutes). The heating-mantle ramp rate, the 16-bit ramp rate of old
// rows, the soak time and the vacuum level come from the Foundation (DHeatingMantleRampRate,
// UIRampRate, UISoakTime, DVacSet).

#include "foundation/QuantityTypes.h"

class DSoakTemp : public TQuantityType<DSoakTemp> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DZQRampRate : public TQuantityType<DZQRampRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVRampRate : public TQuantityType<DDVRampRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPrepRampRate : public TQuantityType<DPrepRampRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVTempTarget : public TQuantityType<DDVTempTarget> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVEvacRate : public TQuantityType<DDVEvacRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVUnresEvac : public TQuantityType<DDVUnresEvac> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVEvacTime : public TQuantityType<DDVEvacTime> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDVHoldPress : public TQuantityType<DDVHoldPress> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The vacuum set-point in its high-vacuum form (1e-7 to 1000 mmHg, default 0.01): the form of
// every unit without the standard-vacuum feature.
class DVacLevelStd : public TQuantityType<DVacLevelStd> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The vacuum level (thousandths of the pressure unit) that old records stored and one editor
// layout shows in place of the set-point.
class DDVVacSet : public TQuantityType<DDVVacSet> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The vacuum set-point of units with the standard-vacuum feature (0.001 to 1000, default 0.5).
const TNumericDesc<double>& GetStandardVacuumLevelDesc();
