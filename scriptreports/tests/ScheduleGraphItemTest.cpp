// The graph and histogram items of data reports: their records of every version, the curves
// they fill over the record window, the counts against numpy, their editors on real widgets and
// their live views fed by a simulated recorder.

#include "editor/tests/ContainerTestSupport.h"

#include "foundation/BinaryStream.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportColor.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrSample.h"
#include "scriptreports/CScrRptGraph.h"
#include "scriptreports/CScrRptGraphView.h"
#include "scriptreports/CScrRptHistogram.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptHistogramView.h"
#include "scriptreports/CScrRptTable.h"
#include "platform/sys/FileBytes.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "platform/ui/PictureDecode.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace graphtest {
namespace {

// One histogram case with its expected result. The values array holds `count` entries; counts and
// centres hold one entry for each of the `bins`.
struct SHistogramReference {
    const char* what;
    const float* values;
    int count;
    int records;  // the values recorded in turn until there are this many records
    int bins;
    double lower, upper;
    bool logarithmic;
    const double* counts;
    const double* centres;
};
#include "scriptreports/tests/HistogramReferenceData.inc"

// Seven rows, one for each of the parameter numbers 0 to 6 that SetUp gives the set.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 2, 0, {}}, {8602, 0, 8, 2, 0, {}},
                                  {8603, 0, 8, 2, 0, {}},     {8604, 0, 8, 2, 0, {}},     {8605, 0, 8, 2, 0, {}},
                                  {8606, 0, 8, 2, 0, {}}};

// The stored bytes serve as the comparison of two objects: equal bytes mean that every stored
// field is equal, without naming the fields.
std::string Stored(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// Packs the time and then the values, as AddPoint expects them. A failed ASSERT leaves just this
// helper, so the calling test runs on after the failure is noted.
void Record(CScrCollTableData& table, std::uint32_t time, const std::vector<float>& values) {
    std::ostringstream out;
    WriteLE(out, time);
    for (float v : values) WriteLE(out, v);
    const std::string bytes = out.str();
    ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint16_t>(values.size())));
}

// A curve without a column and one with an empty column both answer an empty vector, so the tests
// needn't tell them apart.
std::vector<double> Values(const std::shared_ptr<CDataSetColumn>& column) {
    return column ? column->GetValues() : std::vector<double>{};
}

// Gives each test a registry with the seven parameters and one data set, "Set", that lists them in
// order. `set` points into dataSets, and a test may change its parameters, since the next test
// gets a new fixture.
class GraphItemTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        GetScriptStepRegistry(1).AddStepParameters(kRows);
        set = dataSets.Add(CStr(u"Set"));
        set->parameters = {0, 1, 2, 3, 4, 5, 6};
    }
    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    SScrDataSet* set = nullptr;
};

// The type argument fixes the stored width: Le<std::uint16_t>(out, 0) writes two bytes, where a
// plain 0 would be an int and write four.
template <class T>
void Le(std::ostringstream& out, T v) {
    WriteLE(out, v);
}

// Compares a new item with a record of the current version written by hand, sends a changed item
// through a write and a read, and then reads hand-written records of versions 1 to 6.
TEST_F(GraphItemTest, GraphRecordsOfEveryVersion) {
    CScrRptGraph item(1);
    EXPECT_EQ(item.parameter[0], 0xFFFF) << "slot 0 keeps its parameter through Reset";
    std::ostringstream golden;
    Le<std::uint8_t>(golden, 7);
    // The length is given because the text ends in a zero byte, which a plain literal would lose.
    golden << std::string("\x01\x01\x00", 3);
    for (std::uint16_t w : {1, 0}) Le(golden, w);
    Le(golden, 0.0);
    Le<std::uint16_t>(golden, 0);
    Le(golden, 10000.0);
    Le<std::uint16_t>(golden, 1);
    Le<std::uint32_t>(golden, 2000);
    Le<std::uint32_t>(golden, 2000);
    Le<std::uint16_t>(golden, 0);
    Le<std::uint16_t>(golden, 1);
    // Defaults of the seven slots: the horizontal slot has no parameter yet, slot 1 takes
    // parameter 0 and the others parameter 1.
    for (std::uint16_t p : {0xFFFF, 0, 1, 1, 1, 1, 1}) Le(golden, p);
    // Fourteen words are two arrays of one word per slot, written one after the other.
    for (int i = 0; i < 14; ++i) Le<std::uint16_t>(golden, 1);
    // All seven minimums come before the seven maximums; they are not stored as pairs.
    for (int i = 0; i < 7; ++i) Le(golden, 0.0);
    for (int i = 0; i < 7; ++i) Le(golden, 1.0);
    Le<std::uint16_t>(golden, 1);
    Le<std::uint16_t>(golden, 1);
    std::string name;
    CStr(res::IDS_GRAPH_NAME).AppendStored(name);
    golden << name;
    for (std::uint16_t u : {1, 1, 0, 0, 0, 0, 0}) Le(golden, u);
    EXPECT_EQ(Stored(item), golden.str());

    // Values away from the defaults, so a field lost in writing or reading would change the bytes
    // compared below.
    item.used[4] = 1, item.parameter[4] = 6, item.minimum[2] = -3.5, item.firstN = 65000, item.horizontalMode = 2;
    CScrRptGraph copy(1);
    std::istringstream in(Stored(item));
    ASSERT_TRUE(copy.ReadFromStream(in));
    EXPECT_EQ(Stored(copy), Stored(item));

    // Older layouts from a byte writer.
    for (int version : {1, 2, 3, 4, 5, 6}) {
        std::ostringstream out;
        Le<std::uint8_t>(out, static_cast<std::uint8_t>(version));
        // What precedes the window settings depends on the version: three bytes in version 6, one
        // 32-bit number in version 5, nothing before that. The 1 in version 5 must end as
        // alwaysShown 0.
        if (version == 6) out << std::string("\x01\x01\x00", 3);
        if (version == 5) Le<std::int32_t>(out, 1);
        for (std::uint16_t w : {2, 0}) Le(out, w);
        Le(out, 0.0);
        Le<std::uint16_t>(out, 0);
        Le(out, 50.0);
        Le<std::uint16_t>(out, 0);
        // Both counts take 16 bits in these versions and 32 in version 7, so the 40 has to be
        // widened into lastN. A reader taking the newer width would shift every field after it.
        Le<std::uint16_t>(out, 30);
        Le<std::uint16_t>(out, 40);
        // This word and the next are the reverse of the defaults 0 and 1, so a reader that skipped
        // them would be noticed.
        Le<std::uint16_t>(out, 1);
        Le<std::uint16_t>(out, 0);
        // Version 1 stored three slots. The reader has to fill slots 3 to 6 itself, which the
        // checks on slots 5 and 6 look at.
        const int slots = version < 2 ? 3 : 7;
        // Slot i holds i + 2, so each slot can be told from its neighbours: slot 2 must read 4 and
        // slot 5 must read 7.
        for (int i = 0; i < slots; ++i) Le<std::uint16_t>(out, static_cast<std::uint16_t>(i + 2));
        for (int i = 0; i < slots; ++i) Le<std::uint16_t>(out, 0);
        for (int i = 0; i < slots; ++i) Le<std::uint16_t>(out, 0);
        for (int i = 0; i < slots; ++i) Le(out, -1.0);
        for (int i = 0; i < slots; ++i) Le(out, 9.0);
        if (version <= 2) {
            Le<std::uint16_t>(out, 5);  // any v other than 0: the record time
        } else {
            // From version 3 on there are two words, horizontal mode and time origin, in place of
            // the single one.
            Le<std::uint16_t>(out, 2);
            Le<std::uint16_t>(out, 1);
        }
        if (version < 2) Le<std::uint16_t>(out, 1);  // slot 2 used
        if (version < 4) {
            std::string narrow("Old");
            // Padded with zeros to the fixed field width; the reader has to drop the padding to
            // get "Old".
            narrow.resize(64, '\0');
            out << narrow;
        } else {
            std::string text;
            CStr(u"Old").AppendStored(text);
            out << text;
        }
        // Slot 3 is used and slot 2 is not, the opposite of version 1 above, so the two ways of
        // storing the flags can't be confused.
        if (version >= 2)
            for (std::uint16_t u : {1, 1, 0, 1, 0, 0, 0}) Le(out, u);
        CScrRptGraph old(1);
        std::istringstream bytes(out.str());
        ASSERT_TRUE(old.ReadFromStream(bytes)) << version;
        // The reader must take every byte. One that stopped early could pass the field checks and
        // still leave the next item in a report misaligned.
        EXPECT_EQ(bytes.peek(), std::char_traits<char>::eof()) << version;
        EXPECT_EQ(old.name.Str(), u"Old") << version;
        EXPECT_EQ(old.lastN, 40u) << version;
        EXPECT_EQ(old.drawMarkers, 1) << version;
        EXPECT_EQ(old.parameter[2], 4) << version;
        // Slots a version 1 record lacks get parameter 1 and scale 1, as in a new item.
        EXPECT_EQ(old.parameter[5], version < 2 ? 1 : 7) << version;
        EXPECT_EQ(old.scale[5], version < 2 ? 1 : 0) << version;
        // The maximum of a slot missing from version 1 is 0, not the 1 a new item has.
        EXPECT_DOUBLE_EQ(old.maximum[6], version < 2 ? 0.0 : 9.0) << version;
        EXPECT_EQ(old.horizontalMode, version <= 2 ? CScrRptGraph::kRecordTime : CScrRptGraph::kParameterX) << version;
        EXPECT_EQ(old.timeOrigin, version <= 2 ? 0 : 1) << version;
        EXPECT_EQ(old.used[2], version < 2 ? 1 : 0) << version;
        EXPECT_EQ(old.used[3], version < 2 ? 0 : 1) << version;
        EXPECT_EQ(old.GetShowIf().alwaysShown, version == 5 ? 0 : 1) << version;
    }
}

// Three curves with gaps between their slots show that axis, colour and data follow the slot, not
// the position of the curve in the graph.
TEST_F(GraphItemTest, GraphCurvesOverTheWindow) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    // The first record lies at 6 seconds, not 0. Elapsed minutes of 0, 10 and 20 therefore prove
    // that times count from the first record; from zero they would be 0.1, 10.1 and 20.1.
    for (std::uint32_t i = 0; i < 30; ++i)
        Record(table, 6000 + i * 60000, {float(i), float(2 * i), 0, float(3 * i), 0, float(4 * i), 0});
    CScrRptGraph item(1);
    // Slots 1, 3 and 5 plot the parameters of the same numbers.
    item.parameter = {0, 1, 0, 3, 0, 5, 0};
    item.used = {1, 1, 0, 1, 0, 1, 0};
    // Every tenth record, first three of them: records 0, 10 and 20 of the 30.
    item.stride = 10, item.windowMode = 0, item.firstN = 3;
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    auto* graph = dynamic_cast<CReportGraphData*>(item.Build(*page, model, nullptr, set, &table, nullptr, CStr()));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 3u);
    // The axis number is the slot plus one, as axis 1 is the horizontal one: slots 1, 3 and 5 draw
    // against axes 2, 4 and 6.
    const int axes[] = {2, 4, 6};
    for (std::size_t c = 0; c < 3; ++c) {
        const CReportGraphCurve* curve = graph->GetCurve(c);
        EXPECT_EQ(curve->GetSlot(CURVE_SLOT_Y).axisId, axes[c]);
        EXPECT_EQ(curve->lineColor, GetSeriesColor(static_cast<std::uint16_t>(axes[c] - 2)));
        EXPECT_EQ(Values(curve->GetXData()), (std::vector<double>{0, 10, 20})) << "elapsed minutes of records 0, 10, 20";
    }
    // Curve 1 is slot 3, whose values are three times the record number: 0, 30 and 60.
    EXPECT_EQ(Values(graph->GetCurve(1)->GetYData()), (std::vector<double>{0, 30, 60}));
    EXPECT_EQ(graph->FindAxis(4)->labelColor, GetSeriesColor(2)) << "two further curves colour every vertical axis";
    EXPECT_EQ(graph->FindAxis(1)->labelColor, 0x808080u);

    // A plotted parameter the records are too narrow for leaves every curve empty.
    item.parameter[3] = 6;
    // Parameter 6 now stands at position 7, while the records hold positions 0 to 6. Curve 0 plots
    // parameter 1, which is there, and must still come out empty.
    set->parameters = {0, 1, 2, 3, 4, 5, 7, 6};
    CReportGraphData empty;
    item.SetUpGraph(empty);
    item.FillGraph(empty, set, &table);
    EXPECT_TRUE(Values(empty.GetCurve(0)->GetYData()).empty());
}

// Data and a resize that arrive during a refill must neither start a second one inside it nor get
// lost: each is remembered and run once when the first is done.
TEST_F(GraphItemTest, GraphViewRunsWhatArrivesWhileBusyOnceAfterwards) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    CScrRptGraph item(1);
    CScrRptGraphView view(&main, &main, main.GetClientRect(), item, set, &table);
    EXPECT_EQ(view.GetRefillCount(), 0) << "no records, no refill";
    Record(table, 0, {1, 2});
    // The probe runs again in the second refill. Without this flag it would add a record each
    // time, and the refills would not end.
    bool nested = false;
    view.SetReentryProbe([&] {
        if (nested) return;
        nested = true;
        // A redraw that pumps messages: the recorder's next record and a resize arrive now.
        Record(table, 60000, {3, 4});
        table.NotifyObservers();
        view.Layout();
    });
    // Taken just before the notification, so layouts done while the view was set up don't count.
    const int layouts = view.GetLayoutCount();
    // Recording a point does not refill the view by itself; the notification does, which is why
    // the count below is 2 and not more.
    table.NotifyObservers();
    EXPECT_EQ(view.GetRefillCount(), 2) << "the data that arrived while busy refills once afterwards";
    EXPECT_EQ(view.GetLayoutCount(), layouts + 1) << "the pending layout runs once";
    EXPECT_FALSE(view.IsBusy());
    // Both records are in the curve, so the second refill ran after the nested record had arrived.
    EXPECT_EQ(Values(view.GetGraph()->GetCurve(0)->GetYData()), (std::vector<double>{1, 3})) << "slot 1: parameter 0";
    view.Close();
}

// Runs each reference case through real recording, storing and counting, and compares bin by bin
// with the expected arrays.
TEST_F(GraphItemTest, HistogramCountsMatchNumpy) {
    for (const SHistogramReference& c : kHistogramReference) {
        // On a schedule file: records past one block live in blocks that are saved and loaded.
        const auto file = dir / ("histogram" + std::to_string(&c - kHistogramReference) + ".KRX-412");
        CScrSample schedule(1, Spec(file), VHI_EXCLUSIVE, false);
        ASSERT_NE(schedule.GetScrCollectedData(), nullptr) << c.what;
        CScrCollTableData& table = schedule.GetScrCollectedData()->GetTable(0);
        // The values repeat in turn: with 3 values and 7 records the sources are 0, 1, 2, 0, 1, 2,
        // 0.
        for (int i = 0; i < c.records; ++i) Record(table, static_cast<std::uint32_t>(i) * 1000, {c.values[i % c.count]});
        // Makes sure that every record is held before the counts are judged, so a loss in the
        // table isn't taken for a counting error.
        ASSERT_EQ(table.GetTotalPoints(), static_cast<std::uint32_t>(c.records)) << c.what;
        CScrRptHistogram item(1);
        // Scale 0 is the logarithmic one, 1 the linear one.
        item.bins = static_cast<std::uint16_t>(c.bins), item.lower = c.lower, item.upper = c.upper, item.scale = c.logarithmic ? 0 : 1;
        CReportGraphData graph;
        item.SetUpGraph(graph);
        item.Count(graph, set, &table);
        const std::vector<double> counts = Values(graph.GetCurve(0)->GetYData());
        const std::vector<double> centres = Values(graph.GetCurve(0)->GetXData());
        // The sizes must hold before the loop below indexes both vectors.
        ASSERT_EQ(counts.size(), static_cast<std::size_t>(c.bins)) << c.what;
        ASSERT_EQ(centres.size(), static_cast<std::size_t>(c.bins)) << c.what;
        for (int b = 0; b < c.bins; ++b) {
            // Counts are whole numbers and must match exactly. Centres are computed, so they get a
            // relative tolerance, with a small fixed part for centres near zero: at 1,000 it
            // allows about 0.000001.
            EXPECT_EQ(counts[static_cast<std::size_t>(b)], c.counts[b]) << c.what << " bin " << b;
            EXPECT_NEAR(centres[static_cast<std::size_t>(b)], c.centres[b], 1e-9 * std::abs(c.centres[b]) + 1e-12) << c.what;
        }
    }
}

TEST_F(GraphItemTest, HistogramSlotsAndColours) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    // One block of records: a table without a schedule file keeps only the block in use.
    for (std::uint32_t i = 0; i < 3000; ++i) Record(table, i, {0.5F, 0.25F, 0.75F});
    CScrRptHistogram item(1);
    // Slots 0, 2 and 4 are used, with parameters 0, 1 and 2. The unused slots between them must
    // not take a curve or a colour.
    item.parameter = {0, 1, 1, 1, 2, 1};
    item.used = {1, 0, 1, 0, 1, 0};
    item.bins = 10;
    CReportGraphData graph;
    item.SetUpGraph(graph);
    item.Count(graph, set, &table);
    ASSERT_EQ(graph.GetCurves().size(), 3u);
    // Ten bins over the default range 0 to 1: 0.5 falls into bin 5, 0.25 into bin 2 and 0.75 into
    // bin 7. These values are exact as floats, and 0.5 lies on an edge, which shows that a bin
    // includes its lower bound.
    const std::size_t bins[] = {5, 2, 7};
    // Colours go by slot, so curve 1, from slot 2, has colour 2.
    const std::uint16_t colours[] = {0, 2, 4};
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(graph.GetCurve(c)->lineColor, GetSeriesColor(colours[c]));
        EXPECT_EQ(Values(graph.GetCurve(c)->GetYData())[bins[c]], 3000.0) << "each slot its own counts";
    }
    EXPECT_EQ(graph.FindAxis(2)->GetTitleText(false).Str(), u"Counts");

    // Equal bounds: no bins, empty curves.
    item.lower = item.upper = 2.0;
    // Counted into the graph that already holds results, so the earlier counts have to be cleared,
    // not just left unfilled.
    item.Count(graph, set, &table);
    EXPECT_TRUE(Values(graph.GetCurve(0)->GetYData()).empty());
}

// The same scheme as for the graph: the defaults against a hand-written record of version 4, then
// versions 1 to 3 from a byte writer.
TEST_F(GraphItemTest, HistogramRecordsOfEveryVersion) {
    CScrRptHistogram item(1);
    std::ostringstream golden;
    Le<std::uint8_t>(golden, 4);
    golden << std::string("\x01\x01\x00", 3);
    for (std::uint16_t p : {0, 1, 1, 1, 1, 1}) Le(golden, p);
    std::string name;
    CStr(res::IDS_HISTOGRAM_NAME).AppendStored(name);
    golden << name;
    for (std::uint16_t u : {1, 0, 0, 0, 0, 0}) Le(golden, u);
    // The defaults end with the linear scale, the bounds 0 and 1, and 128 bins.
    Le<std::uint16_t>(golden, 1);
    Le(golden, 0.0);
    Le(golden, 1.0);
    Le<std::uint16_t>(golden, 128);
    EXPECT_EQ(Stored(item), golden.str());
    for (int version : {1, 2, 3}) {
        std::ostringstream out;
        Le<std::uint8_t>(out, static_cast<std::uint8_t>(version));
        // Version 3 alone puts a 32-bit number before the parameters; its 1 must be read as
        // alwaysShown 0, while versions 1 and 2 have no such field and stay always shown.
        if (version == 3) Le<std::int32_t>(out, 1);
        for (std::uint16_t p : {4, 1, 2, 1, 1, 1}) Le(out, p);
        // Version 1 holds the name in a fixed field of 64 bytes, later versions as a stored text.
        // The fields after the name keep their order in all three.
        if (version == 1) {
            std::string narrow("Old");
            narrow.resize(64, '\0');
            out << narrow;
        } else {
            std::string text;
            CStr(u"Old").AppendStored(text);
            out << text;
        }
        for (std::uint16_t u : {1, 0, 1, 0, 0, 0}) Le(out, u);
        // Scale 0 with bounds 1 and 1,000 and three bins: each differs from the default, so a
        // field that was skipped would show.
        Le<std::uint16_t>(out, 0);
        Le(out, 1.0);
        Le(out, 1000.0);
        Le<std::uint16_t>(out, 3);
        CScrRptHistogram old(1);
        std::istringstream bytes(out.str());
        ASSERT_TRUE(old.ReadFromStream(bytes)) << version;
        EXPECT_EQ(bytes.peek(), std::char_traits<char>::eof()) << version;
        EXPECT_EQ(old.name.Str(), u"Old") << version;
        EXPECT_EQ(old.parameter[2], 2) << version;
        EXPECT_EQ(old.used[2], 1) << version;
        EXPECT_EQ(old.scale, 0) << version;
        EXPECT_EQ(old.bins, 3) << version;
        EXPECT_EQ(old.GetShowIf().alwaysShown, version == 3 ? 0 : 1) << version;
    }
}

// Drives the real dialogs through their controls. Each answer is set before Edit is called,
// because the dialog runs inside Edit.
TEST_F(GraphItemTest, EditorsOnRealWidgets) {
    // Graph: the slot combos' leading entries, then the set's parameters; OK maps them back.
    CScrRptGraph graph(1);
    // Out of order and with gaps, so a combo index can't pass for a parameter number: index 0 is
    // parameter 3 and index 2 is parameter 5.
    set->parameters = {3, 1, 5};
    script.AnswerDialog([&](ui::Dialog& d) {
        // The horizontal combo has two entries before the parameters, the first curve's combo
        // none, and the further curves' combos one.
        EXPECT_EQ(static_cast<int>(ui::SendMessage(ui::test::Control(d, 1760), ui::CB_GETCOUNT)), 2 + 3);
        EXPECT_EQ(static_cast<int>(ui::SendMessage(ui::test::Control(d, 1761), ui::CB_GETCOUNT)), 3);
        EXPECT_EQ(static_cast<int>(ui::SendMessage(ui::test::Control(d, 1762), ui::CB_GETCOUNT)), 1 + 3);
        EXPECT_EQ(static_cast<int>(ui::SendMessage(ui::test::Control(d, 1760), ui::CB_GETCURSEL)), 1) << "elapsed time";
        // Entry 4 is past the two leading ones at index 2 of the set, parameter 5; choosing it
        // also switches the horizontal mode to a parameter.
        ui::test::SelectItem(ui::test::Control(d, 1760), 4);
        ui::test::SelectItem(ui::test::Control(d, 1761), 1);
        // Entry 1 is the first parameter of the set, 3, and choosing it turns slot 3 on. The combo
        // of slot 2 is left on its leading entry, so that slot stays off.
        ui::test::SelectItem(ui::test::Control(d, 1763), 1);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(graph.Edit(&main, set));
    EXPECT_EQ(graph.horizontalMode, CScrRptGraph::kParameterX);
    EXPECT_EQ(graph.parameter[0], 5);
    EXPECT_EQ(graph.parameter[1], 1);
    EXPECT_EQ(graph.used[3], 1);
    EXPECT_EQ(graph.parameter[3], 3);
    EXPECT_EQ(graph.used[2], 0);

    // Histogram: bins and bounds only on OK; Cancel restores the rest.
    CScrRptHistogram histogram(1);
    // Compared after Cancel: equal bytes show that every stored field was put back, not just the
    // ones checked by name.
    const std::string before = Stored(histogram);
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Focus(ui::test::Control(d, 2020));
        // Selects the whole text, so the typing replaces the old number instead of adding digits
        // to it.
        ui::SendMessage(ui::test::Control(d, 2020), ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
        ui::test::Type(ui::test::Control(d, 2020), u"20");
        ui::test::SelectItem(ui::test::Control(d, 1762), 2);
        ui::test::Click(ui::test::Control(d, 1770));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(histogram.Edit(&main, set));
    EXPECT_EQ(Stored(histogram), before);
    // The same bin count and slot choice again, this time accepted, so the difference in outcome
    // comes from the closing button.
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Focus(ui::test::Control(d, 2020));
        ui::SendMessage(ui::test::Control(d, 2020), ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
        ui::test::Type(ui::test::Control(d, 2020), u"20");
        ui::test::SelectItem(ui::test::Control(d, 1762), 2);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(histogram.Edit(&main, set));
    EXPECT_EQ(histogram.bins, 20);
    EXPECT_EQ(histogram.used[2], 1);
    // Entry 2 is one leading entry and then index 1 of the set, which is parameter 1.
    EXPECT_EQ(histogram.parameter[2], 1);
    EXPECT_TRUE(script.Done());
}

// The view opens on an empty table and shows no counts at all, not ten zeros; the notification
// then makes it count the two records.
TEST_F(GraphItemTest, HistogramViewRecountsOnArrival) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    CScrRptHistogram item(1);
    item.bins = 10;
    CScrRptHistogramView view(&main, &main, main.GetClientRect(), item, set, &table);
    EXPECT_TRUE(Values(view.GetGraph()->GetCurve(0)->GetYData()).empty());
    Record(table, 0, {0.05F});
    Record(table, 1000, {0.95F});
    table.NotifyObservers();
    const std::vector<double> counts = Values(view.GetGraph()->GetCurve(0)->GetYData());
    ASSERT_EQ(counts.size(), 10u);
    // Ten bins over 0 to 1 are 0.1 wide, so 0.05 lands in the first bin and 0.95 in the last.
    EXPECT_EQ(counts[0], 1.0);
    EXPECT_EQ(counts[9], 1.0);
    view.Close();
}

// Builds a full report page, shows it in a real window and saves a picture of the whole page,
// which is put together from several grabs.
TEST_F(GraphItemTest, DataReportPageWithTableGraphAndHistogram) {
    // The item windows the program installs at start-up, graphs included.
    RegisterReportItemViews();
    RegisterGraphItemView();
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    // Two hours at one record a minute, with three smooth curves; the other four parameters stay
    // 0.
    for (std::uint32_t m = 0; m < 120; ++m) {
        const double t = m;
        Record(table, 5000 + m * 60000,
               {static_cast<float>(300.0 - 180.0 * std::exp(-0.04 * t)), static_cast<float>(50.0 - 0.3 * t + 2.0 * std::sin(t / 5)),
                static_cast<float>(120.0 + 40.0 * std::cos(t / 9)), 0, 0, 0, 0});
    }
    auto list = std::make_unique<CScrRptTable>(1);
    list->name = CStr(u"Last records");
    // The table lists records 108 to 119, the last 12 of the 120.
    list->lastN = 12;
    list->columnKind = {CScrRptTable::kElapsedTime, CScrRptTable::kRecordTime, CScrRptTable::kParameter, CScrRptTable::kParameter,
                        CScrRptTable::kParameter,   0, 0, 0};
    list->columnParameter = {0, 0, 0, 1, 2, 0, 0, 0};
    auto plot = std::make_unique<CScrRptGraph>(1);
    plot->name = CStr(u"Mantle temperature, pressure and flow");
    // Slots 1 to 3 plot parameters 0 to 2 over the elapsed time.
    plot->parameter = {0, 0, 1, 2, 1, 1, 1};
    plot->used = {1, 1, 1, 1, 0, 0, 0};
    auto bins = std::make_unique<CScrRptHistogram>(1);
    bins->name = CStr(u"Pressure distribution");
    bins->parameter[0] = 1;
    // Parameter 1 stays between about 12 and 52, so the bounds take in all records; each of the 30
    // bins is 1.5 wide.
    bins->lower = 10, bins->upper = 55, bins->bins = 30;
    CScrRptData report(1);
    report.SetName(CStr(u"Degas run"));
    // The report finds its data by this name, the one SetUp gave the set.
    report.SetDataSetName(CStr(u"Set"));
    report.InsertItem(std::move(list), 0);
    report.InsertItem(std::move(plot), 1);
    report.InsertItem(std::move(bins), 2);
    CReportModel model(CStr(u"Schedule report"));
    CReportPageData* page = model.AddPage(CStr(u"Degas run"));
    ASSERT_NE(report.Build(*page, model, nullptr, &dataSets, &data, nullptr), nullptr);
    CReportPageWin window(2);
    window.Attach(page);
    ASSERT_TRUE(window.CreatePageWindow(CStr(u"Degas run"), ui::Rect{0, 0, 900, 640}, &main));
    window.Update(0);
    // Pending messages are worked off first, so the item windows are in place before they are
    // listed.
    ui::test::ProcessPending();
    // Borrowed pointers: the page window owns the views, so they must not be used after
    // DestroyWindow.
    std::vector<CReportDataItemViewBase*> graphs;
    for (const auto& w : window.GetItemWindows())
        if (w->IsGraphWindow()) graphs.push_back(w.get());
    ASSERT_EQ(graphs.size(), 2u) << "the graph and the histogram have their windows";

    // On screen every graph fills the window's height, so no single view holds the page: it is
    // grabbed at its top and with each graph scrolled into view, and the bands are stacked.
    const int height = window.GetClientRect().Height();
    std::vector<std::unique_ptr<ui::Bitmap>> shots;
    std::vector<std::pair<int, int>> bands;  // (first row in the shot, rows)
    // pageTop is the first page row not yet in the picture.
    int pageTop = 0, pictureHeight = 0;
    // One pass more than there are graphs: pass 0 takes the top of the page, and pass k has graph
    // k - 1 in view.
    for (std::size_t k = 0; k <= graphs.size(); ++k) {
        if (k > 0) window.EnsureItemVisible(graphs[k - 1]);
        ui::test::ProcessPending();
        const int scrolled = ui::GetScrollPos(window.GetHandle(), ui::SB_VERT);
        // A band ends where the next graph begins; the last one ends at the bottom of the window.
        const int pageEnd = k < graphs.size() ? graphs[k]->GetItemRectPixels().top : scrolled + height;
        const std::string file = (dir / ("band" + std::to_string(k) + ".png")).string();
        ASSERT_TRUE(ui::test::GrabPng(window.GetHandle(), file));
        std::string bytes;
        ASSERT_EQ(sys::ReadFileBytes(file, bytes), sys::FileReadResult::Read);
        shots.push_back(ui::DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        ASSERT_NE(shots.back(), nullptr);
        // The gap below a graph is out of view once the graph fills the window: it is left out.
        const int from = std::max(pageTop, scrolled), to = std::min(pageEnd, scrolled + height);
        // An empty band would mean that scrolling did not bring the graph into view.
        ASSERT_LT(from, to) << "band " << k;
        // Stored relative to the shot, since each shot begins at its own scroll position.
        bands.emplace_back(from - scrolled, to - from);
        pictureHeight += to - from;
        pageTop = to;
    }
    ui::Bitmap picture(shots.front()->GetSize().cx, pictureHeight);
    {
        // The inner block ends the drawing context before the bitmap is saved.
        ui::DC dc(picture);
        int y = 0;
        for (std::size_t k = 0; k < shots.size(); ++k) {
            // Copies just the band's rows of the shot, each band directly below the one before.
            ASSERT_TRUE(dc.BitBlt(0, y, picture.GetSize().cx, bands[k].second, *shots[k], 0, bands[k].first, ui::SRCCOPY));
            y += bands[k].second;
        }
    }
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(picture.SavePng((folder / "ScheduleDataReport.png").string()));
    window.DestroyWindow();
}

} // namespace
} // namespace graphtest
