/*
 * Derives mean and spread from running sums when asked, so no single value is kept.
 */
#include "foundation/CRunningStatistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

void CRunningStatistics::Reset()
{
    m_n = m_sum = m_sum2 = m_sum3 = m_sum4 = 0.0;
    // The extremes start reversed so that the first ordinary value replaces both.
    m_min = DBL_MAX;
    m_max = -DBL_MAX;
}

double CRunningStatistics::GetMean() const
{
    return m_n > 0.0 ? m_sum / m_n : 0.0;
}

double CRunningStatistics::GetStandardDeviation() const
{
    if (!(m_n > 0.0)) return 0.0;
    const double mean = m_sum / m_n;
    // Rounding can push the difference just below 0 for nearly equal values, and the root would
    // then be NaN. Values 1 and 3 give 10/2 - 2² = 1.
    return std::sqrt(std::max(0.0, m_sum2 / m_n - mean * mean));
}

double CRunningStatistics::GetCoefficientOfVariation() const
{
    if (!(m_n > 0.0)) return 0.0;
    const double mean = m_sum / m_n;
    if (!(mean > 0.0)) return 0.0;
    return std::sqrt(std::max(0.0, m_sum2 / m_n - mean * mean)) / mean;
}
