#pragma once
// Everything the program knows about one analysis gas, as one plain record: names, manifold
// pressure, non-ideality correction, molecular constants, saturation pressure against
// temperature, the vapour-pressure relation, mass-spectrometer fragments, dosing mode and the
// components of a two-gas mixture. Pressures in mmHg, temperatures in K.
//
// Its binary form (the body of an adsorptive section) is written at version 15; every version
// from 1 on is read by ReadAdsorptiveRecord.

#include "adsorptive/CCompressibilityDataContainer.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CPsatVsTDC.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

#include <cstdint>
#include <iosfwd>

class CSubsetOptions;

enum EDosingMode : std::uint16_t {
    DOSING_MODE_0 = 0,
    DOSING_MODE_1 = 1,
    DOSING_MODE_2 = 2,
    DOSING_MODE_3 = 3,  // vapour dosing: uses VaporTemperature and VaporDosingOption
    DOSING_MODE_4 = 4,
};

struct SAdsorptiveData {
    static constexpr std::uint8_t kVersion = 15;
    static constexpr std::uint32_t kMassSpecFactorCount = 5;
    static constexpr double kDefaultHardSphereDiameter = 3.86;

    // Every member at its type's default (HardSphereDiameter 0, no factors); Reset gives the
    // record's own defaults.
    SAdsorptiveData() = default;
    SAdsorptiveData(const SAdsorptiveData& other) = default;
    SAdsorptiveData& operator=(const SAdsorptiveData& other) = default;

    // The record's defaults; the mass-spectrometer list keeps its entries.
    void Reset();
    // Five zeros, keeping the buffer when it is large enough.
    void ResetMassSpecFactors();

    CStr Name;
    CStr SecondName;
    std::uint16_t DosingMode = DOSING_MODE_0;
    TFormattedNumeric<double> ManifoldPressure = DManifoldPress();
    std::uint16_t NoSaturationPressure = 0;
    TFormattedNumeric<double> NonIdeality = DNonIdeality();
    TFormattedNumeric<double> DensityConversionFactor = DDCF();
    double HardSphereDiameter = 0;
    TFormattedNumeric<double> CrossSectionalArea = DAdsorbateCSArea();
    TFormattedNumeric<double> MolecularWeight = DAdsorbateMolWeight();
    TFormattedNumeric<double> MFCGasConstant = DMFCGasConstant();
    CPsatVsTDC PsatVsT;
    CStr CompressibilityFile;
    std::uint16_t CompressibilityCorrection = 0;  // 0 compressibility data, 1 non-ideality factor
    std::uint16_t VaporPressureRelation = 0;      // 1: A, B, C over the temperature range
    TFormattedNumeric<double> VaporParamA = DVaporParamA();
    TFormattedNumeric<double> VaporParamB = DVaporParamB();
    TFormattedNumeric<double> VaporParamC = DVaporParamC();
    TFormattedNumeric<double> VaporRangeLow = DKelvin2();
    TFormattedNumeric<double> VaporRangeHigh = DKelvin2();
    CMassSpecList MassSpecList;
    CNumVector<double> MassSpecFactors;
    CCompressibilityDataContainer Compressibility;
    std::uint16_t DosingOption1 = 0;
    std::uint16_t DosingOption2 = 0;
    std::uint16_t VaporDosingOption = 0;
    TFormattedNumeric<double> VaporTemperature = DVaporTemperature();
    TFormattedNumeric<double> ThermalConductivity = DThermalConductivity();
    std::uint16_t IsMixture = 0;
    TFormattedNumeric<double> ActiveGasConcentration = DActiveGasPctConc();
    CStr MixtureBalanceGas;
    CStr MixtureActiveGas;
};

// Feature ids an adsorptive record's reader and reset consult.
namespace adsorptivefeature {
constexpr std::int32_t kCompressibilityData = 8199;
constexpr std::int32_t kDosingMode1 = 8200;
constexpr std::int32_t kDosingModes1And2 = 8201;
constexpr std::int32_t kNonIdealityFactor = 8209;
constexpr std::int32_t kHighManifoldPressure = 8210;
constexpr std::int32_t kVaporDosingOption = 8215;
} // namespace adsorptivefeature

// The body of `version` (1 to 15) into `data`, repaired as `features` say; members the version
// does not carry keep their values. Answers the stream's good state; a failed read leaves
// `data` as far as it got.
bool ReadAdsorptiveRecord(std::istream& in, std::uint8_t version, const CSubsetOptions& features, SAdsorptiveData& data);
// The version-15 body.
bool WriteAdsorptiveRecord(std::ostream& out, const SAdsorptiveData& data);
