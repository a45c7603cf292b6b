/*
 * Extends the base distribution by one amount from outside the intervals, so that its n + 1 values
 * pair with the n + 1 boundaries. ExtendedValues places that amount, and the increment and
 * cumulative curves are both built on it. The derivatives are read at interval midpoints instead.
 * FillCurve picks one of these series by plot kind and copies it into a graph's columns.
 */
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"

#include "foundation/CUnits.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "sample/CImportedPoreDataSet.h"

#include <algorithm>
#include <vector>

CImportedPoreDistribution::CImportedPoreDistribution(const CNumVector<double>& boundaries,
                                                     const CNumVector<double>& values, double startValue,
                                                     double endValue)
    : CPoreDistribution(boundaries, values), m_startValue(startValue), m_endValue(endValue)
{
}

CImportedPoreDistribution::CImportedPoreDistribution(const CImportedPoreDataSet& set)
    : CImportedPoreDistribution(set.m_boundaries, set.m_values, set.m_startValue, set.m_endValue)
{
}

bool CImportedPoreDistribution::ExtendedValues(CNumVector<double>& out) const
{
    out.Resize(0);
    if (!IsValid()) return false;
    const std::uint32_t n = m_values.GetCount();
    out.Resize(n + 1);
    // The start amount decides first: start 0 with end 0.2 appends 0.2, start 0.1 goes in front,
    // and with both at 0 a zero goes in front, so a forward sum begins at 0.
    if (m_startValue > 0.0 || m_endValue == 0.0) {
        out[0] = m_startValue;
        std::copy(m_values.begin(), m_values.end(), out.begin() + 1);
    } else {
        std::copy(m_values.begin(), m_values.end(), out.begin());
        out[n] = m_endValue;
    }
    return true;
}

bool CImportedPoreDistribution::GetIncrementCurve(CNumVector<double>& x, CNumVector<double>& y) const
{
    x.Resize(0);
    if (!ExtendedValues(y)) return false;
    x = m_boundaries;
    return true;
}

bool CImportedPoreDistribution::GetCumulative(CNumVector<double>& out, bool forward) const
{
    // Values 2, 3 with a start of 1 become 1, 2, 3: forward sums are 1, 3, 6 and backward sums 6,
    // 5, 3.
    if (!ExtendedValues(out)) return false;
    const std::uint32_t n = out.GetCount();
    if (forward) {
        for (std::uint32_t i = 1; i < n; ++i) out[i] += out[i - 1];
    } else {
        // The unsigned index starts at n - 2 and stops after 0; n is at least 2 here, since a
        // valid distribution has a value.
        for (std::uint32_t i = n - 1; i-- > 0;) out[i] += out[i + 1];
    }
    return true;
}

bool CImportedPoreDistribution::GetCumulativeCurve(CNumVector<double>& x, CNumVector<double>& y,
                                                   bool forward) const
{
    x.Resize(0);
    if (!GetCumulative(y, forward)) return false;
    x = m_boundaries;
    // GetCumulative is virtual, so the counts are compared before x and y are handed out as pairs.
    if (x.GetCount() != y.GetCount()) {
        x.Resize(0);
        y.Resize(0);
        return false;
    }
    return true;
}

bool CImportedPoreDistribution::Derivative(CNumVector<double>& out, bool smoothed, bool perLog) const
{
    if (!smoothed) return GetIntervalDerivative(out, perLog);
    out.Resize(0);
    CNumVector<double> midpoints;
    // The smoothing reads this class's own GetCumulativeCurve, so the amount outside the intervals
    // takes part in it; only the result is read at the midpoints.
    if (!GetIntervalMidpoints(midpoints)) return false;
    return GetSmoothedDerivative(midpoints, out, perLog);
}

bool CImportedPoreDistribution::GetDerivative(CNumVector<double>& out, bool smoothed) const
{
    return Derivative(out, smoothed, false);
}

bool CImportedPoreDistribution::GetLogDerivative(CNumVector<double>& out, bool smoothed) const
{
    return Derivative(out, smoothed, true);
}

void CImportedPoreDistribution::FillCurve(CReportGraphCurve& curve, int plotKind, const CUnits& displayUnits,
                                          bool forward, bool smoothed) const
{
    const std::shared_ptr<CDataSetColumn> xColumn = curve.GetXData();
    const std::shared_ptr<CDataSetColumn> yColumn = curve.GetYData();
    if (!xColumn || !yColumn) return;
    // Emptied before the kind is looked at, so an unknown kind or a failed computation leaves an
    // empty curve and not the previous one.
    xColumn->Clear();
    yColumn->Clear();

    CNumVector<double> x;
    CNumVector<double> y;
    switch (plotKind) {
    case 0: GetCumulativeCurve(x, y, forward); break;
    case 1: GetIncrementCurve(x, y); break;
    case 2:
    case 3:
        // Midpoints without a derivative are dropped, which makes the count below 0.
        if (GetIntervalMidpoints(x) &&
            !(plotKind == 2 ? GetDerivative(y, smoothed) : GetLogDerivative(y, smoothed)))
            x.Resize(0);
        break;
    default: return;
    }

    // A curve too short to smooth succeeds with an empty y, so the shorter count decides.
    const std::uint32_t count = std::min(x.GetCount(), y.GetCount());
    if (count == 0) return;
    const CDisplayConversion toDisplay(displayUnits);
    std::vector<double> shown(count);
    for (std::uint32_t i = 0; i < count; ++i) shown[i] = toDisplay(x[i]);
    xColumn->AddValues(shown.data(), count);
    yColumn->AddValues(y.data(), count);
}

void FillImportedDistributionCurve(CReportGraphCurve& curve, const CImportedPoreDataSet& set, int quantity,
                                   const CUnits& lengthUnits)
{
    // Returns before FillCurve, so the columns keep what they held.
    if (quantity != 0 && quantity != 2) return;
    CImportedPoreDistribution(set).FillCurve(curve, quantity, lengthUnits, true, false);
}
