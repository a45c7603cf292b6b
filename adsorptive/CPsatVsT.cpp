/*
 * Converts between saturation pressure and temperature on a smooth curve through a short point
 * list. FitPsatCurve finds the coefficients of ln P by least squares and SPsatCurve evaluates
 * them. PsatAtTemperature reads the curve directly, while TemperatureAtPsat has to search along
 * it, as the formula is not solved for T. No curve is kept between calls: a query inside the range
 * fits afresh, so edited points count at once. Both queries take the front and back points as the
 * limits, so temperatures and pressures must both ascend.
 */
#include "adsorptive/CPsatVsT.h"

#include "adsorptive/HouseholderLeastSquares.h"
#include "foundation/NMeta.h"
#include "resources/ids/Adsorptive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Steps of the temperature search before it gives up: each crossing of the target halves the
// step, so a search that converges does so in far fewer.
constexpr int kMaxSearchSteps = 1000;
// Relative to the wanted pressure: at 760 mmHg the search stops within 0.0076 mmHg.
constexpr double kSearchTolerance = 1e-5;

// Fit and evaluation share this order, so coefficient k always belongs to term k. The order also
// decides what a short list uses: two points give ln P = c0 + c1/T. Temperatures must be above 0
// for 1/T and ln T.
double Basis(int term, double t)
{
    switch (term) {
    case 0: return 1.0;
    case 1: return 1.0 / t;
    case 2: return std::log(t);
    case 3: return t;
    default: return t * t;
    }
}

} // namespace

void NPsatVsT::RegisterDescriptors()
{
    RegisterTypeDescriptor<SElement>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&SElement::Pressure, MakeResourceTextSource(res::IDS_ADS_PRESSURE), NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&SElement::Temperature, MakeResourceTextSource(res::IDS_ADS_TEMPERATURE),
                         NMeta::MakeNumberDescriber<double>(6))});
}

double SPsatCurve::LogPressure(double temperature) const
{
    double sum = 0;
    for (int term = 0; term < Terms; ++term) sum += C[term] * Basis(term, temperature);
    return sum;
}

double SPsatCurve::Pressure(double temperature) const
{
    return std::exp(LogPressure(temperature));
}

bool FitPsatCurve(const std::vector<NPsatVsT::SElement>& points, SPsatCurve& curve)
{
    // Reset first, so a failed fit leaves all coefficients 0. Such a curve would still evaluate,
    // to exp(0) = 1, so callers must test the result.
    curve = SPsatCurve{};
    const auto n = static_cast<std::uint32_t>(points.size());
    // Up to five points give as many unknowns as equations, and at full rank the curve meets each
    // point. With six to ten it only passes near them.
    curve.Terms = static_cast<int>(std::min<std::uint32_t>(n, 5));
    if (n == 0) return false;
    CNumMatrix a(n, static_cast<std::uint32_t>(curve.Terms));
    CNumVector<double> y(n), c;
    for (std::uint32_t i = 0; i < n; ++i) {
        for (int term = 0; term < curve.Terms; ++term) a(i, term) = Basis(term, points[i].Temperature);
        // Fitting the logarithm weighs relative errors, so low pressures count as much as high
        // ones. Pressures must be above 0.
        y[i] = std::log(points[i].Pressure);
    }
    const SHftiResult fit = HFTI(a, y, c);
    bool finite = fit.Rank > 0;
    // Rank alone is not enough, because an infinite logarithm in y can spread into the
    // coefficients.
    for (int term = 0; term < curve.Terms; ++term) finite = finite && std::isfinite(c[term]);
    if (!finite) return false;
    for (int term = 0; term < curve.Terms; ++term) curve.C[term] = c[term];
    return true;
}

void CPsatVsT::Add(double pressure, double temperature)
{
    if (m_points.size() < kMaxPoints) m_points.push_back({pressure, temperature});
}

void CPsatVsT::InsertAt(std::size_t index, double pressure, double temperature)
{
    if (m_points.size() >= kMaxPoints || index > m_points.size()) return;
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(index), {pressure, temperature});
}

void CPsatVsT::RemoveAt(std::size_t index)
{
    if (index < m_points.size()) m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
}

double CPsatVsT::GetPressure(std::size_t index) const
{
    return index < m_points.size() ? m_points[index].Pressure : 0.0;
}

double CPsatVsT::GetTemperature(std::size_t index) const
{
    return index < m_points.size() ? m_points[index].Temperature : 0.0;
}

std::size_t CPsatVsT::SetPressure(std::size_t index, double pressure)
{
    if (index < m_points.size()) m_points[index].Pressure = pressure;
    return m_points.size();
}

std::size_t CPsatVsT::SetTemperature(std::size_t index, double temperature)
{
    if (index < m_points.size()) m_points[index].Temperature = temperature;
    return m_points.size();
}

bool CPsatVsT::PsatAtTemperature(double& pressure, double temperature) const
{
    if (m_points.empty()) {
        pressure = 0;
        return false;
    }
    const NPsatVsT::SElement& first = m_points.front();
    const NPsatVsT::SElement& last = m_points.back();
    // Strict comparisons keep both end points inside the range.
    if (temperature < first.Temperature) {
        pressure = first.Pressure;
        return false;
    }
    if (temperature > last.Temperature) {
        pressure = last.Pressure;
        return false;
    }
    SPsatCurve curve;
    const double p = FitPsatCurve(m_points, curve) ? curve.Pressure(temperature) : std::numeric_limits<double>::quiet_NaN();
    // Also catches an overflowing exponential. With two or more points, a temperature that is not
    // a number passes both range tests and ends up here with the last point's pressure.
    if (!std::isfinite(p)) {
        // The nearer end stands in, as beyond the range.
        pressure = temperature - first.Temperature <= last.Temperature - temperature ? first.Pressure : last.Pressure;
        return false;
    }
    pressure = p;
    return true;
}

bool CPsatVsT::TemperatureAtPsat(double& temperature, double pressure) const
{
    if (m_points.empty()) {
        temperature = 0;
        return false;
    }
    const NPsatVsT::SElement& first = m_points.front();
    const NPsatVsT::SElement& last = m_points.back();
    if (pressure < first.Pressure) {
        temperature = first.Temperature;
        return false;
    }
    if (pressure > last.Pressure) {
        temperature = last.Temperature;
        return false;
    }
    const double nearerEnd =
        pressure - first.Pressure <= last.Pressure - pressure ? first.Temperature : last.Temperature;
    SPsatCurve curve;
    if (!FitPsatCurve(m_points, curve)) {
        temperature = nearerEnd;
        return false;
    }
    // Finds the first point where the curve, not the stored pressure, exceeds the target, since
    // the fitted curve may miss the points slightly.
    std::size_t i = 0;
    while (i < m_points.size() && !(curve.Pressure(m_points[i].Temperature) > pressure)) ++i;
    // The curve already lies above the target at the first point, although the stored pressures
    // include it; the end temperature is the answer.
    if (i == 0) {
        temperature = first.Temperature;
        return true;
    }
    if (i == m_points.size()) {
        temperature = last.Temperature;
        return true;
    }
    double t = m_points[i].Temperature;
    // Starts at the upper point and walks down by half the interval. Between 77.15 and 77.35 K the
    // first step is -0.1, to 77.25.
    double step = (m_points[i - 1].Temperature - t) * 0.5;
    double g = curve.Pressure(t);
    // Written so that a value that is not a number keeps the search going into the check.
    for (int steps = 0; !(std::fabs(g - pressure) <= pressure * kSearchTolerance); ++steps) {
        // A zero step never moves, a non-finite curve never converges.
        if (steps == kMaxSearchSteps || step == 0 || !std::isfinite(g)) {
            temperature = nearerEnd;
            return false;
        }
        t += step;
        const double f = curve.Pressure(t);
        // A change of sign means the target was crossed, so the search turns back at half the
        // step: -0.1 becomes 0.05. Without a crossing the step is kept.
        if ((g - pressure) * (f - pressure) < 0) step *= -0.5;
        g = f;
    }
    temperature = t;
    return true;
}
