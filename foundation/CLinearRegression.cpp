/*
 * Fits a straight line by least squares without storing the points. Adding a point only updates
 * running sums, and each getter derives its result from them on demand, so points may be added
 * between queries. Reset clears the sums and picks the mode, which decides the formulas for slope,
 * intercept, residual and variance factors.
 */
#include "foundation/CLinearRegression.h"

#include <algorithm>
#include <cmath>

CLinearRegression::CLinearRegression(int count, const double* xs, const double* ys,
                                     std::int32_t mode)
{
    Reset(mode);
    AddPoints(count, xs, ys);
}

void CLinearRegression::Reset(std::int32_t mode)
{
    m_count = 0;
    m_n = m_sx = m_sxx = m_sy = m_syy = m_sxy = 0.0;
    m_mode = mode >= 2 ? WithIntercept : mode;
}

void CLinearRegression::AddPoints(int count, const double* xs, const double* ys)
{
    for (int i = 0; i < count; ++i) AddPoint(xs[i], ys[i]);
}

double CLinearRegression::GetSlope() const
{
    if (m_mode == WithIntercept) {
        const double d = Denominator();
        // Points (0, 1), (1, 3), (2, 5) give d = 3·5 - 3·3 = 6 and slope (3·13 - 9·3) / 6 = 2. A
        // single point or equal x values make d zero.
        return d == 0.0 ? 0.0 : (m_n * m_sxy - m_sy * m_sx) / d;
    }
    if (m_mode == ThroughOrigin) return m_sxx == 0.0 ? 0.0 : m_sxy / m_sxx;
    return 0.0;
}

double CLinearRegression::GetIntercept() const
{
    if (m_mode != WithIntercept) return 0.0;
    const double d = Denominator();
    return d == 0.0 ? 0.0 : (m_sy * m_sxx - m_sxy * m_sx) / d;
}

double CLinearRegression::GetInverseIntercept() const
{
    if (m_mode != WithIntercept) return 0.0;
    const double d = m_n * m_syy - m_sy * m_sy;
    return d == 0.0 ? 0.0 : (m_sx * m_syy - m_sxy * m_sy) / d;
}

double CLinearRegression::GetCovariance() const
{
    if (m_n == 0.0) return 0.0;
    return m_sxy / m_n - (m_sy / m_n) * (m_sx / m_n);
}

double CLinearRegression::GetCorrelation() const
{
    double vx = 0.0;
    double vy = 0.0;
    if (m_n != 0.0) {
        vx = m_sxx / m_n - (m_sx / m_n) * (m_sx / m_n);
        vy = m_syy / m_n - (m_sy / m_n) * (m_sy / m_n);
    }
    // Rounding can push a variance just below 0; clamping each one first keeps two negatives from
    // multiplying into a positive product.
    const double p = std::max(vy, 0.0) * std::max(vx, 0.0);
    if (!(p > 0.0)) return 0.0;
    return GetCovariance() / std::sqrt(p);
}

double CLinearRegression::GetResidualRms() const
{
    if (m_n == 0.0) return 0.0;
    if (m_mode == WithIntercept) {
        const double b = GetSlope();
        const double a = GetIntercept();
        // The sum of (y - a - b·x)² multiplied out, so that the accumulated sums suffice. Rounding
        // may leave it slightly negative, hence the clamp before the root.
        const double ss = m_syy - 2.0 * a * m_sy - 2.0 * b * m_sxy + 2.0 * a * b * m_sx
                          + b * b * m_sxx + a * a * m_n;
        return std::sqrt(std::max(0.0, ss / m_n));
    }
    if (m_mode == ThroughOrigin) {
        if (m_sxx == 0.0) return 0.0;
        return std::sqrt(std::max(0.0, (m_syy - m_sxy * m_sxy / m_sxx) / m_n));
    }
    return 0.0;
}

double CLinearRegression::GetSlopeVarianceFactor() const
{
    if (m_mode == ThroughOrigin) return m_sxx == 0.0 ? 0.0 : std::max(0.0, 1.0 / m_sxx);
    if (m_mode == WithIntercept) {
        const double d = Denominator();
        // Two points determine the line exactly and leave no scatter to estimate from.
        if (d == 0.0 || (m_count == 2 && m_n == 2.0)) return 0.0;
        return std::max(0.0, m_n / d);
    }
    return 0.0;
}

double CLinearRegression::GetInterceptVarianceFactor() const
{
    if (m_mode != WithIntercept) return 0.0;
    const double d = Denominator();
    if (d == 0.0 || (m_count == 2 && m_n == 2.0)) return 0.0;
    return std::max(0.0, m_sxx / d);
}

void CLinearRegression::ScaleToResidualVariance()
{
    if (m_count <= 2) return;
    const double r = GetResidualRms();
    if (!(r > 0.0)) return;
    // Four points with a residual of 1 give c = 4 / 2 = 2. Halving all sums doubles the variance
    // factors, while in the slope and intercept c cancels out.
    const double c = r * r * m_n / (m_count - 2);
    m_n /= c;
    m_sx /= c;
    m_sxx /= c;
    m_sy /= c;
    m_syy /= c;
    m_sxy /= c;
}
