/*
 * Gives a gas model's Z a fallback: when the model has no value at the asked point, the
 * sublimation-side saturation temperature of the same pressure is tried.
 */
#include "adsorptive/CGasCompressibilityBase.h"

#include <cmath>

double CGasCompressibilityBase::EvaluateBelowSaturation(double pressure, double temperature, double* used) const
{
    if (used) *used = temperature;
    const double z = GetCompressibility(pressure, temperature);
    if (z > 0) return z;
    // Starts as T, which stays the answer when the lookup writes nothing.
    double saturation = temperature;
    (void)GetSaturationTemperature(saturation, pressure, true);
    if (used) *used = saturation;
    if (std::fabs(saturation - temperature) <= 5.0) return GetCompressibility(pressure, saturation);
    return z;
}
