#pragma once

#include <cstdint>

// Least-squares straight line from accumulated sums. Mode 0 fits y = a + b·x, mode 1 a line
// through the origin. Every quotient that could divide by zero gives 0 instead.
class CLinearRegression {
public:
    enum Mode : std::int32_t { WithIntercept = 0, ThroughOrigin = 1 };

    explicit CLinearRegression(std::int32_t mode = WithIntercept) { Reset(mode); }
    CLinearRegression(int count, const double* xs, const double* ys, std::int32_t mode);

    // A mode of 2 or more is taken as 0.
    void Reset(std::int32_t mode);
    // Inline: the statistics items call it for every record.
    void AddPoint(double x, double y) {
        ++m_count;
        m_n += 1.0;
        m_sx += x;
        m_sxx += x * x;
        m_sy += y;
        m_syy += y * y;
        m_sxy += x * y;
    }
    void AddPoints(int count, const double* xs, const double* ys);

    double GetSlope() const;
    double GetIntercept() const;
    // Intercept of x regressed on y.
    double GetInverseIntercept() const;
    double GetCovariance() const;
    double GetCorrelation() const;
    double GetResidualRms() const;
    double GetSlopeVarianceFactor() const;
    double GetInterceptVarianceFactor() const;

    // Divides the sums by the residual variance per degree of freedom, so that the variance
    // factors become the variances of slope and intercept. Slope and intercept do not change.
    // Needs more than two points and a residual above 0.
    void ScaleToResidualVariance();

    std::int32_t GetMode() const { return m_mode; }
    std::int32_t GetCount() const { return m_count; }
    // The sums AddPoint keeps: the points' weight (their count until scaled), x, x², y, y².
    double GetWeight() const { return m_n; }
    double GetSumX() const { return m_sx; }
    double GetSumXX() const { return m_sxx; }
    double GetSumY() const { return m_sy; }
    double GetSumYY() const { return m_syy; }

private:
    double Denominator() const { return m_n * m_sxx - m_sx * m_sx; }

    std::int32_t m_count = 0;
    double m_n = 0.0;
    double m_sx = 0.0;
    double m_sxx = 0.0;
    double m_sy = 0.0;
    double m_syy = 0.0;
    double m_sxy = 0.0;
    std::int32_t m_mode = WithIntercept;
};
