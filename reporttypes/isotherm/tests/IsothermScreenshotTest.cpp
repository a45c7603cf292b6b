// An isotherm report's linear plot (adsorption and desorption of a sample with one overlay) in
// the real report frame, with its legend and the toolbar, as "screenshots/IsothermReport.png".
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <vector>

namespace {

// A sample's isotherm: a type IV shape with a hysteresis loop, scaled.
std::vector<std::pair<double, double>> IsoShotBranch(const std::vector<double>& pressures, double scale, bool up) {
    std::vector<std::pair<double, double>> rows;
    for (double x : pressures) {
        const double loop = up ? 0.0 : 25.0 * x * (1.0 - x) * (x > 0.4 ? 1.0 : 0.0);
        rows.emplace_back(x, scale * (95.0 * 48.0 * x / ((94.0 * x + 1.0) * (1.0 - 0.9 * x))) / 48.0 + loop);
    }
    return rows;
}

class IsothermScreenshotTest : public ReportFrameFixture {};

TEST_F(IsothermScreenshotTest, LinearPlotWithOverlayInTheReportFrame) {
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
    const auto model = KindReport(kind, list, CStr(u"Sample 7: alumina"));
    ASSERT_EQ(model->GetPageCount(), 1u);
    CReportModelFrame* frame = Show(model, 1000, 820);
    ASSERT_NE(frame, nullptr);
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    CReportGraphWin* graph = nullptr;
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) graph = g;
    ASSERT_NE(graph, nullptr);
    // With overlays every data set is one adsorption curve with its desorption linked to it.
    ASSERT_EQ(graph->GetGraph()->GetCurves().size(), 2u);
    ASSERT_NE(graph->GetGraph()->GetCurve(1)->linked, nullptr);
    ASSERT_TRUE(graph->GetItemWnd().IsWindowVisible());
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "IsothermReport.png").string()));
}

} // namespace
