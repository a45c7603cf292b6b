#include "reportwindows/graph/CDensityGraphView.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/GraphLayout.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/ReportStyle.h"

#include "foundation/CStr.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

constexpr unsigned long kWhiteDensity = ui::Rgb(255, 255, 255);

std::shared_ptr<CDataSetColumn> Column(const std::vector<double>& values) {
    auto column = CDataSetColumn::Create();
    column->AssignValues(values);
    return column;
}

TEST(DensityColor, BlueThroughCyanGreenAndYellowToRed) {
    struct Case {
        double value, lo, hi;
        COLORREF color;
    };
    const Case cases[] = {
        {0, 0, 1, ui::Rgb(0, 0, 255)},     {0.25, 0, 1, ui::Rgb(0, 255, 255)}, {0.5, 0, 1, ui::Rgb(0, 255, 0)},
        {0.75, 0, 1, ui::Rgb(255, 255, 0)}, {1, 0, 1, ui::Rgb(255, 0, 0)},     {-5, 0, 1, ui::Rgb(0, 0, 255)},
        {7, 0, 1, ui::Rgb(255, 0, 0)},     {0.125, 0, 1, ui::Rgb(0, 127, 255)},
        {3, 0, 0, ui::Rgb(0, 0, 255)},  // an empty scale: its lowest colour
    };
    for (const Case& c : cases) EXPECT_EQ(DensityColor(c.value, c.lo, c.hi), c.color) << c.value << " " << c.hi;
}

class CDensityGraphViewTest : public ::testing::Test {
protected:
    // x 0 to 10 over the pixels 0 to 100, positions 0 to 10 upwards from 100.
    CDensityGraphViewTest()
        : x_(AXIS_BOTTOM, 1), position_(AXIS_LEFT, 3), value_(AXIS_RIGHT, 2), xView_(x_), positionView_(position_),
          block_(1, 2, 3) {
        x_.SetScale(true, false, false, 0, 10);
        position_.SetScale(true, false, false, 0, 10);
        x_.title = CTableCellText(CStr(u"Pore width"), {});
        position_.title = CTableCellText(CStr(u"Pressure"), {});
        value_.title = CTableCellText(CStr(u"Volume"), {});
        xView_.SetTicks(5, 1, 0, 10);
        positionView_.SetTicks(5, 1, 0, 10);
        xView_.SetRect(0, 100, 100, 0, true);
        positionView_.SetRect(0, 100, 100, 0, true);
    }
    CReportGraphAxis x_, position_, value_;
    CGraphAxisView xView_, positionView_;
    CReportSeriesBlock block_;
};

TEST_F(CDensityGraphViewTest, CellsAreCutAtTheRangesAndAShortSeriesEndsTheMap) {
    block_.SetXData(Column({0, 5, 20}));
    block_.SetThirdData(Column({0, 5, 10}));
    block_.AddYData(Column({0, 0, 0}));
    block_.AddYData(Column({1, 2, 4}));
    block_.AddYData(Column({3, 4}));
    CDensityGraphView view(block_, &xView_, &positionView_, value_);
    ui::Bitmap bitmap(101, 101);
    {
        ui::DC dc(bitmap);
        view.Draw(dc);
    }
    EXPECT_EQ(bitmap.GetPixel(25, 75), ui::Rgb(0, 255, 0));   // 2 of 4
    EXPECT_EQ(bitmap.GetPixel(75, 75), ui::Rgb(255, 0, 0));   // the largest value, cut at x = 10
    EXPECT_EQ(bitmap.GetPixel(100, 75), ui::Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(25, 25), ui::Rgb(255, 255, 255));  // the short series is not drawn
    const std::array<double, 4> cell = view.GetCell(1, 1);
    EXPECT_EQ(cell, (std::array<double, 4>{0, 0, 2, 1}));
    EXPECT_TRUE(std::isnan(view.GetCell(2, 2)[2]));

    std::wostringstream out;
    view.WriteText(out);
    EXPECT_EQ(out.str(), L"Pore width\tPressure\tVolume\n0\t0\t0\n5\t0\t0\n20\t0\t0\n0\t5\t1\n5\t5\t2\n20\t5\t4\n");

    // Without a position view, or with one x value, nothing is drawn.
    CDensityGraphView missing(block_, &xView_, nullptr, value_);
    ui::Bitmap blank(101, 101);
    ui::DC dc(blank);
    missing.Draw(dc);
    EXPECT_EQ(blank.GetPixel(25, 75), ui::Rgb(255, 255, 255));
}

// The map as a report lays it out: its axes with ticks, labels and titles beside the plot, and
// beside them a key of the colours from 0 to the largest value, so a cell's value can be read.
TEST_F(CDensityGraphViewTest, AMapOfManyCellsForLookingAt) {
    ScopedReportStyle style;
    std::vector<double> xs, positions;
    for (int j = 0; j <= 40; ++j) xs.push_back(j * 0.25);
    for (int h = 0; h <= 20; ++h) positions.push_back(h * 0.5);
    block_.SetXData(Column(xs));
    block_.SetThirdData(Column(positions));
    double largest = 0;
    for (int h = 0; h <= 20; ++h) {
        std::vector<double> values;
        for (double x : xs) values.push_back(std::exp(-std::pow(x - 3 - 0.2 * h, 2) / 2) * (1 + 0.05 * h));
        if (h > 0) largest = std::max(largest, *std::max_element(values.begin(), values.end()));
        block_.AddYData(Column(values));
    }
    x_.title = CTableCellText(CStr(u"Pore width (nm)"), {});
    position_.title = CTableCellText(CStr(u"Relative pressure (p/p\u00B0)"), {});
    x_.SetScale(true, false, false, 0, 10);
    position_.SetScale(true, false, false, 0, 10);
    CGraphAxisView xView(x_), positionView(position_);
    CDensityGraphView view(block_, &xView, &positionView, value_);
    constexpr int kKeyWidth = 90;
    ui::Bitmap bitmap(560, 400);
    SGraphLayout layout;
    {
        ui::DC dc(bitmap);
        SGraphLayoutViews views;
        views.axes = {&xView, &positionView};
        layout = LayoutGraph(&dc, {10, 10, 550 - kKeyWidth, 390}, views);
        view.Draw(dc);
        xView.DrawFull(dc);
        positionView.DrawFull(dc);
        // The colour key: a band from 0 (bottom) to the largest value (top), labelled at both
        // ends and halfway, in the value axis's title.
        const int left = layout.right + 20, right = left + 16;
        for (int py = layout.top; py <= layout.bottom; ++py) {
            const double v = largest * (layout.bottom - py) / (layout.bottom - layout.top);
            dc.FillSolidRect({left, py, right, py + 1}, DensityColor(v, 0, largest));
        }
        for (const double v : {0.0, largest / 2, largest}) {
            const int py = layout.bottom - static_cast<int>(std::lround(v / largest * (layout.bottom - layout.top)));
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", v);
            dc.TextOut(right + 4, py - 6, CStr::FromUtf8(text).Str());
        }
        dc.TextOut(left - 4, layout.top - 16, value_.GetTitleText(true).Str());
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "graph-density.png").string()));
    // The ridge's top in the last band is red (or nearly); the first band's far right is blue.
    const int ridge = xView.DataToPixel(3 + 0.2 * 20);
    const unsigned long top = bitmap.GetPixel(ridge, positionView.DataToPixel(9.9));
    EXPECT_EQ(top & 0xFF, 255u);
    EXPECT_EQ((top >> 16) & 0xFF, 0u);
    EXPECT_EQ(bitmap.GetPixel(xView.DataToPixel(9.9), positionView.DataToPixel(0.6)), ui::Rgb(0, 0, 255));
    // The axes took their room beside the plot, and the key stands clear of it.
    EXPECT_GT(layout.left, 10 + positionView.GetMargin() - 1);
    EXPECT_EQ(bitmap.GetPixel(layout.right + 10, (layout.top + layout.bottom) / 2), kWhiteDensity);
}

} // namespace
