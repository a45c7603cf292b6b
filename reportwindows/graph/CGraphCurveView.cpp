/*
 * Turns a curve's data columns into plotted points and draws them on a device context as lines,
 * bars or markers, with point labels, a legend entry and a text export. The constructor converts
 * the columns to display units, takes log10 on logarithmic axes, drops points that cannot be shown
 * and renumbers the breaks to match. SetPlotRect has to come before Draw, which picks the drawing
 * methods from the curve's draw mode and then hands over to the linked curve and the fit line.
 * Long loops can let window messages run in between, so Draw refuses to be entered again while it
 * is busy. Pixel and point buffers are members shared by the drawing methods and reused from draw
 * to draw. The legend is measured first and drawn from the measured sizes.
 */
#include "reportwindows/graph/CGraphCurveView.h"

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphLineView.h"
#include "reportwindows/graph/MarkerShape.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportNumberText.h"
#include "report/model/ReportStyleFont.h"

#include "foundation/CUnitsContext.h"

#include "foundation/CInterpolationTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ostream>
#include <utility>

namespace {

// Loops that pump messages do so once per this many points or runs, so the window stays responsive
// without paying for a pump at each step.
constexpr unsigned kPumpEvery = 5000;

// The binary search needs ascending breaks, which the constructor ensures by sorting them.
bool IsBreak(const std::vector<unsigned>& breaks, unsigned index) {
    return std::binary_search(breaks.begin(), breaks.end(), index);
}

// Recognises the two-point tables that SplitSmoothRuns makes for vertical steps. DBL_MAX in the
// second x is a mark, not a coordinate, so such a table must not be walked as an ordinary run.
bool IsStep(const CInterpolationTable& table) {
    return table.GetXs().GetCount() == 2 && table.GetXs()[1] == DBL_MAX;
}

} // namespace

void PumpMessages() { ui::Application::Instance().ProcessPending(); }

// Holds the busy flag for one scope: the destructor clears it on each way out, an exception
// included, so a failed draw does not block later ones.
struct CGraphCurveView::SBusy {
    explicit SBusy(bool& flag) : flag(flag) { flag = true; }
    ~SBusy() { flag = false; }
    bool& flag;
};

namespace {

// Moves the buffer over and empties it, which keeps the capacity but no elements. The source's
// content cannot be relied on afterwards, so the previous view is not to be drawn again.
template <class T>
void TakeRoom(std::vector<T>& to, std::vector<T>& from) {
    to = std::move(from);
    to.clear();
}

} // namespace

// The column pointers are shared, so the data outlives the constructor for WriteText, while the
// curve and axes are held by reference and must outlive the view.
CGraphCurveView::CGraphCurveView(CReportGraphCurve& curve, CGraphAxisView& xAxis, CGraphAxisView& yAxis,
                                 CGraphCurveView* previous)
    : curve_(curve), xAxis_(xAxis), yAxis_(yAxis), xData_(curve.GetXData()), yData_(curve.GetYData()) {
    if (previous) {
        TakeRoom(x_, previous->x_);
        TakeRoom(y_, previous->y_);
        TakeRoom(breaks_, previous->breaks_);
        TakeRoom(labels_, previous->labels_);
        TakeRoom(fillFlags_, previous->fillFlags_);
        TakeRoom(pixelsX_, previous->pixelsX_);
        TakeRoom(pixelsY_, previous->pixelsY_);
        TakeRoom(run_, previous->run_);
        TakeRoom(centres_, previous->centres_);
    }
    const SCurveSlot& labelSlot = curve.GetSlot(CURVE_SLOT_LABELS);
    const SCurveSlot& flagSlot = curve.GetSlot(CURVE_SLOT_MARKERS);
    std::size_t count = 0;
    // Without two numeric columns the count stays 0 and the view has no points of its own. With
    // columns of different length the surplus rows are ignored: 10 x values and 8 y values give 8
    // points.
    if (xData_ && yData_ && xData_->IsNumeric() && yData_->IsNumeric())
        count = std::min(xData_->GetRowCount(), yData_->GetRowCount());
    // Labels need exactly one row per point, otherwise none are used. The fill flags below are
    // less strict and may have rows to spare.
    const bool withLabels = labelSlot.used != 0 && labelSlot.data && labelSlot.data->IsText() &&
                            labelSlot.data->GetRowCount() == count;
    // Fill flags follow the points as labels do, so a dropped point takes its flag with it.
    hasFillFlags_ = flagSlot.used != 0 && flagSlot.data && flagSlot.data->IsNumeric() &&
                    flagSlot.data->GetRowCount() >= count;

    const bool xLinear = xAxis.IsLinear();
    const bool yLinear = yAxis.IsLinear();
    const CReportGraphAxis::SDisplay xDisplay = xAxis.GetAxis().GetDisplay(), yDisplay = yAxis.GetAxis().GetDisplay();
    // Whole columns converted first, then the points no axis can show dropped in place.
    x_.resize(count);
    y_.resize(count);
    if (count > 0) {
        // Conversion comes before the checks, so the tests for logarithmic axes judge the value in
        // display units, not the stored one.
        xDisplay.ShowAll(xData_->GetValues().data(), x_.data(), count);
        yDisplay.ShowAll(yData_->GetValues().data(), y_.data(), count);
    }
    // Mostly every point shows as it is: one look over them all, and nothing moves.
    int allUsable = 1;
    // Results are gathered with a bitwise AND and no early exit, which keeps this pass over all
    // points simple and cheap.
    for (std::size_t i = 0; i < count; ++i) {
        const double x = x_[i];
        const double y = y_[i];
        allUsable &= static_cast<int>(std::isfinite(x)) & static_cast<int>(std::isfinite(y)) &
                     static_cast<int>(xLinear || x > 0) & static_cast<int>(yLinear || y > 0);
    }
    // The arrays can stay untouched only if nothing is dropped, no logarithm is due and no labels
    // or flags have to be collected by the loop below.
    const bool asTheyStand = allUsable != 0 && xLinear && yLinear && !withLabels && !hasFillFlags_;
    // Filled in ascending row order, which the lower_bound over it further down depends on.
    std::vector<std::size_t> dropped;
    std::size_t usableCount = asTheyStand ? count : 0;
    for (std::size_t i = 0; i < count && !asTheyStand; ++i) {
        const double x = x_[i];
        const double y = y_[i];
        // A logarithmic axis cannot show values at or below 0; no axis can show NaN or infinity.
        const bool usable = std::isfinite(x) && std::isfinite(y) && (xLinear || x > 0) && (yLinear || y > 0);
        if (!usable) {
            dropped.push_back(i);
            continue;
        }
        // Compacts in place: usableCount never passes i, so no unread value is overwritten. On a
        // logarithmic x axis 10, -1, 100 becomes 1, 2 with row 1 recorded as dropped. From here on
        // x_ and y_ hold log10 values for logarithmic axes.
        x_[usableCount] = xLinear ? x : std::log10(x);
        y_[usableCount] = yLinear ? y : std::log10(y);
        ++usableCount;
        if (withLabels) labels_.push_back(labelSlot.data->GetCells()[i]);
        if (hasFillFlags_) fillFlags_.push_back(flagSlot.data->GetValues()[i]);
    }
    x_.resize(usableCount);
    y_.resize(usableCount);
    const unsigned kept = static_cast<unsigned>(x_.size());
    for (std::int32_t index : curve.breakIndices) {
        if (index < 0) continue;
        // Counts the dropped rows ahead of the break and shifts it down by that many. With rows 2
        // and 5 dropped, a break at 6 moves to 4. A break on dropped row 5 has one dropped row
        // before it and also lands on 4, the next point kept.
        const auto before = std::lower_bound(dropped.begin(), dropped.end(), static_cast<std::size_t>(index)) - dropped.begin();
        const unsigned moved = static_cast<unsigned>(index) - static_cast<unsigned>(before);
        // Parts start inside the curve: 0 and the end (or beyond) mark nothing.
        if (moved > 0 && moved < kept) breaks_.push_back(moved);
    }
    // Sorted order serves IsBreak and the drawing loops that step through the breaks once.
    // Duplicates, which dropped rows can create, must go: DrawStraightLines would wait for an
    // index it has already passed and miss the later breaks, and DrawBars would see an empty part.
    std::sort(breaks_.begin(), breaks_.end());
    breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());

    // The smooth runs' splines are made when first drawn: a text export never needs them.
    if (curve.linked)
        linked_ = std::make_unique<CGraphCurveView>(*curve.linked, xAxis, yAxis, previous ? previous->linked_.get() : nullptr);
    if (curve.fitLine) line_ = std::make_unique<CGraphLineView>(*curve.fitLine, xAxis, yAxis);
}

CGraphCurveView::~CGraphCurveView() = default;

// The rectangle is all zeros until this is called. DrawBars clamps to these edges directly, so
// left must not exceed right and top must not exceed bottom; pixel y grows downwards.
void CGraphCurveView::SetPlotRect(int left, int bottom, int right, int top) {
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
    if (linked_) linked_->SetPlotRect(left, bottom, right, top);
    if (line_) line_->SetPlotRect(left, bottom, right, top);
}

void CGraphCurveView::SetPumpMessages(bool pump) {
    pumpMessages_ = pump;
    if (linked_) linked_->SetPumpMessages(pump);
}

// While marking is on, the override shape replaces the curve's own marker shape, both in the plot
// and in the legend sample.
void CGraphCurveView::SetMarkThreePoints(bool mark, int markerOverride) {
    markThreePoints_ = mark;
    markerOverride_ = markerOverride;
    if (linked_) linked_->SetMarkThreePoints(mark, markerOverride);
}

// Cuts the points into stretches with strictly rising or strictly falling x and makes one spline
// table for each, since a spline needs distinct x values. For x = 1, 2, 3, 2, 1 the runs cover
// points 0 to 2 and 2 to 4, sharing the turning point. Points with equal x become two-point step
// tables. Earlier runs are discarded first.
void CGraphCurveView::SplitSmoothRuns() {
    runs_.clear();
    const unsigned count = static_cast<unsigned>(x_.size());
    if (!breaks_.empty() && breaks_.back() >= count) breaks_.clear();
    unsigned s = 0;
    while (s + 1 < count) {
        if (pumpMessages_ && s % kPumpEvery == 0) PumpMessages();
        if (x_[s] == x_[s + 1]) {
            // A vertical step; across a break there is nothing to join.
            if (!IsBreak(breaks_, s + 1)) {
                // DBL_MAX marks the table as a step for IsStep; the real x of both ends is xs[0].
                const double xs[] = {x_[s], DBL_MAX};
                const double ys[] = {y_[s], y_[s + 1]};
                runs_.push_back(std::make_unique<CInterpolationTable>(2, xs, ys, CInterpolationTable::Spline));
            }
            ++s;
            continue;
        }
        // The first pair fixes the direction. Its x values differ, so the run takes in at least
        // one more point unless a break stops it, and the outer loop moves on either way.
        const bool rising = x_[s + 1] > x_[s];
        unsigned j = s;
        bool broken = false;
        while (j + 1 < count) {
            if (IsBreak(breaks_, j + 1)) {
                broken = true;
                break;
            }
            if (rising ? !(x_[j + 1] > x_[j]) : !(x_[j + 1] < x_[j])) break;
            ++j;
        }
        const unsigned n = j - s + 1;
        // A point cut off by a break directly after it leaves n at 1 and gets no table, as there
        // is nothing to join.
        if (n >= 2) runs_.push_back(std::make_unique<CInterpolationTable>(n, &x_[s], &y_[s], CInterpolationTable::Spline));
        if (j + 1 >= count) break;
        // Runs join at their ends; after a break the next run starts at the break itself.
        s = broken ? j + 1 : j;
    }
}

// Makes the runs if a smooth curve has not been drawn yet; a straight curve gives an empty result.
// The values are copies, and a vertical step shows up as its x followed by DBL_MAX.
std::vector<std::vector<double>> CGraphCurveView::GetRunXs() {
    if (runs_.empty() && curve_.split != 0 && !x_.empty()) SplitSmoothRuns();
    std::vector<std::vector<double>> result;
    for (const auto& run : runs_) {
        const CNumVector<double>& xs = run->GetXs();
        result.emplace_back(xs.begin(), xs.end());
    }
    return result;
}

// Clips parametrically: the segment is start + t * (dx, dy), each box edge narrows the range t0 to
// t1, and what is left is drawn. From x 0 to 100 with box edges at 20 and 50, t0 is 0.2 and t1 is
// 0.5, so pixels 20 to 50 are drawn.
void CGraphCurveView::ClipSegment(ui::DC& dc, int xa, int ya, int xb, int yb, bool penUp) {
    const int g = curve_.lineWidth / 2;
    const double boxLeft = left_ + g, boxRight = right_ - g, boxTop = top_ + g, boxBottom = bottom_ - g;
    // Taken as doubles because pixel positions can lie near opposite ends of the int range, where
    // an int difference would overflow.
    const double dx = static_cast<double>(xb) - xa;
    const double dy = static_cast<double>(yb) - ya;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {xa - boxLeft, boxRight - xa, ya - boxTop, boxBottom - ya};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is either wholly outside it or not limited
        // by it. When outside, the pen still moves to the end, where the next segment expects it.
        if (p[i] == 0) {
            if (q[i] < 0) {
                dc.MoveTo(xb, yb);
                return;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 >= t1) {
        dc.MoveTo(xb, yb);
        return;
    }
    const int sx = static_cast<int>(std::floor(dx * t0 + 0.5)), sy = static_cast<int>(std::floor(dy * t0 + 0.5));
    const int ex = static_cast<int>(std::floor(dx * t1 + 0.5)), ey = static_cast<int>(std::floor(dy * t1 + 0.5));
    // Nothing is left to draw after rounding, as with repeated points, so the pen stays put.
    if (sx == ex && sy == ey) return;
    // An unclipped start needs no move because the pen is already there; skipping it lets a dash
    // pattern run on from the segment before.
    if (sx != 0 || sy != 0) dc.MoveTo(xa + sx, ya + sy);
    if (penUp)
        dc.MoveTo(xa + ex, ya + ey);
    else
        dc.LineTo(xa + ex, ya + ey);
}

// Needs at least one point, which DrawLines checks beforehand: the first pixel is read without a
// test.
void CGraphCurveView::DrawStraightLines(ui::DC& dc) {
    const unsigned count = static_cast<unsigned>(x_.size());
    pixelsX_.resize(count);
    pixelsY_.resize(count);
    const int* px = pixelsX_.data();
    const int* py = pixelsY_.data();
    xAxis_.DataToPixels(x_.data(), count, pixelsX_.data());
    yAxis_.DataToPixels(y_.data(), count, pixelsY_.data());
    dc.MoveTo(px[0], py[0]);
    // A thin pen draws a polyline exactly as its segments one by one (a style's pattern runs on
    // across both), so segments wholly inside the clipping box go out in runs, one polyline
    // each, starting where the pen stands; the others are clipped one by one. A wide pen joins
    // a polyline's segments differently: it keeps to single segments.
    const bool runs = dc.GetPen().width <= 1;
    const int g = curve_.lineWidth / 2;
    const int boxLeft = left_ + g, boxRight = right_ - g, boxTop = top_ + g, boxBottom = bottom_ - g;
    auto inside = [&](int x, int y) { return x >= boxLeft && x <= boxRight && y >= boxTop && y <= boxBottom; };
    std::vector<ui::Point>& run = run_;
    run.clear();
    auto flush = [&] {
        if (run.size() >= 2) {
            dc.Polyline(run.data(), static_cast<int>(run.size()));
            // Puts the pen at the end of the run, where a following clipped segment takes its
            // start from.
            dc.MoveTo(run.back().x, run.back().y);
        }
        run.clear();
    };
    std::size_t nextBreak = 0;
    unsigned next = breaks_.empty() ? count : breaks_[0];
    for (unsigned i = 1; i < count; ++i) {
        if (pumpMessages_ && i % kPumpEvery == 0) {
            // The collected run goes out before messages are handled, so no drawing is held back
            // while other code runs.
            flush();
            PumpMessages();
        }
        // A break index names the first point of a new part, so the segment leading to it only
        // moves the pen.
        const bool penUp = i == next;
        if (penUp) {
            ++nextBreak;
            next = nextBreak < breaks_.size() ? breaks_[nextBreak] : count;
        }
        const int xa = px[i - 1], ya = py[i - 1], xb = px[i], yb = py[i];
        if (runs && !penUp && inside(xa, ya) && inside(xb, yb)) {
            // Consecutive points on one pixel draw nothing and leave the pen where it is.
            if (xa == xb && ya == yb) continue;
            // The run starts from the pen's position, which is where the segment before it ended.
            if (run.empty()) run.push_back(dc.GetCurrentPosition());
            run.push_back({xb, yb});
            continue;
        }
        // Anything collected must be drawn first, because ClipSegment continues from the current
        // pen position.
        flush();
        ClipSegment(dc, xa, ya, xb, yb, penUp);
    }
    flush();
}

void CGraphCurveView::DrawLines(ui::DC& dc) {
    const unsigned count = static_cast<unsigned>(x_.size());
    if (count == 0) return;
    if (curve_.split == 0) {
        DrawStraightLines(dc);
        return;
    }
    if (runs_.empty()) {
        // Split as the view was made, without pumping: nothing may run in while runs_ fills.
        const bool pump = std::exchange(pumpMessages_, false);
        SplitSmoothRuns();
        pumpMessages_ = pump;
    }
    // Runs hold log10 values on a logarithmic axis, so the visible range has to be taken in the
    // same units.
    const double xmin = xAxis_.IsLinear() ? xAxis_.GetMin() : xAxis_.GetLogMin();
    const double xmax = xAxis_.IsLinear() ? xAxis_.GetMax() : xAxis_.GetLogMax();
    std::vector<ui::Point> polyline;
    auto evaluate = [this](CInterpolationTable& table, double x) {
        ++splineEvaluations_;
        return table.Evaluate(x);
    };
    std::size_t done = 0;
    for (const auto& run : runs_) {
        if (pumpMessages_ && ++done % kPumpEvery == 0) PumpMessages();
        CInterpolationTable& table = *run;
        const CNumVector<double>& xs = table.GetXs();
        const CNumVector<double>& ys = table.GetYs();
        const bool step = IsStep(table);
        polyline.clear();
        // A step has a single pair whose two ends share xs[0]; its second x is only the mark.
        const std::size_t pairs = step ? 1 : xs.GetCount() - 1;
        for (std::size_t k = 0; k < pairs; ++k) {
            const double x0 = xs[k];
            const double x1 = step ? xs[0] : xs[k + 1];
            if (x1 < xmin || x0 > xmax) continue;
            const double a = std::clamp(x0, xmin, xmax);
            const double b = std::clamp(x1, xmin, xmax);
            // One evaluation a pixel column of the plot: an axis without a span maps its ends
            // to the far ends of the integers, four billion columns apart.
            const int c0 = std::clamp(xAxis_.DataToPixel(a), std::min(left_, right_), std::max(left_, right_));
            const int c1 = std::clamp(xAxis_.DataToPixel(b), std::min(left_, right_), std::max(left_, right_));
            // A step never evaluates towards its far end: its ends are its two y values.
            polyline.push_back({c0, yAxis_.DataToPixel(step ? ys[0] : evaluate(table, a))});
            // The ends are added on their own and the loop fills the columns between them. From
            // column 100 to 104 it evaluates at a quarter, half and three quarters of the way. The
            // direction lets the columns run leftwards too.
            const int columns = std::abs(c1 - c0);
            const int direction = c1 > c0 ? 1 : -1;
            for (int c = 1; c < columns; ++c)
                polyline.push_back({c0 + c * direction, yAxis_.DataToPixel(evaluate(table, a + (b - a) * c / columns))});
            polyline.push_back({c1, yAxis_.DataToPixel(step ? ys[1] : evaluate(table, b))});
        }
        if (polyline.size() < 2) continue;
        dc.MoveTo(polyline[0].x, polyline[0].y);
        // Neighbouring pairs each add their common end point; ClipSegment sees a segment of no
        // length there and draws nothing.
        for (std::size_t i = 1; i < polyline.size(); ++i)
            ClipSegment(dc, polyline[i - 1].x, polyline[i - 1].y, polyline[i].x, polyline[i].y, false);
    }
}

void CGraphCurveView::DrawBars(ui::DC& dc) {
    const unsigned count = static_cast<unsigned>(x_.size());
    if (count == 0) return;
    const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, 1, curve_.fillColor});
    // Bars grow from zero on a linear axis and from the lower limit on a logarithmic one, which
    // has no zero. The clamp keeps the base inside the plot when zero is out of range.
    const int base = std::clamp(yAxis_.DataToPixel(yAxis_.IsLinear() ? 0.0 : yAxis_.GetLogMin()), top_, bottom_);
    auto bar = [&](int l, int r, double y) {
        l = std::clamp(l, left_, right_);
        r = std::clamp(r, left_, right_);
        // Bars narrower than a pixel are widened to one, so that dense data stays visible.
        if (l == r) ++r;
        const int py = std::clamp(yAxis_.DataToPixel(y), top_, bottom_);
        dc.Rectangle({std::min(l, r), std::min(py, base), std::max(l, r), std::max(py, base)});
    };
    if (count == 1) {
        const double xmin = xAxis_.IsLinear() ? xAxis_.GetMin() : xAxis_.GetLogMin();
        const double xmax = xAxis_.IsLinear() ? xAxis_.GetMax() : xAxis_.GetLogMax();
        // A lone point has no neighbour to take a width from, so its bar spans the whole x range.
        bar(xAxis_.DataToPixel(xmin), xAxis_.DataToPixel(xmax), y_[0]);
    } else {
        auto p = [&](unsigned i) { return xAxis_.DataToPixel(x_[i]); };
        unsigned partStart = 0;
        std::size_t nextBreak = 0;
        while (partStart < count) {
            // Breaks lie strictly between 0 and the count and are unique, so each part has at
            // least one point.
            const unsigned partEnd = nextBreak < breaks_.size() ? breaks_[nextBreak++] : count;  // exclusive
            for (unsigned i = partStart; i < partEnd; ++i) {
                if (pumpMessages_ && i % kPumpEvery == 0) PumpMessages();
                int l, r;
                // Handled first because the cases below read a neighbour, which here would belong
                // to another part or lie outside the arrays.
                if (partEnd - partStart == 1) {
                    l = p(i) - 1;
                    r = p(i) + 1;
                } else if (i == partStart) {
                    // Inner edges lie halfway between neighbours, and an outer edge mirrors the
                    // inner one. Points at pixels 100, 120 and 160 give bars 90 to 110, 110 to 140
                    // and 140 to 180.
                    l = (3 * p(i) - p(i + 1)) / 2;
                    r = (p(i) + p(i + 1)) / 2;
                } else if (i + 1 == partEnd) {
                    l = (p(i - 1) + p(i)) / 2;
                    r = (3 * p(i) - p(i - 1)) / 2;
                } else {
                    l = (p(i - 1) + p(i)) / 2;
                    r = (p(i) + p(i + 1)) / 2;
                }
                bar(l, r, y_[i]);
            }
            partStart = partEnd;
        }
    }
    dc.SelectPen(previous);
}

bool CGraphCurveView::Inside(int px, int py) const {
    return px >= left_ && px <= right_ && py >= top_ && py <= bottom_;
}

// Draw calls this twice for marker curves, first with an empty brush and then with a solid one;
// `wanted` decides which points belong to which pass.
void CGraphCurveView::DrawMarkers(ui::DC& dc, bool filledPass) {
    const unsigned count = static_cast<unsigned>(x_.size());
    // Half the width of a letter, so the marker size follows the device's resolution and the
    // current font.
    const int size = dc.GetTextExtent(u"A").cx / 2;
    const MarkerShape marker(markThreePoints_ ? markerOverride_ : curve_.markerShape, size, size);
    const ui::Brush previous = dc.SelectBrush(filledPass ? ui::Brush{ui::Brush::Solid, 0, curve_.lineColor}
                                                         : ui::Brush{ui::Brush::Null, 0, 0});
    // The markers inside go out together, in order: one batch instead of one shape at a time.
    std::vector<ui::Point>& centres = centres_;
    centres.clear();
    auto draw = [&](unsigned i) {
        const int px = xAxis_.DataToPixel(x_[i]);
        const int py = yAxis_.DataToPixel(y_[i]);
        if (Inside(px, py)) centres.push_back({px, py});
    };
    auto wanted = [&](unsigned i) {
        // With flags a point appears in exactly one pass. Without them the outline pass takes all
        // points, and the filled pass repeats them only when markerVariant is 0.
        if (hasFillFlags_) return (fillFlags_[i] != 0) == filledPass;
        return !filledPass || curve_.markerVariant == 0;
    };
    if (markThreePoints_) {
        if (count > 0)
            for (unsigned i : {count / 4, count / 2, count * 3 / 4}) draw(i);
    } else if (!pumpMessages_) {
        // The pixels of all points in one pass over each axis.
        pixelsX_.resize(count);
        pixelsY_.resize(count);
        xAxis_.DataToPixels(x_.data(), count, pixelsX_.data());
        yAxis_.DataToPixels(y_.data(), count, pixelsY_.data());
        for (unsigned i = 0; i < count; ++i) {
            if (wanted(i) && Inside(pixelsX_[i], pixelsY_[i])) centres.push_back({pixelsX_[i], pixelsY_[i]});
        }
    } else {
        for (unsigned i = 0; i < count; ++i) {
            if (pumpMessages_ && i > 0 && i % kPumpEvery == 0) {
                // Draws the markers gathered so far before messages run, so they appear on screen
                // step by step; the batch then starts again empty.
                marker.DrawAll(dc, centres);
                centres.clear();
                PumpMessages();
            }
            if (wanted(i)) draw(i);
        }
    }
    marker.DrawAll(dc, centres);
    dc.SelectBrush(previous);
}

void CGraphCurveView::DrawPointLabels(ui::DC& dc) {
    // Labels are matched to points by index, so the two counts must agree.
    if (labels_.empty() || labels_.size() != x_.size()) return;
    // Horizontal and vertical placement by label position: half-sizes of the text and the gap a.
    static const int place[9][4] = {
        {-2, -1, -2, -1}, {-1, 0, -2, -1}, {0, 1, -2, -1}, {-2, -1, -1, 0}, {-1, 0, -1, 0},
        {0, 1, -1, 0},    {-2, -1, 0, 1},  {-1, 0, 0, 1},  {0, 1, 0, 1},
    };
    // A position outside 0 to 8 falls back to 8, below and to the right.
    const int* p = place[curve_.labelPosition >= 0 && curve_.labelPosition < 9 ? curve_.labelPosition : 8];
    SStyleFontSelection font;
    SelectReportStyleFontColor(font, 8, curve_.labelColor, dc);
    const unsigned previousAlign = dc.SetTextAlign(ui::TA_LEFT | ui::TA_TOP);
    const int a = dc.GetTextExtent(u"A").cx / 2;
    const auto& context = GetDefaultPlaceholderContext();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const int px = xAxis_.DataToPixel(x_[i]);
        const int py = yAxis_.DataToPixel(y_[i]);
        if (!Inside(px, py)) continue;
        // Placeholders are expanded before measuring, since the placement depends on the size of
        // the final text.
        const CStr text = context->ExpandNumericPlaceholders(labels_[i]);
        const ui::Size size = dc.GetTextExtent(text.Str());
        dc.TextOut(px + p[0] * size.cx / 2 + p[1] * a, py + p[2] * size.cy / 2 + p[3] * a, text.Str());
    }
    dc.SetTextAlign(previousAlign);
    RestoreReportStyleFont(font);
}

// The style's default width takes precedence over the curve's own when the curve asks for it.
// Printers get five times the width because their pixels are much finer than a screen's.
int CGraphCurveView::PenWidth(ui::DC& dc) const {
    int width = curve_.lineWidth;
    if (curve_.useStyleLineWidth != 0) {
        SCurveStyleDefaults defaults;
        GetCurveStyleDefaults(defaults);
        width = defaults.curveLineWidth;
    }
    if (dc.GetDeviceCaps(ui::TECHNOLOGY) == ui::DT_RASPRINTER) width *= 5;
    return width;
}

void CGraphCurveView::Draw(ui::DC& dc) {
    // Pumped messages can include a repaint that leads back here. A nested draw would overwrite
    // the buffers the outer one is still reading, so it returns at once.
    if (busy_) return;
    const SBusy busy(busy_);
    // A view without points of its own still goes on to the linked curve and the fit line below.
    if (!x_.empty()) {
        SCurveStyleDefaults defaults;
        GetCurveStyleDefaults(defaults);
        const ui::Pen previousPen = dc.SelectPen({curve_.penStyle, PenWidth(dc), curve_.lineColor});
        const ui::Brush previousBrush =
            dc.SelectBrush(defaults.markerHatch == -1 ? ui::Brush{ui::Brush::Solid, 0, curve_.fillColor}
                                                      : ui::Brush{ui::Brush::Hatched, defaults.markerHatch, curve_.fillColor});
        switch (curve_.drawMode) {
        case CURVE_BARS:
            DrawBars(dc);
            break;
        case CURVE_LINE:
            DrawLines(dc);
            if (markThreePoints_) DrawMarkers(dc, false);
            break;
        case CURVE_LINE_AND_MARKERS:
        case CURVE_MARKERS:
            if (curve_.drawMode == CURVE_LINE_AND_MARKERS) DrawLines(dc);
            // Marker outlines use a thin solid pen, so a wide or dashed line style does not
            // distort the shapes.
            dc.SelectPen({ui::PS_SOLID, 1, curve_.lineColor});
            DrawMarkers(dc, false);
            DrawMarkers(dc, true);
            break;
        default:
            break;
        }
        if (!labels_.empty() && labels_.size() == x_.size()) DrawPointLabels(dc);
        dc.SelectPen(previousPen);
        dc.SelectBrush(previousBrush);
    }
    // Drawn after the curve itself and therefore on top of it; a hidden linked curve is skipped
    // along with everything its own Draw would add.
    if (linked_ && linked_->curve_.visible != 0) linked_->Draw(dc);
    if (line_) line_->Draw(dc);
}

// Writes from the source columns rather than x_ and y_, so points a logarithmic axis cannot show
// are exported too, and values are in display units, not logarithms.
void CGraphCurveView::WriteText(std::wostream& out) const {
    if (curve_.IsEmpty(true)) return;
    // The flag governs only this curve's own block; the linked curve is still asked and decides by
    // its own flag.
    if (curve_.exportFlag != 0) {
        CStreamTextWriter text(out);
        text.Text(curve_.GetTitleText().Str());
        text.Put(L'\n');
        text.Text(xAxis_.GetAxis().GetTitleText(true).Str());
        text.Put(L'\t');
        text.Text(yAxis_.GetAxis().GetTitleText(true).Str());
        text.Put(L'\n');
        std::size_t count = 0;
        if (xData_ && yData_) count = std::min(xData_->GetValues().size(), yData_->GetValues().size());
        const CReportGraphAxis::SDisplay xDisplay = xAxis_.GetAxis().GetDisplay(), yDisplay = yAxis_.GetAxis().GetDisplay();
        for (std::size_t i = 0; i < count; ++i) {
            text.Number(xDisplay(xData_->GetValues()[i]));
            text.Put(L'\t');
            text.Number(yDisplay(yData_->GetValues()[i]));
            text.Put(L'\n');
        }
    }
    if (linked_) linked_->WriteText(out);
}

bool CGraphCurveView::IsTitleEmpty() const { return curve_.GetTitleText().IsEmpty(); }

// Line width and fill colour do not take part, so curves that differ only in those count as the
// same.
bool CGraphCurveView::HasSameStyle(const CGraphCurveView& other) const {
    const CReportGraphCurve& a = curve_;
    const CReportGraphCurve& b = other.curve_;
    return a.GetTitleText().Str() == b.GetTitleText().Str() && a.drawMode == b.drawMode && a.penStyle == b.penStyle &&
           a.lineColor == b.lineColor && a.markerShape == b.markerShape;
}

// Has to run before DrawLegendEntry, which relies on the sizes stored here and draws nothing while
// the text height is 0.
void CGraphCurveView::MeasureLegendEntry(ui::DC& dc, bool* titleChanged, bool* sizeChanged) {
    const CStr title = curve_.GetTitleText();
    if (title.IsEmpty()) {
        textHeight_ = entryWidth_ = sampleWidth_ = 0;
    } else {
        const ui::Size text = dc.GetTextExtent(title.Str());
        sampleWidth_ = dc.GetTextExtent(u"XXXX").cx;
        textHeight_ = text.cy;
        // One sample width comes before the title and half of one after it: a sample width of 40
        // and a title of 100 give 160.
        entryWidth_ = text.cx + 3 * sampleWidth_ / 2;
        if (titleChanged != nullptr) *titleChanged = true;
        if (sizeChanged != nullptr) *sizeChanged = true;
    }
    entryHeight_ = textHeight_;
    totalWidth_ = entryWidth_;
    if (linked_) {
        linked_->MeasureLegendEntry(dc, titleChanged, sizeChanged);
        // The linked view has already added its own chain to its total, so a single addition
        // covers all that follow.
        if (!linked_->IsTitleEmpty()) totalWidth_ += linked_->totalWidth_;
    }
}

void CGraphCurveView::DrawLegendEntry(ui::DC& dc, int left, int top) const {
    if (textHeight_ == 0) return;
    const int h = textHeight_;
    const int s = sampleWidth_;
    const CStr title = curve_.GetTitleText();
    const unsigned long previousColor = dc.GetTextColor();
    dc.SetTextColor(curve_.drawMode == CURVE_BARS ? curve_.fillColor : curve_.lineColor);
    dc.TextOut(left + s, top, title.Str());
    dc.SetTextColor(previousColor);

    const ui::Pen previousPen = dc.GetPen();
    const ui::Brush previousBrush = dc.GetBrush();
    if (curve_.drawMode == CURVE_BARS) {
        SCurveStyleDefaults defaults;
        GetCurveStyleDefaults(defaults);
        dc.SelectPen({ui::PS_SOLID, 1, curve_.fillColor});
        dc.SelectBrush(defaults.markerHatch == -1 ? ui::Brush{ui::Brush::Solid, 0, curve_.fillColor}
                                                  : ui::Brush{ui::Brush::Hatched, defaults.markerHatch, curve_.fillColor});
        // The sample fills three quarters of the sample width, and the remaining quarter separates
        // it from the title. With a width of 40 the sample takes 30 pixels and the title starts at
        // 40.
        dc.Rectangle({left, top + h / 8, left + 3 * s / 4, top + 7 * h / 8});
    }
    if (curve_.drawMode == CURVE_LINE || curve_.drawMode == CURVE_LINE_AND_MARKERS) {
        dc.SelectPen({curve_.penStyle, PenWidth(dc), curve_.lineColor});
        dc.MoveTo(left, top + h / 2);
        dc.LineTo(left + 3 * s / 4, top + h / 2);
    }
    if (curve_.drawMode == CURVE_MARKERS || curve_.drawMode == CURVE_LINE_AND_MARKERS ||
        (curve_.drawMode == CURVE_LINE && markThreePoints_)) {
        const int size = dc.GetTextExtent(u"A").cx / 2;
        dc.SelectPen({ui::PS_SOLID, 1, curve_.lineColor});
        dc.SelectBrush(curve_.markerVariant != 0 ? ui::Brush{ui::Brush::Null, 0, 0}
                                                 : ui::Brush{ui::Brush::Solid, 0, curve_.lineColor});
        // Centred on the line sample: for a sample width of 40 the marker sits 15 pixels from the
        // left, at half the text height.
        MarkerShape(markThreePoints_ ? markerOverride_ : curve_.markerShape, size, size)
            .Draw(dc, (2 * left + 3 * s / 4) / 2, top + h / 2);
    }
    dc.SelectPen(previousPen);
    dc.SelectBrush(previousBrush);
    // The linked entry follows directly after the title, and each view places its successor in the
    // same way.
    if (linked_ && !linked_->IsTitleEmpty()) linked_->DrawLegendEntry(dc, left + s + dc.GetTextExtent(title.Str()).cx, top);
}
