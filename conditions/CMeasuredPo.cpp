/*
 * Holds Po readings with their times and answers either the Po at a moment or the plain mean of
 * the readings. The constructors that take a gas model or a point list first store the readings
 * through the delegated constructor, then derive the analysis temperature from their mean. The
 * search in InterpolatePo relies on the times being in ascending order.
 */
#include "conditions/CMeasuredPo.h"

#include "conditions/SaturationRelations.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMsPerMinute = 60000;

} // namespace

CMeasuredPo::CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         double analysisTemperature, double ambientTemperature)
    : m_ambientTemperature(ambientTemperature), m_analysisTemperature(analysisTemperature)
{
    const std::uint32_t n = std::min(values.GetCount(), times.GetCount());
    m_values = CNumVector<double>(n, values.data());
    m_times = CNumVector<std::uint32_t>(n, times.data());
}

CMeasuredPo::CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         const CGasCompressibilityBase* gas, double ambientTemperature)
    : CMeasuredPo(values, times, 0.0, ambientTemperature)
{
    SetTemperatureFromMean(gas);
}

CMeasuredPo::CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         const CPsatVsT* points, double ambientTemperature)
    : CMeasuredPo(values, times, 0.0, ambientTemperature)
{
    SetTemperatureFromMean(points);
}

double CMeasuredPo::InterpolatePo(std::uint32_t elapsed) const
{
    const std::uint32_t n = m_values.GetCount();
    if (n == 0) return 0.0;
    if (m_times[0] > elapsed) return m_values[0];
    std::uint32_t i = 1;
    while (i < n && !(m_times[i] > elapsed)) ++i;
    if (i == n) return m_values[n - 1];
    // Integer division drops the seconds. With 760 at 60000 ms and 770 at 180000 ms, 150000 ms
    // counts as minute 2 and gives 770 + (2 - 3) * 10 / 2 = 765.
    const double a = m_times[i - 1] / kMsPerMinute;
    const double b = m_times[i] / kMsPerMinute;
    const double m = elapsed / kMsPerMinute;
    // Times of 61000 and 119000 ms both fall in minute 1, which would make the divisor below 0.
    if (a == b) return m_values[i - 1];
    return m_values[i] + (m - b) * (m_values[i] - m_values[i - 1]) / (b - a);
}

double CMeasuredPo::MeanPo() const
{
    if (m_values.IsEmpty()) return 0.0;
    double sum = 0.0;
    for (double v : m_values) sum += v;
    return sum / m_values.GetCount();
}

void CMeasuredPo::SetTemperatureFromMean(const CGasCompressibilityBase* gas)
{
    m_analysisTemperature = SaturationTemperature(gas, MeanPo());
}

void CMeasuredPo::SetTemperatureFromMean(const CPsatVsT* points)
{
    m_analysisTemperature = SaturationTemperature(points, MeanPo());
}

// The analysis temperature is not recomputed here; SetTemperatureFromMean has to run again if it
// is to follow the shifted mean.
void CMeasuredPo::ShiftValues(double shift)
{
    for (double& v : m_values) v += shift;
}
