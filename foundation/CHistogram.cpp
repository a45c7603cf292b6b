/*
 * Counts weighted values into equal bins between two bounds, on a linear or logarithmic scale.
 * Setup must come first, as it fixes the bounds and their scaled forms; FindBin then returns a
 * reference that the caller adds to, and GetBinCentres maps bin middles back.
 */
#include "foundation/CHistogram.h"

#include <algorithm>
#include <cmath>

void CHistogram::Setup(std::uint32_t binCount, double a, double b, std::int32_t scale)
{
    m_lower = std::min(a, b);
    m_upper = std::max(a, b);
    m_bins.Resize(m_lower == m_upper ? 0 : binCount);
    m_bins.Fill(0.0);
    m_scale = scale;
    if (scale == Logarithmic) {
        m_scaledLower = std::log(m_lower);
        m_scaledUpper = std::log(m_upper);
    } else {
        m_scaledLower = m_lower;
        m_scaledUpper = m_upper;
    }
    m_overflow = 0.0;
    m_underflow = 0.0;
}

double& CHistogram::FindBin(double x)
{
    if (x < m_lower) return m_underflow;
    if (x >= m_upper) return m_overflow;
    const double scaled = m_scale == Logarithmic ? std::log(x) : x;
    const double k = m_bins.GetCount();
    // Ten bins over 0 to 5 put x = 1.3 at position 2.6, hence bin 2.
    const double position = k * (scaled - m_scaledLower) / (m_scaledUpper - m_scaledLower);
    // Checked as a double first: converting NaN or a value beyond the integer range is undefined.
    if (!(position >= 0.0) || !(position < k)) return m_overflow;
    return m_bins[static_cast<std::uint32_t>(position)];
}

void CHistogram::GetBinCentres(CNumVector<double>& centres) const
{
    const std::uint32_t k = m_bins.GetCount();
    centres.Resize(k);
    for (std::uint32_t i = 0; i < k; ++i) {
        // Logarithmic bounds 1 and 100 with two bins give centres near 3.16 and 31.6.
        const double c = (m_scaledUpper - m_scaledLower) * (i + 0.5) / k + m_scaledLower;
        centres[i] = m_scale == Logarithmic ? std::exp(c) : c;
    }
}
