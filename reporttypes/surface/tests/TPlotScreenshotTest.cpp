// A t-plot report in the real report frame, its graph page showing (the fitted lines of the
// sample and one overlay sample under the toolbar's page tabs), grabbed as
// "screenshots/TPlotReport.png".
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <cmath>
#include <iterator>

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

class TPlotScreenshotTest : public ReportFrameFixture {};

TEST_F(TPlotScreenshotTest, TheReportInItsFrame) {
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
    const auto model = KindReport(kind, list, CStr(u"Sample 5: zeolite"));
    ASSERT_EQ(model->GetPageCount(), 2u);
    ASSERT_EQ(kind.GetCalc(0).m_Status, CTPlotCalc::Fitted);
    CReportModelFrame* frame = Show(model, 1000, 860);
    ASSERT_NE(frame, nullptr);

    auto page = model->PagesBegin();
    std::advance(page, 1);
    frame->GetView()->ShowPage(page->get());
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    CReportGraphWin* graph = nullptr;
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) graph = g;
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->GetItemWnd().IsWindowVisible());
    const CReportGraphData* data = graph->GetGraph();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCurves().size(), 2u);
    EXPECT_NE(data->GetCurve(0)->fitLine, nullptr);  // the sample's fitted line is drawn
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "TPlotReport.png").string()));
}

} // namespace
