/*
 * Checks how graph axes choose ticks, label them, map values to pixels and draw exponent labels,
 * using worked cases and reference tables. Most tests build an axis with MakeAxis, wrap it in a
 * CGraphAxisView and set its ticks with ChooseTicks or SetTicks; pixel tests also give it a
 * rectangle or a depth size before asking for positions. The view works on the caller's axis and
 * not on a copy: SetAutoRange writes to it and a later change of its reversed flag alters the
 * mapping, so the axis has to outlive the view.
 */
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/GraphTickLabel.h"

#include "report/model/CReportGraphAxis.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// The members down to budget are the input. The rest is the expected outcome: count is what
// ChooseTicks returns, and labels holds a base text and an exponent text for the tick at the same
// index.
struct SScaleCase {
    bool linear, autoMin, autoMax;
    double fixedMin, fixedMax, dataMin, dataMax;
    int budget;
    int count;
    double min, max, firstTick, major, minor;
    bool exponentLabels, mantissaLabels;
    std::vector<double> ticks;
    std::vector<std::pair<const char*, const char*>> labels;
};

// The rectangle members stand in the argument order of SetRect. inRange and pixel are what
// DataToPixelChecked must report for value.
struct SMappingCase {
    int position;
    bool linear, reversed;
    int left, bottom, right, top;
    double min, max, value;
    bool inRange;
    int pixel;
};

struct SGroupedCase {
    double value;
    int decimals;
    const char* text;
};

#include "reportwindows/tests/GraphScaleReferenceData.inc"

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A fixed end counts where its auto flag is false and a data end where it is true, so callers pass
// 0 for the ends that play no part.
CReportGraphAxis MakeAxis(bool linear, bool autoMin, bool autoMax, double fixedMin, double fixedMax, double dataMin = 0,
                          double dataMax = 1, std::int32_t position = AXIS_BOTTOM) {
    CReportGraphAxis axis(position, 1);
    axis.SetScale(linear, autoMin, autoMax, fixedMin, fixedMax);
    axis.SetDataRange(dataMin, dataMax);
    return axis;
}

// Collects the ticks the view would draw, so ChooseTicks or SetTicks has to run first. The lambda
// captures nothing and reaches the vector through the context pointer that ForEachTick hands back
// to it.
std::vector<double> MajorTicks(const CGraphAxisView& view) {
    std::vector<double> ticks;
    view.ForEachTick(view.GetFirstTick(), view.GetMax(), view.GetMajorStep(),
                     [](double value, void* context) { static_cast<std::vector<double>*>(context)->push_back(value); },
                     &ticks);
    return ticks;
}

std::pair<std::string, std::string> Label(double value, double step, bool linear, bool exponentLabels,
                                          bool mantissaLabels) {
    CStr base, exponent;
    FormatTickLabel(value, step, base, exponent, linear, exponentLabels, mantissaLabels);
    return {base.ToUtf8(), exponent.ToUtf8()};
}

// The budget is the largest number of major ticks wanted, but two are kept even for a budget of 0.
// For 0..1 with a budget of 4, a step of 0.2 would need 6 ticks, so 0.5 with 3 ticks is expected.
// Automatic ends move outwards to a multiple of the minor step: 437 with a minor step of 20
// becomes 440, while the last major tick stays at 400.
TEST(CGraphAxisView, WorkedTickChoicesAndTheirEdges) {
    struct Case {
        const char* name;
        bool linear, autoMin, autoMax;
        double fixedMin, fixedMax, dataMin, dataMax;
        int budget;
        double major, minor, min, max;
        std::vector<double> ticks;
    };
    const std::vector<double> tenths = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1};
    // A small logarithmic step counts within each decade, so step 5 gives 1, 5, 10, 50 and so on.
    // A step of 100 is a factor between ticks: on 1..1000 it gives 1 and 100, as the next tick,
    // 10000, lies past the end.
    const std::vector<double> logFives = {1, 5, 10, 50, 100, 500, 1000};
    const Case cases[] = {
        {"fixed 0..1, 15", true, false, false, 0, 1, 0, 0, 15, 0.1, 0.02, 0, 1, tenths},
        {"fixed 0..1, 4", true, false, false, 0, 1, 0, 0, 4, 0.5, 0.1, 0, 1, {0, 0.5, 1}},
        {"fixed 0..1, 1", true, false, false, 0, 1, 0, 0, 1, 1, 0.2, 0, 1, {0, 1}},
        {"fixed 0..1, 0", true, false, false, 0, 1, 0, 0, 0, 1, 0.2, 0, 1, {0, 1}},
        {"automatic 0.13..0.87", true, true, true, 0, 0, 0.13, 0.87, 10, 0.1, 0.02, 0.12, 0.88,
         {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}},
        {"fixed 0, automatic to 437", true, false, true, 0, 0, 0, 437, 8, 100, 20, 0, 440, {0, 100, 200, 300, 400}},
        {"log 1..1000, 8", false, false, false, 1, 1000, 0, 0, 8, 5, 1, 1, 1000, logFives},
        {"log 1..1000, 20", false, false, false, 1, 1000, 0, 0, 20, 5, 1, 1, 1000, logFives},
        {"log 1..1000, 3", false, false, false, 1, 1000, 0, 0, 3, 100, 5, 1, 1000, {1, 100}},
        {"log 1..100, 15", false, false, false, 1, 100, 0, 0, 15, 2, 0.5, 1, 100,
         {1, 2, 4, 6, 8, 10, 20, 40, 60, 80, 100}},
        {"log 0.001..1e6, 6", false, false, false, 0.001, 1e6, 0, 0, 6, 100, 5, 0.001, 1e6,
         {0.001, 0.1, 10, 1000, 1e5}},
        // Negative ends keep their tick at the end of the axis.
        {"fixed -1..0", true, false, false, -1, 0, 0, 0, 6, 0.2, 0.05, -1, 0, {-1, -0.8, -0.6, -0.4, -0.2, 0}},
        {"fixed -50..-10", true, false, false, -50, -10, 0, 0, 6, 10, 2, -50, -10, {-50, -40, -30, -20, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportGraphAxis axis = MakeAxis(c.linear, c.autoMin, c.autoMax, c.fixedMin, c.fixedMax, c.dataMin, c.dataMax);
        CGraphAxisView view(axis);
        EXPECT_EQ(view.ChooseTicks(c.budget), static_cast<int>(c.ticks.size()));
        EXPECT_DOUBLE_EQ(view.GetMajorStep(), c.major);
        EXPECT_DOUBLE_EQ(view.GetMinorStep(), c.minor);
        EXPECT_NEAR(view.GetMin(), c.min, 1e-12);
        EXPECT_NEAR(view.GetMax(), c.max, 1e-9);
        const std::vector<double> ticks = MajorTicks(view);
        // This must stop the test on a mismatch, because the loop below indexes both vectors by
        // the same i.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        // The tolerance grows with the tick, to 1e-4 at 1e5, but stays at 1e-9 for ticks up to 1,
        // negative ones included.
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9 * std::max(1.0, c.ticks[i]));
    }
}

TEST(CGraphAxisView, TickLabelsInPlainAndExponentForm) {
    struct Case {
        double value, step;
        bool linear, exponentLabels, mantissaLabels;
        const char* base;
        const char* exponent;
    };
    const Case cases[] = {
        {0.30000000000000004, 0.1, true, false, true, "0.3", ""},
        {2.5e9, 5e8, true, true, true, "2.5 x 10", "9"},
        {-3e-6, 1e-6, true, true, true, "-3 x 10", "-6"},
        {1e-6, 10, false, true, false, "10", "-6"},
        {1000, 10, false, true, false, "10", "3"},
        {1234567, 1, true, false, true, "1,234,567", ""},
        {20, 2, false, false, true, "20", ""},
        {0.05, 5, false, false, true, "0.05", ""},
        {0.5, 0, true, false, true, "????", ""},
        {0.5, -1, true, true, true, "????", ""},
        {0, 1, false, false, true, "????", ""},
        {kNaN, 1, true, false, true, "????", ""},
        {kInf, 1, true, true, true, "????", ""},
        {1, kInf, true, true, true, "????", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Label(c.value, c.step, c.linear, c.exponentLabels, c.mantissaLabels),
                  std::make_pair(std::string(c.base), std::string(c.exponent)));
    }
    // The smallest steps are the most decimals a double can carry.
    EXPECT_EQ(Label(0, 1e-310, true, false, true).first, "0." + std::string(330, '0'));
    // The plain form serves magnitudes from 1e-5 up to below 1e9.
    EXPECT_FALSE(IsExponentFormat(1e-5, 999999999, 1e-5));
    // The upper end alone is enough here, as 3e9 is past the limit of 1e9.
    EXPECT_TRUE(IsExponentFormat(0, 3e9, 5e8));
    EXPECT_TRUE(IsExponentFormat(9e-6, 1, 1e-6));
    // Both ends are 0, so the step alone asks for the exponent form.
    EXPECT_TRUE(IsExponentFormat(0, 0, 1e-7));
}

// The fixed cases cover the edges. 999.96 at one decimal carries into a new group, a negative
// number of decimals acts as 0, and 1e300 stops at 2^64 - 1, the largest unsigned 64-bit value.
// 4294967296 is 2^32, one more than 32 bits can hold.
TEST(CGraphAxisView, GroupedNumbersFixedAndAgainstPythonFormat) {
    const std::pair<std::pair<double, int>, const char*> fixed[] = {
        {{1234567, 0}, "1,234,567"}, {{-0.25, 2}, "-0.25"},   {{0, 1}, "0.0"},          {{999.96, 1}, "1,000.0"},
        {{0.999, -3}, "1"},         {{kNaN, 2}, "????"},      {{-kInf, 0}, "????"},      {{1e300, 0}, "18,446,744,073,709,551,615"},
        {{4294967296.0, 0}, "4,294,967,296"},
    };
    for (const auto& [input, text] : fixed) EXPECT_EQ(FormatGroupedNumber(input.first, input.second).ToUtf8(), text) << input.first;
    for (const SGroupedCase& c : kGroupedCases)
        EXPECT_EQ(FormatGroupedNumber(c.value, c.decimals).ToUtf8(), c.text) << std::hexfloat << c.value << " " << c.decimals;
}

// Unlike the worked cases, these compare doubles for exact equality. A change to the order of the
// floating-point operations behind the ticks can fail here even when the ticks look the same, so
// failures print the inputs as hexfloat, which loses no bits.
TEST(CGraphAxisView, TickChoiceMatchesTheReferenceCases) {
    for (const SScaleCase& c : kScaleCases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.fixedMin << ".." << c.fixedMax << " data " << c.dataMin
                                        << ".." << c.dataMax << " linear " << c.linear << " budget " << c.budget);
        CReportGraphAxis axis = MakeAxis(c.linear, c.autoMin, c.autoMax, c.fixedMin, c.fixedMax, c.dataMin, c.dataMax);
        CGraphAxisView view(axis);
        // This call comes first because the getters below report the range, steps and label form
        // it chose.
        EXPECT_EQ(view.ChooseTicks(c.budget), c.count);
        EXPECT_EQ(view.GetMin(), c.min);
        EXPECT_EQ(view.GetMax(), c.max);
        EXPECT_EQ(view.GetFirstTick(), c.firstTick);
        EXPECT_EQ(view.GetMajorStep(), c.major);
        EXPECT_EQ(view.GetMinorStep(), c.minor);
        EXPECT_EQ(view.HasExponentLabels(), c.exponentLabels);
        EXPECT_EQ(view.HasMantissaLabels(), c.mantissaLabels);
        const std::vector<double> ticks = MajorTicks(view);
        EXPECT_EQ(ticks, c.ticks);
        ASSERT_EQ(c.labels.size(), ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(Label(ticks[i], view.GetMajorStep(), c.linear, view.HasExponentLabels(), view.HasMantissaLabels()),
                      std::make_pair(std::string(c.labels[i].first), std::string(c.labels[i].second)));
        }
    }
}

TEST(CGraphAxisView, RangesAndAutomaticRanges) {
    double lo = 0, hi = 0;
    {
        // Equal ends are spread by 5e-7 of their value on each side: 5 * 5e-7 is 0.0000025, hence
        // 4.9999975 and 5.0000025.
        CReportGraphAxis axis = MakeAxis(true, false, false, 5, 5);
        CGraphAxisView(axis).GetRange(lo, hi);
        EXPECT_DOUBLE_EQ(lo, 4.9999975);
        EXPECT_DOUBLE_EQ(hi, 5.0000025);
    }
    {
        // A spread in proportion to the value would be nothing at 0, so the range becomes 0 to 1.
        CReportGraphAxis axis = MakeAxis(true, false, false, 0, 0);
        CGraphAxisView(axis).GetRange(lo, hi);
        EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0.0, 1.0));
    }
    {
        // An inverted fixed range collapses on its minimum; a logarithmic one stays above 0.
        CReportGraphAxis axis = MakeAxis(false, false, false, -3, -7);
        // Both ends are negative and have no logarithm, so the lower end becomes a tiny positive
        // number and the upper end must still lie above it.
        CGraphAxisView(axis).GetRange(lo, hi);
        EXPECT_GT(lo, 0);
        EXPECT_LT(lo, 1e-29);
        EXPECT_GT(hi, lo);
    }
    // Non-finite or overflowing ranges take what an axis without data shows.
    // Equal denormal ends are too small to widen and count as no data as well.
    const std::pair<double, double> broken[] = {{kNaN, 1},         {0, kInf},       {-kInf, kInf},
                                                {-1e308, 1.5e308}, {kNaN, kNaN},    {4.9e-324, 4.9e-324},
                                                {1e-320, 1e-320},  {-1e-320, -1e-320}};
    // The ends -1e308 and 1.5e308 are each finite, but their difference of 2.5e308 overflows a
    // double, so checking the ends alone would not catch that pair.
    for (bool linear : {true, false}) {
        for (const auto& [a, b] : broken) {
            CReportGraphAxis axis = MakeAxis(linear, true, true, 0, 0, a, b);
            CGraphAxisView view(axis);
            view.GetRange(lo, hi);
            EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi) && hi > lo) << a << " " << b;
            EXPECT_GE(view.ChooseTicks(10), 2);
            // 30000 is the count that SetTicks returns for an unusable step, so a smaller result
            // shows that the ticks can really be walked.
            EXPECT_LT(view.ChooseTicks(10), 30000);
            EXPECT_GT(view.GetMajorStep(), 0);
        }
    }
    {
        // One NaN end discards the whole data range: the finite 5 is not kept, and the range is 0
        // to 1.
        CReportGraphAxis axis = MakeAxis(true, true, true, 0, 0, kNaN, 5);
        CGraphAxisView(axis).GetRange(lo, hi);
        EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0.0, 1.0));
    }
    {
        CReportGraphAxis axis = MakeAxis(true, true, true, 0, 1);
        // The data span of 0.1 is below the minimum of 1. The upper end is raised to 1.0, not to
        // 1.1, and the lower end stays. The temporary view writes the result into axis, where it
        // is read back.
        axis.minSpan = 1;
        CGraphAxisView(axis).SetAutoRange(0.1, 0.2);
        EXPECT_DOUBLE_EQ(axis.dataMin, 0.1);
        EXPECT_DOUBLE_EQ(axis.dataMax, 1.0);
    }
    {
        // Without a minimum span the data range is stored as it is.
        CReportGraphAxis axis = MakeAxis(true, true, true, 0, 1);
        CGraphAxisView(axis).SetAutoRange(-2, 3);
        EXPECT_EQ(std::make_pair(axis.dataMin, axis.dataMax), std::make_pair(-2.0, 3.0));
    }
}

TEST(CGraphAxisView, ForEachTickStepsAndRefusals) {
    CReportGraphAxis linearAxis = MakeAxis(true, false, false, 0, 1);
    CGraphAxisView linear(linearAxis);
    // Ticks lie on multiples of the step, not at the start value: from 0.05 the first is 0.25,
    // then 0.5, 0.75 and 1. A null callback just counts.
    EXPECT_EQ(linear.ForEachTick(0.05, 1, 0.25, nullptr, nullptr), 4);  // 0.25 .. 1
    // Adding the step does not change the value here, so a walk could never reach the end. Such a
    // request is refused with a count of 0, like the infinite, zero and NaN ones below.
    EXPECT_EQ(linear.ForEachTick(1e17, 2e17, 1, nullptr, nullptr), 0);   // 1e17 + 1 == 1e17
    EXPECT_EQ(linear.ForEachTick(0, kInf, 1, nullptr, nullptr), 0);
    EXPECT_EQ(linear.ForEachTick(0, 1, 0, nullptr, nullptr), 0);
    EXPECT_EQ(linear.ForEachTick(kNaN, 1, 0.1, nullptr, nullptr), 0);
    // A step of 0 yields the limit count of 30000, yet the range 2 to 3 is still stored.
    EXPECT_EQ(linear.SetTicks(0, 0, 2, 3), 30000);
    EXPECT_EQ(std::make_pair(linear.GetMin(), linear.GetMax()), std::make_pair(2.0, 3.0));

    CReportGraphAxis logAxis = MakeAxis(false, false, false, 1, 1000);
    CGraphAxisView log(logAxis);
    std::vector<double> values;
    auto collect = [](double value, void* context) { static_cast<std::vector<double>*>(context)->push_back(value); };
    // From 1 to 10 in steps of 0.5 there are 9 / 0.5 + 1 = 19 ticks, and index 17 is 1 + 17 * 0.5
    // = 9.5.
    log.ForEachTick(1, 10, 0.5, collect, &values);
    ASSERT_EQ(values.size(), 19u);
    EXPECT_DOUBLE_EQ(values[1], 1.5);
    EXPECT_DOUBLE_EQ(values[17], 9.5);
    values.clear();
    // Here the step is a factor, so each tick is 100 times the one before and the end, 1e6, is
    // included.
    log.ForEachTick(1, 1e6, 100, collect, &values);
    EXPECT_EQ(values, (std::vector<double>{1, 100, 1e4, 1e6}));
    EXPECT_EQ(log.ForEachTick(1, 1000, 1e-20, nullptr, nullptr), 0);
}

// Maps each reference value to its pixel and, when it lies in range, back again. The steps passed
// to SetTicks are only plausible ones; the call is needed for the minimum and maximum it sets.
TEST(CGraphAxisView, MappingMatchesExactArithmetic) {
    for (const SMappingCase& c : kMappingCases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " linear " << c.linear << " reversed "
                                        << c.reversed << std::hexfloat << " " << c.min << ".." << c.max << " v "
                                        << c.value);
        CReportGraphAxis axis = MakeAxis(c.linear, false, false, c.min, c.max, 0, 1, c.position);
        axis.reversed = c.reversed ? 1 : 0;
        CGraphAxisView view(axis);
        view.SetTicks(c.linear ? (c.max - c.min) / 4 : 10, c.linear ? (c.max - c.min) / 20 : 2, c.min, c.max);
        view.SetRect(c.left, c.bottom, c.right, c.top, true);
        // Starting from the opposite of the expected answer makes the test fail if the call leaves
        // the flag untouched.
        bool inRange = !c.inRange;
        EXPECT_EQ(view.DataToPixelChecked(c.value, inRange), c.pixel);
        EXPECT_EQ(inRange, c.inRange);
        if (c.inRange) {
            // Back from the pixel: within one pixel's worth of the value.
            const double back = view.PixelToData(c.pixel);
            // Logarithmic axes are compared in decades, since a pixel covers an equal share of the
            // logarithm and not of the value.
            const double span = c.linear ? c.max - c.min : std::log10(c.max) - std::log10(c.min);
            // Positions 0 and 1 are horizontal axes, measured from left to right; the others use
            // the height, where bottom is the larger coordinate.
            const int pixels = c.position < 2 ? c.right - c.left : c.bottom - c.top;
            const double plotBack = c.linear ? back : std::log10(back);
            const double plotValue = c.linear ? c.value : std::log10(c.value);
            // Rounding to a whole pixel loses part of the value, so one pixel's share is allowed,
            // plus one percent for floating-point error. A range of 10 over 100 pixels may be off
            // by 0.101.
            EXPECT_LE(std::fabs(plotBack - plotValue), 1.01 * span / pixels);
        }
    }
}

// With a range of 1 over a single pixel, the result turns from 0 to 1 where the value plus the
// rounding constant reaches 1. The two checks thereby place that constant above 0.5011 or equal to
// it, and below 0.5012, so a plain 0.5 would fail.
TEST(CGraphAxisView, TheRoundingConstantSplitsAOnePixelSpan) {
    CReportGraphAxis axis = MakeAxis(true, false, false, 0, 1);
    CGraphAxisView view(axis);
    view.SetTicks(0.5, 0.1, 0, 1);
    view.SetRect(0, 10, 1, 0, true);
    EXPECT_EQ(view.DataToPixel(0.4988), 0);
    EXPECT_EQ(view.DataToPixel(0.4989), 1);
}

TEST(CGraphAxisView, PixelsDepthOffsetsAndSaturation) {
    CReportGraphAxis axis = MakeAxis(true, false, false, 0, 1);
    CGraphAxisView view(axis);
    view.SetTicks(0.5, 0.1, 0, 1);
    view.SetRect(100, 400, 500, 50, true);
    bool inRange = false;
    // A quarter of the 400 pixels between 100 and 500 is 100, which added to the left edge gives
    // 200.
    EXPECT_EQ(view.DataToPixelChecked(0.25, inRange), 200);
    EXPECT_TRUE(inRange);
    // The checked form gives 0 and false outside the range. DataToPixel below has no such flag: it
    // runs on past the axis and is held within 2^28 pixels either way, with 0 for NaN.
    EXPECT_EQ(view.DataToPixelChecked(1.5, inRange), 0);
    EXPECT_FALSE(inRange);
    EXPECT_EQ(view.DataToPixelChecked(kNaN, inRange), 0);
    EXPECT_FALSE(inRange);
    EXPECT_EQ(view.DataToPixel(1e300), 1 << 28);
    EXPECT_EQ(view.DataToPixel(-1e300), -(1 << 28));
    EXPECT_EQ(view.DataToPixel(kInf), 1 << 28);
    EXPECT_EQ(view.DataToPixel(kNaN), 0);
    EXPECT_DOUBLE_EQ(view.PixelToData(300), 0.5);

    // A vertical axis runs from the bottom up; a reversed one from the top down.
    CReportGraphAxis left = MakeAxis(true, false, false, 0, 10, 0, 1, AXIS_LEFT);
    CGraphAxisView leftView(left);
    leftView.SetTicks(5, 1, 0, 10);
    leftView.SetRect(100, 400, 500, 100, true);
    EXPECT_EQ(leftView.DataToPixel(0), 400);
    EXPECT_EQ(leftView.DataToPixel(10), 100);
    // The flag changes after SetRect and the next call already follows it, so the direction is not
    // fixed when the rectangle is set.
    left.reversed = 1;
    EXPECT_EQ(leftView.DataToPixel(0), 100);

    // Depth axes: across by a share of the depth width, up by a share of the depth height.
    for (bool linear : {true, false}) {
        // Position 4 is a depth axis. The logarithmic case runs from 1 to 100, so 10 is its middle
        // just as 50 is on the linear one, and both must give half of the 200 by 80 depth.
        CReportGraphAxis depth = MakeAxis(linear, false, false, linear ? 0 : 1, 100, 0, 1, 4);
        CGraphAxisView depthView(depth);
        depthView.SetTicks(linear ? 50 : 10, linear ? 10 : 2, linear ? 0 : 1, 100);
        depthView.SetDepthSize(200, 80);
        EXPECT_EQ(depthView.DepthOffsetX(linear ? 50 : 10), 100);
        // Pixel rows count downwards, so moving up by half of 80 is -40.
        EXPECT_EQ(depthView.DepthOffsetY(linear ? 50 : 10), -40);
        EXPECT_EQ(depthView.DepthOffsetX(100), 200);
        if (linear) {
            EXPECT_EQ(depthView.DepthOffsetY(1e300), -(1 << 28));
        }
    }
}

} // namespace

namespace {

// The box that the ink of a drawing covers (right and bottom exclusive); empty when none.
ui::Rect InkBox(const ui::Bitmap& bitmap) {
    // The box starts inside out, with left and top larger than any bitmap used here, so the first
    // ink pixel replaces all four sides. Without ink it stays inverted.
    ui::Rect box{1 << 20, 1 << 20, -1, -1};
    const ui::Size size = bitmap.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (bitmap.GetPixel(x, y) == ui::Rgb(255, 255, 255)) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    }
    return box;
}

// The label box hangs on the point (200, 100) on the side its axis position calls for: below it
// for 0, above for 1, to the left for 2 and 4, to the right for 3 and 5. Sizes are measured first,
// on a scratch bitmap, because the expected boxes depend on the font.
TEST(CGraphAxisView, ExponentLabelsSitWhereTheirAxisPutsThem) {
    const CStr base(u"2.5 x 10");
    const CStr exponent(u"9");
    ui::Size size, baseSize, exponentSize;
    {
        ui::Bitmap probe(10, 10);
        ui::DC dc(probe);
        size = MeasureExponentLabel(dc, base, exponent);
        baseSize = dc.GetTextExtent(base.Str());
        exponentSize = dc.GetTextExtent(exponent.Str());
        // An empty exponent adds neither width nor the raised half line.
        EXPECT_EQ(MeasureExponentLabel(dc, base, CStr()), baseSize);
    }
    // The exponent follows the base and rises above it by half its own height, so that half is all
    // it adds to the height.
    EXPECT_EQ(size, (ui::Size{baseSize.cx + exponentSize.cx, exponentSize.cy / 2 + baseSize.cy}));
    struct Case {
        int position;
        int left, top;  // of the label box, for the point (200, 100)
    };
    const Case cases[] = {
        {0, 200 - size.cx / 2, 100},
        {1, 200 - size.cx / 2, 100 - size.cy},
        {2, 200 - size.cx, 100 - size.cy / 2},
        {4, 200 - size.cx, 100 - size.cy / 2},
        {3, 200, 100 - size.cy / 2},
        {5, 200, 100 - size.cy / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Each position gets a fresh bitmap, otherwise InkBox would also take in the labels drawn
        // before.
        ui::Bitmap bitmap(400, 200);
        {
            ui::DC dc(bitmap);
            DrawExponentLabel(dc, base, exponent, 200, 100, c.position);
        }
        const ui::Rect ink = InkBox(bitmap);
        ASSERT_FALSE(ink.IsEmpty());
        // The ink has to stay inside the box but need not fill it, as glyphs can be smaller than
        // the text extent.
        EXPECT_GE(ink.left, c.left);
        EXPECT_GE(ink.top, c.top);
        EXPECT_LE(ink.right, c.left + size.cx);
        EXPECT_LE(ink.bottom, c.top + size.cy);
        // The exponent is raised: its ink starts above the base's.
        EXPECT_GT(ink.Width(), size.cx * 3 / 4);
        // The base starts half an exponent's height below the top of the box, so ink above that
        // row can only belong to the exponent.
        EXPECT_LT(ink.top, c.top + exponentSize.cy / 2);
    }
}

} // namespace
