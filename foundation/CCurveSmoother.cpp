/*
 * Turns two columns into knots with slopes and evaluates the cubic between neighbouring knots.
 * Build filters, sorts, removes equal x, thins, and only then computes slopes, since these divide
 * by the knot spacing. The log flags are stored with the knots because Evaluate must convert x the
 * same way and undo the logarithm of y.
 */
#include "foundation/CCurveSmoother.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double SmootherSign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The end derivative by the one-sided three-point formula, bounded so the end segment keeps
// the shape of the data (Fritsch-Carlson as monotone cubic interpolation uses it).
double SmootherEndSlope(double h0, double h1, double m0, double m1) {
    // With h0 = h1 = 1, m0 = 1 and m1 = -6 this gives 4.5, which is then cut to 3.
    double d = ((2.0 * h0 + h1) * m0 - h0 * m1) / (h0 + h1);
    if (SmootherSign(d) != SmootherSign(m0))
        d = 0.0;
    else if (SmootherSign(m0) != SmootherSign(m1) && std::fabs(d) > 3.0 * std::fabs(m0))
        d = 3.0 * m0;
    return d;
}

} // namespace

void CCurveSmoother::Clear() {
    m_x.clear();
    m_y.clear();
    m_d.clear();
}

void CCurveSmoother::Build(const double* xs, const double* ys, std::uint32_t count, int direction, bool xLog,
                           bool yLog, std::uint32_t maxKnots) {
    (void)direction;
    Clear();
    m_xLog = xLog;
    m_yLog = yLog;
    std::vector<std::pair<double, double>> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        double x = xs[i], y = ys[i];
        // NAN marks a value without a logarithm; the isfinite test then drops the point, which
        // also keeps NaN out of the sort.
        if (xLog) x = x > 0.0 ? std::log10(x) : NAN;
        if (yLog) y = y > 0.0 ? std::log10(y) : NAN;
        if (std::isfinite(x) && std::isfinite(y)) points.emplace_back(x, y);
    }
    // Stability keeps points of equal x in table order, so that unique retains the earliest.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    points.erase(std::unique(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                 points.end());
    if (points.size() < 2) return;
    // 1000 points with maxKnots 300 give step 4 and 250 knots, the last at index 996.
    const std::size_t step = maxKnots == 0 ? 1 : (points.size() - 1) / maxKnots + 1;
    for (std::size_t i = 0; i < points.size(); i += step) {
        m_x.push_back(points[i].first);
        m_y.push_back(points[i].second);
    }
    const std::size_t k = m_x.size();
    // Reached when thinning leaves one knot, as with 3 points and maxKnots 1, where the step is 3.
    if (k < 2) {
        Clear();
        return;
    }
    std::vector<double> h(k - 1), m(k - 1);
    for (std::size_t i = 0; i + 1 < k; ++i) {
        h[i] = m_x[i + 1] - m_x[i];
        m[i] = (m_y[i + 1] - m_y[i]) / h[i];
    }
    m_d.assign(k, 0.0);
    // The end formula needs two secants, so two knots simply make a straight line.
    if (k == 2) {
        m_d[0] = m_d[1] = m[0];
        return;
    }
    // Interior slopes: the weighted harmonic mean of the neighbouring secants, 0 at a turn.
    for (std::size_t i = 1; i + 1 < k; ++i) {
        const double a = m[i - 1], b = m[i];
        if (SmootherSign(a) != SmootherSign(b) || a == 0.0 || b == 0.0) continue;
        // With equal spacing, secants 1 and 3 give 6 / (3 + 1) = 1.5, nearer the flatter one than
        // their mean.
        const double w1 = 2.0 * h[i] + h[i - 1], w2 = h[i] + 2.0 * h[i - 1];
        m_d[i] = (w1 + w2) / (w1 / a + w2 / b);
    }
    m_d[0] = SmootherEndSlope(h[0], h[1], m[0], m[1]);
    // Arguments run inwards from the end, mirroring the call for the first knot.
    m_d[k - 1] = SmootherEndSlope(h[k - 2], h[k - 3], m[k - 2], m[k - 3]);
}

double CCurveSmoother::Evaluate(double x) const {
    if (m_x.size() < 2) return 0.0;
    double u = x;
    if (m_xLog) u = x > 0.0 ? std::log10(x) : -HUGE_VAL;
    double y;
    // Written as a negation so that a NaN also takes the first value and does not reach the
    // search.
    if (!(u > m_x.front())) {
        y = m_y.front();
    } else if (!(u < m_x.back())) {
        y = m_y.back();
    } else {
        // For knots 1, 2, 4 and u = 2, upper_bound finds index 2, so i = 1 and t = 0. The branches
        // above keep i + 1 within the knots.
        const std::size_t i = static_cast<std::size_t>(std::upper_bound(m_x.begin(), m_x.end(), u) - m_x.begin()) - 1;
        const double h = m_x[i + 1] - m_x[i];
        const double t = (u - m_x[i]) / h;
        const double t2 = t * t, t3 = t2 * t;
        y = (2 * t3 - 3 * t2 + 1) * m_y[i] + (t3 - 2 * t2 + t) * h * m_d[i] + (-2 * t3 + 3 * t2) * m_y[i + 1]
            + (t3 - t2) * h * m_d[i + 1];
    }
    return m_yLog ? std::pow(10.0, y) : y;
}
