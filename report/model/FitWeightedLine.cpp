#include "report/model/FitWeightedLine.h"

#include "foundation/CLinearRegression.h"

#include <algorithm>
#include <cmath>

SLinearRegression FitLineToPoints(std::span<const double> xs, std::span<const double> ys) {
    SLinearRegression fit;
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n < 2) return fit;
    CLinearRegression line(static_cast<int>(n), xs.data(), ys.data(), CLinearRegression::WithIntercept);
    double sx = 0.0;
    double sxx = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += xs[i];
        sxx += xs[i] * xs[i];
    }
    const double denominator = static_cast<double>(n) * sxx - sx * sx;
    if (denominator == 0.0) return fit;
    fit.slope = line.GetSlope();
    fit.intercept = line.GetIntercept();
    fit.correlation = line.GetCorrelation();
    if (n > 2) {
        double sse = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = ys[i] - (fit.slope * xs[i] + fit.intercept);
            sse += r * r;
        }
        const double variance = sse / static_cast<double>(n - 2);
        fit.slopeError = std::sqrt(variance * static_cast<double>(n) / denominator);
        fit.interceptError = std::sqrt(variance * sxx / denominator);
    }
    fit.valid = true;
    return fit;
}

bool FitWeightedLineToPoints(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> weights, SLinearRegression& fit) {
    fit = FitLineToPoints(xs, ys);
    if (!fit.valid) return false;
    const std::size_t n = std::min(xs.size(), ys.size());
    if (weights.size() != n) return true;
    double s = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = weights[i];
        s += w;
        sx += w * xs[i];
        sy += w * ys[i];
        sxx += w * xs[i] * xs[i];
        sxy += w * xs[i] * ys[i];
    }
    const double denominator = s * sxx - sx * sx;
    if (s == 0.0 || denominator == 0.0) {
        fit.valid = false;
        return false;
    }
    fit.slope = (s * sxy - sx * sy) / denominator;
    fit.intercept = (sy - fit.slope * sx) / s;
    return true;
}
