// What a BET report shows: its parts in order, made once per run, the tables, the axes of both
// plots, the curves with their markers, colours, the fit line and the model.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "resources/ids/BETReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each quantity is computed from the BET equation with a constant of 100 and a monolayer of 40, so
// x / (y(1 - x)) = (99x + 1) / 4000 lies exactly on a straight line. For x = 0.1 the quantity is
// 400 / (10.9 * 0.9), about 40.77. x must stay below 1, where the divisor becomes zero.
std::vector<std::pair<double, double>> BETPartsRows(std::initializer_list<double> xs) {
    std::vector<std::pair<double, double>> rows;
    for (double x : xs) rows.emplace_back(x, 100.0 * 40.0 * x / ((99.0 * x + 1.0) * (1.0 - x)));
    return rows;
}

struct BETPartsFixture {
    BETPartsFixture() {
        sample.SetRows(BETPartsRows({0.03, 0.06, 0.1, 0.16, 0.22, 0.28, 0.5}));
        list.Append(sample.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CBETReportType& Bet() { return *sample.bet; }

    BETSample sample;
    GADList list;
    CReportModel model{u"report"};
    CReportPageData* page = nullptr;
};

// A curve without X data gives an empty vector, so a comparison fails with a readable difference
// instead of crashing on a null pointer.
std::vector<double> BETCurveXs(const CReportGraphCurve& curve) {
    return curve.GetXData() ? curve.GetXData()->GetValues() : std::vector<double>{};
}

TEST(BETPartsTest, EachPartIndexMakesThePartItsTitleNames) {
    BETPartsFixture f;
    // All four switches are on, yet three parts are counted below: the tables, the BET plot and
    // the isotherm plot. The fourth switch adds no part of its own.
    f.Bet().m_PartSwitches = {1, 1, 1, 1};
    ASSERT_TRUE(f.Bet().DoPlotReport(f.list, 1));
    EXPECT_EQ(f.Bet().GetPartCount(), 3);
    EXPECT_EQ(f.Bet().GetPartTitle(0), CStr(res::IDS_BET_PREFIX) + CStr(res::IDS_BET_PART_TABLES));
    EXPECT_EQ(f.Bet().GetPartTitle(2), CStr(res::IDS_BET_PREFIX) + CStr(res::IDS_BET_PART_ISOTHERM));
    EXPECT_TRUE(f.Bet().GetPartTitle(3).IsEmpty());

    // Asked out of order, again, and with a run of the calculation between (as a check for the
    // validation report runs it): each index makes its own part.
    auto* points = dynamic_cast<CReportTableData*>(f.Bet().MakeReportPart(0, f.model, *f.page, f.list, nullptr));
    // Part 0 puts two tables on the page but returns the point table, which the three columns
    // identify. That item is then handed on as the previous one for the next part.
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetColumnCount(), 3u);
    // Of the seven points, 0.03 and 0.5 fall outside the fit window and are left out of the table.
    EXPECT_EQ(points->GetColumn(0)->GetColumnDataSet()->GetValues(), (std::vector<double>{0.06, 0.1, 0.16, 0.22, 0.28}));
    EXPECT_EQ(points->GetColumn(0)->alignment, 2);
    EXPECT_EQ(std::distance(f.page->ItemsBegin(), f.page->ItemsEnd()), 2);  // results table and point table
    auto* isotherm = dynamic_cast<CReportGraphData*>(f.Bet().MakeReportPart(2, f.model, *f.page, f.list, points));
    ASSERT_NE(isotherm, nullptr);
    EXPECT_EQ(isotherm->GetTitleItem()->GetTextCell().GetText(), CStr(res::IDS_BET_ISOTHERM_TITLE));
    ASSERT_TRUE(f.Bet().DoPlotReport(f.list, 1));
    auto* plot = dynamic_cast<CReportGraphData*>(f.Bet().MakeReportPart(1, f.model, *f.page, f.list, points));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetTitleItem()->GetTextCell().GetText(), CStr(res::IDS_BET_PLOT_TITLE));
    EXPECT_NE(dynamic_cast<CReportGraphData*>(f.Bet().MakeReportPart(1, f.model, *f.page, f.list, points)), nullptr);
    // Past the parts: the previous item comes back.
    EXPECT_EQ(f.Bet().MakeReportPart(3, f.model, *f.page, f.list, points), points);
}

TEST(BETPartsTest, FailedOverlayPutsTheErrorPartFirst) {
    BETPartsFixture f;
    BETSample poor;
    // Only the point at 0.1 lies inside the window of 0.05 to 0.3, and one point can't fix a line,
    // so this overlay fails while the first data set still fits.
    poor.SetRows({{0.1, 50.0}, {0.5, 70.0}});
    f.list.Append(poor.MakeDataSet());
    f.Bet().m_GraphFlags[CBETReportType::FLAG_BET_OVERLAYS] = 1;
    // The run still answers true, because the first data set has its fit; the failed overlay shows
    // up as a part of the report instead.
    ASSERT_TRUE(f.Bet().DoPlotReport(f.list, 2));
    EXPECT_EQ(f.Bet().GetPartCount(), 3);
    EXPECT_EQ(f.Bet().GetPartTitle(0), CStr(res::IDS_BET_PREFIX) + CStr(res::IDS_BET_PART_ERRORS));
    auto* errors = dynamic_cast<CReportTableData*>(f.Bet().MakeReportPart(0, f.model, *f.page, f.list, nullptr));
    ASSERT_NE(errors, nullptr);
    // The error table is a CReportTableData too, so the cast alone can't tell it from the point
    // table; the column count does.
    EXPECT_NE(errors->GetColumnCount(), 3u);
    // The other parts keep their order after it.
    auto* points = dynamic_cast<CReportTableData*>(f.Bet().MakeReportPart(1, f.model, *f.page, f.list, errors));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetColumnCount(), 3u);
    // The failed overlay's zeroed line (y = 0) is not drawn, in the report or interactively.
    auto* graph = dynamic_cast<CReportGraphData*>(f.Bet().AddBETPlot(*f.page, f.list, nullptr));
    ASSERT_NE(graph, nullptr);
    // The failed overlay keeps its curve, so curve numbers still match data set numbers; only its
    // line is absent.
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_NE(graph->GetCurve(0)->fitLine, nullptr);
    EXPECT_EQ(graph->GetCurve(1)->fitLine, nullptr);
    CReportGraphData interactive;
    f.Bet().BuildInteractiveBETGraph(interactive, f.list);
    ASSERT_EQ(interactive.GetCurves().size(), 2u);
    // In the interactive graph the line object exists but is hidden, where the report's graph has
    // a null pointer. Code that reads a fit line has to allow for both forms.
    f.Bet().UpdateBETCurves(*interactive.GetCurve(1), 1);
    ASSERT_NE(interactive.GetCurve(1)->fitLine, nullptr);
    EXPECT_FALSE(interactive.GetCurve(1)->fitLine->IsVisible());
    f.Bet().UpdateBETCurves(*interactive.GetCurve(0), 0);
    EXPECT_TRUE(interactive.GetCurve(0)->fitLine->IsVisible());
}

TEST(BETPartsTest, BETPlotAxesCurvesAndLine) {
    BETPartsFixture f;
    BETSample second;
    second.SetRows(BETPartsRows({0.06, 0.1, 0.16, 0.22, 0.4}));
    f.list.Append(second.MakeDataSet());
    // The first two flags at 0 ask for fixed axes, so the corners below are used; the third turns
    // on the overlay of the second data set.
    f.Bet().m_GraphFlags = {0, 0, 1, 0, 1, 1};
    f.Bet().m_ScaleCorners[0] = CVHPoint(0.3, 0.02);
    f.Bet().m_ScaleCorners[1] = CVHPoint(0.05, 0.01);
    ASSERT_TRUE(f.Bet().DoPlotReport(f.list, 2));
    auto* graph = dynamic_cast<CReportGraphData*>(f.Bet().AddBETPlot(*f.page, f.list, nullptr));
    ASSERT_NE(graph, nullptr);
    const CReportGraphAxis& x = *graph->FindAxis(1);
    const CReportGraphAxis& y = *graph->FindAxis(2);
    // Reversed x corners are exchanged and marked; y corners stay as stored.
    EXPECT_EQ(x.min, 0.05);
    EXPECT_EQ(x.max, 0.3);
    EXPECT_EQ(x.reversed, 1);
    // The corners are stored in internal units while the axis holds display units, so the expected
    // y limits go through the transform's conversion.
    const auto& transform = DBETTransform::Descriptor().format.units;
    EXPECT_DOUBLE_EQ(y.min, transform.ToDisplay(0.02));
    EXPECT_DOUBLE_EQ(y.max, transform.ToDisplay(0.01));
    EXPECT_EQ(y.reversed, 0);
    // A sum of zero covers all four automatic switches at once: every limit is fixed.
    EXPECT_EQ(x.autoMin + x.autoMax + y.autoMin + y.autoMax, 0);

    ASSERT_EQ(graph->GetCurves().size(), 2u);
    for (std::uint16_t i = 0; i < 2; ++i) {
        const CReportGraphCurve& curve = *graph->GetCurve(i);
        const CBETResults& r = f.Bet().GetResults(i);
        EXPECT_EQ(curve.drawMode, CURVE_MARKERS) << i;
        EXPECT_EQ(curve.lineColor, GetSeriesColor(i)) << i;
        // The first data set has a marker shape of its own, 4. The linked curves take index 0 for
        // the first data set and index 2 for the second, so the second's fitted points, at index
        // 1, share an index with neither.
        EXPECT_EQ(curve.markerShape, i == 0 ? 4 : GetMarkerIndex(i)) << i;
        EXPECT_EQ(BETCurveXs(curve), std::vector<double>(r.betX.begin(), r.betX.end())) << i;
        ASSERT_NE(curve.linked, nullptr);
        // The linked curve carries the points outside the fit: 0.03 and 0.5 for the first data
        // set, 0.4 for the second.
        EXPECT_EQ(BETCurveXs(*curve.linked), std::vector<double>(r.otherX.begin(), r.otherX.end())) << i;
        EXPECT_EQ(curve.linked->lineColor, DesaturateColor(CReportGraphData::GetCurveColor(i), 0.4f)) << i;
        EXPECT_EQ(curve.linked->markerShape, GetMarkerIndex(i == 0 ? 0 : static_cast<std::uint16_t>(i + 1))) << i;
        ASSERT_NE(curve.fitLine, nullptr) << i;
        EXPECT_EQ(curve.fitLine->GetColor(), DesaturateColor(GetSeriesColor(i), 0.5f)) << i;
    }

    // NaN corners: automatic axes instead of a range nobody can draw.
    f.Bet().m_ScaleCorners[0] = CVHPoint(std::nan(""), std::numeric_limits<double>::infinity());
    auto* again = dynamic_cast<CReportGraphData*>(f.Bet().AddBETPlot(*f.page, f.list, graph));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FindAxis(1)->autoMin, 1);
    EXPECT_EQ(again->FindAxis(2)->autoMax, 1);
}

TEST(BETPartsTest, IsothermPlotScaleAndTurningBranch) {
    BETSample sample;
    // Quantities 30 to 200, then the pressure turns back (desorption).
    sample.SetRows({{0.06, 30.0}, {0.1, 40.0}, {0.2, 80.0}, {0.3, 120.0}, {0.6, 200.0}, {0.4, 150.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    sample.bet->m_PartSwitches[2] = 1;
    ASSERT_TRUE(sample.bet->DoPlotReport(list, 1));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    auto* graph = dynamic_cast<CReportGraphData*>(sample.bet->AddIsothermPlot(*page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    const CReportGraphAxis& y = *graph->FindAxis(2);
    EXPECT_EQ(y.autoMin, 1);
    EXPECT_EQ(y.autoMax, 0);
    // Only the lower limit is automatic. The upper one is fixed at 211.5, above the largest
    // quantity of 200, and is converted to display units.
    EXPECT_DOUBLE_EQ(y.max, DVolumeAds::Descriptor().format.units.ToDisplay(211.5));
    const CReportGraphCurve& curve = *graph->GetCurve(0);
    // The point at 0.4 comes after the pressure turns at 0.6, so it isn't on this curve.
    EXPECT_EQ(BETCurveXs(curve), (std::vector<double>{0.06, 0.1, 0.2, 0.3, 0.6}));
    ASSERT_NE(curve.linked, nullptr);
    // Here the linked curve is a line with as many values as the marker curve, unlike the BET
    // plot, where it holds the left-over points.
    EXPECT_EQ(curve.linked->GetYData()->GetValues().size(), 5u);
    EXPECT_EQ(curve.linked->drawMode, CURVE_LINE);
    EXPECT_EQ(curve.linked->lineColor, DesaturateColor(GetSeriesColor(0), 0.5f));
}

TEST(BETPartsTest, NoFitGivesTheNoticeAndNoLineForAnInfiniteSlope) {
    BETSample sample;
    sample.SetRows({{0.1, 50.0}, {0.5, 70.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    // The return value is not looked at: there is one point in the fit window and so no fit, and
    // the test is about the parts that such a run still offers.
    sample.bet->DoPlotReport(list, 1);
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    // The first data set failed: part 0 is the error table, every later part the notice.
    EXPECT_NE(dynamic_cast<CReportTableData*>(sample.bet->MakeReportPart(0, model, *page, list, nullptr)), nullptr);
    EXPECT_EQ(dynamic_cast<CReportTableData*>(sample.bet->MakeReportPart(1, model, *page, list, nullptr)), nullptr);

    // A slope of the largest double draws no line.
    class Probe : public CBETReportType {
    public:
        using CBETReportType::CBETReportType;
        // Puts a single copied result in place of whatever a run would leave, so a curve can be
        // built from values no real sample would give.
        void Set(const CBETResults& r) { m_Results = {std::make_shared<CBETResults>(r)}; }
    } probe(&sample.options);
    CBETResults r;
    // This slope is itself finite, so checking it for infinity alone would let it pass; it is the
    // arithmetic on it that can overflow.
    r.slope = -std::numeric_limits<double>::max();
    probe.Set(r);
    CReportGraphData graph;
    CReportGraphCurve* curve = probe.AddBETCurves(graph, 0, u"s");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->fitLine, nullptr);
}

TEST(BETPartsTest, InteractiveGraphsFollowTheResults) {
    BETPartsFixture f;
    BETSample second;
    second.SetRows(BETPartsRows({0.06, 0.1, 0.16, 0.22, 0.4}));
    f.list.Append(second.MakeDataSet());
    f.Bet().SetInteractive(true);
    ASSERT_TRUE(f.Bet().DoPlotReport(f.list, 2));
    CReportGraphData bet, rouquerol;
    EXPECT_EQ(f.Bet().BuildInteractiveBETGraph(bet, f.list), 0);
    EXPECT_EQ(f.Bet().BuildInteractiveRouquerolGraph(rouquerol, f.list), 0);
    ASSERT_EQ(bet.GetCurves().size(), 2u);
    EXPECT_NE(bet.GetCurve(0)->fitLine, nullptr);
    // The Rouquerol graph shows the same results without a fit line.
    EXPECT_EQ(rouquerol.GetCurve(0)->fitLine, nullptr);
    EXPECT_EQ(f.Bet().RefreshBETGraph(bet, f.list), 2);
    EXPECT_EQ(f.Bet().RefreshRouquerolGraph(rouquerol, f.list), 2);
    for (std::uint16_t i = 0; i < 2; ++i) {
        const CBETResults& r = f.Bet().GetResults(i);
        // After the refresh the main curve holds the fitted points and the linked one the rest, in
        // the order of the results.
        EXPECT_EQ(BETCurveXs(*bet.GetCurve(i)), std::vector<double>(r.betX.begin(), r.betX.end())) << i;
        EXPECT_EQ(BETCurveXs(*bet.GetCurve(i)->linked), std::vector<double>(r.otherX.begin(), r.otherX.end())) << i;
        const std::vector<double> ys = rouquerol.GetCurve(i)->GetYData()->GetValues();
        ASSERT_EQ(ys.size(), r.betX.GetCount()) << i;
        // The Rouquerol ordinate is quantity times (1 - x). At x = 0.06 the quantity is about
        // 36.79, which gives 34.58 before the conversion to display units.
        EXPECT_DOUBLE_EQ(ys[0], DVolumeAds::Descriptor().format.units.ToDisplay((1.0 - r.betX[0]) * r.betY[0])) << i;
    }
}

} // namespace
