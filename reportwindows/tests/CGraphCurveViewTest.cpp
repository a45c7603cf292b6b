/*
 * Checks, mostly pixel by pixel, how a curve view turns a curve and two axis views into lines,
 * bars, markers, labels, fit lines and text. The usual path starts with Graph, which lays out both
 * axes and builds a curve from plain vectors; the test then adjusts that curve, constructs a
 * CGraphCurveView from it and the axis views, gives it a plot rectangle, draws into a ui::DC over
 * a small bitmap and reads pixels back. Curve settings are made before the view is constructed,
 * and the plot rectangle is set before drawing. Other tests skip the drawing and read the view's
 * stored points, breaks, runs or written text. Two tests compare the whole bitmap with a reference
 * drawn from the same pixel positions.
 */
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/MarkerShape.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"

#include "foundation/CStr.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Background of a fresh bitmap. Inked compares against it, so anything drawn in exactly this
// colour would count as not drawn.
constexpr unsigned long kCurveWhite = ui::Rgb(255, 255, 255);
constexpr unsigned long kBlue = ui::Rgb(31, 119, 180);

std::shared_ptr<CDataSetColumn> CurveColumn(const std::vector<double>& values) {
    auto column = CDataSetColumn::Create();
    column->AssignValues(values);
    return column;
}

// A graph of 0 to 10 on both axes over the pixels 0 to 100 (y upwards from 100): a value v sits
// at pixel 10 v across and 100 - 10 v down.
struct Graph {
    // With yLinear false the y axis is logarithmic and starts at 1, since zero has no logarithm.
    // The 100 - 10 v rule for y then no longer holds; x stays linear in both cases.
    explicit Graph(bool yLinear = true) : x(AXIS_BOTTOM, 1), y(AXIS_LEFT, 2), xView(x), yView(y) {
        x.SetScale(true, false, false, 0, 10);
        y.SetScale(yLinear, false, false, yLinear ? 0 : 1, 10);
        xView.SetTicks(5, 1, 0, 10);
        yView.SetTicks(yLinear ? 5 : 10, yLinear ? 1 : 2, yLinear ? 0 : 1, 10);
        xView.SetRect(0, 100, 100, 0, true);
        yView.SetRect(0, 100, 100, 0, true);
    }
    // Replaces any curve made earlier by this Graph, so a reference from a previous call dangles.
    // The new curve starts with smoothing off, and tests of smooth lines set split to 1
    // themselves. Both colours are kBlue, which lets a test compare a pixel with the exact colour.
    CReportGraphCurve& Curve(const std::vector<double>& xs, const std::vector<double>& ys, std::int32_t mode) {
        curve = std::make_unique<CReportGraphCurve>(CTableCellText(CStr(u"Adsorption"), {}));
        curve->SetSlotData(CURVE_SLOT_X, CurveColumn(xs), 1);
        curve->SetSlotData(CURVE_SLOT_Y, CurveColumn(ys), 2);
        curve->drawMode = mode;
        curve->split = 0;
        // Makes the curve's own lineWidth count, so the tests that set it can predict the
        // thickness in pixels.
        curve->useStyleLineWidth = 0;
        curve->lineColor = kBlue;
        curve->fillColor = kBlue;
        return *curve;
    }
    // Members are initialised in declaration order, so the axes must stay above the views that are
    // constructed from them.
    CReportGraphAxis x, y;
    CGraphAxisView xView, yView;
    std::unique_ptr<CReportGraphCurve> curve;
};

bool Inked(const ui::Bitmap& bitmap, int x, int y) { return bitmap.GetPixel(x, y) != kCurveWhite; }

class CGraphCurveViewTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for every test, so the style scope is opened before the test
    // body and closed after it.
    ScopedReportStyle style_;
};

TEST_F(CGraphCurveViewTest, SmoothRunsSplitAtTurnsStepsAndBreaks) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
        std::vector<std::int32_t> breaks;
        // Expected x values of each run in ascending order, even where the curve moves left. A
        // step, meaning two neighbouring points with equal x, appears as its x followed by
        // DBL_MAX.
        std::vector<std::vector<double>> runs;
    };
    // In "rise then fall" the turning point x = 3 belongs to both runs, and the falling part 3, 2,
    // 1 is stored as 1, 2, 3. A break index names the first point of the next part: a break of 2
    // in five points gives 1, 2 and 3, 4, 5. In "step across a break" the two points at x = 2 lie
    // in different parts, so no step entry appears between them.
    const Case cases[] = {
        {"rise, step, rise", {1, 2, 3, 3, 4}, {1, 4, 9, 5, 6}, {}, {{1, 2, 3}, {3, DBL_MAX}, {3, 4}}},
        {"rise then fall", {1, 2, 3, 2, 1}, {1, 2, 3, 4, 5}, {}, {{1, 2, 3}, {1, 2, 3}}},
        {"break after two", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2}, {{1, 2}, {3, 4, 5}}},
        // A lone point before a break stores nothing, and the part after the break still draws.
        {"break after one", {1, 2, 3, 4}, {1, 2, 3, 4}, {1}, {{2, 3, 4}}},
        {"step across a break", {1, 2, 2, 3}, {1, 2, 5, 6}, {2}, {{1, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        CReportGraphCurve& curve = graph.Curve(c.xs, c.ys, CURVE_LINE);
        curve.breakIndices = c.breaks;
        curve.split = 1;
        CGraphCurveView view(curve, graph.xView, graph.yView);
        // The runs are read without a call to Draw, so they must not depend on drawing.
        EXPECT_EQ(view.GetRunXs(), c.runs);
    }
}

TEST_F(CGraphCurveViewTest, SmoothLinesFollowTheirRunsAndSteps) {
    Graph graph;
    // The first three points lie at y = 2, pixel row 80, and the last three at y = 8, row 20. The
    // repeated x = 5 is a step, expected as a vertical line in column 50 joining the two levels.
    CReportGraphCurve& curve = graph.Curve({1, 3, 5, 5, 7, 9}, {2, 2, 2, 8, 8, 8}, CURVE_LINE);
    curve.split = 1;
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(0, 100, 100, 0);
    // Pixels 0 to 100 inclusive need 101 columns and rows.
    ui::Bitmap bitmap(101, 101);
    {
        ui::DC dc(bitmap);
        view.Draw(dc);
    }
    for (int x : {10, 30, 49}) EXPECT_TRUE(Inked(bitmap, x, 80)) << x;
    for (int y : {75, 50, 25}) EXPECT_TRUE(Inked(bitmap, 50, y)) << y;
    for (int x : {51, 70, 89}) EXPECT_TRUE(Inked(bitmap, x, 20)) << x;
    // Both points lie midway between the two levels and away from the step, so ink here would mean
    // the smoothing ran across it.
    EXPECT_FALSE(Inked(bitmap, 30, 50));
    EXPECT_FALSE(Inked(bitmap, 70, 50));
}

// Each pair of table points evaluates once per pixel column it spans, its two end columns
// included, so neighbouring pairs share one column each; a step and pairs off the axis evaluate nothing.
TEST_F(CGraphCurveViewTest, SmoothLinesEvaluateTheirSplineOncePerColumn) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
        std::size_t evaluations;
    };
    // Two data units are twenty pixels, which is 21 columns with both ends, so four pairs give 84.
    // In the second case the pairs are cut to pixels 0 to 50 and 50 to 100, 51 columns each.
    const Case cases[] = {
        {"four pairs of twenty columns", {1, 3, 5, 7, 9}, {1, 2, 4, 6, 9}, 4 * 21},
        {"cut at both ends of the axis", {-5, 5, 15}, {1, 5, 9}, 51 + 51},
        {"rise, step, rise", {1, 3, 3, 5}, {1, 2, 8, 9}, 21 + 21},
        {"beyond the axis", {11, 12, 13}, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        CReportGraphCurve& curve = graph.Curve(c.xs, c.ys, CURVE_LINE);
        curve.split = 1;
        CGraphCurveView view(curve, graph.xView, graph.yView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(101, 101);
        ui::DC dc(bitmap);
        view.Draw(dc);
        EXPECT_EQ(view.GetSplineEvaluations(), c.evaluations);
    }
}

// An axis spanning nearly the whole double range overflows the pixel arithmetic: its far end
// came out hundreds of millions of columns away and the line evaluated its spline at each one
// until memory ran out. The evaluations stay within the plot's columns.
TEST_F(CGraphCurveViewTest, SmoothLinesOnAnAxisOfHugeSpanStayWithinThePlot) {
    Graph graph;
    // DBL_MAX is about 1.8e308, so this span of about 2.4e307 multiplied by a width of 100 pixels
    // already exceeds it.
    graph.x.SetScale(true, false, false, -2.3874368997405842e307, 1);
    graph.xView.SetTicks(1, 1e307, -2e307, 1);
    // The Graph constructor laid the view out for 0 to 10, so ticks and rectangle are set again
    // after the scale changes.
    graph.xView.SetRect(0, 100, 100, 0, true);
    CReportGraphCurve& curve = graph.Curve({-2.2e307, 1, 2}, {1, 5, 9}, CURVE_LINE);
    curve.split = 1;
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(0, 100, 100, 0);
    ui::Bitmap bitmap(101, 101);
    ui::DC dc(bitmap);
    view.Draw(dc);
    EXPECT_LE(view.GetSplineEvaluations(), 101u + 2);  // each of the two pairs adds its own end
}

TEST_F(CGraphCurveViewTest, LogarithmicAxesDropPointsAndMoveBreaks) {
    Graph graph(false);
    // The y values 0 and -3 have no logarithm, so points 1 and 3 go, together with their x values
    // 2 and 4.
    CReportGraphCurve& curve = graph.Curve({1, 2, 3, 4, 5, 6}, {1, 0, 2, -3, 4, 8}, CURVE_LINE);
    // Breaks are given as indices into the original points and must be renumbered. Two points
    // survive before index 4, so it becomes 2, and index 5 becomes 3. The second 4 adds nothing, 0
    // has no point before it and 6 has none after it, so these vanish; the unsorted input comes
    // out ascending.
    curve.breakIndices = {4, 0, 5, 4, 6};
    CGraphCurveView view(curve, graph.xView, graph.yView);
    EXPECT_EQ(view.GetX(), (std::vector<double>{1, 3, 5, 6}));
    // An assertion rather than an expectation, because the next check reads element 3 and would
    // run past the end of a shorter list.
    ASSERT_EQ(view.GetCount(), 4);
    // The view holds y already converted to its logarithm, whereas GetX above returns the plain
    // values of the linear axis.
    EXPECT_DOUBLE_EQ(view.GetY()[3], std::log10(8.0));
    EXPECT_EQ(view.GetBreaks(), (std::vector<unsigned>{2, 3}));

    // NaN and infinity are dropped on any axis.
    Graph linear;
    CReportGraphCurve& gaps = linear.Curve({1, 2, 3}, {1, std::nan(""), 3}, CURVE_LINE);
    // With point 1 dropped, the break before the old point 2 moves to index 1.
    gaps.breakIndices = {2};
    CGraphCurveView gapView(gaps, linear.xView, linear.yView);
    EXPECT_EQ(gapView.GetX(), (std::vector<double>{1, 3}));
    EXPECT_EQ(gapView.GetBreaks(), (std::vector<unsigned>{1}));
}

TEST_F(CGraphCurveViewTest, BreaksLiftThePenAndSeparateBarParts) {
    {
        Graph graph;
        CReportGraphCurve& curve = graph.Curve({1, 3, 5, 7}, {5, 5, 5, 5}, CURVE_LINE);
        // The points sit at pixels 10, 30, 50 and 70. The break leaves out the segment from 30 to
        // 50, while the segments on both sides of it remain.
        curve.breakIndices = {2};
        CGraphCurveView view(curve, graph.xView, graph.yView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(101, 101);
        {
            ui::DC dc(bitmap);
            view.Draw(dc);
        }
        EXPECT_TRUE(Inked(bitmap, 20, 50));
        EXPECT_FALSE(Inked(bitmap, 40, 50));
        EXPECT_TRUE(Inked(bitmap, 60, 50));
    }
    {
        Graph graph;
        // Bars reach half the spacing to a neighbour, here 0.5 units or 5 pixels. Halfway from x =
        // 2 to x = 6 would be pixel 40, which is why 30 must stay blank. The bar of x = 6 starts
        // at 55, so 56 is inked. All tops are at row 50, so row 80 lies inside a bar and row 40
        // above it.
        CReportGraphCurve& curve = graph.Curve({1, 2, 6, 7}, {5, 5, 5, 5}, CURVE_BARS);
        curve.breakIndices = {2};
        CGraphCurveView view(curve, graph.xView, graph.yView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(101, 101);
        {
            ui::DC dc(bitmap);
            view.Draw(dc);
        }
        // Point 1 ends its part: its bar stops at 25 rather than reaching halfway to point 2.
        EXPECT_TRUE(Inked(bitmap, 5, 80));
        EXPECT_TRUE(Inked(bitmap, 24, 80));
        EXPECT_FALSE(Inked(bitmap, 30, 80));
        EXPECT_FALSE(Inked(bitmap, 50, 80));
        EXPECT_TRUE(Inked(bitmap, 56, 80));
        EXPECT_FALSE(Inked(bitmap, 24, 40));
    }
}

TEST_F(CGraphCurveViewTest, MarkerShapesAndFillFlags) {
    auto draw = [](int shape) {
        // The bitmap lives on the heap, so it keeps its address while ownership passes to the
        // caller.
        auto bitmap = std::make_unique<ui::Bitmap>(40, 40);
        ui::DC dc(*bitmap);
        dc.SelectPen({ui::PS_SOLID, 1, 0});
        MarkerShape(shape, 8, 8).Draw(dc, 20, 20);
        return bitmap;
    };
    auto same = [](const ui::Bitmap& a, const ui::Bitmap& b) {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
        return true;
    };
    // Shape 11 draws nothing, which the label test relies on to keep markers out of its ink. The
    // next check shows that the out-of-range shape 42 draws as shape 7.
    const auto none = draw(11);
    const auto blank = std::make_unique<ui::Bitmap>(40, 40);
    EXPECT_TRUE(same(*none, *blank));
    EXPECT_TRUE(same(*draw(42), *draw(7)));
    // Shows that the comparison can tell two shapes apart, so the equality above carries meaning.
    EXPECT_FALSE(same(*draw(7), *draw(8)));
    // The outline scales by (size + 3) / 4: the square of size 8 spans 2 * 4 either way.
    const auto square = draw(5);
    EXPECT_TRUE(Inked(*square, 12, 20));
    EXPECT_TRUE(Inked(*square, 28, 20));
    EXPECT_FALSE(Inked(*square, 11, 20));
    EXPECT_FALSE(Inked(*square, 29, 20));

    Graph graph;
    CReportGraphCurve& curve = graph.Curve({2, 5, 8}, {5, 5, 5}, CURVE_MARKERS);
    curve.markerShape = 5;
    // One flag per point: 1 fills the marker and 0 leaves just its outline. The middle marker's
    // centre is therefore blue and the outer two stay white there.
    curve.SetSlotData(CURVE_SLOT_MARKERS, CurveColumn({0, 1, 0}), 0);
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(0, 100, 100, 0);
    ui::Bitmap bitmap(101, 101);
    {
        ui::DC dc(bitmap);
        view.Draw(dc);
    }
    EXPECT_EQ(bitmap.GetPixel(20, 50), kCurveWhite);
    EXPECT_EQ(bitmap.GetPixel(50, 50), kBlue);
    EXPECT_EQ(bitmap.GetPixel(80, 50), kCurveWhite);
    // The left edge of the first marker, four pixels from its centre, proves that the unfilled
    // marker was drawn and not skipped.
    EXPECT_TRUE(Inked(bitmap, 20 - 4, 50));
}

TEST_F(CGraphCurveViewTest, PointLabelsSitWhereTheirPositionPutsThem) {
    struct Case {
        std::int32_t position;
        // Left and top are inclusive, right and bottom exclusive: a label above left may reach
        // pixel 48 but not 49.
        int left, top, right, bottom;  // bounds the ink must keep to, around the point (50, 50)
    };
    const Case cases[] = {
        {4, 35, 35, 65, 65},    // centred
        {8, 51, 51, 101, 101},  // below right
        {0, 0, 0, 49, 49},      // above left
        {-3, 51, 51, 101, 101}, // others as 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Graph graph;
        CReportGraphCurve& curve = graph.Curve({5}, {5}, CURVE_MARKERS);
        // A shape without ink, so every pixel found below comes from the label.
        curve.markerShape = 11;
        curve.labelPosition = c.position;
        auto labels = CDataSetColumn::Create();
        labels->AddText(u"Q");
        curve.SetSlotData(CURVE_SLOT_LABELS, labels, 0);
        CGraphCurveView view(curve, graph.xView, graph.yView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(101, 101);
        {
            ui::DC dc(bitmap);
            view.Draw(dc);
        }
        int inked = 0;
        for (int y = 0; y < 101; ++y) {
            for (int x = 0; x < 101; ++x) {
                if (!Inked(bitmap, x, y)) continue;
                ++inked;
                EXPECT_TRUE(x >= c.left && x < c.right && y >= c.top && y < c.bottom) << x << "," << y;
            }
        }
        // Without this a label that was never drawn would pass, since the bounds are checked on
        // inked pixels alone.
        EXPECT_GT(inked, 5);
    }
}

TEST_F(CGraphCurveViewTest, PumpingLeavesAQuitForTheMainLoop) {
    ui::Application& application = ui::Application::Instance();
    application.PostQuitMessage(3);
    // The pump must leave the quit in place. If it swallowed the message, nothing in this test
    // would end Run below.
    PumpMessages();
    // Still posted: the loop ends at once with its code.
    EXPECT_EQ(application.Run(), 3);
}

TEST_F(CGraphCurveViewTest, PrintersGetFiveTimesTheLineWidth) {
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        Graph graph;
        CReportGraphCurve& curve = graph.Curve({1, 9}, {5, 5}, CURVE_LINE);
        curve.lineWidth = 1;
        CGraphCurveView view(curve, graph.xView, graph.yView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(101, 101);
        {
            ui::DC dc(bitmap, printer ? ui::DeviceCaps::TestPrinter() : ui::DeviceCaps{});
            view.Draw(dc);
        }
        int thickness = 0;
        // Counts ink down column 50, far from the ends of the horizontal line, so the count is the
        // line's thickness.
        for (int y = 0; y < 101; ++y) thickness += Inked(bitmap, 50, y) ? 1 : 0;
        EXPECT_EQ(thickness, printer ? 5 : 1);
    }
}

TEST_F(CGraphCurveViewTest, SegmentsAreClippedToThePlotAndKeepTheirPosition) {
    Graph graph;
    // The curve is a placeholder: Draw is never called, and the view serves for its clipping to
    // pixels 10 to 90.
    CReportGraphCurve& curve = graph.Curve({1}, {1}, CURVE_LINE);
    curve.lineWidth = 1;
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(10, 90, 90, 10);
    ui::Bitmap bitmap(101, 101);
    ui::DC dc(bitmap);
    // The segment starts outside the plot, so its first inked pixel has to be the plot's edge at
    // 10, not the current position.
    dc.MoveTo(0, 50);
    view.ClipSegment(dc, 0, 50, 100, 50, false);
    EXPECT_FALSE(Inked(bitmap, 9, 50));
    EXPECT_TRUE(Inked(bitmap, 10, 50));
    // Pixel 90, where the clipped segment ends, is left unchecked; 89 must be inked and 91 must
    // not.
    EXPECT_TRUE(Inked(bitmap, 89, 50));
    EXPECT_FALSE(Inked(bitmap, 91, 50));
    // Wholly outside: only the position moves on.
    view.ClipSegment(dc, 100, 50, 100, 0, false);
    EXPECT_EQ(dc.GetCurrentPosition(), (ui::Point{100, 0}));
    view.ClipSegment(dc, 50, 0, 50, 5, false);
    EXPECT_EQ(dc.GetCurrentPosition(), (ui::Point{50, 5}));
    EXPECT_FALSE(Inked(bitmap, 50, 3));
    // A pen-up segment only moves, to its clipped end.
    dc.MoveTo(20, 20);
    view.ClipSegment(dc, 20, 20, 40, 40, true);
    EXPECT_EQ(dc.GetCurrentPosition(), (ui::Point{40, 40}));
    EXPECT_FALSE(Inked(bitmap, 30, 30));
}

// A model-made fit line is y = intercept + slope x over the plot, drawn after the curve and its
// linked chain; an empty curve still draws it.
TEST_F(CGraphCurveViewTest, AFitLineIsDrawnAsItsFunctionAcrossThePlot) {
    Graph graph;
    CReportGraphCurve& curve = graph.Curve({}, {}, CURVE_LINE);
    CReportGraphCurve* linked = CreateLinkedCurve(curve, CStr(u"Desorption"));
    // The arguments are slope and then intercept: 1 and 0 give y = x, while 0 and 8.5 on the
    // linked curve give a level line at pixel row 15.
    SetCurveFitLine(curve, 1.0, 0.0);
    SetCurveFitLine(*linked, 0.0, 8.5);
    curve.fitLine->SetColor(ui::Rgb(214, 39, 41));
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(0, 100, 100, 0);
    ui::Bitmap bitmap(101, 101);
    {
        ui::DC dc(bitmap);
        view.Draw(dc);
    }
    for (int v = 1; v < 10; ++v) {
        EXPECT_EQ(bitmap.GetPixel(10 * v, 100 - 10 * v), ui::Rgb(214, 39, 41)) << "y = x at " << v;
        // No ink may run down the left edge. The rows tested are multiples of ten, so the linked
        // curve's line at row 15 does not disturb the check.
        EXPECT_FALSE(Inked(bitmap, 0, 100 - 10 * v)) << "x = 0 at " << v;
        EXPECT_TRUE(Inked(bitmap, 10 * v, 15)) << "the linked curve's y = 8.5 at " << v;
    }
}

// Stops at the first difference, scanning row by row, so a mismatch reports one position instead
// of thousands. Both bitmaps must be at least width by height.
bool SameBitmaps(const ui::Bitmap& a, const ui::Bitmap& b, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                ADD_FAILURE() << "first difference at " << x << ", " << y;
                return false;
            }
    return true;
}

// A long plain line inside the plot: the view's pixels are one polyline's through the points.
TEST_F(CGraphCurveViewTest, ALongLineIsThePolylineThroughItsPixels) {
    Graph graph;
    std::vector<double> xs, ys;
    for (int i = 0; i < 10000; ++i) {
        xs.push_back(0.5 + 9.0 * i / 9999);
        // The product of sine and cosine stays within -1 and 1, so y stays within 1 and 9 and x
        // within 0.5 and 9.5. Nothing reaches the plot's edge, and clipping plays no part in the
        // comparison.
        ys.push_back(5 + 4 * std::sin(xs.back() * 7) * std::cos(xs.back() * 2));
    }
    CReportGraphCurve& curve = graph.Curve(xs, ys, CURVE_LINE);
    curve.lineWidth = 1;
    CGraphCurveView view(curve, graph.xView, graph.yView);
    view.SetPlotRect(0, 100, 100, 0);
    std::vector<ui::Point> pixels;
    // Uses the same DataToPixel conversion as the axis views given to the curve view, so both
    // drawings start from identical rounding. Some 10000 points fall on about 90 columns, so many
    // of them share a pixel.
    for (int i = 0; i < 10000; ++i) pixels.push_back({graph.xView.DataToPixel(xs[i]), graph.yView.DataToPixel(ys[i])});
    ui::Bitmap drawn(101, 101), reference(101, 101);
    {
        ui::DC dc(drawn);
        view.Draw(dc);
    }
    {
        ui::DC dc(reference);
        dc.SelectPen({ui::PS_SOLID, 1, kBlue});
        dc.Polyline(pixels.data(), static_cast<int>(pixels.size()));
    }
    EXPECT_TRUE(SameBitmaps(drawn, reference, 101, 101));
}

// Runs drawn as polylines give the pixels of segments clipped one by one, for every pen: breaks,
// excursions beyond the plot, repeated pixels, a style's pattern running on, wide pens.
TEST_F(CGraphCurveViewTest, RunsDrawTheSegmentsPixels) {
    std::vector<double> xs, ys;
    for (int i = 0; i <= 400; ++i) {
        xs.push_back(i * 0.025);
        ys.push_back(5 + 6 * std::sin(i * 0.05));  // leaves the plot above and below
    }
    // Point 200 is at x = 200 * 0.025 = 5, so this doubles it exactly and later points move up by
    // one index. The breaks at 120 and 300 below count in the lengthened lists.
    xs.insert(xs.begin() + 200, 5.0);  // a repeated point
    ys.insert(ys.begin() + 200, ys[200]);
    const struct {
        int style, width;
    } pens[] = {{ui::PS_SOLID, 1}, {ui::PS_DASH, 1}, {ui::PS_DOT, 1}, {ui::PS_SOLID, 3}, {ui::PS_DASH, 0}};
    for (const auto& pen : pens) {
        SCOPED_TRACE(testing::Message() << "style " << pen.style << " width " << pen.width);
        Graph graph;
        CReportGraphCurve& curve = graph.Curve(xs, ys, CURVE_LINE);
        curve.penStyle = pen.style;
        curve.lineWidth = pen.width;
        curve.breakIndices = {120, 300};
        CGraphCurveView view(curve, graph.xView, graph.yView);
        // Narrower than the axes' 0 to 100, so the curve also leaves the plot at the left and
        // right.
        view.SetPlotRect(5, 95, 95, 5);
        ui::Bitmap drawn(101, 101), reference(101, 101);
        {
            ui::DC dc(drawn);
            view.Draw(dc);
        }
        {
            ui::DC dc(reference);
            dc.SelectPen({pen.style, pen.width, kBlue});
            auto px = [&](std::size_t i) { return graph.xView.DataToPixel(xs[i]); };
            auto py = [&](std::size_t i) { return graph.yView.DataToPixel(ys[i]); };
            // The pen is placed once and the same DC carries on through all segments, so a dash or
            // dot pattern runs on from one segment to the next instead of restarting.
            dc.MoveTo(px(0), py(0));
            for (std::size_t i = 1; i < xs.size(); ++i)
                view.ClipSegment(dc, px(i - 1), py(i - 1), px(i), py(i), i == 120 || i == 300);
        }
        EXPECT_TRUE(SameBitmaps(drawn, reference, 101, 101));
    }
}

TEST_F(CGraphCurveViewTest, WriteTextListsTheCurveAndItsLinkedCurve) {
    Graph graph;
    graph.x.title = CTableCellText(CStr(u"Relative pressure"), {});
    graph.y.title = CTableCellText(CStr(u"Quantity"), {});
    // One third checks the number format: six significant digits, so 0.333333, and no padding on
    // the shorter values.
    CReportGraphCurve& curve = graph.Curve({0.05, 0.1, 0.2}, {1.5, 2.25, 1.0 / 3}, CURVE_LINE);
    CReportGraphCurve* linked = CreateLinkedCurve(curve, u"Desorption");
    linked->SetPoints(std::vector<double>{0.3}, std::vector<double>{4});
    {
        CGraphCurveView view(curve, graph.xView, graph.yView);
        std::wostringstream out;
        view.WriteText(out);
        // Each curve writes its name, a line with the two axis titles and one tab-separated line
        // per point. The linked curve repeats the axis titles and follows its parent.
        EXPECT_EQ(out.str(), L"Adsorption\nRelative pressure\tQuantity\n0.05\t1.5\n0.1\t2.25\n0.2\t0.333333\n"
                             L"Desorption\nRelative pressure\tQuantity\n0.3\t4\n");
    }
    // With both flags cleared nothing is written, not even the names or axis titles.
    curve.exportFlag = 0;
    linked->exportFlag = 0;
    CGraphCurveView view(curve, graph.xView, graph.yView);
    std::wostringstream out;
    view.WriteText(out);
    EXPECT_EQ(out.str(), L"");
}

} // namespace
