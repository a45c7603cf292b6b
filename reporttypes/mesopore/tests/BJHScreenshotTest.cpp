// A BJH desorption report in the real report frame: the tabular part and the cumulative
// pore-volume plot of the sample and one overlay sample, with dV/dlog(D) on a second Y axis,
// grabbed as "screenshots/BJHReport.png".
#include "BJHReportTestSupport.h"

#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <iterator>

namespace {

class BJHScreenshotTest : public ReportFrameFixture {};

TEST_F(BJHScreenshotTest, TabularPartAndCumulativePlotInTheFrame) {
    BJHSample sample(u"/data/silica.SMP");
    BJHSample overlay(u"/data/alumina.SMP");
    // The overlay: the same pores, 20 % fewer of them.
    std::vector<double> x(std::begin(poreref::kBranchX), std::end(poreref::kBranchX));
    std::vector<double> y(std::begin(poreref::kBranchY), std::end(poreref::kBranchY));
    for (double& q : y) q *= 0.8;
    overlay.SetBranch(x, y, false);
    CBJHDesReportType& kind = *sample.des;
    for (CBJHDesReportType* k : {sample.des.get(), overlay.des.get()}) {
        k->minPoreSize = 17.0;
        k->maxPoreSize = 3000.0;
    }
    kind.reportParts = {1, 1, 0, 0, 0, 0, 0, 0};
    kind.columns.columns = {11, 1, 2, 3, 5, 7};
    kind.plots[0].overlayData = eBJHPlotDVdLogD;
    GADList list;
    list.Append(sample.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    const auto model = KindReport(kind, list, CStr(u"Sample 12: mesoporous silica"));
    ASSERT_EQ(model->GetPageCount(), 2u);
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
    const CReportGraphData* data = graph->GetGraph();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCurves().size(), 2u);
    EXPECT_TRUE(data->HasAxis(3));
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "BJHReport.png").string()));
    // The tabular page as well, beside it.
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "BJHReportTable.png").string()));
}

} // namespace
