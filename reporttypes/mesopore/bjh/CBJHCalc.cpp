#include "reporttypes/mesopore/bjh/CBJHCalc.h"

#include "conditions/CThicknessFunction.h"
#include "reporttypebase/AmountTrend.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/MesoporeReport.h"

#include <algorithm>
#include <cmath>

namespace {

// The computation's own values of pi, kept as they are so that results match the reports of
// earlier versions digit for digit.
constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;
constexpr double kPiE12 = 3.14159265e-12;
constexpr double kBJHMaxPressure = 0.9998;
constexpr double kBJHMinPressure = 1e-10;

// The average core diameter of an interval between Kelvin radii a (upper end) and b.
double AverageCoreDiameter(double a, double b)
{
    const double squares = a * a + b * b;
    if (squares < 1e-30) return 0.0;
    return 2.0 * a * b * (a + b) / squares;
}

} // namespace

CBJHCalc::CBJHCalc() = default;

CBJHCalc::CBJHCalc(const SBJHCalcInput& input)
    : m_correction(input.m_correction),
      m_bjh(input.m_bjh),
      m_adsorption(input.m_adsorption),
      m_kelvinConstant(input.m_kelvinConstant),
      m_volumeFactor(input.m_volumeFactor),
      m_maxDiameter(input.m_maxDiameter),
      m_minDiameter(input.m_minDiameter),
      m_fraction(input.m_fraction),
      m_thickness(input.m_thickness)
{
    if (!m_thickness) {
        m_status = eNoThickness;
        return;
    }
    // Infinity passes a plain "above 0" test and would turn every radius into 0 or NaN.
    if (!(m_kelvinConstant > 0.0) || !std::isfinite(m_kelvinConstant)) {
        m_status = eBadKelvinConstant;
    } else if (!(m_volumeFactor > 0.0) || !std::isfinite(m_volumeFactor)) {
        m_status = eBadVolumeFactor;
    } else if (const EAmountTrend trend = AmountTrendOf(input.m_pressures, input.m_quantities); trend != EAmountTrend::Rises) {
        m_status = trend == EAmountTrend::None      ? eNoAmount
                   : trend == EAmountTrend::Flat    ? eAmountsFlat
                   : trend == EAmountTrend::Settles ? eOnPlateau
                                                    : eAmountsFall;
    } else {
        if (PrepareData(input.m_pressures, input.m_quantities)) {
            const std::size_t n = m_pressures.size();
            m_averageDiameters.assign(n, 0.0);
            m_lengths.assign(n, 0.0);
            m_boundaryDiameters.assign(n + 1, 0.0);
            m_boundaryPressures.assign(n + 1, 0.0);
            std::size_t intervals = 0;
            if (!m_bjh) intervals = WalkDollimoreHeal();
            else if (m_correction == eBJHMeasuredThinning) intervals = WalkMeasuredThinning();
            else intervals = WalkBJH();
            SelectRange(intervals);
        }
    }
    m_thickness = nullptr;
}

double CBJHCalc::Thickness(double x) const
{
    return m_thickness->Thickness(x);
}

double CBJHCalc::KelvinRadius(double x) const
{
    if (x < 1e-30) return 0.0;
    double r = -m_kelvinConstant / std::log(x);
    if (m_bjh) {
        r /= 1.0 + m_fraction;
        if (m_correction == eBJHKrukJaroniecSayari) r += 3.0;
    }
    return r;
}

double CBJHCalc::KelvinPressure(double d) const
{
    if (m_bjh && m_correction == eBJHKrukJaroniecSayari) d -= 6.0;
    const double m = m_bjh ? 1.0 + m_fraction : 1.0;
    if (d * m < 1e-30) return kBJHMaxPressure;
    const double c = -2.0 * m_kelvinConstant / (d * m);
    if (c >= 11.51292) return 99999.0;
    return std::exp(c);
}

bool CBJHCalc::PrepareData(const std::vector<double>& pressures, const std::vector<double>& quantities)
{
    const std::size_t n = std::min(pressures.size(), quantities.size());
    if (n < 2) {
        m_status = eTooFewPoints;
        return false;
    }
    // Clamped, and taken from high to low pressure.
    const auto point = [&](std::size_t i, double& x, double& y) {
        const std::size_t j = m_adsorption ? n - 1 - i : i;
        x = pressures[j];
        y = quantities[j];
        if (x > kBJHMaxPressure) x = kBJHMaxPressure;
        else if (x < kBJHMinPressure) x = kBJHMinPressure;
    };
    // A point stays when both its pressure and its quantity lie strictly below those of its
    // neighbour in the branch (kept or not). A point that is not a number never stays: it would
    // carry into every interval after it.
    m_pressures.reserve(n + 1);
    m_quantities.reserve(n + 1);
    double lastX = 0.0;
    double lastY = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x = 0.0;
        double y = 0.0;
        point(i, x, y);
        const bool keep = std::isfinite(x) && std::isfinite(y) && (i == 0 || (x < lastX && y < lastY));
        if (keep) {
            m_pressures.push_back(x);
            m_quantities.push_back(y);
        }
        lastX = x;
        lastY = y;
    }
    if (m_pressures.size() < 2) {
        m_pressures.clear();
        m_quantities.clear();
        m_status = eTooFewFiltered;
        return false;
    }
    if (m_pressures.back() != 0.0 && m_quantities.back() != 0.0) {
        m_pressures.push_back(0.0);
        m_quantities.push_back(0.0);
    }
    return true;
}

// Walk A: the film of the open pores thins along the thickness curve; a step that desorbs less
// than that thinning is merged with the next.
std::size_t CBJHCalc::WalkBJH()
{
    const std::vector<double>& x = m_pressures;
    const std::vector<double>& y = m_quantities;
    const std::size_t n = x.size();
    std::vector<double>& D = m_boundaryDiameters;
    std::vector<double>& P = m_boundaryPressures;

    D[0] = 2.0 * (KelvinRadius(x[0]) + Thickness(x[0]));
    P[0] = x[0];
    std::size_t c = 0;
    std::size_t s = 0;
    // Σ L and Σ L·D̄ of the open pores: the thinning of all of them in one product.
    double sumL = 0.0;
    double sumLD = 0.0;
    for (;;) {
        std::size_t e = s + 1;
        const double ts = Thickness(x[s]);
        double dV = 0.0;
        for (;;) {
            if (e >= n - 1) return c;
            const double te = Thickness(x[e]);
            // Σ π [(D̄/2 - te)² - (D̄/2 - ts)²] 1e-16 L = π 1e-16 (ts - te) (Σ L D̄ - (te + ts) Σ L)
            const double thinning = kPi * (ts - te) * (sumLD - (te + ts) * sumL) * 1e-16;
            dV = (y[s] - y[e]) * m_volumeFactor - thinning;
            if (!(dV < 0.0)) break;
            ++e;
        }
        const double te = Thickness(x[e]);
        D[c + 1] = 2.0 * (KelvinRadius(x[e]) + te);
        P[c + 1] = x[e];
        const double d = AverageCoreDiameter(KelvinRadius(x[s]), KelvinRadius(x[e]));
        m_averageDiameters[c] = d + 2.0 * Thickness(KelvinPressure(d));
        m_lengths[c] = dV / (kPi * (d / 2.0) * (d / 2.0) * 1e-16);
        sumL += m_lengths[c];
        sumLD += m_lengths[c] * m_averageDiameters[c];
        ++c;
        s = e;
    }
}

// Walk B: the cores of the open pores widen by the measured film thinning. Every group and
// boundary widens in each step after the one that formed it; the widening is kept as a running
// total W, each value stored as (its own value - W at its forming), so a step costs O(1).
std::size_t CBJHCalc::WalkMeasuredThinning()
{
    const std::vector<double>& x = m_pressures;
    const std::vector<double>& y = m_quantities;
    const std::size_t n = x.size();
    std::vector<double>& D = m_boundaryDiameters;
    std::vector<double>& P = m_boundaryPressures;

    double W = 0.0;
    D[0] = 2.0 * KelvinRadius(x[0]);
    P[0] = x[0];
    std::size_t c = 0;
    double sumL = 0.0;
    double sumLOffset = 0.0;  // Σ L·(D̄ - W); Σ L·D̄ = this + W Σ L
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double dt = Thickness(x[k]) - Thickness(x[k + 1]);
        const double sumLD = sumLOffset + W * sumL;
        // Σ π [(D̄/2 + Δt)² - (D̄/2)²] 1e-16 L = π 1e-16 Δt (Σ L D̄ + Δt Σ L)
        const double thinning = kPi * dt * (sumLD + dt * sumL) * 1e-16;
        const double dV = (y[k] - y[k + 1]) * m_volumeFactor;
        double m = 0.0;
        bool formed = false;
        if (dV > thinning) {
            if (k < n - 2) {
                const double d = AverageCoreDiameter(KelvinRadius(x[k]), KelvinRadius(x[k + 1]));
                const double dt2 = Thickness(KelvinPressure(d)) - Thickness(x[k + 1]);
                const double core = d / 2.0 + dt2;
                m_lengths[c] = (dV - thinning) / (kPi * core * core * 1e-16);
                m_averageDiameters[c] = d + 2.0 * dt2;
                D[c + 1] = 2.0 * KelvinRadius(x[k + 1]);
                // The boundary keeps the pressure at which it formed.
                P[c + 1] = x[k + 1];
                formed = true;
            }
            m = 2.0 * dt;
        } else {
            const double openArea = sumLD * kPiE12;
            m = openArea == 0.0 ? 2.0 * dt : 2.0 * (dV * 1e-6) / (openArea * 1e-10);
        }
        W += m;
        if (formed) {
            // Formed this step: not widened by this step's m.
            m_averageDiameters[c] -= W;
            D[c + 1] -= W;
            sumL += m_lengths[c];
            sumLOffset += m_lengths[c] * m_averageDiameters[c];
            ++c;
        }
    }
    for (std::size_t l = 0; l < c; ++l) m_averageDiameters[l] += W;
    for (std::size_t j = 0; j <= c; ++j) D[j] += W;
    return c;
}

// Walk C: every step forms a group; the area and length of the groups opened before correct
// the desorbed volume for the thinning of their film.
std::size_t CBJHCalc::WalkDollimoreHeal()
{
    const std::vector<double>& x = m_pressures;
    const std::vector<double>& y = m_quantities;
    const std::size_t n = x.size();
    std::vector<double>& D = m_boundaryDiameters;
    std::vector<double>& P = m_boundaryPressures;

    D[0] = 2.0 * (KelvinRadius(x[0]) + Thickness(x[0]));
    P[0] = x[0];
    double V0 = y[0] * m_volumeFactor;
    double sumA = 0.0;  // cm²/g
    double sumL = 0.0;
    std::size_t c = 0;
    if (n - 1 <= 1) return 0;
    for (std::size_t k = 0; k + 2 < n; ++k) {
        P[k + 1] = x[k + 1];
        D[k + 1] = 2.0 * (KelvinRadius(x[k + 1]) + Thickness(x[k + 1]));
        const double avg = (D[k] + D[k + 1]) / 2.0;
        m_averageDiameters[k] = avg;
        const double dt = Thickness(P[k]) - Thickness(P[k + 1]);
        const double rK = (KelvinRadius(P[k]) + KelvinRadius(P[k + 1])) / 2.0;
        const double rP = avg / 2.0;
        const double tMean = (rP - rK) * 1e-8;
        const double ratio = rP / (rK + dt);
        const double R = ratio * ratio;
        const double dV = V0 - y[k + 1] * m_volumeFactor;
        V0 = y[k + 1] * m_volumeFactor;
        double Vp = R * (dV - (sumA - kTwoPi * tMean * sumL) * dt * 1e-8);
        if (!(Vp > 0.0)) Vp = 0.0;
        const double dA = 4.0 * Vp / (avg * 1e-8);
        sumA += dA;
        m_lengths[k] = dA / (kPi * avg * 1e-8);
        sumL += m_lengths[k];
        c = k + 1;
    }
    return c;
}

void CBJHCalc::SelectRange(std::size_t intervals)
{
    m_intervalCount = static_cast<std::int32_t>(intervals);
    m_rangeCount = 0;
    m_rangeFirst = 0;
    m_rangeEnd = 0;
    if (intervals == 0) {
        m_status = eNoInterval;
        return;
    }
    std::size_t first = intervals;
    for (std::size_t i = 0; i < intervals; ++i) {
        if (m_maxDiameter >= m_averageDiameters[i]) {
            first = i;
            break;
        }
    }
    if (first < intervals) {
        std::size_t end = first;
        for (std::size_t l = intervals; l-- > first;) {
            if (m_averageDiameters[l] >= m_minDiameter) {
                end = l + 1;
                break;
            }
        }
        m_rangeFirst = static_cast<std::uint32_t>(first);
        m_rangeEnd = static_cast<std::int32_t>(end);
        m_rangeCount = static_cast<std::uint32_t>(end - first);
    }
    if (m_rangeCount == 0) {
        m_status = eNothingInRange;
        return;
    }

    m_totalArea = 0.0;
    m_totalVolume = 0.0;
    CNumVector<double> boundaries(m_rangeCount + 1, m_boundaryDiameters.data() + m_rangeFirst);
    CNumVector<double> areas(m_rangeCount);
    CNumVector<double> volumes(m_rangeCount);
    for (std::uint32_t k = 0; k < m_rangeCount; ++k) {
        const std::size_t i = m_rangeFirst + k;
        const double L = m_lengths[i];
        const double avg = m_averageDiameters[i];
        areas[k] = kPi * L * 0.01 * avg * 1e-10;
        volumes[k] = kPi * L * (avg / 2.0) * (avg / 2.0) * 1e-16;
        m_totalArea += areas[k];
        m_totalVolume += volumes[k];
    }
    // Quantities or constants so large that the walk overflowed leave no interval that means
    // anything: no reported figure may be infinite or not a number.
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::isfinite(m_totalArea) || !std::isfinite(m_totalVolume)
        || !std::all_of(boundaries.begin(), boundaries.end(), finite)
        || !std::all_of(areas.begin(), areas.end(), finite) || !std::all_of(volumes.begin(), volumes.end(), finite)) {
        m_totalArea = -1.0;
        m_totalVolume = -1.0;
        m_rangeCount = 0;
        m_rangeFirst = 0;
        m_rangeEnd = 0;
        m_status = eNoInterval;
        return;
    }
    m_areaDistribution = CBJHPoreDistribution(CNumVector<double>(boundaries), std::move(areas));
    m_volumeDistribution = CBJHPoreDistribution(std::move(boundaries), std::move(volumes));
    m_status = eComputed;
}

namespace {

void CopyRange(const std::vector<double>& from, std::size_t first, std::size_t count, CNumVector<double>& out)
{
    out.Resize(0);
    if (first + count > from.size()) return;
    out.Resize(static_cast<std::uint32_t>(count));
    std::copy(from.begin() + static_cast<std::ptrdiff_t>(first),
              from.begin() + static_cast<std::ptrdiff_t>(first + count), out.begin());
}

} // namespace

void CBJHCalc::GetAverageDiameters(CNumVector<double>& out) const
{
    CopyRange(m_averageDiameters, m_rangeFirst, m_rangeCount, out);
}

void CBJHCalc::GetBoundaryDiameters(CNumVector<double>& out) const
{
    CopyRange(m_boundaryDiameters, m_rangeFirst, m_rangeCount == 0 ? 0 : m_rangeCount + 1, out);
}

void CBJHCalc::GetBoundaryPressures(CNumVector<double>& out) const
{
    CopyRange(m_boundaryPressures, m_rangeFirst, m_rangeCount == 0 ? 0 : m_rangeCount + 1, out);
}

void CBJHCalc::GetAreaIncrements(CNumVector<double>& out) const { out = m_areaDistribution.GetValues(); }
void CBJHCalc::GetVolumeIncrements(CNumVector<double>& out) const { out = m_volumeDistribution.GetValues(); }

bool CBJHCalc::GetAreaCumulative(CNumVector<double>& out, bool forward) const
{
    return m_areaDistribution.GetCumulative(out, forward);
}

bool CBJHCalc::GetVolumeCumulative(CNumVector<double>& out, bool forward) const
{
    return m_volumeDistribution.GetCumulative(out, forward);
}

bool CBJHCalc::GetAreaDerivative(CNumVector<double>& out, bool smoothed) const
{
    return m_areaDistribution.GetDerivative(out, smoothed);
}

bool CBJHCalc::GetVolumeDerivative(CNumVector<double>& out, bool smoothed) const
{
    return m_volumeDistribution.GetDerivative(out, smoothed);
}

bool CBJHCalc::GetAreaLogDerivative(CNumVector<double>& out, bool smoothed) const
{
    return m_areaDistribution.GetLogDerivative(out, smoothed);
}

bool CBJHCalc::GetVolumeLogDerivative(CNumVector<double>& out, bool smoothed) const
{
    return m_volumeDistribution.GetLogDerivative(out, smoothed);
}

CStr GetBJHCorrectionLabel(const CBJHCalc::ECorrection& correction)
{
    switch (correction) {
    case CBJHCalc::eBJHStandard: return CStr(res::IDS_BJH_CORRECTION_STANDARD);
    case CBJHCalc::eBJHKrukJaroniecSayari: return CStr(res::IDS_BJH_CORRECTION_KJS);
    case CBJHCalc::eBJHMeasuredThinning: return CStr(res::IDS_BJH_CORRECTION_MEASURED_THINNING);
    }
    return CStr(res::IDS_META_NO_VALUE);
}

double PoreDiameterAtPressure(double x, double kelvinConstant, const CThicknessFunction& thickness)
{
    return 2.0 * (thickness.Thickness(x) + kelvinConstant / -std::log(x));
}
