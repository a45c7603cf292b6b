/*
 * Checks polynomials built from coefficients in rising order of power, and curves that give way to
 * a straight line below a low limit and above a high one. A finished curve is then assigned to a
 * function object, which evaluates it.
 */
#include "foundation/CCurveFunction.h"
#include "foundation/CPolynomial.h"
#include "foundation/CPolynomialCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CPolynomialTest, TermsCoefficientsAndDegree)
{
    const double c[] = {1.0, -2.0, 0.5};
    const CPolynomial p(CNumVector<double>(3, c));
    EXPECT_EQ(p.GetDegree(), 2);
    EXPECT_EQ(p.GetCoefficient(1), -2.0);
    EXPECT_EQ(p.GetCoefficient(5), 0.0);
    EXPECT_DOUBLE_EQ(p.Evaluate(2.0), 1.0 - 4.0 + 2.0);
    // The constant term is added as it is, even where x^0 would not be 1 by pow's rules.
    EXPECT_EQ(p.Evaluate(0.0), 1.0);
    const CPolynomial constant(CNumVector<double>(1, c));
    // With one coefficient x plays no part, so even NaN gives the constant.
    EXPECT_EQ(constant.Evaluate(std::numeric_limits<double>::quiet_NaN()), 1.0);

    const CPolynomial line(3.0, 4.0);
    EXPECT_EQ(line.GetDegree(), 1);
    // The constant term comes first: 3 + 4 · 0.5 = 5.
    EXPECT_EQ(line.Evaluate(0.5), 5.0);

    const CPolynomial none;
    EXPECT_EQ(none.GetDegree(), 0);
    EXPECT_EQ(none.Evaluate(3.0), 0.0);
}

TEST(CPolynomialCurveTest, LinearEndsReplaceThePolynomial)
{
    const double c[] = {0.0, 0.0, 1.0};  // x²
    CPolynomialCurve curve{CPolynomial(CNumVector<double>(3, c))};
    EXPECT_EQ(curve.Evaluate(-3.0), 9.0);
    // The arguments are limit, slope and intercept: at −3 the line gives −2 · −3 − 1 = 5, not 9.
    curve.SetLowLine(-1.0, -2.0, -1.0);  // tangent at −1
    curve.SetHighLine(2.0, 4.0, -4.0);   // tangent at 2
    struct {
        double x, y;
    } cases[] = {{-3.0, 5.0}, {-1.0, 1.0}, {0.5, 0.25}, {2.0, 4.0}, {3.0, 8.0}};
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(curve.Evaluate(k.x), k.y) << k.x;

    CCurveFunction f(3, nullptr, nullptr);
    EXPECT_EQ(f.shown, 1);
    EXPECT_EQ(f.GetValue(), 0.0);
    f.Assign(curve);
    f.SetValue(2.5);
    EXPECT_EQ(f.GetValue(), 2.5);
    // The value set above is held apart from the curve and does not change what it evaluates to.
    EXPECT_DOUBLE_EQ(f.Evaluate(3.0), 8.0);
    EXPECT_EQ(f.GetKind(), 3);
}

} // namespace
