/*
 * Converts between the gas dosed into a sample tube and the amount adsorbed per gram, and corrects
 * pressures for Po and for thermal transpiration. The scalar functions work out the free gas of
 * the tube in three ways: with a linear factor alpha, with alpha and low-temperature coefficients,
 * or with a compressibility model's Z. The vector functions fetch free spaces and temperatures
 * before their loop and run a scalar function over the paired points. Towards adsorbed amounts
 * they subtract free gas and then divide by mass; on the way back they multiply by mass and then
 * add it. Nothing is kept between calls.
 */
#include "conditions/AdsorbedAmount.h"

#include "conditions/CFreeSpace.h"
#include "conditions/CPoInfo.h"
#include "conditions/CTemperatureInfo.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "foundation/MolarVolume.h"

#include <algorithm>
#include <cmath>

namespace {

// The cast keeps the single-precision constant; a plain 273.15 would shift GasQuantityAtPVT by
// about 2 parts in 100 million.
constexpr double kIcePoint = static_cast<double>(273.15f);
constexpr double kMmHgPerAtmosphere = 760.0;
constexpr double kMolarVolume = kMolarVolumeSTP;
// Takes the place of the ambient temperature in FreeGasNonIdeal, which is given no measured one.
constexpr double kReferenceAmbient = 298.0;
// Below this analysis temperature the low-temperature coefficients of the free gas apply.
constexpr double kLowTemperatureLimit = 170.0;

// Z at (P, T), 1 where the model has none.
double ZOrOne(const CGasCompressibilityBase& model, double pressure, double temperature)
{
    // The test turns a NaN into 1 as well, so callers can divide by the result without a check of
    // their own.
    const double z = model.EvaluateBelowSaturation(pressure, temperature);
    return z > 0.0 ? z : 1.0;
}

// `out` is cleared before the inputs are read, so a vector function must not be given the same
// vector as input and output: the input would read as zeros.
void Prepare(CNumVector<double>& out, std::uint32_t count)
{
    out.Resize(count);
    out.Fill(0.0);
}

// Scale each pressure by the Po at its time: divide (toRelative) or multiply.
bool ScaleByPo(CNumVector<double>& out, const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
               const CPoInfo& po, bool toRelative)
{
    Prepare(out, values.GetCount());
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
        if (i >= times.GetCount()) return false;
        const double p0 = po.GetPoAt(times[i]);
        // Written as a negation so that a NaN Po stops the conversion too, not just a zero or
        // negative one.
        if (!(p0 > 0.0)) return false;
        out[i] = toRelative ? values[i] / p0 : values[i] * p0;
    }
    return true;
}

// The shorter length keeps both indexes in range: with 5 doses and 3 pressures the loops handle 3
// points.
std::uint32_t Paired(const CNumVector<double>& first, const CNumVector<double>& second)
{
    return std::min(first.GetCount(), second.GetCount());
}

} // namespace

// Solves Vw = (Vc - e) + e Ta/Tw for e. With warm 30, cold 90, Tw 300 and Ta 75 the result is 60 /
// 0.75 = 80. Warm 10 would give 106.7 and is cut to 90; warm 100 gives a negative value and
// answers 0.
double ColdZoneVolume(double warm, double cold, double ambientTemperature, double analysisTemperature)
{
    // Equal temperatures would make the divisor below 0.
    if (std::fabs(analysisTemperature - ambientTemperature) < 1e-6) return cold;
    double f = (cold - warm) / (1.0 - analysisTemperature / ambientTemperature);
    if (!(f <= cold)) f = cold;
    return f < 0.0 ? 0.0 : f;
}

// The gas law reduced to 273.15 K and 760 mmHg: with Z 1, a volume of 100 at 760 mmHg and 546.3 K
// holds about 50. The temperature must not be 0.
double GasQuantityAtPVT(double pressure, double volume, double temperature, const CGasCompressibilityBase& model)
{
    return pressure * volume / (ZOrOne(model, pressure, temperature) * temperature) * kIcePoint / kMmHgPerAtmosphere;
}

// Splits the cold free space in two: the part e is divided by Z at the analysis temperature, the
// remainder by Z at the warm side. With cold 90, e 80, pressure 760, a warm Z of 1 and a cold Z of
// 0.95 this gives 10 + 84.21 = 94.21.
double FreeGasCompressibility(double warm, double cold, double pressure, double ambientTemperature,
                              double analysisTemperature, const CGasCompressibilityBase& model)
{
    const double e = ColdZoneVolume(warm, cold, ambientTemperature, analysisTemperature);
    const double zw = ZOrOne(model, pressure, ambientTemperature);
    const double za = ZOrOne(model, pressure, analysisTemperature);
    // The two ice-point factors cancel on paper, but regrouping them can change the last bits of
    // the result.
    return ((cold - e) / zw + e / za) * (pressure / kIcePoint) * kIcePoint / kMmHgPerAtmosphere;
}

double AddFreeGasCompressibility(double quantity, double warm, double cold, double pressure, double ambientTemperature,
                                 double analysisTemperature, const CGasCompressibilityBase& model)
{
    return quantity + FreeGasCompressibility(warm, cold, pressure, ambientTemperature, analysisTemperature, model);
}

// The displaced gas is proportional to the final amount n itself, q = n (1 - d), so the code
// divides by 1 - d instead of adding a term. With Z 1, Ta 273.15 K and pressure 760, d is
// displaced / kMolarVolume; a d of 0.01 turns a q of 99 into 100.
double SubtractFreeGasCompressibility(double quantity, double warm, double cold, double pressure,
                                      double ambientTemperature, double analysisTemperature,
                                      const CGasCompressibilityBase& model, double displaced)
{
    const double q =
        quantity - FreeGasCompressibility(warm, cold, pressure, ambientTemperature, analysisTemperature, model);
    // Asks the model directly and not through ZOrOne, because a missing Z must skip the
    // displacement, not count as 1.
    const double z = model.EvaluateBelowSaturation(pressure, analysisTemperature);
    if (!(z > 0.0) || !(analysisTemperature > 0.0)) return q;
    return q / (1.0 - pressure * displaced * kIcePoint / (z * kMolarVolume * analysisTemperature * kMmHgPerAtmosphere));
}

// Alpha enlarges the free gas in proportion to the pressure: for volume 20, pressure 380 and alpha
// 0.0001 it is 1.038 * 10 = 10.38, so a quantity of 50 leaves 39.62.
double SubtractFreeGas(double quantity, double volume, double pressure, double alpha)
{
    return quantity - (1.0 + alpha * pressure) * volume * pressure / kMmHgPerAtmosphere;
}

// Mirror of SubtractFreeGas; change both together, or a round trip no longer returns its input.
double AddFreeGas(double quantity, double volume, double pressure, double alpha)
{
    return quantity + (1.0 + alpha * pressure) * volume * pressure / kMmHgPerAtmosphere;
}

// With warm 30, cold 90, Ta 74.5, pressure 760, alpha 0.0001 and w and v 0, Ta is a quarter of
// 298, so e is 80 and the result is 80 * 760 * 0.0001 + 90 = 96.08.
double FreeGasNonIdeal(double warm, double cold, double pressure, double analysisTemperature, double alpha,
                       double w, double v)
{
    const double e = ColdZoneVolume(warm, cold, kReferenceAmbient, analysisTemperature);
    // Exactly 170 K still uses the coefficients. Above it only the alpha term alters the cold free
    // space.
    if (analysisTemperature > kLowTemperatureLimit) w = v = 0.0;
    return (e * pressure * alpha * (1.0 - w) + (cold - e * v)) * (pressure / kIcePoint) * kIcePoint
           / kMmHgPerAtmosphere;
}

double AddFreeGasNonIdeal(double quantity, double warm, double cold, double pressure, double analysisTemperature,
                          double alpha, double w, double v)
{
    return quantity + FreeGasNonIdeal(warm, cold, pressure, analysisTemperature, alpha, w, v);
}

double SubtractFreeGasNonIdeal(double quantity, double warm, double cold, double pressure,
                               double analysisTemperature, double alpha, double w, double v)
{
    return quantity - FreeGasNonIdeal(warm, cold, pressure, analysisTemperature, alpha, w, v);
}

// The factor climbs from s towards 1 as x grows with pressure and tube width. For Ta 75 and Tw
// 300, s is 0.5: x = 0 gives 0.5, and x = 1 gives 1 - 0.5 / 1.445 = 0.654.
double ThermalTranspirationFactor(double pressure, double tube, double molecule, double analysisTemperature,
                                  double ambientTemperature, double* factor)
{
    double f = 1.0;
    if (pressure > 0.0 && analysisTemperature > 0.0 && ambientTemperature > 0.0) {
        const double x = molecule * molecule * pressure * tube * 1000.0
                         / (((analysisTemperature + ambientTemperature) * 0.5) * 2.33);
        const double s = std::sqrt(analysisTemperature / ambientTemperature);
        f = 1.0 - (1.0 - s) / ((2.5 * x + 1.0) / (2.0 * x + 1.0) + 0.033 * x * x + 0.245 * x);
    }
    if (factor) *factor = f;
    return f * pressure;
}

bool ToRelativePressures(CNumVector<double>& out, const CNumVector<double>& pressures,
                         const CNumVector<std::uint32_t>& times, const CPoInfo& po)
{
    return ScaleByPo(out, pressures, times, po, true);
}

bool ToAbsolutePressures(CNumVector<double>& out, const CNumVector<double>& relativePressures,
                         const CNumVector<std::uint32_t>& times, const CPoInfo& po)
{
    return ScaleByPo(out, relativePressures, times, po, false);
}

// Answers the size of `dosed` even when fewer pressures leave zeros at the end. The free gas
// belongs to the whole tube, so it comes off before the division by mass, which must not be 0.
std::uint32_t AdsorbedFromDosed(CNumVector<double>& out, const CNumVector<double>& dosed,
                                const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                                double alpha)
{
    Prepare(out, dosed.GetCount());
    const double cold = freeSpace.GetColdFreeSpace(true);
    for (std::uint32_t i = 0; i < Paired(dosed, pressures); ++i)
        out[i] = SubtractFreeGas(dosed[i], cold, pressures[i], alpha) / mass;
    return out.GetCount();
}

// The mass is applied first because AddFreeGas expects the quantity of the whole sample.
void DosedFromAdsorbed(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                       const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace, double alpha)
{
    Prepare(out, adsorbed.GetCount());
    const double cold = freeSpace.GetColdFreeSpace(true);
    for (std::uint32_t i = 0; i < Paired(adsorbed, pressures); ++i)
        out[i] = AddFreeGas(adsorbed[i] * mass, cold, pressures[i], alpha);
}

void CorrectThermalTranspiration(CNumVector<double>& out, const CNumVector<double>& pressures, double tube,
                                 double molecule, const CTemperatureInfo& temperatures, double limit)
{
    Prepare(out, pressures.GetCount());
    const double ta = temperatures.GetAnalysisTemperature();
    const double tw = temperatures.GetAmbientTemperature();
    // A latch that is never set back: with a limit of 0.98, factors of 0.7, 0.99 and 0.9 leave
    // only the first point corrected.
    bool correcting = true;
    for (std::uint32_t i = 0; i < pressures.GetCount(); ++i) {
        out[i] = pressures[i];
        if (!correcting) continue;
        double factor = 0.0;
        const double corrected = ThermalTranspirationFactor(pressures[i], tube, molecule, ta, tw, &factor);
        // The first point whose factor reaches the limit keeps its reading, as all after it.
        correcting = factor < limit;
        if (correcting) out[i] = corrected;
    }
}

// The caller supplies w, while v is the free-space factor. Only Ta is taken from `temperatures`.
std::uint32_t AdsorbedFromDosedNonIdeal(CNumVector<double>& out, const CNumVector<double>& dosed,
                                        const CNumVector<double>& pressures, double mass,
                                        const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                                        double alpha, double w)
{
    Prepare(out, dosed.GetCount());
    const double warm = freeSpace.GetWarmFreeSpace(true);
    const double cold = freeSpace.GetColdFreeSpace(true);
    const double ta = temperatures.GetAnalysisTemperature();
    for (std::uint32_t i = 0; i < Paired(dosed, pressures); ++i)
        out[i] = SubtractFreeGasNonIdeal(dosed[i], warm, cold, pressures[i], ta, alpha, w, freeSpace.GetFactor())
                 / mass;
    return out.GetCount();
}

// Needs the same alpha, w, free space and Ta as the forward conversion, or the free gas added here
// is not the amount taken off there.
void DosedFromAdsorbedNonIdeal(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                               const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                               const CTemperatureInfo& temperatures, double alpha, double w)
{
    Prepare(out, adsorbed.GetCount());
    const double warm = freeSpace.GetWarmFreeSpace(true);
    const double cold = freeSpace.GetColdFreeSpace(true);
    const double ta = temperatures.GetAnalysisTemperature();
    for (std::uint32_t i = 0; i < Paired(adsorbed, pressures); ++i)
        out[i] = AddFreeGasNonIdeal(adsorbed[i] * mass, warm, cold, pressures[i], ta, alpha, w,
                                    freeSpace.GetFactor());
}

std::uint32_t AdsorbedFromDosedCompressibility(CNumVector<double>& out, const CNumVector<double>& dosed,
                                               const CNumVector<double>& pressures, double mass,
                                               const CFreeSpace& freeSpace, const CTemperatureInfo& temperatures,
                                               const CGasCompressibilityBase& model, double displaced)
{
    Prepare(out, dosed.GetCount());
    const double warm = freeSpace.GetWarmFreeSpace(true);
    const double cold = freeSpace.GetColdFreeSpace(true);
    const double ta = temperatures.GetAnalysisTemperature();
    // Lives outside the loop so that a fall to ta holds for the later points.
    double warmSide = temperatures.GetAmbientTemperature();
    for (std::uint32_t i = 0; i < Paired(dosed, pressures); ++i) {
        // Once warmSide equals ta, ColdZoneVolume answers the whole cold free space, so the free
        // gas becomes that volume over Z at ta and the warm free space no longer counts.
        if (!(model.EvaluateBelowSaturation(pressures[i], warmSide) > 0.0)) warmSide = ta;
        out[i] = SubtractFreeGasCompressibility(dosed[i], warm, cold, pressures[i], warmSide, ta, model, displaced)
                 / mass;
    }
    return out.GetCount();
}

// Takes no displaced volume: the result is the adsorbed quantity plus free gas. A Z that the model
// lacks counts as 1 through ZOrOne.
void DosedFromAdsorbedCompressibility(CNumVector<double>& out, const CNumVector<double>& adsorbed,
                                      const CNumVector<double>& pressures, double mass, const CFreeSpace& freeSpace,
                                      const CTemperatureInfo& temperatures, const CGasCompressibilityBase& model)
{
    Prepare(out, adsorbed.GetCount());
    const double warm = freeSpace.GetWarmFreeSpace(true);
    const double cold = freeSpace.GetColdFreeSpace(true);
    const double tw = temperatures.GetAmbientTemperature();
    const double ta = temperatures.GetAnalysisTemperature();
    for (std::uint32_t i = 0; i < Paired(adsorbed, pressures); ++i)
        out[i] = AddFreeGasCompressibility(adsorbed[i] * mass, warm, cold, pressures[i], tw, ta, model);
}
