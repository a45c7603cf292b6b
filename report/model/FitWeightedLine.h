#pragma once
// Straight lines through point tables: the plain least-squares fit with its correlation
// coefficient, and the weighted fit that keeps the plain fit's correlation.

#include <cstddef>
#include <span>

struct SLinearRegression {
    double slope = 0.0;
    double intercept = 0.0;
    double correlation = 0.0;
    double slopeError = 0.0;
    double interceptError = 0.0;
    bool valid = false;
};

// y = slope x + intercept by least squares; fewer than two points, or all x equal, give an
// invalid fit.
SLinearRegression FitLineToPoints(std::span<const double> xs, std::span<const double> ys);

// The plain fit first; when there are as many weights as points, slope and intercept become
// the weighted least-squares values (the correlation stays the plain fit's). False when the
// plain fit or, with weights, their sum or the slope's denominator is 0; `fit` then holds what
// could be computed.
bool FitWeightedLineToPoints(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> weights, SLinearRegression& fit);
