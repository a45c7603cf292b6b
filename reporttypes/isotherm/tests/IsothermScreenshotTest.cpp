// A picture of an isotherm report's linear plot (adsorption and desorption of a sample with one
// overlay), drawn by the graph renderer's views into "screenshots/IsothermReport.png" beside the
// test folder.
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportStyle.h"
#include "report/windows/graph/CGraphAxisView.h"
#include "report/windows/graph/CGraphCurveView.h"
#include "report/windows/graph/CGraphTitleView.h"
#include "report/windows/graph/GraphLayout.h"
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace {

void IsoShotDataRange(const CReportGraphData& graph, bool x, double& low, double& high) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const auto& curve : graph.GetCurves())
        for (const CReportGraphCurve* c = curve.get(); c; c = c->linked.get()) {
            const auto data = x ? c->GetXData() : c->GetYData();
            if (!data) continue;
            for (double v : data->GetValues()) low = std::min(low, v), high = std::max(high, v);
        }
    if (low > high) low = 0.0, high = 1.0;
}

// A sample's isotherm: a type IV shape with a hysteresis loop, scaled.
std::vector<std::pair<double, double>> IsoShotBranch(const std::vector<double>& pressures, double scale, bool up) {
    std::vector<std::pair<double, double>> rows;
    for (double x : pressures) {
        const double loop = up ? 0.0 : 25.0 * x * (1.0 - x) * (x > 0.4 ? 1.0 : 0.0);
        rows.emplace_back(x, scale * (95.0 * 48.0 * x / ((94.0 * x + 1.0) * (1.0 - 0.9 * x))) / 48.0 + loop);
    }
    return rows;
}

TEST(IsothermScreenshotTest, LinearPlotWithOverlayAsAPicture) {
    ScopedReportStyle style;
    const std::vector<double> up{0.01, 0.03, 0.06, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95};
    const std::vector<double> down{0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};
    IsothermSample sample(false, u"/data/alumina.SMP");
    IsothermSample overlay(false, u"/data/silica.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(IsoShotBranch(up, 60.0, true), IsoShotBranch(down, 60.0, false)));
    list.Append(overlay.MakeDataSet(IsoShotBranch(up, 40.0, true), IsoShotBranch(down, 40.0, false)));
    CIsothermReportType& kind = *sample.isotherm;
    kind.partFlags = {0, 1, 0, 0, 0, 0};
    kind.linearPlot.flags[ePlotOverlays] = 1;
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"Isotherm");
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(0, model, *page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    // With overlays every data set is one adsorption curve with its desorption linked to it.
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    ASSERT_NE(graph->GetCurve(1)->linked, nullptr);

    ui::Bitmap bitmap(900, 640);
    {
        ui::DC dc(bitmap);
        dc.FillSolidRect({0, 0, 900, 640}, ui::Rgb(255, 255, 255));
        CGraphAxisView xView(*graph->FindAxis(1)), yView(*graph->FindAxis(2));
        double low = 0.0, high = 0.0;
        IsoShotDataRange(*graph, true, low, high);
        xView.SetAutoRange(std::min(0.0, low), high);
        IsoShotDataRange(*graph, false, low, high);
        yView.SetAutoRange(std::min(0.0, low), high);
        std::vector<std::unique_ptr<CGraphCurveView>> curves;
        std::vector<CGraphCurveView*> pointers;
        for (const auto& curve : graph->GetCurves()) {
            curves.push_back(std::make_unique<CGraphCurveView>(*curve, xView, yView));
            pointers.push_back(curves.back().get());
        }
        const ui::Rect area{10, 10, 890, 630};
        // The title view keeps the width by reference: it must outlive the drawing.
        int width = area.right - area.left;
        CGraphTitleView title(*graph->GetTitleItem(), *graph->GetSubtitleItem(), width);
        SGraphLayoutViews views;
        views.axes = {&xView, &yView};
        views.curves = pointers;
        views.title = &title;
        const SGraphLayout layout = LayoutGraph(&dc, area, views);
        xView.DrawGrid(dc);
        yView.DrawGrid(dc);
        for (CGraphCurveView* view : pointers) view->Draw(dc);
        xView.DrawFull(dc);
        yView.DrawFull(dc);
        title.Draw(dc, layout.extraTopMargin);
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "IsothermReport.png").string()));
    int inked = 0;
    for (int x = 80; x < 880; x += 7)
        for (int y = 60; y < 580; y += 7) inked += bitmap.GetPixel(x, y) != ui::Rgb(255, 255, 255);
    EXPECT_GT(inked, 100);
}

} // namespace
