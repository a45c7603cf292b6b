// The manufacturer isotherm kind: its record (golden bytes of both versions), the reference
// lines and windows of each feature, its data-set curves, parts and titles, and the service-mode
// gate.
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"

#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/NMeta.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "resources/ids/IsothermPeriphery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Runs the manufacturer isotherm report on small made-up data sets and checks the figures, curves,
// parts and stored record that come out. A test chooses features on the sample, fills a list with
// data sets and calls DoPlotReport, which rebuilds the lines and windows of the graphs and
// collects error texts; graphs are then drawn from that state and from the display flags. So
// features have to be chosen before DoPlotReport, and lines added by hand have to come after it.
// The two record tests at the end need no data sets and cover the bytes, the option flag and the
// descriptor tree.
const std::vector<std::pair<double, double>> kManuAdsorption{{0.05, 10}, {0.1, 12}, {0.2, 14}, {0.5, 18}, {0.9, 30}};
// Pairs are relative pressure and quantity. The pressures fall from below the last adsorption
// point, 0.9, so the two lists together form one run up and back down.
const std::vector<std::pair<double, double>> kManuDesorption{{0.7, 25}, {0.3, 15}};

// The kind is built from the address of sample.options, so sample must stay declared above it:
// members are constructed in declaration order and destroyed in reverse. The registry comes first
// and is therefore destroyed last.
class ManuIsothermTest : public ::testing::Test {
protected:
    ManuIsothermTest() : kind(&sample.options) {}
    // Each call registers its set under a new name, "manu1", then "manu2", so a test can switch
    // features repeatedly without reusing a name. Ids not passed are absent from the set, not
    // stored as 0. The figures in m_graph follow at the next DoPlotReport.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("manu" + std::to_string(++sets));
        RegisterSubsetOptions(name, set);
        sample.SetFeatureSetByName(name);
    }
    CReportGraphData* Graph(int graph, GADList& list) { return kind.MakeGraphPart(graph, page, list, nullptr); }
    static std::vector<double> Xs(const CReportGraphCurve& c) { return c.GetXData()->GetValues(); }
    static std::vector<double> Ys(const CReportGraphCurve& c) { return c.GetYData()->GetValues(); }

    ScopedSubsetOptionsRegistry registry;
    int sets = 0;
    IsothermSample sample;
    CManuIsothermReport kind;
    CReportPageData page{u"Page"};
    CReportModel model{u"Manu"};
};

TEST_F(ManuIsothermTest, DefaultsShowTheIsothermGraphAloneWithAutomaticScalesAndNoLines) {
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption, kManuDesorption));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.GetPartCount(), 1);
    EXPECT_EQ(kind.GetPartTitle(0), CStr(res::IDS_MANU_TITLE_GRAPH2));
    // One part exists, so index 1 is just past the end and gives an empty title.
    EXPECT_EQ(kind.GetPartTitle(1), CStr());
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(0, model, page, list, nullptr));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetTitleItem()->GetTextCell().GetText(), CStr(res::IDS_MANU_TITLE_GRAPH2));
    for (int axis : {1, 2}) {
        ASSERT_NE(graph->FindAxis(axis), nullptr);
        EXPECT_EQ(graph->FindAxis(axis)->autoMin, 1) << axis;
        EXPECT_EQ(graph->FindAxis(axis)->autoMax, 1) << axis;
    }
    // The adsorption and desorption curves of the one data set, no reference lines.
    EXPECT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_EQ(kind.m_graph[eManuIsotherm].lineCount, 0);
}

// Several features may be on at once, and the cases fix which one wins: 1057 beats 1056 and 1055,
// 1056 beats 1055, and 1055 beats 1054. With none on, the first two graphs get neither lines nor a
// window.
TEST_F(ManuIsothermTest, EachFeatureGivesItsBandsWindowsAndBox) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> features;
        double y0;
        std::uint16_t lines0;
        double boxLow, windowLow;
    };
    // An initializer_list does not own its elements. Here their arrays live as long as cases,
    // because the braces initialise the aggregate directly; filling the list by a later assignment
    // would leave it dangling.
    const Case cases[] = {
        {"1057", {1057, 1056, 1055}, 0.075, 6, 0.995, 0.99},
        {"1056", {1056, 1055}, 0.55, 2, 0.995, 0.99},
        {"1055 without 1057", {1055, 1054}, 0.028, 2, 0.99, 0.98},
        {"1054", {1054}, 0.35, 2, 0.995, 0.99},
        {"1058", {1058}, 0.35, 2, 0.995, 0.99},
        {"none", {}, 0.0, 0, 0.0, 0.0},
    };
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFeatures(c.features);
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        const SManuIsoGraph& g0 = kind.m_graph[eManuRepeatability];
        const SManuIsoGraph& g1 = kind.m_graph[eManuReference];
        // The window is symmetric about 0, so one figure gives both ends: 0.55 means -0.55 to
        // 0.55.
        EXPECT_EQ(g0.yMin, -c.y0);
        EXPECT_EQ(g0.yMax, c.y0);
        EXPECT_EQ(g0.xMax, c.lines0 ? 2.1 : 0.0);
        EXPECT_EQ(g0.lineCount, c.lines0);
        EXPECT_EQ(g1.lineCount, c.lines0 ? 1 : 0);
        EXPECT_EQ(g1.yMin, c.windowLow);
        if (c.lines0) {
            EXPECT_EQ(g1.lines[0].count, 5);
            EXPECT_EQ(g1.lines[0].points[0].Y(), c.boxLow);
            // Box heights are fractions of the reference quantity, centred on 1: a low edge of
            // 0.995 gives a high edge of 2.0 - 0.995 = 1.005.
            EXPECT_EQ(g1.lines[0].points[2].Y(), 2.0 - c.boxLow);
            EXPECT_EQ(g1.xMin, 0.4);
            EXPECT_EQ(g1.xMax, 1.6);
        }
        // Graph 3 whatever the feature; graph 2 never carries lines.
        const SManuIsoGraph& g3 = kind.m_graph[eManuLowPressure];
        EXPECT_EQ(g3.lineCount, 2);
        EXPECT_EQ(g3.lines[1].points[4].Y(), 0.0039);
        EXPECT_EQ(g3.xMax, 0.35);
        EXPECT_EQ(kind.m_graph[eManuIsotherm].lineCount, 0);
        // Without figures graphs 0 and 1 scale themselves.
        const CReportGraphData* graph = Graph(eManuRepeatability, list);
        // A window from a feature must switch automatic scaling off, or the axis would ignore it;
        // a window of 0 to 0 must leave it on.
        EXPECT_EQ(graph->FindAxis(2)->autoMin, c.lines0 ? 0 : 1);
    }
    // The tightest bands: colours and labels as the lines were given.
    UseFeatures({1057});
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const SManuIsoGraph& g0 = kind.m_graph[eManuRepeatability];
    const std::uint32_t colours[] = {0x808000, 0x808000, 0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF};
    // The lines come in pairs of one colour, and only the second of each pair carries a label. A 0
    // here stands for the empty text.
    const unsigned labels[] = {0, 6497, 0, 6498, 0, 6499};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g0.lines[i].colour, colours[i]) << i;
        EXPECT_EQ(g0.lines[i].label, labels[i] ? CStr(labels[i]) : CStr()) << i;
    }
    EXPECT_EQ(g0.lines[5].points[1].Y(), 0.167);
}

// DoPlotReport has to clear the lines of the previous run before adding its own. Without that, the
// 6 lines of feature 1057 would be added again and stop at the limit of 8, and the reference box
// would be drawn twice.
TEST_F(ManuIsothermTest, ASecondRunDrawsTheSameLinesNotMore) {
    UseFeatures({1057});
    kind.ShowGraph = {1, 1, 1, 1};
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const std::size_t first = Graph(eManuRepeatability, list)->GetCurves().size();
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.m_graph[eManuRepeatability].lineCount, 6);
    EXPECT_EQ(kind.m_graph[eManuReference].lineCount, 1);
    EXPECT_EQ(kind.m_graph[eManuLowPressure].lineCount, 2);
    EXPECT_EQ(Graph(eManuRepeatability, list)->GetCurves().size(), first);
}

TEST_F(ManuIsothermTest, OnlyTheFirstDataSetInBlackAndDarkRedWhenNotAllAreDrawn) {
    IsothermSample overlay(false, u"/data/overlay.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption, kManuDesorption));
    list.Append(overlay.MakeDataSet(kManuAdsorption, kManuDesorption));
    kind.PlotAllDataSets = 0;
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    const CReportGraphData* graph = Graph(eManuIsotherm, list);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    const CReportGraphCurve& ads = *graph->GetCurve(0);
    const CReportGraphCurve& des = *graph->GetCurve(1);
    EXPECT_EQ(ads.GetTitleText(), CStr(res::IDS_MANU_ADSORPTION));
    EXPECT_EQ(des.GetTitleText(), CStr(res::IDS_MANU_DESORPTION));
    EXPECT_EQ(ads.lineColor, 0x000000u);
    // Colours keep red in the lowest byte, so 0x000080 is dark red, not dark blue.
    EXPECT_EQ(des.lineColor, 0x000080u);
    EXPECT_EQ(ads.markerShape, 7);
    EXPECT_EQ(des.markerShape, 4);
    EXPECT_EQ(ads.drawMode, 3);
    // Desorption starts at the last adsorption point and folds right of 1: 0.3 lands at 1.700001.
    const std::vector<double> x = Xs(des);
    // Three points from two desorption rows: the last adsorption point, 0.9, is put in front so
    // that the branches join. Each x becomes 2.000001 - x, giving 1.100001, 1.300001 and 1.700001.
    ASSERT_EQ(x.size(), 3u);
    EXPECT_DOUBLE_EQ(x[0], 2.000001 - 0.9);
    EXPECT_DOUBLE_EQ(x[2], 1.700001);
    // Drawing all: one palette colour and marker a data set, titled by path.
    kind.PlotAllDataSets = 1;
    const CReportGraphData* all = Graph(eManuIsotherm, list);
    ASSERT_EQ(all->GetCurves().size(), 4u);
    EXPECT_EQ(all->GetCurve(0)->lineColor, ManuIsothermColour(0));
    // Each data set adds an adsorption and a desorption curve, so curve 2 is the adsorption branch
    // of the second data set and takes colour and marker 1.
    EXPECT_EQ(all->GetCurve(2)->lineColor, ManuIsothermColour(1));
    EXPECT_EQ(all->GetCurve(2)->markerShape, 1);
    EXPECT_EQ(all->GetCurve(2)->GetTitleText(), CFileSpec(u"/data/overlay.SMP").GetCompactPath(54));
}

TEST_F(ManuIsothermTest, ADataSetOfAdsorptionPointsOnlyHasNoDesorptionCurve) {
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const CReportGraphData* graph = Graph(eManuIsotherm, list);
    ASSERT_EQ(graph->GetCurves().size(), 1u);
    EXPECT_EQ(graph->GetCurve(0)->GetTitleText(), CStr(res::IDS_MANU_ADSORPTION));
}

// Each quantity is multiplied by 760 over its absolute pressure: 19 at relative pressure 0.5,
// absolute 50, gives 19 * 760 / 50 = 288.8. A row at pressure 0 gives 0 instead of a division by
// zero.
TEST_F(ManuIsothermTest, TheReferenceGraphNormalisesByPressureAndScalesItsBox) {
    UseFeatures({1055});
    kind.ReferenceQuantity = 200.0;
    GADList list;
    // Absolute pressure is 100 times the relative one; the first row's is 0.
    list.Append(sample.MakeDataSet({{0.0, 10}, {0.5, 19}}));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const CReportGraphData* graph = Graph(eManuReference, list);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    // Expected values go through the same display units as the curves, so the comparisons hold
    // whichever unit is set.
    const CUnits& units = DVolumeAds::Descriptor().format.units;
    const std::vector<double> y = Ys(*graph->GetCurve(0));
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_DOUBLE_EQ(y[1], units.ToDisplay(19.0 * 760.0 / 50.0));
    // The box: 0.99 and 1.01 of the reference quantity, each moved 0.05 outwards.
    const std::vector<double> box = Ys(*graph->GetCurve(1));
    ASSERT_EQ(box.size(), 5u);
    // For a reference quantity of 200 the edges are 0.99 * 200 - 0.05 = 197.95 and 1.01 * 200 +
    // 0.05 = 202.05. The axis window below gets no such margin and runs from 196 to 204.
    EXPECT_DOUBLE_EQ(box[0], units.ToDisplay(198.0 - 0.05));
    EXPECT_DOUBLE_EQ(box[2], units.ToDisplay(202.0 + 0.05));
    EXPECT_EQ(graph->GetCurve(1)->GetTitleText(), CStr(res::IDS_MANU_BOX));
    EXPECT_DOUBLE_EQ(graph->FindAxis(2)->min, units.ToDisplay(0.98 * 200.0));
    EXPECT_DOUBLE_EQ(graph->FindAxis(2)->max, units.ToDisplay(1.02 * 200.0));
    ASSERT_NE(graph->GetSubtitleItem(), nullptr);
    EXPECT_NE(graph->GetSubtitleItem()->GetTextCell().GetText().Str().find(u"200"), std::u16string::npos);
}

TEST_F(ManuIsothermTest, UnlabelledLinesAreNumberedOverlays) {
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    SManuIsoGraph& g2 = kind.m_graph[eManuIsotherm];
    // Added after DoPlotReport, since another run would clear them, and to the one graph that has
    // no lines of its own, so they take places 0 and 1.
    g2.AddLine({{0, 1}, {1, 2}}, 0xFF0000, res::IDS_MANU_LOWER_LIMIT);
    // An x of the largest double ends the line: only the first point is kept, and the point after
    // the mark is dropped.
    g2.AddLine({{0, 3}, {std::numeric_limits<double>::max(), 0}, {1, 4}});
    EXPECT_EQ(g2.lines[1].count, 1);
    const CReportGraphData* graph = Graph(eManuIsotherm, list);
    ASSERT_EQ(graph->GetCurves().size(), 3u);
    EXPECT_EQ(graph->GetCurve(1)->GetTitleText(), CStr(res::IDS_MANU_LOWER_LIMIT));
    // The number counts labelled lines too, so the first unlabelled line is 2 here, not 1.
    EXPECT_EQ(graph->GetCurve(2)->GetTitleText(), u"Overlay 2");
    EXPECT_EQ(graph->GetCurve(2)->drawMode, 1);
    // A full graph takes no ninth line.
    for (int i = 0; i < 8; ++i) g2.AddLine({{0, 0}});
    EXPECT_EQ(g2.lineCount, 8);
}

TEST_F(ManuIsothermTest, ALaterDataSetWithoutPointsPutsTheErrorTableFirst) {
    IsothermSample empty(false, u"/data/empty.SMP");
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    list.Append(empty.MakeDataSet({}));
    kind.ShowGraph = {0, 1, 0, 1};
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    EXPECT_EQ(kind.m_hasError, 1);
    EXPECT_EQ(kind.m_noData[1], 1);
    // Two graphs are switched on and the error table takes index 0, which moves each graph title
    // up by one.
    EXPECT_EQ(kind.GetPartCount(), 3);
    EXPECT_EQ(kind.GetPartTitle(0), CStr(res::IDS_MANU_ERRORS));
    EXPECT_EQ(kind.GetPartTitle(1), CStr(res::IDS_MANU_TITLE_GRAPH1));
    EXPECT_EQ(kind.GetPartTitle(2), CStr(res::IDS_MANU_TITLE_GRAPH3));
    const auto& texts = kind.GetErrorTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), CStr(res::IDS_MANU_OVERLAYS_HEADING)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), CStr(8147u)), texts.end());
    // The empty overlay draws nothing.
    kind.ShowGraph = {0, 0, 1, 0};
    EXPECT_EQ(Graph(eManuIsotherm, list)->GetCurves().size(), 1u);
}

TEST_F(ManuIsothermTest, AnEmptyListFailsWith1001) {
    GADList list;
    EXPECT_FALSE(kind.DoPlotReport(list, 0));
    ASSERT_FALSE(kind.GetErrorTexts().empty());
    // Finding the text at position 0 means it starts with the number; the wording after it is left
    // open.
    EXPECT_EQ(kind.GetErrorTexts().back().Str().rfind(u"1001-", 0), 0u);
}

TEST_F(ManuIsothermTest, PastTwentySixDataSetsTheRestAreNamedAndColoursRepeat) {
    std::vector<std::unique_ptr<IsothermSample>> overlays;
    GADList list;
    list.Append(sample.MakeDataSet(kManuAdsorption));
    // With the first sample this makes 28 data sets, two more than the kind holds.
    for (int i = 1; i < 28; ++i) {
        overlays.push_back(std::make_unique<IsothermSample>(false, u"/data/many.SMP"));
        list.Append(overlays.back()->MakeDataSet(kManuAdsorption));
    }
    ASSERT_TRUE(kind.DoPlotReport(list, 28));
    for (std::size_t i = 0; i < CManuIsothermReport::kDataSets; ++i) EXPECT_NE(kind.m_dataSet[i], nullptr) << i;
    int named = 0;
    // Here 1057 is the number of an error text, one for each data set that found no place; it has
    // nothing to do with the feature of that number.
    for (const CStr& text : kind.GetErrorTexts()) named += text.Str().rfind(u"1057-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(named, 2);
    const CReportGraphData* graph = Graph(eManuIsotherm, list);
    ASSERT_EQ(graph->GetCurves().size(), CManuIsothermReport::kDataSets);
    // These data sets have no desorption rows, so curve and data-set indexes agree. The palette
    // has sixteen colours: index 16 is back at colour 0, and 17 at colour 1.
    EXPECT_EQ(graph->GetCurve(16)->lineColor, ManuIsothermColour(0));
    EXPECT_EQ(graph->GetCurve(17)->lineColor, 0x00DC00u);
}

TEST(CManuIsothermRecord, BothVersionsReadTheSameEighteenBytes) {
    IsothermSample sample;
    CManuIsothermReport kind(&sample.options);
    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    // After the version byte come four graph flags and the draw-all flag, two bytes each, then the
    // eight-byte quantity: 5 * 2 + 8 = 18.
    const std::string golden = IsoBytes().Put<std::uint8_t>(2).Flags({0, 0, 1, 0, 1}).Put(400.0).Str();
    EXPECT_EQ(out.str(), golden);
    const std::string body = IsoBytes().Flags({1, 0, 0, 1, 0}).Put(250.0).Str();
    for (const std::string& bytes : {IsoBytes().Put<std::uint8_t>(2).Str() + body,
                                     IsoBytes().Put<std::uint8_t>(1).LegacyRecord().Str() + body}) {
        // Without the reset, the second pass could succeed on values left by the first.
        kind.Reset();
        std::istringstream in(bytes);
        ASSERT_TRUE(kind.ReadFromStream(in));
        EXPECT_EQ(kind.ShowGraph, (std::array<std::int16_t, 4>{1, 0, 0, 1}));
        EXPECT_EQ(kind.PlotAllDataSets, 0);
        EXPECT_EQ(kind.ReferenceQuantity, 250.0);
    }
    // A body that ends early or a newer version leaves the defaults.
    for (const std::string& bytes : {IsoBytes().Put<std::uint8_t>(2).Flags({1, 1}).Str(),
                                     IsoBytes().Put<std::uint8_t>(3).Str() + body}) {
        std::istringstream in(bytes);
        EXPECT_FALSE(kind.ReadFromStream(in));
        EXPECT_EQ(kind.ReferenceQuantity, 400.0);
        EXPECT_EQ(kind.ShowGraph, (std::array<std::int16_t, 4>{0, 0, 1, 0}));
    }
}

TEST(CManuIsothermRecord, OfferedOnlyInServiceModeAndDescribedByItsTable) {
    CScopedOptionFlags flags;
    IsothermSample sample;
    CManuIsothermReport kind(&sample.options);
    EXPECT_EQ(kind.GetReportId(), 111);
    EXPECT_EQ(kind.GetSubsetId(), 322);
    EXPECT_EQ(kind.GetClassName(), u"ManuIsotherm");
    EXPECT_FALSE(kind.IsAvailable());
    // The gate is asked anew on each call, so the same object becomes available once flag 6 is
    // set.
    SetOptionFlag(6);
    EXPECT_TRUE(kind.IsAvailable());
    RegisterManuIsothermReportDescriptor();
    const NMeta::STypeValue tree = Describe(kind);
    EXPECT_EQ(FindTypeDescriptor(typeid(CManuIsothermReport)).Label(), CStr(res::IDS_MANU_CLASS));
    ASSERT_EQ(tree.Values.size(), 3u);
    ASSERT_EQ(tree.Values[0].Values.size(), 4u);
    const CStr graph(res::IDS_MANU_GRAPH);
    // Labels count from 1, so element 1 is shown as (2).
    EXPECT_EQ(tree.Values[0].Values[1].Label, graph + u" (2)");
    // By default only graph 2 is on, so element 2 shows the text for a set flag and element 0 the
    // one for a clear flag.
    EXPECT_EQ(tree.Values[0].Values[2].Literal, CStr(10348u));
    EXPECT_EQ(tree.Values[0].Values[0].Literal, CStr(10349u));
    EXPECT_EQ(tree.Values[2].Label, CStr(res::IDS_MANU_QUANTITY) + u" (" + CStr(res::IDS_MANU_REFERENCE) + u")");
    // The four graphs are numbered 0 to 3, so 4 is the first index past them.
    EXPECT_EQ(GetManufactIsoLabel(4), CStr(3433u));
}

} // namespace
