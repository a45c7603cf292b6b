/*
 * Paints a block of series as a surface of filled four-cornered cells, and writes the same block
 * out as tab-separated text. Each pair of neighbouring series forms a row of cells, and each pair
 * of neighbouring x values forms one cell in it. Values go from internal to display units, are cut
 * to the axis ranges there, and become pixels last, with the depth axis adding an x and y offset
 * for each series. The block and the three axis views are held by reference, so they must outlive
 * the view.
 */
#include "reportwindows/graph/CSurfaceGraphView.h"

#include "reportwindows/graph/CGraphAxisView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/ReportNumberText.h"

#include "platform/ui/DC.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

// An absent or non-numeric column yields an empty vector, so callers need to check sizes only. The
// empty vector is static because a reference to it is returned.
const std::vector<double>& Values(const std::shared_ptr<CDataSetColumn>& column) {
    static const std::vector<double> none;
    return column && column->IsNumeric() ? column->GetValues() : none;
}

} // namespace

CSurfaceGraphView::CSurfaceGraphView(const CReportSeriesBlock& data, CGraphAxisView& xAxis, CGraphAxisView& valueAxis,
                                     CGraphAxisView& depthAxis)
    : data_(data), xAxis_(xAxis), valueAxis_(valueAxis), depthAxis_(depthAxis) {}

// The order is left, bottom, right, top. Draw does not read these four: it places its corners
// through the axis views.
void CSurfaceGraphView::SetPlotRect(int left, int bottom, int right, int top) {
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
}

void CSurfaceGraphView::Draw(ui::DC& dc) const {
    const std::size_t series = data_.yData.size();
    // A row of cells spans two series, so a single series has nothing to paint.
    if (series < 2) return;
    const std::vector<double>& xs = Values(data_.xData);
    const std::vector<double>& positions = Values(data_.thirdData);
    // Depth positions count only when there is one for each series; otherwise the series stand at
    // 1, 2, 3 and so on.
    const bool withPositions = positions.size() >= series;
    const double xmin = xAxis_.GetMin(), xmax = xAxis_.GetMax();
    const double ymin = valueAxis_.GetMin(), ymax = valueAxis_.GetMax();
    // The pen is set once for all cells while the brush changes with each cell, so both former
    // ones are remembered here and put back at the end.
    const ui::Pen previousPen = dc.SelectPen({ui::PS_SOLID, 1, 0});
    const ui::Brush previousBrush = dc.GetBrush();
    // DataToPixel is given the base-10 logarithm on a logarithmic axis. All clipping and
    // interpolation below happens before this step, in plain display units.
    auto plot = [](const CGraphAxisView& axis, double v) { return axis.IsLinear() ? v : std::log10(v); };
    // Rows are painted back to front, so that a row in front covers what lies behind it.
    struct Row {
        std::size_t m;
        int dx0, dy0, dx1, dy1;
        // How far back the row lies along the depth axis's on-screen direction (right and up).
        int Depth() const { return dx0 + dx1 - dy0 - dy1; }
    };
    std::vector<Row> rows;
    rows.reserve(series - 1);
    for (std::size_t m = 1; m < series; ++m) {
        // Row m joins series m - 1 and m counted from zero, so without positions the first row
        // runs from depth 1 to 2.
        double d0 = static_cast<double>(m), d1 = static_cast<double>(m + 1);
        if (withPositions) {
            d0 = depthAxis_.ToDisplayUnits(positions[m - 1]);
            d1 = depthAxis_.ToDisplayUnits(positions[m]);
            const double lo = depthAxis_.GetMin(), hi = depthAxis_.GetMax();
            // A row is dropped whole when either of its series is outside the depth range, as rows
            // are not cut along the depth. Written as a negated test, it drops a position that is
            // NaN too.
            if (!(d0 >= lo && d0 <= hi && d1 >= lo && d1 <= hi)) continue;
        }
        rows.push_back({m, depthAxis_.DepthOffsetX(d0), depthAxis_.DepthOffsetY(d0), depthAxis_.DepthOffsetX(d1),
                        depthAxis_.DepthOffsetY(d1)});
    }
    // The greatest depth is painted first. With offsets (0, 0), (10, -10) and (20, -20) the first
    // row scores 20 and the second 60, so the second is painted before the first. Rows of equal
    // depth keep the order of the series.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Depth() > b.Depth(); });
    for (const Row& row : rows) {
        const std::size_t m = row.m;
        const int dx0 = row.dx0, dy0 = row.dy0, dx1 = row.dx1, dy1 = row.dy1;
        const std::vector<double>& front = Values(data_.yData[m - 1]);
        const std::vector<double>& back = Values(data_.yData[m]);
        // Columns may differ in length; cells stop at the shortest of the three. With fewer than
        // two common points the loop below does not run.
        const std::size_t n = std::min({xs.size(), front.size(), back.size()});
        for (std::size_t j = 1; j < n; ++j) {
            double x0 = xAxis_.ToDisplayUnits(xs[j - 1]), x1 = xAxis_.ToDisplayUnits(xs[j]);
            double a0 = valueAxis_.ToDisplayUnits(front[j - 1]), a1 = valueAxis_.ToDisplayUnits(front[j]);
            double b0 = valueAxis_.ToDisplayUnits(back[j - 1]), b1 = valueAxis_.ToDisplayUnits(back[j]);
            // A cell with a missing value or end is left out.
            if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(a0 + a1 + b0 + b1)) continue;
            // A cell without width would divide by zero in the interpolation below.
            if (x0 == x1) continue;
            // Descending x values are turned round together with their heights, because the
            // clipping below takes x0 as the left end.
            if (x0 > x1) {
                std::swap(x0, x1);
                std::swap(a0, a1);
                std::swap(b0, b1);
            }
            const double top = std::max({a0, a1, b0, b1}), low = std::min({a0, a1, b0, b1});
            if (!(x1 >= xmin && x0 <= xmax && low <= ymax && top >= ymin)) continue;
            // Ends outside the x range move to it, their heights interpolated along each row.
            const double ox0 = x0, ox1 = x1, oa0 = a0, oa1 = a1, ob0 = b0, ob1 = b1;
            auto along = [&](double from, double to, double x) { return from + (to - from) * (x - ox0) / (ox1 - ox0); };
            if (ox0 < xmin) {
                x0 = xmin;
                a0 = along(oa0, oa1, xmin);
                b0 = along(ob0, ob1, xmin);
            }
            if (ox1 > xmax) {
                x1 = xmax;
                a1 = along(oa0, oa1, xmax);
                b1 = along(ob0, ob1, xmax);
            }
            // Heights beyond the value range are flattened onto its edge, so the cell keeps four
            // corners.
            for (double* h : {&a0, &a1, &b0, &b1}) *h = std::clamp(*h, ymin, ymax);
            const double highest = std::max({a0, a1, b0, b1});
            // The clipped height is scaled to 0 to 255, and a value range without extent gives 0.
            // The colour runs from green through blue to red: 0 gives (0, 255, 0), 128 gives (0,
            // 0, 255) and 255 gives (254, 0, 1).
            const double share = ymax > ymin ? (highest - ymin) * 255 / (ymax - ymin) : 0.0;
            const int g = static_cast<int>(std::clamp(std::trunc(share), 0.0, 255.0));
            const unsigned red = g > 127 ? static_cast<unsigned>(2 * g - 256) : 0u;
            const unsigned green = g < 128 ? static_cast<unsigned>(255 - 2 * g) : 0u;
            const unsigned blue = g > 127 ? static_cast<unsigned>(511 - 2 * g) : static_cast<unsigned>(2 * g);
            dc.SelectBrush({ui::Brush::Solid, 0, ui::Rgb(red, green, blue)});
            const int p0 = xAxis_.DataToPixel(plot(xAxis_, x0)), p1 = xAxis_.DataToPixel(plot(xAxis_, x1));
            // The corners go round the cell, along the front series and back along the one behind;
            // another order would make the outline cross itself.
            const ui::Point corners[] = {
                {p0 + dx0, valueAxis_.DataToPixel(plot(valueAxis_, a0)) + dy0},
                {p1 + dx0, valueAxis_.DataToPixel(plot(valueAxis_, a1)) + dy0},
                {p1 + dx1, valueAxis_.DataToPixel(plot(valueAxis_, b1)) + dy1},
                {p0 + dx1, valueAxis_.DataToPixel(plot(valueAxis_, b0)) + dy1},
            };
            dc.Polygon(corners, 4);
        }
    }
    dc.SelectPen(previousPen);
    dc.SelectBrush(previousBrush);
}

// The x column decides the number of lines, so series values beyond its end are not written. A
// series that is too short or not numeric still gets its tab, which keeps later series in their
// columns. Axis ranges play no part here, and no logarithm is taken.
void CSurfaceGraphView::WriteText(std::wostream& out) const {
    const std::vector<double>& xs = Values(data_.xData);
    CStreamTextWriter text(out);
    const CReportGraphAxis::SDisplay xDisplay = xAxis_.GetAxis().GetDisplay(), valueDisplay = valueAxis_.GetAxis().GetDisplay();
    for (std::size_t j = 0; j < xs.size(); ++j) {
        text.Number(xDisplay(xs[j]));
        for (const auto& column : data_.yData) {
            const std::vector<double>& values = Values(column);
            text.Put(L'\t');
            if (j < values.size()) text.Number(valueDisplay(values[j]));
        }
        text.Put(L'\n');
    }
}
