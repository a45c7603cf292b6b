// The alpha-s and f-plot reports in the real report frame, each page grabbed: the alpha-s tables
// ("screenshots/AlphaSReportTables.png") and plot with the fitted lines of the sample and one
// overlay ("screenshots/AlphaSReport.png"), the f-plot table ("screenshots/FPlotReportTable.png")
// and graph ("screenshots/FPlotReport.png").
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <iterator>
#include <string>

namespace {

class AlphaSFPlotScreenshotTest : public ReportFrameFixture {
protected:
    // Page `index` of the frame's report showing, grabbed as `name`; the graph window of the
    // page when it has one.
    const CReportGraphData* Grab(CReportModelFrame* frame, const std::shared_ptr<CReportModel>& model, int index,
                                 const std::string& name) {
        auto page = model->PagesBegin();
        std::advance(page, index);
        frame->GetView()->ShowPage(page->get());
        ui::test::ProcessPending();
        const CReportGraphData* data = nullptr;
        if (CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter())
            for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
                if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) data = g->GetGraph();
        EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / name).string()));
        return data;
    }
};

// The reference sample and a second one with half its micropore filling.
void AlphaSShotSamples(AlphaSSample& sample, AlphaSSample& overlay) {
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    overlay.SetReferenceCurves();
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < std::size(alphasref::kPressures); ++k)
        rows.emplace_back(alphasref::kPressures[k], 0.6 * alphasref::kQuantities[k]);
    overlay.SetRelativeRows(rows);
    sample.alphas->m_ReferenceName = u"Reference curve: non-porous silica";
}

TEST_F(AlphaSFPlotScreenshotTest, AlphaSReportInItsFrame) {
    AlphaSSample sample(u"/data/zeolite.SMP");
    AlphaSSample overlay(u"/data/carbon.SMP");
    AlphaSShotSamples(sample, overlay);
    CAlphaSReportType& kind = *sample.alphas;
    kind.m_AlphaSPlotOptions.SetFlag(ePlotOverlays, true);
    GADList list;
    list.Append(sample.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    const auto model = KindReport(kind, list, CStr(u"Sample 5: zeolite"));
    ASSERT_EQ(model->GetPageCount(), 2u);
    CReportModelFrame* frame = Show(model, 1000, 900);
    ASSERT_NE(frame, nullptr);
    Grab(frame, model, 0, "AlphaSReportTables.png");
    const CReportGraphData* graph = Grab(frame, model, 1, "AlphaSReport.png");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_NE(graph->GetCurve(0)->fitLine, nullptr);
    EXPECT_NE(graph->GetCurve(1)->fitLine, nullptr);
}

TEST_F(AlphaSFPlotScreenshotTest, FPlotReportInItsFrame) {
    AlphaSSample sample(u"/data/zeolite.SMP");
    AlphaSSample overlay(u"/data/carbon.SMP");
    AlphaSShotSamples(sample, overlay);
    CFPlotReportType& kind = *sample.fplot;
    kind.m_PlotOptions.SetFlag(ePlotOverlays, true);
    GADList list;
    list.Append(sample.MakeDataSet());
    list.Append(overlay.MakeDataSet());
    const auto model = KindReport(kind, list, CStr(u"Sample 5: zeolite"));
    ASSERT_EQ(model->GetPageCount(), 2u);
    CReportModelFrame* frame = Show(model, 1000, 900);
    ASSERT_NE(frame, nullptr);
    Grab(frame, model, 0, "FPlotReportTable.png");
    const CReportGraphData* graph = Grab(frame, model, 1, "FPlotReport.png");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetCurves().size(), 2u);
}

} // namespace
