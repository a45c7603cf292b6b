// An MP-method report in the real report frame: one page with the tabular report and the dV/dr
// pore-volume plot overlaid with the cumulative pore volume on a second axis, grabbed as
// "screenshots/MPReport.png".
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <cmath>

namespace {

class MPScreenshotTest : public ReportFrameFixture {};

TEST_F(MPScreenshotTest, TheReportInItsFrame) {
    MPSummaryReset summary;
    MPSample sample(u"/data/carbon 5A.SMP");
    // Micropores filling up to about 5 A (t-plot slope 100), the outer surface (slope 20) after.
    std::vector<std::pair<double, double>> rows;
    for (int k = 0; k < 45; ++k) {
        const double x = std::exp(std::log(1e-3) + (std::log(0.7) - std::log(1e-3)) * k / 44.0);
        const double t = sample.mp->GetThicknessCurve().Thickness(x);
        rows.emplace_back(x, 20.0 * t + 80.0 * (t - 0.5 * std::log1p(std::exp((t - 5.0) / 0.5)) + 0.5 * std::log1p(std::exp(-10.0))));
    }
    sample.SetRelativeRows(rows);
    CMPMethodReportType& kind = *sample.mp;
    kind.m_reportFlags = {1, 0, 1, 0, 0, 0};
    kind.m_columns.SetColumn(5, MP_COL_CUMULATIVE_AREA);
    kind.m_plotData[1].SetOverlay(MP_OVL_CUMULATIVE_VOLUME);
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    ASSERT_EQ(kind.GetPartCount(), 2);

    auto model = MakeReportModel(CStr(u"Sample 14: activated carbon"));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    page->AddHeaderItem()->SetIdentityLines(CStr(u"Sample 14: activated carbon"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
    CReportDataItemBase* last = nullptr;
    for (int part = 0; part < 2; ++part) last = kind.MakeReportPart(part, *model, *page, list, last);
    CReportModelFrame* frame = Show(model, 1000, 2100);
    ASSERT_NE(frame, nullptr);
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    int graphs = 0;
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) {
            ++graphs;
            ASSERT_NE(g->GetGraph(), nullptr);
            ASSERT_EQ(g->GetGraph()->GetCurves().size(), 2u);  // dV/dr and the cumulative overlay
            EXPECT_EQ(g->GetGraph()->GetCurve(1)->GetSlot(CURVE_SLOT_Y).axisId, 3);
        }
    EXPECT_EQ(graphs, 1);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "MPReport.png").string()));
}

} // namespace
