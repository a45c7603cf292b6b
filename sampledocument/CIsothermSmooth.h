#pragma once
// Smoothing of the low-pressure part of an isotherm, pressure as a function of the amount
// adsorbed: the points below a tenth of Po are resampled at even amounts through an Akima curve,
// the first fifth of the resample is replaced by a power-law fit when one fits well, an 11-point
// filter runs over the rest, and each input point reads its smoothed pressure back from a curve
// through the filtered samples. Only pressures change.

#include "foundation/CAkima.h"

#include <cstdint>
#include <vector>

class CIsothermSmooth : public CAkima {
public:
    // x the pressure (mmHg), y the quantity adsorbed.
    using Points = std::vector<CAkima::Point>;

    // Symmetric, summing to 0.9999996.
    static constexpr double kFilter[11] = {0.0029918, 0.020005, 0.061858, 0.12503, 0.18509, 0.21005,
                                           0.18509,   0.12503,  0.061858, 0.020005, 0.0029918};
    static constexpr std::uint16_t kMaxResample = 1000;
    static constexpr double kLowestPressure = 0.00005;

    virtual ~CIsothermSmooth() = default;

    // True on success; on failure the points are as they were.
    bool SmoothIsotherm(double po, Points& points);
    // The leading points up to a fifth of the last amount become 10^(s log10(q) + b) + c, the
    // best weighted power law over the offsets c below `smallest`, when its correlation
    // exceeds 0.2; answers whether they did.
    static bool FitLowRegion(Points& resampled, double smallest);
    // The 11-point filter over the pressures, the ends mirrored; with `fitted` the first five
    // stay as they are.
    static void Smooth(Points& resampled, bool fitted);
};
