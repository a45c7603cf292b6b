#include "conditions/StraightLineFit.h"

#include "foundation/CLinearRegression.h"

#include <algorithm>
#include <cmath>

SStraightLineFit FitStraightLine(std::uint32_t count, const double* xs, const double* ys)
{
    // Points on one y (a plateau recorded as one amount) have no spread in y: the sums form
    // turns that into rounding, a slope of 1e-17 and a correlation of any size. Their line is
    // level through that y, and with the variances' product 0 the correlation is 0.
    if (count > 0 && std::all_of(ys, ys + count, [&](double y) { return y == ys[0]; })) {
        SStraightLineFit level;
        level.Intercept = ys[0];
        return level;
    }
    const CLinearRegression line(static_cast<int>(count), xs, ys, CLinearRegression::WithIntercept);
    SStraightLineFit fit;
    fit.Slope = line.GetSlope();
    fit.Intercept = line.GetIntercept();
    fit.Correlation = line.GetCorrelation();
    if (count <= 2) return fit;
    // The residual variance from the residuals themselves: the sums form cancels to noise (or
    // to nothing, leaving the unscaled factors standing as if they were variances) when the
    // points lie on the line.
    double squares = 0.0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const double r = ys[i] - (fit.Intercept + fit.Slope * xs[i]);
        squares += r * r;
    }
    const double variance = squares / (count - 2);
    fit.SlopeError = std::sqrt(variance * line.GetSlopeVarianceFactor());
    fit.InterceptError = std::sqrt(variance * line.GetInterceptVarianceFactor());
    return fit;
}
