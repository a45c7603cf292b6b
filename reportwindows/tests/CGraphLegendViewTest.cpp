/*
 * Gives curves with chosen titles, colours and points to a legend and checks what it measures and
 * draws. Add makes a curve record with its view and appends the view to list_; the legend is built
 * on list_ and position_, and a test may change either one and measure again to get new sizes.
 * Measure comes before the size getters and before Draw. Expected sizes come from the curve views'
 * own legend entries, so no pixel size of a text is fixed here.
 */
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CGraphLegendView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class CGraphLegendViewTest : public ::testing::Test {
protected:
    CGraphLegendViewTest() : x_(AXIS_BOTTOM, 1), y_(AXIS_LEFT, 2), xView_(x_), yView_(y_) {}

    // The returned reference stays good through later calls: views_ holds pointers, so its growth
    // moves the pointers and not the views.
    CGraphCurveView& Add(const char16_t* title, unsigned long color, std::int32_t mode = CURVE_LINE, bool points = true) {
        auto curve = std::make_unique<CReportGraphCurve>(CTableCellText(CStr(title), {}));
        auto xs = CDataSetColumn::Create();
        auto ys = CDataSetColumn::Create();
        if (points) {
            xs->AssignValues({0.2, 0.5});
            ys->AssignValues({0.3, 0.6});
        } else {
            // The columns exist but hold no values, which is the case of a curve without points
            // rather than one without data.
            xs->AssignValues({});
            ys->AssignValues({});
        }
        curve->SetSlotData(CURVE_SLOT_X, xs, 1);
        curve->SetSlotData(CURVE_SLOT_Y, ys, 2);
        curve->drawMode = mode;
        curve->lineColor = color;
        curve->split = 0;
        // The view is made from *curve before the pointer is moved away. Moving a unique_ptr
        // leaves the record at its address.
        views_.push_back(std::make_unique<CGraphCurveView>(*curve, xView_, yView_));
        curves_.push_back(std::move(curve));
        list_.push_back(views_.back().get());
        return *views_.back();
    }

    ScopedReportStyle style_;
    CReportGraphAxis x_, y_;
    CGraphAxisView xView_, yView_;
    std::vector<std::unique_ptr<CReportGraphCurve>> curves_;
    // Declared after curves_, so the views are destroyed before the records they were made from.
    std::vector<std::unique_ptr<CGraphCurveView>> views_;
    std::vector<CGraphCurveView*> list_;
    std::int32_t position_ = 1;
};

TEST_F(CGraphLegendViewTest, OneEntryPerStyleAndNoneForEmptyTitlesOrCurves) {
    CGraphCurveView& first = Add(u"Adsorption", ui::Rgb(31, 119, 180));
    Add(u"Adsorption", ui::Rgb(31, 119, 180));  // same style: listed once
    Add(u"", ui::Rgb(255, 127, 14));
    Add(u"Empty", ui::Rgb(44, 160, 44), CURVE_LINE, false);
    CGraphLegendView legend(position_, list_);
    EXPECT_TRUE(legend.IsFirstOfItsStyle(0));
    EXPECT_FALSE(legend.IsFirstOfItsStyle(1));
    // The curve with the empty title is still the first of its style; what keeps it out of the
    // legend is its title, as the height below shows.
    EXPECT_TRUE(legend.IsFirstOfItsStyle(2));
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    legend.Measure(dc, 500);
    EXPECT_GT(first.GetLegendEntryHeight(), 0);
    EXPECT_EQ(legend.GetHeight(), first.GetLegendEntryHeight());
    EXPECT_EQ(legend.GetWidth(), first.GetLegendTotalWidth());
    // Another colour is another style.
    Add(u"Adsorption", ui::Rgb(214, 39, 41));
    legend.Measure(dc, 500);
    EXPECT_EQ(legend.GetHeight(), 2 * first.GetLegendEntryHeight());
    // Position 0 means no legend: the same curves now measure 0 high.
    position_ = 0;
    legend.Measure(dc, 500);
    EXPECT_EQ(legend.GetHeight(), 0);
}

TEST_F(CGraphLegendViewTest, AGridOfFiveInThreeColumnsIsTwoRowsHigh) {
    for (unsigned long color : {1ul, 2ul, 3ul, 4ul, 5ul}) Add(u"Curve", color);
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    int cellWidth = 0, cellHeight = 0;
    for (CGraphCurveView* view : list_) {
        view->MeasureLegendEntry(dc);
        cellWidth = std::max(cellWidth, view->GetLegendTotalWidth());
        cellHeight = std::max(cellHeight, view->GetLegendEntryHeight());
    }
    position_ = 5;
    CGraphLegendView legend(position_, list_);
    // Room for three whole cells and half a fourth, so the half is not used: three columns, and
    // five entries fill 3 + 2, two rows.
    legend.Measure(dc, 3 * cellWidth + cellWidth / 2);
    EXPECT_EQ(legend.GetColumns(), 3);
    EXPECT_EQ(legend.GetWidth(), 3 * cellWidth);
    EXPECT_EQ(legend.GetHeight(), 2 * cellHeight);
    // Even without any width one column remains, so the five entries stand in five rows.
    legend.Measure(dc, 0);
    EXPECT_EQ(legend.GetColumns(), 1);
    EXPECT_EQ(legend.GetHeight(), 5 * cellHeight);
}

TEST_F(CGraphLegendViewTest, ARightLegendEndsAtItsPlace) {
    Add(u"Adsorption", ui::Rgb(31, 119, 180), CURVE_LINE_AND_MARKERS);
    position_ = 4;
    CGraphLegendView legend(position_, list_);
    ui::Bitmap bitmap(400, 100);
    {
        // The inner scope ends the DC before the pixels are read.
        ui::DC dc(bitmap);
        legend.Measure(dc, 400);
        // In position 4 the x given to Draw is the right end of the legend, so it reaches from 300
        // - width to 300.
        legend.Draw(dc, 300, 20);
    }
    // Both start outside the bitmap, so the first inked pixel sets them. A blank bitmap would
    // leave right at -1 and fail the last check.
    int left = 400, right = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (bitmap.GetPixel(x, y) == ui::Rgb(255, 255, 255)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // The sample line's round cap may reach a pixel before the entry.
    EXPECT_GE(left, 300 - legend.GetWidth() - 1);
    EXPECT_LE(right, 300);
    EXPECT_GT(right, 300 - legend.GetWidth() / 2);
}

} // namespace
