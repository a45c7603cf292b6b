// The plot record: its stored form, the old-record conversion, the options listing and its
// member table; the line fits against scipy and numpy.
#include "report/model/CPlotData.h"

#include "editor/grid/CVHPoint.h"
#include "foundation/CUnits.h"
#include "foundation/NMeta.h"
#include "foundation/TDynamicTableBase.h"
#include "foundation/tests/TestBytes.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/FitWeightedLine.h"
#include "report/model/tests/ReportTableText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// Copies the eight bytes as they lie in memory, so expected bodies built from it carry the byte
// order of the machine running the test.
std::string PlotDouble(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

TEST(CPlotData, ResetBodyIsGoldenAndReadsBack) {
    CPlotData plot;
    // The flags start as the reverse of what Reset sets: {0, 0, 0, 0, 1} has to become {1, 1, 1,
    // 1, 0}, so a flag that Reset skipped would show up in the bytes.
    plot.flags = {0, 0, 0, 0, 1};
    plot.Reset();
    std::ostringstream out;
    ASSERT_TRUE(plot.WriteToStream(out));
    // 47 bytes in all: a leading 1, five two-byte flags (1, 1, 1, 1, 0), then for each limit a
    // two-byte 2 and its two doubles. The minimum is (0, 0) and the maximum (1, 1000).
    const std::string golden = Bytes({1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 2, 0}) + PlotDouble(0.0) + PlotDouble(0.0) +
                               Bytes({2, 0}) + PlotDouble(1.0) + PlotDouble(1000.0);
    EXPECT_EQ(out.str(), golden);

    CPlotData back;
    // The target holds other flags and another maximum beforehand, so equality afterwards can only
    // come from the read.
    back.flags = {0, 0, 0, 0, 1};
    back.limits[ePlotScaleMax] = CVHPoint(5.0, 6.0);
    std::istringstream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.flags, plot.flags);
    EXPECT_EQ(back.Maximum().Y(), 1000.0);

    // A short body leaves the stream bad and the record at its defaults.
    CPlotData shortRead;
    shortRead.flags = {0, 0, 0, 0, 1};
    // Twenty bytes cover the leading 1, the flags and the first two-byte 2 (13 bytes), then stop
    // seven bytes into the first double.
    std::istringstream cut(golden.substr(0, 20));
    EXPECT_FALSE(shortRead.ReadFromStream(cut));
    EXPECT_EQ(shortRead.flags, plot.flags);
}

TEST(CPlotData, OldRecordsChooseCurvesAndManualAxes) {
    // The first number picks the first two flags: 1 gives {0, 1}, 0 gives {1, 1}, 2 gives {1, 0}
    // and 9 gives {0, 0}. An axis whose old bounds are both 0 becomes automatic and keeps its
    // limits. With other bounds it becomes manual and takes them, even when one of them is 0, as
    // in the last row (0 to 1).
    const struct {
        std::uint8_t curves;
        float xMin, xMax, yMin, yMax;
        std::array<std::int16_t, 5> flags;
        double minX, maxX, minY, maxY;
    } cases[] = {
        {1, 0, 0, 0, 0, {0, 1, 1, 1, 1}, 7, 8, 9, 10},
        {0, 0.1f, 0.5f, 0, 0, {1, 1, 0, 1, 1}, 0.1f, 0.5f, 9, 10},
        {2, 0, 0, 2, 300, {1, 0, 1, 0, 1}, 7, 8, 2, 300},
        {9, 0, 1, 0, 0, {0, 0, 0, 1, 1}, 0, 1, 9, 10},
    };
    for (const auto& c : cases) {
        CPlotData plot;
        // Set against its default of 0 to show that the conversion leaves this flag alone: it is
        // still 1 in each row.
        plot.flags[ePlotOverlays] = 1;
        plot.limits = {CVHPoint(7, 9), CVHPoint(8, 10)};
        plot.ConvertOldPlotOptions({c.curves, c.xMin, c.xMax, c.yMin, c.yMax});
        EXPECT_EQ(plot.flags, c.flags) << int(c.curves);
        // Exact comparison works because the expected value is widened from the same float: 0.1f
        // as a double is not the double 0.1.
        EXPECT_EQ(plot.Minimum().X(), c.minX);
        EXPECT_EQ(plot.Maximum().X(), c.maxX);
        EXPECT_EQ(plot.Minimum().Y(), c.minY);
        EXPECT_EQ(plot.Maximum().Y(), c.maxY);
    }
}

TEST(CPlotData, ListingShowsRangeRowsOnlyForManualAxesInTheirOwnUnits) {
    // The factors make stored and shown numbers differ. X limits 0.25 and 0.75 times 2 list as 0.5
    // to 1.5, and Y limits 3 and 40 times 10 list as 30.0 to 400.0.
    const CUnits xUnit = MakeUnitType("plot-test-x", nullptr, {{0, 5173, 2.0, 0.0}}, true);
    const CUnits yUnit = MakeUnitType("plot-test-y", nullptr, {{0, 5112, 10.0, 0.0}}, true);
    CPlotData plot;
    plot.limits = {CVHPoint(0.25, 3.0), CVHPoint(0.75, 40.0)};
    // The series argument brings in the two draw rows and the overlays argument the overlay row. A
    // range row follows its autoscale row only when that axis flag is 0.
    const struct {
        std::int16_t xAuto, yAuto;
        bool series, overlays;
        const char* text;
    } cases[] = {
        {1, 1, true, true, "Iso axis data [Draw curve=Yes] [Draw points=Yes] [Overlay samples=No] "
                           "[Autoscale x-axis=Yes] [Autoscale y-axis=Yes]"},
        {0, 1, false, false, "Iso axis data [Autoscale x-axis=No] [X-axis range=0.5 to 1.5 m²/g] "
                             "[Autoscale y-axis=Yes]"},
        {1, 0, false, true, "Iso axis data [Overlay samples=No] [Autoscale x-axis=Yes] [Autoscale y-axis=No] "
                            "[Y-axis range=30.0 to 400.0 nm²]"},
    };
    // One plot serves each row, so both autoscale flags have to be set anew every time round.
    for (const auto& c : cases) {
        plot.flags[ePlotAutoScaleX] = c.xAuto;
        plot.flags[ePlotAutoScaleY] = c.yAuto;
        CReportPageData page(u"Page");
        CReportDataItemBase* item =
            plot.DescribeAxisOptions(&page, nullptr, xUnit, yUnit, u"Iso", c.series, c.overlays, true);
        auto* table = dynamic_cast<CReportTableData*>(item);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(DescribeTable(*table), c.text);
        EXPECT_EQ(table->GetRect().left, 75);
        EXPECT_EQ(table->GetRect().right, 475);
    }
}

TEST(CPlotData, MemberTableLabelsElementsByTheirIndexLabels) {
    RegisterPlotDataDescriptor();
    CPlotData plot;
    const NMeta::STypeValue described = Describe(plot);
    ASSERT_EQ(described.Values.size(), 2u);
    const NMeta::STypeValue& flags = described.Values[0];
    EXPECT_EQ(flags.Label, u"Graph options");
    ASSERT_EQ(flags.Values.size(), 5u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and any text after the prefix is accepted.
    EXPECT_EQ(flags.Values[2].Label.ToUtf8().rfind("Automatic axis, X", 0), 0u) << flags.Values[2].Label.ToUtf8();
    EXPECT_EQ(flags.Values[4].Literal, u"No");
    EXPECT_EQ(described.Values[1].Label, u"Axis limits");
    // Five flags have indexes 0 to 4, so 5 is the first one past the end. An index outside the
    // table gets a label, not a failure.
    EXPECT_EQ(GetPlotFlagLabel(5), u"(none)");
    EXPECT_EQ(GetPlotScaleLabel(-1), u"(none)");
}

// scipy.stats.linregress(x, y) and numpy.polyfit(x, y, 1, w=sqrt(w)) of these vectors.
TEST(LinearRegression, FitsMatchScipyAndNumpy) {
    const double x[] = {0.05, 0.08, 0.11, 0.14, 0.17, 0.2, 0.23, 0.26, 0.29, 0.32};
    const double y[] = {12.31, 13.02, 13.55, 14.21, 14.62, 15.33, 15.71, 16.48, 16.87, 17.66};
    TDynamicTableBase<CVHPoint, 0> points;
    TDynamicTableBase<double, 0> weights;
    points.SetSize(10);
    weights.SetSize(10);
    for (std::uint16_t i = 0; i < 10; ++i) {
        points[i] = CVHPoint(x[i], y[i]);
        // Weights run from 1 to 10, so later points pull harder and the weighted line differs
        // slightly from the plain one.
        weights[i] = i + 1.0;
    }
    SLinearRegression fit;
    ASSERT_TRUE(FitLineToPoints(fit, points));
    EXPECT_NEAR(fit.slope, 19.183838383838385, 1e-11);
    // The line passes through the means: 14.976 - 19.1838 * 0.185 is about 11.427.
    EXPECT_NEAR(fit.intercept, 11.426989898989898, 1e-11);
    EXPECT_NEAR(fit.correlation, 0.9986818534416897, 1e-13);
    EXPECT_NEAR(fit.slopeError, 0.3485916978632797, 1e-10);
    EXPECT_NEAR(fit.interceptError, 0.07114174974141309, 1e-10);
    // The weighted calls below write into the same fit, so the plain result is kept aside for
    // comparison.
    const SLinearRegression plain = fit;
    ASSERT_TRUE(FitWeightedLine(fit, points, weights));
    EXPECT_NEAR(fit.slope, 19.185858585858597, 1e-11);
    EXPECT_NEAR(fit.intercept, 11.42652525252525, 1e-11);
    // Weighting replaces the slope and intercept only. Correlation and slope error stay those of
    // the unweighted fit, hence the exact comparison.
    EXPECT_EQ(fit.correlation, plain.correlation);
    EXPECT_EQ(fit.slopeError, plain.slopeError);

    // Weights of another count keep the plain fit; zero weights fail but keep it too.
    weights.SetSize(3);
    // The fit still holds the weighted slope here, so getting the plain slope back shows that the
    // unweighted fit was worked out again.
    ASSERT_TRUE(FitWeightedLine(fit, points, weights));
    EXPECT_EQ(fit.slope, plain.slope);
    TDynamicTableBase<double, 0> zeros;
    zeros.SetSize(10);
    // The return value and the valid field part ways here: false says the weights could not be
    // used, while valid stays 1 for the plain line.
    EXPECT_FALSE(FitWeightedLine(fit, points, zeros));
    EXPECT_EQ(fit.slope, plain.slope);
    EXPECT_EQ(fit.valid, 1);
}

TEST(LinearRegression, TwoPointsSameXAndEmptyTables) {
    // Two points fix the line y = 2x + 1 and leave no degrees of freedom. The error terms must
    // then come out as 0, not as the result of dividing by zero.
    const CVHPoint two[] = {CVHPoint(0, 1), CVHPoint(1, 3)};
    SLinearRegression fit;
    ASSERT_TRUE(ComputeLinearRegression(fit, two, 2));
    EXPECT_EQ(fit.slope, 2.0);
    EXPECT_EQ(fit.intercept, 1.0);
    EXPECT_DOUBLE_EQ(fit.correlation, 1.0);
    EXPECT_EQ(fit.slopeError, 0.0);
    EXPECT_EQ(fit.interceptError, 0.0);

    // With one x value the spread of x is 0, and a slope would need a division by it. The fit
    // reports failure and clears valid.
    const CVHPoint same[] = {CVHPoint(2, 1), CVHPoint(2, 5), CVHPoint(2, 9)};
    EXPECT_FALSE(ComputeLinearRegression(fit, same, 3));
    EXPECT_EQ(fit.valid, 0);

    TDynamicTableBase<CVHPoint, 0> empty;
    // An empty table clears valid but leaves the other fields, so a caller that ignores the result
    // would go on with the old slope.
    fit.slope = 4.0;
    EXPECT_FALSE(FitLineToPoints(fit, empty));
    EXPECT_EQ(fit.valid, 0);
    EXPECT_EQ(fit.slope, 4.0);
    EXPECT_FALSE(ComputeLinearRegression(fit, nullptr, 0));
}

} // namespace
