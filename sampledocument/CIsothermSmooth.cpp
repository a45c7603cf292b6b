/*
 * Turns the low-pressure points of an isotherm into smoothed ones by way of a curve that is built
 * twice. SmoothIsotherm chooses the leading points, builds the inherited curve over them and
 * samples it; FitLowRegion and then Smooth change those samples in place; a second Build over the
 * samples replaces the first curve and is read at the input amounts. All of it runs on a copy,
 * which reaches the caller only after the last step that can fail.
 */
#include "sampledocument/CIsothermSmooth.h"

#include "report/model/FitWeightedLine.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr std::uint16_t kSmoothQuantityColumn = 1;
constexpr std::uint16_t kSmoothNodes = 2500;

// p / Po > 0.1, with a Po of 0 taking every positive pressure as above it.
bool SmoothAboveTenthOfPo(double pressure, double po) {
    if (po == 0.0) return pressure > 0.0;
    return pressure / po > 0.1;
}

} // namespace

bool CIsothermSmooth::SmoothIsotherm(double po, Points& points) {
    const std::size_t n = points.size();
    if (n < 5) return false;
    std::size_t i = 0;
    while (i < n && !SmoothAboveTenthOfPo(points[i].x, po)) ++i;
    const double limit = 0.9 * (i == 0 ? 0.0 : points[i - 1].y);
    double m = points[0].x;
    std::size_t g = 0;
    for (; g < i; ++g) {
        // The amounts have to be positive because FitLowRegion takes log10 of the samples, which
        // lie evenly between two of these amounts.
        if (points[g].y <= 0.0) return false;
        if (points[g].y > limit) break;
        m = std::min(m, points[g].x);
    }
    // At least six points must qualify: six give 12 samples, while five give 10 and are refused.
    // From 500 points on, the count stays at 1000.
    const std::size_t a = std::min<std::size_t>(2 * g, kMaxResample);
    if (a <= 10) return false;

    Points work = points;
    if (m <= 0.0) {
        // Puts the lowest pressure at kLowestPressure: m = -0.001 gives a shift of 0.00105. m
        // moves along because it bounds the offsets tried in FitLowRegion.
        const double shift = kLowestPressure - m;
        for (CAkima::Point& p : work) p.x += shift;
        m += shift;
    }
    if (!Build(work, static_cast<std::uint16_t>(g), 0, kSmoothQuantityColumn, 0, 0, kSmoothNodes)) return false;
    const double q0 = work[0].y;
    const double step = (work[g - 1].y - q0) / static_cast<double>(a - 1);
    Points resampled(a);
    for (std::size_t k = 0; k < a; ++k) {
        // Each amount from its index, so the last lands on the last point's amount.
        resampled[k].y = q0 + static_cast<double>(k) * step;
        resampled[k].x = Evaluate(resampled[k].y);
    }
    const bool fitted = FitLowRegion(resampled, m);
    Smooth(resampled, fitted);
    if (!Build(resampled, static_cast<std::uint16_t>(a), 0, kSmoothQuantityColumn, 0, 0, kSmoothNodes)) return false;
    for (std::size_t k = 0; k < g; ++k) work[k].x = Evaluate(work[k].y);
    points = std::move(work);
    return true;
}

bool CIsothermSmooth::FitLowRegion(Points& resampled, double smallest) {
    if (resampled.empty()) return false;
    const double top = 0.2 * resampled.back().y;
    std::size_t r = 0;
    while (r < resampled.size() && resampled[r].y <= top) ++r;
    if (r < 5) return false;
    std::vector<double> xs(r), ys(r), weights(r);
    for (std::size_t k = 0; k < r; ++k) {
        xs[k] = std::log10(resampled[k].y);
        // A deviation in log10(x) is about proportional to the pressure error divided by x, so
        // weighting by x squared makes the fit count roughly absolute pressure errors.
        weights[k] = resampled[k].x * resampled[k].x;
    }
    double bestCorrelation = 0.0;
    double bestSlope = 0.0;
    double bestIntercept = 0.0;
    double bestOffset = 0.0;
    // Offsets from -0.0999 in steps of 0.0001, each from its own index so no error accumulates.
    for (int k = 0;; ++k) {
        const double c = -0.0999 + k * 0.0001;
        // An offset has to stay below the smallest pressure to keep the log10 argument positive.
        // With smallest = 0.00005 the last offset tried is about 0 (k = 999), as k = 1000 gives
        // 0.0001.
        if (k > 0 && !(std::fabs(c) < 0.1 && c < smallest)) break;
        for (std::size_t j = 0; j < r; ++j) ys[j] = std::log10(resampled[j].x - c);
        SLinearRegression fit;
        if (!FitWeightedLineToPoints(xs, ys, weights, fit)) continue;
        // The slope must be positive, so the fitted curve rises and its first value is its lowest;
        // testing that one against kLowestPressure covers the whole region.
        const double first = std::pow(10.0, fit.slope * xs[0] + fit.intercept) + c;
        if (fit.correlation > bestCorrelation && fit.slope > 0.0 && first >= kLowestPressure) {
            bestCorrelation = fit.correlation;
            bestSlope = fit.slope;
            bestIntercept = fit.intercept;
            bestOffset = c;
        }
    }
    if (!(bestCorrelation > 0.2)) return false;
    for (std::size_t k = 0; k < r; ++k)
        resampled[k].x = std::pow(10.0, bestSlope * xs[k] + bestIntercept) + bestOffset;
    return true;
}

void CIsothermSmooth::Smooth(Points& resampled, bool fitted) {
    const std::size_t k = resampled.size();
    if (k < 6) return;
    // mirror: 2 p0 - p5 ... 2 p0 - p1 | p0 ... p(k-1) | 2 p(k-1) - p(k-2) ... 2 p(k-1) - p(k-6)
    std::vector<double> extended;
    extended.reserve(k + 10);
    const double p0 = resampled[0].x;
    const double pk = resampled[k - 1].x;
    if (!fitted)
        for (std::size_t j = 5; j >= 1; --j) extended.push_back(2.0 * p0 - resampled[j].x);
    for (const CAkima::Point& p : resampled) extended.push_back(p.x);
    for (std::size_t j = 2; j <= 6; ++j) extended.push_back(2.0 * pk - resampled[k - j].x);
    const std::size_t offset = fitted ? 0 : 5;
    // The filter reaches five samples to each side. Without a fit the five mirrored values in
    // front serve sample 0; with one there are none, so filtering starts at sample 5, whose window
    // begins at index 0. Reading from the copy keeps filtered values out of later sums.
    for (std::size_t j = fitted ? 5 : 0; j < k; ++j) {
        const std::size_t centre = j + offset;
        double sum = 0.0;
        for (std::size_t f = 0; f < 11; ++f) sum += kFilter[f] * extended[centre - 5 + f];
        resampled[j].x = sum;
    }
}
