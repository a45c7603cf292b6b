// A Langmuir report in the real report frame, its transform plot's page showing with the legend
// under the toolbar's page tabs, grabbed as "screenshots/LangmuirReport.png".
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <iterator>

namespace {

// The sample's file names its data set in the legend (the shared test sample's name is made to
// catch formatting of labels, not for a picture).
class LangmuirShotSample : public LangmuirSample {
public:
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/carbon.SMP"); }
};

class LangmuirScreenshotTest : public ReportFrameFixture {
protected:
    LangmuirShotSample sample_;
    GADList list_;
};

TEST_F(LangmuirScreenshotTest, TheReportInItsFrame) {
    // A microporous carbon: Vm 250 cm³/g, b 0.05 /mmHg, a little off the model at high pressure.
    std::vector<std::pair<double, double>> rows;
    for (double p : {2.0, 5.0, 10.0, 20.0, 40.0, 70.0, 100.0, 150.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0})
        rows.emplace_back(p, 250.0 * 0.05 * p / (1.0 + 0.05 * p) * (1.0 + 0.00005 * p));
    sample_.SetPressureRows(rows);
    sample_.langmuir->SetFitLimits(10.0, 400.0);
    sample_.langmuir->m_ShowTable = 1;
    sample_.langmuir->m_ShowTransformPlot = 1;
    sample_.langmuir->m_ShowIsothermPlot = 1;
    list_.Append(sample_.MakeDataSet());
    const auto model = KindReport(*sample_.langmuir, list_, CStr(u"Sample 12: microporous carbon"));
    ASSERT_EQ(model->GetPageCount(), 3u);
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
    ASSERT_FALSE(data->GetCurves().empty());
    EXPECT_NE(data->GetCurve(0)->fitLine, nullptr);  // the transform's fitted line is drawn
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "LangmuirReport.png").string()));
}

} // namespace
