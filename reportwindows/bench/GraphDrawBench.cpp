// Drawing a 200,000-point line and a 2,000-point smooth curve into a 1000 x 700 bitmap through
// the curve view, against one ui::DC polyline through the same pixels in the same run. The
// "ratio" counters are the figures to watch (target: within 3).

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Times the curve view and a bare polyline one after the other in each pass, so a change in the
// machine's load tends to touch both. points must be at least 2, since the x step divides by
// points - 1.
void Run(benchmark::State& state, std::size_t points, bool smooth) {
    ScopedReportStyle style;
    CReportGraphAxis x(AXIS_BOTTOM, 1), y(AXIS_LEFT, 2);
    x.SetScale(true, false, false, 0, 1);
    // The data stay within -1 and 1, so this range leaves a margin above and below the curve.
    y.SetScale(true, false, false, -1.2, 1.2);
    CGraphAxisView xView(x), yView(y);
    xView.SetTicks(0.2, 0.05, 0, 1);
    yView.SetTicks(0.5, 0.1, -1.2, 1.2);
    // Both axis views and the curve view get the same corners, those of the 1000 by 700 bitmap, so
    // pixels worked out from the axis views lie where the curve is drawn.
    xView.SetRect(0, 699, 999, 0, true);
    yView.SetRect(0, 699, 999, 0, true);
    std::vector<double> xs(points), ys(points);
    for (std::size_t i = 0; i < points; ++i) {
        xs[i] = static_cast<double>(i) / static_cast<double>(points - 1);
        ys[i] = std::sin(xs[i] * 40) * std::cos(xs[i] * 7);
    }
    CReportGraphCurve curve(CTableCellText(CStr(u"bench"), {}));
    auto xColumn = CDataSetColumn::Create();
    auto yColumn = CDataSetColumn::Create();
    xColumn->AssignValues(xs);
    yColumn->AssignValues(ys);
    curve.SetSlotData(CURVE_SLOT_X, xColumn, 1);
    curve.SetSlotData(CURVE_SLOT_Y, yColumn, 2);
    curve.drawMode = CURVE_LINE;
    curve.split = smooth ? 1 : 0;
    curve.useStyleLineWidth = 0;
    // The same width as the baseline's pen, so neither side has the thicker line to draw.
    curve.lineWidth = 1;
    CGraphCurveView view(curve, xView, yView);
    view.SetPlotRect(0, 699, 999, 0);
    // The baseline's pixels: the points themselves, or one vertex per column for the smooth curve.
    std::vector<ui::Point> pixels;
    if (smooth) {
        for (int c = 0; c < 1000; ++c) {
            // Column 0 gives 0 and column 999 gives exactly 1. The function itself is evaluated
            // here, not the 2,000 samples.
            const double v = c / 999.0;
            pixels.push_back({c, yView.DataToPixel(std::sin(v * 40) * std::cos(v * 7))});
        }
    } else {
        // With 200,000 points on 1000 columns, about 200 fall on each; the baseline keeps them
        // all.
        for (std::size_t i = 0; i < points; ++i) pixels.push_back({xView.DataToPixel(xs[i]), yView.DataToPixel(ys[i])});
    }
    ui::Bitmap bitmap(1000, 700);
    ui::DC dc(bitmap);
    dc.SelectPen({ui::PS_SOLID, 1, 0});
    using Clock = std::chrono::steady_clock;
    Clock::duration viewTime{}, baseTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Both halves draw into the same bitmap, which is not cleared between passes.
        view.Draw(dc);
        const auto t1 = Clock::now();
        dc.Polyline(pixels.data(), static_cast<int>(pixels.size()));
        const auto t2 = Clock::now();
        viewTime += t1 - t0;
        baseTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["view_ms"] = std::chrono::duration<double, std::milli>(viewTime).count() / iterations;
    state.counters["polyline_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    // Taken from the summed times, so the pass count cancels out.
    state.counters["ratio"] = std::chrono::duration<double>(viewTime).count() / std::chrono::duration<double>(baseTime).count();
}

void BM_Line200000(benchmark::State& state) { Run(state, 200000, false); }
void BM_Smooth2000(benchmark::State& state) { Run(state, 2000, true); }
BENCHMARK(BM_Line200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Smooth2000)->Unit(benchmark::kMillisecond);

} // namespace
