// The Python-computed schedule report: its record, its production over a schedule's recorded
// data and log, its settings, and a produced page as the user sees it.

#include "UDRTestSupport.h"

#include "datafiles/CSampleLog.h"
#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "resources/ids/ScriptedReports.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrRptList.h"
#include "udr/CScrRptUDR.h"
#include "udr/CScrRptUDRView.h"
#include "scriptreports/CScrRptDataView.h"
#include "editor/lists/CVHListBoxField.h"
#include "platform/ui/MdiFrameWindow.h"
#include "udr/CUDRScripts.h"

#include <boost/format.hpp>

#include <filesystem>
#include <sstream>

namespace scrrptudr_test {

// Four bytes, lowest first, whatever the machine's own order: 60000 is 0xEA60 and becomes 60 EA 00
// 00.
std::string LE32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// The expected stored form of a text: three fixed lead bytes, the length in bytes, then the UTF-16
// units with the low byte first. The length counts the closing zero unit, so "pass" gives 2 * (4 +
// 1) = 10 and ten bytes follow.
std::string Text(const std::u16string& text) {
    std::string bytes = {char(0xE0), 1, 0};
    bytes += LE32(static_cast<std::uint32_t>(2 * (text.size() + 1)));
    for (char16_t c : text + u'\0') bytes += {char(c & 0xFF), char(c >> 8)};
    return bytes;
}

// Collects the text items in page order and passes over tables and graphs, so a test can compare
// the whole list and notice an extra message as well as a missing one.
std::vector<std::u16string> Texts(const CReportPageData& page) {
    std::vector<std::u16string> texts;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get())) texts.push_back(text->GetTextCell().GetText().Str());
    return texts;
}

// Picks the page's items of one class, in page order. The pointers are borrowed from the page and
// must not be used once it drops its items.
template <class Item>
std::vector<const Item*> Items(const CReportPageData& page) {
    std::vector<const Item*> items;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (const auto* item = dynamic_cast<const Item*>(it->get())) items.push_back(item);
    return items;
}

// One recording record of table `index`: `values` per point, each point its millisecond time and
// its values.
std::string Record(std::uint16_t index, std::uint16_t values, const std::vector<std::pair<std::uint32_t, std::vector<float>>>& points) {
    // Six 16-bit words form the header: index, values per point, 1, 0, point count, 0. Each point
    // then adds a 4-byte time and 4 bytes per float, so two points of two values make 12 + 2 * (4
    // + 8) = 36 bytes. Nothing compares `values` with the length of each point's list, so the
    // caller must keep them equal.
    std::string r;
    for (std::uint16_t v : {index, values, std::uint16_t(1), std::uint16_t(0), static_cast<std::uint16_t>(points.size()), std::uint16_t(0)})
        r += {char(v & 0xFF), char(v >> 8)};
    for (const auto& [time, data] : points) {
        r += LE32(time);
        for (float f : data) r.append(reinterpret_cast<const char*>(&f), 4);
    }
    return r;
}

// The data sets below refer to these rows by position, 0 for pressure and 1 for rate. The 5, 2 and
// 1 of the rate row are what a script later reads as the format '%5.2e'.
const SScrParameterRow kRows[] = {{0, 0, 9, 4, 0, "pressure"}, {0, 0, 5, 2, 1, "rate"}};

// Gives each test a small schedule: three data sets, of which two have records, and a log with two
// entries. Error texts that would go to the user land in `shown`, so a test can require that there
// were none or check their wording.
class ScheduleScriptReportTest : public UDRTest {
protected:
    void SetUp() override {
        UDRTest::SetUp();
        SetUDRErrorPresenter([this](const CStr& text) { shown.push_back(text); });
        GetScriptStepRegistry(1).AddStepParameters(kRows);
        // Sorted by name: "Empty" 0 (no records), "Leak" 1, "Rise" 2.
        for (const char16_t* name : {u"Leak", u"Rise", u"Empty"}) sets.Add(name);
        // The sets are looked up by name because sorting moves them: "Leak" was added first but
        // ends up at index 1.
        sets.Find(u"Leak")->parameters = {0, 1};
        sets.Find(u"Rise")->parameters = {1};
        sets.Find(u"Empty")->parameters = {0};
        // The first argument is the sorted index of the set and the second must match its number
        // of parameters: "Leak" is 1 with two values per point, "Rise" is 2 with one.
        ASSERT_TRUE(data.AddDataRecord(Record(1, 2, {{1500, {2.5F, 0.25F}}, {3000, {2.75F, 0.5F}}})));
        ASSERT_TRUE(data.AddDataRecord(Record(2, 1, {{250, {1.0F}}})));
        log->AddEntry(CTimeStamp(), u"Leak test started");
        log->AddEntry(CTimeStamp(), u"Leak test passed");
    }
    // The presenter's lambda holds `this`, so it has to go before the fixture is destroyed; a
    // later error would otherwise write into a dead object.
    void TearDown() override { SetUDRErrorPresenter({}); }

    // Slot i runs `script` titled `title`.
    void Use(CScrRptUDR& report, int slot, std::int32_t script, const char16_t* title) {
        // The slot indexes the configurations directly, without a range check, so callers pass 0
        // to 4.
        auto& c = *report.GetState()->configs[static_cast<std::size_t>(slot)];
        c.inUse = 1;
        c.scriptId = script;
        c.title = title;
    }

    ScopedStepRegistries registries;
    SScrDataSetList sets{1};
    CScrCollectedData data{nullptr};
    std::shared_ptr<CSampleLog> log = std::make_shared<CSampleLog>(nullptr);
    std::vector<CStr> shown;
};

// Builds the expected bytes by hand and uses them in both directions: the written record must
// equal them, and a fresh report is read from them. An error made the same way in writing and
// reading therefore still shows up. Cloning and the trip through a report list follow.
TEST_F(ScheduleScriptReportTest, TheRecordHoldsNameFlagFiveConfigurationsAndTheScripts) {
    CScrRptUDR report(1);
    report.SetName(u"Leak check");
    report.SetEnabled(false);
    const std::int32_t id = report.GetState()->scripts->AddScript(u"Größe", u"pass");
    Use(report, 1, id, u"Rate");
    // These two fields are not part of the stored record. Values other than 0 let the test tell a
    // field that was dropped on reading from one that was copied by Clone.
    report.GetState()->configs[1]->overlays = 7;
    report.GetState()->configs[1]->rerun = 1;
    std::string expected = std::string(1, char(1)) + Text(u"Leak check") + std::string(1, char(0));
    // Each slot has the same layout: a byte 1, the in-use flag, the script id and the title. Only
    // slot 1 was configured; the other four carry two zeros and the default title from the
    // resources.
    for (int i = 0; i < 5; ++i)
        expected += std::string(1, char(1)) + LE32(i == 1 ? 1 : 0) + LE32(i == 1 ? 1 : 0) +
                    Text(i == 1 ? u"Rate" : CStr(res::IDS_UDR_SCRIPT_TITLE).Str());
    // The scripts close the record. Their names are stored as UTF-16 like other texts, so "Größe"
    // counts as five units and has a length of 2 * (5 + 1) = 12.
    expected += std::string(1, char(2)) + LE32(1) + LE32(2) + LE32(1) + Text(u"Größe") + Text(u"pass") + LE32(1);
    std::ostringstream out;
    ASSERT_TRUE(report.WriteToStream(out));
    EXPECT_EQ(out.str(), expected);

    CScrRptUDR read(1);
    std::istringstream in(expected);
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.GetName(), CStr(u"Leak check"));
    EXPECT_FALSE(read.IsEnabled());
    const auto& config = *read.GetState()->configs[1];
    EXPECT_EQ(std::make_tuple(config.inUse, config.scriptId, config.title, config.overlays, config.rerun),
              std::make_tuple(1, 1, CStr(u"Rate"), std::int16_t(0), std::uint8_t(0)))
        << "the two unstored fields read back as 0";
    // The script read back has id 1, so the next one added must get 2, or two scripts would share
    // an id.
    EXPECT_EQ(read.GetState()->scripts->GetNextId(), 2);

    auto clone = report.Clone();
    auto* copy = dynamic_cast<CScrRptUDR*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetState()->configs[1]->overlays, 7) << "a copy keeps every field";
    EXPECT_EQ(copy->GetState()->configs[1]->rerun, 1);
    EXPECT_EQ(copy->GetState()->scripts->GetText(id), CStr(u"pass"));
    // The clone needs a state of its own; with a shared one, editing the copy would change the
    // original report too.
    EXPECT_NE(copy->GetState(), report.GetState());

    // Through the schedule's report list, by the maker installed at start-up.
    RegisterScheduleScriptReport();
    CScrRptList list(1);
    list.InsertAt(report.Clone(), 0);
    std::ostringstream listOut;
    ASSERT_TRUE(list.WriteToStream(listOut));
    CScrRptList back(1);
    std::istringstream listIn(listOut.str());
    ASSERT_TRUE(back.ReadFromStream(listIn));
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetAt(0)->GetKind(), CScrRpt::kScript);
    EXPECT_EQ(back.GetAt(0)->GetName(), CStr(u"Leak check"));
}

// The checks run inside the Python script. A failing assert there raises, and its text arrives in
// `shown`, so an empty `shown` means none of them failed. The table checked at the end shows that
// the script also reached its last line.
TEST_F(ScheduleScriptReportTest, ScriptsSeeTheRecordedSetsAndTheLog) {
    CScrRptUDR report(1);
    // Times are recorded in milliseconds and reach the script as seconds, multiplied by 0.001 in
    // single precision. The script repeats that same product for 1500 and 3000 instead of
    // comparing with 1.5 and 3.0, which rounding could make unequal. "Empty" has no records and is
    // therefore not among the keys.
    const std::int32_t id = report.GetState()->scripts->AddScript(
        u"check", u"import vht\n"
                  u"d = vht.get_service_test_data()\n"
                  u"log = vht.get_service_test_log()\n"
                  u"assert sorted(d) == ['Leak', 'Rise'], sorted(d)\n"
                  u"leak = d['Leak']\n"
                  u"import numpy as np\n"
                  u"single = lambda ms: float(np.float32(ms) * np.float32(0.001))\n"
                  u"assert leak['time'] == [single(1500), single(3000)], leak['time']\n"
                  u"assert sorted(leak['var']) == ['pressure', 'rate']\n"
                  u"assert leak['var']['pressure']['value'] == [2.5, 2.75]\n"
                  u"assert leak['var']['rate']['format'] == '%5.2e'\n"
                  u"assert all(len(v['value']) == len(s['time']) for s in d.values() for v in s['var'].values())\n"
                  u"assert all(set(v) == {'value', 'name', 'format', 'unit'} for v in leak['var'].values())\n"
                  u"assert d['Rise']['time'] == [single(250)]\n"
                  u"assert [type(t) for t, m in log] == [int, int]\n"
                  u"assert [m for t, m in log] == ['Leak test started', 'Leak test passed']\n"
                  u"vht.summary('Checked').add('s', ['sets'], [str(len(d))])\n");
    Use(report, 0, id, u"Data");
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"p");
    report.Build(*page, model, nullptr, &sets, &data, log);
    EXPECT_TRUE(shown.empty()) << (shown.empty() ? std::string() : shown[0].ToUtf8());
    const auto tables = Items<CReportTableData>(*page);
    ASSERT_EQ(tables.size(), 1u);
    // The script writes len(d) into its summary, and d holds "Leak" and "Rise", hence 2. Column 1
    // holds the values beside the labels.
    EXPECT_EQ(tables[0]->GetColumn(1)->GetCellText(0), CStr(u"2"));
}

TEST_F(ScheduleScriptReportTest, ProductionRunsTheSlotsInOrderAndSaysWhenNothingCameOut) {
    CScrRptUDR report(1);
    report.SetName(u"Leak check");
    CReportModel model(CStr(u"M"));
    CReportPageData* empty = model.AddPage(u"empty");
    EXPECT_EQ(report.Build(*empty, model, nullptr, nullptr, &data, log), nullptr) << "no data-set list";
    // No slot is in use yet, so the page gets a single message with the report's name. It is the
    // only text on the page, which also shows that the call without a data-set list added none.
    report.Build(*empty, model, nullptr, &sets, &data, log);
    EXPECT_EQ(Texts(*empty), (std::vector<std::u16string>{CStr(FormatFromResource(res::IDS_UDR_NO_RESULTS) % CStr(u"Leak check")).Str()}));

    const std::int32_t one = report.GetState()->scripts->AddScript(
        u"one", u"import vht\nvht.summary('S').add('s', ['slot'], [str(len(vht.get_service_test_log()))])\n");
    const std::int32_t bad = report.GetState()->scripts->AddScript(u"bad", u"raise KeyError('gone')\n");
    // The slots are filled in the order 3, 1, 2, so results in slot order cannot come from the
    // order of configuration. Slots 3 and 1 share one script and differ only in title.
    Use(report, 3, one, u"Later");
    Use(report, 1, one, u"Earlier");
    Use(report, 2, bad, u"Broken");
    CReportPageData* page = model.AddPage(u"p");
    CReportDataItemBase* last = report.Build(*page, model, nullptr, &sets, &data, log);
    const auto tables = Items<CReportTableData>(*page);
    // Slot 2 raises, yet both tables are there: a failing script does not keep slot 3 from
    // running.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->GetTitleText(), CStr(u"s"));
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests only the beginning, which is the slot's title and the start of
    // the traceback. The rest depends on Python's own wording.
    EXPECT_EQ(shown[0].Str().rfind(u"Broken : Traceback", 0), 0u) << shown[0].ToUtf8();
    // The error also stands in the report itself, after the results.
    EXPECT_EQ(Texts(*page), (std::vector<std::u16string>{shown[0].Str()}));
    // Build returns the last item it placed, which is the error text here because errors follow
    // the results.
    EXPECT_EQ(dynamic_cast<CReportTextData*>(last)->GetTextCell().GetText(), shown[0]);
    // A part's name joins the slot's title with the name the script gave its summary. The failed
    // slot has no part, so part 1 belongs to slot 3.
    EXPECT_EQ(CUserDefReportType::MakePartName(report.GetState()->subReports, 0), CStr(u"Earlier : S"));
    EXPECT_EQ(CUserDefReportType::MakePartName(report.GetState()->subReports, 1), CStr(u"Later : S"));

    // The settings name the slots that run, in slot order.
    CReportPageData* settings = model.AddPage(u"settings");
    // The settings describe what is configured, not what worked, so the slot whose script fails is
    // listed as well. The three slots stand in cells 1 to 3.
    report.DescribeSettings(*settings, nullptr);
    const auto rows = Items<CReportTableData>(*settings);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetTitleText(), CStr(res::IDS_UDR_SCHEDULE_SETTINGS_TITLE) + u"Leak check");
    EXPECT_EQ(rows[0]->GetColumn(0)->GetCellText(1), CStr(u"Earlier"));
    EXPECT_EQ(rows[0]->GetColumn(1)->GetCellText(2), CStr(u"bad"));
    EXPECT_EQ(rows[0]->GetColumn(0)->GetCellText(3), CStr(u"Later"));
}

TEST_F(ScheduleScriptReportTest, APageOfGraphTableAndSummaryAsTheUserSeesIt) {
    // "Service" sorts after "Rise" and gets index 3, so the records the fixture added under 1 and
    // 2 still belong to their sets.
    sets.Add(u"Service")->parameters = {0, 1};
    std::vector<std::pair<std::uint32_t, std::vector<float>>> points;
    // Eleven points, one a minute from 0 to 600000 ms. Pressure rises with the square of the time,
    // to 2.5 + 0.004 * 100 = 2.9 at the end, and the rate grows evenly to 0.08.
    for (int minute = 0; minute <= 10; ++minute)
        points.push_back({static_cast<std::uint32_t>(minute * 60000),
                          {2.5F + 0.004F * static_cast<float>(minute * minute), 0.008F * static_cast<float>(minute)}});
    ASSERT_EQ(sets.IndexOf(u"Service"), 3);
    ASSERT_TRUE(data.AddDataRecord(Record(3, 2, points)));
    CScrRptUDR report(1);
    const CStr common = u"import vht\n"
                        u"leak = vht.get_service_test_data()['Service']\n"
                        u"t, p, r = leak['time'], leak['var']['pressure']['value'], leak['var']['rate']['value']\n";
    // The numbers first and the graph below them, so that one window shows all three.
    const std::int32_t numbers = report.GetState()->scripts->AddScript(
        u"numbers", common + u"f = lambda v: ['%.3f' % x for x in v]\n"
                             u"vht.table('Records').addtable('Leak test').addcolumn('Time (s)', f(t[::2]))"
                             u".addcolumn('Pressure', f(p[::2])).addcolumn('Rate', f(r[::2]))\n"
                             u"ok = max(r) < 1.0\n"
                             u"vht.summary('Result').add('Leak test', ['Largest rate', 'Passed'], "
                             u"['%.3f' % max(r), 'yes' if ok else 'no'])\n");
    const std::int32_t graph = report.GetState()->scripts->AddScript(
        u"graph", common + u"g = vht.graph('Leak test', xlabel='Time (s)', ylabel='Pressure (mmHg)', yylabel='Rate (mmHg/min)')\n"
                           u"g.add('Pressure', t, p, color='#4169e1').addyy('Rate', t, r)\n");
    Use(report, 0, numbers, u"Service");
    Use(report, 1, graph, u"Service");
    CReportModel model(CStr(u"M"));
    CReportPageData* page = model.AddPage(u"Service test");
    report.Build(*page, model, nullptr, &sets, &data, log);
    ASSERT_TRUE(shown.empty()) << shown[0].ToUtf8();
    const auto graphs = Items<CReportGraphData>(*page);
    ASSERT_EQ(graphs.size(), 1u);
    // The rate curve is added with addyy, which is what calls for this further axis on the graph.
    EXPECT_TRUE(graphs[0]->HasAxis(3));
    // One table comes from vht.table and one from vht.summary, both made by the first script.
    EXPECT_EQ(Items<CReportTableData>(*page).size(), 2u);

    // The item views are registered before the page window is created, since that window shows the
    // page's items through them.
    RegisterReportItemViews();
    RegisterGraphItemView();
    ui::Window host;
    ASSERT_TRUE(host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 860, 1300}, nullptr, 0));
    {
        // The inner block destroys the page window while its host still exists; the host is taken
        // down only afterwards.
        CReportPageWin window(2);
        window.Attach(page);
        ASSERT_TRUE(window.CreatePageWindow(page->GetTitle(), {0, 0, 860, 1300}, &host));
        // Pending messages are handled first so that the window has been laid out and painted when
        // its picture is taken.
        ui::test::ProcessPending();
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(window.GetHandle(), (folder / "ScheduleScriptReport.png").string()));
    }
    host.DestroyWindow();
    ui::test::ProcessPending();
}

// The service-test viewer shows a Python-computed report's one entry in the view the udr layer
// installs: the blank white view; without the install, nothing.
TEST_F(ScheduleScriptReportTest, TheViewerShowsTheBlankUserReportView) {
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Viewer", {0, 0, 400, 300}));
    CScrRptUDR report(1);
    CVHListBoxField list(1);
    // The pass without a maker comes last, so the test also ends with none installed.
    for (bool installed : {true, false}) {
        if (installed) InstallScriptReportView();
        else CScrRptDataView::SetScriptViewMaker(nullptr);
        CScrRptDataView view(report, &main, ui::Rect{}, &sets, &data, log);
        // The list has its one entry in both passes. Only the view that opens for it depends on
        // the installed maker.
        ASSERT_EQ(view.FillItemList(list, 0), 1);
        view.ShowItem(list, &main);
        EXPECT_EQ(dynamic_cast<CScrRptUDRView*>(view.GetCurrentView()) != nullptr, installed);
        // Checked apart from the type: without a maker there must be no view whatever, not merely
        // one of another class.
        EXPECT_EQ(view.GetCurrentView() != nullptr, installed);
    }
    main.DestroyWindow();
}

} // namespace scrrptudr_test
