// Pictures of a Freundlich and a Temkin report as their parts build them: the results and point
// tables, the linear-form plot with its line and the isotherm plot with the model, drawn by the
// graph renderer's views into "screenshots/FreundlichReport.png" and "TemkinReport.png" beside
// the test folder.
#include "foundation/CStr.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/ReportStyle.h"
#include "report/windows/graph/CGraphAxisView.h"
#include "report/windows/graph/CGraphCurveView.h"
#include "report/windows/graph/CGraphLineView.h"
#include "report/windows/graph/CGraphTitleView.h"
#include "report/windows/graph/GraphLayout.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The data range of the graph's curves (and their companions) on one axis slot.
void FTShotDataRange(const CReportGraphData& graph, bool x, double& low, double& high) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const auto& curve : graph.GetCurves()) {
        for (const CReportGraphCurve* c = curve.get(); c; c = c->linked.get()) {
            const auto data = x ? c->GetXData() : c->GetYData();
            if (!data) continue;
            for (double v : data->GetValues()) low = std::min(low, v), high = std::max(high, v);
        }
    }
    if (low > high) low = 0.0, high = 1.0;
}

void FTShotDrawGraph(ui::DC& dc, CReportGraphData& graph, const ui::Rect& area, int& clientWidth) {
    CGraphAxisView xView(*graph.FindAxis(1)), yView(*graph.FindAxis(2));
    double low = 0.0, high = 0.0;
    FTShotDataRange(graph, true, low, high);
    xView.SetAutoRange(low, high);
    FTShotDataRange(graph, false, low, high);
    yView.SetAutoRange(std::min(0.0, low), high);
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
    xView.DrawGrid(dc);
    yView.DrawGrid(dc);
    for (CGraphCurveView* view : curvePointers) view->Draw(dc);
    for (CGraphLineView* view : linePointers) view->Draw(dc);
    xView.DrawFull(dc);
    yView.DrawFull(dc);
    title.Draw(dc, layout.extraTopMargin);
}

// A table item as lines of text, its columns side by side.
int FTShotDrawTable(ui::DC& dc, const CReportTableData& table, int left, int top, int columnWidth) {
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
    return y;
}

// The kind's table part (results, then points) and its two plots on one picture.
void FTShotPicture(CReportType& kind, GADList& list, const char* file) {
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    auto* points = dynamic_cast<CReportTableData*>(kind.MakeReportPart(0, model, *page, list, nullptr));
    ASSERT_NE(points, nullptr);
    const CReportTableData* results = nullptr;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (it->get() != points && !results) results = dynamic_cast<const CReportTableData*>(it->get());
    ASSERT_NE(results, nullptr);
    auto* linear = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(1, model, *page, list, points));
    auto* isotherm = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(2, model, *page, list, linear));
    ASSERT_NE(linear, nullptr);
    ASSERT_NE(isotherm, nullptr);
    ui::Bitmap bitmap(1100, 860);
    {
        ui::DC dc(bitmap);
        dc.FillSolidRect({0, 0, 1100, 860}, ui::Rgb(255, 255, 255));
        dc.SetTextColor(ui::Rgb(20, 20, 20));
        FTShotDrawTable(dc, *results, 20, 10, 300);
        FTShotDrawTable(dc, *points, 460, 10, 160);
        int width = 0;
        FTShotDrawGraph(dc, *linear, {10, 330, 545, 850}, width);
        FTShotDrawGraph(dc, *isotherm, {555, 330, 1090, 850}, width);
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / file).string()));
    int inked = 0;
    for (int x = 60; x < 1090; x += 7)
        for (int y = 400; y < 800; y += 7) inked += bitmap.GetPixel(x, y) != ui::Rgb(255, 255, 255);
    EXPECT_GT(inked, 100);
}

TEST(FreundlichTemkinScreenshotTest, ReportPartsAsPictures) {
    ScopedReportStyle style;
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SetCurrent(34);
    GetUnitSelectionGasAdsorbed()->SetCurrent(27);
    FTSample sample;
    const double ps[] = {1.0, 3.0, 8.0, 20.0, 45.0, 90.0, 160.0, 260.0, 400.0, 600.0, 760.0};
    {
        // An activated carbon: K 12, n 2.8, with a little scatter.
        std::vector<std::pair<double, double>> rows;
        for (std::size_t k = 0; k < std::size(ps); ++k)
            rows.emplace_back(ps[k], 12.0 * std::pow(ps[k], 1.0 / 2.8) * (1.0 + 0.015 * std::sin(3.0 * k)));
        sample.SetAbsoluteRows(rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        sample.freundlich->m_fIsothermPlot = 1;
        ASSERT_TRUE(sample.freundlich->DoPlotReport(list, 1));
        FTShotPicture(*sample.freundlich, list, "FreundlichReport.png");
    }
    {
        // A zeolite: V = 18 ln P + 35.
        std::vector<std::pair<double, double>> rows;
        for (std::size_t k = 0; k < std::size(ps); ++k)
            rows.emplace_back(ps[k], (18.0 * std::log(ps[k]) + 35.0) * (1.0 + 0.01 * std::cos(2.0 * k)));
        sample.SetAbsoluteRows(rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        sample.temkin->m_fIsothermPlot = 1;
        ASSERT_TRUE(sample.temkin->DoPlotReport(list, 1));
        FTShotPicture(*sample.temkin, list, "TemkinReport.png");
    }
}

} // namespace
