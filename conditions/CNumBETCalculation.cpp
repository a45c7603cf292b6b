/*
 * Fits a straight line to the BET transform of the points flagged for fitting and derives the
 * surface area, C, the monolayer capacity and a model isotherm from it. Calculate copies the input
 * and clears the old results, then Compute sorts the points into a fitted and an other group, fits
 * the first and evaluates the model at every input point. The status tells how far this got, so
 * read it before trusting a result of 0. SwapArrays exchanges only the arrays; the scalar results
 * and the status stay in the object.
 */
#include "conditions/CNumBETCalculation.h"

#include "conditions/StraightLineFit.h"
#include "foundation/MolarVolume.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

constexpr double kAvogadro = 6.02214129e23;
// Molecules per nm2 and cm3 STP turned into m2: cm3 per mole times 1e18 nm2 per m2.
constexpr double kMolarVolumeNm2 = kMolarVolumeSTP * 1e18;
constexpr double kDivisorFloor = 1e-30;

// Keeps divisions finite when the divisor is 0 or nearly so. A tiny negative divisor also becomes
// the positive floor, so its sign is lost.
double Floored(double d)
{
    return std::fabs(d) < kDivisorFloor ? kDivisorFloor : d;
}

template <class T>
void CopyInto(CNumVector<T>& target, const T* values, std::uint32_t count)
{
    target.ResizeForOverwrite(count);
    if (count > 0) std::copy(values, values + count, target.data());
}

} // namespace

CNumBETCalculation::CNumBETCalculation(const CNumVector<double>& relativePressures,
                                       const CNumVector<double>& quantities,
                                       const CNumVector<std::uint16_t>& flags, double crossSectionalArea)
{
    Reset();
    Calculate(relativePressures, quantities, flags, crossSectionalArea);
}

void CNumBETCalculation::Reset()
{
    m_crossSectionalArea = 1.0;
    for (CNumVector<double>* v : {&m_x, &m_q, &m_fittedX, &m_fittedY, &m_otherX, &m_otherY, &m_model,
                                  &m_fittedTransform, &m_otherTransform, &m_fittedConsistency,
                                  &m_otherConsistency})
        v->FreeArrayBuffer();
    m_flags.FreeArrayBuffer();
    m_surfaceArea = m_surfaceAreaError = 0.0;
    m_slope = m_slopeError = m_intercept = m_interceptError = 0.0;
    m_c = m_qm = m_correlation = 0.0;
    m_status = kTooFewPoints;
}

void CNumBETCalculation::Calculate(const CNumVector<double>& relativePressures, const CNumVector<double>& quantities,
                                   const CNumVector<std::uint16_t>& flags, double crossSectionalArea)
{
    const std::uint32_t n = std::min({relativePressures.GetCount(), quantities.GetCount(), flags.GetCount()});
    m_crossSectionalArea = crossSectionalArea;
    CopyInto(m_x, relativePressures.data(), n);
    CopyInto(m_q, quantities.data(), n);
    CopyInto(m_flags, flags.data(), n);
    // Compute does not write the area, C or capacity when the intercept is 0, so figures from an
    // earlier run would survive without this clearing.
    m_surfaceArea = m_surfaceAreaError = 0.0;
    m_slope = m_slopeError = m_intercept = m_interceptError = 0.0;
    m_c = m_qm = m_correlation = 0.0;
    Compute();
}

void CNumBETCalculation::SwapArrays(const std::array<CNumVector<double>*, 11>& arrays, CNumVector<std::uint16_t>& flags)
{
    CNumVector<double>* const own[11] = {&m_x,     &m_q,     &m_fittedX,         &m_fittedY,        &m_otherX,
                                         &m_otherY, &m_model, &m_fittedTransform, &m_otherTransform,
                                         &m_fittedConsistency, &m_otherConsistency};
    // A null entry leaves that array in the object. The order of own must match the order callers
    // use, since nothing but the position links the two.
    for (std::size_t i = 0; i < arrays.size(); ++i)
        if (arrays[i]) std::swap(*own[i], *arrays[i]);
    std::swap(m_flags, flags);
}

void CNumBETCalculation::Compute()
{
    m_status = kComputed;
    const std::uint32_t n = m_x.GetCount();
    // Counted first, so each group's arrays are sized once and filled in place.
    std::uint32_t fitted = 0;
    std::uint32_t other = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint16_t f = m_flags[k];
        // Written as a negation so that a NaN pressure is left out too. Flags of 6 put a point in
        // the fitted group and 2 in the other; 4 alone joins neither, yet still raises the status
        // here.
        if (!(m_x[k] < 1.0)) {
            if (f & (kUsed | kFitted)) m_status = kPointAtSaturation;
            continue;
        }
        if ((f & kUsed) && (f & kFitted))
            ++fitted;
        else if (f & kUsed)
            ++other;
    }
    for (CNumVector<double>* v : {&m_fittedX, &m_fittedY, &m_fittedTransform, &m_fittedConsistency})
        v->ResizeForOverwrite(fitted);
    for (CNumVector<double>* v : {&m_otherX, &m_otherY, &m_otherTransform, &m_otherConsistency})
        v->ResizeForOverwrite(other);
    std::uint32_t fi = 0;
    std::uint32_t oi = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const double x = m_x[k];
        const std::uint16_t f = m_flags[k];
        // This must select exactly the points counted above, because the group arrays were sized
        // from those counts and are filled without a bounds check.
        if (!(x < 1.0) || !(f & kUsed)) continue;
        const double q = m_q[k];
        const double d = (1.0 - x) * q;
        if (f & kFitted) {
            m_fittedX[fi] = x;
            m_fittedY[fi] = q;
            m_fittedTransform[fi] = x / Floored(d);
            m_fittedConsistency[fi] = d;
            ++fi;
        } else {
            m_otherX[oi] = x;
            m_otherY[oi] = q;
            m_otherTransform[oi] = x / Floored(d);
            m_otherConsistency[oi] = d;
            ++oi;
        }
    }

    // A fitted amount that is not positive, or a point that is not a number, has no BET
    // transform (its divisor is floored, not real), and points that share one pressure give no
    // line but rounding noise: the fit would report a meaningless area.
    bool usable = true;
    bool spread = false;
    for (std::uint32_t k = 0; k < fitted; ++k) {
        usable = usable && std::isfinite(m_fittedX[k]) && std::isfinite(m_fittedY[k]) && m_fittedY[k] > 0.0;
        spread = spread || m_fittedX[k] != m_fittedX[0];
    }
    // One differing pressure is enough for spread, so 0.1, 0.1, 0.2 can be fitted while 0.1, 0.1,
    // 0.1 cannot. This status replaces a saturation status set earlier.
    if (fitted < 2 || !usable || !spread) {
        m_status = kTooFewPoints;
    } else {
        const SStraightLineFit fit = FitStraightLine(fitted, m_fittedX.data(), m_fittedTransform.data());
        m_slope = fit.Slope;
        m_slopeError = fit.SlopeError;
        m_intercept = fit.Intercept;
        m_interceptError = fit.InterceptError;
        m_correlation = fit.Correlation;
        // C divides by the intercept, so at 0 only the line's figures are kept; area, C and
        // capacity stay 0, and with them the model.
        if (m_intercept == 0.0) {
            m_status = kZeroIntercept;
        } else {
            // The line has slope (C - 1) / (Qm C) and intercept 1 / (Qm C), so their sum is 1 /
            // Qm. A slope of 0.0396 and an intercept of 0.0004 give 0.04, hence C = 100 and Qm =
            // 25.
            const double sum = m_slope + m_intercept;
            m_surfaceArea = m_crossSectionalArea * kAvogadro / (sum * kMolarVolumeNm2);
            // The errors of slope and intercept are combined as if independent, and the area takes
            // on the relative error of their sum.
            m_surfaceAreaError = std::sqrt(m_slopeError * m_slopeError + m_interceptError * m_interceptError)
                                 * m_surfaceArea / sum;
            m_c = sum / m_intercept;
            m_qm = 1.0 / sum;
        }
        // A sum of 0 is not caught before the divisions; it yields an infinite or NaN figure,
        // which this check turns into the no-fit status.
        const double figures[] = {m_slope, m_slopeError, m_intercept, m_interceptError, m_correlation,
                                  m_surfaceArea, m_surfaceAreaError, m_c, m_qm};
        // Nor is an area below 0 (a damaged cross-section, or a line falling so that C and the
        // capacity turn over) an area of any sample.
        if (!std::all_of(std::begin(figures), std::end(figures), [](double v) { return std::isfinite(v); })
            || m_surfaceArea < 0.0)
            m_status = kTooFewPoints;
    }
    if (m_status == kTooFewPoints) {
        // No usable fit: every result 0, as for too few points.
        m_surfaceArea = m_surfaceAreaError = 0.0;
        m_slope = m_slopeError = m_intercept = m_interceptError = 0.0;
        m_c = m_qm = m_correlation = 0.0;
    }

    m_model.ResizeForOverwrite(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const double x = m_x[k];
        // With C = 100 and Qm = 25, x = 0.3 gives 750 / (30.7 * 0.7), about 34.9. The floor covers
        // x = 1, where the divisor is 0.
        m_model[k] = m_c * m_qm * x / Floored(((m_c - 1.0) * x + 1.0) * (1.0 - x));
    }
}
