#pragma once
// A small gas model for tests: vapour pressure ln P = 15.6 - 700/T, sublimation pressure
// ln P = 17.5 - 845/T (mmHg, K), Z = 1 - Beta P / T; each curve or Z can be refused.

#include "adsorptive/CGasCompressibilityBase.h"

#include <cmath>

class CTestGasModel : public CGasCompressibilityBase {
public:
    bool RefuseVapour = false;
    bool RefuseSolid = false;
    double Beta = 0.0;
    // Z answers 0 (no value) below this temperature.
    double NoZBelow = 0.0;

    static double Vapour(double t) { return std::exp(15.6 - 700.0 / t); }
    static double Solid(double t) { return std::exp(17.5 - 845.0 / t); }
    static double VapourTemperature(double p) { return 700.0 / (15.6 - std::log(p)); }
    static double SolidTemperature(double p) { return 845.0 / (17.5 - std::log(p)); }

    double GetCompressibility(double pressure, double temperature) const override {
        if (temperature < NoZBelow) return 0.0;
        return 1.0 - Beta * pressure / temperature;
    }
    bool GetSaturationPressure(double& pressure, double temperature, bool solid) const override {
        if (solid ? RefuseSolid : RefuseVapour) return false;
        pressure = solid ? Solid(temperature) : Vapour(temperature);
        return true;
    }
    bool GetSaturationTemperature(double& temperature, double pressure, bool solid) const override {
        if (solid ? RefuseSolid : RefuseVapour) return false;
        temperature = solid ? SolidTemperature(pressure) : VapourTemperature(pressure);
        return true;
    }
    double GetLiquidMolarVolume(double) const override { return 34.7; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28.013; }
    double GetCriticalTemperature() const override { return 126.2; }
    double GetCriticalPressure() const override { return 25200.0; }
    double GetTriplePointTemperature() const override { return 63.15; }
};
