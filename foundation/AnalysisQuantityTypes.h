/*
 * Gives each measured or entered quantity its own C++ type, so that units, number styles, limits
 * and default follow from the type rather than from the place of use. Every class passes itself to
 * TQuantityType, inherits the base's constructors and declares one static Descriptor, whose values
 * are set in the source file. All hold doubles except UIEquilibrationInterval, which names
 * uint16_t as its value type. A new quantity needs the class here and its descriptor there.
 */
#pragma once
// The quantity types of the analysis framework: sample, tube, conditions, pressure tables,
// report types, and the vacuum level of the units' calibration. Each class binds one constant
// descriptor; the NF_ descriptors belong to no class and format plain values. Limits and
// defaults are internal units (pressures mmHg, lengths angstrom, volumes cm3, times in the
// unit type's internal unit).

#include "foundation/QuantityTypes.h"

#include <cstdint>

// The pattern for the classes below: naming itself as template argument gives each quantity a
// separate base type, even where two descriptors hold equal numbers.
class DAbsPressTolerance : public TQuantityType<DAbsPressTolerance> {
public:
    using TQuantityType::TQuantityType;
    // Static, so the limits and styles can be read without an object of the quantity.
    static const TNumericDesc<double>& Descriptor();
};

class DAlphaS : public TQuantityType<DAlphaS> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Its limits are widened single-precision values, so compare against the descriptor rather than
// against a literal such as 283.15.
class DAmbientTemperature : public TQuantityType<DAmbientTemperature> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DBathTemp : public TQuantityType<DBathTemp> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDFTPoreVolume : public TQuantityType<DDFTPoreVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDFTSurfaceArea : public TQuantityType<DDFTSurfaceArea> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Cannot be zero, as the range starts at 0.001; DDoseIncrement does allow zero.
class DDoseAmount : public TQuantityType<DDoseAmount> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDoseIncrement : public TQuantityType<DDoseIncrement> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Goes down to 0.0001 but not to zero.
class DDVLCalVacuum : public TQuantityType<DDVLCalVacuum> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DEvacPress : public TQuantityType<DEvacPress> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Shares its numbers with DEvacRateMin; choose between them by the unit set.
class DEvacRate : public TQuantityType<DEvacRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DEvacRateMin : public TQuantityType<DEvacRateMin> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DEvacuationTime : public TQuantityType<DEvacuationTime> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DFreespaceVolume : public TQuantityType<DFreespaceVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHeaterRate : public TQuantityType<DHeaterRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHighPressureEquilDelay : public TQuantityType<DHighPressureEquilDelay> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// A reciprocal with zero allowed, so code that inverts it back must handle zero itself.
class DInversePressure : public TQuantityType<DInversePressure> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Has the same limits and default as DInversePressure, but in inverse amount units.
class DInverseVolume : public TQuantityType<DInverseVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DLangmuirTransform : public TQuantityType<DLangmuirTransform> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Holds the logarithm, not the amount: do not pass it where a DVolumeAds is meant.
class DLogVolumeAds : public TQuantityType<DLogVolumeAds> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Its smallest value is 0.01, ten times that of DDoseAmount, and its largest 50 instead of 10.
class DLowPressDose : public TQuantityType<DLowPressDose> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Zero is a valid value, and the default is the maximum of 6.
class DMaxDecants : public TQuantityType<DMaxDecants> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DMaxVolumeInc : public TQuantityType<DMaxVolumeInc> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Starts at 1, so a zero diameter is out of range, whereas DNanoparticleSize starts at zero.
class DMolecularDiameter : public TQuantityType<DMolecularDiameter> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DMonolayerCapacity : public TQuantityType<DMonolayerCapacity> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DNanoparticleSize : public TQuantityType<DNanoparticleSize> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Never below 60 in its internal unit, so zero cannot serve as a marker for no outgassing.
class DOutgasDuration : public TQuantityType<DOutgasDuration> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPoMeasurementInterval : public TQuantityType<DPoMeasurementInterval> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPoreSize : public TQuantityType<DPoreSize> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPoreVolume : public TQuantityType<DPoreVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Reaches down to 0.01, for widths below the limit of 1 that DPoreWidth3 sets.
class DPoreWidth : public TQuantityType<DPoreWidth> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Its descriptor has the same numbers and units as DMolecularDiameter; only the type keeps the two
// apart.
class DPoreWidth3 : public TQuantityType<DPoreWidth3> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPortVolume : public TQuantityType<DPortVolume> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Carries no pressure unit; use DPressureAbs where the value must be shown in a pressure unit.
class DPressure : public TQuantityType<DPressure> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPressureAbs : public TQuantityType<DPressureAbs> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The range for pressures above the 1000 mmHg at which DPressureAbs ends, up to 7500 mmHg.
class DPressureAbsHigh : public TQuantityType<DPressureAbsHigh> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// A relative pressure, so the range ends at 1; the lower limit above zero keeps its logarithm
// finite.
class DPressureAlphaS : public TQuantityType<DPressureAlphaS> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Same limits, default and styles as DVolumeAds, but with the units of UT_GasAmountAdsorbedAbs.
class DQuantityDosed : public TQuantityType<DQuantityDosed> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DRepeatInt : public TQuantityType<DRepeatInt> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DSurfaceArea : public TQuantityType<DSurfaceArea> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// For areas where zero is meaningful: both its lower limit and its default are zero, while
// DSurfaceArea starts at 0.0001 and defaults to 1.
class DSurfaceArea0 : public TQuantityType<DSurfaceArea0> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DSurfaceEnergy : public TQuantityType<DSurfaceEnergy> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Starts at 20, which is also the default, and ends at 400, with no decimals shown.
class DTempCHeaterDegas : public TQuantityType<DTempCHeaterDegas> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DTemperature : public TQuantityType<DTemperature> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Zero is allowed, while the default is 1 and the upper limit 100.
class DThickness : public TQuantityType<DThickness> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DVolumeAds : public TQuantityType<DVolumeAds> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The second template argument replaces double, so a value is a whole number from 1 to 10000, and
// arithmetic with fractions has to happen in another type.
class UIEquilibrationInterval : public TQuantityType<UIEquilibrationInterval, uint16_t> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<uint16_t>& Descriptor();
};

// Descriptors without a class: their users format and check plain values with them.
const TNumericDesc<double>& NF_LnPressure();
// Base 10, unlike the natural logarithm above; the two differ by a factor of about 2.303, so they
// cannot stand in for each other.
const TNumericDesc<double>& NF_LogPressure();
const TNumericDesc<double>& NF_SignedGeneric6();
// Admits negative amounts down to -10000, which DVolumeAds, starting at zero, does not.
const TNumericDesc<double>& NF_SignedVolumeAds();
// Lower limit 0.001 mmHg; a smaller pressure needs the wide variant below, which starts at
// 0.00000001 mmHg.
const TNumericDesc<double>& NF_PrepPressureNarrow();
const TNumericDesc<double>& NF_PrepPressureWide();
