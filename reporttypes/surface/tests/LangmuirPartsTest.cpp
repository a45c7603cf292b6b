// What a Langmuir report shows: its parts and their titles, the point table against the window
// as displayed, both plots' axes and curves, overlays, and the three checks.
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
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
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "resources/ids/LangmuirReport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tests here share one data set of exact model rows, with capacity 120 and constant 0.02, and a
// fit window of 20 to 400. The rows and the limits are set before MakeDataSet. Nothing is
// calculated on construction, so a test that needs results must call DoPlotReport itself.
struct LangmuirPartsFixture {
    LangmuirPartsFixture() {
        // The window ends at 400: one point on it, one beyond it by less than the display shows.
        sample.SetPressureRows(LangmuirModelRows(120.0, 0.02, {10, 50, 100, 200, 400, 400.0000001, 600}));
        sample.langmuir->SetFitLimits(20.0, 400.0);
        list.Append(sample.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CLangmuirReportType& Kind() { return *sample.langmuir; }

    LangmuirSample sample;
    GADList list;
    CReportModel model{u"report"};
    CReportPageData* page = nullptr;
};

// A curve without x data gives an empty vector instead of a null dereference, so a test can check
// a curve that draws nothing with empty().
std::vector<double> LangmuirCurveXs(const CReportGraphCurve& curve) {
    return curve.GetXData() ? curve.GetXData()->GetValues() : std::vector<double>{};
}

// Plot curves and axes carry display units while the samples are given in stored ones. Going
// through the descriptor's own conversion keeps the expected values right whichever pressure unit
// is selected.
double LangmuirPressureShown(double mmHg) { return DPressureAbs::Descriptor().format.units.ToDisplay(mmHg); }

// Part indexes are positions among the parts now shown, while kinds are fixed numbers: 0 errors, 1
// table, 2 transform plot, 3 isotherm plot. A failure puts the error part first and moves the
// others up by one, so index 0 is the table in the first case and the errors in the second.
TEST(LangmuirPartsTest, CountsAndTitles) {
    LangmuirPartsFixture f;
    struct Case {
        std::int16_t table, transform, isotherm;
        bool failure;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {1, 1, 0, false, {1, 2}},
        {1, 1, 1, true, {0, 1, 2, 3}},
        {0, 0, 1, false, {3}},
        {0, 0, 0, true, {0}},
    };
    for (const Case& c : cases) {
        f.Kind().m_ShowTable = c.table;
        f.Kind().m_ShowTransformPlot = c.transform;
        f.Kind().m_ShowIsothermPlot = c.isotherm;
        // The same object serves all the cases, so the failure left by an earlier one must go
        // first; otherwise the third case would still count an error part.
        f.Kind().m_failures.Clear();
        // No run is needed: one marked data set is enough to bring in the error part, even where
        // the three switches are off and it becomes the sole part.
        if (c.failure) f.Kind().m_failures.MarkFailed(3);
        ASSERT_EQ(f.Kind().GetPartCount(), c.kinds.size());
        // Indexed by kind, not by position, which is why the lookup below goes through c.kinds.
        const unsigned titles[] = {res::IDS_LANGMUIR_PART_ERRORS, res::IDS_LANGMUIR_PART_TABLE,
                                   res::IDS_LANGMUIR_PART_TRANSFORM, res::IDS_LANGMUIR_PART_ISOTHERM};
        for (std::size_t p = 0; p < c.kinds.size(); ++p) {
            EXPECT_EQ(f.Kind().GetPartKind(static_cast<int>(p)), c.kinds[p]);
            EXPECT_EQ(f.Kind().GetPartTitle(static_cast<int>(p)), CStr(titles[c.kinds[p]]));
        }
        // Any other index is the error part's.
        EXPECT_EQ(f.Kind().GetPartKind(7), 0);
        EXPECT_EQ(f.Kind().GetPartTitle(7), CStr(res::IDS_LANGMUIR_PART_ERRORS));
    }
}

// The two parts treat the window's end differently. The table compares pressures as displayed, so
// 400.0000001 counts as 400 and is listed. The plot compares stored values, so the same point lies
// beyond 400 and is drawn with the points left out of the fit.
TEST(LangmuirPartsTest, TableListsTheWindowAsDisplayedAndThePlotAsStored) {
    LangmuirPartsFixture f;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    auto* points = dynamic_cast<CReportTableData*>(f.Kind().MakeReportPart(0, f.model, *f.page, f.list, nullptr));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetColumnCount(), 3u);
    // These are the stored pressures, not rounded to the display, which is how the fifth value can
    // be told from the fourth. The rows at 10 and 600 are outside the window by either comparison.
    EXPECT_EQ(points->GetColumn(0)->GetColumnDataSet()->GetValues(), (std::vector<double>{50, 100, 200, 400, 400.0000001}));
    EXPECT_EQ(points->GetColumn(2)->alignment, 2);

    auto* graph = dynamic_cast<CReportGraphData*>(f.Kind().MakeReportPart(1, f.model, *f.page, f.list, points));
    ASSERT_NE(graph, nullptr);
    const CReportGraphCurve& main = *graph->GetCurve(0);
    std::vector<double> inside;
    for (double p : {50.0, 100.0, 200.0, 400.0}) inside.push_back(LangmuirPressureShown(p));
    EXPECT_EQ(LangmuirCurveXs(main), inside);
    ASSERT_NE(main.linked, nullptr);
    // The linked curve takes what the main one leaves out, on both sides of the window: one point
    // below 20 and two above 400. Together the two curves hold all seven rows.
    EXPECT_EQ(LangmuirCurveXs(*main.linked),
              (std::vector<double>{LangmuirPressureShown(10), LangmuirPressureShown(400.0000001), LangmuirPressureShown(600)}));
    EXPECT_EQ(main.markerShape, 4);
    EXPECT_EQ(main.linked->markerShape, 7);
    ASSERT_NE(main.fitLine, nullptr);
    // The exact model: the line through the transform is P/Vm + 1/(b Vm).
    const double perQuantity = DVolumeAds::Descriptor().format.units.ToDisplay(1.0);
    // At x = 0 just the intercept is left: 1 / (0.02 * 120) = 0.4167 in stored units. As a
    // cross-check, the row at 50 has quantity 60, so its transform is 50 / 60 = 0.8333, which is
    // 50 / 120 + 0.4167.
    EXPECT_NEAR(main.fitLine->Evaluate(0.0), DLangmuirTransform::Descriptor().format.units.ToDisplay(1.0 / (0.02 * 120.0)),
                1e-9);
    // The difference over one unit of x is the slope. The pressure unit stands in both the
    // transform and x and cancels, so 1/120 needs converting for the quantity unit alone.
    EXPECT_NEAR(main.fitLine->Evaluate(1.0) - main.fitLine->Evaluate(0.0), 1.0 / 120.0 / perQuantity, 1e-12);
}

TEST(LangmuirPartsTest, AxesScaleAsTheirPlotsSay) {
    LangmuirPartsFixture f;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    // The last argument chooses the plot: false for the transform, true for the isotherm. Calling
    // AddPlotPart directly gets both without turning on m_ShowIsothermPlot, which is off by
    // default.
    auto* transform = dynamic_cast<CReportGraphData*>(f.Kind().AddPlotPart(*f.page, f.model, f.list, nullptr, false));
    auto* isotherm = dynamic_cast<CReportGraphData*>(f.Kind().AddPlotPart(*f.page, f.model, f.list, nullptr, true));
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(isotherm, nullptr);
    // Automatic: the transform plot starts both axes at 0, the isotherm plot scales both ends.
    for (int id : {1, 2}) {
        const CReportGraphAxis& t = *transform->FindAxis(id);
        EXPECT_EQ(t.autoMin, 0) << id;
        EXPECT_EQ(t.autoMax, 1) << id;
        EXPECT_EQ(t.min, 0.0) << id;
        const CReportGraphAxis& i = *isotherm->FindAxis(id);
        EXPECT_EQ(i.autoMin, 1) << id;
        EXPECT_EQ(i.autoMax, 1) << id;
    }
    // Fixed: the stored ranges in display units.
    f.Kind().m_IsothermPlot.SetFlag(ePlotAutoScaleX, false);
    f.Kind().m_IsothermPlot.SetFlag(ePlotAutoScaleY, false);
    // Each limit is a point holding one end of both axes, so the x range 5 to 700 and the y range
    // 1 to 150 are spread over the two assignments.
    f.Kind().m_IsothermPlot.limits[ePlotScaleMin] = CVHPoint(5.0, 1.0);
    f.Kind().m_IsothermPlot.limits[ePlotScaleMax] = CVHPoint(700.0, 150.0);
    auto* fixed = dynamic_cast<CReportGraphData*>(f.Kind().AddPlotPart(*f.page, f.model, f.list, nullptr, true));
    const CReportGraphAxis& x = *fixed->FindAxis(1);
    const CReportGraphAxis& y = *fixed->FindAxis(2);
    // The sum covers the four flags in one check: with flags of 0 or 1 it is 0 just when all of
    // them are off.
    EXPECT_EQ(x.autoMin + x.autoMax + y.autoMin + y.autoMax, 0);
    EXPECT_DOUBLE_EQ(x.max, LangmuirPressureShown(700.0));
    EXPECT_DOUBLE_EQ(y.max, DVolumeAds::Descriptor().format.units.ToDisplay(150.0));
    EXPECT_EQ(x.reversed + y.reversed, 0);
}

TEST(LangmuirPartsTest, IsothermWalkOverlaysAndFailedDataSets) {
    LangmuirSample first;
    // Adsorption to 300, then the pressure falls (desorption): the walk stops there.
    first.SetPressureRows({{50, 60}, {100, 80}, {200, 95}, {300, 102}, {250, 100}});
    LangmuirSample second;
    second.SetPressureRows(LangmuirModelRows(90.0, 0.03, {40, 120, 260}));
    LangmuirSample poor;
    // A single point cannot give a line, so this data set fails its fit. It stands last because a
    // failing first data set would fail the whole run.
    poor.SetPressureRows({{100, 50}});
    GADList list;
    list.Append(first.MakeDataSet(0.162, 4));
    list.Append(second.MakeDataSet());
    list.Append(poor.MakeDataSet());
    CLangmuirReportType& kind = *first.langmuir;
    kind.m_ShowIsothermPlot = 1;
    kind.m_IsothermPlot.SetFlag(ePlotOverlays, true);
    ASSERT_TRUE(kind.DoPlotReport(list, 3));
    EXPECT_TRUE(kind.m_failures.IsFailed(2));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    // Parts: errors, table, transform plot, isotherm plot; the part computes the first data set again.
    ASSERT_EQ(kind.GetPartKind(3), CLangmuirReportType::PART_ISOTHERM_PLOT);
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(3, model, *page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    // One main curve per data set, the failed one included. Its empty curve keeps its place, so
    // curve n still belongs to data set n and takes the colour of that index.
    ASSERT_EQ(graph->GetCurves().size(), 3u);
    EXPECT_EQ(LangmuirCurveXs(*graph->GetCurve(0)).size(), 4u);
    EXPECT_EQ(LangmuirCurveXs(*graph->GetCurve(1)).size(), 3u);
    // The failed data set draws neither its points nor its model.
    EXPECT_TRUE(LangmuirCurveXs(*graph->GetCurve(2)).empty());
    EXPECT_TRUE(LangmuirCurveXs(*graph->GetCurve(2)->linked).empty());
    for (std::uint16_t n = 0; n < 3; ++n) {
        const CReportGraphCurve& curve = *graph->GetCurve(n);
        EXPECT_EQ(curve.lineColor, CReportGraphData::GetCurveColor(n)) << n;
        // The first data set's marker does not follow GetMarkerIndex, so the check starts with the
        // overlays.
        if (n > 0) { EXPECT_EQ(curve.markerShape, GetMarkerIndex(n)) << n; }
        EXPECT_EQ(curve.linked->drawMode, CURVE_LINE) << n;
        // The model line takes the colour of its own points, desaturated by half, which ties the
        // two together when several data sets overlap.
        EXPECT_EQ(curve.linked->lineColor, DesaturateColor(CReportGraphData::GetCurveColor(n), 0.5f)) << n;
    }
    // The model of the first data set follows its own fit.
    const std::vector<double> model0 = graph->GetCurve(0)->linked->GetYData()->GetValues();
    // There is one model value for each of the four points before the pressure falls. The
    // assertion also guards the indexing with 3 that follows.
    ASSERT_EQ(model0.size(), 4u);
    EXPECT_GT(model0[3], model0[0]);
}

TEST(LangmuirPartsTest, FewReportPointsGiveTheNotice) {
    LangmuirSample sample;
    sample.SetPressureRows({{100, 50}});
    GADList list;
    list.Append(sample.MakeDataSet());
    // With the one data set failing, the run answers false, yet it leaves the failure marked, so
    // the error part exists and moves the table to index 1.
    EXPECT_FALSE(sample.langmuir->DoPlotReport(list, 1));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    // Part 0 is the error table, part 1 (the table) the notice in its place.
    EXPECT_NE(dynamic_cast<CReportTableData*>(sample.langmuir->MakeReportPart(0, model, *page, list, nullptr)), nullptr);
    // Counted after the error table has been made, so that the difference below belongs to part 1
    // alone.
    const auto before = std::distance(page->ItemsBegin(), page->ItemsEnd());
    sample.langmuir->MakeReportPart(1, model, *page, list, nullptr);
    ASSERT_EQ(std::distance(page->ItemsBegin(), page->ItemsEnd()), before + 1);
}

// The checks answer true when the value fails. The limits themselves pass: a constant of 0, a
// correlation of exactly 0.9975 and an area of 0 are accepted, while -0.0001, 0.99749 and -0.5 are
// not. They read the result members directly, so the test sets these without a run.
TEST(LangmuirPartsTest, ChecksAtTheirLimits) {
    TestObject owner(338, nullptr);
    CLangmuirReportType kind(&owner);
    struct Case {
        double constant, correlation, area;
        bool constantFails, correlationFails, areaFails;
    };
    const Case cases[] = {
        {0.0, 0.9975, 0.0, false, false, false},
        {-0.0001, 0.9975, 10.0, true, false, false},
        {0.5, 0.99749, 10.0, false, true, false},
        {0.5, 0.999, -0.5, false, false, true},
    };
    GADList list;
    for (const Case& c : cases) {
        kind.m_LangmuirConstant = c.constant;
        kind.m_Fit.correlation = c.correlation;
        kind.m_SurfaceArea = c.area;
        EXPECT_EQ(kind.CheckLangmuirConstant(nullptr), c.constantFails) << c.constant;
        EXPECT_EQ(kind.CheckCorrelation(nullptr), c.correlationFails) << c.correlation;
        EXPECT_EQ(kind.CheckSurfaceArea(nullptr), c.areaFails) << c.area;
        // Validate joins the three checks with "or" and also answers true for a failure. The empty
        // list shows that it judges the members as they stand.
        EXPECT_EQ(kind.Validate(list), c.constantFails || c.correlationFails || c.areaFails);
        CLabelValueTable table(nullptr, CTableCellText(CStr(u"checks"), {}), 75, 775);
        kind.CheckCorrelation(&table);
        std::unique_ptr<CReportTableData> item = table.TakeItem();
        ASSERT_NE(item, nullptr);
    }
}

// The plot ranges of the options listing keep their own quantities: pressures on x, transform
// values (or quantities) on y, and the fit window as pressures.
TEST(LangmuirPartsTest, OptionsRowsKeepTheirQuantities) {
    TestObject owner(338, nullptr);
    CLangmuirReportType kind(&owner);
    kind.m_TransformPlot.SetFlag(ePlotAutoScaleX, false);
    kind.m_TransformPlot.SetFlag(ePlotAutoScaleY, false);
    // The minimum point supplies the first value of two different rows: 5.0 for the x range in row
    // 4 and 0.5 for the y range in row 6. Row 10 starts with 0.0, the default start of the fit
    // window.
    kind.m_TransformPlot.limits[ePlotScaleMin] = CVHPoint(5.0, 0.5);
    kind.m_TransformPlot.limits[ePlotScaleMax] = CVHPoint(500.0, 9.0);
    CReportModel model(u"options");
    CReportPageData* page = model.AddPage(u"page");
    auto* table = dynamic_cast<CReportTableData*>(kind.AppendOptionsItems(page, 0, nullptr, nullptr));
    ASSERT_NE(table, nullptr);
    const auto labels = table->GetColumn(0);
    const auto& cells = table->GetColumn(1)->GetColumnDataSet()->GetCells();
    struct Row {
        std::size_t row;
        unsigned label;
        const TNumericDesc<double>* desc;
        double first;
    };
    for (const Row& r : {Row{4, 7080, &DPressureAbs::Descriptor(), 5.0}, Row{6, 7081, &DLangmuirTransform::Descriptor(), 0.5},
                         Row{10, 7105, &DPressureAbs::Descriptor(), 0.0}}) {
        EXPECT_EQ(labels->GetCellText(r.row).Str(), CStr(r.label).Str()) << r.label;
        ASSERT_EQ(cells[r.row].GetValues().size(), 2u) << r.label;
        // Descriptors are compared by address, so a cell with the right number but another
        // quantity's descriptor fails. Such a cell would be shown in the wrong units.
        EXPECT_EQ(&cells[r.row].GetValues()[0].GetDesc(), r.desc) << r.label;
        EXPECT_EQ(cells[r.row].GetValues()[0].Get(), r.first) << r.label;
    }
}

} // namespace
