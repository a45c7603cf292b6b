#include "conditions/SmoothedLogDerivative.h"

#include "ConditionsReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

CNumVector<double> LogVec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

} // namespace

// Against scipy's Akima1DInterpolator and savgol_coeffs(9, 2, deriv=1, use='dot') with the odd
// reflection (tools/conditions_reference.py), away from the last three data segments, where
// scipy's end rule differs from ours.
TEST(SmoothedLogDerivativeTest, MatchesReference)
{
    using namespace condref;
    const CNumVector<double> x(std::size(kDerivX), kDerivX);
    const CNumVector<double> z(std::size(kDerivZ), kDerivZ);
    for (bool perLog : {true, false}) {
        const double* expected = perLog ? kDerivPerLog : kDerivPerX;
        CNumVector<double> out;
        ASSERT_TRUE(SmoothedLogDerivative(x, kDerivY, z, out, true, perLog));
        ASSERT_EQ(out.GetCount(), z.GetCount());
        for (std::uint32_t i = 0; i < z.GetCount(); ++i)
            EXPECT_NEAR(out[i], expected[i], 1e-12 * std::fabs(expected[i]) + 1e-15) << "perLog " << perLog << " z " << z[i];
    }
}

// y = a + b log10 x is a straight line on the log axis: the derivative is b everywhere, also
// beyond the data; given in decreasing order it comes out negated.
TEST(SmoothedLogDerivativeTest, LogLinearCurveAndDescendingOrder)
{
    const double a = 0.3, b = 1.7;
    std::vector<double> xs, ys;
    for (double x = 2.0; x < 500.0; x *= 1.37) {
        xs.push_back(x);
        ys.push_back(a + b * std::log10(x));
    }
    const CNumVector<double> x(static_cast<std::uint32_t>(xs.size()), xs.data());
    const CNumVector<double> z = LogVec({0.5, 2.0, 7.3, 40.0, 333.0, 2000.0});
    CNumVector<double> out;
    ASSERT_TRUE(SmoothedLogDerivative(x, ys.data(), z, out, true, true));
    for (std::uint32_t i = 0; i < z.GetCount(); ++i) EXPECT_NEAR(out[i], b, 1e-10) << z[i];

    std::vector<double> rx(xs.rbegin(), xs.rend()), ry(ys.rbegin(), ys.rend());
    const CNumVector<double> reversed(static_cast<std::uint32_t>(rx.size()), rx.data());
    for (bool perLog : {true, false}) {
        CNumVector<double> ascending, descending;
        ASSERT_TRUE(SmoothedLogDerivative(x, ys.data(), z, ascending, true, perLog));
        ASSERT_TRUE(SmoothedLogDerivative(reversed, ry.data(), z, descending, false, perLog));
        for (std::uint32_t i = 0; i < z.GetCount(); ++i) EXPECT_EQ(descending[i], -ascending[i]);
    }
}

// A grid step of 0 or one that is not a number gives no derivative: zeros and false, even
// over an output that held values before.
TEST(SmoothedLogDerivativeTest, DegenerateGrid)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double y[] = {1.0, 2.0, 3.0};
    const CNumVector<double> z = LogVec({1.0, 10.0});
    const CNumVector<double> cases[] = {LogVec({}), LogVec({5.0}), LogVec({5.0, 2.0, 5.0}), LogVec({1.0, 10.0, inf}),
                                        LogVec({-1.0, 3.0, 0.0})};
    for (const CNumVector<double>& x : cases) {
        CNumVector<double> out = LogVec({7.0, 7.0});
        EXPECT_FALSE(SmoothedLogDerivative(x, y, z, out, true, true));
        ASSERT_EQ(out.GetCount(), 2u);
        EXPECT_EQ(out[0], 0.0);
        EXPECT_EQ(out[1], 0.0);
    }
}
