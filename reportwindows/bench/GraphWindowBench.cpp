// A graph window painting a 100,000-point graph (views rebuilt with rescaling, laid out, drawn)
// into a 1000 x 700 bitmap, against one ui::DC polyline through the points' pixels in the same
// run. The "ratio" counter is the figure to watch (target: within 3).

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/ReportStyle.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Builds the graph once, then has each pass rebuild, lay out and draw it as a window would for a
// paint, without creating an actual window on screen.
void BM_GraphWindow100000(benchmark::State& state) {
    ScopedReportStyle style;
    const std::size_t points = 100000;
    CReportGraphData graph;
    graph.SetTitleText(CTableCellText(CStr(u"Bench"), {}));
    graph.AddAxis(0, 1, CStr(u"x"));
    graph.AddAxis(2, 2, CStr(u"y"));
    std::vector<double> xs(points), ys(points);
    for (std::size_t i = 0; i < points; ++i) {
        // Dividing by points - 1 puts the last x at exactly 1.
        xs[i] = static_cast<double>(i) / static_cast<double>(points - 1);
        ys[i] = std::sin(xs[i] * 40) * std::cos(xs[i] * 7);
    }
    CReportGraphCurve* curve = graph.AddCurve(CStr(u"c"), 1, 2, 0);
    auto xColumn = CDataSetColumn::Create();
    auto yColumn = CDataSetColumn::Create();
    xColumn->AssignValues(xs);
    yColumn->AssignValues(ys);
    // The 1 and 2 here are the numbers given to the x and y axes and to AddCurve above.
    curve->SetSlotData(CURVE_SLOT_X, xColumn, 1);
    curve->SetSlotData(CURVE_SLOT_Y, yColumn, 2);
    curve->split = 0;
    curve->useStyleLineWidth = 0;
    // Matches the width of the baseline's pen.
    curve->lineWidth = 1;
    CReportGraphWin window;
    window.AttachItem(&graph);
    ui::Bitmap bitmap(1000, 700);
    ui::DC dc(bitmap);
    // This layout comes before the loop because the axis views need their place on the plot before
    // they can turn data into pixels.
    window.LayoutFor(dc, {0, 0, 1000, 700});
    // The baseline's pixels: the points on the window's own plot.
    std::vector<ui::Point> pixels;
    // 0 and 2 are the first arguments the axes were added with. The pointers are used just to fill
    // the pixel list, before RebuildViews renews the views.
    const CGraphAxisView* xView = window.FindAxisView(0);
    const CGraphAxisView* yView = window.FindAxisView(2);
    for (std::size_t i = 0; i < points; ++i) pixels.push_back({xView->DataToPixel(xs[i]), yView->DataToPixel(ys[i])});
    // A bitmap of its own, of the same size, keeps the baseline's pen and pixels apart from the
    // window's.
    ui::Bitmap baseBitmap(1000, 700);
    ui::DC baseDc(baseBitmap);
    baseDc.SelectPen({ui::PS_SOLID, 1, 0});
    using Clock = std::chrono::steady_clock;
    Clock::duration windowTime{}, baseTime{}, rebuildTime{}, layoutTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Rebuilding leaves the views without a current layout, so the order rebuild, lay out,
        // draw has to hold.
        window.RebuildViews(true);
        const auto ta = Clock::now();
        window.LayoutFor(dc, {0, 0, 1000, 700});
        const auto tb = Clock::now();
        window.DrawGraph(dc);
        const auto t1 = Clock::now();
        rebuildTime += ta - t0;
        layoutTime += tb - ta;
        // Starts after t1, so windowTime covers just the three window steps.
        baseDc.Polyline(pixels.data(), static_cast<int>(pixels.size()));
        const auto t2 = Clock::now();
        windowTime += t1 - t0;
        baseTime += t2 - t1;
    }
    // Breaks the window's tie to the graph while both still exist.
    window.DetachItem();
    const double iterations = static_cast<double>(state.iterations());
    // This figure includes rebuild_ms and layout_ms; what is left is drawing. With 12 in all, 3
    // for rebuilding and 2 for layout, drawing took 7.
    state.counters["window_ms"] = std::chrono::duration<double, std::milli>(windowTime).count() / iterations;
    state.counters["polyline_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    state.counters["rebuild_ms"] = std::chrono::duration<double, std::milli>(rebuildTime).count() / iterations;
    state.counters["layout_ms"] = std::chrono::duration<double, std::milli>(layoutTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(windowTime).count() / std::chrono::duration<double>(baseTime).count();
}
BENCHMARK(BM_GraphWindow100000)->Unit(benchmark::kMillisecond);

} // namespace
