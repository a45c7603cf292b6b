#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CSurfaceGraphView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportSeriesBlock.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

std::shared_ptr<CDataSetColumn> Column(const std::vector<double>& values) {
    auto column = CDataSetColumn::Create();
    column->AssignValues(values);
    return column;
}

// x and heights 0 to 10 over the pixels 0 to 100; depth 0 to 10 over 40 across and 20 up.
struct SmallAxes {
    SmallAxes() {
        for (CReportGraphAxis* axis : {&x, &value, &depth}) axis->SetScale(true, false, false, 0, 10);
        for (CGraphAxisView* view : {&xView, &valueView, &depthView}) {
            view->SetTicks(5, 1, 0, 10);
            view->SetRect(0, 100, 100, 0, true);
        }
        depthView.SetDepthSize(40, 20);
    }
    CReportGraphAxis x{AXIS_BOTTOM, 1}, value{AXIS_LEFT, 2}, depth{4, 3};
    CGraphAxisView xView{x}, valueView{value}, depthView{depth};
};

TEST(CSurfaceGraphView, OneSeriesDrawsNothingTwoDrawOneRowOfCells) {
    SmallAxes axes;
    CReportSeriesBlock block(1, 2, 3);
    block.SetXData(Column({0, 5, 10}));
    block.AddYData(Column({2, 2, 2}));
    CSurfaceGraphView view(block, axes.xView, axes.valueView, axes.depthView);
    view.SetPlotRect(0, 100, 100, 0);
    ui::Bitmap one(121, 101);
    {
        ui::DC dc(one);
        view.Draw(dc);
    }
    for (int y = 0; y < 101; ++y)
        for (int px = 0; px < 121; ++px) ASSERT_EQ(one.GetPixel(px, y), ui::Rgb(255, 255, 255));

    block.AddYData(Column({6, 6, 6}));
    ui::Bitmap two(121, 101);
    {
        ui::DC dc(two);
        view.Draw(dc);
    }
    // Series 0 one step deep (4 across, 2 up) at height 2, series 1 two steps deep at height 6;
    // the highest corner (6) gives g = 153: red 50, no green, blue 205.
    EXPECT_EQ(two.GetPixel(30, 60), ui::Rgb(50, 0, 205));
    EXPECT_EQ(two.GetPixel(80, 60), ui::Rgb(50, 0, 205));
    EXPECT_EQ(two.GetPixel(30, 78), ui::Rgb(0, 0, 0));  // the front edge, outlined
    EXPECT_EQ(two.GetPixel(30, 85), ui::Rgb(255, 255, 255));

    std::wostringstream out;
    view.WriteText(out);
    EXPECT_EQ(out.str(), L"0\t2\t6\n5\t2\t6\n10\t2\t6\n");
}

TEST(CSurfaceGraphView, RowsInFrontCoverRowsBehindThem) {
    // Same axes as above. A wall rising from height 0 (depth 1) to 10 (depth 2) stands in front
    // of a low row at the back (depth 3 to 4, heights 0 and 2) whose cells lie behind the wall on
    // the screen: the wall's colour (highest corner 10: red 254, blue 1) must show, not the low
    // row's (highest corner 2: green 153, blue 102), whichever order the series come in.
    SmallAxes axes;
    struct Case {
        const char* name;
        std::vector<double> positions; // empty: series at depths 1, 2, ...
        std::vector<std::vector<double>> heights;
    };
    const Case cases[] = {
        {"in order", {}, {{0, 0, 0}, {10, 10, 10}, {0, 0, 0}, {2, 2, 2}}},
        // Positions given back to front: the first series lies deepest.
        {"positions reversed", {4, 3, 2, 1}, {{2, 2, 2}, {0, 0, 0}, {10, 10, 10}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportSeriesBlock block(1, 2, 3);
        block.SetXData(Column({0, 5, 10}));
        for (const auto& h : c.heights) block.AddYData(Column(h));
        if (!c.positions.empty()) block.SetThirdData(Column(c.positions));
        CSurfaceGraphView view(block, axes.xView, axes.valueView, axes.depthView);
        view.SetPlotRect(0, 100, 100, 0);
        ui::Bitmap bitmap(121, 101);
        {
            ui::DC dc(bitmap);
            view.Draw(dc);
        }
        EXPECT_EQ(bitmap.GetPixel(50, 85), ui::Rgb(254, 0, 1));
        EXPECT_EQ(bitmap.GetPixel(30, 85), ui::Rgb(254, 0, 1));
    }
}

TEST(CSurfaceGraphView, ASurfaceOfManyCellsForLookingAt) {
    // A ridge wandering back along the depth axis, its axes drawn around it.
    CReportGraphAxis x(AXIS_BOTTOM, 1), value(AXIS_LEFT, 2), depth(5, 3);
    x.SetScale(true, false, false, 0, 10);
    value.SetScale(true, false, false, 0, 2);
    depth.SetScale(true, false, false, 0, 16);
    CGraphAxisView xView(x), valueView(value), depthView(depth);
    CReportSeriesBlock block(1, 2, 3);
    std::vector<double> xs;
    for (int j = 0; j <= 40; ++j) xs.push_back(j * 0.25);
    block.SetXData(Column(xs));
    for (int h = 0; h < 16; ++h) {
        std::vector<double> values;
        for (double v : xs) values.push_back(std::exp(-std::pow(v - 3 - 0.25 * h, 2) / 2) * (1 + 0.05 * h));
        block.AddYData(Column(values));
    }
    ui::Bitmap bitmap(480, 360);
    {
        ui::DC dc(bitmap);
        for (CGraphAxisView* view : {&xView, &valueView, &depthView}) view->Measure(dc, 400, 320, 280);
        xView.SetTicks(2, 1, 0, 10);
        valueView.SetTicks(0.5, 0.25, 0, 2);
        depthView.SetTicks(4, 2, 0, 16);
        for (CGraphAxisView* view : {&xView, &valueView, &depthView}) view->SetRect(60, 300, 340, 100, true);
        CSurfaceGraphView view(block, xView, valueView, depthView);
        view.SetPlotRect(60, 300, 340, 100);
        view.Draw(dc);
        for (CGraphAxisView* axis : {&xView, &valueView, &depthView}) axis->DrawAxis(dc);
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "graph-surface.png").string()));
    EXPECT_NE(bitmap.GetPixel(300, 270), ui::Rgb(255, 255, 255));
}

} // namespace
