// A Dubinin report in the real report frame: the Dubinin-Astakhov table (result rows and the six
// columns) and below it the pore-size distribution of the sample with one overlay sample,
// grabbed as "screenshots/DubininReport.png".
#include "reporttypes/micropore/tests/DubininReferenceData.inc"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <cmath>
#include <iterator>

namespace {

class DubininScreenshotTest : public ReportFrameFixture {};

TEST_F(DubininScreenshotTest, AstakhovTableAndDistributionWithAnOverlay) {
    DubininSample sample(u"/data/carbon-a.SMP"), overlay(u"/data/carbon-b.SMP");
    // Every other point from 1e-5 on keeps the table short enough to show the plot below it.
    std::vector<std::pair<double, double>> rows, smaller;
    for (std::size_t i = 10; i < std::size(dubininref::kPressures); i += 2) {
        rows.emplace_back(dubininref::kPressures[i], dubininref::kDANoisyQuantities[i]);
        smaller.emplace_back(dubininref::kPressures[i], 0.7 * std::pow(dubininref::kDAQuantities[i], 1.03));
    }
    sample.SetRelativeRows(rows);
    overlay.SetRelativeRows(smaller);
    CDubininReportType& kind = *sample.dubinin;
    kind.m_reportFlags = {1, 0, 1, 0};
    kind.m_radRange = kind.m_astRange = {dubininref::kLow, dubininref::kHigh};
    overlay.dubinin->m_astRange = kind.m_astRange;
    kind.m_porePlotData.SetFlag(ePlotOverlays, true);
    GADList list;
    list.Append(sample.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    ASSERT_EQ(kind.GetPartCount(), 2);
    auto model = MakeReportModel(CStr(u"Sample 12: activated carbon"));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    CReportHeaderData* header = page->AddHeaderItem();
    header->SetIdentityLines(CStr(u"Sample 12: activated carbon"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
    CReportDataItemBase* table = kind.MakeReportPart(0, *model, *page, list, nullptr);
    ASSERT_NE(table, nullptr);
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(1, *model, *page, list, table));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    CReportModelFrame* frame = Show(model, 1000, 1400);
    ASSERT_NE(frame, nullptr);
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "DubininReport.png").string()));
}

} // namespace
