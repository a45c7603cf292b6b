#include "reporttypes/micropore/hk/CHKCalc.h"

#include "conditions/SmoothedLogDerivative.h"
#include "foundation/CLinearRegression.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/AnalysisTemperature.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/MesoporeReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The computation's own constants, kept as they are so that widths match earlier versions.
constexpr double kGasConstant = 8.31441e7;  // erg / (mol K)
constexpr double kAvogadro = 6.02214129e23;
constexpr double kFourPi = 12.5663706;
constexpr double kHKMaxPressure = 0.9999998807907104;  // 1 - 2^-23
constexpr int kHKMaxIterations = 100000;
constexpr int kHKSeriesTerms = 50;

struct SSeriesCoefficients {
    std::array<double, kHKSeriesTerms> alpha;
    std::array<double, kHKSeriesTerms> beta;
};

// Filled on first use; the static's initialisation is the only synchronisation it needs.
const SSeriesCoefficients& SeriesCoefficients()
{
    static const SSeriesCoefficients coefficients = [] {
        SSeriesCoefficients c{};
        c.alpha[0] = 1.0;
        c.beta[0] = 1.0;
        for (int k = 1; k < kHKSeriesTerms; ++k) {
            const double a = (-4.5 - k) / k;
            const double b = (-1.5 - k) / k;
            c.alpha[k] = a * a * c.alpha[k - 1];
            c.beta[k] = b * b * c.beta[k - 1];
        }
        return c;
    }();
    return coefficients;
}

double AdsorbentDispersion(const CPhysParameterBase& b, const CPhysParameterBase& a)
{
    return 4.9098e-6 * a.m_polarizability * b.m_polarizability /
           (a.m_polarizability / a.m_magSusceptibility + b.m_polarizability / b.m_magSusceptibility);
}

double AdsorbateDispersion(const CPhysParameterBase& a)
{
    return 1.22745e-6 * a.m_polarizability * a.m_magSusceptibility;
}

} // namespace

double CombinedInteraction(const CPhysParameterBase& adsorbent, const CPhysParameterBase& adsorbate)
{
    return adsorbate.m_density * AdsorbateDispersion(adsorbate) +
           adsorbent.m_density * AdsorbentDispersion(adsorbent, adsorbate);
}

CStr GetHKPoreModelLabel(const CHKCalc::EPoreModel& model)
{
    switch (model) {
    case CHKCalc::eHKSlit: return CStr(res::IDS_HK_PORE_SLIT);
    case CHKCalc::eHKCylinder: return CStr(res::IDS_HK_PORE_CYLINDER);
    case CHKCalc::eHKSphere: return CStr(res::IDS_HK_PORE_SPHERE);
    }
    return CStr(res::IDS_META_NO_VALUE);
}

CHKCalc::CHKCalc() = default;

CHKCalc::CHKCalc(const SHKCalcInput& input)
    : m_status(eComputed),
      m_cause(eCauseNone),
      m_widthsFall(false),
      m_pressures(input.m_pressures),
      m_quantities(input.m_quantities),
      m_adsorbent(input.m_adsorbent),
      m_adsorbate(input.m_adsorbate),
      m_volumeFactor(input.m_volumeFactor),
      m_temperature(input.m_temperature),
      m_poreModel(input.m_poreModel),
      m_smoothed(input.m_smoothed),
      m_correction(input.m_correction),
      m_fitPressures(input.m_fitPressures),
      m_fitQuantities(input.m_fitQuantities),
      m_computeInteraction(input.m_computeInteraction),
      m_givenInteraction(input.m_givenInteraction)
{
    if (m_pressures.size() < 2 || m_quantities.size() < m_pressures.size()) {
        m_status = eNoResult;
        m_cause = eCauseTooFewPoints;
        return;
    }
    DeriveConstants();
    // A temperature that is not a number divides every potential into nothing, as 0 does; one
    // below 0 K or past what the bath-temperature field holds turns the potentials over or
    // flattens them to nothing, and one that field shows as 0.000 K gives widths of no pore.
    if (!IsUsableAnalysisTemperature(m_temperature)) {
        m_status = eZeroTemperature;
        m_cause = eCauseTemperature;
        return;
    }
    m_minWidth = 1.001 * m_sumDiameter;
    m_minPressure = std::exp(PoreFunction(m_minWidth));
    if (!PressuresRise()) {
        NoResult(eCausePressuresFall);
        return;
    }
    if (m_correction) FitLangmuir();

    const std::uint32_t n = static_cast<std::uint32_t>(m_pressures.size());
    m_widths.Resize(n);
    m_cumulativeVolumes.Resize(n);
    m_derivatives.Resize(n);
    if (!FindWidths()) {
        NoResult(eCauseSearchUnended);
        return;
    }
    PostProcess();
    // Over the points that keep a width: without any (none within the pressures the model
    // reaches, as at 999 K) nothing was computed; amounts all 0 or all the same fill no pore
    // volume, yet their median stood at the first width (3.5 A of a sample that took up
    // nothing); amounts that fall as the pores widen give a cumulative volume that shrinks.
    // A plateau that settles a little is no such fall: its pores filled below the first point,
    // whose volume is theirs (a zeolite measured from P/Po 0.02). Likewise constants or
    // quantities so far out that a width, volume or derivative is not a number.
    const auto keptPressure = [this](std::size_t i) {
        return Kept(static_cast<std::uint32_t>(i)) ? m_pressures[i] : std::numeric_limits<double>::quiet_NaN();
    };
    const auto amount = [this](std::size_t i) { return m_quantities[i]; };
    std::size_t kept = 0;
    for (std::uint32_t i = 0; i < n; ++i) kept += Kept(i) ? 1 : 0;
    if (kept == 0) {
        // Points without an amount that is a number take no width whatever the temperature.
        bool anyNumber = false;
        for (std::uint32_t i = 0; i < n; ++i)
            anyNumber = anyNumber || (std::isfinite(m_pressures[i]) && std::isfinite(m_quantities[i]));
        NoResult(anyNumber ? eCauseNoPointInReach : eCauseNoNumber);
        return;
    }
    switch (AmountTrendOver(n, keptPressure, amount)) {
    case EAmountTrend::None: NoResult(eCauseNoAmount); return;
    case EAmountTrend::Flat: NoResult(eCauseAmountsFlat); return;
    case EAmountTrend::Falling: NoResult(eCauseAmountsFall); return;
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    if (!ResultsFinite()) NoResult(eCauseNotFinite);
}

void CHKCalc::NoResult(ECause cause)
{
    m_status = eNoResult;
    m_cause = cause;
    m_widths.Fill(0.0);
    m_cumulativeVolumes.Fill(0.0);
    m_derivatives.Fill(0.0);
    m_maxVolume = 0.0;
    m_maxVolumePressure = 0.0;
    m_medianWidth = 0.0;
}

bool CHKCalc::PressuresRise() const
{
    // Among the points that get a width no pressure may fall; those skipped (not numbers, or
    // outside the pressures the model reaches) take none and do not count.
    double last = -std::numeric_limits<double>::infinity();
    for (double x : m_pressures) {
        if (!std::isfinite(x) || x < m_minPressure || x > kHKMaxPressure) continue;
        if (x < last) return false;
        last = x;
    }
    return true;
}

bool CHKCalc::Kept(std::uint32_t i) const
{
    // A point left without a width has width and volume 0.
    return m_widths[i] != 0.0 || m_cumulativeVolumes[i] != 0.0;
}

bool CHKCalc::ResultsFinite() const
{
    const auto finite = [](double v) { return std::isfinite(v); };
    return std::all_of(m_widths.begin(), m_widths.end(), finite)
           && std::all_of(m_cumulativeVolumes.begin(), m_cumulativeVolumes.end(), finite)
           && std::all_of(m_derivatives.begin(), m_derivatives.end(), finite) && std::isfinite(m_maxVolume)
           && std::isfinite(m_medianWidth);
}

void CHKCalc::DeriveConstants()
{
    const CPhysParameterBase& a = m_adsorbate;
    const CPhysParameterBase& b = m_adsorbent;
    m_adsorbentDispersion = AdsorbentDispersion(b, a);
    m_adsorbateDispersion = AdsorbateDispersion(a);
    m_interaction = m_computeInteraction
                        ? a.m_density * m_adsorbateDispersion + b.m_density * m_adsorbentDispersion
                        : m_givenInteraction;
    m_scaledInteraction = m_interaction * 1e32;
    m_sumDiameter = a.m_diameter + b.m_diameter;
    m_halfDiameter = m_sumDiameter / 2.0;
    m_sigma = (a.m_zeroEnergyDist + b.m_zeroEnergyDist) / 2.0;
    const double d0 = m_halfDiameter;
    m_sigma4 = std::pow(m_sigma, 4);
    m_sigma10 = std::pow(m_sigma, 10);
    m_d0Term = -m_sigma4 / (3.0 * std::pow(d0, 3)) + m_sigma10 / (9.0 * std::pow(d0, 9));
    m_bAdsorbent = m_adsorbentDispersion / (4.0 * std::pow(d0, 6));
    m_bAdsorbate = m_adsorbateDispersion / (4.0 * std::pow(a.m_diameter, 6));
    if (m_temperature == 0.0) return;
    m_kSlit = m_scaledInteraction * kAvogadro / (m_temperature * kGasConstant * m_sigma4);
    m_kCylinder = m_scaledInteraction * 5.675734444177655e24 / (m_temperature * 3.325764e8 * std::pow(d0, 4));
}

double CHKCalc::CylinderSeries(double q, int* terms)
{
    const SSeriesCoefficients& c = SeriesCoefficients();
    const double q4 = std::pow(q, 4);
    const double q10 = std::pow(q, 10);
    const double w = (1.0 - q) * (1.0 - q);
    double power = 1.0;  // (1 - q)^(2k)
    double sum = 0.0;
    int k = 0;
    while (k < kHKSeriesTerms) {
        const double term = power * (c.alpha[k] * (21.0 / 32.0) * q10 - c.beta[k] * q4) / (k + 1);
        sum += term;
        ++k;
        if (std::fabs(term / sum) < 1e-7) break;
        power *= w;
    }
    if (terms) *terms = k;
    return sum;
}

double CHKCalc::PoreFunction(double L) const
{
    const double d0 = m_halfDiameter;
    switch (m_poreModel) {
    case eHKSlit: {
        const double g = L - d0;
        const double bracket =
            m_sigma4 / (3.0 * std::pow(g, 3)) - m_sigma10 / (9.0 * std::pow(g, 9)) + m_d0Term;
        return bracket * m_kSlit / (L - m_sumDiameter);
    }
    case eHKCylinder: return m_kCylinder * CylinderSeries(d0 / (L / 2.0));
    case eHKSphere: {
        const double u = L - d0;
        const double p = 1.0 + u / L;
        const double m = 1.0 - u / L;
        const double r = d0 / L;
        const double r6 = std::pow(r, 6);
        const double E = ((1.0 / std::pow(p, 8) - 1.0 / std::pow(m, 8)) / 80.0 +
                          (1.0 / std::pow(m, 9) - 1.0 / std::pow(p, 9)) / 90.0) * r6 * r6 -
                         ((1.0 / (p * p) - 1.0 / (m * m)) / 8.0 + (1.0 / std::pow(m, 3) - 1.0 / std::pow(p, 3)) / 12.0) * r6;
        const double G = (u * u * kFourPi * m_adsorbate.m_density * m_bAdsorbate +
                          L * L * kFourPi * m_adsorbent.m_density * m_bAdsorbent) *
                         3.613284774e56 * std::pow(L, 3) / (std::pow(u, 3) * m_temperature * kGasConstant);
        return E * G;
    }
    }
    return 0.0;
}

void CHKCalc::FitLangmuir()
{
    const double upper = std::max(0.2, m_pressures.back());
    std::vector<double> xs;
    std::vector<double> ys;
    const std::size_t n = std::min(m_fitPressures.size(), m_fitQuantities.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double x = m_fitPressures[i];
        const double y = m_fitQuantities[i];
        if (!std::isfinite(y)) continue;
        if (x >= 0.02 && x <= upper) {
            xs.push_back(x);
            ys.push_back(y == 0.0 ? 0.0 : x / y);
        }
    }
    if (xs.size() < 2) {
        m_status = eFitTooFewPoints;
        return;
    }
    const CLinearRegression fit(static_cast<int>(xs.size()), xs.data(), ys.data(), CLinearRegression::WithIntercept);
    if (!(fit.GetCorrelation() >= 0.98)) {
        m_status = eFitPoorCorrelation;
        return;
    }
    m_monolayer = 1.0 / fit.GetSlope();
    m_fitOk = true;
    if (m_quantities[m_pressures.size() - 1] > m_monolayer) m_status = eCoverageReached;
}

bool CHKCalc::FindWidths()
{
    const std::size_t n = m_pressures.size();
    const bool corrected = IsCorrectionActive();
    for (std::size_t l = 0; l < n; ++l) {
        const double x = m_pressures[l];
        // A quantity that is not a number has no pore volume: its point is skipped like one
        // outside the pressures the model reaches.
        if (!std::isfinite(x) || !std::isfinite(m_quantities[l]) || x < m_minPressure || x > kHKMaxPressure) continue;
        const double start = l > 0 && m_widths[l - 1] != 0.0 ? m_widths[l - 1] : 1.5 * m_sumDiameter;
        double c = 0.0;
        if (corrected) {
            const double theta = m_quantities[l] / m_monolayer;
            if (theta >= 0.9999) {
                if (m_status == eComputed) m_status = eCoverageReached;
                if (l > 0)
                    for (std::size_t j = l; j < n; ++j) m_widths[j] = m_widths[l - 1];
                return true;
            }
            // At no coverage the term's limit is 0; the formula itself would give 0/0 there.
            if (theta != 0.0) c = 1.0 - std::log(1.0 / (1.0 - theta)) / theta;
        }

        double L = start;
        double step = 0.1 * start;
        const double tolerance = 1e-5 * start;
        double P = 0.0;
        double width = 0.0;
        bool skipped = false;
        for (int iteration = 0;; ++iteration) {
            if (iteration == kHKMaxIterations) return false;
            if ((P < x && step < 0.0) || (P > x && step > 0.0)) step *= -0.1;
            if (!(std::fabs(step) >= tolerance)) {
                width = L;
                break;
            }
            if (L + step < m_minWidth) {
                L = m_minWidth;
                step = 0.1 * std::fabs(step);
                if (step < tolerance) {
                    width = L;
                    break;
                }
            }
            L += step;
            P = std::exp(PoreFunction(L) - c);
            // A potential that gives no pressure has no width: the point stays skipped.
            if (!std::isfinite(P)) {
                skipped = true;
                break;
            }
            if (std::fabs(P / x - 1.0) <= 0.001) {
                width = L;
                break;
            }
        }
        if (skipped) continue;
        m_widths[l] = width;
        if (l > 0 && m_widths[l - 1] > width) m_widthsFall = true;
    }
    return true;
}

void CHKCalc::PostProcess()
{
    const std::uint32_t n = m_widths.GetCount();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (m_widths[i] == 0.0) continue;
        // A width copied onto a point without a quantity (filled pores) leaves it skipped.
        if (!std::isfinite(m_quantities[i])) {
            m_widths[i] = 0.0;
            continue;
        }
        m_widths[i] -= m_adsorbent.m_diameter;
        m_cumulativeVolumes[i] = m_quantities[i] * m_volumeFactor;
    }
    // A point left without a width (its width and volume 0) is no point of the distribution:
    // each difference is taken from the last point kept, never from such a (0, 0).
    constexpr double kTiny = 2.220446049250313e-12;
    bool anyKept = false;
    std::uint32_t previous = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!Kept(i)) continue;
        const double dV = anyKept ? m_cumulativeVolumes[i] - m_cumulativeVolumes[previous] : m_cumulativeVolumes[i];
        const double dW = anyKept ? m_widths[i] - m_widths[previous] : m_widths[i];
        m_derivatives[i] = std::fabs(dW) < kTiny ? 0.0 : dV / dW;
        anyKept = true;
        previous = i;
    }
    if (m_smoothed) {
        // The smoothed curve runs through the kept points alone; a skipped point keeps 0.
        CNumVector<double> widths;
        CNumVector<double> smoothed;
        std::vector<double> volumes;
        std::vector<std::uint32_t> at;
        for (std::uint32_t i = 0; i < n; ++i)
            if (Kept(i)) at.push_back(i);
        widths.Resize(static_cast<std::uint32_t>(at.size()));
        volumes.reserve(at.size());
        for (std::uint32_t k = 0; k < at.size(); ++k) {
            widths[k] = m_widths[at[k]];
            volumes.push_back(m_cumulativeVolumes[at[k]]);
        }
        SmoothedLogDerivative(widths, volumes.data(), widths, smoothed, true, false);
        m_derivatives.Fill(0.0);
        for (std::uint32_t k = 0; k < at.size(); ++k) m_derivatives[at[k]] = smoothed[k];
    }

    for (std::uint32_t i = 0; i < n; ++i) {
        if (m_cumulativeVolumes[i] > m_maxVolume) {
            m_maxVolume = m_cumulativeVolumes[i];
            m_maxVolumePressure = m_pressures[i];
        }
    }

    // The median over the points kept: the last of them holds the total, and the one before the
    // half-way point is the kept one before it.
    std::vector<std::uint32_t> points;
    points.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (Kept(i)) points.push_back(i);
    if (points.empty()) return;
    const double last = m_cumulativeVolumes[points.back()];
    if (!(last >= 0.0)) return;
    const double half = last / 2.0;
    std::size_t k2 = 0;
    while (k2 < points.size() && !(m_cumulativeVolumes[points[k2]] >= half)) ++k2;
    if (k2 == points.size()) return;
    if (k2 == 0) {
        m_medianWidth = m_widths[points[0]];
        return;
    }
    const std::uint32_t i2 = points[k2];
    const std::uint32_t i1 = points[k2 - 1];
    const double v1 = m_cumulativeVolumes[i1];
    const double v2 = m_cumulativeVolumes[i2];
    const double w1 = m_widths[i1];
    const double w2 = m_widths[i2];
    if (!(w1 > 0.0 && w2 > 0.0 && v1 < v2)) return;
    // Half the volume lies between these two points, so the median lies between their widths.
    // A volume of 0 or less before it has no logarithm: the share of the step is then taken in
    // volume itself (once the median stood at 0 A as computed).
    const double share =
        v1 > 0.0 ? (std::log(half) - std::log(v1)) / (std::log(v2) - std::log(v1)) : (half - v1) / (v2 - v1);
    m_medianWidth = std::exp(std::log(w1) + share * (std::log(w2) - std::log(w1)));
}
