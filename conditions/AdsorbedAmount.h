#pragma once
// Free gas and amount adsorbed in a volumetric measurement. Units: pressures P in mmHg,
// quantities n in cm3 STP, free spaces Vw (warm) and Vc (cold) such that V P / 760 is a
// quantity of gas, temperatures in K (Tw ambient, Ta analysis), the non-ideality factor alpha
// per mmHg, the sample mass m in g. 273.15 is the single-precision value 273.1499938964844.

#include "foundation/CNumVector.h"

#include <cstdint>

class CFreeSpace;
class CGasCompressibilityBase;
class CPoInfo;
class CTemperatureInfo;

// The part of the cold free space held at Ta, from the free spaces at two temperatures:
// (Vc - Vw) / (1 - Ta/Tw), kept between 0 and Vc; Vc when Ta and Tw agree within 1e-6 K.
double ColdZoneVolume(double warm, double cold, double ambientTemperature, double analysisTemperature);

// The quantity of gas in V at (P, T) with the model's Z (1 where the model has none).
double GasQuantityAtPVT(double pressure, double volume, double temperature, const CGasCompressibilityBase& model);

double SubtractFreeGas(double quantity, double volume, double pressure, double alpha);
double AddFreeGas(double quantity, double volume, double pressure, double alpha);

// The free gas of the tube with non-ideality alpha. w and v (v the free-space factor) act only
// at analysis temperatures of 170 K or below.
double FreeGasNonIdeal(double warm, double cold, double pressure, double analysisTemperature, double alpha,
                       double w, double v);
double AddFreeGasNonIdeal(double quantity, double warm, double cold, double pressure, double analysisTemperature,
                          double alpha, double w, double v);
double SubtractFreeGasNonIdeal(double quantity, double warm, double cold, double pressure,
                               double analysisTemperature, double alpha, double w, double v);

// The free gas of the tube with the model's Z at the warm and at the analysis temperature.
double FreeGasCompressibility(double warm, double cold, double pressure, double ambientTemperature,
                              double analysisTemperature, const CGasCompressibilityBase& model);
double AddFreeGasCompressibility(double quantity, double warm, double cold, double pressure, double ambientTemperature,
                                 double analysisTemperature, const CGasCompressibilityBase& model);
// Less the free gas, then less the gas that the adsorbed amount displaces, `displaced` (cm3 of
// liquid per mole) at Ta; no displacement where the model has no Z at Ta or Ta is not above 0.
double SubtractFreeGasCompressibility(double quantity, double warm, double cold, double pressure,
                                      double ambientTemperature, double analysisTemperature,
                                      const CGasCompressibilityBase& model, double displaced);

// The pressure at the cold end of a tube of diameter `tube` whose warm end reads P, for a gas
// of molecular diameter `molecule`; the factor (cold over warm, from sqrt(Ta/Tw) at low
// pressure to 1 at high pressure) goes to `factor` when given. P, Ta or Tw not above 0: 1.
double ThermalTranspirationFactor(double pressure, double tube, double molecule, double analysisTemperature,
                                  double ambientTemperature, double* factor = nullptr);

// Vector forms. Each sizes `out` to its first input and zeroes it before filling it, so a point
// left out keeps 0. Points past the end of a shorter second input are left out.

// P_i / Po(t_i). False at the first point without a Po above 0 (or without a time), leaving
// the rest 0; true for an empty input.
bool ToRelativePressures(CNumVector<double>& out, const CNumVector<double>& pressures,
                         const CNumVector<std::uint32_t>& times, const CPoInfo& po);
bool ToAbsolutePressures(CNumVector<double>& out, const CNumVector<double>& relativePressures,
                         const CNumVector<std::uint32_t>& times, const CPoInfo& po);

// Ideal-gas amounts adsorbed per gram over the cold free space (port volume included); answer
// the number of points.
std::uint32_t AdsorbedFromDosed(CNumVector<double>& out, const CNumVector<double>& dosed,
                                const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                                double alpha);
void DosedFromAdsorbed(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                       const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                       double alpha);

// Cold-end pressures while each point's factor stays below `limit`; the first point whose
// factor reaches it, and every point after it, keep their readings.
void CorrectThermalTranspiration(CNumVector<double>& out, const CNumVector<double>& pressures, double tube,
                                 double molecule, const CTemperatureInfo& temperatures, double limit);

// With non-ideality alpha and the low-temperature coefficients w and the model's factor.
std::uint32_t AdsorbedFromDosedNonIdeal(CNumVector<double>& out, const CNumVector<double>& dosed,
                                        const CNumVector<double>& pressures, double mass,
                                        const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                                        double alpha, double w);
void DosedFromAdsorbedNonIdeal(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                               const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                               const CTemperatureInfo& temperatures, double alpha, double w);

// With the model's Z. The warm side is taken at the ambient temperature until the model has no
// Z there for a point's pressure; from that point on at the analysis temperature.
std::uint32_t AdsorbedFromDosedCompressibility(CNumVector<double>& out, const CNumVector<double>& dosed,
                                               const CNumVector<double>& pressures, double mass,
                                               const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                                               const CGasCompressibilityBase& model, double displaced);
void DosedFromAdsorbedCompressibility(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                                      const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                                      const CTemperatureInfo& temperatures, const CGasCompressibilityBase& model);
