/*
 * Draws one reference line over the plot, taken either from a curve function or from a line record
 * of the graph. Each constructor sets one of the two pointers, and Draw uses whichever is set for
 * visibility, pen and shape. DrawFunction evaluates the function once per pixel column and cuts it
 * at the limits of the y axis, while DrawVertical clips a single segment to the plot rectangle.
 * SetPlotRect must therefore come before a vertical line is drawn; the function path does not read
 * that rectangle.
 */
#include "reportwindows/graph/CGraphLineView.h"

#include "reportwindows/graph/CGraphAxisView.h"

#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphLine.h"

#include "platform/ui/DC.h"

#include <algorithm>
#include <cmath>
#include <vector>

CGraphLineView::CGraphLineView(const CReportCurveFunction& function, CGraphAxisView& xAxis, CGraphAxisView& yAxis)
    : function_(&function), xAxis_(xAxis), yAxis_(yAxis) {}

CGraphLineView::CGraphLineView(const CReportGraphLine& line, CGraphAxisView& xAxis, CGraphAxisView& yAxis)
    : line_(&line), xAxis_(xAxis), yAxis_(yAxis) {}

void CGraphLineView::SetPlotRect(int left, int bottom, int right, int top) {
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
}

void CGraphLineView::Draw(ui::DC& dc) const {
    const bool visible = function_ != nullptr ? function_->IsVisible() : line_->visible != 0;
    if (!visible) return;
    const ui::Pen pen = function_ != nullptr ? ui::Pen{function_->GetPenStyle(), 1, function_->GetColor()}
                                             : ui::Pen{line_->penStyle, 1, line_->color};
    const ui::Pen previous = dc.SelectPen(pen);
    // Kind 1 of either source ends in DrawVertical with its value converted to display units. A
    // line record of any other kind draws nothing.
    if (function_ != nullptr && function_->GetKind() != 1)
        DrawFunction(dc);
    else if (function_ != nullptr)
        DrawVertical(dc, xAxis_.ToDisplayUnits(function_->GetValue()));
    else if (line_->kind == 1)
        DrawVertical(dc, xAxis_.ToDisplayUnits(line_->xValue));
    dc.SelectPen(previous);
}

void CGraphLineView::DrawFunction(ui::DC& dc) const {
    const bool xLinear = xAxis_.IsLinear();
    const bool yLinear = yAxis_.IsLinear();
    // On a logarithmic axis the pixel conversion works on the base 10 logarithm, so the
    // logarithmic limits are passed there.
    int c0 = xAxis_.DataToPixel(xLinear ? xAxis_.GetMin() : xAxis_.GetLogMin());
    int c1 = xAxis_.DataToPixel(xLinear ? xAxis_.GetMax() : xAxis_.GetLogMax());
    // An axis without a usable range puts its ends at saturated pixels, hundreds of millions of
    // columns apart: walk only those that can show.
    if (constexpr int kWidest = 1 << 16; std::abs(c1 - c0) > kWidest) {
        const ui::Rect clip = dc.GetClipBox();
        // One column beyond each side of the clip box is kept, so segments crossing its edge are
        // still drawn.
        c0 = std::clamp(c0, clip.left - 1, clip.right + 1);
        c1 = std::clamp(c1, clip.left - 1, clip.right + 1);
    }
    const double ymin = yLinear ? yAxis_.GetMin() : yAxis_.GetLogMin();
    const double ymax = yLinear ? yAxis_.GetMax() : yAxis_.GetLogMax();
    // Where each column's value lies; a value that is not a number is a gap in the line.
    enum EWhere { In, Above, Below, Gap };
    EWhere before = Gap;
    ui::Point previous;
    // The right-hand limit can lie at the smaller pixel, and the walk then goes backwards.
    const int direction = c1 >= c0 ? 1 : -1;
    // A thin pen draws a polyline exactly as its segments one by one: the joined segments go
    // out together, from where the pen stands.
    const bool runs = dc.GetPen().width <= 1;
    std::vector<ui::Point> run;
    auto flush = [&] {
        if (run.size() >= 2) {
            dc.Polyline(run.data(), static_cast<int>(run.size()));
            // Polyline leaves the current position alone, unlike LineTo, so it is moved to the end
            // of the run for the segments that follow.
            dc.MoveTo(run.back().x, run.back().y);
        }
        run.clear();
    };
    auto moveTo = [&](ui::Point p) {
        flush();
        dc.MoveTo(p.x, p.y);
    };
    auto lineTo = [&](ui::Point p) {
        if (!runs) {
            dc.LineTo(p.x, p.y);
            return;
        }
        // The first segment starts at the current position, so the run needs that point ahead of
        // the new one.
        if (run.empty()) run.push_back(dc.GetCurrentPosition());
        run.push_back(p);
    };
    for (int c = c0;; c += direction) {
        // The function takes internal units and its result is turned back into display units, so
        // both conversions are needed around the call.
        const double x = xAxis_.ToInternalUnits(xAxis_.PixelToData(c));
        double y = yAxis_.ToDisplayUnits(function_->Evaluate(x));
        // Zero and negative values have no logarithm; the huge negative number makes them count as
        // below the axis.
        if (!yLinear) y = y > 0 ? std::log10(y) : -1e30;
        EWhere where = In;
        if (std::isnan(y))
            where = Gap;
        else if (y > ymax)
            where = Above;
        else if (y < ymin)
            where = Below;
        // A value outside the limits is pinned to the nearer one, so the line leaves and enters
        // exactly there.
        const ui::Point point{c, yAxis_.DataToPixel(std::clamp(std::isnan(y) ? ymin : y, ymin, ymax))};
        if (where != Gap) {
            if (before == Gap) {
                moveTo(point);
            } else if (where == before && where != In) {
                // Still outside on the same side: nothing to draw.
            } else {
                // Nothing was drawn up to the previous column if it lay outside, so the pen goes
                // to its pinned point first. For Below, Below, In, the second column draws nothing
                // and the third draws from the minimum up to its value.
                if (before != In) moveTo(previous);
                lineTo(point);
            }
        }
        before = where;
        previous = point;
        // Tested after the work, so the last column is included and equal ends still handle one
        // column.
        if (c == c1) break;
    }
    flush();
}

void CGraphLineView::DrawVertical(ui::DC& dc, double value) const {
    double x = value;
    double y0 = yAxis_.GetMin();
    double y1 = yAxis_.GetMax();
    if (!xAxis_.IsLinear()) {
        // Written as a negated comparison so that a value that is not a number is turned away too.
        if (!(x > 0)) return;
        x = std::log10(x);
    }
    if (!yAxis_.IsLinear()) {
        if (!(y0 > 0) || !(y1 > 0)) return;
        y0 = std::log10(y0);
        y1 = std::log10(y1);
    }
    if (!std::isfinite(x)) return;
    const double xa = xAxis_.DataToPixel(x), ya = yAxis_.DataToPixel(y0);
    const double xb = xa, yb = yAxis_.DataToPixel(y1);
    // Liang-Barsky against the plot rectangle itself.
    const double dx = xb - xa, dy = yb - ya;
    // dx is zero, so the first two entries only reject a line left or right of the plot; the other
    // two shorten it. From ya 400 to yb 50 with top 60 and bottom 400, t1 becomes 340/350 and the
    // line ends at 60.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {xa - left_, right_ - xa, ya - top_, bottom_ - ya};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 >= t1) return;
    dc.MoveTo(static_cast<int>(xa + dx * t0), static_cast<int>(std::floor(ya + dy * t0 + 0.5)));
    dc.LineTo(static_cast<int>(xa + dx * t1), static_cast<int>(std::floor(ya + dy * t1 + 0.5)));
}
