/*
 * Evaluates the curve, trying the low line first; a limit itself belongs to its line.
 */
#include "foundation/CPolynomialCurve.h"

double CPolynomialCurve::Evaluate(double x) const
{
    if (lowLinear && x <= lowLimit) return x * lowSlope + lowIntercept;
    if (highLinear && x >= highLimit) return x * highSlope + highIntercept;
    return CPolynomial::Evaluate(x);
}
