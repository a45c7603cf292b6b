#pragma once
// The conversions between Po and temperature that the Po models make. Each answers 0 where the
// relation is missing or delivers nothing. A point list clamps to its end points outside its
// range and still delivers there.

class CGasCompressibilityBase;
class CPsatVsT;

// The sublimation-side saturation temperature of a gas model (the model's own choice of curve).
double SaturationTemperature(const CGasCompressibilityBase* gas, double pressure);
double SaturationTemperature(const CPsatVsT* points, double pressure);
// A gas model's vapour pressure, failing that its sublimation pressure.
double SaturationPressure(const CGasCompressibilityBase* gas, double temperature);
double SaturationPressure(const CPsatVsT* points, double temperature);
