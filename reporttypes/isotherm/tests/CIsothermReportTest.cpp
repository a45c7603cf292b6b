// The isotherm kind's preparation (point sets, headings, notices, normalisation), its parts
// and their titles, and its plots.
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportColor.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/IsothermReport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pairs of relative pressure and quantity, adsorption rising and desorption falling. The counts, 5
// and 3, are what the tests below expect as point and row counts.
const std::vector<std::pair<double, double>> kIsoAdsorption{{0.05, 10}, {0.1, 12}, {0.2, 14}, {0.5, 18}, {0.9, 30}};
const std::vector<std::pair<double, double>> kIsoDesorption{{0.8, 28}, {0.4, 17}, {0.1, 12.5}};

// Counts whole texts that are equal, so a test can tell a notice added once from one repeated by a
// second run.
int CountText(const CReport& report, const CStr& text) {
    const auto& texts = report.GetErrorTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// For numbered messages whose remaining text is of no interest. Searching backwards from position
// 0 can only match at the very start, so a number further inside a text does not count.
bool HasTextStarting(const CReport& report, const CStr& prefix) {
    for (const CStr& text : report.GetErrorTexts())
        if (text.Str().rfind(prefix.Str(), 0) == 0) return true;
    return false;
}

// An empty list is the one case here in which preparation itself returns false; it leaves both
// messages and the error flag behind.
TEST(CIsothermReport, NoDataSetsGive1056AndFail) {
    IsothermSample sample;
    GADList list;
    CIsothermReportType& kind = *sample.isotherm;
    EXPECT_FALSE(kind.DoPlotReport(list, 0));
    EXPECT_TRUE(HasTextStarting(kind, u"1056-"));
    EXPECT_TRUE(HasTextStarting(kind, u"1001-"));
    EXPECT_EQ(kind.hasErrors, 1);
}

// The kind is prepared twice without a reset between the runs, and each notice must still be there
// exactly once.
TEST(CIsothermReport, HeadingsAndTheComputedNoticeAreAddedOnceAcrossRuns) {
    IsothermSample sample;
    IsothermSample overlay(false, u"/data/overlay.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption, kIsoDesorption));
    list.Append(overlay.MakeDataSet(kIsoAdsorption));
    CIsothermReportType& kind = *sample.isotherm;
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    EXPECT_EQ(CountText(kind, CStr(res::IDS_BET_PRIMARY_NOTICE)), 1);
    EXPECT_EQ(CountText(kind, CStr(res::IDS_BET_OVERLAY_NOTICE)), 1);
    EXPECT_EQ(CountText(kind, CStr(res::IDS_ISO_DATA_OK)), 1);
    EXPECT_EQ(kind.hasErrors, 0);
    const SIsothermPointSet& set = *kind.pointSets[0];
    EXPECT_EQ(set.adsCount, 5);
    EXPECT_EQ(set.desCount, 3);
    // Both branches share one point list: 5 adsorption points and 3 desorption points make 8.
    EXPECT_EQ(set.relPoints.GetCount(), 8);
    // In the test rows the absolute pressure is 100 times the relative one, so the fifth
    // adsorption point, at 0.9, gives 90.
    EXPECT_EQ(set.absPoints[4].X(), 90.0);
    EXPECT_EQ(set.valid, 1);
    EXPECT_EQ(kind.noticeSeparator, u" ");
}

// Part numbers count only the parts that are switched on: with flags 2 and 4 set, part 0 is title
// 7616 and part 1 is 8124. The second row has five flags on but errors and no plot data, and
// shrinks to the single description part.
TEST(CIsothermReport, PartCountsAndTitlesByTable) {
    IsothermSample sample;
    CIsothermReportType& kind = *sample.isotherm;
    const struct {
        std::int16_t errors;
        std::uint8_t plotData;
        std::array<std::int16_t, 6> parts;
        std::uint16_t count;
        std::vector<unsigned> titles;
    } cases[] = {
        {0, 1, {1, 1, 1, 1, 1, 1}, 6, {5489, 7615, 7616, 8122, 8124, 8123}},
        {1, 0, {0, 1, 1, 1, 1, 1}, 1, {3070}},
        {0, 1, {0, 0, 1, 0, 1, 0}, 2, {7616, 8124}},
    };
    for (const auto& c : cases) {
        kind.hasErrors = c.errors;
        kind.hasPlotData = c.plotData;
        kind.partFlags = c.parts;
        EXPECT_EQ(kind.GetPartCount(), c.count);
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            // Only title 3070 has the description text in front; the other parts use their own
            // string alone.
            CStr expected = c.titles[i] == 3070 ? CStr(res::IDS_ISO_DESCRIPTION) : CStr();
            expected += CStr(c.titles[i]);
            EXPECT_EQ(kind.GetPartTitle(static_cast<int>(i)), expected) << i;
        }
        CStr unknown(res::IDS_ISO_DESCRIPTION);
        // The count itself is the first index past the end, and its title is the description
        // followed by a fixed word.
        unknown += u" Unknown";
        EXPECT_EQ(kind.GetPartTitle(c.count), unknown);
    }
    // Past the last part the previous item comes back.
    CReportModel model(u"Isotherm");
    CReportPageData page(u"Page");
    GADList list;
    kind.hasErrors = 1;
    kind.hasPlotData = 0;
    // Errors without plot data leave one part, number 0. Part 1 is past the end, and the previous
    // item handed in is null, so null is what comes back.
    EXPECT_EQ(kind.MakeReportPart(1, model, page, list, nullptr), nullptr);
}

// With adsorption switched off, its five points do not help, and a single desorption point is too
// few to plot. Preparation still returns true: the lack shows in hasPlotData, in message 1055 and
// in the missing all-clear text.
TEST(CIsothermReport, OneDesorptionPointGivesNoPlotDataWithAdsorptionOff) {
    IsothermSample sample;
    CIsothermReportType& kind = *sample.isotherm;
    kind.branchFlags = {0, 1};
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption, {{0.6, 20}}));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.hasPlotData, 0);
    EXPECT_TRUE(HasTextStarting(kind, u"1055-"));
    EXPECT_EQ(CountText(kind, CStr(res::IDS_ISO_DATA_OK)), 0);
}

// The factor is asked for by data set index, and the settings that count for index 1 are those of
// the overlay's own kind, not those of the kind that is called.
TEST(CIsothermReport, NormalisationFactorsByMode) {
    IsothermSample sample;
    IsothermSample overlay(false, u"/data/no-area.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption));
    list.Append(overlay.MakeDataSet(kIsoAdsorption));
    CIsothermReportType& kind = *sample.isotherm;
    double factor = -1.0;
    ASSERT_TRUE(kind.GetNormalisationFactor(list, 1, factor));
    EXPECT_EQ(factor, 1.0);
    kind.volumeAdsMode = eIsoVolAdsPerEnteredArea;
    overlay.isotherm->volumeAdsMode = eIsoVolAdsPerEnteredArea;
    // A zero area is not a failure: the call returns true with a factor of 0 instead of dividing
    // by it.
    overlay.isotherm->surfaceArea.Set(0.0);
    EXPECT_TRUE(kind.GetNormalisationFactor(list, 1, factor));
    EXPECT_EQ(factor, 0.0);
    overlay.isotherm->surfaceArea.Set(4.0);
    EXPECT_TRUE(kind.GetNormalisationFactor(list, 1, factor));
    // The factor is one over the entered area: 1 / 4.0 = 0.25.
    EXPECT_EQ(factor, 0.25);
    // Mode 1 without a BET kind in the overlay's options: no factor, and 5483 with its path.
    overlay.isotherm->volumeAdsMode = eIsoVolAdsPerBETArea;
    EXPECT_FALSE(kind.GetNormalisationFactor(list, 1, factor));
    kind.linearPlot.flags[ePlotOverlays] = 1;
    // A missing factor does not stop the run, which still returns true; it is reported through the
    // message and hasErrors.
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    CStr expected(res::IDS_ISO_NO_FACTOR);
    // The path is shortened to the same 54 characters as in the message, since CountText compares
    // whole texts.
    expected += CFileSpec(u"/data/no-area.SMP").GetCompactPath(54);
    EXPECT_EQ(CountText(kind, expected), 1);
    EXPECT_EQ(kind.hasErrors, 1);
}

// The loop offers 27 overlays on top of the primary but stops as soon as the list refuses one, so
// the test does not depend on the list's own capacity.
TEST(CIsothermReport, MoreThanTwentySixDataSetsAreNamedNotIndexed) {
    IsothermSample sample;
    // Held by pointer, so that a sample stays at one address while the vector grows. Declared
    // before the list, the samples also outlive the data sets made from them.
    std::vector<std::unique_ptr<IsothermSample>> overlays;
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption));
    for (int i = 0; i < 27; ++i) {
        overlays.push_back(std::make_unique<IsothermSample>(false, u"/data/more.SMP"));
        if (!list.Append(overlays.back()->MakeDataSet(kIsoAdsorption))) break;
    }
    const auto count = static_cast<std::int32_t>(list.GetCount());
    // The count passed is deliberately three more than the list holds; the run must still succeed
    // and report with message 1057.
    ASSERT_TRUE(sample.isotherm->DoPlotReport(list, count + 3));
    EXPECT_TRUE(HasTextStarting(*sample.isotherm, u"1057-"));
}

// One row of the axis table: first the plot kind with its flags and X limits, then the X axis
// expected from them, then the Y axis. A limit in min or max is compared only where the matching
// automatic flag is 0.
struct IsoAxisCase {
    int kind;
    std::int16_t xAuto, yAuto;
    double xMin, xMax;
    std::uint8_t linear, autoMin, autoMax, reversed;
    double min, max;
    std::uint8_t yLinear, yAutoMin, yAutoMax;
};

TEST(CIsothermPlots, AxesByKindAndFlags) {
    const IsoAxisCase cases[] = {
        {0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1},
        {1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1},
        {3, 0, 0, 0.9, 0.1, 1, 0, 0, 1, 0.1, 0.9, 1, 0, 0},
        {4, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1},
    };
    IsothermSample sample;
    CIsothermReportType& kind = *sample.isotherm;
    for (const auto& c : cases) {
        CPlotData plot;
        plot.flags[ePlotAutoScaleX] = c.xAuto;
        plot.flags[ePlotAutoScaleY] = c.yAuto;
        // The Y limits are in falling order in every row, 5.0 before 1.0, so that a swap applied
        // to Y by mistake would show.
        plot.limits = {CVHPoint(c.xMin, 5.0), CVHPoint(c.xMax, 1.0)};
        CReportGraphData graph;
        CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
        CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
        kind.SetPlotAxes(*x, *y, c.kind, plot);
        EXPECT_EQ(x->linear, c.linear) << c.kind;
        EXPECT_EQ(x->autoMin, c.autoMin) << c.kind;
        EXPECT_EQ(x->autoMax, c.autoMax) << c.kind;
        EXPECT_EQ(x->reversed, c.reversed) << c.kind;
        // With an automatic limit the table's number is only a filler, so it is not compared.
        if (!c.autoMin) {
            EXPECT_EQ(x->min, c.min) << c.kind;
        }
        if (!c.autoMax) {
            EXPECT_EQ(x->max, c.max) << c.kind;
        }
        EXPECT_EQ(y->linear, c.yLinear) << c.kind;
        EXPECT_EQ(y->autoMin, c.yAutoMin) << c.kind;
        EXPECT_EQ(y->autoMax, c.yAutoMax) << c.kind;
        // The Y range is never swapped.
        EXPECT_EQ(y->reversed, 0);
        if (!c.yAutoMin) {
            EXPECT_GE(y->max, 0.0);
        }
    }
    // The expected value agrees with a weight percentage: 1.0 * 28.01 / 22414 * 100 = 0.12497,
    // with 22414 as the molar gas volume in cubic centimetres.
    EXPECT_NEAR(IsothermComposition(1.0, 28.01), 0.12497, 1e-5);
}

// The entered weight of 44.01 is only a fallback: data set 0 knows its adsorptive and gives
// 28.013. Index 5 is past the one data set in the list.
TEST(CIsothermPlots, MolecularWeightIsTheAdsorptivesElseTheEnteredOne) {
    IsothermSample sample;
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption));
    CIsothermReportType& kind = *sample.isotherm;
    kind.molecularWeight.Set(44.01);
    EXPECT_EQ(kind.GetMolecularWeight(list, 0), 28.013);
    // The list's default entry has no sample.
    EXPECT_EQ(kind.GetMolecularWeight(list, 5), 44.01);
}

// The overlay's file name is full of format characters, so a title or heading that passed it
// through a formatter would come out changed.
TEST(CIsothermPlots, CurvesTitledColouredAndMarkedByTable) {
    IsothermSample sample;
    IsothermSample overlay(false, u"/data/50%d {%0%}.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(kIsoAdsorption, kIsoDesorption));
    list.Append(overlay.MakeDataSet(kIsoAdsorption, kIsoDesorption));
    CIsothermReportType& kind = *sample.isotherm;
    // With only the linear plot on, it is part 0, which is the number asked for below.
    kind.partFlags = {0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    CReportModel model(u"Isotherm");
    CReportPageData page(u"Page");
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(0, model, page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    // Two data sets are loaded, but the linear plot's overlay flag is still off, so only the
    // primary's two branches are drawn.
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    const CStr label = list.GetAt(0).GetDataSetLabel();
    CStr ads = label;
    ads += u" : ";
    ads += CStr(res::IDS_ISO_CURVE_ADSORPTION);
    CStr des = label;
    des += u" : ";
    des += CStr(res::IDS_ISO_CURVE_DESORPTION);
    EXPECT_EQ(graph->GetCurve(0)->GetTitleText(), ads);
    EXPECT_EQ(graph->GetCurve(1)->GetTitleText(), des);
    EXPECT_EQ(graph->GetCurve(0)->GetXData()->GetRowCount(), 5u);
    EXPECT_EQ(graph->GetCurve(1)->GetXData()->GetRowCount(), 3u);
    // The primary desorption takes colour index 0, desaturated.
    EXPECT_EQ(graph->GetCurve(1)->lineColor, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.5f));
    EXPECT_EQ(graph->GetCurve(0)->lineColor, CReportGraphData::GetCurveColor(0));
    EXPECT_EQ(graph->GetCurve(0)->markerShape, GetMarkerIndex(0));
    EXPECT_EQ(graph->GetCurve(1)->markerShape, GetMarkerIndex(1));
    EXPECT_EQ(graph->GetCurve(0)->drawMode, 3);

    // With overlays: three trailing blanks for an overlay's adsorption, the branch alone for
    // its linked desorption.
    kind.linearPlot.flags[ePlotOverlays] = 1;
    // The overlay flag changed after the first preparation, so the kind is prepared again before
    // the part is built on a fresh page.
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    CReportPageData second(u"Page");
    auto* overlaid = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(0, model, second, list, nullptr));
    ASSERT_NE(overlaid, nullptr);
    ASSERT_GE(overlaid->GetCurves().size(), 2u);
    CStr overlayTitle = list.GetAt(1).GetDataSetLabel();
    overlayTitle += u"   ";
    // The overlay's adsorption is the last curve of the graph, which is why it is looked up from
    // the end and not by a fixed index.
    EXPECT_EQ(overlaid->GetCurves().back()->GetTitleText(), overlayTitle);
    // A "%" in a file name stays as it is, in the curve title and in the heading.
    EXPECT_NE(overlayTitle.ToUtf8().find("50%d {%0%}"), std::string::npos) << overlayTitle.ToUtf8();
    CStr heading(res::IDS_BET_OVERLAY_PREFIX);
    heading += CFileSpec(u"/data/50%d {%0%}.SMP").GetCompactPath(54);
    // The heading is still there just once, although the kind has been prepared twice by now.
    EXPECT_EQ(CountText(kind, heading), 1);
}

// Thirteen rows make three cycles: five rows for the first, then four for each of the others,
// which have no starting point of their own. Two branches a cycle give six curves.
TEST(CIsothermPlots, ThreeCyclesTitledByNumberEachStartingAtThePreviousDesorption) {
    IsothermSample sample;
    const std::vector<std::pair<double, double>> rows{{0.1, 10}, {0.5, 15}, {0.9, 25}, {0.6, 20}, {0.2, 12},
                                                      {0.5, 16}, {0.9, 26}, {0.6, 21}, {0.2, 13},
                                                      {0.5, 17}, {0.9, 27}, {0.6, 22}, {0.2, 14}};
    sample.SetRows(rows);
    // The branches of the first cycle share their turning point (0.9).
    sample.adsorptionCount = 3;
    sample.desorptionCount = 3;
    auto dataSet = std::make_unique<GAD>(&sample);
    sample.FillDataSet(*dataSet);
    dataSet->analysisTemperature = 77.35;
    GADList list;
    // The list takes over the data set here, so from now on it is reached through the list.
    list.Append(std::move(dataSet));
    CIsothermReportType& kind = *sample.isotherm;
    kind.partFlags = {0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    ASSERT_EQ(kind.pointSets[0]->multiCycle, 1);
    CReportModel model(u"Isotherm");
    CReportPageData page(u"Page");
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(0, model, page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 6u);
    const char* suffixes[] = {"-1", "-1", "-2", "-2", "-3", "-3"};
    for (std::size_t i = 0; i < 6; ++i) {
        // Only the last two characters are compared: adsorption and desorption of one cycle end in
        // the same number.
        const std::string title = graph->GetCurve(i)->GetTitleText().ToUtf8();
        EXPECT_EQ(title.substr(title.size() - 2), suffixes[i]) << title;
    }
    // Cycle 2's adsorption begins at the last desorption point of cycle 1 (0.2).
    const auto& x = *graph->GetCurve(2)->GetXData();
    // Rows 0.5 and 0.9 belong to cycle 2 itself; the borrowed 0.2 in front makes three and joins
    // the curve to the previous cycle.
    ASSERT_EQ(x.GetRowCount(), 3u);
    EXPECT_DOUBLE_EQ(x.GetValues()[0], 0.2);
}

// Nine rows with the same shared turning point give 5 + 4, two cycles and four curves. The update
// must refill those four curves, not add new ones.
TEST(CIsothermLiveGraphs, OneCurvePairACycleRefilledPerCycle) {
    IsothermSample sample;
    sample.SetRows({{0.1, 10}, {0.5, 15}, {0.9, 25}, {0.6, 20}, {0.2, 12}, {0.5, 16}, {0.9, 26}, {0.6, 21}, {0.2, 13}});
    sample.adsorptionCount = 3;
    sample.desorptionCount = 3;
    auto dataSet = std::make_unique<GAD>(&sample);
    sample.FillDataSet(*dataSet);
    GADList list;
    list.Append(std::move(dataSet));
    CIsothermReportType& kind = *sample.isotherm;
    const std::uint32_t cycles = list.GetAt(0).GetCycleCount();
    ASSERT_EQ(cycles, 2u);
    CReportGraphData graph;
    EXPECT_EQ(kind.BuildInteractiveGraph(graph, list, CIsothermReportType::eInterRelative, true), 4);
    ASSERT_EQ(graph.GetCurves().size(), 4u);
    const std::string last = graph.GetCurve(3)->GetTitleText().ToUtf8();
    // Live graphs write the cycle as " - 2", four characters, where the report plots end in "-2".
    EXPECT_EQ(last.substr(last.size() - 4), " - 2");
    // The desorption colour is desaturated by 0.4 here, against 0.5 in the report plots.
    EXPECT_EQ(graph.GetCurve(1)->lineColor, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.4f));
    EXPECT_EQ(graph.FindAxis(1)->max, 1.0);
    EXPECT_EQ(kind.UpdateInteractiveGraph(graph, list, CIsothermReportType::eInterAbsolute, false), 4);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(graph.GetCurve(i)->GetXData()->GetRowCount(), 0u) << i;
    // Absolute pressure on X (100 times the relative one in the test rows, shown in the user unit).
    EXPECT_EQ(graph.FindAxis(1)->linear, 0);
    // No relative pressure in the rows exceeds 0.9, so a maximum above 1.5 proves that the update
    // replaced the X values with absolute pressures.
    EXPECT_GT(graph.GetCurve(0)->GetXData()->GetMax(), 1.5);

    // A graph of its own, as the first already holds four curves. The simple form gives one pair
    // of curves, although the data set has two cycles.
    CReportGraphData simple;
    EXPECT_EQ(kind.BuildSimpleInteractiveGraph(simple, list, true, true, true), 2);
    EXPECT_EQ(simple.GetCurve(0)->drawMode, 3);
    EXPECT_EQ(kind.UpdateSimpleInteractiveGraph(simple, list, true, 1, false), 2);
}

} // namespace
