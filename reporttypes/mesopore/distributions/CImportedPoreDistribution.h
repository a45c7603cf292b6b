#pragma once
// A distribution brought in from elsewhere (a lab's own pore data): besides its intervals it
// knows the cumulative amount outside them, before the first boundary (start) or after the last
// (end). Its curves take that amount as one more value: in front when the start value is above 0
// or the end value is 0, else at the end.

#include "reporttypes/mesopore/distributions/CPoreDistribution.h"

class CImportedPoreDataSet;
class CReportGraphCurve;
class CUnits;

class CImportedPoreDistribution : public CPoreDistribution {
public:
    CImportedPoreDistribution() = default;
    CImportedPoreDistribution(const CNumVector<double>& boundaries, const CNumVector<double>& values,
                              double startValue, double endValue);
    // The stored record of a sample's report options, its four values copied.
    explicit CImportedPoreDistribution(const CImportedPoreDataSet& set);

    // Running sums of the n + 1 extended values.
    bool GetCumulative(CNumVector<double>& out, bool forward) const override;
    // Derivatives at the interval midpoints.
    bool GetDerivative(CNumVector<double>& out, bool smoothed) const override;
    bool GetLogDerivative(CNumVector<double>& out, bool smoothed) const override;
    // x every boundary, y the n + 1 running sums.
    bool GetCumulativeCurve(CNumVector<double>& x, CNumVector<double>& y, bool forward) const override;

    // x every boundary, y the n + 1 extended values.
    bool GetIncrementCurve(CNumVector<double>& x, CNumVector<double>& y) const;

    // Fills the curve's x and y columns (both emptied first) for plot kind 0 (cumulative, in the
    // `forward` direction), 1 (increments), 2 (derivative) or 3 (log derivative), the two
    // derivatives at the interval midpoints and `smoothed` or not. x is converted from Å to
    // `displayUnits`, y is not. Another kind, or a curve without both columns, fills nothing.
    void FillCurve(CReportGraphCurve& curve, int plotKind, const CUnits& displayUnits, bool forward,
                   bool smoothed) const;

    double m_startValue = 0.0;
    double m_endValue = 0.0;

private:
    bool ExtendedValues(CNumVector<double>& out) const;
    bool Derivative(CNumVector<double>& out, bool smoothed, bool perLog) const;
};

// The micropore kinds' overlay of a sample's imported distribution: quantity 0 is the cumulative
// pore volume (summed in the stored order), 2 the pore volume per unit of pore size; pore
// sizes shown in `lengthUnits`. Another quantity fills nothing.
void FillImportedDistributionCurve(CReportGraphCurve& curve, const CImportedPoreDataSet& set, int quantity,
                                   const CUnits& lengthUnits);
