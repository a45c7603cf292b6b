#include "reporttypes/micropore/hk/CHKCalc.h"
#include "resources/ids/Foundation.h"

#include "reporttypes/mesopore/tests/PoreReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

CPhysParameterBase Params(const double (&v)[5])
{
    CPhysParameterBase p;
    p.SetPhysParamValues(v[0], v[1], v[2], v[3], v[4]);
    return p;
}

SHKCalcInput ReferenceInput(CHKCalc::EPoreModel model, bool correction)
{
    using namespace poreref;
    SHKCalcInput in;
    in.m_pressures.assign(std::begin(kHKX), std::end(kHKX));
    in.m_quantities.assign(std::begin(kHKY), std::end(kHKY));
    in.m_fitPressures.assign(std::begin(kHKFitX), std::end(kHKFitX));
    in.m_fitQuantities.assign(std::begin(kHKFitY), std::end(kHKFitY));
    in.m_adsorbate = Params(kHKAdsorbate);
    in.m_adsorbent = Params(kHKAdsorbent);
    in.m_temperature = kHKTemperature;
    in.m_volumeFactor = kHKVolumeFactor;
    in.m_poreModel = model;
    in.m_correction = correction;
    in.m_computeInteraction = true;
    return in;
}

} // namespace

// Every width against scipy's brentq on the same pore function: the width's pressure lies
// within the search's 0.1 % of the target.
TEST(CHKCalc, WidthsAgreeWithBrentRoots)
{
    using namespace poreref;
    struct Case {
        const char* name;
        CHKCalc::EPoreModel model;
        bool correction;
        const double *low, *root, *high;
        double minPressure;
    };
    const Case cases[] = {
        {"slit", CHKCalc::eHKSlit, false, kHKSlitLow, kHKSlitRoot, kHKSlitHigh, kHKSlitMinPressure},
        {"slit corrected", CHKCalc::eHKSlit, true, kHKSlitCorrectedLow, kHKSlitCorrectedRoot, kHKSlitCorrectedHigh,
         kHKSlitMinPressure},
        {"cylinder", CHKCalc::eHKCylinder, false, kHKCylinderLow, kHKCylinderRoot, kHKCylinderHigh,
         kHKCylinderMinPressure},
        {"cylinder corrected", CHKCalc::eHKCylinder, true, kHKCylinderCorrectedLow, kHKCylinderCorrectedRoot,
         kHKCylinderCorrectedHigh, kHKCylinderMinPressure},
        {"sphere", CHKCalc::eHKSphere, false, kHKSphereLow, kHKSphereRoot, kHKSphereHigh, kHKSphereMinPressure},
        {"sphere corrected", CHKCalc::eHKSphere, true, kHKSphereCorrectedLow, kHKSphereCorrectedRoot,
         kHKSphereCorrectedHigh, kHKSphereMinPressure},
    };
    const double wall = kHKAdsorbent[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHKCalc calc(ReferenceInput(c.model, c.correction));
        ASSERT_EQ(calc.m_status, 0);
        EXPECT_EQ(calc.IsCorrectionActive(), c.correction);
        EXPECT_NEAR(calc.m_minPressure, c.minPressure, 1e-9 * c.minPressure);
        EXPECT_NEAR(calc.m_interaction, kHKInteraction, 1e-12 * kHKInteraction);
        CNumVector<double> widths;
        CNumVector<double> volumes;
        CNumVector<double> derivatives;
        calc.GetWidths(widths);
        calc.GetCumulativeVolumes(volumes);
        calc.GetDerivatives(derivatives);
        const std::size_t n = std::size(kHKX);
        ASSERT_EQ(widths.GetCount(), n);
        int found = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (c.root[i] == 0.0) {
                // Below the smallest pore: skipped everywhere.
                EXPECT_EQ(widths[i], 0.0) << i;
                EXPECT_EQ(volumes[i], 0.0) << i;
                EXPECT_EQ(derivatives[i], 0.0) << i;
                continue;
            }
            ++found;
            const double centre = widths[i] + wall;
            EXPECT_GE(centre, c.low[i] * (1 - 1e-9)) << i << " root " << c.root[i];
            EXPECT_LE(centre, c.high[i] * (1 + 1e-9)) << i << " root " << c.root[i];
            EXPECT_DOUBLE_EQ(volumes[i], kHKY[i] * kHKVolumeFactor);
        }
        EXPECT_GT(found, 10);
        EXPECT_FALSE(calc.m_widthsFall);

        // Maximum, and the median by interpolation in logarithms between its two neighbours.
        EXPECT_DOUBLE_EQ(calc.m_maxVolume, volumes[n - 1]);
        EXPECT_EQ(calc.m_maxVolumePressure, kHKX[n - 1]);
        const double half = volumes[n - 1] / 2.0;
        std::uint32_t i2 = 0;
        while (volumes[i2] < half) ++i2;
        ASSERT_GT(i2, 0u);
        const double t = std::log(half / volumes[i2 - 1]) / std::log(volumes[i2] / volumes[i2 - 1]);
        EXPECT_NEAR(calc.m_medianWidth, widths[i2 - 1] * std::pow(widths[i2] / widths[i2 - 1], t), 1e-9);
        EXPECT_GT(calc.m_medianWidth, widths[i2 - 1]);
        EXPECT_LE(calc.m_medianWidth, widths[i2]);
    }
}

TEST(CHKCalc, LangmuirFitAgreesWithLinregress)
{
    const CHKCalc calc(ReferenceInput(CHKCalc::eHKSlit, true));
    EXPECT_TRUE(calc.m_fitOk);
    EXPECT_NEAR(calc.m_monolayer, 1.0 / poreref::kHKFitSlope, 1e-9 / poreref::kHKFitSlope);
    EXPECT_GE(poreref::kHKFitCorrelation, 0.98);
    // Asked for no correction, nothing is fitted.
    const CHKCalc plain(ReferenceInput(CHKCalc::eHKSlit, false));
    EXPECT_FALSE(plain.m_fitOk);
    EXPECT_EQ(plain.m_monolayer, 1.0);
}

// A point left without a width (its quantity not a number) is no point of the distribution: the
// next derivative is taken from the last point kept, and the median width is the one the
// isotherm gives without that point. Once the derivative came from (0, 0) and the median was 0.
// The smoothed derivative likewise runs through the kept points alone: once its curve ran
// through the skipped point's (0, 0) and moved every other point's derivative.
TEST(CHKCalc, APointLeftWithoutAWidthIsLeftOutOfTheDistribution)
{
    using namespace poreref;
    const std::size_t picked[] = {6, 9, 12, 15, 18};
    SHKCalcInput shortIsotherm = ReferenceInput(CHKCalc::eHKSlit, false);
    shortIsotherm.m_pressures.clear();
    shortIsotherm.m_quantities.clear();
    for (std::size_t i : picked) {
        shortIsotherm.m_pressures.push_back(kHKX[i]);
        shortIsotherm.m_quantities.push_back(kHKY[i]);
    }
    const std::size_t n = std::size(picked);
    for (bool smoothed : {false, true}) {
        for (std::size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(testing::Message() << (smoothed ? "smoothed, " : "") << "point " << k);
            SHKCalcInput withNaN = shortIsotherm;
            withNaN.m_quantities[k] = std::nan("");
            withNaN.m_smoothed = smoothed;
            SHKCalcInput without = shortIsotherm;
            without.m_pressures.erase(without.m_pressures.begin() + static_cast<std::ptrdiff_t>(k));
            without.m_quantities.erase(without.m_quantities.begin() + static_cast<std::ptrdiff_t>(k));
            without.m_smoothed = smoothed;
            const CHKCalc calc(withNaN);
            const CHKCalc reference(without);
            ASSERT_EQ(calc.m_status, 0);
            ASSERT_EQ(reference.m_status, 0);
            CNumVector<double> w, v, d, referenceD;
            calc.GetWidths(w);
            calc.GetCumulativeVolumes(v);
            calc.GetDerivatives(d);
            reference.GetDerivatives(referenceD);
            EXPECT_EQ(w[static_cast<std::uint32_t>(k)], 0.0);
            EXPECT_EQ(d[static_cast<std::uint32_t>(k)], 0.0);
            if (!smoothed && k + 1 < n) {
                const auto next = static_cast<std::uint32_t>(k + 1);
                const double expected = k == 0 ? v[next] / w[next]
                                               : (v[next] - v[next - 2]) / (w[next] - w[next - 2]);
                EXPECT_DOUBLE_EQ(d[next], expected);
            }
            if (smoothed) {
                // Each kept point's derivative is the one of the isotherm without the skipped one.
                for (std::uint32_t j = 0, r = 0; j < n; ++j) {
                    if (j == k) continue;
                    EXPECT_NEAR(d[j], referenceD[r], 1e-3 * std::fabs(referenceD[r])) << j;
                    ++r;
                }
            }
            EXPECT_GT(calc.m_medianWidth, 0.0);
            EXPECT_NEAR(calc.m_medianWidth, reference.m_medianWidth, 1e-3 * reference.m_medianWidth);
        }
    }
}

// The median lies between the two points that enclose half the pore volume, also when the
// first of them holds a volume of 0 (which has no logarithm): once 0 A as computed.
TEST(CHKCalc, MedianLiesBetweenThePointsThatEncloseHalfTheVolume)
{
    using namespace poreref;
    SHKCalcInput in = ReferenceInput(CHKCalc::eHKSlit, false);
    in.m_pressures.clear();
    in.m_quantities.clear();
    // Nothing at the first point, then most of the volume at once, rising a little after it.
    const std::size_t picked[] = {6, 9, 12, 15, 18};
    const double amounts[] = {0.0, 150.0, 155.0, 158.0, 160.0};
    for (std::size_t k = 0; k < std::size(picked); ++k) {
        in.m_pressures.push_back(kHKX[picked[k]]);
        in.m_quantities.push_back(amounts[k]);
    }
    const CHKCalc calc(in);
    ASSERT_EQ(calc.m_status, 0);
    CNumVector<double> w, v;
    calc.GetWidths(w);
    calc.GetCumulativeVolumes(v);
    ASSERT_GT(w[0], 0.0);
    ASSERT_LT(v[0], v[4] / 2.0);
    ASSERT_GE(v[1], v[4] / 2.0);
    EXPECT_GT(calc.m_medianWidth, w[0]);
    EXPECT_LT(calc.m_medianWidth, w[1]);
    // The share of the step's volume that reaches half the total, as a share of the step in log width.
    const double share = (v[4] / 2.0) / v[1];
    EXPECT_NEAR(calc.m_medianWidth, std::exp(std::log(w[0]) + share * (std::log(w[1]) - std::log(w[0]))),
                1e-9 * w[1]);
}

TEST(CHKCalc, Statuses)
{
    struct Case {
        const char* name;
        SHKCalcInput input;
        int status;
        bool correctionActive;
        std::size_t points;
        int skipped = -1;  // the point left without a width
    };
    const SHKCalcInput base = ReferenceInput(CHKCalc::eHKSlit, true);
    SHKCalcInput singleFitPoint = base;
    singleFitPoint.m_fitPressures = {0.01, 0.1, 0.95};
    singleFitPoint.m_fitQuantities = {100, 150, 170};
    SHKCalcInput scattered = base;
    scattered.m_fitPressures = {0.03, 0.05, 0.08, 0.1, 0.12, 0.15, 0.18};
    scattered.m_fitQuantities = {10, 300, 20, 250, 15, 400, 30};
    SHKCalcInput aboveCapacity = base;
    aboveCapacity.m_quantities.back() = 200.0;
    SHKCalcInput onePoint = base;
    onePoint.m_pressures.resize(1);
    onePoint.m_quantities.resize(1);
    SHKCalcInput cold = base;
    cold.m_temperature = 0.0;
    SHKCalcInput nanTemperature = base;
    nanTemperature.m_temperature = std::nan("");
    SHKCalcInput infiniteTemperature = base;
    infiniteTemperature.m_temperature = std::numeric_limits<double>::infinity();
    SHKCalcInput negativeTemperature = base;
    negativeTemperature.m_temperature = -77.35;
    SHKCalcInput hugeTemperature = base;
    hugeTemperature.m_temperature = 1e300;
    SHKCalcInput falling = base;
    std::swap(falling.m_pressures[3], falling.m_pressures[4]);
    SHKCalcInput equalPressures = base;
    equalPressures.m_pressures[4] = equalPressures.m_pressures[3];
    equalPressures.m_quantities[4] = equalPressures.m_quantities[3];
    SHKCalcInput nanQuantity = base;
    nanQuantity.m_quantities[3] = std::nan("");
    SHKCalcInput infiniteQuantity = base;
    infiniteQuantity.m_quantities[3] = std::numeric_limits<double>::infinity();
    SHKCalcInput nanPressure = base;
    nanPressure.m_pressures[3] = std::nan("");
    SHKCalcInput nanFactor = base;
    nanFactor.m_volumeFactor = std::nan("");
    SHKCalcInput nanDiameter = base;
    nanDiameter.m_adsorbent.m_diameter = std::nan("");
    SHKCalcInput overflow = base;
    overflow.m_volumeFactor = 1e308;
    const std::size_t n = base.m_pressures.size();
    const Case cases[] = {
        {"computed", base, 0, true, n},
        {"one fit point", singleFitPoint, 1, false, n},
        {"poor correlation", scattered, 2, false, n},
        {"last quantity above capacity", aboveCapacity, 3, true, n},
        {"one point", onePoint, 4, false, 0},
        {"temperature 0", cold, 5, false, 0},
        {"temperature NaN", nanTemperature, 5, false, 0},
        {"temperature infinite", infiniteTemperature, 5, false, 0},
        // Both once "computed" without a width.
        {"temperature -77.35 K", negativeTemperature, 5, false, 0},
        {"temperature 1e300 K", hugeTemperature, 5, false, 0},
        {"pressures fall", falling, 4, false, 0},
        {"equal pressures", equalPressures, 0, true, n},
        {"quantity NaN", nanQuantity, 0, true, n, 3},
        {"quantity infinite", infiniteQuantity, 0, true, n, 3},
        {"pressure NaN", nanPressure, 0, true, n, 3},
        {"volume factor NaN", nanFactor, 4, true, n},
        {"adsorbent diameter NaN", nanDiameter, 4, true, n},
        {"volumes overflow", overflow, 4, true, n},
    };
    const CHKCalc uncorrected(ReferenceInput(CHKCalc::eHKSlit, false));
    CNumVector<double> plainWidths;
    uncorrected.GetWidths(plainWidths);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CHKCalc calc(c.input);
        EXPECT_EQ(calc.m_status, c.status);
        EXPECT_EQ(calc.IsCorrectionActive(), c.correctionActive);
        CNumVector<double> widths;
        calc.GetWidths(widths);
        EXPECT_EQ(widths.GetCount(), c.points);
        // No reported figure is ever infinite or not a number; a skipped point keeps 0.
        CNumVector<double> volumes, derivatives;
        calc.GetCumulativeVolumes(volumes);
        calc.GetDerivatives(derivatives);
        for (const CNumVector<double>* v : {&widths, &volumes, &derivatives})
            for (double x : *v) EXPECT_TRUE(std::isfinite(x));
        EXPECT_TRUE(std::isfinite(calc.m_maxVolume) && std::isfinite(calc.m_medianWidth));
        if (c.status == 4 && c.points > 0) EXPECT_EQ(calc.m_maxVolume, 0.0);
        if (c.skipped >= 0) {
            const auto k = static_cast<std::uint32_t>(c.skipped);
            EXPECT_EQ(widths[k], 0.0);
            EXPECT_EQ(volumes[k], 0.0);
            EXPECT_GT(widths[k + 1], 0.0);
        }
        // A dropped correction gives the uncorrected widths.
        if (c.status == 1 || c.status == 2) {
            EXPECT_EQ(std::vector<double>(widths.begin(), widths.end()),
                      std::vector<double>(plainWidths.begin(), plainWidths.end()));
        }
    }
    // The default object.
    const CHKCalc none;
    EXPECT_EQ(none.m_status, 4);
    EXPECT_EQ(none.m_poreModel, CHKCalc::eHKSlit);
    EXPECT_EQ(none.m_adsorbent.m_diameter, 2.0);
    EXPECT_EQ(none.m_adsorbate.m_magSusceptibility, 1e-29);
    EXPECT_EQ(none.m_volumeFactor, 1.0);
    EXPECT_EQ(none.m_temperature, 0.0);
    EXPECT_EQ(none.m_givenInteraction, 1.0);
    EXPECT_TRUE(none.m_computeInteraction);
    EXPECT_EQ(none.m_monolayer, 1.0);
    EXPECT_FALSE(none.m_correction || none.m_smoothed);
    EXPECT_TRUE(none.m_widthsFall);
}

// Coverage of 0.9999 or more ends the walk: every later point takes the width before it, and
// equal widths give a derivative of 0.
TEST(CHKCalc, FullCoverageCopiesThePreviousWidth)
{
    SHKCalcInput in = ReferenceInput(CHKCalc::eHKSlit, true);
    const std::size_t n = in.m_pressures.size();
    const double capacity = CHKCalc(in).m_monolayer;
    in.m_quantities[n - 3] = capacity * 0.99995;
    in.m_quantities[n - 2] = capacity * 0.99996;
    in.m_quantities[n - 1] = capacity * 0.99997;
    const CHKCalc calc(in);
    EXPECT_EQ(calc.m_status, 3);
    CNumVector<double> widths;
    CNumVector<double> derivatives;
    calc.GetWidths(widths);
    calc.GetDerivatives(derivatives);
    const auto last = static_cast<std::uint32_t>(n - 1);
    EXPECT_GT(widths[last - 3], 0.0);
    for (std::uint32_t i = last - 2; i <= last; ++i) {
        EXPECT_EQ(widths[i], widths[last - 3]) << i;
        EXPECT_EQ(derivatives[i], 0.0) << i;
    }
}

// A point below the smallest pore's pressure stays 0, and the next searches afresh.
TEST(CHKCalc, PointBelowTheSmallestPoreIsSkipped)
{
    SHKCalcInput in = ReferenceInput(CHKCalc::eHKCylinder, false);
    const CHKCalc reference(in);
    CNumVector<double> expected;
    reference.GetWidths(expected);
    const std::uint32_t k = 12;
    ASSERT_GT(expected[k], 0.0);
    // Point k - 1 moved below P_min.
    in.m_pressures[k - 1] = reference.m_minPressure / 10.0;
    const CHKCalc calc(in);
    CNumVector<double> widths;
    CNumVector<double> derivatives;
    calc.GetWidths(widths);
    calc.GetDerivatives(derivatives);
    EXPECT_EQ(widths[k - 1], 0.0);
    EXPECT_EQ(derivatives[k - 1], 0.0);
    EXPECT_NEAR(widths[k], expected[k], 0.002 * expected[k]);
    // A skipped point is no fall, and the width after it is none either.
    EXPECT_FALSE(calc.m_widthsFall);
}

TEST(CHKCalc, CylinderSeriesStopsAtFiftyTerms)
{
    int terms = 0;
    CHKCalc::CylinderSeries(1e-3, &terms);
    EXPECT_EQ(terms, 50);
    CHKCalc::CylinderSeries(1.0, &terms);  // (1 - q) = 0: the second term adds nothing
    EXPECT_EQ(terms, 2);
    CHKCalc::CylinderSeries(0.9, &terms);
    EXPECT_LT(terms, 50);
}

// A target the potential never reaches ends the computation with no result instead of raw
// widths after the iteration limit.
TEST(CHKCalc, SearchThatNeverEndsLeavesNoResult)
{
    SHKCalcInput in = ReferenceInput(CHKCalc::eHKSlit, true);
    const double capacity = CHKCalc(in).m_monolayer;
    // A negative coverage caps exp(F - c) below 0.74: 0.9 is out of reach.
    in.m_pressures = {0.001, 0.5, 0.9};
    in.m_quantities = {-capacity, -capacity, -capacity};
    const CHKCalc calc(in);
    EXPECT_EQ(calc.m_status, 4);
    CNumVector<double> widths;
    calc.GetWidths(widths);
    for (double w : widths) EXPECT_EQ(w, 0.0);
    EXPECT_EQ(calc.m_medianWidth, 0.0);
    EXPECT_EQ(calc.m_maxVolume, 0.0);
}

TEST(CHKCalc, LabelsAndParameters)
{
    EXPECT_EQ(GetHKPoreModelLabel(CHKCalc::eHKSlit), CStr(3623u));
    EXPECT_EQ(GetHKPoreModelLabel(CHKCalc::eHKCylinder), CStr(3624u));
    EXPECT_EQ(GetHKPoreModelLabel(CHKCalc::eHKSphere), CStr(3625u));
    EXPECT_FALSE(CStr(3625u).IsEmpty());
    EXPECT_EQ(GetHKPoreModelLabel(static_cast<CHKCalc::EPoreModel>(3)), CStr(res::IDS_META_NO_VALUE));

    // Another model has no pore function.
    SHKCalcInput in = ReferenceInput(static_cast<CHKCalc::EPoreModel>(7), false);
    const CHKCalc calc(in);
    EXPECT_EQ(calc.PoreFunction(10.0), 0.0);

    const CPhysParameterBase adsorbate = Params(poreref::kHKAdsorbate);
    const CPhysParameterBase adsorbent = Params(poreref::kHKAdsorbent);
    EXPECT_NEAR(CombinedInteraction(adsorbent, adsorbate), poreref::kHKInteraction, 1e-12 * poreref::kHKInteraction);

    CPhysParameterBase copy;
    copy.CopyPhysParamValues(adsorbent);
    EXPECT_EQ(copy.m_diameter, 3.4);
    EXPECT_EQ(copy.m_zeroEnergyDist, 2.918);
    EXPECT_EQ(copy.m_density, 3.845e15);
    EXPECT_EQ(copy.m_polarizability, 1.02e-24);
    EXPECT_EQ(copy.m_magSusceptibility, 1.35e-28);
}

// The smoothed derivative is dV/dW along the widths, close to the point-to-point one where the
// curve is smooth.
TEST(CHKCalc, SmoothedDerivativeFollowsTheDifferences)
{
    SHKCalcInput in = ReferenceInput(CHKCalc::eHKCylinder, false);
    const CHKCalc plain(in);
    in.m_smoothed = true;
    const CHKCalc smoothed(in);
    CNumVector<double> a;
    CNumVector<double> b;
    plain.GetDerivatives(a);
    smoothed.GetDerivatives(b);
    ASSERT_EQ(a.GetCount(), b.GetCount());
    for (std::uint32_t i = 6; i + 6 < a.GetCount(); ++i) {
        EXPECT_GT(b[i], 0.0) << i;
        EXPECT_NEAR(b[i], a[i], 0.3 * a[i]) << i;
    }
}
