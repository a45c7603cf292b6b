/*
 * Gives a distribution its two derivatives through one helper, either each interval's amount over
 * its width or the smoothed rate of the cumulative curve.
 */
#include "reporttypes/mesopore/distributions/CBJHPoreDistribution.h"

bool CBJHPoreDistribution::Derivative(CNumVector<double>& out, bool smoothed, bool perLog) const
{
    if (!smoothed) return GetIntervalDerivative(out, perLog);
    out.Resize(0);
    if (!IsValid()) return false;
    const std::uint32_t n = m_values.GetCount();
    CNumVector<double> lower(n);
    // Boundary i + 1 is the lower end of interval i, the same x as in GetCumulativeCurve.
    for (std::uint32_t i = 0; i < n; ++i) lower[i] = m_boundaries[i + 1];
    return GetSmoothedDerivative(lower, out, perLog);
}

bool CBJHPoreDistribution::GetDerivative(CNumVector<double>& out, bool smoothed) const
{
    return Derivative(out, smoothed, false);
}

bool CBJHPoreDistribution::GetLogDerivative(CNumVector<double>& out, bool smoothed) const
{
    return Derivative(out, smoothed, true);
}
