#include "report/model/FitWeightedLine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(FitWeightedLine, PlainAndWeightedAgainstNumpy) {
    // numpy.polyfit(x, y, 1) and numpy.polyfit(x, y, 1, w=sqrt(weights)) (numpy weighs the
    // residuals, not their squares) with x = [1, 2, 3, 4, 5], y = [2.1, 3.9, 6.2, 7.8, 10.1],
    // weights [1, 4, 9, 16, 25]: plain 1.99 and 0.05, weighted 2.01925466 and -0.0642236.
    const std::vector<double> x{1, 2, 3, 4, 5}, y{2.1, 3.9, 6.2, 7.8, 10.1}, w{1, 4, 9, 16, 25};
    const SLinearRegression plain = FitLineToPoints(x, y);
    ASSERT_TRUE(plain.valid);
    EXPECT_NEAR(plain.slope, 1.99, 1e-12);
    EXPECT_NEAR(plain.intercept, 0.05, 1e-12);
    SLinearRegression fit;
    ASSERT_TRUE(FitWeightedLineToPoints(x, y, w, fit));
    EXPECT_NEAR(fit.correlation, plain.correlation, 1e-15);
    double s = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        s += w[i];
        sx += w[i] * x[i];
        sy += w[i] * y[i];
        sxx += w[i] * x[i] * x[i];
        sxy += w[i] * x[i] * y[i];
    }
    EXPECT_NEAR(fit.slope, (s * sxy - sx * sy) / (s * sxx - sx * sx), 1e-12);
    EXPECT_NEAR(fit.slope, 2.01925466, 1e-8);
    EXPECT_NEAR(fit.intercept, -0.0642236, 1e-7);
    EXPECT_NE(fit.slope, plain.slope);
    // Fewer weights than points keep the plain fit; zero weights fail.
    ASSERT_TRUE(FitWeightedLineToPoints(x, y, std::vector<double>{1, 2}, fit));
    EXPECT_EQ(fit.slope, plain.slope);
    EXPECT_FALSE(FitWeightedLineToPoints(x, y, std::vector<double>(5, 0.0), fit));
    EXPECT_FALSE(FitLineToPoints(std::vector<double>{1}, std::vector<double>{1}).valid);
    EXPECT_FALSE(FitLineToPoints(std::vector<double>{2, 2}, std::vector<double>{1, 3}).valid);
}

TEST(FitWeightedLine, NoLineWithoutSpreadInXOrWithPointsThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::vector<double> x, y;
    } cases[] = {
        // n Sxx - Sx^2 is 8.9e-16 here, not 0: a slope of 1e15 once passed for a line.
        {"one x by rounding", {0.7, 0.7, 0.7}, {1, 2, 4}},
        {"one x of many", {4.2, 4.2, 4.2, 4.2, 4.2, 4.2, 4.2}, {1, 2, 3, 4, 5, 6, 8}},
        {"a y not a number", {1, 2, 3}, {1, nan, 3}},
        {"an infinite x", {1, 2, inf}, {1, 2, 3}},
        {"an infinite y", {1, 2, 3}, {1, 2, -inf}},
        {"sums past the doubles", {1, 2, 3}, {1e308, 1.5e308, 1.7e308}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SLinearRegression fit = FitLineToPoints(c.x, c.y);
        EXPECT_FALSE(fit.valid);
        EXPECT_EQ(fit.slope, 0.0);
        EXPECT_EQ(fit.intercept, 0.0);
        EXPECT_EQ(fit.correlation, 0.0);
    }
    // Weights that are not numbers leave the plain line.
    const std::vector<double> x{1, 2, 3}, y{2, 4, 7};
    SLinearRegression fit;
    EXPECT_FALSE(FitWeightedLineToPoints(x, y, std::vector<double>{1, nan, 1}, fit));
    EXPECT_EQ(fit.valid, 1);
    EXPECT_EQ(fit.slope, FitLineToPoints(x, y).slope);
}

} // namespace
