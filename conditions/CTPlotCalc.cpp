#include "conditions/CTPlotCalc.h"

#include "conditions/CThicknessFunction.h"
#include "conditions/StraightLineFit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

void CTPlotCalc::Reset()
{
    m_Slope = m_SlopeError = m_Intercept = m_InterceptError = m_Correlation = 0.0;
    m_MicroporeVolume = m_MicroporeVolumeError = m_MicroporeArea = 0.0;
    m_ExternalArea = m_ExternalAreaError = 0.0;
    m_Thicknesses.FreeArrayBuffer();
    m_Status = NotComputed;
}

CTPlotCalc::CTPlotCalc(const STPlotInput& input)
    : m_ThicknessMin(input.m_ThicknessMin),
      m_ThicknessMax(input.m_ThicknessMax),
      m_DensityFactor(input.m_DensityFactor),
      m_CorrectionFactor(input.m_CorrectionFactor),
      m_TotalArea(input.m_TotalArea),
      m_Pressures(input.m_Pressures),
      m_Quantities(input.m_Quantities)
{
    const CThicknessFunction* thickness = input.m_Thickness;
    if (!thickness || !thickness->IsValid()) {
        m_Status = NoThicknessFunction;
        return;
    }
    const std::uint32_t n = m_Pressures.GetCount();
    if (n < 2) {
        m_Status = TooFewPoints;
        return;
    }
    m_Thicknesses.Resize(n);
    std::vector<double> ts, qs;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double t = thickness->Thickness(m_Pressures[i]);
        m_Thicknesses[i] = t;
        if (i >= m_Quantities.GetCount()) continue;
        const double q = m_Quantities[i];
        // NaN thicknesses (closed forms just past x = 1) fail these comparisons and stay out.
        if (t >= m_ThicknessMin && t <= m_ThicknessMax && q >= 0.0) {
            ts.push_back(t);
            qs.push_back(q);
        }
    }
    if (ts.size() < 2) {
        m_Status = TooFewPointsInRange;
        return;
    }
    // Points sharing one thickness give no line, only rounding noise for one.
    if (std::all_of(ts.begin(), ts.end(), [&](double t) { return t == ts.front(); })) {
        m_Status = OnePressure;
        return;
    }
    const SStraightLineFit fit = FitStraightLine(static_cast<std::uint32_t>(ts.size()), ts.data(), qs.data());
    m_Slope = fit.Slope;
    m_SlopeError = fit.SlopeError;
    m_Intercept = fit.Intercept;
    m_InterceptError = fit.InterceptError;
    m_Correlation = fit.Correlation;
    const double f = m_DensityFactor;
    m_MicroporeVolume = f * m_Intercept;
    m_MicroporeVolumeError = f * m_InterceptError;
    // cm3 of liquid per angstrom of film as m2: 1e10 angstrom per m, 1e6 cm3 per m3.
    m_ExternalArea = f * m_Slope * 1e10 / (m_CorrectionFactor * 1e6);
    m_ExternalAreaError = f * m_SlopeError * 1e10 / (m_CorrectionFactor * 1e6);
    m_MicroporeArea = m_TotalArea - m_ExternalArea;
    // Every figure reported must be a number: a quantity or factor that is not one, or a divisor
    // of 0, fails the data set as a fit that cannot be made. Any figure may be below 0: the
    // intercept of a sample without micropores, the slope of a micropore filling's plateau that a
    // free-space error tilts down (the validation names them).
    const double figures[] = {m_Slope, m_SlopeError, m_Intercept, m_InterceptError, m_Correlation, m_MicroporeVolume,
                              m_MicroporeVolumeError, m_ExternalArea, m_ExternalAreaError, m_MicroporeArea};
    if (!std::all_of(std::begin(figures), std::end(figures), [](double v) { return std::isfinite(v); })) {
        Withdraw(TooFewPointsInRange);
        return;
    }
    m_Status = m_TotalArea > 0.0 ? Fitted : FittedWithoutTotalArea;
}

void CTPlotCalc::Withdraw(EStatus status)
{
    m_Slope = m_SlopeError = m_Intercept = m_InterceptError = m_Correlation = 0.0;
    m_MicroporeVolume = m_MicroporeVolumeError = m_MicroporeArea = 0.0;
    m_ExternalArea = m_ExternalAreaError = 0.0;
    m_Status = status;
}
