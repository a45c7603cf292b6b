// The Dubinin fits against an independent computation (tools/dubinin_reference.py: scipy's
// linregress, minimize_scalar, gamma and quad over Dubinin-Radushkevich and Dubinin-Astakhov
// isotherms of known W0, E0 and n), and the calculation's failures and edge cases.
#include "reporttypes/micropore/tests/DubininReferenceData.inc"
#include "reporttypes/micropore/tests/DubininTestSupport.h"

#include "report/model/FitWeightedLine.h"
#include "resources/ids/DubininReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

namespace ref = dubininref;

constexpr std::size_t kRefPoints = std::size(ref::kPressures);

struct DubininRun {
    explicit DubininRun(const double* quantities, std::array<std::uint16_t, 3> methods = {1, 1, 1}) {
        sample.SetRelativeRows(ref::kPressures, quantities, kRefPoints);
        Kind().m_methodFlags = methods;
        Kind().m_radRange = {ref::kLow, ref::kHigh};
        Kind().m_astRange = {ref::kLow, ref::kHigh};
        Kind().m_exponent[0] = ref::kExponent;
        list.Append(sample.MakeDataSet());
    }
    CDubininReportType& Kind() { return *sample.dubinin; }
    bool Run() { return Kind().DoPlotReport(list, list.GetCount()); }
    const SDubininResults& R() { return *Kind().GetResults(0); }

    DubininSample sample;
    GADList list;
};

bool DubininHasText(const CReport& report, const CStr& text) {
    const auto& texts = report.GetErrorTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool DubininHasPrefix(const CReport& report, const std::u16string& prefix) {
    for (const CStr& text : report.GetErrorTexts())
        if (text.Str().rfind(prefix, 0) == 0) return true;
    return false;
}

void DubininAddPoint(GADPointTable& table, double x, double y) {
    const std::uint16_t n = table.GetCount();
    table.SetSize(static_cast<std::uint16_t>(n + 1));
    table[n] = CVHPoint(x, y);
}

void ExpectClose(double actual, double expected, double relative, double absolute = 0.0) {
    EXPECT_NEAR(actual, expected, std::max(absolute, relative * std::fabs(expected)));
}

TEST(DubininCalculationTest, RadushkevichLineMatchesLinregress) {
    struct Case {
        const double* quantities;
        double slope, intercept, slopeError, interceptError, correlation;
        bool exact;
    };
    const Case cases[] = {
        {ref::kDRQuantities, ref::kDRSlope, ref::kDRIntercept, ref::kDRSlopeError, ref::kDRInterceptError,
         ref::kDRCorrelation, true},
        {ref::kDRNoisyQuantities, ref::kDRNoisySlope, ref::kDRNoisyIntercept, ref::kDRNoisySlopeError,
         ref::kDRNoisyInterceptError, ref::kDRNoisyCorrelation, false},
    };
    for (const Case& c : cases) {
        DubininRun run(c.quantities, {0, 1, 0});
        ASSERT_TRUE(run.Run());
        const SDubininResults& r = run.R();
        ExpectClose(r.RadSlope, c.slope, 1e-9);
        ExpectClose(r.RadIntercept, c.intercept, 1e-10);
        // Noise-free lines have errors of rounding only.
        ExpectClose(r.RadSlopeError, c.slopeError, 1e-6, 1e-7);
        ExpectClose(r.RadInterceptError, c.interceptError, 1e-6, 1e-7);
        ExpectClose(r.RadCorrelation, c.correlation, 1e-12);
        EXPECT_EQ(r.RadCapacity, std::pow(10.0, r.RadIntercept));
        ExpectClose(r.RadSurfaceArea, 0.162 * r.RadCapacity * 6.02214129e23 / 2.2414e22, 1e-12);
        if (!c.exact) continue;
        // The kind's constants round ln 10 to 2.303: the energy comes back within that.
        ExpectClose(r.RadMicroporeVolume, ref::kW0, 1e-9);
        ExpectClose(r.RadCharEnergy, ref::kE0, 2e-4);
        EXPECT_LT(r.RadMicroporeVolumeError, 1e-6);
    }
}

TEST(DubininCalculationTest, AstakhovFixedExponentMatchesLinregress) {
    for (const bool noisy : {false, true}) {
        DubininRun run(noisy ? ref::kDANoisyQuantities : ref::kDAQuantities, {1, 0, 0});
        ASSERT_TRUE(run.Run());
        const SDubininResults& r = run.R();
        EXPECT_EQ(r.AstExponent, ref::kExponent);
        ExpectClose(r.AstSlope, noisy ? ref::kDANoisySlope : ref::kDASlope, 1e-9);
        ExpectClose(r.AstIntercept, noisy ? ref::kDANoisyIntercept : ref::kDAIntercept, 1e-10);
        ExpectClose(r.AstSlopeError, noisy ? ref::kDANoisySlopeError : ref::kDASlopeError, 1e-6, 1e-7);
        ExpectClose(r.AstInterceptError, noisy ? ref::kDANoisyInterceptError : ref::kDAInterceptError, 1e-6, 1e-7);
        ExpectClose(r.AstCorrelation, noisy ? ref::kDANoisyCorrelation : ref::kDACorrelation, 1e-12);
        EXPECT_EQ(r.Valid, 1);
        if (noisy) continue;
        ExpectClose(r.AstMicroporeVolume, ref::kW0, 1e-9);
        ExpectClose(r.AstCharEnergy, ref::kE0, 2e-4);
    }
}

TEST(DubininCalculationTest, ExponentSearchAgreesWithBoundedMinimisation) {
    struct Case {
        const double* quantities;
        double bestExponent, bestCorrelation;
        bool recovers;
    };
    const Case cases[] = {
        {ref::kDAQuantities, ref::kDABestExponent, ref::kDABestCorrelation, true},
        {ref::kDANoisyQuantities, ref::kDANoisyBestExponent, ref::kDANoisyBestCorrelation, false},
        {ref::kDRQuantities, ref::kDRBestExponent, ref::kDRBestCorrelation, true},
        {ref::kDRNoisyQuantities, ref::kDRNoisyBestExponent, ref::kDRNoisyBestCorrelation, false},
    };
    for (const Case& c : cases) {
        DubininRun run(c.quantities, {1, 0, 1});
        ASSERT_TRUE(run.Run());
        const SDubininResults& r = run.R();
        EXPECT_NEAR(r.AstCorrelation, c.bestCorrelation, 2e-5);
        EXPECT_GE(r.AstExponent, 1.0);
        EXPECT_LE(r.AstExponent, 10.0);
        if (c.recovers) { EXPECT_NEAR(r.AstExponent, c.bestExponent, 2e-5); }
        EXPECT_EQ(run.Kind().m_lastExponent, r.AstExponent);
        // The line stored is the one at the chosen exponent.
        EXPECT_NEAR(r.AstakhovX[3], std::pow(std::log10(1.0 / ref::kPressures[3]), r.AstExponent), 1e-12);
    }
}

TEST(DubininCalculationTest, GammaPolynomialMatchesScipy) {
    for (std::size_t i = 0; i < std::size(ref::kGammaArguments); ++i)
        EXPECT_NEAR(DubininGammaOnePlus(ref::kGammaArguments[i]), ref::kGammaValues[i], 3e-7);
    EXPECT_EQ(DubininGammaOnePlus(0.0), 1.0);
}

TEST(DubininCalculationTest, DistributionIdentities) {
    DubininRun run(ref::kDAQuantities, {1, 0, 0});
    ASSERT_TRUE(run.Run());
    const SDubininResults& r = run.R();
    // The integral of the distribution is W0; its maximum lies at the modal width.
    ExpectClose(r.AstMicroporeVolume, ref::kDistributionIntegral, 1e-6);
    ExpectClose(r.AstModalWidth, ref::kModalWidth, 2e-4);
    ExpectClose(r.AstDistributionPeak, ref::kDistributionPeak, 2e-4);
    ExpectClose(r.AstSurfaceArea * r.AstAverageWidth, 40000.0 * r.AstMicroporeVolume, 1e-12);
    ExpectClose(40000.0 * r.AstMicroporeVolume, ref::kAreaTimesAverage, 1e-9);
    // Every point below W0 lies on the distribution of the fitted values.
    const double n = r.AstExponent, k = std::pow(8969.0 / r.AstCharEnergy, n);
    for (std::uint16_t i = 0; i < r.PointCount; ++i) {
        const double w = r.PoreWidths[i];
        ASSERT_GT(w, 0.0);
        const double half = w / 2.0;
        ExpectClose(r.PoreDistribution[i],
                    0.5 * 3 * n * r.AstMicroporeVolume * k * std::pow(half, -(3 * n + 1)) * std::exp(-k * std::pow(half, -3 * n)),
                    1e-9, 1e-300);
    }
}

// A data set of the given (relative pressure, quantity) rows, both methods, ranges 0.001 to 0.5.
struct DubininEdge {
    explicit DubininEdge(const std::vector<std::pair<double, double>>& rows, std::array<std::uint16_t, 3> methods = {1, 1, 1}) {
        sample.SetRelativeRows(rows);
        Kind().m_methodFlags = methods;
        Kind().m_radRange = {0.001, 0.5};
        Kind().m_astRange = {0.001, 0.5};
        list.Append(sample.MakeDataSet());
    }
    CDubininReportType& Kind() { return *sample.dubinin; }
    bool Run() { return Kind().DoPlotReport(list, list.GetCount()); }

    DubininSample sample;
    GADList list;
};

std::vector<std::pair<double, double>> DubininRows(std::initializer_list<double> pressures) {
    std::vector<std::pair<double, double>> rows;
    for (double p : pressures) rows.emplace_back(p, 200.0 * std::exp(-0.05 * std::pow(std::log(1.0 / p), 2.0)));
    return rows;
}

TEST(DubininCalculationTest, PointCountsAndFitFailures) {
    {
        DubininEdge three(DubininRows({0.01, 0.05, 0.2}));
        EXPECT_TRUE(three.Run());
        EXPECT_EQ(three.Kind().GetResults(0)->Valid, 1);
    }
    {
        DubininEdge two(DubininRows({0.01, 0.05}));
        EXPECT_FALSE(two.Run());
        EXPECT_TRUE(DubininHasPrefix(two.Kind(), u"1011-"));
        EXPECT_FALSE(DubininHasText(two.Kind(), CStr(5770u)));
        EXPECT_EQ(two.Kind().m_anyDataSetFailed, 1);
    }
    {
        // Equal quantities do not rise: no exponent is searched (every candidate would score 0)
        // and the last one found stays.
        DubininEdge flat({{0.01, 50.0}, {0.05, 50.0}, {0.1, 50.0}, {0.2, 50.0}});
        EXPECT_FALSE(flat.Run());
        EXPECT_TRUE(DubininHasText(flat.Kind(), CStr(res::IDS_DUB_AMOUNTS_FLAT)));
        EXPECT_TRUE(DubininHasText(flat.Kind(), CStr(5770u)));
        EXPECT_FALSE(DubininHasPrefix(flat.Kind(), u"1013-"));
        EXPECT_EQ(flat.Kind().GetResults(0)->AstSlope, 0.0);
        EXPECT_EQ(flat.Kind().m_lastExponent, 2.0);
    }
    {
        // A fixed exponent with two points in the Astakhov range: only the fit message.
        DubininEdge fixed(DubininRows({0.0001, 0.01, 0.05, 0.8}), {1, 0, 0});
        fixed.Kind().m_astRange = {0.005, 0.1};
        EXPECT_FALSE(fixed.Run());
        EXPECT_TRUE(DubininHasText(fixed.Kind(), CStr(5770u)));
        EXPECT_FALSE(DubininHasText(fixed.Kind(), CStr(5756u)));
        EXPECT_EQ(fixed.Kind().GetResults(0)->AstakhovPointsUsed, 2);
        EXPECT_EQ(fixed.Kind().GetResults(0)->AstSlope, 0.0);
    }
    {
        // The search with two points in range adds its own two messages before the fit's.
        DubininEdge search(DubininRows({0.0001, 0.01, 0.05, 0.8}), {1, 0, 1});
        search.Kind().m_astRange = {0.005, 0.1};
        EXPECT_FALSE(search.Run());
        const auto& texts = search.Kind().GetErrorTexts();
        const auto at = std::find(texts.begin(), texts.end(), CStr(5756u));
        ASSERT_NE(at, texts.end());
        ASSERT_LT(std::distance(texts.begin(), at) + 2, static_cast<long>(texts.size()));
        EXPECT_NE((at + 1)->Str().find(u"0.005"), std::u16string::npos);
        EXPECT_EQ(*(at + 2), CStr(5770u));
    }
    {
        // A Radushkevich range of exactly two points: a line through them.
        DubininEdge two(DubininRows({0.0001, 0.01, 0.05, 0.8}), {0, 1, 0});
        two.Kind().m_radRange = {0.005, 0.1};
        EXPECT_TRUE(two.Run());
        const SDubininResults& r = *two.Kind().GetResults(0);
        EXPECT_EQ(r.RadushkevichPointsUsed, 2);
        EXPECT_NEAR(r.RadCorrelation, 1.0, 1e-12);
        EXPECT_EQ(r.RadSlopeError, 0.0);
        EXPECT_EQ(r.RadInterceptError, 0.0);
    }
    {
        // One point in the Radushkevich range fits nothing.
        DubininEdge one(DubininRows({0.0001, 0.01, 0.05, 0.8}), {0, 1, 0});
        one.Kind().m_radRange = {0.005, 0.02};
        EXPECT_FALSE(one.Run());
        EXPECT_TRUE(DubininHasPrefix(one.Kind(), u"1017-"));
    }
    {
        // No affinity coefficient for the gas.
        DubininEdge krypton(DubininRows({0.01, 0.05, 0.1, 0.2}));
        krypton.sample.gasName = u"Kr";
        krypton.list.RemoveAll();
        krypton.list.Append(krypton.sample.MakeDataSet());
        EXPECT_FALSE(krypton.Run());
        EXPECT_TRUE(DubininHasText(krypton.Kind(), CStr(5773u)));
    }
    {
        // Neither method asked for: the data set succeeds whatever the fits did.
        DubininEdge none({{0.01, 50.0}, {0.05, 50.0}, {0.1, 50.0}, {0.2, 50.0}}, {0, 0, 1});
        EXPECT_TRUE(none.Run());
        EXPECT_TRUE(DubininHasText(none.Kind(), CStr(res::IDS_DUB_AMOUNTS_FLAT)));
    }
}

// A temperature no analysis has, or a cross-section below 0 (a damaged adsorptive record), once
// gave negative energies and areas or a distribution that is not a number: the data set fails.
TEST(DubininCalculationTest, ImpossibleTemperaturesAndNegativeAreasFail) {
    const struct {
        const char* what;
        double temperature;
        double crossSection;
        std::array<std::uint16_t, 3> methods;
        bool ok;
        unsigned message;  // expected among the messages, or 0
    } cases[] = {
        {"77.35 K", 77.35, 0.162, {1, 1, 1}, true, 0},
        {"0 K", 0.0, 0.162, {1, 1, 1}, false, 5938},
        {"-77.35 K", -77.35, 0.162, {1, 1, 1}, false, 5938},
        {"1e300 K", 1e300, 0.162, {1, 1, 1}, false, 5938},
        {"NaN", std::nan(""), 0.162, {1, 1, 1}, false, 5938},
        {"1e-300 K: the distribution overflows", 1e-300, 0.162, {1, 0, 1}, false, 0},
        {"negative cross-section", 77.35, -0.162, {0, 1, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DubininSample sample;
        sample.SetRelativeRows(ref::kPressures, ref::kDAQuantities, kRefPoints);
        sample.temperature = c.temperature;
        CDubininReportType& kind = *sample.dubinin;
        kind.m_methodFlags = c.methods;
        kind.m_radRange = kind.m_astRange = {ref::kLow, ref::kHigh};
        kind.m_exponent[0] = ref::kExponent;
        GADList list;
        auto dataSet = sample.MakeDataSet();
        dataSet->crossSectionalArea = c.crossSection;
        list.Append(std::move(dataSet));
        EXPECT_EQ(kind.DoPlotReport(list, list.GetCount()), c.ok);
        if (c.message != 0) EXPECT_TRUE(DubininHasText(kind, CStr(c.message)));
        const SDubininResults* r = kind.GetResults(0);
        if (!c.ok || !r) continue;
        for (double v : {r->RadSurfaceArea, r->RadCharEnergy, r->AstSurfaceArea, r->AstCharEnergy}) EXPECT_GT(v, 0.0);
    }
}

TEST(DubininCalculationTest, SearchTiesKeepTheSmallerExponent) {
    // Abscissae of t = 1 and t = 0 stay 1 and 0 at every exponent: every candidate scores the
    // same, and the first one stays. (The most at p/p0 = 1: amounts that rise with the pressure.)
    SDubininDataSet input;
    input.AffinityCoefficient = 0.33;
    input.Temperature = 77.35;
    input.DensityFactor = 0.0015468;
    input.AstakhovMin = 0.0;
    input.AstakhovMax = 1.0;
    for (auto [x, y] : {std::pair{0.1, 100.0}, {1.0, 150.0}, {0.1, 120.0}}) {
        DubininAddPoint(input.RelPressurePoints, x, y);
        DubininAddPoint(input.AbsPressurePoints, 760.0 * x, y);
    }
    DubininSample sample;
    SDubininResults r(3);
    ASSERT_TRUE(sample.dubinin->CalcAstakhov(input, r));
    EXPECT_EQ(r.AstExponent, 1.0);
    const std::vector<double> xs{1.0, 0.0, 1.0}, ys{2.0, std::log10(150.0), std::log10(120.0)};
    EXPECT_EQ(r.AstCorrelation, std::fabs(FitLineToPoints(std::span<const double>(xs), std::span<const double>(ys)).correlation));
    EXPECT_LT(r.AstCorrelation, 1.0);
}

TEST(DubininCalculationTest, LogarithmsOfNonPositiveValuesAndVolumesAboveW0) {
    SDubininDataSet input;
    input.AffinityCoefficient = 0.33;
    input.Temperature = 77.35;
    input.DensityFactor = 0.0015468;
    input.RadushkevichMin = input.AstakhovMin = 0.001;
    input.RadushkevichMax = input.AstakhovMax = 0.5;
    const std::vector<std::pair<double, double>> points = {{0.01, 120.0}, {0.05, 160.0}, {0.1, 180.0},
                                                           {-0.2, 0.0},   {0.0, -5.0},   {0.9, 1e6}};
    for (auto [x, y] : points) {
        DubininAddPoint(input.RelPressurePoints, x, y);
        DubininAddPoint(input.AbsPressurePoints, 760.0 * x, y);
    }
    DubininSample sample;
    sample.dubinin->m_methodFlags[DUB_FLAG_FIT_EXPONENT] = 0;
    SDubininResults r(static_cast<std::uint16_t>(points.size()));
    ASSERT_TRUE(sample.dubinin->CalcRadushkevich(input, r));
    ASSERT_TRUE(sample.dubinin->CalcAstakhov(input, r));
    EXPECT_EQ(r.RadushkevichX[3], 1e-18);  // (1e-9)²: a negative pressure
    EXPECT_EQ(r.LogQuantity[3], 1e-9);     // a quantity of 0
    EXPECT_TRUE(std::isinf(r.RadushkevichX[4]));
    EXPECT_EQ(r.LogQuantity[4], 1e-9);
    EXPECT_EQ(r.RadushkevichPointsUsed, 3);
    // A quantity of 0 has width 0 and no distribution; a negative one and one above W0 repeat
    // the width before them.
    EXPECT_EQ(r.PoreWidths[3], 0.0);
    EXPECT_EQ(r.PoreDistribution[3], 0.0);
    EXPECT_EQ(r.PoreWidths[4], 0.0);
    EXPECT_EQ(r.PoreWidths[5], r.PoreWidths[4]);
    EXPECT_EQ(r.PoreDistribution[5], 0.0);
    EXPECT_GT(r.PoreWidths[2], r.PoreWidths[1]);
    for (double v : r.PoreDistribution) EXPECT_TRUE(std::isfinite(v));
}

// The Dubinin-Radushkevich line over degenerate inputs: it answers success only with a line
// whose every reported figure is a number, else the data set fails with its message.
TEST(DubininCalculationTest, RadushkevichDegenerateInputs) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A line of W0 = 10^k and E0 about 8 kJ/mol, shifted to k.
    const auto line = [](std::initializer_list<double> pressures, double k) {
        std::vector<std::pair<double, double>> rows;
        for (double x : pressures) {
            const double t = std::log10(1.0 / x);
            rows.emplace_back(x, std::pow(10.0, k - 0.1 * t * t));
        }
        return rows;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        double affinity;
        bool ok;
        std::u16string text;  // the failure's text, or its prefix; empty: none asked
        int used;
    };
    // Amounts that give no line are said so, with no code text after the reason.
    const std::u16string flat = CStr(res::IDS_DUB_AMOUNTS_FLAT).Str(), none = CStr(res::IDS_DUB_NO_AMOUNT).Str();
    const Case cases[] = {
        {"a line", line({0.001, 0.01, 0.05, 0.1}, 2.0), 0.33, true, {}, 4},
        {"unsorted", line({0.05, 0.001, 0.1, 0.01}, 2.0), 0.33, true, {}, 4},
        {"one point", line({0.01}, 2.0), 0.33, false, {}, 0},
        {"equal points", line({0.01, 0.01, 0.01}, 2.0), 0.33, false, flat, 3},
        {"all zero", {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}, 0.33, false, none, 0},
        // A pressure of exactly 0 inside the range is left out; the others still fit.
        {"pressure 0 in range", [&] { auto r = line({0.001, 0.01, 0.05, 0.1}, 2.0); r.emplace_back(0.0, 300.0); return r; }(),
         0.33, true, {}, 4},
        {"infinite quantity left out", [&] { auto r = line({0.001, 0.01, 0.05, 0.1}, 2.0); r[1].second = inf; return r; }(),
         0.33, true, {}, 3},
        {"NaN quantity left out", [&] { auto r = line({0.001, 0.01, 0.05, 0.1}, 2.0); r[1].second = nan; return r; }(),
         0.33, true, {}, 3},
        {"negative pressure", [&] { auto r = line({0.001, 0.01, 0.05}, 2.0); r.emplace_back(-0.1, 100.0); return r; }(),
         0.33, true, {}, 4},
        {"affinity NaN", line({0.001, 0.01, 0.05, 0.1}, 2.0), nan, false, {}, 0},
        {"affinity infinite", line({0.001, 0.01, 0.05, 0.1}, 2.0), inf, false, {}, 0},
        // 10^308 still is a number; the surface area from it is not.
        {"area overflows", line({0.001, 0.01, 0.05, 0.1}, 308.0), 0.33, false, u"1017-", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDubininDataSet input;
        input.AffinityCoefficient = c.affinity;
        input.Temperature = 77.35;
        input.DensityFactor = 0.0015468;
        input.CrossSectionalArea = 0.162;
        input.RadushkevichMin = -1.0;
        input.RadushkevichMax = 0.5;
        for (auto [x, y] : c.points) {
            DubininAddPoint(input.RelPressurePoints, x, y);
            DubininAddPoint(input.AbsPressurePoints, 760.0 * x, y);
        }
        DubininSample sample;
        SDubininResults r(static_cast<std::uint16_t>(c.points.size()));
        EXPECT_EQ(sample.dubinin->CalcRadushkevich(input, r), c.ok);
        EXPECT_EQ(r.RadushkevichPointsUsed, c.used);
        if (!c.text.empty()) EXPECT_TRUE(DubininHasPrefix(*sample.dubinin, c.text.c_str()));
        if (!c.text.empty() && c.text.rfind(u"1017-", 0) != 0) EXPECT_FALSE(DubininHasPrefix(*sample.dubinin, u"1017-"));
        if (std::isnan(c.affinity) || std::isinf(c.affinity)) EXPECT_TRUE(DubininHasText(*sample.dubinin, CStr(5773u)));
        if (!c.ok) continue;
        for (double v : {r.RadCapacity, r.RadMicroporeVolume, r.RadMicroporeVolumeError, r.RadCharEnergy, r.RadSurfaceArea,
                         r.RadSlope, r.RadSlopeError, r.RadIntercept, r.RadInterceptError, r.RadCorrelation})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(r.RadIntercept, 2.0, 1e-9);
    }
}

// The fit range includes its lower limit: a point exactly on it is used, one rounding step
// above it leaves the point out.
TEST(DubininCalculationTest, RadushkevichRangeIncludesItsLowerLimit) {
    for (const bool onLimit : {true, false}) {
        SDubininDataSet input;
        input.AffinityCoefficient = 0.33;
        input.Temperature = 77.35;
        input.DensityFactor = 0.0015468;
        input.RadushkevichMin = onLimit ? 0.001 : std::nextafter(0.001, 1.0);
        input.RadushkevichMax = 0.5;
        for (double x : {0.001, 0.01, 0.05, 0.1}) {
            DubininAddPoint(input.RelPressurePoints, x, 100.0 - 10.0 * std::log10(1.0 / x));
            DubininAddPoint(input.AbsPressurePoints, 760.0 * x, 100.0 - 10.0 * std::log10(1.0 / x));
        }
        DubininSample sample;
        SDubininResults r(4);
        ASSERT_TRUE(sample.dubinin->CalcRadushkevich(input, r));
        EXPECT_EQ(r.RadushkevichUsed[0], onLimit ? 1 : 0);
        EXPECT_EQ(r.RadushkevichPointsUsed, onLimit ? 4 : 3);
    }
}

TEST(DubininCalculationTest, OverlaysTakeTheirOwnRangesAndTheRunningKindsExponent) {
    DubininSample main(u"/data/main.SMP"), overlay(u"/data/overlay.SMP"), empty(u"/data/empty.SMP");
    main.SetRelativeRows(ref::kPressures, ref::kDAQuantities, kRefPoints);
    overlay.SetRelativeRows(ref::kPressures, ref::kDAQuantities, kRefPoints);
    empty.SetRelativeRows({{0.01, 10.0}, {0.02, 12.0}});
    CDubininReportType& kind = *main.dubinin;
    kind.m_radRange = kind.m_astRange = {ref::kLow, ref::kHigh};
    kind.m_methodFlags = {1, 0, 1};
    overlay.dubinin->m_methodFlags = {1, 1, 0};
    overlay.dubinin->m_exponent[0] = 5.0;
    overlay.dubinin->m_astRange = {1e-4, 0.1};
    overlay.dubinin->m_radRange = {1e-4, 0.05};
    kind.m_adsParameters.SetEntry(u"N2", 0.4, 0.0);
    overlay.dubinin->m_adsParameters.SetEntry(u"N2", 0.9, 0.0);
    GADList list;
    list.Append(main.MakeDataSet());
    list.Append(empty.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 3));
    EXPECT_EQ(kind.m_anyDataSetFailed, 1);
    EXPECT_EQ(kind.m_dataSetFailed, (std::array<std::uint8_t, 26>{0, 1}));
    const SDubininDataSet& own = *kind.GetDataSet(2);
    EXPECT_EQ(own.AstakhovMin, 1e-4);
    EXPECT_EQ(own.RadushkevichMax, 0.05);
    EXPECT_EQ(own.AffinityCoefficient, 0.4);
    const SDubininResults& r = *kind.GetResults(2);
    EXPECT_NE(r.AstExponent, 5.0);  // searched, as the running kind says
    EXPECT_GT(r.RadushkevichPointsUsed, 0);
    EXPECT_GT(r.RadCapacity, 0.0);  // the overlay's own methods ask for it
    EXPECT_TRUE(DubininHasPrefix(kind, u"1011-"));
}

// Each data set that fails for its amounts says so under its own heading, though the one before
// it gave the same reason: the reason is kept from repeating within a data set, not across them.
TEST(DubininCalculationTest, EachDataSetGivesItsOwnReason) {
    DubininSample main(u"/data/main.SMP"), first(u"/data/flat1.SMP"), second(u"/data/flat2.SMP");
    main.SetRelativeRows(ref::kPressures, ref::kDAQuantities, kRefPoints);
    std::vector<std::pair<double, double>> flat;
    for (double p : ref::kPressures) flat.emplace_back(p, 150.0);
    first.SetRelativeRows(flat);
    second.SetRelativeRows(flat);
    GADList list;
    for (DubininSample* sample : {&main, &first, &second}) {
        sample->dubinin->m_radRange = sample->dubinin->m_astRange = {ref::kLow, ref::kHigh};
        list.Append(sample->MakeDataSet());
    }
    CDubininReportType& kind = *main.dubinin;
    ASSERT_TRUE(kind.DoPlotReport(list, 3));
    EXPECT_EQ(kind.m_dataSetFailed, (std::array<std::uint8_t, 26>{0, 1, 1}));
    const auto& texts = kind.GetErrorTexts();
    const CStr flatReason(res::IDS_DUB_AMOUNTS_FLAT);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), flatReason), 2);
    // The second's reason follows the second's heading.
    const auto heading = std::find(texts.rbegin(), texts.rend(), CStr(5416u) + CStr(u"/data/flat2.SMP"));
    ASSERT_NE(heading, texts.rend());
    EXPECT_NE(std::find(texts.rbegin(), heading, flatReason), heading);
}

TEST(DubininCalculationTest, NoticesOncePerObjectAndAtMostTwentySixDataSets) {
    std::vector<std::unique_ptr<DubininSample>> samples;
    GADList list;
    for (int i = 0; i < 30; ++i) {
        samples.push_back(std::make_unique<DubininSample>(CStr::FromUtf8("/data/s" + std::to_string(i) + ".SMP")));
        samples.back()->SetRelativeRows(ref::kPressures, ref::kDAQuantities, kRefPoints);
        ASSERT_TRUE(list.Append(samples.back()->MakeDataSet()));
    }
    CDubininReportType& kind = *samples[0]->dubinin;
    ASSERT_TRUE(kind.DoPlotReport(list, 40));
    EXPECT_NE(kind.GetResults(25), nullptr);
    ASSERT_TRUE(kind.DoPlotReport(list, 3));
    const auto& texts = kind.GetErrorTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), CStr(5422u)), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), CStr(5420u)), 1);
    // The preparation's heading every run, the run's own once: 25 + 2 + 25 of the first.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), CStr(5416u) + CStr(u"/data/s1.SMP")), 3);
    EXPECT_FALSE(kind.DoPlotReport(list, 0));
    EXPECT_TRUE(DubininHasPrefix(kind, u"1001-"));
}

} // namespace
