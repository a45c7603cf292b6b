#pragma once
// What the amount-adsorbed computations ask of a gas: Z at (P, T), the saturation (or
// sublimation) curve both ways, the liquid molar volume and a few constants. Pressures in mmHg,
// temperatures in kelvin, liquid molar volume in cm3 per mole, molecular weight in g per mole.
// Implementations keep any search state of their own: the interface holds none.

// 273.15 as the single-precision value every formula of the gas models uses.
inline constexpr double kIcePointKelvin = static_cast<double>(273.15f);

class CGasCompressibilityBase {
public:
    virtual ~CGasCompressibilityBase() = default;

    // Z; 0 or below means there is no value.
    virtual double GetCompressibility(double pressure, double temperature) const = 0;
    // True when a value was written; `solid` asks for the sublimation curve.
    virtual bool GetSaturationPressure(double& pressure, double temperature, bool solid) const = 0;
    virtual bool GetSaturationTemperature(double& temperature, double pressure, bool solid) const = 0;
    // 0 when there is none.
    virtual double GetLiquidMolarVolume(double temperature) const = 0;
    virtual int GetNumberOfAtoms() const = 0;
    virtual double GetMolecularWeight() const = 0;
    virtual double GetCriticalTemperature() const = 0;
    virtual double GetCriticalPressure() const = 0;
    virtual double GetTriplePointTemperature() const = 0;

    // Z at (P, T); where the model has none, Z at the sublimation-side saturation temperature of
    // P when that lies within 5 K of T. `used` receives the temperature evaluated last (T itself
    // when the saturation lookup refused).
    double EvaluateBelowSaturation(double pressure, double temperature, double* used = nullptr) const;
};
