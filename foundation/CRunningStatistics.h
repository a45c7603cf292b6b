#pragma once

// Running moments of a stream of values. The sums of cubes and fourth powers are kept for
// consumers that derive higher moments themselves.
class CRunningStatistics {
public:
    CRunningStatistics() { Reset(); }
    // Moments of values whose count, sums and squares a caller took itself (in the order Add
    // takes them); the sums of cubes and fourth powers are not known and read 0.
    static CRunningStatistics FromSums(double n, double sum, double sumOfSquares, double minimum, double maximum) {
        CRunningStatistics s;
        s.m_n = n;
        s.m_sum = sum;
        s.m_sum2 = sumOfSquares;
        s.m_min = minimum;
        s.m_max = maximum;
        return s;
    }

    void Reset();
    // Inline: the statistics items call it for every record.
    void Add(double x) {
        const double x2 = x * x;
        m_n += 1.0;
        m_sum += x;
        m_sum2 += x2;
        m_sum3 += x2 * x;
        m_sum4 += x2 * x2;
        if (x > m_max) m_max = x;
        if (x < m_min) m_min = x;
    }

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
