// Script results through real runs: the records the readers make, the report items a page gets
// from them, the controls a script declares, and the five slots run by the report base.

#include "UDRTestSupport.h"

#include "platform/ui/DC.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "report/model/ReportStyleFont.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRScripts.h"
#include "udr/CUserDefReportType.h"
#include "udr/UDROutputPage.h"

#include <cmath>
#include <functional>

namespace {

// A job of the data type given, writing into the output list given.
class SlotJob : public CUDRScriptBase {
public:
    // The prefix is put in front of the titles that the script gives, so "P: " and the title "G"
    // become "P: G". The output list is shared with the caller, who can read the results after the
    // run.
    SlotJob(std::shared_ptr<CUDRSubReport> output, const CStr& prefix, const CStr& script, CStr type = u"Physisorption")
        : CUDRScriptBase(GetSampleModuleText, std::move(output), prefix, script), m_Type(std::move(type)) {}
    CStr GetDataType() const override { return m_Type; }
    // No input is added. Returning true lets the run go on with an empty contribution, so the
    // scripts here use literal values only.
    bool FillInputData(boost::python::dict&) override { return true; }

private:
    CStr m_Type;
};

// The report lives only for the run, while the returned job keeps the output list alive. Callers
// must hold the job, or use it within one statement, as long as they refer to its output.
std::shared_ptr<SlotJob> RunJob(const CStr& script, CStr type = u"Physisorption") {
    TestReport report;
    auto job = std::make_shared<SlotJob>(std::make_shared<CUDRSubReport>(), u"P: ", script, std::move(type));
    EXPECT_TRUE(RunScriptJob(&report, job));
    EXPECT_EQ(job->GetErrorText(), CStr()) << job->GetErrorText().ToUtf8();
    return job;
}

// A graph entry as the builders leave it, with the curve list given.
CStr GraphEntry(const char* curves, const char* extra = "") {
    // The entry is appended to the module's list directly, so it can hold what the builder calls
    // might refuse or complete. The extra text follows the closing bracket of the curve list and
    // must therefore begin with a comma.
    return CStr::FromUtf8(std::string("import vht\nvht._graph.append({'title': 'G', 'xlabel': 'x', 'ylabel': 'y', "
                                      "'yylabel': 'yy', 'graph': [") +
                          curves + "]" + extra + "})\n");
}

TEST_F(UDRTest, ReadersTakeWhatTheBuildersLeaveAndDropWhatIsIncomplete) {
    // Each case is a script with one check of its output. The name is used only to tell which case
    // failed.
    struct Case {
        const char* name;
        CStr script;
        std::function<void(const CUDRSubReport&)> check;
    };
    const Case cases[] = {
        {"points up to the shorter list", GraphEntry("{'name': 'c', 'x': [1, 2, 3], 'y': [4, 5]}"),
         [](const CUDRSubReport& out) {
             ASSERT_EQ(out.GetCount(), 1);
             // Three x values meet two y values, so the points are (1, 4) and (2, 5) and the last
             // x is dropped.
             const SUDRGraph& g = *out.GetItem(0).graph;
             EXPECT_EQ(g.title, CStr(u"P: G"));
             EXPECT_EQ(g.curves[0].points, (std::vector<std::pair<double, double>>{{1, 4}, {2, 5}}));
         }},
        {"a range fixing the maximum only", GraphEntry("{'name': 'c', 'x': [1], 'y': [1]}", ", 'yrange': (None, 5.0)"),
         [](const CUDRSubReport& out) {
             ASSERT_EQ(out.GetCount(), 1);
             const SUDRRange& r = out.GetItem(0).graph->yRange;
             // None leaves that end automatic while the number fixes the other one. The x range
             // was not given at all and stays automatic.
             EXPECT_TRUE(r.autoMinimum);
             EXPECT_FALSE(r.autoMaximum);
             EXPECT_EQ(r.maximum, 5.0);
             EXPECT_TRUE(out.GetItem(0).graph->xRange.autoMaximum);
         }},
        {"every marker code",
         GraphEntry("*[{'name': 'c%d' % m, 'x': [1], 'y': [1], 'marker': m} for m in range(12)]"),
         [](const CUDRSubReport& out) {
             ASSERT_EQ(out.GetCount(), 1);
             // The position in this list is the script's marker code: code 0 gives 7, code 3 gives
             // 2, and codes 10 and 11 both give 12.
             std::vector<std::int32_t> markers;
             for (const SUDRCurve& c : out.GetItem(0).graph->curves) markers.push_back(c.marker);
             EXPECT_EQ(markers, (std::vector<std::int32_t>{7, 4, 8, 2, 3, 5, 6, 9, 10, 11, 12, 12}));
         }},
        {"empty titles, labels, names and lists are dropped",
         u"import vht\n"
         u"vht._graph.append({'title': 'G', 'xlabel': '', 'ylabel': 'y', 'graph': [{'name': 'c', 'x': [1], 'y': [1]}]})\n"
         u"vht._graph.append({'title': 'H', 'xlabel': 'x', 'ylabel': 'y', 'graph': [{'name': '', 'x': [1], 'y': [1]}]})\n"
         u"vht._table.append({'title': '', 'tables': [{'name': 't', 'columns': [['h', 'r', '1']]}]})\n"
         u"vht._table.append({'title': 'T', 'tables': [{'name': '', 'columns': [['h', 'r', '1']]}]})\n"
         u"vht._summary.append({'title': 'S', 'summaries': [{'name': '', 'labels': ['a'], 'values': ['1']}]})\n"
         u"vht.summary('Kept').add('', ['a', 'b'], ['1', '2'])\n",
         [](const CUDRSubReport& out) {
             // Five entries are appended by hand with one empty text each and all of them are
             // dropped. The single item left comes from the builder call at the end.
             ASSERT_EQ(out.GetCount(), 1);
             const SUDRSummary& s = *out.GetItem(0).summary;
             EXPECT_EQ(s.title, CStr(u"P: Kept"));
             ASSERT_EQ(s.sections.size(), 1u);
             // The builder names a section without a name by its number, so an empty name reaches
             // the reader only through a direct append, as in the entry for "S".
             EXPECT_EQ(s.sections[0].name, CStr(u"Section 1"));
             // Each label is paired with the value at its position, which makes two rows.
             EXPECT_EQ(s.sections[0].rows.size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The job is a temporary that lives until the end of this statement, so the output passed
        // to the check stays valid while it runs.
        c.check(*RunJob(c.script)->GetOutput());
    }
}

// Follows the interpolation from the script's argument to the smooth flag of the curve record, and
// from there to the split flag of the report curve.
TEST_F(UDRTest, ALinearCurveIsNotSmoothAndNotSplitIntoRunsTheOthersAre) {
    // The job is kept in a variable because the references below point into its output.
    const std::shared_ptr<SlotJob> job =
        RunJob(u"import vht\n"
               u"g = vht.graph('G')\n"
               u"g.add('linear', [1, 2, 3], [1, 4, 9], interpolation='linear')\n"
               u"g.add('akima', [1, 2, 3], [1, 4, 9], interpolation='Akima')\n"
               u"g.add('default', [1, 2, 3], [1, 4, 9])\n");
    const CUDRSubReport& out = *job->GetOutput();
    ASSERT_EQ(out.GetCount(), 1);
    const SUDRGraph& graph = *out.GetItem(0).graph;
    ASSERT_EQ(graph.curves.size(), 3u);
    EXPECT_FALSE(graph.curves[0].smooth);
    EXPECT_TRUE(graph.curves[1].smooth);
    // A curve without an interpolation argument is treated like the Akima one, so straight lines
    // have to be asked for.
    EXPECT_TRUE(graph.curves[2].smooth);

    TestReport report;
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"p");
    // The page builder returns the placed item by its base type. The cast yields null for another
    // kind of item as well as for none, so the assertion covers both.
    auto* item = dynamic_cast<CReportGraphData*>(BuildOutputPage(report, out.GetItem(0), model, *page, nullptr));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetCurves().size(), 3u);
    EXPECT_EQ(item->GetCurve(0)->split, 0);
    EXPECT_EQ(item->GetCurve(1)->split, 1);
    EXPECT_EQ(item->GetCurve(2)->split, 1);
}

// A graph with both curves on the y axis. It has a label for the second y axis that must have no
// effect, an automatic x minimum and an x maximum fixed at 9.
std::shared_ptr<SUDRGraph> TwoCurves(bool yLinear) {
    auto graph = std::make_shared<SUDRGraph>();
    graph->title = u"G";
    graph->xLabel = u"x";
    graph->yLabel = u"y";
    graph->yyLabel = u"given but unused";
    graph->yLinear = yLinear;
    graph->xRange.autoMaximum = false;
    graph->xRange.maximum = 9.0;
    for (int i = 0; i < 2; ++i) {
        // The reference is valid only until the next curve is added, so it is used within one pass
        // of the loop. Both curves get the same points, which leaves their index as the only
        // source of different colours.
        SUDRCurve& c = graph->curves.emplace_back();
        c.name = i == 0 ? u"a" : u"b";
        c.points = {{1.0, 2.0}, {3.0, 4.0}};
    }
    return graph;
}

TEST_F(UDRTest, GraphPagesTakeTheirRectanglesAxesAndAutomaticColours) {
    TestReport report;
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"p");
    OutputItemRef item;
    // False asks for a logarithmic y axis, while x stays linear. This lets one graph check both
    // ways of setting a minimum.
    item.graph = TwoCurves(false);
    auto* first = dynamic_cast<CReportGraphData*>(BuildOutputPage(report, item, model, *page, nullptr));
    ASSERT_NE(first, nullptr);
    // The item placed before is passed in, which tells the builder that this is not the first one
    // on the page. Its bottom edge is 630 instead of 650, while the first spans 75 to 775.
    auto* second = dynamic_cast<CReportGraphData*>(BuildOutputPage(report, item, model, *page, first));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetRect().bottom, 650);
    EXPECT_EQ(second->GetRect().bottom, 630);
    EXPECT_EQ(first->GetRect().left, 75);
    EXPECT_EQ(first->GetRect().right, 775);

    // The label alone does not create axis 3; a curve has to use it. The last part of the test
    // moves one curve there.
    EXPECT_FALSE(first->HasAxis(3)) << "every curve is on y";
    const CReportGraphAxis* x = first->FindAxis(1);
    const CReportGraphAxis* y = first->FindAxis(2);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->linear, 1);
    // The x minimum is automatic but is still written as 0, while the given maximum is stored with
    // its automatic flag off.
    EXPECT_EQ(x->min, 0.0);
    EXPECT_EQ(x->autoMin, 1);
    EXPECT_EQ(x->autoMax, 0);
    EXPECT_EQ(x->max, 9.0);
    EXPECT_EQ(y->linear, 0);
    // The expected value is read from a freshly built axis, which avoids repeating its default
    // here. Zero would have no place on a logarithmic scale.
    EXPECT_EQ(y->min, CReportGraphAxis(2, 2).min) << "a logarithmic axis keeps its minimum";

    ASSERT_EQ(first->GetCurves().size(), 2u);
    auto colour = [](const CReportGraphCurve* c) { return c->lineColor; };
    // The first curve gets the palette colour toned down by 0.4 and the second takes its own
    // colour unchanged, so the rule depends on the curve's index.
    EXPECT_EQ(colour(first->GetCurve(0)), DesaturateColor(CReportGraphData::GetCurveColor(0), 0.4F));
    EXPECT_EQ(colour(first->GetCurve(1)), CReportGraphData::GetCurveColor(1));
    EXPECT_EQ(first->GetCurve(1)->GetXData()->GetRowCount(), 2u);

    // The record is shared and changed in place. The graphs built earlier have already been
    // checked, so only the third one has to show the change.
    item.graph->curves[1].onYAxis = false;
    auto* third = dynamic_cast<CReportGraphData*>(BuildOutputPage(report, item, model, *page, second));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->HasAxis(3));
}

TEST_F(UDRTest, TablesGetWidthsFromTheirLongestEntriesAndTheirAlignments) {
    TestReport report;
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"p");
    const CStr longText(u"A heading far wider than one inch of the report, wider still");
    auto table = std::make_shared<SUDRTable>();
    table->title = u"T";
    // One column for each alignment letter, and a fourth with an unknown letter, which is expected
    // to align like "r" with the value 2.
    table->tables.push_back({u"short", {{u"h", u"l", u"1"}, {u"h", u"c", u"2"}, {u"h", u"r", u"3"}, {u"h", u"X", u"4"}}});
    table->tables.push_back({u"long", {{longText, u"r", u"1"}, {u"h", u"r", u"2"}}});
    OutputItemRef item;
    item.table = table;
    // One output item with two inner tables places two report items. The return value can name
    // only one of them, so both are collected from the page below.
    BuildOutputPage(report, item, model, *page, nullptr);
    std::vector<const CReportTableData*> items;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (auto* t = dynamic_cast<const CReportTableData*>(it->get())) items.push_back(t);
    ASSERT_EQ(items.size(), 2u);
    std::vector<std::int32_t> alignments, widths;
    for (int i = 0; i < 4; ++i) {
        alignments.push_back(items[0]->GetColumn(i)->alignment);
        widths.push_back(items[0]->GetColumn(i)->width);
    }
    EXPECT_EQ(alignments, (std::vector<std::int32_t>{0, 1, 2, 2}));
    // Texts this short need less than the base width, so every column gets exactly 100.
    EXPECT_EQ(widths, (std::vector<std::int32_t>{100, 100, 100, 100}));
    EXPECT_EQ(items[0]->GetColumn(2)->GetCellText(0), CStr(u"3"));

    // The long heading takes the whole free width: 701 - 200 + 1.
    ui::Bitmap screen(1, 1);
    ui::DC dc(screen);
    SStyleFontSelection font;
    // The heading is measured in the font of the table's own cell style. The selection must be
    // restored before the device context goes away, since font holds what was selected earlier.
    SelectReportStyleFont(font, items[1]->GetCellStyleSlot(), dc);
    const int measured = dc.GetTextExtent(longText.Str()).cx;
    RestoreReportStyleFont(font);
    ASSERT_GT(measured, 100) << "the pinned test font measures the heading wider than 100";
    // Two columns at the base width take 200. Of the span from 75 to 775 this leaves 700 - 200 + 1
    // = 501, all of which goes to the long column, making it 601 wide. The short column keeps its
    // 100.
    EXPECT_EQ(items[1]->GetColumn(0)->width, 100 + (775 - 75 - 200 + 1));
    EXPECT_EQ(items[1]->GetColumn(1)->width, 100);
}

// The same item is built twice, first without text and then with it. A single entry in the error
// list at the end shows that the empty one reported nothing.
TEST_F(UDRTest, AFailedRunsOutputGoesToTheReportsErrorTable) {
    TestReport report;
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"p");
    OutputItemRef item;
    item.output = std::make_shared<SUDROutput>();
    EXPECT_EQ(BuildOutputPage(report, item, model, *page, nullptr), nullptr) << "no text, nothing placed";
    item.output->combinedText = u"Traceback\r\nValueError: bad";
    EXPECT_NE(dynamic_cast<CReportTableData*>(BuildOutputPage(report, item, model, *page, nullptr)), nullptr);
    EXPECT_EQ(report.GetErrorTexts(), (std::vector<CStr>{u"Traceback\r\nValueError: bad"}));
}

// The control named "main" fills one set, and all others are merged into the second set. This is
// why "second" and "third" share an id and why the text control "t" is declared in both.
TEST_F(UDRTest, DeclaredControlsAreReadIntoTheJobsTwoSets) {
    auto job = RunJob(u"import vht\n"
                   u"c = vht.control('main')\n"
                   u"c.add_numeric(id='n', label='N', value=3, minval=0)\n"
                   u"c.add_numeric(id='m', label='M', value='2.5', minval=-1, maxval=1)\n"
                   u"c.add_numeric(id='none', label='X', value=None)\n"
                   u"c.add_xbars(id='two', value=(5.0, 2.0)).add_xbars(id='one', value=(5.0, None))\n"
                   u"vht.control('second').add_checklistbox(id='l', value=[('a', True), ('b', False), 'text'])\n"
                   u"vht.control('second').add_textedit(id='t', value='first')\n"
                   u"vht.control('third').add_static(id='s', value='S')\n"
                   u"vht.control('third').add_textedit(id='t', value='second')\n",
                   u"MultiType");
    CUDRControlSet& main = job->GetMainControlSet();
    EXPECT_EQ(main.GetSetId(), CStr(u"main"));
    ASSERT_EQ(main.m_Numerics.size(), 3u) << "a numeric without value stays, unordered";
    // The numeric declared without a value is counted above but missing here, so the number of
    // controls and the length of the order may differ.
    EXPECT_EQ(main.GetControlOrder(), (std::vector<CStr>{u"n", u"m", u"two", u"one"}));
    // A lower limit of 0 without an upper one is ignored completely, and the range stays -1000 to
    // 1000. The next control gives both limits, and they are used.
    EXPECT_EQ(main.m_Numerics[0].m_dMinimum, -1000.0) << "min without max keeps the default limits";
    EXPECT_EQ(main.m_Numerics[0].m_dMaximum, 1000.0);
    EXPECT_EQ(main.m_Numerics[0].m_dValue, 3.0);
    EXPECT_EQ(main.m_Numerics[1].m_dMinimum, -1.0);
    // The value was given as the text '2.5' and is converted to a number.
    EXPECT_EQ(main.m_Numerics[1].m_dValue, 2.5);
    EXPECT_EQ(main.m_Numerics[1].m_UnitText, CStr(u"degrees"));
    const CUDRGraphBars& two = main.m_GraphBars[0];
    // The pair (5.0, 2.0) is put in ascending order, and a complete pair is stored with the bar
    // count 1.
    EXPECT_EQ(std::make_tuple(two.m_dLower, two.m_dUpper, two.m_nBarCount), std::make_tuple(2.0, 5.0, 1));
    const CUDRGraphBars& one = main.m_GraphBars[1];
    // With None as its partner, 5.0 becomes the lower value and the bar count is 2.
    EXPECT_EQ(std::make_tuple(one.m_dLower, one.m_nBarCount), std::make_tuple(5.0, 2));

    CUDRControlSet& further = job->GetFurtherControlSet();
    // The merged set carries the id of the control declared last.
    EXPECT_EQ(further.GetSetId(), CStr(u"third"));
    EXPECT_EQ(further.GetControlOrder(), (std::vector<CStr>{u"l", u"t", u"s"})) << "one 't', at its first place";
    ASSERT_EQ(further.m_Texts.size(), 1u);
    // Declaring "t" again replaces its value but adds no second control, so the place comes from
    // the first declaration and the text from the last.
    EXPECT_EQ(further.m_Texts[0].m_Value, CStr(u"second"));
    ASSERT_EQ(further.m_ListBoxes.size(), 1u);
    // The third list entry is a plain string instead of a text and flag pair and is left out.
    ASSERT_EQ(further.m_ListBoxes[0].m_Items.size(), 2u);
    EXPECT_EQ(further.m_ListBoxes[0].m_Items[0].checked, 1);
    EXPECT_EQ(further.m_ListBoxes[0].m_Items[1].text, CStr(u"b"));
}

// Five configurations over the test jobs; each slot's script from the list.
struct TestState : SUDRStateBase {
    TestState() : SUDRStateBase(10) {
        // Every slot gets an object of its own, since the factory and the tests dereference the
        // entries without checking them.
        for (auto& c : configs) c = std::make_shared<SUDRConfigBase>();
    }
    // The array is returned by value, but its pointers refer to the same configurations, so a
    // change made through the copy is seen here.
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> GetConfigs() const override { return configs; }
    std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount> configs;
};

struct TestFactory : CUserDefReportType::SCreateScript {
    // Builds the job from the slot's title and the script text found under its id. A title "First"
    // gives the prefix "First : ", which the part names checked below begin with.
    void CreateScript(std::shared_ptr<CUDRScriptBase>& job, const std::shared_ptr<CUDRSubReport>& output,
                      const std::shared_ptr<CUDRScripts>& scripts, int slot) override {
        // The slot is noted on creation, so this list shows which slots were started and in which
        // order.
        slots.push_back(slot);
        auto& state = *owner;
        job = std::make_shared<SlotJob>(output, state.configs[static_cast<std::size_t>(slot)]->title + u" : ",
                                        scripts->GetText(state.configs[static_cast<std::size_t>(slot)]->scriptId));
    }
    void Prepare() override { ++prepared; }
    // Not owned, and dereferenced for every job, so it must be set before the scripts are run.
    TestState* owner = nullptr;
    std::vector<int> slots;
    int prepared = 0;
};

class UDRRunTest : public UDRTest {
protected:
    void SetUp() override {
        UDRTest::SetUp();
        // The presenter collects the error texts instead of showing them. It captures this fixture
        // and is therefore cleared again in TearDown.
        SetUDRErrorPresenter([this](const CStr& text) { shown.push_back(text); });
    }
    void TearDown() override {
        SetUDRErrorPresenter({});
        SetPythonHome(kDebianHome);
    }
    // Puts a slot in use without checking the script id, so a test can also name a script that is
    // not in the list.
    void Use(int slot, std::int32_t script, const char16_t* title) {
        auto& c = *state->configs[static_cast<std::size_t>(slot)];
        c.inUse = 1;
        c.scriptId = script;
        c.title = title;
    }
    // Declared before type because members are initialised in this order and type is built from
    // it.
    std::shared_ptr<TestState> state = std::make_shared<TestState>();
    CUserDefReportType type{state};
    std::vector<CStr> shown;
};

TEST_F(UDRRunTest, SlotsRunInOrderAndAFailingOneStopsNoOther) {
    const std::int32_t good = state->scripts->AddScript(u"good", u"import vht\nvht.summary('S').add('s', ['a'], ['1'])\n");
    const std::int32_t bad = state->scripts->AddScript(u"bad", u"import vht\nraise ValueError('broken')\n");
    Use(0, good, u"First");
    Use(2, bad, u"Second");
    Use(3, 99, u"Gone");  // not in the list: emptied, not run
    Use(4, good, u"Third");
    // Slot 3 gets a leftover result in advance. Were it not emptied, the count below would be 3
    // instead of 2.
    state->subReports[3]->AddSummary(std::make_shared<SUDRSummary>());
    TestReport report;
    TestFactory factory;
    factory.owner = state.get();
    // The result is true although slot 2 raises an error, so it does not say that every script
    // succeeded. Failures are found in the error texts.
    EXPECT_TRUE(type.RunScripts(&report, false, factory));
    EXPECT_EQ(factory.prepared, 1);
    EXPECT_EQ(factory.slots, (std::vector<int>{0, 2, 4}));
    ASSERT_EQ(CUserDefReportType::CountOutputItems(state->subReports), 2);
    EXPECT_EQ(CUserDefReportType::MakePartName(state->subReports, 0), CStr(u"First : S"));
    // Part numbers run on across the slots and skip those without output, so part 1 is the summary
    // of slot 4.
    EXPECT_EQ(CUserDefReportType::MakePartName(state->subReports, 1), CStr(u"Third : S"));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(report.GetErrorTexts().size(), 1u);
    const CStr& error = report.GetErrorTexts()[0];
    EXPECT_EQ(error, shown[0]) << "the whole traceback in both";
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with "Traceback".
    EXPECT_EQ(error.Str().rfind(u"Traceback", 0), 0u);
    EXPECT_NE(error.Str().find(u"ValueError: broken"), std::u16string::npos);
}

TEST_F(UDRRunTest, AnInteractiveRunTakesOnlySlotsAskedToRerun) {
    const std::int32_t good = state->scripts->AddScript(u"good", u"import vht\nvht.summary('S').add('s', ['a'], ['1'])\n");
    Use(0, good, u"First");
    Use(1, good, u"Second");
    // Both slots start with a table, which is kind 2, while the script makes a summary, which is
    // kind 3. The kind therefore tells whether a slot still has its earlier result or has been run
    // again.
    state->subReports[0]->AddTable(std::make_shared<SUDRTable>());
    state->subReports[1]->AddTable(std::make_shared<SUDRTable>());
    TestReport report;
    TestFactory factory;
    factory.owner = state.get();
    EXPECT_TRUE(type.RunScripts(&report, true, factory));
    // The flag true limits the run to slots marked for a rerun. None is marked yet, so no job is
    // created, and the call still succeeds.
    EXPECT_TRUE(factory.slots.empty());
    EXPECT_EQ(state->subReports[0]->GetItem(0).GetKind(), 2) << "kept as it was";
    state->configs[1]->rerun = 1;
    EXPECT_TRUE(type.RunScripts(&report, true, factory));
    EXPECT_EQ(factory.slots, (std::vector<int>{1}));
    EXPECT_EQ(state->subReports[0]->GetItem(0).GetKind(), 2);
    // The new result replaced the table instead of being added behind it, since the first item is
    // now the summary.
    EXPECT_EQ(state->subReports[1]->GetItem(0).GetKind(), 3);
    EXPECT_EQ(type.GetSlotTitle(1), CStr(u"Second"));
    // There are five slots, so 7 is out of range and gives the general title from the resources.
    EXPECT_EQ(type.GetSlotTitle(7), CStr(res::IDS_UDR_SCRIPT_TITLE));
}

TEST(UDRRunWithoutPython, NothingRunsAndTheReportSaysWhy) {
    // In a process of its own, whose Python home is set once, to a folder that cannot be used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process where a failed expectation would not reach this one, so
    // the four results are combined into the exit code, with 0 when all hold. No run, no Prepare
    // call, the message about missing Python and an error table are required together. Leaving
    // through _Exit skips destructors and exit handlers.
    EXPECT_EXIT(
        {
            ui::Application::Instance();
            SetPythonHome(u"relative/home/");
            auto state = std::make_shared<TestState>();
            CUserDefReportType type(state);
            state->configs[0]->inUse = 1;
            state->configs[0]->scriptId = state->scripts->AddScript(u"good", u"pass\n");
            TestReport report;
            TestFactory factory;
            factory.owner = state.get();
            const bool ran = type.RunScripts(&report, false, factory);
            const bool said = report.GetErrorTexts() == std::vector<CStr>{CStr(res::IDS_UDR_PYTHON_MISSING)};
            CReportModel model(CStr(u"M"));
            CReportPageData* page = model.AddPage(u"p");
            OutputItemRef item;
            item.graph = TwoCurves(true);
            // The page shows the report's error table instead of the graph.
            const bool table = dynamic_cast<CReportTableData*>(BuildOutputPage(report, item, model, *page, nullptr));
            std::_Exit(!ran && factory.prepared == 0 && said && table ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
