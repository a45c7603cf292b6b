#include "foundation/CHistogram.h"

#include "foundation/tests/NumericReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// numpy.histogram puts a value equal to the upper edge into the last bin; ours counts it as
// overflow. The data hold one such value.
TEST(CHistogramTest, LinearBinsMatchNumpy)
{
    CHistogram h;
    h.Setup(numref::kHistBins, numref::kHistUpper, numref::kHistLower, CHistogram::Linear);
    for (double x : numref::kHistData) h.FindBin(x) += 1.0;
    ASSERT_EQ(h.GetBins().GetCount(), static_cast<std::uint32_t>(numref::kHistBins));
    for (int i = 0; i < numref::kHistBins; ++i) {
        const double expected = numref::kHistCounts[i] - (i == numref::kHistBins - 1 ? 1 : 0);
        EXPECT_EQ(h.GetBins()[i], expected) << i;
    }
    EXPECT_EQ(h.GetUnderflow(), numref::kHistBelow);
    EXPECT_EQ(h.GetOverflow(), numref::kHistAtOrAbove);
}

TEST(CHistogramTest, LogarithmicBinsMatchNumpyOfTheLogarithms)
{
    CHistogram h;
    h.Setup(numref::kLogHistBins, numref::kLogHistLower, numref::kLogHistUpper,
            CHistogram::Logarithmic);
    for (double x : numref::kLogHistData) h.FindBin(x) += 1.0;
    for (int i = 0; i < numref::kLogHistBins; ++i)
        EXPECT_EQ(h.GetBins()[i], numref::kLogHistCounts[i]) << i;
    EXPECT_EQ(h.GetOverflow(), numref::kLogHistAtOrAbove);

    CNumVector<double> centres;
    h.GetBinCentres(centres);
    ASSERT_EQ(centres.GetCount(), 8u);
    // Bins of half a decade from 0.01: each centre a quarter decade above its lower edge.
    EXPECT_NEAR(centres[0], 0.01 * std::pow(10.0, 0.25), 1e-15);
    EXPECT_NEAR(centres[7], std::pow(10.0, 1.75), 1e-12);
}

TEST(CHistogramTest, EdgesAndValuesWithoutAPlace)
{
    CHistogram h;
    h.Setup(4, 0.0, 8.0, CHistogram::Linear);
    EXPECT_EQ(&h.FindBin(0.0), &h.GetBins()[0]);
    EXPECT_EQ(&h.FindBin(7.999), &h.GetBins()[3]);
    h.FindBin(8.0) += 1.0;
    h.FindBin(std::numeric_limits<double>::infinity()) += 1.0;
    h.FindBin(std::numeric_limits<double>::quiet_NaN()) += 1.0;
    h.FindBin(-std::numeric_limits<double>::infinity()) += 1.0;
    EXPECT_EQ(h.GetOverflow(), 3.0);
    EXPECT_EQ(h.GetUnderflow(), 1.0);

    CNumVector<double> centres;
    h.GetBinCentres(centres);
    EXPECT_EQ(centres[0], 1.0);
    EXPECT_EQ(centres[3], 7.0);

    // Equal bounds: no bins; a logarithmic scale with a bound of 0 has no place for values.
    h.Setup(5, 2.0, 2.0, CHistogram::Linear);
    EXPECT_EQ(h.GetBins().GetCount(), 0u);
    h.FindBin(2.0) += 1.0;
    EXPECT_EQ(h.GetOverflow(), 1.0);
    h.Setup(5, 0.0, 2.0, CHistogram::Logarithmic);
    h.FindBin(1.0) += 1.0;
    h.FindBin(0.0) += 1.0;
    EXPECT_EQ(h.GetOverflow() + h.GetUnderflow(), 2.0);

    CHistogram defaults;
    EXPECT_EQ(defaults.GetBins().GetCount(), 0u);
}

} // namespace
