#pragma once

#include "foundation/CNumVector.h"

#include <cstdint>

// Weights of values in equal bins over [lower, upper), on a linear or a logarithmic scale, with
// counters for the values outside. A logarithmic histogram needs positive bounds.
class CHistogram {
public:
    enum Scale : std::int32_t { Linear = 0, Logarithmic = 1 };

    CHistogram() { Setup(0, 0.0, 0.0, Linear); }

    // The bounds may come in either order. Equal bounds give no bins at all.
    void Setup(std::uint32_t binCount, double a, double b, std::int32_t scale);

    // The counter x falls into; the caller adds its weight to it. Values at or above the upper
    // bound, and values that have no place (NaN), go to the overflow counter.
    double& FindBin(double x);

    // The centre of each bin, on the histogram's own scale.
    void GetBinCentres(CNumVector<double>& centres) const;

    const CNumVector<double>& GetBins() const { return m_bins; }
    double GetOverflow() const { return m_overflow; }
    double GetUnderflow() const { return m_underflow; }
    double GetLower() const { return m_lower; }
    double GetUpper() const { return m_upper; }
    std::int32_t GetScale() const { return m_scale; }

private:
    std::int32_t m_scale = Linear;
    double m_lower = 0.0;
    double m_upper = 0.0;
    double m_overflow = 0.0;
    double m_underflow = 0.0;
    CNumVector<double> m_bins;
    double m_scaledLower = 0.0;
    double m_scaledUpper = 0.0;
};
