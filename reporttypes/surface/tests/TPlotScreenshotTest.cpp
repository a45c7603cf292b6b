// A picture of a t-plot report as its parts build it: the results, the thickness-equation
// section and the points table, and the graph with the fitted line and one overlay sample,
// drawn into "screenshots/TPlotReport.png" beside the test folder.
#include "platform/sys/ProgramFolder.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportStyle.h"
#include "reporttypes/surface/tests/ReportShotSupport.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// A microporous sample on Harkins-Jura thicknesses: q = a + b t, a little noise by rank.
std::vector<std::pair<double, double>> TPlotShotRows(double intercept, double slope) {
    std::vector<std::pair<double, double>> rows;
    int k = 0;
    for (double x : {0.02, 0.05, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.6, 0.7}) {
        const double t = std::pow(13.99 / (0.034 - std::log10(x)), 0.5);
        rows.emplace_back(x, (intercept + slope * t) * (1.0 + 0.004 * ((k++ % 3) - 1)));
    }
    return rows;
}

TEST(TPlotScreenshotTest, ReportPartsAsAPicture) {
    ScopedReportStyle style;
    TPlotSample sample(false, false, u"/data/zeolite.SMP");
    TPlotSample overlay(false, false, u"/data/carbon.SMP");
    sample.SetRelativeRows(TPlotShotRows(80.0, 25.0));
    overlay.SetRelativeRows(TPlotShotRows(40.0, 15.0));
    CTPlotReportType& kind = *sample.tplot;
    kind.m_TotalAreaSource = EnteredArea;
    kind.m_EnteredArea = DSurfaceArea(650.0);
    kind.m_PlotData.SetFlag(ePlotOverlays, true);
    overlay.tplot->range = kind.range;
    GADList list;
    list.Append(sample.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    ASSERT_EQ(kind.GetCalc(0).m_Status, CTPlotCalc::Fitted);
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"t-Plot");
    CReportDataItemBase* end = kind.MakeReportPart(0, model, *page, list, nullptr);
    ASSERT_NE(end, nullptr);
    auto* points = dynamic_cast<CReportTableData*>(end->GetAnchor());
    ASSERT_NE(points, nullptr);
    auto* equation = dynamic_cast<CReportTableData*>(points->GetAnchor());
    ASSERT_NE(equation, nullptr);
    auto* results = dynamic_cast<CReportTableData*>(equation->GetAnchor());
    ASSERT_NE(results, nullptr);
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(1, model, *page, list, end));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);

    ui::Bitmap bitmap(1100, 900);
    {
        ui::DC dc(bitmap);
        dc.FillSolidRect({0, 0, 1100, 900}, ui::Rgb(255, 255, 255));
        dc.SetTextColor(ui::Rgb(20, 20, 20));
        const int below = ReportShotDrawTable(dc, *results, 20, 10, 260);
        ReportShotDrawTable(dc, *equation, 20, below + 10, 500);
        ReportShotDrawTable(dc, *points, 560, 10, 130);
        int width = 0;
        ReportShotDrawGraph(dc, *graph, {10, 380, 1090, 890}, width);
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "TPlotReport.png").string()));
    int inked = 0;
    for (int x = 60; x < 1090; x += 7)
        for (int y = 420; y < 860; y += 7) inked += bitmap.GetPixel(x, y) != ui::Rgb(255, 255, 255);
    EXPECT_GT(inked, 100);
}

} // namespace
