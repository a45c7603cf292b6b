#pragma once
// The run-time records of a Dubinin calculation: what one data set brings in (its points,
// adsorptive values, its own sample's fit ranges) and what the two fits give back for it.

#include "reporttypebase/GAD.h"

#include <cstdint>
#include <vector>

struct SDubininDataSet {
    std::uint16_t HasPoints = 0;
    double DensityFactor = 0.0;
    double CrossSectionalArea = 0.0;
    double Temperature = 0.0;
    double AffinityCoefficient = 0.0;
    double RadushkevichMin = 0.0;
    double RadushkevichMax = 0.0;
    double AstakhovMin = 0.0;
    double AstakhovMax = 0.0;
    GADPointTable RelPressurePoints;
    GADPointTable AbsPressurePoints;
};

// Every per-point array holds N + 1 elements, zero at first.
struct SDubininResults {
    explicit SDubininResults(std::uint16_t pointCount);

    std::uint16_t PointCount = 0;
    std::vector<double> PoreWidths;
    std::vector<double> PoreDistribution;
    std::vector<double> AstakhovX;
    std::vector<std::uint16_t> AstakhovUsed;
    std::uint16_t AstakhovPointsUsed = 0;
    double AstCharEnergy = 0.0;
    double AstSlope = 0.0;
    double AstSlopeError = 0.0;
    double AstIntercept = 0.0;
    double AstInterceptError = 0.0;
    double AstCorrelation = 0.0;
    double AstCapacity = 0.0;
    double AstMicroporeVolume = 0.0;
    double AstMicroporeVolumeError = 0.0;
    double AstModalWidth = 0.0;
    double AstDistributionPeak = 0.0;
    double AstAverageWidth = 0.0;
    double AstSurfaceArea = 0.0;
    double AstExponent = 0.0;
    std::vector<double> RadushkevichX;
    std::vector<std::uint16_t> RadushkevichUsed;
    std::uint16_t RadushkevichPointsUsed = 0;
    double RadCapacity = 0.0;
    double RadMicroporeVolume = 0.0;
    double RadMicroporeVolumeError = 0.0;
    double RadSurfaceArea = 0.0;
    double RadCharEnergy = 0.0;
    double RadSlope = 0.0;
    double RadSlopeError = 0.0;
    double RadIntercept = 0.0;
    double RadInterceptError = 0.0;
    double RadCorrelation = 0.0;
    std::vector<double> LogQuantity;
    std::uint8_t AllocationFailed = 0;
    std::uint8_t Valid = 0;
};

// Gamma(1 + z) by the eight-term polynomial of Abramowitz and Stegun 6.1.36 (0 <= z <= 1,
// error below 3e-7).
double DubininGammaOnePlus(double z);
// log10(v) for v > 0, else 1e-9.
double DubininLog(double v);
