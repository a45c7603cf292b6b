#pragma once
// A reference line drawn over the data: a function curve y = f(x) evaluated column by column
// across the plot, or a vertical line at an x value.

#include <cstdint>

class CGraphAxisView;
class CReportCurveFunction;
struct CReportGraphLine;
namespace ui {
class DC;
}

class CGraphLineView {
public:
    // A fitted line or overlay: kind 1 is a vertical line at its value, any other kind y = f(x).
    CGraphLineView(const CReportCurveFunction& function, CGraphAxisView& xAxis, CGraphAxisView& yAxis);
    // A vertical line of the graph.
    CGraphLineView(const CReportGraphLine& line, CGraphAxisView& xAxis, CGraphAxisView& yAxis);

    void SetPlotRect(int left, int bottom, int right, int top);
    void Draw(ui::DC& dc) const;

private:
    void DrawFunction(ui::DC& dc) const;
    void DrawVertical(ui::DC& dc, double value) const;

    const CReportCurveFunction* function_ = nullptr;
    const CReportGraphLine* line_ = nullptr;
    CGraphAxisView& xAxis_;
    CGraphAxisView& yAxis_;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int top_ = 0;
};
