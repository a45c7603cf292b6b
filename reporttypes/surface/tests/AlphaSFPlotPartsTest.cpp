// What the alpha-s and f-plot reports show: their parts and titles, the alpha-s tables and plot
// (fit points, the light outside points, the reversed axis, the failed overlay), the f-plot table
// and graph with overlays from each sample's own f-plot.
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<double> AlphaSXs(const CReportGraphCurve& curve) {
    return curve.GetXData() ? curve.GetXData()->GetValues() : std::vector<double>{};
}

// Two samples on a linear reference curve (alpha-s = p, 0.1 to 0.9), q = 100 + 50 p; the
// overlay has the given rows (by default one point, inside the reference's span).
struct AlphaSPartsFixture {
    explicit AlphaSPartsFixture(std::vector<std::pair<double, double>> overlayRows = {{0.7, 60.0}}) {
        for (AlphaSSample* s : {&sample, &overlay}) {
            s->alphas->m_ReferenceCurve.RemoveAll();
            for (int k = 1; k <= 9; ++k) AlphaSSample::AppendPoint(s->alphas->m_ReferenceCurve, 0.1 * k, 0.1 * k);
            s->fplot->m_ReferenceFile = CFileSpec(u"/ref/silica.SMP");
            s->fplot->m_ReferencePoints.RemoveAll();
            for (int k = 1; k <= 9; ++k) AlphaSSample::AppendPoint(s->fplot->m_ReferencePoints, 0.1 * k, 10.0 * k);
        }
        sample.SetRelativeRows({{0.05, 102.5}, {0.2, 110.0}, {0.3, 115.0}, {0.4, 120.0}, {0.6, 130.0}});
        overlay.SetRelativeRows(overlayRows);
        list.Append(sample.MakeDataSet());
        list.Append(overlay.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CAlphaSReportType& Kind() { return *sample.alphas; }

    AlphaSSample sample{u"/data/zeolite.SMP"};
    AlphaSSample overlay{u"/data/carbon.SMP"};
    GADList list;
    CReportModel model{u"report"};
    CReportPageData* page = nullptr;
};

TEST(AlphaSPartsTest, CountsAndTitles) {
    struct Case {
        bool failed;
        std::int16_t table, plot;
        std::vector<unsigned> titles;
    };
    const Case cases[] = {
        {true, 1, 1, {res::IDS_AF_PART_ERRORS, res::IDS_AF_PART_TABLE, res::IDS_AF_PART_GRAPH}},
        {false, 1, 1, {res::IDS_AF_PART_TABLE, res::IDS_AF_PART_GRAPH}},
        {true, 0, 1, {res::IDS_AF_PART_ERRORS, res::IDS_AF_PART_GRAPH}},
        {false, 0, 1, {res::IDS_AF_PART_GRAPH}},
        {false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // The overlay's one point lies past both references: each kind fails it.
        AlphaSPartsFixture f({{0.95, 60.0}});
        f.Kind().m_fTabularReport = c.table;
        f.Kind().m_fAlphaSPlot = c.plot;
        f.Kind().m_AlphaSPlotOptions.SetFlag(ePlotOverlays, true);
        f.sample.fplot->m_fTable = c.table;
        f.sample.fplot->m_fGraph = c.plot;
        f.sample.fplot->m_PlotOptions.SetFlag(ePlotOverlays, true);
        ASSERT_TRUE(f.Kind().DoPlotReport(f.list, c.failed ? 2 : 1));
        ASSERT_TRUE(f.sample.fplot->DoPlotReport(f.list, c.failed ? 2 : 1));
        ASSERT_EQ(f.Kind().GetPartCount(), c.titles.size());
        ASSERT_EQ(f.sample.fplot->GetPartCount(), c.titles.size());
        for (std::size_t p = 0; p < c.titles.size(); ++p) {
            EXPECT_EQ(f.Kind().GetPartTitle(static_cast<int>(p)), CStr(res::IDS_ALPHAS_PART_PREFIX) + CStr(c.titles[p]));
            EXPECT_EQ(f.sample.fplot->GetPartTitle(static_cast<int>(p)),
                      CStr(res::IDS_FPLOT_PART_PREFIX) + CStr(c.titles[p]));
        }
        EXPECT_TRUE(f.Kind().GetPartTitle(static_cast<int>(c.titles.size())).IsEmpty());
    }
}

TEST(AlphaSPartsTest, TablesListEveryPointAndTheResults) {
    AlphaSPartsFixture f;
    f.Kind().m_ReferenceName = u"silica {%0%}";
    f.Kind().m_ReferenceArea = DSurfaceArea0(12.0);
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    auto* results = dynamic_cast<CReportTableData*>(f.Kind().MakeReportPart(0, f.model, *f.page, f.list, nullptr));
    ASSERT_NE(results, nullptr);
    // Slope, intercept, correlation, area, pore volume, density.
    EXPECT_EQ(results->GetColumn(0)->GetColumnDataSet()->GetCells().size(), 6u);
    CReportTableData* points = nullptr;
    for (auto it = f.page->ItemsBegin(); it != f.page->ItemsEnd(); ++it)
        if (auto* t = dynamic_cast<CReportTableData*>(it->get()); t && t != results) points = t;
    ASSERT_NE(points, nullptr);
    // The reference's name heads the table as it stands.
    EXPECT_EQ(points->GetTitleText().Str(), u"silica {%0%}");
    const std::vector<double> alphaS = points->GetColumn(2)->GetColumnDataSet()->GetValues();
    ASSERT_EQ(alphaS.size(), 5u);
    EXPECT_TRUE(std::isnan(alphaS[0]));  // 0.05 lies below the reference curve
    EXPECT_NEAR(alphaS[1], 0.2, 1e-12);
    std::vector<std::u16string> marks;
    for (std::size_t r = 0; r < 5; ++r) marks.push_back(points->GetColumn(3)->GetCellText(r).Str());
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"", u"*", u"*", u"*", u""}));
}

TEST(AlphaSPartsTest, PlotCurvesAxesAndTheFailedOverlay) {
    AlphaSPartsFixture f;
    f.Kind().m_AlphaSPlotOptions.SetFlag(ePlotOverlays, true);
    f.Kind().m_AlphaSPlotOptions.SetFlag(ePlotAutoScaleX, false);
    f.Kind().m_AlphaSPlotOptions.limits[0] = CVHPoint(1.2, 0.0);
    f.Kind().m_AlphaSPlotOptions.limits[1] = CVHPoint(0.1, 500.0);
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 2));
    ASSERT_TRUE(f.Kind().DataSetFailed(1));
    ASSERT_EQ(f.Kind().GetPartCount(), 3);
    auto* graph = dynamic_cast<CReportGraphData*>(f.Kind().MakeReportPart(2, f.model, *f.page, f.list, nullptr));
    ASSERT_NE(graph, nullptr);
    const CReportGraphAxis* x = graph->FindAxis(CAlphaSReportType::kXAxis);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->reversed, 1);
    EXPECT_EQ(x->min, 0.1);
    EXPECT_EQ(x->max, 1.2);
    ASSERT_NE(graph->FindAxis(CAlphaSReportType::kYAxis), nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    const CReportGraphCurve& main = *graph->GetCurve(0);
    EXPECT_EQ(main.GetSlot(CURVE_SLOT_X).axisId, CAlphaSReportType::kXAxis);
    ASSERT_EQ(AlphaSXs(main).size(), 3u);
    ASSERT_NE(main.fitLine, nullptr);
    ASSERT_NE(main.linked, nullptr);
    EXPECT_EQ(AlphaSXs(*main.linked).size(), 1u);  // 0.6 is outside the range; 0.05 in no curve
    EXPECT_EQ(main.linked->lineColor, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.4f));
    // The failed overlay: every point outside the range, only the light curve, its title marked.
    const CReportGraphCurve& failed = *graph->GetCurve(1);
    EXPECT_EQ(failed.GetTitleText(), CStr(res::IDS_AF_FAILED_PREFIX) + f.list.GetAt(1).GetDataSetLabel());
    EXPECT_EQ(failed.lineColor, DesaturateColor(CReportGraphData::GetCurveColor(1), 0.4f));
    EXPECT_EQ(failed.fitLine, nullptr);
    EXPECT_EQ(failed.linked, nullptr);
}

TEST(FPlotPartsTest, TableBlankRatioAndOverlaysFromTheirOwnKinds) {
    AlphaSPartsFixture f({{0.2, 60.0}, {0.3, 65.0}, {0.4, 70.0}});
    CFPlotReportType& kind = *f.sample.fplot;
    // A reference quantity that shows as 0 at 0.2: no ratio there.
    kind.m_ReferencePoints[1] = CVHPoint(0.2, 1e-6);
    kind.m_PlotOptions.SetFlag(ePlotOverlays, true);
    // The overlay's own f-plot has twice the reference quantities.
    for (CVHPoint& p : f.overlay.fplot->m_ReferencePoints) p = CVHPoint(p.X(), 2.0 * p.Y());
    ASSERT_TRUE(kind.DoPlotReport(f.list, 2));
    auto* table = dynamic_cast<CReportTableData*>(kind.MakeReportPart(0, f.model, *f.page, f.list, nullptr));
    ASSERT_NE(table, nullptr);
    const std::vector<double> ratios = table->GetColumn(3)->GetColumnDataSet()->GetValues();
    ASSERT_EQ(ratios.size(), 4u);  // 0.05 lies below the reference
    EXPECT_TRUE(std::isnan(ratios[0]));
    EXPECT_NEAR(ratios[2], 120.0 / 40.0, 1e-9);

    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(1, f.model, *f.page, f.list, table));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_EQ(graph->GetCurve(0)->GetTitleText(),
              f.list.GetAt(0).GetDataSetLabel() + CStr(u" : ") + CStr(res::IDS_FPLOT_ROW_REFERENCE) + CStr(u"  = silica.SMP"));
    const std::vector<double> overlayF = graph->GetCurve(1)->GetYData()->GetValues();
    ASSERT_EQ(overlayF.size(), 3u);
    EXPECT_NEAR(overlayF[2], 70.0 / 80.0, 1e-9);

    // An overlay sample without an f-plot kind adds no curve; one whose reference is empty an
    // empty curve, never the previous data set's ratios.
    AlphaSSample bare(u"/data/bare.SMP", true, false);
    bare.SetRelativeRows({{0.3, 50.0}});
    AlphaSSample empty(u"/data/empty.SMP");
    empty.SetRelativeRows({{0.3, 50.0}});
    empty.fplot->m_ReferencePoints.RemoveAll();
    f.list.Append(bare.MakeDataSet());
    f.list.Append(empty.MakeDataSet());
    auto* again = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(1, f.model, *f.page, f.list, table));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetCurves().size(), 3u);
    EXPECT_TRUE(again->GetCurve(2)->GetYData()->GetValues().empty());
}

} // namespace
