#pragma once
// The fake fluid's own formulas, shared by the fake library and the tests that check the
// bridge's conversions against them. kPa, K, mol per litre.

#include <cmath>

namespace fakefluid {

inline constexpr double kGasConstant = 8.31441;
inline constexpr double kMolecularWeight = 28.0134;
inline constexpr double kTriplePoint = 63.151;
inline constexpr double kCriticalTemperature = 126.192;
inline constexpr double kCriticalPressure = 3395.8;
// ln P = A - B / T: the liquid side through the normal boiling point and the critical point,
// the solid side meeting it at the triple point.
inline constexpr double kLiquidA = 13.6927, kLiquidB = 701.9;
inline constexpr double kSolidB = 850.0;
inline const double kSolidA = kLiquidA - kLiquidB / kTriplePoint + kSolidB / kTriplePoint;

inline bool SaturationPressure(double t, bool solid, double& p)
{
    if (!(t > 0) || t > kCriticalTemperature) return false;
    p = solid ? std::exp(kSolidA - kSolidB / t) : std::exp(kLiquidA - kLiquidB / t);
    return true;
}

inline bool SaturationTemperature(double p, bool solid, double& t)
{
    if (!(p > 0) || p > kCriticalPressure) return false;
    t = solid ? kSolidB / (kSolidA - std::log(p)) : kLiquidB / (kLiquidA - std::log(p));
    return true;
}

inline double LiquidDensity(double t) { return 30.9 - 0.1 * (t - kTriplePoint); }

// A second-virial gas: Z = 1 + B(T) P / (R T), B(T) = 0.04 - 10 / T litres per mole.
inline double Compressibility(double p, double t) { return 1.0 + (0.04 - 10.0 / t) * p / (kGasConstant * t); }

} // namespace fakefluid
