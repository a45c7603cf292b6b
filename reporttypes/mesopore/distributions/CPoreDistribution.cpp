/*
 * Holds amounts per diameter interval and derives running sums, derivatives and midpoints from
 * them. The constructors accept only one boundary more than values, and the computations test this
 * through IsValid before they index. GetSmoothedDerivative goes through the virtual
 * GetCumulativeCurve, so a derived class that changes its curve changes the smoothing too.
 * IncrementsFromCumulative works the other way and turns a cumulative series into the increments
 * such a distribution takes.
 */
#include "reporttypes/mesopore/distributions/CPoreDistribution.h"

#include "conditions/SmoothedLogDerivative.h"

#include <cmath>

CPoreDistribution::CPoreDistribution(const CNumVector<double>& boundaries, const CNumVector<double>& values)
{
    if (!values.IsEmpty() && boundaries.GetCount() == values.GetCount() + 1) {
        m_boundaries = boundaries;
        m_values = values;
    }
}

CPoreDistribution::CPoreDistribution(CNumVector<double>&& boundaries, CNumVector<double>&& values)
{
    // Tested before the moves, so a refused pair stays with the caller.
    if (!values.IsEmpty() && boundaries.GetCount() == values.GetCount() + 1) {
        m_boundaries = std::move(boundaries);
        m_values = std::move(values);
    }
}

// A lone boundary bounds no interval: there is nothing to sum or draw.
bool CPoreDistribution::IsValid() const
{
    return !m_values.IsEmpty() && m_boundaries.GetCount() == m_values.GetCount() + 1;
}

namespace {

void RunningSums(CNumVector<double>& a, bool forward)
{
    // For 2, 3, 5 the forward sums are 2, 5, 10 and the backward sums 10, 8, 5.
    const std::uint32_t n = a.GetCount();
    if (n == 0) return;
    if (forward) {
        for (std::uint32_t i = 1; i < n; ++i) a[i] += a[i - 1];
    } else {
        for (std::uint32_t i = n - 1; i-- > 0;) a[i] += a[i + 1];
    }
}

} // namespace

bool CPoreDistribution::GetCumulative(CNumVector<double>& out, bool forward) const
{
    out.Resize(0);
    if (!IsValid()) return false;
    out = m_values;
    RunningSums(out, forward);
    return true;
}

bool CPoreDistribution::GetCumulativeCurve(CNumVector<double>& x, CNumVector<double>& y, bool forward) const
{
    x.Resize(0);
    y.Resize(0);
    if (!GetCumulative(y, forward)) return false;
    const std::uint32_t n = m_values.GetCount();
    x.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) x[i] = m_boundaries[i + 1];
    return true;
}

bool CPoreDistribution::GetIntervalDerivative(CNumVector<double>& out, bool perLog) const
{
    out.Resize(0);
    if (!IsValid()) return false;
    const std::uint32_t n = m_values.GetCount();
    out.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        double width = 0.0;
        if (perLog) {
            // Widest first makes the ratio exceed 1 and the width positive: 100 down to 10 is one
            // decade, so an amount of 0.5 gives 0.5. A ratio that is not positive has no logarithm
            // and takes the tiny width instead.
            const double ratio = m_boundaries[i] / m_boundaries[i + 1];
            width = ratio > 0.0 ? std::log10(ratio) : 1e-9;
        } else {
            width = m_boundaries[i] - m_boundaries[i + 1];
        }
        out[i] = m_values[i] / width;
    }
    return true;
}

bool CPoreDistribution::GetSmoothedDerivative(const CNumVector<double>& diameters, CNumVector<double>& out,
                                              bool perLog) const
{
    out.Resize(0);
    CNumVector<double> x;
    CNumVector<double> y;
    // Always the forward curve, whatever direction the caller plots: it grows towards smaller
    // pores.
    if (!GetCumulativeCurve(x, y, true)) return false;
    // The service takes the curve in the order it is kept (widest first) and answers the rate
    // towards smaller pores. A curve it cannot smooth has no derivative; the distribution itself
    // stands.
    if (!SmoothedLogDerivative(x, y.data(), diameters, out, false, perLog)) out.Resize(0);
    return true;
}

bool CPoreDistribution::GetIntervalMidpoints(CNumVector<double>& out) const
{
    out.Resize(0);
    if (!IsValid()) return false;
    const std::uint32_t n = m_values.GetCount();
    out.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) out[i] = (m_boundaries[i] + m_boundaries[i + 1]) * 0.5;
    return true;
}

bool IncrementsFromCumulative(const CNumVector<double>& diameters, CNumVector<double>& amounts,
                              double& startValue, double& endValue)
{
    const std::uint32_t n = amounts.GetCount();
    if (diameters.GetCount() != n) return false;
    std::uint32_t rises = 0;
    std::uint32_t falls = 0;
    for (std::uint32_t i = 1; i < n; ++i) {
        if (amounts[i] > amounts[i - 1]) ++rises;
        else if (amounts[i] < amounts[i - 1]) ++falls;
    }
    bool rising = false;
    // Series of no or one amount also end here, before a[0] and n - 1 are used.
    if (rises == 0 && falls == 0) return false;
    if (falls == 0) {
        rising = true;
    } else if (rises == 0) {
        rising = false;
    } else if (falls < rises) {
        // A mixed series needs more than three times as many rises as falls, or fewer than 3
        // falls: 5 against 2 passes, 10 against 3 passes, 9 against 3 does not.
        if (!(rises > 3 * falls || falls < 3)) return false;
        rising = true;
    } else if (falls == rises) {
        return false;
    } else {
        if (!(falls > 3 * rises || rises < 3)) return false;
        rising = false;
    }

    // Every refusal lies above, so a failed call has changed nothing. The copy is needed because
    // the amounts are overwritten while neighbours are still read.
    const CNumVector<double> a = amounts;
    startValue = 0.0;
    endValue = 0.0;
    amounts.Resize(0);
    amounts.Resize(n - 1);
    if (rising) {
        startValue = a[0];
        // 1, 3, 6 gives a start of 1 and increments 2, 3; adding forward from the start restores
        // the series.
        for (std::uint32_t i = 1; i < n; ++i) amounts[i - 1] = a[i] - a[i - 1];
    } else {
        endValue = a[n - 1];
        // 6, 3, 1 gives an end of 1 and increments 3, 2; adding backward from the end restores it.
        for (std::uint32_t i = 0; i + 1 < n; ++i) amounts[i] = a[i] - a[i + 1];
    }
    return true;
}
