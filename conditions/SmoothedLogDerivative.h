#pragma once
// The derivative of a cumulative curve (say pore volume against pore size) as a smooth curve:
// resampled on 200 points evenly spaced in log10 x along a spline, differentiated by the
// 9-point least-squares filter (ends reflected through the end samples), then read along a
// spline through the derivative at the abscissas z.

#include "foundation/CNumVector.h"

// x: n abscissas (n >= 2), increasing when `ascending`, else decreasing (then taken in reverse
// and every result negated); y: n ordinates; out: one value per z, dy/dlog10(x) with `perLog`,
// else dy/dx. Abscissas at or below 0 stand as 1e-9 on the log axis. False, with every out
// value 0, when fewer than two points or their log10 range leave no finite grid step above 0.
bool SmoothedLogDerivative(const CNumVector<double>& x, const double* y, const CNumVector<double>& z,
                           CNumVector<double>& out, bool ascending, bool perLog);
