// The difference-hysteresis report of a synthetic scanning sample in the real report frame: the
// density map and the scan distributions on one page, grabbed as
// "screenshots/DiffHysteresisReport.png".
#include "reporttypes/mesopore/hysteresis/tests/DiffHysteresisTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

namespace {

// ReportFrameFixture supplies the report window. The DiffHysteresisSample constructor has already
// written and added the kernel model, so the test body still has to supply the scan rows.
class DiffHysteresisScreenshotTest : public ReportFrameFixture, public dhtest::DiffHysteresisSample {};

TEST_F(DiffHysteresisScreenshotTest, DensityMapAndScanCurves) {
    // Scans() puts the rows and the two branch counts into the sample before Fill builds the list
    // that the report is plotted from.
    Scans();
    GADList list;
    data.Fill(list);
    CDiffHysteresisReport& kind = *data.kind;
    // With the summary and the difference graph off, two parts remain, and the assertion below
    // pins that count for the loop that builds parts 0 and 1.
    kind.m_showSummary = false;
    kind.m_showDifferenceGraph = false;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    ASSERT_EQ(kind.GetPartCount(), 2);

    auto model = MakeReportModel(CStr(u"Sample 7: silica scans"));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    page->AddHeaderItem()->SetIdentityLines(CStr(u"Sample 7: silica scans"), CStr(u"Operator: lab"), 0, 0, CStr(u"Port 1"));
    CReportDataItemBase* last = nullptr;
    for (int part = 0; part < 2; ++part) last = kind.MakeReportPart(part, *model, *page, list, last);
    CReportModelFrame* frame = Show(model, 1000, 2100);
    ASSERT_NE(frame, nullptr);
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    int graphs = 0;
    // The cast picks out graph windows, so the page's header item does not add to the count.
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (dynamic_cast<CReportGraphWin*>(w.get())) ++graphs;
    EXPECT_EQ(graphs, 2);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "DiffHysteresisReport.png").string()));
}

} // namespace
