// A Horvath-Kawazoe report in the real report frame: one page with the tabular part and the
// cumulative plot twice, overlaid with the first data set under the cylinder and under the
// sphere model, grabbed as "screenshots/HKReport.png".
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/micropore/tests/HKReferenceData.inc"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

namespace {

class HKScreenshotTest : public ReportFrameFixture {};

TEST_F(HKScreenshotTest, TheReportInItsFrame) {
    HKSample sample(u"/data/carbon 5A.SMP");
    // Reuses the nitrogen slit isotherm of the reference test, so the picture shows a realistic
    // curve.
    sample.SetRows(hkref::kSlitN2FitX, hkref::kSlitN2FitQ, std::size(hkref::kSlitN2FitX));
    CHKReportType& kind = *sample.hk;
    kind.range.upperLimit = 0.22;
    const int codes[6] = {1, 3, 4, 5, 6, 0};
    for (int c = 0; c < 6; ++c) kind.m_columns.SetColumn(c, codes[c]);
    kind.m_plots[0].SetOverlay(HK_OVL_CYLINDER_MODEL);
    // The second plot shows another quantity after a reset, so it has to be switched for both
    // plots to show the cumulative curve.
    kind.m_plots[1].Quantity = HK_OVL_CUMULATIVE;
    kind.m_plots[1].SetOverlay(HK_OVL_SPHERE_MODEL);
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    // One tabular part and two plots; the loop below relies on this number.
    ASSERT_EQ(kind.GetPartCount(), 3);

    auto model = MakeReportModel(CStr(u"Sample 12: activated carbon"));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    page->AddHeaderItem()->SetIdentityLines(CStr(u"Sample 12: activated carbon"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 2"));
    CReportDataItemBase* last = nullptr;
    // Each call receives the item that the previous one returned, so the parts must be made in
    // ascending order.
    for (int part = 0; part < 3; ++part) last = kind.MakeReportPart(part, *model, *page, list, last);
    CReportModelFrame* frame = Show(model, 1000, 2100);
    ASSERT_NE(frame, nullptr);
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    // Lets the queued window work finish before the item windows are counted and the frame is
    // grabbed.
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    int graphs = 0;
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) {
            ++graphs;
            ASSERT_NE(g->GetGraph(), nullptr);
            EXPECT_EQ(g->GetGraph()->GetCurves().size(), 2u);  // the sample and one model
        }
    // The checks inside the loop would pass unnoticed if no graph window were found, so the number
    // of graphs is checked as well.
    EXPECT_EQ(graphs, 2);
    // The picture is for viewing; the test itself only requires that the grab succeeds.
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "HKReport.png").string()));
}

} // namespace
