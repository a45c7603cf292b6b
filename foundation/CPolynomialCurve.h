#pragma once

#include "foundation/CPolynomial.h"

#include <cstdint>

// A polynomial whose ends may be replaced by straight lines: below lowLimit and above
// highLimit the curve follows the given line when the end's flag is set.
class CPolynomialCurve : public CPolynomial {
public:
    CPolynomialCurve() = default;
    explicit CPolynomialCurve(const CPolynomial& polynomial) : CPolynomial(polynomial) {}

    double Evaluate(double x) const;

    void SetLowLine(double limit, double slope, double intercept)
    {
        lowLinear = 1;
        lowLimit = limit;
        lowSlope = slope;
        lowIntercept = intercept;
    }
    void SetHighLine(double limit, double slope, double intercept)
    {
        highLinear = 1;
        highLimit = limit;
        highSlope = slope;
        highIntercept = intercept;
    }

    std::int16_t lowLinear = 0;
    double lowLimit = 0.0;
    std::int16_t highLinear = 0;
    double highLimit = 0.0;
    double lowSlope = 0.0;
    double lowIntercept = 0.0;
    double highSlope = 0.0;
    double highIntercept = 0.0;
};
