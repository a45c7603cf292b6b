#pragma once
// The ordinary least-squares line of the report kernels (BET, t-plot): slope, intercept, their
// standard errors over n - 2 degrees of freedom, and the correlation coefficient.

#include <cstdint>

struct SStraightLineFit {
    double Slope = 0.0;
    double Intercept = 0.0;
    double SlopeError = 0.0;
    double InterceptError = 0.0;
    double Correlation = 0.0;
};

// Both standard errors are 0 for two points and for points exactly on a line; points that share
// one y give the level line through it with a correlation of 0.
SStraightLineFit FitStraightLine(std::uint32_t count, const double* xs, const double* ys);
