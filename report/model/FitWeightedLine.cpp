/*
 * Fits straight lines from sums gathered in one pass over the points. Small accessor functions let
 * point arrays, point tables and separate columns share the same two routines, one plain and one
 * weighted. A weighted fit runs the plain fit first and then replaces only slope and intercept, so
 * the correlation and errors it reports describe the unweighted line.
 */
#include "report/model/FitWeightedLine.h"

#include "editor/grid/CVHPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The plain fit from point accessors; x(i) and y(i) for i below n.
template <class X, class Y>
bool FitLineSums(SLinearRegression& fit, std::size_t count, X x, Y y) {
    // Clearing first puts `valid` at 0, and only the end of the routine sets it to 1, so each
    // early return leaves the record marked as unusable.
    ClearLinearRegression(fit);
    if (count == 0) return false;
    double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    // Points sharing one x give D = 0 exactly only without rounding: the spread is judged on the
    // x values themselves.
    const double x0 = x(0);
    bool spread = false;
    for (std::size_t i = 0; i < count; ++i) {
        const double xi = x(i), yi = y(i);
        spread = spread || xi != x0;
        sx += xi;
        sy += yi;
        sxx += xi * xi;
        syy += yi * yi;
        sxy += xi * yi;
    }
    const double n = static_cast<double>(count);
    // For the points (0,1), (1,3), (2,5) the sums are sx 3, sy 9, sxx 5 and sxy 13. That gives d =
    // 15 - 9 = 6, slope (39 - 27) / 6 = 2 and intercept (9 - 6) / 3 = 1.
    const double d = n * sxx - sx * sx;
    if (d == 0.0 || !spread) return false;
    fit.slope = (n * sxy - sx * sy) / d;
    fit.intercept = (sy - fit.slope * sx) / n;
    // Sums of squares and products about the means. In the same example cxx is 2, cyy is 8 and cxy
    // is 4, so the correlation is 4 / sqrt(16) = 1.
    const double cxx = sxx - sx * sx / n;
    const double cyy = syy - sy * sy / n;
    const double cxy = sxy - sx * sy / n;
    // Points on a level line have no spread in y; the correlation is then set to 0 instead of
    // dividing 0 by 0.
    fit.correlation = (cxx > 0.0 && cyy > 0.0) ? cxy / std::sqrt(cyy * cxx) : 0.0;
    // The scatter about the line is divided by n - 2. Two points fix the line exactly and would
    // make that 0, so their errors stay at the cleared 0.
    if (count > 2) {
        // This value is rounded differently from d above, so it can still come out as 0 when d did
        // not; the divisions below need it nonzero.
        if (cxx == 0.0) return false;
        const double s2 = (cyy - cxy * cxy / cxx) / (n - 2.0);
        const double slopeVariance = s2 / cxx;
        // For points lying exactly on a line, rounding can push the variance slightly below 0,
        // where the square root is not a number. Such a variance counts as 0.
        fit.slopeError = slopeVariance > 0.0 ? std::sqrt(slopeVariance) : 0.0;
        const double mean = sx / n;
        const double interceptVariance = s2 * (mean * mean / cxx + 1.0 / n);
        fit.interceptError = interceptVariance > 0.0 ? std::sqrt(interceptVariance) : 0.0;
    }
    // A point that is not a number, or sums that overflow, give no line.
    if (!std::isfinite(fit.slope) || !std::isfinite(fit.intercept) || !std::isfinite(fit.correlation)
        || !std::isfinite(fit.slopeError) || !std::isfinite(fit.interceptError)) {
        ClearLinearRegression(fit);
        return false;
    }
    fit.valid = 1;
    return true;
}

// Solves the same equations with each point's terms multiplied by its weight, the sum of weights
// taking the place of n. Multiplying all weights by one factor therefore leaves the line
// unchanged. The record is written only after the last check, which is how a failed refit
// preserves the plain fit.
template <class X, class Y, class W>
bool RefitWeighted(SLinearRegression& fit, std::size_t count, X x, Y y, W w) {
    double s = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double wi = w(i), xi = x(i), yi = y(i);
        s += wi;
        sx += wi * xi;
        sy += wi * yi;
        sxx += wi * xi * xi;
        sxy += wi * xi * yi;
    }
    const double d = s * sxx - sx * sx;
    // Weights that are all 0 give s = 0. Weight on a single point makes s * sxx equal sx * sx
    // apart from rounding, because one point fixes no slope.
    if (s == 0.0 || d == 0.0) return false;
    const double slope = (s * sxy - sx * sy) / d;
    const double intercept = (sy - slope * sx) / s;
    // Weights that are not numbers leave the unweighted line.
    if (!std::isfinite(slope) || !std::isfinite(intercept)) return false;
    fit.slope = slope;
    fit.intercept = intercept;
    fit.valid = 1;
    return true;
}

} // namespace

void ClearLinearRegression(SLinearRegression& fit) { fit = SLinearRegression{}; }

bool ComputeLinearRegression(SLinearRegression& fit, const CVHPoint* points, std::size_t n) {
    // A null array counts as no points, so the record is cleared and the result is false.
    if (points == nullptr) n = 0;
    return FitLineSums(
        fit, n, [points](std::size_t i) { return points[i].X(); }, [points](std::size_t i) { return points[i].Y(); });
}

bool FitLineToPoints(SLinearRegression& fit, const TDynamicTableBase<CVHPoint, 0>& table) {
    const std::uint16_t count = table.GetCount();
    fit.valid = count != 0 ? 1 : 0;
    // Leaving here also keeps the dereference of begin() below away from an empty table.
    if (count == 0) return false;
    // The table's points lie together: fitted where they are, not copied first.
    return ComputeLinearRegression(fit, &*table.begin(), count);
}

bool FitWeightedLine(SLinearRegression& fit, const TDynamicTableBase<CVHPoint, 0>& table,
                     const TDynamicTableBase<double, 0>& weights) {
    if (!FitLineToPoints(fit, table)) return false;
    const std::uint16_t count = table.GetCount();
    if (weights.GetCount() != count) return true;
    return RefitWeighted(
        fit, count, [&table](std::size_t i) { return table[static_cast<std::uint16_t>(i)].X(); },
        [&table](std::size_t i) { return table[static_cast<std::uint16_t>(i)].Y(); },
        [&weights](std::size_t i) { return weights[static_cast<std::uint16_t>(i)]; });
}

SLinearRegression FitLineToPoints(std::span<const double> xs, std::span<const double> ys) {
    SLinearRegression fit;
    // Surplus values in the longer column are ignored: 5 x values and 3 y values give a fit over 3
    // points.
    const std::size_t n = std::min(xs.size(), ys.size());
    // The returned flag can be dropped because the record carries the same answer in `valid`.
    FitLineSums(
        fit, n, [xs](std::size_t i) { return xs[i]; }, [ys](std::size_t i) { return ys[i]; });
    return fit;
}

bool FitWeightedLineToPoints(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> weights, SLinearRegression& fit) {
    fit = FitLineToPoints(xs, ys);
    if (fit.valid == 0) return false;
    const std::size_t n = std::min(xs.size(), ys.size());
    if (weights.size() != n) return true;
    return RefitWeighted(
        fit, n, [xs](std::size_t i) { return xs[i]; }, [ys](std::size_t i) { return ys[i]; },
        [weights](std::size_t i) { return weights[i]; });
}
