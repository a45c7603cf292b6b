// A Freundlich and a Temkin report in the real report frame, each showing its linear-form plot's
// page (the points with the fitted line) under the toolbar's page tabs, grabbed as
// "screenshots/FreundlichReport.png" and "TemkinReport.png".
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <cmath>
#include <iterator>

namespace {

class FTShotSample : public FTSample {
public:
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/adsorbent.SMP"); }
};

class FreundlichTemkinScreenshotTest : public ReportFrameFixture {
protected:
    // The kind's report in a frame, its linear-form plot's page showing with the fitted line.
    void Shoot(CReportType& kind, const char* title, const char* file) {
        GADList list;
        list.Append(sample_.MakeDataSet());
        const auto model = KindReport(kind, list, CStr::FromUtf8(title));
        ASSERT_GE(model->GetPageCount(), 2u);
        CReportModelFrame* frame = Show(model, 1000, 860);
        ASSERT_NE(frame, nullptr);
        auto page = model->PagesBegin();
        std::advance(page, 1);
        frame->GetView()->ShowPage(page->get());
        ui::test::ProcessPending();
        CReportGraphWin* graph = nullptr;
        for (const auto& w : frame->GetView()->GetSplitter()->GetBodyPane()->GetItemWindows())
            if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) graph = g;
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(graph->GetItemWnd().IsWindowVisible());
        ASSERT_FALSE(graph->GetGraph()->GetCurves().empty());
        EXPECT_NE(graph->GetGraph()->GetCurve(0)->fitLine, nullptr);
        EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / file).string()));
        CloseAllReportFrames();
        ui::test::ProcessPending();
    }

    ScopedUnitChoices units_;
    FTShotSample sample_;
};

TEST_F(FreundlichTemkinScreenshotTest, EachReportInItsFrame) {
    GetUnitSelectionGasPressure()->SetCurrent(34);
    GetUnitSelectionGasAdsorbed()->SetCurrent(27);
    const double ps[] = {1.0, 3.0, 8.0, 20.0, 45.0, 90.0, 160.0, 260.0, 400.0, 600.0, 760.0};
    std::vector<std::pair<double, double>> rows;
    // An activated carbon: K 12, n 2.8, with a little scatter.
    for (std::size_t k = 0; k < std::size(ps); ++k)
        rows.emplace_back(ps[k], 12.0 * std::pow(ps[k], 1.0 / 2.8) * (1.0 + 0.015 * std::sin(3.0 * k)));
    sample_.SetAbsoluteRows(rows);
    sample_.freundlich->m_fIsothermPlot = 1;
    Shoot(*sample_.freundlich, "Sample 7: activated carbon", "FreundlichReport.png");

    // A zeolite: V = 18 ln P + 35.
    rows.clear();
    for (std::size_t k = 0; k < std::size(ps); ++k)
        rows.emplace_back(ps[k], (18.0 * std::log(ps[k]) + 35.0) * (1.0 + 0.01 * std::cos(2.0 * k)));
    sample_.SetAbsoluteRows(rows);
    sample_.temkin->m_fIsothermPlot = 1;
    Shoot(*sample_.temkin, "Sample 8: zeolite", "TemkinReport.png");
}

} // namespace
