// What the Freundlich and Temkin reports show: parts and titles, the results and point tables,
// the axes through their formats, overlay names and the fitted lines in display units.
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "resources/ids/FreundlichReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Runs the Freundlich and Temkin reports and reads back the tables and graphs they put on a page.
// DoPlotReport comes first, then MakeReportPart with a part index gives an item that is cast to a
// table or graph. The index depends on the switches and on the run: parts switched off take no
// number, and a failed data set puts an error part at index 0 and moves the rest up. The unit
// choices are process-wide, and this struct holds them together with a good and a bad sample,
// their list and a model.
struct FTPartsFixture {
    FTPartsFixture() {
        GetUnitSelectionGasPressure()->SetCurrent(34);
        GetUnitSelectionGasAdsorbed()->SetCurrent(27);
        // V = 2 P^0.5, with a point at P 0 the logarithms skip.
        good.SetAbsoluteRows({{0.0, 0.5}, {4.0, 4.0}, {25.0, 10.0}, {100.0, 20.0}});
        // Two quantities at one pressure leave no spread along the pressure axis, so neither kind
        // can fit a line.
        bad.SetAbsoluteRows({{50.0, 3.0}, {50.0, 4.0}});
        list.Append(good.MakeDataSet());
        list.Append(bad.MakeDataSet());
        page = model.AddPage(u"page");
    }
    // First member, so it is built before the constructor body sets the units and destroyed after
    // all the others.
    ScopedUnitChoices units;
    FTSample good;
    FTSample bad;
    GADList list;
    CReportModel model{u"report"};
    CReportPageData* page = nullptr;
};

// Numeric twin of a column lookup by text: a null item, another kind of item or a column past the
// last gives an empty vector.
std::vector<double> FTValues(const CReportDataItemBase* item, std::size_t column) {
    const auto* table = dynamic_cast<const CReportTableData*>(item);
    if (!table || column >= table->GetColumnCount()) return {};
    return table->GetColumn(column)->GetColumnDataSet()->GetValues();
}

TEST(FreundlichTemkinPartsTest, CountsAndTitles) {
    FTSample sample;
    CFreundlichReportType& f = *sample.freundlich;
    CTemkinReportType& t = *sample.temkin;
    const CStr prefixF(res::IDS_FREUNDLICH_TITLE), prefixT(res::IDS_TEMKIN_TITLE);
    struct Case {
        std::int16_t table, plot, isotherm;
        std::uint16_t count;
        unsigned firstTitle;
        unsigned lastTitle;
    } cases[] = {{1, 1, 0, 2, res::IDS_FT_PART_TABLE, res::IDS_FT_PART_LINEAR_PLOT},
                 {0, 0, 1, 1, res::IDS_FT_PART_ISOTHERM, res::IDS_FT_PART_ISOTHERM},
                 {0, 2, 0, 0, 0, 0},
                 {1, 1, 1, 3, res::IDS_FT_PART_TABLE, res::IDS_FT_PART_ISOTHERM}};
    for (const Case& c : cases) {
        f.m_fTabularReport = t.m_fTabularReport = c.table;
        f.m_fFreundlichPlot = t.m_fTemkinPlot = c.plot;
        f.m_fIsothermPlot = t.m_fIsothermPlot = c.isotherm;
        EXPECT_EQ(f.GetPartCount(), c.count);
        EXPECT_EQ(t.GetPartCount(), c.count);
        if (c.count == 0) {
            EXPECT_TRUE(f.GetPartTitle(0).IsEmpty());
            continue;
        }
        EXPECT_EQ(f.GetPartTitle(0), prefixF + CStr(u" - ") + CStr(c.firstTitle));
        EXPECT_EQ(t.GetPartTitle(c.count - 1), prefixT + CStr(u" - ") + CStr(c.lastTitle));
        // An index equal to the count is one past the last part and gives an empty title, not an
        // error.
        EXPECT_TRUE(f.GetPartTitle(c.count).IsEmpty());
    }
}

TEST(FreundlichTemkinPartsTest, FreundlichTableShowsEachRowsOwnLogarithms) {
    FTPartsFixture fx;
    CFreundlichReportType& f = *fx.good.freundlich;
    ASSERT_TRUE(f.DoPlotReport(fx.list, 2));
    EXPECT_EQ(f.GetPartCount(), 3);  // the failed overlay adds the error part
    // Index 1 because the error part has taken 0; after a run without failures the same table is
    // part 0.
    CReportDataItemBase* points = f.MakeReportPart(1, fx.model, *fx.page, fx.list, nullptr);
    EXPECT_EQ(FTValues(points, 0), (std::vector<double>{0.0, 4.0, 25.0, 100.0}));
    const std::vector<double> logP = FTValues(points, 2);
    ASSERT_EQ(logP.size(), 4u);
    // The row at P 0 keeps its place and holds NaN in the logarithm column, so the rows of all
    // columns stay in step. NaN equals nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(logP[0]));
    EXPECT_DOUBLE_EQ(logP[1], std::log10(4.0));
    EXPECT_DOUBLE_EQ(FTValues(points, 3)[3], std::log10(20.0));
    const auto* table = dynamic_cast<const CReportTableData*>(points);
    // One unit a heading.
    EXPECT_EQ(table->GetColumn(3)->GetTitleText(false), CStr(res::IDS_FREUNDLICH_COL_LOG_V));
}

// A point of 7.6 mmHg and 50.36 cm³/g STP shown in kPa and mmol/g: each cell and each plotted
// point shows it converted once. The expected figures are worked out by hand (101.325/760 kPa a
// mmHg, 22.414 cm³ STP a mmol), not by the program's conversion.
TEST(FreundlichTemkinPartsTest, PointTablesAndPlotsShowTheInputPointInTheChosenUnits) {
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa
    GetUnitSelectionGasAdsorbed()->SetCurrent(26);  // mmol/g
    // 7.6 * 101.325 / 760 = 1.01325 and 50.36 / 22.414 = 2.24681.
    constexpr double kKPa = 1.01325, kMmol = 2.246810029;
    FTSample sample;
    sample.SetAbsoluteRows({{7.6, 50.36}, {76.0, 80.0}, {380.0, 120.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    struct Case {
        CReportType* kind;
        int isothermPart;
        std::vector<double> firstRow;  // pressure, quantity, then the logarithms shown
    } cases[] = {
        {sample.freundlich.get(), 2, {kKPa, kMmol, 0.0057166124, 0.3515663538}},
        {sample.temkin.get(), 2, {kKPa, kMmol, 0.0131629865}},
    };
    // No data set fails here, so the parts are the table at 0, the linear plot at 1 and the
    // isotherm at 2.
    sample.freundlich->m_fIsothermPlot = sample.temkin->m_fIsothermPlot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->GetClassName().ToUtf8());
        ASSERT_TRUE(c.kind->DoPlotReport(list, 1));
        CReportModel model(u"m");
        CReportPageData& page = *model.AddPage(u"p");
        const auto* table = dynamic_cast<const CReportTableData*>(c.kind->MakeReportPart(0, model, page, list, nullptr));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetColumnCount(), c.firstRow.size());
        for (std::size_t k = 0; k < c.firstRow.size(); ++k)
            EXPECT_NEAR(table->GetColumn(k)->GetCellValue(0), c.firstRow[k], 2e-6 * std::max(1.0, c.firstRow[k])) << k;
        // The shown text differs from the hand figure by about 2e-7, within the tolerance above. A
        // second conversion would give about 0.135 instead.
        EXPECT_EQ(table->GetColumn(0)->GetCellText(0).Trim().ToUtf8(), "1.0132502");

        auto* graph = dynamic_cast<CReportGraphData*>(c.kind->MakeReportPart(c.isothermPart, model, page, list, nullptr));
        ASSERT_NE(graph, nullptr);
        const CReportGraphCurve& points = *graph->GetCurves()[0];
        // The curve holds its points unconverted and the axis converts them for display; points
        // stored already converted would come out converted twice here.
        EXPECT_NEAR(graph->FindAxis(1)->ToDisplay(points.GetXData()->GetValues()[0]), kKPa, 2e-6);
        EXPECT_NEAR(graph->FindAxis(2)->ToDisplay(points.GetYData()->GetValues()[0]), kMmol, 2e-6);
    }
}

TEST(FreundlichTemkinPartsTest, GraphsAxesOverlaysAndLines) {
    FTPartsFixture fx;
    CFreundlichReportType& f = *fx.good.freundlich;
    f.m_fIsothermPlot = 1;
    f.m_FreundlichPlotOptions.SetFlag(ePlotOverlays, true);
    // With automatic scaling on, the limits set below would not decide the axis ranges.
    f.m_FreundlichPlotOptions.SetFlag(ePlotAutoScaleX, false);
    f.m_FreundlichPlotOptions.SetFlag(ePlotAutoScaleY, false);
    f.m_FreundlichPlotOptions.limits[ePlotScaleMin] = CVHPoint(2.0, 3.0);  // reversed x, reversed y
    f.m_FreundlichPlotOptions.limits[ePlotScaleMax] = CVHPoint(-1.0, -2.0);
    ASSERT_TRUE(f.DoPlotReport(fx.list, 2));
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa: the log axis shifts by log10 of the factor
    auto* graph = dynamic_cast<CReportGraphData*>(f.MakeReportPart(2, fx.model, *fx.page, fx.list, nullptr));
    ASSERT_NE(graph, nullptr);
    // log10 of the kPa value of 1 mmHg, about -0.875. The run was made in mmHg, so this offset has
    // to enter while the part is drawn.
    const double c = UT_GasLogPressure().ToDisplay(0.0);
    const CReportGraphAxis& x = *graph->FindAxis(1);
    const CReportGraphAxis& y = *graph->FindAxis(2);
    // The x limits 2 and -1 are put in ascending order and the axis marked reversed, giving about
    // -1.875 to 1.125 after the offset.
    EXPECT_EQ(x.reversed, 1);
    EXPECT_DOUBLE_EQ(x.min, -1.0 + c);
    EXPECT_DOUBLE_EQ(x.max, 2.0 + c);
    EXPECT_EQ(y.reversed, 0);
    // The y axis keeps 3 as its minimum and is not marked reversed, and has no offset because the
    // quantity unit did not change.
    EXPECT_DOUBLE_EQ(y.min, 3.0);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    const CReportGraphCurve& first = *graph->GetCurves()[0];
    EXPECT_EQ(first.GetTitleText(), fx.list.GetAt(0).GetDataSetLabel());
    ASSERT_TRUE(first.fitLine);
    // Over one decade the line rises by its slope 1/n = 0.5, whatever the pressure unit.
    EXPECT_NEAR(first.fitLine->Evaluate(1.0) - first.fitLine->Evaluate(0.0), 0.5, 1e-12);
    // log10 V = 0.5 (log10 P' - c) + log10 2 in displayed units.
    EXPECT_NEAR(first.fitLine->Evaluate(0.0), std::log10(2.0) - 0.5 * c, 1e-12);
    const CStr overlay = graph->GetCurves()[1]->GetTitleText();
    const CStr marked = CStr(res::IDS_FT_FAILED_PREFIX) + fx.list.GetAt(1).GetSampleFile().GetName();
    // Compares the start alone, since the name may carry more text after the sample name.
    EXPECT_EQ(overlay.Left(marked.GetLength()), marked);

    // The Temkin overlay name carries the same mark; its isotherm plot draws the model. (Temkin
    // refuses the point at P 0.)
    fx.good.SetAbsoluteRows({{4.0, 4.0}, {25.0, 10.0}, {100.0, 20.0}});
    // A list of its own, because the good data set in the fixture's list still has the row at P 0.
    GADList tlist;
    tlist.Append(fx.good.MakeDataSet());
    tlist.Append(fx.bad.MakeDataSet());
    CTemkinReportType& t = *fx.good.temkin;
    t.m_fIsothermPlot = 1;
    t.m_IsothermPlotOptions.SetFlag(ePlotOverlays, true);
    ASSERT_TRUE(t.DoPlotReport(tlist, 2));
    EXPECT_FALSE(t.DataSetFailed(0));
    // Part 3 because the failed overlay adds the error part in front of the table, the linear plot
    // and the isotherm.
    auto* iso = dynamic_cast<CReportGraphData*>(t.MakeReportPart(3, fx.model, *fx.page, tlist, nullptr));
    ASSERT_NE(iso, nullptr);
    ASSERT_EQ(iso->GetCurves().size(), 2u);
    EXPECT_EQ(iso->GetCurves()[1]->GetTitleText(), CStr(res::IDS_FT_FAILED_PREFIX) + tlist.GetAt(1).GetDataSetLabel());
    ASSERT_TRUE(iso->GetCurves()[0]->linked);
    // The model line is not a curve of its own in the graph but hangs on the marker curve, so the
    // count above stays at 2.
    EXPECT_EQ(iso->GetCurves()[0]->linked->GetTitleText(), CStr(res::IDS_TEMKIN_MODEL));
}

// The kinds refill the plot columns of a report that is gone: a report still held keeps its
// points, and a refilled column holds the new points only.
TEST(FreundlichTemkinPartsTest, RebuiltPlotsLeaveHeldReportsAlone) {
    FTPartsFixture fx;  // mmHg and the internal quantity shown as they are
    FTSample& sample = fx.good;
    sample.SetAbsoluteRows({{4.0, 4.0}, {25.0, 10.0}, {100.0, 20.0}, {400.0, 40.0}});
    GADList four;
    four.Append(sample.MakeDataSet());
    // Set after the first data set was made. Both lists follow V = 2 P^0.5 but share no pressure,
    // so a mixed-up column shows at once.
    sample.SetAbsoluteRows({{9.0, 6.0}, {36.0, 12.0}, {81.0, 18.0}});
    GADList three;
    three.Append(sample.MakeDataSet());
    CReportType* kinds[] = {sample.freundlich.get(), sample.temkin.get()};
    sample.freundlich->m_fIsothermPlot = sample.temkin->m_fIsothermPlot = 1;
    for (CReportType* kind : kinds) {
        SCOPED_TRACE(kind->GetClassName().ToUtf8());
        // The isotherm plot: markers (pressure, quantity) and the model sharing their pressures.
        auto build = [&](CReportModel& model, GADList& list) {
            // EXPECT and not ASSERT, since GoogleTest's fatal checks need a function returning
            // void and this lambda returns a curve.
            EXPECT_TRUE(kind->DoPlotReport(list, 1));
            // The isotherm is the last part, and the count is read after the run because a failure
            // would add one.
            const int part = kind->GetPartCount() - 1;
            CReportPageData& page = *model.AddPage(u"p");
            auto* graph = dynamic_cast<CReportGraphData*>(kind->MakeReportPart(part, model, page, list, nullptr));
            // The curve belongs to the model passed in and is valid as long as that model lives.
            return graph ? graph->GetCurves()[0].get() : nullptr;
        };
        // On the heap so that it can be destroyed halfway through the test.
        auto held = std::make_unique<CReportModel>(u"held");
        const CReportGraphCurve* first = build(*held, four);
        ASSERT_NE(first, nullptr);
        // A copy of the numbers, so a later overwrite of the held column cannot change the
        // expectation too.
        const std::vector<double> firstModel = first->linked->GetYData()->GetValues();
        {
            CReportModel next(u"next");
            const CReportGraphCurve* second = build(next, three);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->GetXData()->GetValues(), (std::vector<double>{9.0, 36.0, 81.0}));
        }
        // The second report was built and destroyed while this one was held; had it refilled these
        // columns, 9, 36 and 81 would stand here.
        EXPECT_EQ(first->GetXData()->GetValues(), (std::vector<double>{4.0, 25.0, 100.0, 400.0}));
        EXPECT_EQ(first->GetYData()->GetValues(), (std::vector<double>{4.0, 10.0, 20.0, 40.0}));
        EXPECT_EQ(first->linked->GetYData()->GetValues(), firstModel);
        // Frees the held columns for refilling; first must not be used after this.
        held.reset();
        CReportModel again(u"again");
        const CReportGraphCurve* third = build(again, three);
        ASSERT_NE(third, nullptr);
        // Three values and no fourth, so nothing of the longer set with its 40 is left behind in a
        // refilled column.
        EXPECT_EQ(third->GetYData()->GetValues(), (std::vector<double>{6.0, 12.0, 18.0}));
        // Compares pointers: markers and model must still use one pressure column, not two with
        // equal numbers.
        EXPECT_EQ(third->linked->GetXData(), third->GetXData());
        EXPECT_EQ(third->linked->GetYData()->GetValues().size(), 3u);
        EXPECT_EQ(third->linked->GetYData()->GetKind(), DATASET_NUMBERS);
    }
}

} // namespace
