#include "report/model/FitWeightedLine.h"

#include <gtest/gtest.h>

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

} // namespace
