/*
 * Gives each quantity a C++ class of its own, so values with the same unit, range and default,
 * such as DPressure2 and DMC1000Torr, are still distinct types to overloads and templates.
 * Construction runs from the class to TQuantityType, which calls back the class's static
 * Descriptor() and passes the result on to TFormattedNumeric. A new quantity therefore needs both
 * a class here and a Descriptor() definition in QuantityTypes.cpp; without the definition, code
 * that constructs it does not link.
 */
#pragma once
// The Foundation's quantity types. Each class only binds its own constant descriptor, which
// gives the quantity its type identity; a new value starts at the descriptor's default.
// Limits and defaults are internal units (pressures mmHg, lengths ångström, temperatures in the
// internal unit of the unit type).

#include "foundation/TFormattedNumeric.h"

#include <cstdint>

// Derived passes itself as the template argument, so the base can reach its static Descriptor()
// without a virtual call. Derived is still incomplete when this base is instantiated; that works
// because Derived::Descriptor() is named only inside the constructors, whose bodies are
// instantiated later, when used.
template <class Derived, class T = double>
class TQuantityType : public TFormattedNumeric<T> {
public:
    TQuantityType() : TFormattedNumeric<T>(Derived::Descriptor()) {}
    // Explicit, so a bare number does not silently turn into a quantity; the caller has to name
    // the type.
    explicit TQuantityType(T value) : TFormattedNumeric<T>(Derived::Descriptor(), value) {}
};

// The pattern for the classes below: the using declaration inherits the constructor from a value,
// while the default constructor is generated and calls the base's.
class DActiveGasPctConc : public TQuantityType<DActiveGasPctConc> {
public:
    using TQuantityType::TQuantityType;
    // Has to be public and static, since TQuantityType calls it before any Derived object exists.
    static const TNumericDesc<double>& Descriptor();
};

class DAdsorbateCSArea : public TQuantityType<DAdsorbateCSArea> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DAdsorbateMolWeight : public TQuantityType<DAdsorbateMolWeight> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DBETTransform : public TQuantityType<DBETTransform> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DCalPressure1000Scale : public TQuantityType<DCalPressure1000Scale> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Shares its unit type with DVaporTemperature, which is held to 20 to 43 and shows one decimal;
// this one spans 0 to 1000 in whole numbers.
class DCelsius0 : public TQuantityType<DCelsius0> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DDCF : public TQuantityType<DDCF> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Same unit, range and default as DActiveGasPctConc, with four decimals instead of three.
class DGasMixturePercent : public TQuantityType<DGasMixturePercent> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHardSphereDiameter : public TQuantityType<DHardSphereDiameter> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHeatOfAdsorption : public TQuantityType<DHeatOfAdsorption> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Accepts fractions from 0.1 up; UIRampRate has the same unit type, upper limit and default but
// holds whole numbers from 5.
class DHeatingMantleRampRate : public TQuantityType<DHeatingMantleRampRate> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DKelvin2 : public TQuantityType<DKelvin2> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DLength : public TQuantityType<DLength> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DMC1000Torr : public TQuantityType<DMC1000Torr> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The whole-number form of DMCServoTarget: same unit, limits and default, so 760.4 shows as 760
// here and as 760.4 there.
class DMCServoTarget0 : public TQuantityType<DMCServoTarget0> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DMCServoTarget : public TQuantityType<DMCServoTarget> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DMFCGasConstant : public TQuantityType<DMFCGasConstant> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DManifoldPress : public TQuantityType<DManifoldPress> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DNonIdeality : public TQuantityType<DNonIdeality> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Zero is out of range here, unlike in DPressure0, DPressure2 and DPressure4: the lower limit is
// 0.1.
class DPoPress : public TQuantityType<DPoPress> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// DPressure0, DPressure2 and DPressure4 share unit, limits and default; the digit is the number of
// decimals in the internal unit, so choosing between them changes only the layout.
class DPressure0 : public TQuantityType<DPressure0> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPressure2 : public TQuantityType<DPressure2> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPressure4 : public TQuantityType<DPressure4> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// For pressures past the 1000 limit of DPressure0: whole numbers up to 380000, starting at 760 and
// not at zero.
class DPressureAbsFull : public TQuantityType<DPressureAbsFull> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// A fraction from 0 to 1 in its internal unit, not a percentage: three tenths is 0.3, shown as
// 0.300000000.
class DPressureRel : public TQuantityType<DPressureRel> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DPsatTemperature : public TQuantityType<DPsatTemperature> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Shares the unit type and the lower limit of 1 with DVacSet, but ends at 30 where that one goes
// to 500.
class DDVCalVac : public TQuantityType<DDVCalVac> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DSampleDensity : public TQuantityType<DSampleDensity> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DSampleMass : public TQuantityType<DSampleMass> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DServoTarget3 : public TQuantityType<DServoTarget3> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// Same unit, range and default as DServoTarget3, with one decimal instead of three.
class DServoTarget : public TQuantityType<DServoTarget> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DThermalConductivity : public TQuantityType<DThermalConductivity> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DVacSet : public TQuantityType<DVacSet> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DVaporParamA : public TQuantityType<DVaporParamA> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DVaporParamB : public TQuantityType<DVaporParamB> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The sign belongs to the value: the range is -400 to 0, so -230 is in range and 230 is not.
class DVaporParamC : public TQuantityType<DVaporParamC> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DVaporTemperature : public TQuantityType<DVaporTemperature> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

namespace NRSDefaults {

class DRSBitmapHeight : public TQuantityType<DRSBitmapHeight> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DRSBitmapWidth : public TQuantityType<DRSBitmapWidth> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

} // namespace NRSDefaults

// The DGeneric types have no units and practically no limits; the digit is the number of decimals,
// so 2.5 shows as 2.5 in DGeneric1 and as 2.5000 in DGeneric4.
class DGeneric0 : public TQuantityType<DGeneric0> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DGeneric1 : public TQuantityType<DGeneric1> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DGeneric4 : public TQuantityType<DGeneric4> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DGeneric6 : public TQuantityType<DGeneric6> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

// The three 16-bit quantity types.
class UIRampRate : public TQuantityType<UIRampRate, uint16_t> {
public:
    using TQuantityType::TQuantityType;
    // The value type here has to match the second template argument of the base, which passes this
    // descriptor to TFormattedNumeric<uint16_t>.
    static const TNumericDesc<uint16_t>& Descriptor();
};

// A fraction is lost before the value is stored: UISoakTime(7.9) converts its argument to uint16_t
// and holds 7.
class UISoakTime : public TQuantityType<UISoakTime, uint16_t> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<uint16_t>& Descriptor();
};

// The pass/fail limits of the summary report: plain values on this descriptor, no class.
const TNumericDesc<double>& GetPassFailLimitDesc();
