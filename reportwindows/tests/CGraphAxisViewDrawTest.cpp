#include "reportwindows/graph/CGraphAxisView.h"

#include "report/model/CReportGraphAxis.h"
#include "report/model/ReportStyle.h"
#include "report/model/SReportStyleData.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kWhite = ui::Rgb(255, 255, 255);
constexpr unsigned long kGrey = ui::Rgb(192, 192, 192);

class CGraphAxisViewDrawTest : public ::testing::Test {
protected:
    CGraphAxisViewDrawTest() : bottom_(AXIS_BOTTOM, 1), left_(AXIS_LEFT, 2), bottomView_(bottom_), leftView_(left_) {
        for (CReportGraphAxis* axis : {&bottom_, &left_}) axis->SetScale(true, false, false, 0, 10);
    }
    ScopedReportStyle style_;
    CReportGraphAxis bottom_, left_;
    CGraphAxisView bottomView_, leftView_;
};

TEST_F(CGraphAxisViewDrawTest, MeasuringGivesTheMarginAndOverhangs) {
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    bool labels = false, overhangs = false;
    bottomView_.Measure(dc, 600, 400, 500, &labels, &overhangs);
    // No title: no height, one line, the whole length.
    EXPECT_EQ(bottomView_.GetTitleHeight(), 0);
    EXPECT_EQ(bottomView_.GetTitleLines(), 1);
    EXPECT_EQ(bottomView_.GetTitleWidth(), 500);
    EXPECT_TRUE(labels);
    EXPECT_TRUE(overhangs);
    EXPECT_GT(bottomView_.GetLabelExtent(), 0);
    EXPECT_EQ(bottomView_.GetCharWidth(), dc.GetTextExtent(u"A").cx);
    EXPECT_EQ(bottomView_.GetMargin(), bottomView_.GetCharWidth() + bottomView_.GetLabelExtent());
    EXPECT_GT(bottomView_.GetOverhangBefore(), 1);
    EXPECT_EQ(bottomView_.GetOverhangBefore(), bottomView_.GetOverhangAfter());
    labels = overhangs = false;
    bottomView_.Measure(dc, 600, 400, 500, &labels, &overhangs);
    EXPECT_FALSE(labels);
    EXPECT_FALSE(overhangs);

    left_.title = CTableCellText(CStr(u"Quantity adsorbed"), {});
    leftView_.Measure(dc, 600, 400, 300);
    EXPECT_GT(leftView_.GetTitleHeight(), 0);
    EXPECT_EQ(leftView_.GetTitleLines(), 1);
    EXPECT_EQ(leftView_.GetMargin(), leftView_.GetCharWidth() + leftView_.GetLabelExtent() +
                                         static_cast<int>(1.5 * leftView_.GetTitleHeight()));
    // Too narrow for one line: wrapped into as many lines as it needs.
    leftView_.Measure(dc, 600, 400, 40);
    EXPECT_EQ(leftView_.GetTitleLines(), 2);

    EXPECT_EQ(CGraphAxisView::MaxLabelExtent({}), -1);
    EXPECT_EQ(CGraphAxisView::MaxLabelExtent({&bottomView_, &leftView_}),
              std::max(bottomView_.GetLabelExtent(), leftView_.GetLabelExtent()));
    leftView_.SetLabelExtent(99);
    EXPECT_EQ(leftView_.GetMargin(), leftView_.GetCharWidth() + 99 + static_cast<int>(1.5 * leftView_.GetTitleHeight()));
}

TEST_F(CGraphAxisViewDrawTest, TheFinalPassKeepsTheTicksThatWereMeasured) {
    ui::Bitmap bitmap(10, 10);
    ui::DC dc(bitmap);
    bottomView_.Measure(dc, 600, 400, 500);
    bottomView_.SetRect(50, 450, 550, 50, false);
    const double chosen = bottomView_.GetMajorStep();
    bottomView_.ChooseTicks(2);
    EXPECT_NE(bottomView_.GetMajorStep(), chosen);
    bottomView_.SetRect(50, 450, 550, 50, true);
    EXPECT_NE(bottomView_.GetMajorStep(), chosen);
    bottomView_.SetRect(50, 450, 550, 50, false);
    EXPECT_EQ(bottomView_.GetMajorStep(), chosen);
    // Without measured overhangs the budget is 0: two ticks still.
    CReportGraphAxis fresh(AXIS_BOTTOM, 3);
    fresh.SetScale(true, false, false, 0, 10);
    CGraphAxisView view(fresh);
    view.SetRect(0, 100, 1000, 0, false);
    EXPECT_EQ(view.GetMajorStep(), 10);
}

TEST_F(CGraphAxisViewDrawTest, AxisLineTicksAndGridAtTheirPixels) {
    auto& style = GetReportStyle();
    style.gridFlags[NRSDefaults::SReportStyleData::GridFlagIndex(false, 0, true)] = true;
    style.majorGridKind = 0;  // solid grey lines
    ui::Bitmap bitmap(200, 200);
    {
        ui::DC dc(bitmap);
        bottomView_.Measure(dc, 200, 200, 100);
        bottomView_.SetTicks(5, 1, 0, 10);
        bottomView_.SetRect(50, 150, 150, 50, true);
        bottomView_.DrawGrid(dc);
        bottomView_.DrawFull(dc);
    }
    const int c = bottomView_.GetCharWidth();
    EXPECT_NE(bitmap.GetPixel(75, 150), kWhite);         // the axis line
    EXPECT_NE(bitmap.GetPixel(100, 150 + c - 1), kWhite);  // the major tick at 5
    EXPECT_EQ(bitmap.GetPixel(70, 150 + c - 1), kWhite);   // the minor tick at 2 is half as long
    EXPECT_NE(bitmap.GetPixel(70, 150 + c / 2 - 1), kWhite);
    EXPECT_EQ(bitmap.GetPixel(100, 100), kGrey);           // the grid line at 5
    EXPECT_EQ(bitmap.GetPixel(50, 100), kWhite);           // none on the plot frame
    EXPECT_EQ(bitmap.GetPixel(150, 100), kWhite);

    // In a strip: the axis drawn at another bottom, its grid spanning that strip only.
    ui::Bitmap strip(200, 260);
    {
        ui::DC dc(strip);
        bottomView_.DrawGrid(dc, 230, 170);
        bottomView_.DrawAtOffset(dc, 230, true);
    }
    EXPECT_NE(strip.GetPixel(75, 230), kWhite);
    EXPECT_EQ(strip.GetPixel(75, 150), kWhite);
    EXPECT_EQ(strip.GetPixel(100, 200), kGrey);
    EXPECT_EQ(strip.GetPixel(100, 100), kWhite);
    // The view keeps its own rectangle.
    EXPECT_EQ(bottomView_.DataToPixel(5), 100);
}

bool InkIn(const ui::Bitmap& bitmap, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (bitmap.GetPixel(x, y) != kWhite) return true;
    return false;
}

// A depth axis has no line: each tick is a short stroke ending at the plot corner plus its depth
// offset, its label beside the stroke's outer end, to the left at 4 and to the right at 5.
TEST_F(CGraphAxisViewDrawTest, DepthAxisTicksAndLabelsAtTheirOffsets) {
    struct Case {
        int position;
        bool linear;
        double value;
        int dx, dy;  // the depth offsets of the tick, over a depth of 100 across and 40 up
    };
    const Case cases[] = {
        {5, true, 0, 0, 0},   {5, true, 5, 50, -20},  {5, true, 10, 100, -40},
        {4, true, 5, 50, -20}, {4, true, 10, 100, -40},
        {5, false, 1, 0, 0},  {5, false, 10, 50, -20}, {5, false, 100, 100, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.linear ? " linear " : " log ") << c.value);
        CReportGraphAxis depth(c.position, 3);
        depth.SetScale(c.linear, false, false, c.linear ? 0 : 1, c.linear ? 10 : 100);
        CGraphAxisView view(depth);
        ui::Bitmap bitmap(500, 300);
        {
            ui::DC dc(bitmap);
            view.Measure(dc, 400, 160, 200);
            view.SetRect(50, 250, 250, 100, true);
            c.linear ? view.SetTicks(5, 1, 0, 10) : view.SetTicks(10, 2, 1, 100);
            view.DrawAxis(dc);
        }
        ASSERT_EQ(view.GetDepthWidth(), 100);
        ASSERT_EQ(view.GetDepthHeight(), 40);
        const int w = view.GetCharWidth();
        ASSERT_GT(w, 1);
        const int x = 250 + c.dx, y = 250 + c.dy;
        // The stroke from the outer end leftwards, leaving out the pixel at the axis itself.
        EXPECT_NE(bitmap.GetPixel(x + 1, y), kWhite);
        EXPECT_NE(bitmap.GetPixel(x + w, y), kWhite);
        EXPECT_EQ(bitmap.GetPixel(x, y - 1), kWhite);
        // The label, vertically centred on the tick: above and below its row on its own side.
        const int labelLeft = c.position == 5 ? x + w + 1 : x + w - 40;
        const int labelRight = c.position == 5 ? x + w + 40 : x + w;
        EXPECT_TRUE(InkIn(bitmap, labelLeft, y - 8, labelRight, y));
        EXPECT_TRUE(InkIn(bitmap, labelLeft, y + 1, labelRight, y + 8));
        const int otherLeft = c.position == 5 ? x - 40 : x + w + 2;
        EXPECT_FALSE(InkIn(bitmap, otherLeft, y - 8, otherLeft + 38, y + 8));
    }
}

TEST_F(CGraphAxisViewDrawTest, CursorValueBoxesBesideTheAxis) {
    ui::Bitmap bitmap(200, 200);
    ui::DC dc(bitmap);
    for (CGraphAxisView* view : {&bottomView_, &leftView_}) {
        view->Measure(dc, 200, 200, 100);
        view->SetTicks(5, 1, 0, 10);
        view->SetRect(50, 150, 150, 50, true);
    }
    bottomView_.ShowCursorValue(nullptr, 0, true, 100, 0);
    leftView_.ShowCursorValue(nullptr, 1, true, 0, 75);
    EXPECT_TRUE(bottomView_.IsCursorValuePending(0));
    const ui::Rect below = bottomView_.GetCursorValueRect(0);
    const ui::Rect beside = leftView_.GetCursorValueRect(1);
    EXPECT_EQ(below.top, 150 + bottomView_.GetCharWidth());
    EXPECT_NEAR((below.left + below.right) / 2, 100, 1);
    EXPECT_EQ(beside.right, 50 - leftView_.GetCharWidth());
    EXPECT_NEAR((beside.top + beside.bottom) / 2, 75, 1);
    bottomView_.DrawCursorValues(dc);
    leftView_.DrawCursorValues(dc);
    EXPECT_FALSE(bottomView_.IsCursorValuePending(0));
    EXPECT_EQ(bitmap.GetPixel(below.left, below.top), ui::Rgb(0, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(below.left + 1, below.top + 1), ui::Rgb(255, 255, 128));
    EXPECT_EQ(bitmap.GetPixel(beside.left + 1, beside.bottom - 2), ui::Rgb(255, 255, 128));
    bottomView_.ShowCursorValue(nullptr, 0, false, 0, 0);
    EXPECT_FALSE(bottomView_.IsCursorValuePending(0));
    // Depth axes show none.
    CReportGraphAxis depth(4, 9);
    CGraphAxisView depthView(depth);
    depthView.ShowCursorValue(nullptr, 0, true, 10, 10);
    EXPECT_FALSE(depthView.IsCursorValuePending(0));
}

TEST(SplitTitleLines, WholeWordsOnly) {
    struct Case {
        const char16_t* title;
        int lines;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        {u"Quantity adsorbed (cm3/g STP)", 2, {u"Quantity", u"adsorbed (cm3/g STP)"}},  // 14 a line at most
        {u"Relative pressure", 1, {u"Relative pressure"}},
        // The small isotherm plot's title, wrapped in three lines when it was measured.
        {u"Quantity Adsorbed (mmol/g)", 3, {u"Quantity", u"Adsorbed", u"(mmol/g)"}},
        // A word longer than a line's share is kept whole.
        {u"Incrementalporevolume x", 2, {u"Incrementalporevolume", u"x"}},
        // A line may be as wide as its share, but not one character wider than the longest word
        // when that is the wider.
        {u"ab c def", 2, {u"ab c", u"def"}},
        {u"ab c xyz", 3, {u"ab", u"c", u"xyz"}},
        {u"ab", 5, {u"ab", u"", u"", u"", u""}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> lines;
        for (const CStr& line : SplitTitleLines(CStr(c.title), c.lines)) lines.push_back(line.Str());
        EXPECT_EQ(lines, c.expected) << CStr(c.title).ToUtf8();
    }
}

} // namespace
