// A picture of a Langmuir report as its parts build it: the results and point tables, the
// transform plot with its line and the isotherm plot with the Langmuir model, drawn into
// "screenshots/LangmuirReport.png" beside the test folder.
#include "platform/sys/ProgramFolder.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportStyle.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reporttypes/surface/tests/ReportShotSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

TEST(LangmuirScreenshotTest, ReportPartsAsAPicture) {
    ScopedReportStyle style;
    LangmuirSample sample;
    // A microporous carbon: Vm 250 cm³/g, b 0.05 /mmHg, a little off the model at high pressure.
    std::vector<std::pair<double, double>> rows;
    for (double p : {2.0, 5.0, 10.0, 20.0, 40.0, 70.0, 100.0, 150.0, 200.0, 300.0, 400.0, 500.0, 600.0, 700.0})
        rows.emplace_back(p, 250.0 * 0.05 * p / (1.0 + 0.05 * p) * (1.0 + 0.00005 * p));
    sample.SetPressureRows(rows);
    sample.langmuir->SetFitLimits(10.0, 400.0);
    sample.langmuir->m_ShowIsothermPlot = 1;
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(sample.langmuir->DoPlotReport(list, 1));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"Langmuir");
    auto* points = dynamic_cast<CReportTableData*>(sample.langmuir->MakeReportPart(0, model, *page, list, nullptr));
    ASSERT_NE(points, nullptr);
    const CReportTableData* results = nullptr;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (it->get() != points && !results) results = dynamic_cast<const CReportTableData*>(it->get());
    ASSERT_NE(results, nullptr);
    auto* transform = dynamic_cast<CReportGraphData*>(sample.langmuir->MakeReportPart(1, model, *page, list, points));
    auto* isotherm = dynamic_cast<CReportGraphData*>(sample.langmuir->MakeReportPart(2, model, *page, list, transform));
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(isotherm, nullptr);
    ASSERT_NE(transform->GetCurve(0)->fitLine, nullptr);

    ui::Bitmap bitmap(1100, 860);
    {
        ui::DC dc(bitmap);
        dc.FillSolidRect({0, 0, 1100, 860}, ui::Rgb(255, 255, 255));
        dc.SetTextColor(ui::Rgb(20, 20, 20));
        ReportShotDrawTable(dc, *results, 20, 10, 260);
        ReportShotDrawTable(dc, *points, 580, 10, 170);
        int width = 0;
        ReportShotDrawGraph(dc, *transform, {10, 330, 545, 850}, width);
        ReportShotDrawGraph(dc, *isotherm, {555, 330, 1090, 850}, width);
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(bitmap.SavePng((folder / "LangmuirReport.png").string()));
    int inked = 0;
    for (int x = 60; x < 1090; x += 7)
        for (int y = 400; y < 800; y += 7) inked += bitmap.GetPixel(x, y) != ui::Rgb(255, 255, 255);
    EXPECT_GT(inked, 100);
}

} // namespace
