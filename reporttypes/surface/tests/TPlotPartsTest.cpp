// What a t-plot report shows: its parts and their titles, the results rows, the points table
// with the fit-range marks and the note, the equation section, the graph's axes and curves.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "resources/ids/TPlotReport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace {

// Builds one sample whose rows lie exactly on the user curve, so the fit can be worked out by
// hand. With the default thicknesses the pressures run 0.1 to 0.5 and the quantities are 50, 55,
// 62, 70 and 70.01: a straight line of slope 10 and intercept 20.
struct TPlotPartsFixture {
    // Thicknesses on the user curve; quantity 10 t + 20; range 3.5 to 5.0.
    explicit TPlotPartsFixture(std::vector<double> thicknesses = {3.0, 3.5, 4.2, 5.0, 5.001}) {
        std::vector<std::pair<double, double>> curve, rows;
        for (std::size_t i = 0; i < thicknesses.size(); ++i) {
            // Curve points and data rows share the same pressures, so the thickness at each row is
            // the one entered here. A test can therefore name expected thicknesses outright.
            const double p = 0.1 * static_cast<double>(i + 1);
            curve.emplace_back(p, thicknesses[i]);
            rows.emplace_back(p, 10.0 * thicknesses[i] + 20.0);
        }
        SelectTPlotCurve(Kind(), curve);
        sample.SetRelativeRows(rows);
        Kind().m_TotalAreaSource = EnteredArea;
        Kind().m_EnteredArea = DSurfaceArea(500.0);
        list.Append(sample.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CTPlotReportType& Kind() { return *sample.tplot; }
    // Each call lays out a new table from the current settings, so a changed unit or area source
    // shows only in a table fetched after the change.
    CReportTableData* Results() {
        CLabelValueTable table(page, CTableCellText(CStr(), {}), 75, 775);
        Kind().FillResultsTable(table, list);
        return table.GetReportItem();
    }

    TPlotSample sample;
    GADList list;
    CReportModel model{u"report"};
    // Null until the constructor body has run, since the page is added to `model` and comes from
    // it.
    CReportPageData* page = nullptr;
};

// The value cell of the row labelled `label`; empty when no row has it.
std::u16string TPlotRowValue(const CReportTableData& table, const CStr& label) {
    // The first row with the label wins. A missing label gives "(no row)" and not an empty string,
    // so an absent row can't pass for a row with a blank value.
    const auto& labels = table.GetColumn(0)->GetColumnDataSet()->GetCells();
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (table.GetColumn(0)->GetCellText(r).Str() == label.Str()) return table.GetColumn(1)->GetCellText(r).Str();
    return u"(no row)";
}

// A curve without X data gives an empty vector, so a comparison fails with a readable message and
// no null is followed.
std::vector<double> TPlotCurveXs(const CReportGraphCurve& curve) {
    return curve.GetXData() ? curve.GetXData()->GetValues() : std::vector<double>{};
}

// Expected values go through the same conversion as the report, so the tests hold whichever length
// unit is selected.
double TPlotShown(double angstrom) { return UT_SmallLength().ToDisplay(angstrom); }

TEST(TPlotPartsTest, CountsAndTitles) {
    TPlotPartsFixture f;
    struct Case {
        std::uint8_t failed;
        std::int16_t table, plot;
        std::vector<unsigned> titles;
    };
    // The parts keep the order errors, table, graph, and one that is off closes the gap: the graph
    // is part 2 in the first case, part 1 in the next two and part 0 in the last. Code that asks
    // for a part by number must allow for this.
    const Case cases[] = {
        {1, 1, 1, {res::IDS_TPLOT_PART_ERRORS, res::IDS_TPLOT_PART_TABLE, res::IDS_TPLOT_PART_GRAPH}},
        {0, 1, 1, {res::IDS_TPLOT_PART_TABLE, res::IDS_TPLOT_PART_GRAPH}},
        {1, 0, 1, {res::IDS_TPLOT_PART_ERRORS, res::IDS_TPLOT_PART_GRAPH}},
        {0, 0, 1, {res::IDS_TPLOT_PART_GRAPH}},
    };
    for (const Case& c : cases) {
        f.Kind().m_Failed = c.failed;
        f.Kind().m_ShowTable = c.table;
        f.Kind().m_ShowPlot = c.plot;
        ASSERT_EQ(f.Kind().GetPartCount(), c.titles.size());
        for (std::size_t p = 0; p < c.titles.size(); ++p)
            EXPECT_EQ(f.Kind().GetPartTitle(static_cast<int>(p)), CStr(res::IDS_TPLOT_TITLE) + CStr(u" - ") + CStr(c.titles[p]));
        // One past the last part, such as index 3 in the first case, must give an empty title.
        EXPECT_TRUE(f.Kind().GetPartTitle(static_cast<int>(c.titles.size())).IsEmpty());
    }
    // The overlay flag counts only with the graph on.
    f.Kind().m_PlotData.SetFlag(ePlotOverlays, true);
    // The last case left the graph on, so the flag counts here; the next lines turn only the graph
    // off and leave the flag set.
    EXPECT_TRUE(f.Kind().OverlaysSamples());
    f.Kind().m_ShowPlot = 0;
    EXPECT_FALSE(f.Kind().OverlaysSamples());
}

TEST(TPlotPartsTest, PointsTableMarksTheRangeAndTheGraphSplitsAtItsEnd) {
    TPlotPartsFixture f;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    // This fit succeeds, so there is no error part: the table is part 0 and the graph part 1. The
    // call returns the last item it placed, and the tables above it are reached by walking back
    // through the anchors, first the points and then the curve table.
    CReportDataItemBase* end = f.Kind().MakeReportPart(0, f.model, *f.page, f.list, nullptr);
    ASSERT_NE(end, nullptr);
    auto* points = dynamic_cast<CReportTableData*>(end->GetAnchor());
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->GetColumnCount(), 4u);
    std::vector<std::u16string> marks;
    // Both ends of the fit range count as inside: 3.5 and 5.0 are marked, while 3.0 and 5.001 are
    // not.
    for (std::size_t r = 0; r < 5; ++r) marks.push_back(points->GetColumn(3)->GetCellText(r).Str());
    EXPECT_EQ(marks, (std::vector<std::u16string>{u"", u"*", u"*", u"*", u""}));
    // Each heading names its unit once, drawn or exported.
    const std::u16string heading = points->GetColumn(1)->GetTitleText(true).Str();
    const std::u16string length = UT_SmallLength().GetLabel().Str();
    // The first and the last match fall at the same position only if the unit label is not
    // repeated.
    EXPECT_EQ(heading.find(length), heading.rfind(length)) << std::string(heading.begin(), heading.end());
    EXPECT_EQ(points->GetColumn(1)->GetColumnDataSet()->GetValues()[1], TPlotShown(3.5));
    // Positive volume and a total area above the external one: no note, the gap 6.
    EXPECT_EQ(end->GetVerticalGap(), 6);
    // The user curve is shown as its points, not a formula.
    auto* curveTable = dynamic_cast<CReportTableData*>(points->GetAnchor());
    ASSERT_NE(curveTable, nullptr);
    EXPECT_EQ(curveTable->GetColumnCount(), 2u);
    EXPECT_EQ(curveTable->GetColumn(1)->GetColumnDataSet()->GetValues().size(), 5u);

    auto* graph = dynamic_cast<CReportGraphData*>(f.Kind().MakeReportPart(1, f.model, *f.page, f.list, end));
    ASSERT_NE(graph, nullptr);
    const CReportGraphCurve& main = *graph->GetCurve(0);
    // The main curve holds just the fitted points and carries the fit line. The two outside the
    // range go to the linked curve, so all five rows are still drawn.
    EXPECT_EQ(TPlotCurveXs(main), (std::vector<double>{TPlotShown(3.5), TPlotShown(4.2), TPlotShown(5.0)}));
    ASSERT_NE(main.linked, nullptr);
    EXPECT_EQ(TPlotCurveXs(*main.linked), (std::vector<double>{TPlotShown(3.0), TPlotShown(5.001)}));
    ASSERT_NE(main.fitLine, nullptr);
    EXPECT_EQ(graph->GetRect().bottom, 630);
}

TEST(TPlotPartsTest, ResultsRowsNoteAndTotalAreaMessage) {
    TPlotPartsFixture f;
    // An intercept of 0: no micropore volume, so "*" and the note.
    for (CPressureData& row : *f.sample.collected)
        row.GetPointValue(GAD::kQuantityColumn) = 10.0 * f.Kind().m_UserDefined.Thickness(row.GetPointValue(1));
    // The data set was made from the earlier rows, so it is refilled before the calculation runs.
    f.sample.Refill(f.list.GetAt(0));
    // No Langmuir area can be had for this sample, so the line is fitted but the total area is
    // missing. That still counts as a failure and brings in the error part.
    f.Kind().m_TotalAreaSource = LangmuirArea;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    ASSERT_EQ(f.Kind().GetCalc(0).m_Status, CTPlotCalc::FittedWithoutTotalArea);
    CReportTableData* results = f.Results();
    EXPECT_EQ(TPlotRowValue(*results, CStr(res::IDS_TPLOT_ROW_MICRO_AREA)), u"*");
    // The row label has the area source filled into it, so it is built the same way here to find
    // the row.
    boost::wformat total = FormatFromResource(res::IDS_TPLOT_ROW_TOTAL_AREA);
    total % CStr(res::IDS_TPLOT_SOURCE_LANGMUIR);
    EXPECT_EQ(TPlotRowValue(*results, CStr(total)), CStr(res::IDS_TPLOT_NO_TOTAL_AREA).Str());

    // The tabular part is part 1 after the error part; the note sits 6 below the points, the end 24.
    ASSERT_EQ(f.Kind().m_Failed, 1);
    CReportDataItemBase* end = f.Kind().MakeReportPart(1, f.model, *f.page, f.list, nullptr);
    EXPECT_EQ(end->GetVerticalGap(), 24);
    // The closing item and the note both hang from the points table, so the note is found by going
    // up to the anchor and down to its dependent.
    auto* note = dynamic_cast<CReportTextData*>(end->GetAnchor()->GetDependent());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetTextCell().GetText(), CStr(u"* ") + CStr(res::IDS_TPLOT_NOTE));
    EXPECT_EQ(note->GetVerticalGap(), 6);
}

TEST(TPlotPartsTest, SlopeUnitFollowsTheQuantityChoice) {
    TPlotPartsFixture f;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    const auto selection = GetUnitSelectionGasAdsorbed();
    // The unit selection outlives this test, so the current choice is kept and put back before the
    // checks.
    const std::int32_t before = selection->GetCurrent();
    const CStr length = UT_SmallLength().GetLabel();
    selection->SetCurrent(26);
    const std::u16string mmol = TPlotRowValue(*f.Results(), CStr(res::IDS_TPLOT_ROW_SLOPE));
    // The descriptor's unit label follows the selection, so it is read while 26 is still current.
    // With 27 the report takes its volume unit and a trailing STP text from resources instead.
    const std::u16string mmolUnit = DVolumeAds::Descriptor().format.GetUnitLabel().Str() + u"\u00b7" + length.Str();
    selection->SetCurrent(27);
    const std::u16string stp = TPlotRowValue(*f.Results(), CStr(res::IDS_TPLOT_ROW_SLOPE));
    selection->SetCurrent(before);
    EXPECT_NE(mmol.find(mmolUnit), std::u16string::npos) << std::string(mmol.begin(), mmol.end());
    const std::u16string stpUnit =
        CStr(res::IDS_TPLOT_VOLUME_UNIT).Str() + u"\u00b7" + length.Str() + u" " + CStr(res::IDS_TPLOT_STP).Str();
    EXPECT_NE(stp.find(stpUnit), std::u16string::npos);
}

TEST(TPlotPartsTest, FixedAxesAndOverlays) {
    // Declared before the fixture, so it outlives the list that gets its data set.
    TPlotSample other(false, false, u"/data/other.SMP");
    other.SetRelativeRows({{0.1, 40.0}, {0.2, 50.0}, {0.3, 60.0}});
    TPlotPartsFixture f;
    f.list.Append(other.MakeDataSet());
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 2));
    f.Kind().m_PlotData.SetFlag(ePlotAutoScaleX, false);
    // The minimum is given above the maximum on purpose. The axis must come out with its limits in
    // rising order, 2 to 10, and the reversed mark set. Index 0 is the X axis.
    f.Kind().m_PlotData.limits[ePlotScaleMin].At(0) = 10.0;
    f.Kind().m_PlotData.limits[ePlotScaleMax].At(0) = 2.0;
    // Both data sets are calculated in either pass; the overlay flag alone decides whether the
    // second one is drawn.
    for (bool overlay : {false, true}) {
        f.Kind().m_PlotData.SetFlag(ePlotOverlays, overlay);
        auto* graph = dynamic_cast<CReportGraphData*>(f.Kind().MakeReportPart(1, f.model, *f.page, f.list, nullptr));
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetCurves().size(), overlay ? 2u : 1u);
        const CReportGraphAxis* x = graph->FindAxis(1);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->reversed, 1);
        EXPECT_DOUBLE_EQ(x->min, TPlotShown(2.0));
        EXPECT_DOUBLE_EQ(x->max, TPlotShown(10.0));
        EXPECT_EQ(graph->GetRect().bottom, 650);
    }
}

} // namespace
