/*
 * Tests the density graph view: the colour scale on its own, then maps drawn into bitmaps and
 * compared by pixel, cell and text output. The fixture joins two axis views and a series block,
 * which each test fills with x values, positions and one y column per position before it builds
 * the view.
 */
#include "report/windows/graph/CDensityGraphView.h"
#include "report/windows/graph/CGraphAxisView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportSeriesBlock.h"

#include "foundation/CStr.h"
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

TEST(DensityColor, BlueThroughCyanGreenAndYellowToRed) {
    struct Case {
        double value, lo, hi;
        COLORREF color;
    };
    // The pure colours lie a quarter of the scale apart and are blended between: 0.125 is halfway
    // from blue to cyan, so green is 127.5, cut to 127. Values outside the scale take the colour
    // of the nearer end.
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
    // The last x value, 20, lies beyond the axis end of 10, so the second column of cells has to
    // be cut. The third y column has two values for three x values, which ends the map at position
    // 5.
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
    // Pixel (25, 75) is x 2.5 and position 2.5, inside the cell from 0 to 5 both ways. Its value 2
    // on a scale up to 4 is 0.5, which is green.
    EXPECT_EQ(bitmap.GetPixel(25, 75), ui::Rgb(0, 255, 0));   // 2 of 4
    EXPECT_EQ(bitmap.GetPixel(75, 75), ui::Rgb(255, 0, 0));   // the largest value, cut at x = 10
    EXPECT_EQ(bitmap.GetPixel(100, 75), ui::Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(25, 25), ui::Rgb(255, 255, 255));  // the short series is not drawn
    const std::array<double, 4> cell = view.GetCell(1, 1);
    // The four numbers agree with the y values at the cell's corners, taken round it: 0 and 0 from
    // the first column, then 2 and 1 from the second.
    EXPECT_EQ(cell, (std::array<double, 4>{0, 0, 2, 1}));
    // This corner would be the third value of the short column.
    EXPECT_TRUE(std::isnan(view.GetCell(2, 2)[2]));

    std::wostringstream out;
    view.WriteText(out);
    // The x value changes fastest, and 20 is written although the drawing cuts it. The short
    // column is left out whole, including the two values it has.
    EXPECT_EQ(out.str(), L"Pore width\tPressure\tVolume\n0\t0\t0\n5\t0\t0\n20\t0\t0\n0\t5\t1\n5\t5\t2\n20\t5\t4\n");

    // Without a position view, or with one x value, nothing is drawn.
    CDensityGraphView missing(block_, &xView_, nullptr, value_);
    ui::Bitmap blank(101, 101);
    ui::DC dc(blank);
    missing.Draw(dc);
    EXPECT_EQ(blank.GetPixel(25, 75), ui::Rgb(255, 255, 255));
}

TEST_F(CDensityGraphViewTest, AMapOfManyCellsForLookingAt) {
    std::vector<double> xs, positions;
    // 41 x values and 21 positions, both from 0 to 10, fill the ranges of the axes exactly.
    for (int j = 0; j <= 40; ++j) xs.push_back(j * 0.25);
    for (int h = 0; h <= 20; ++h) positions.push_back(h * 0.5);
    block_.SetXData(Column(xs));
    block_.SetThirdData(Column(positions));
    for (int h = 0; h <= 20; ++h) {
        std::vector<double> values;
        // A bell curve whose centre moves from x = 3 in the first row to 7 in the last, while its
        // height grows from 1 to 2.
        for (double x : xs) values.push_back(std::exp(-std::pow(x - 3 - 0.2 * h, 2) / 2) * (1 + 0.05 * h));
        block_.AddYData(Column(values));
    }
    xView_.SetRect(20, 300, 420, 20, true);
    positionView_.SetRect(20, 300, 420, 20, true);
    CDensityGraphView view(block_, &xView_, &positionView_, value_);
    ui::Bitmap bitmap(440, 320);
    {
        ui::DC dc(bitmap);
        view.Draw(dc);
    }
    // The picture is kept after the test; the folder is reached by two steps up from the program
    // folder's path.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "graph-density.png").string()));
    EXPECT_NE(bitmap.GetPixel(200, 150), ui::Rgb(255, 255, 255));
}

} // namespace
