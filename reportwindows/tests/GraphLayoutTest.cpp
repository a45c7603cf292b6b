/*
 * Runs LayoutGraph over hand-built axis, curve, legend, title and surface views and checks the
 * plot rectangle it returns against what the views report afterwards. Each layout test fills a
 * model graph, wraps its axes in views, and hands pointers to those views to the layout through
 * SGraphLayoutViews. The layout call also changes the views, so margins, offsets and data-to-pixel
 * mappings are read only after it. The title test measures its view directly, and the last test
 * draws a whole graph, saves it and then samples single pixels.
 */
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CGraphLegendView.h"
#include "reportwindows/graph/CGraphTitleView.h"
#include "reportwindows/graph/CSurfaceGraphView.h"
#include "reportwindows/graph/GraphLayout.h"

#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportStyleFont.h"
#include "report/model/SReportStyleData.h"

#include "foundation/CStr.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr unsigned long kWhite = ui::Rgb(255, 255, 255);

class GraphLayoutTest : public ::testing::Test {
protected:
    // Declared before graph_, so it is constructed first and destroyed last. The isotherm test
    // changes the style returned by GetReportStyle() in place.
    ScopedReportStyle style_;
    CReportGraphData graph_;
    // Tests that need another width assign it before they construct the title view.
    int clientWidth_ = 700;
};

TEST_F(GraphLayoutTest, MarginsBesideTheAxesAndOverhangsOnTheOtherSides) {
    CReportGraphAxis* x = graph_.AddAxis(AXIS_BOTTOM, 1, u"Relative pressure");
    CReportGraphAxis* y = graph_.AddAxis(AXIS_LEFT, 2, u"Quantity adsorbed");
    x->SetScale(true, false, false, 0, 1);
    y->SetScale(true, false, false, 0, 250);
    CGraphAxisView xView(*x), yView(*y);
    ui::Bitmap bitmap(700, 500);
    ui::DC dc(bitmap);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView};
    const SGraphLayout layout = LayoutGraph(&dc, {0, 0, 700, 500}, views);
    EXPECT_EQ(layout.left, yView.GetMargin());
    EXPECT_EQ(layout.bottom, 500 - xView.GetMargin());
    EXPECT_EQ(layout.right, 700 - xView.GetOverhangAfter());
    EXPECT_EQ(layout.top, yView.GetOverhangAfter());
    // The cast drops the fraction: a title height of 15 adds 22 pixels, not 22.5.
    EXPECT_EQ(xView.GetMargin(),
              xView.GetCharWidth() + xView.GetLabelExtent() + static_cast<int>(1.5 * xView.GetTitleHeight()));
    // With a title height of 0 the sum above would hold even if the title were left out of the
    // margin.
    EXPECT_GT(xView.GetTitleHeight(), 0);

    // A second left axis stands beyond the first by the first one's margin.
    CReportGraphAxis* y2 = graph_.AddAxis(AXIS_LEFT, 3, u"Pressure");
    y2->SetScale(true, false, false, 0, 800);
    CGraphAxisView y2View(*y2);
    // The views list is reused, so the second layout also recomputes the two axes already laid
    // out.
    views.axes.push_back(&y2View);
    const SGraphLayout two = LayoutGraph(&dc, {0, 0, 700, 500}, views);
    EXPECT_EQ(yView.GetOffset(), 0);
    // With margins of 60 and 50, the offsets are 0 and 60 and the plot starts at 110.
    EXPECT_EQ(y2View.GetOffset(), yView.GetMargin());
    EXPECT_EQ(two.left, yView.GetMargin() + y2View.GetMargin());
}

// Tick labels chosen for the second pass's plot can be wider than those the margins were summed
// from; the plot then left too little room and the y axis title was drawn off the window's edge
// (seen on the pore volume per log(width) plot). Whatever the size, each margin holds its axis.
TEST_F(GraphLayoutTest, TheMarginsHoldWhatTheAxesDrawThere) {
    CReportGraphAxis* x = graph_.AddAxis(AXIS_BOTTOM, 1, u"Pore Width (Å)");
    CReportGraphAxis* y = graph_.AddAxis(AXIS_LEFT, 2, u"Pore Volume per log(Width) (cm³/g)");
    x->SetScale(false, false, false, 25.9, 785.8);
    CGraphAxisView xView(*x), yView(*y);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView};
    // Six ranges, three widths and 81 heights make 1458 layouts, all through the same two axis
    // views, so tick labels of many lengths meet many plot sizes.
    for (const double top : {3.87, 0.0278, 0.676, 19.9, 250.0, 1.2e-5}) {
        y->SetScale(true, false, false, 0, top);
        for (const int width : {300, 900, 1500}) {
            for (int height = 120; height <= 760; height += 8) {
                ui::Bitmap bitmap(width, height);
                ui::DC dc(bitmap);
                const SGraphLayout layout = LayoutGraph(&dc, {0, 0, width, height}, views);
                SCOPED_TRACE(testing::Message() << top << " in " << width << "x" << height);
                // An inequality, because the space reserved may exceed what the final labels need.
                // Pixel y grows downwards, so for the bottom margin the comparison turns round.
                EXPECT_GE(layout.left, yView.GetMargin());
                EXPECT_LE(layout.bottom, height - xView.GetMargin());
            }
        }
    }
}

TEST_F(GraphLayoutTest, TheSurfaceViewGetsThePlotRectangle) {
    CReportGraphAxis* x = graph_.AddAxis(AXIS_BOTTOM, 1, u"Pore width");
    CReportGraphAxis* y = graph_.AddAxis(AXIS_LEFT, 2, u"Volume");
    CReportGraphAxis* depth = graph_.AddAxis(4, 3, u"Run");
    for (CReportGraphAxis* axis : {x, y, depth}) axis->SetScale(true, false, false, 0, 10);
    CGraphAxisView xView(*x), yView(*y), depthView(*depth);
    // The block's ids 1, 2 and 3 are those given to the three axes above. It gets no data, since
    // only the rectangle is tested and nothing is drawn.
    CSurfaceGraphView surface(*graph_.SetSeriesBlock(1, 2, 3), xView, yView, depthView);
    ui::Bitmap bitmap(700, 500);
    ui::DC dc(bitmap);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView, &depthView};
    // The depth view is passed twice: in the axes list and again as the depth axis.
    views.depthAxis = &depthView;
    views.surface = &surface;
    const SGraphLayout layout = LayoutGraph(&dc, {0, 0, 700, 500}, views);
    // Starting from zeros makes the final right > left check fail if the rectangle was never set.
    int left = 0, bottom = 0, right = 0, top = 0;
    surface.GetPlotRect(left, bottom, right, top);
    EXPECT_EQ(std::vector<int>({left, bottom, right, top}), std::vector<int>({layout.left, layout.bottom, layout.right, layout.top}));
    EXPECT_GT(right, left);
}

TEST_F(GraphLayoutTest, ALongTitleWrapsIntoThreeQuartersOfTheWindow) {
    graph_.SetTitleText(CTableCellText(CStr(u"Nitrogen isotherm at 77 K of the reference alumina, second run"), {}));
    clientWidth_ = 200;
    CGraphTitleView title(*graph_.GetTitleItem(), *graph_.GetSubtitleItem(), clientWidth_);
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    bool heightChanged = false;
    title.Measure(dc, &heightChanged);
    EXPECT_TRUE(heightChanged);
    // Three quarters of the client width: 200 * 3 / 4 = 150.
    EXPECT_EQ(title.GetAvailableWidth(), 150);
    // A second DC measures the unwrapped title in the same style font, independently of whatever
    // state Measure left in the first.
    ui::Bitmap probe(10, 10);
    ui::DC probeDc(probe);
    ui::LogFont font;
    MakeStyleLogFont(GetReportStyleFont(graph_.GetTitleItem()->GetStyleSlot()), 0, probeDc, font);
    probeDc.SelectFont(font);
    const ui::Size size = probeDc.GetTextExtent(graph_.GetTitleItem()->GetDisplayText().Str());
    // Rounds up: a text 400 wide gives (400 + 149) / 150 = 3 lines.
    const int lines = (size.cx + 149) / 150;
    EXPECT_GT(lines, 1);
    // The line height is truncated before it is multiplied: with cy 15, three lines take 3 * 22 =
    // 66, not 67.
    EXPECT_EQ(title.GetTitleHeight(), lines * (size.cy * 6 / 4));
    // No subtitle text was set, so the title makes up the whole height.
    EXPECT_EQ(title.GetTotalHeight(), title.GetTitleHeight());
}

// The isotherm graph as the graph window composes it: grid, curves, reference lines, axes,
// legend, title; saved for looking at.
TEST_F(GraphLayoutTest, AnIsothermGraphRendersAtItsPixels) {
    auto& style = GetReportStyle();
    style.gridFlags[NRSDefaults::SReportStyleData::GridFlagIndex(false, 0, true)] = true;
    style.gridFlags[NRSDefaults::SReportStyleData::GridFlagIndex(false, 1, true)] = true;
    style.majorGridKind = 0;
    graph_.SetTitleText(CTableCellText(CStr(u"Nitrogen isotherm at 77 K"), {}));
    CReportGraphAxis* x = graph_.AddAxis(AXIS_BOTTOM, 1, u"Relative pressure (p/p°)");
    CReportGraphAxis* y = graph_.AddAxis(AXIS_LEFT, 2, u"Quantity adsorbed (cm³/g STP)");
    x->SetScale(true, false, false, 0, 1);
    // No limits are given here; the range comes from SetAutoRange on the view below.
    y->SetScale(true, true, true, 0, 0);
    const std::vector<double> p = {0.02, 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95};
    std::vector<double> adsorbed;
    for (double v : p) adsorbed.push_back(60 + 90 * v + 80 * std::pow(v, 6));
    CReportGraphCurve* ads = graph_.AddCurve(u"Adsorption", 1, 2, 0);
    ads->SetPoints(p, adsorbed);
    ads->drawMode = CURVE_MARKERS;
    ads->markerShape = 4;
    ads->lineColor = ads->fillColor = CReportGraphData::GetCurveColor(0);
    const std::vector<double> pd = {0.95, 0.85, 0.75, 0.65, 0.55, 0.45};
    std::vector<double> desorbed;
    // The sine term is zero at 0.45 and almost zero at 0.95, so the two branches meet at both ends
    // and lie up to about 24 apart between them.
    for (double v : pd) desorbed.push_back(60 + 90 * v + 80 * std::pow(v, 6) + 25 * std::sin((v - 0.45) * 6.28));
    CReportGraphCurve* des = graph_.AddCurve(u"Desorption", 1, 2, 0);
    des->SetPoints(pd, desorbed);
    des->drawMode = CURVE_LINE;
    des->split = 1;
    des->useStyleLineWidth = 0;
    des->lineWidth = 2;
    des->lineColor = CReportGraphData::GetCurveColor(1);
    // The inverted start lets the first value replace both. The data here give about 61.8 to
    // 204.4.
    double low = 1e300, high = -1e300;
    for (double v : adsorbed) low = std::min(low, v), high = std::max(high, v);
    for (double v : desorbed) low = std::min(low, v), high = std::max(high, v);
    // The report's own fit line through the adsorption points, dashed in the fourth colour.
    SetCurveFitLine(*ads, 90, 60);
    ads->fitLine->SetColor(ui::Rgb(214, 39, 41));
    ads->fitLine->SetPenStyle(ui::PS_DASH);

    CGraphAxisView xView(*x), yView(*y);
    yView.SetAutoRange(low, high);
    CGraphCurveView adsView(*ads, xView, yView), desView(*des, xView, yView);
    std::vector<CGraphCurveView*> curves = {&adsView, &desView};
    // The same position goes to the legend view and to the layout, so the two agree.
    std::int32_t legendPosition = 4;
    CGraphLegendView legend(legendPosition, curves);
    clientWidth_ = 800;
    CGraphTitleView title(*graph_.GetTitleItem(), *graph_.GetSubtitleItem(), clientWidth_);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView};
    views.curves = curves;
    views.legend = &legend;
    views.legendPosition = legendPosition;
    views.title = &title;

    ui::Bitmap bitmap(800, 560);
    SGraphLayout layout;
    {
        ui::DC dc(bitmap);
        // Layout comes first because the drawing below uses its results. After that, later calls
        // paint over earlier ones: grid, then curves, then axes.
        layout = LayoutGraph(&dc, {10, 10, 790, 550}, views);
        xView.DrawGrid(dc);
        yView.DrawGrid(dc);
        adsView.Draw(dc);
        desView.Draw(dc);
        xView.DrawFull(dc);
        yView.DrawFull(dc);
        legend.Draw(dc, layout.legendX, layout.legendY);
        title.Draw(dc, layout.extraTopMargin);
    }
    // Goes two levels up: a/b/c leads to a/screenshots, but with a trailing separator the first
    // step removes only that.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "graph-isotherm.png").string()));

    // The axis line, a major tick below it, a grid line, a marker in the first palette colour.
    EXPECT_NE(bitmap.GetPixel((layout.left + layout.right) / 3, layout.bottom), kWhite);
    const int tick = xView.DataToPixel(0.5);
    EXPECT_NE(bitmap.GetPixel(tick, layout.bottom + xView.GetCharWidth() - 1), kWhite);
    // At x 0.25 both the adsorption curve and the fit line pass near 82.5, well below 100, so they
    // leave this grid pixel uncovered.
    EXPECT_EQ(bitmap.GetPixel(xView.DataToPixel(0.25), yView.DataToPixel(100)), ui::Rgb(192, 192, 192));
    // Index 10 is the point at 0.8, about 153. The fit line is at 132 there and the desorption
    // line near 173, so neither crosses the marker's centre.
    const int mx = xView.DataToPixel(0.8), my = yView.DataToPixel(adsorbed[10]);
    EXPECT_EQ(bitmap.GetPixel(mx, my), ui::Rgb(31, 119, 180));
    // The fit line 60 + 90 x runs across the plot, not up a vertical line.
    int fitInk = 0;
    for (int px = xView.DataToPixel(0.25); px < xView.DataToPixel(0.35); ++px) {
        const int py = yView.DataToPixel(60 + 90 * xView.PixelToData(px));
        // One pixel either way allows for rounding and the line's slope, so a column adds 0 to 3.
        for (int dy = -1; dy <= 1; ++dy) fitInk += bitmap.GetPixel(px, py + dy) == ui::Rgb(214, 39, 41) ? 1 : 0;
    }
    // More than 10 hits need at least four columns. The threshold stays low because the line is
    // dashed and the marker at 0.3 sits on it.
    EXPECT_GT(fitInk, 10);
    // The legend ends right of the plot; the title sits above it.
    EXPECT_GT(layout.legendX, layout.right);
    // 790 is the right edge of the rectangle given to LayoutGraph.
    EXPECT_LE(layout.legendX, 790);
    // Beside the plot's right edge the legend leaves a gap before its first sample.
    for (int y = layout.legendY; y < layout.legendY + legend.GetHeight(); ++y)
        for (int x = layout.right + 1; x <= layout.right + 4; ++x) EXPECT_EQ(bitmap.GetPixel(x, y), kWhite) << x << ", " << y;
}

} // namespace
