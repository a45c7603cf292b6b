#pragma once

// Running moments of a stream of values. The sums of cubes and fourth powers are kept for
// consumers that derive higher moments themselves.
class CRunningStatistics {
public:
    CRunningStatistics() { Reset(); }

    void Reset();
    void Add(double x);

    double GetMean() const;
    // Population form (divisor n); 0 for no values.
    double GetStandardDeviation() const;
    // Standard deviation over mean; 0 unless the mean is above 0.
    double GetCoefficientOfVariation() const;

    double GetCount() const { return m_n; }
    double GetSum() const { return m_sum; }
    double GetSumOfSquares() const { return m_sum2; }
    double GetSumOfCubes() const { return m_sum3; }
    double GetSumOfFourthPowers() const { return m_sum4; }
    // The largest finite double while empty.
    double GetMinimum() const { return m_min; }
    // The most negative finite double while empty.
    double GetMaximum() const { return m_max; }

private:
    double m_n;
    double m_sum;
    double m_sum2;
    double m_sum3;
    double m_sum4;
    double m_min;
    double m_max;
};
