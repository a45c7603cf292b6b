#pragma once
// A pore-size distribution: diameter intervals (boundaries in Å, one more than the values;
// interval i lies between boundary i and boundary i + 1) with one amount per interval. The
// boundaries are kept in the order given: the pore computations and imports run from the widest
// pores down.

#include "foundation/CNumVector.h"

class CPoreDistribution {
public:
    CPoreDistribution() = default;
    // Takes both only when there is at least one value and one boundary more than values;
    // otherwise the distribution stays empty (and invalid).
    CPoreDistribution(const CNumVector<double>& boundaries, const CNumVector<double>& values);
    // The same, taking the arrays over.
    CPoreDistribution(CNumVector<double>&& boundaries, CNumVector<double>&& values);
    CPoreDistribution(const CPoreDistribution&) = default;
    CPoreDistribution& operator=(const CPoreDistribution&) = default;
    CPoreDistribution(CPoreDistribution&&) = default;
    CPoreDistribution& operator=(CPoreDistribution&&) = default;
    virtual ~CPoreDistribution() = default;

    bool IsValid() const;

    // Every operation below answers false, with its outputs empty, for an invalid distribution.

    // Running sums of the values: forward from interval 0 on (the amount in all pores at least as
    // wide as each interval's lower boundary), else from the last interval back.
    virtual bool GetCumulative(CNumVector<double>& out, bool forward) const;
    // The amount per Å and per decade of diameter; `smoothed` takes the smoothed derivative of
    // the cumulative curve instead of each interval's amount over its width.
    virtual bool GetDerivative(CNumVector<double>& out, bool smoothed) const = 0;
    virtual bool GetLogDerivative(CNumVector<double>& out, bool smoothed) const = 0;
    // x the lower boundary of each interval, y GetCumulative.
    virtual bool GetCumulativeCurve(CNumVector<double>& x, CNumVector<double>& y, bool forward) const;

    // Each value over its interval's width, B[i] - B[i+1] or log10(B[i] / B[i+1]); a zero width
    // gives an infinite value, passed on as it is.
    bool GetIntervalDerivative(CNumVector<double>& out, bool perLog) const;
    // The rate at which the forward cumulative curve grows towards smaller pores, read at
    // `diameters`. A curve too short to smooth gives an empty output (still true).
    bool GetSmoothedDerivative(const CNumVector<double>& diameters, CNumVector<double>& out, bool perLog) const;
    bool GetIntervalMidpoints(CNumVector<double>& out) const;

    const CNumVector<double>& GetBoundaries() const { return m_boundaries; }
    const CNumVector<double>& GetValues() const { return m_values; }

protected:
    CNumVector<double> m_boundaries;
    CNumVector<double> m_values;
};

// Turns a cumulative series (one amount per diameter) into increments between neighbouring
// diameters, in place: the direction is taken from the rises and falls (a few steps against the
// main direction are kept as negative increments). Rising: startValue = the first amount, the
// increments a[i] - a[i-1]; falling: endValue = the last amount, the increments a[i] - a[i+1].
// The amounts then hold one value fewer than the diameters, which are not changed. False, with
// nothing changed, for series of different counts, without steps, or without a clear direction.
bool IncrementsFromCumulative(const CNumVector<double>& diameters, CNumVector<double>& amounts,
                              double& startValue, double& endValue);
