/*
 * Paints a report graph or a report table straight onto a drawing context, so that a test can
 * capture the picture. ReportShotDrawGraph asks ReportShotDataRange for the extent of the data on
 * each axis, builds views for the axes, curves, fit lines and title, has LayoutGraph place them in
 * the area and then draws them. ReportShotDrawTable is independent of that path and returns the
 * height it reached, so a caller can continue below it. Neither keeps anything between calls.
 */
#pragma once
// Drawing a report page's tables and graphs into a bitmap with the graph renderer's views, for
// the kinds' screenshot tests (the report windows have no graph item window yet).
#include "foundation/CStr.h"
#include "platform/ui/DC.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "report/windows/graph/CGraphAxisView.h"
#include "report/windows/graph/CGraphCurveView.h"
#include "report/windows/graph/CGraphLineView.h"
#include "report/windows/graph/CGraphTitleView.h"
#include "report/windows/graph/GraphLayout.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

// The data range of the graph's curves (and their companions) on one axis slot.
inline void ReportShotDataRange(const CReportGraphData& graph, bool x, double& low, double& high) {
    // Starting at plus and minus infinity lets the first value replace both bounds, and leaves low
    // above high when no curve has data.
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const auto& curve : graph.GetCurves()) {
        // A curve's companions form a chain through linked, so the walk runs to its null end.
        for (const CReportGraphCurve* c = curve.get(); c; c = c->linked.get()) {
            const auto data = x ? c->GetXData() : c->GetYData();
            if (!data) continue;
            for (double v : data->GetValues()) low = std::min(low, v), high = std::max(high, v);
        }
    }
    // No values at all give the range 0 to 1; a single value 5 leaves both bounds at 5.
    if (low > high) low = 0.0, high = 1.0;
}

// The graph must have axes 1 and 2 and both title items, because all four are dereferenced.
inline void ReportShotDrawGraph(ui::DC& dc, CReportGraphData& graph, const ui::Rect& area, int& clientWidth) {
    CGraphAxisView xView(*graph.FindAxis(1)), yView(*graph.FindAxis(2));
    double low = 0.0, high = 0.0;
    ReportShotDataRange(graph, true, low, high);
    xView.SetAutoRange(low, high);
    ReportShotDataRange(graph, false, low, high);
    // The y axis reaches down to zero: data from 5 to 40 gives 0 to 40, while -2 to 40 stays.
    yView.SetAutoRange(std::min(0.0, low), high);
    // These vectors own the views; the pointer vectors beside them only lend them to the layout.
    std::vector<std::unique_ptr<CGraphCurveView>> curves;
    std::vector<CGraphCurveView*> curvePointers;
    std::vector<std::unique_ptr<CGraphLineView>> lines;
    std::vector<CGraphLineView*> linePointers;
    for (const auto& curve : graph.GetCurves()) {
        curves.push_back(std::make_unique<CGraphCurveView>(*curve, xView, yView));
        curvePointers.push_back(curves.back().get());
        if (curve->fitLine) {
            lines.push_back(std::make_unique<CGraphLineView>(*curve->fitLine, xView, yView));
            linePointers.push_back(lines.back().get());
        }
    }
    clientWidth = area.right - area.left;
    CGraphTitleView title(*graph.GetTitleItem(), *graph.GetSubtitleItem(), clientWidth);
    SGraphLayoutViews views;
    views.axes = {&xView, &yView};
    views.curves = curvePointers;
    views.lines = linePointers;
    views.title = &title;
    const SGraphLayout layout = LayoutGraph(&dc, area, views);
    // Drawing follows the layout and goes back to front: grid, curves, fit lines, then the axes
    // over them.
    xView.DrawGrid(dc);
    yView.DrawGrid(dc);
    for (CGraphCurveView* view : curvePointers) view->Draw(dc);
    for (CGraphLineView* view : linePointers) view->Draw(dc);
    xView.DrawFull(dc);
    yView.DrawFull(dc);
    title.Draw(dc, layout.extraTopMargin);
}

// A table item as lines of text, its columns side by side.
inline int ReportShotDrawTable(ui::DC& dc, const CReportTableData& table, int left, int top, int columnWidth) {
    // The longest column sets the row count, so shorter columns are also asked for cells past
    // their end.
    std::size_t rows = 0;
    for (const auto& column : table.GetColumns()) rows = std::max(rows, column->GetColumnDataSet()->GetRowCount());
    int y = top;
    dc.TextOut(left, y, table.GetTitleText().Str());
    y += 20;
    for (std::size_t c = 0; c < table.GetColumnCount(); ++c) {
        const CStr heading = table.GetColumn(c)->GetTitleText(false);
        dc.TextOut(left + static_cast<int>(c) * columnWidth, y, heading.Str());
    }
    y += 20;
    for (std::size_t r = 0; r < rows; ++r, y += 18)
        for (std::size_t c = 0; c < table.GetColumnCount(); ++c)
            dc.TextOut(left + static_cast<int>(c) * columnWidth, y, table.GetColumn(c)->GetCellText(r).Str());
    // With top 10 and three rows this is 10 + 20 + 20 + 3 * 18 = 104.
    return y;
}

