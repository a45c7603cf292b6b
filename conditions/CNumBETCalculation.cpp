#include "conditions/CNumBETCalculation.h"

#include "conditions/StraightLineFit.h"
#include "foundation/MolarVolume.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kAvogadro = 6.02214129e23;
// Molecules per nm2 and cm3 STP turned into m2: cm3 per mole times 1e18 nm2 per m2.
constexpr double kMolarVolumeNm2 = kMolarVolumeSTP * 1e18;
constexpr double kDivisorFloor = 1e-30;

double Floored(double d)
{
    return std::fabs(d) < kDivisorFloor ? kDivisorFloor : d;
}

CNumVector<double> ToNumVector(const std::vector<double>& v)
{
    return CNumVector<double>(static_cast<std::uint32_t>(v.size()), v.data());
}

} // namespace

CNumBETCalculation::CNumBETCalculation(const CNumVector<double>& relativePressures,
                                       const CNumVector<double>& quantities,
                                       const CNumVector<std::uint16_t>& flags, double crossSectionalArea)
{
    Reset();
    const std::uint32_t n = std::min({relativePressures.GetCount(), quantities.GetCount(), flags.GetCount()});
    m_crossSectionalArea = crossSectionalArea;
    m_x = CNumVector<double>(n, relativePressures.data());
    m_q = CNumVector<double>(n, quantities.data());
    m_flags = CNumVector<std::uint16_t>(n, flags.data());
    Compute();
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

void CNumBETCalculation::Compute()
{
    m_status = kComputed;
    std::vector<double> fx, fy, ox, oy;
    // Reserved once: long isotherms would otherwise regrow eight vectors point by point.
    for (std::vector<double>* v : {&fx, &fy, &ox, &oy}) v->reserve(m_x.GetCount());
    for (std::uint32_t k = 0; k < m_x.GetCount(); ++k) {
        const double x = m_x[k];
        const std::uint16_t f = m_flags[k];
        if (!(x < 1.0)) {
            if (f & (kUsed | kFitted)) m_status = kPointAtSaturation;
            continue;
        }
        if ((f & kUsed) && (f & kFitted)) {
            fx.push_back(x);
            fy.push_back(m_q[k]);
        } else if (f & kUsed) {
            ox.push_back(x);
            oy.push_back(m_q[k]);
        }
    }
    auto transform = [](const std::vector<double>& xs, const std::vector<double>& ys, std::vector<double>& t,
                        std::vector<double>& consistency) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double d = (1.0 - xs[i]) * ys[i];
            t.push_back(xs[i] / Floored(d));
            consistency.push_back(d);
        }
    };
    std::vector<double> ft, fc, ot, oc;
    ft.reserve(fx.size());
    fc.reserve(fx.size());
    ot.reserve(ox.size());
    oc.reserve(ox.size());
    transform(fx, fy, ft, fc);
    transform(ox, oy, ot, oc);
    m_fittedX = ToNumVector(fx);
    m_fittedY = ToNumVector(fy);
    m_otherX = ToNumVector(ox);
    m_otherY = ToNumVector(oy);
    m_fittedTransform = ToNumVector(ft);
    m_otherTransform = ToNumVector(ot);
    m_fittedConsistency = ToNumVector(fc);
    m_otherConsistency = ToNumVector(oc);

    if (fx.size() < 2) {
        m_status = kTooFewPoints;
    } else {
        const SStraightLineFit fit = FitStraightLine(static_cast<std::uint32_t>(fx.size()), fx.data(), ft.data());
        m_slope = fit.Slope;
        m_slopeError = fit.SlopeError;
        m_intercept = fit.Intercept;
        m_interceptError = fit.InterceptError;
        m_correlation = fit.Correlation;
        if (m_intercept == 0.0) {
            m_status = kZeroIntercept;
        } else {
            const double sum = m_slope + m_intercept;
            m_surfaceArea = m_crossSectionalArea * kAvogadro / (sum * kMolarVolumeNm2);
            m_surfaceAreaError = std::sqrt(m_slopeError * m_slopeError + m_interceptError * m_interceptError)
                                 * m_surfaceArea / sum;
            m_c = sum / m_intercept;
            m_qm = 1.0 / sum;
        }
    }

    m_model.Resize(m_x.GetCount());
    for (std::uint32_t k = 0; k < m_x.GetCount(); ++k) {
        const double x = m_x[k];
        m_model[k] = m_c * m_qm * x / Floored(((m_c - 1.0) * x + 1.0) * (1.0 - x));
    }
}
