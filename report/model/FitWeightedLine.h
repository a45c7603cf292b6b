#pragma once
// Straight lines through point tables: the plain least-squares fit with its correlation
// coefficient and standard errors, and the weighted fit that keeps the plain fit's correlation
// and errors.

#include "foundation/TDynamicTableBase.h"

#include <cstddef>
#include <cstdint>
#include <span>

class CVHPoint;

struct SLinearRegression {
    double slope = 0.0;
    double slopeError = 0.0;
    double intercept = 0.0;
    double interceptError = 0.0;
    double correlation = 0.0;
    std::int16_t valid = 0;
};

void ClearLinearRegression(SLinearRegression& fit);

// y = slope x + intercept by least squares over n points. False (and `valid` 0) for no
// points, or when all x are equal.
bool ComputeLinearRegression(SLinearRegression& fit, const CVHPoint* points, std::size_t n);
// The same over a point table; an empty table leaves everything but `valid` alone.
bool FitLineToPoints(SLinearRegression& fit, const TDynamicTableBase<CVHPoint, 0>& table);
// The plain fit first; with one weight a point, slope and intercept become the weighted
// least-squares values (correlation and errors stay the plain fit's). Weights of another count
// keep the plain fit (true). False when the plain fit fails, or when the weights' sum or the
// weighted denominator is 0; the record then keeps the plain fit.
bool FitWeightedLine(SLinearRegression& fit, const TDynamicTableBase<CVHPoint, 0>& table,
                     const TDynamicTableBase<double, 0>& weights);

// The same fits over separate x and y columns (the shorter decides the count).
SLinearRegression FitLineToPoints(std::span<const double> xs, std::span<const double> ys);
bool FitWeightedLineToPoints(std::span<const double> xs, std::span<const double> ys,
                             std::span<const double> weights, SLinearRegression& fit);
