/*
 * Draws one line record at a time, a fitted function or a straight graph line, on a small plot and
 * looks for ink at chosen pixels. Plot holds two axes with their views; its Draw makes a new line
 * view and a new bitmap for each call, so a test can change the record or the axes between calls
 * and compare the pictures.
 */
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphLineView.h"

#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphLine.h"

#include "foundation/CNumVector.h"
#include "foundation/CPolynomialCurve.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr unsigned long kLineWhite = ui::Rgb(255, 255, 255);

// 0 to 10 on both axes over the pixels 0 to 100 (y upwards from 100).
struct Plot {
    Plot() : x(AXIS_BOTTOM, 1), y(AXIS_LEFT, 2), xView(x), yView(y) {
        // With this scale a value v lies at pixel 10 * v across and 100 - 10 * v down.
        x.SetScale(true, false, false, 0, 10);
        y.SetScale(true, false, false, 0, 10);
        xView.SetTicks(5, 1, 0, 10);
        yView.SetTicks(5, 1, 0, 10);
        xView.SetRect(0, 100, 100, 0, true);
        yView.SetRect(0, 100, 100, 0, true);
    }
    template <typename Record>
    std::unique_ptr<ui::Bitmap> Draw(const Record& record) {
        CGraphLineView view(record, xView, yView);
        view.SetPlotRect(0, 100, 100, 0);
        // 101 pixels each way, so that pixel 100, the end of both axes, is still inside.
        auto bitmap = std::make_unique<ui::Bitmap>(101, 101);
        ui::DC dc(*bitmap);
        view.Draw(dc);
        return bitmap;
    }
    CReportGraphAxis x, y;
    CGraphAxisView xView, yView;
};

// Any colour but white counts, so the checks don't depend on the line's own colour.
bool Inked(const std::unique_ptr<ui::Bitmap>& bitmap, int x, int y) { return bitmap->GetPixel(x, y) != kLineWhite; }

CReportCurveFunction Parabola() {
    // 12 - (x - 5)^2 / 2: above the plot between x = 3 and x = 7.
    CNumVector<double> coefficients(3);
    // Multiplied out, the parabola is -0.5 + 5x - 0.5x^2. The two outer coefficients are equal, so
    // the order of the powers makes no difference.
    coefficients[0] = -0.5;
    coefficients[1] = 5;
    coefficients[2] = -0.5;
    CReportCurveFunction function(0, 1, 2);
    function.Assign(CPolynomialCurve(CPolynomial(coefficients)));
    return function;
}

TEST(CGraphLineView, AFunctionLeavingThePlotMeetsItsEdgeOnlyWhereItLeavesAndReturns) {
    Plot plot;
    const CReportCurveFunction function = Parabola();
    const auto bitmap = plot.Draw(function);
    // At x = 2 the value is 12 - 4.5 = 7.5, so pixel (20, 25). It reaches 10, the top edge, at x =
    // 3 and x = 7, which are columns 30 and 70; the second check takes the column beside the
    // return.
    EXPECT_TRUE(Inked(bitmap, 20, 25));
    EXPECT_TRUE(Inked(bitmap, 30, 0));
    EXPECT_TRUE(Inked(bitmap, 69, 0));
    // Between the crossings nothing may be drawn, not even a line along the top edge joining them.
    for (int x : {35, 50, 65}) {
        for (int y = 0; y < 101; ++y) EXPECT_FALSE(Inked(bitmap, x, y)) << x << "," << y;
    }
    CReportCurveFunction hidden = Parabola();
    hidden.SetVisible(false);
    EXPECT_FALSE(Inked(plot.Draw(hidden), 20, 25));
}

TEST(CGraphLineView, VerticalLinesSpanThePlotOrNothing) {
    Plot plot;
    // Made with 1 first, where Parabola passes 0: this record is drawn as a vertical line at its
    // value, here x = 4, column 40.
    CReportCurveFunction fitted(1, 1, 2);
    fitted.SetValue(4);
    const auto at4 = plot.Draw(fitted);
    for (int y : {1, 50, 100}) EXPECT_TRUE(Inked(at4, 40, y)) << y;
    // The next column stays white, so the line does not spread to its right.
    EXPECT_FALSE(Inked(at4, 41, 50));

    CReportGraphLine line;
    line.xValue = 6;
    EXPECT_TRUE(Inked(plot.Draw(line), 60, 50));
    line.xValue = 20;  // beyond the plot: clipped away
    const auto outside = plot.Draw(line);
    for (int x = 0; x < 101; ++x) EXPECT_FALSE(Inked(outside, x, 50));
    line.xValue = 6;
    line.visible = 0;
    EXPECT_FALSE(Inked(plot.Draw(line), 60, 50));

    // A logarithmic x axis shows no line at or below 0.
    plot.x.linear = 0;
    // The scale has to start above 0 for a logarithmic axis, hence 1 to 10. The value 0 has no
    // logarithm and so no place on it.
    plot.x.SetScale(false, false, false, 1, 10);
    plot.xView.SetTicks(10, 2, 1, 10);
    line.visible = 1;
    line.xValue = 0;
    const auto none = plot.Draw(line);
    for (int x = 0; x < 101; ++x) EXPECT_FALSE(Inked(none, x, 50));
}

} // namespace
