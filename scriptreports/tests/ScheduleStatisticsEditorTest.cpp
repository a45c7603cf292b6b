// The statistics item editors, the limits dialog and the summary variable editor on real widgets,
// run modally from the data report's parent as the user runs them.

#include "editor/tests/ContainerTestSupport.h"

#include "foundation/BinaryStream.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ReportItemViews.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptStatView.h"
#include "scriptreports/CScrRptSummaryVarEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace stateditortest {
namespace {

// Parameters 0 to 2 have names, 3 has none; parameter 1 has two unit choices.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}, {8602, 0, 8, 1, 0, {}}, {0, 0, 8, 1, 0, {}}};

// Reads the list back through window messages, so the tests compare what the control really holds.
// If no window belongs to the handle, the loop does not run and the result is empty.
std::vector<std::u16string> ComboTexts(ui::HWND combo) {
    std::vector<std::u16string> texts;
    ui::Window* w = ui::FromHandle(combo);
    const int n = static_cast<int>(ui::SendMessage(combo, ui::CB_GETCOUNT));
    for (int i = 0; i < n && w; ++i) {
        const auto length = ui::SendMessage(combo, ui::CB_GETLBTEXTLEN, static_cast<ui::WParam>(i));
        // CB_GETLBTEXT writes a terminating zero after the text, so the buffer is one longer than
        // the reported length. The resize below cuts that zero off again; left in, it would make
        // every comparison with an expected text fail.
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        ui::SendMessage(combo, ui::CB_GETLBTEXT, static_cast<ui::WParam>(i), reinterpret_cast<ui::LParam>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        texts.push_back(text);
    }
    return texts;
}

// Gives -1 when the list has no selection.
int Selected(ui::HWND combo) { return static_cast<int>(ui::SendMessage(combo, ui::CB_GETCURSEL)); }
// A handle without a window counts as disabled, so a false result does not by itself prove that
// the control exists.
bool Enabled(ui::HWND control) { return ui::FromHandle(control) && ui::FromHandle(control)->IsWindowEnabled(); }

// Replaces an edit's text as the user does: select all, type.
void Retype(ui::HWND edit, std::u16string_view text) {
    ui::test::Focus(edit);
    // The range 0 to -1 covers the whole text, so the first typed character replaces it instead of
    // adding to it.
    ui::SendMessage(edit, ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
    ui::test::Type(edit, text);
}

// Turns an object into its record bytes, so that two states can be compared in one step without
// naming the stored fields.
std::string Stored(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// Adds a parameter registry and one data set to the base fixture, which brings the main window and
// the scripted dialog answers. Edit and RunModal return only after the dialog closes, so a test
// queues its answer first and checks the edited object afterwards.
class StatEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        GetScriptStepRegistry(1).AddStepParameters(kRows);
        // The 1 addresses the second entry of kRows, so parameter 1 is the one whose unit list has
        // two entries.
        GetScriptStepRegistry(1).SetParameterUnits(1, SScrParameterUnits{2, {10074, 10076}, {1.0, 1000.0}});
        set = dataSets.Add(CStr(u"Set"));
        // Column order is not id order. Column 1 holds parameter 3, which has no name and is left
        // out of the lists, so parameter 1 sits in column 2 but at position 1 of a list of named
        // columns.
        set->parameters = {0, 3, 1};
    }
    // Declared before the data sets, so it is constructed before them and destroyed after them.
    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    SScrDataSet* set = nullptr;
};

TEST_F(StatEditorTest, OneDimensionalParameterChoices) {
    // Without a data set: every registry parameter with a name; the position is the id.
    CScrRpt1DStat item(1);
    item.selection.parameterId = 1;
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND list = ui::test::Control(d, 1570);
        EXPECT_EQ(ComboTexts(list), (std::vector<std::u16string>{CStr(8600).Str(), CStr(8601).Str(), CStr(8602).Str()}));
        EXPECT_EQ(Selected(list), 1);
        EXPECT_EQ(ComboTexts(ui::test::Control(d, 1578)).size(), 2u);
        // Choosing another parameter refills the unit list at once, while the dialog is still
        // open.
        ui::test::SelectItem(list, 2);
        EXPECT_TRUE(ComboTexts(ui::test::Control(d, 1578)).empty()) << "parameter 2 has no unit choices";
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(item.Edit(&main, nullptr));
    EXPECT_EQ(item.selection.parameterId, 2);

    // A parameter the set does not record: the list opens on column 0, which OK stores.
    item.selection.parameterId = 2;
    // Column 0 now records parameter 1 and parameter 2 is in no column. The list falls back to
    // position 0, and OK then replaces the stored id 2 with 1.
    set->parameters = {1, 0};
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(Selected(ui::test::Control(d, 1570)), 0);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(item.Edit(&main, set));
    EXPECT_EQ(item.selection.parameterId, 1);
    EXPECT_TRUE(script.Done());
}

TEST_F(StatEditorTest, RowsWindowDecimalsLimitsAndCancel) {
    CScrRpt1DStat item(1);
    item.selection.parameterId = 0;
    const std::string before = Stored(item);
    // Cancel restores every change.
    script.AnswerDialog([&](ui::Dialog& d) {
        // The row checks are numbered from 1820: this one ends up in shown[0], and 1826 in
        // shown[6]. The decimals edit of row 0 is 1840.
        ui::test::Click(ui::test::Control(d, 1820));
        Retype(ui::test::Control(d, 1551), u"Changed");
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(item.Edit(&main, set));
    EXPECT_EQ(Stored(item), before);

    script.AnswerDialog([&](ui::Dialog& d) {
        // The window length follows the check of the window-range row.
        const ui::HWND window = ui::test::Control(d, 1577);
        EXPECT_FALSE(Enabled(window));
        // The decimals of row 0 are locked until its check is set, which is why 1820 is clicked
        // before 1840 is typed into. The check from the cancelled dialog above is gone again.
        EXPECT_FALSE(Enabled(ui::test::Control(d, 1840)));
        ui::test::Click(ui::test::Control(d, 1826));
        EXPECT_TRUE(Enabled(window));
        ui::test::Click(ui::test::Control(d, 1820));
        Retype(ui::test::Control(d, 1840), u"3");
        // The limits dialog keeps its texts only on OK.
        script.AnswerDialog([](ui::Dialog& limits) {
            ui::test::Click(ui::test::Control(limits, 1637));
            Retype(ui::test::Control(limits, 1639), u"dropped");
            ui::test::Click(ui::test::Control(limits, ui::IDCANCEL));
        });
        ui::test::Click(ui::test::Control(d, 1880));
        // The item is read while the outer dialog is still open. The limits dialog works on the
        // item directly, so its OK shows in lowText before the outer OK is pressed.
        EXPECT_TRUE(item.lowText[0].IsEmpty());
        script.AnswerDialog([](ui::Dialog& limits) {
            // Enabled without another click on 1637: the check made before the cancel has stayed,
            // and just the typed text was dropped. The same check accounts for lowOn[0] being 1 at
            // the end.
            EXPECT_TRUE(Enabled(ui::test::Control(limits, 1639)));
            Retype(ui::test::Control(limits, 1639), u"too low");
            ui::test::Click(ui::test::Control(limits, ui::IDOK));
        });
        ui::test::Click(ui::test::Control(d, 1880));
        EXPECT_EQ(item.lowText[0].Str(), u"too low");
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(item.Edit(&main, set));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(item.shown[0], 1);
    EXPECT_EQ(item.shown[6], 1);
    EXPECT_EQ(item.decimals[0].Str(), u"3");
    EXPECT_EQ(item.lowOn[0], 1);

    // Blanks around the decimals go on OK.
    item.decimals[1] = CStr(u" 4 ");
    script.AnswerDialog([](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDOK)); });
    ASSERT_TRUE(item.Edit(&main, set));
    EXPECT_EQ(item.decimals[1].Str(), u"4");
}

TEST_F(StatEditorTest, TwoDimensionalChoices) {
    CScrRpt2DStat item(1);
    item.selection.xMode = CScr2DComboBoxData::kParameter;
    item.selection.xParameter = 2;  // not recorded in the set
    item.selection.yParameter = 1;
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND x = ui::test::Control(d, 1571);
        // The two time entries come first, then the named columns of the set. That puts parameter
        // 0 at position 2 and parameter 1 at position 3.
        EXPECT_EQ(ComboTexts(x), (std::vector<std::u16string>{CStr(res::IDS_STAT_TIME).Str(), CStr(res::IDS_STAT_ELAPSED_TIME).Str(),
                                                               CStr(8600).Str(), CStr(8601).Str()}));
        EXPECT_EQ(Selected(x), 1) << "a missing X parameter opens on the elapsed time";
        EXPECT_EQ(ComboTexts(ui::test::Control(d, 1579)), (std::vector<std::u16string>{CStr(res::IDS_STAT_MINUTES).Str()}));
        // The Y list has no time entries, so position 1 is parameter 1 here, whereas position 1 of
        // the X list is the elapsed time.
        EXPECT_EQ(Selected(ui::test::Control(d, 1580)), 1);
        EXPECT_FALSE(Enabled(ui::test::Control(d, 1574)));
        EXPECT_EQ(ui::test::Control(d, 1844), ui::HWND{}) << "statistic 4 has only its check";
        // X becomes parameter 0 (column 0); its unit list has no choices.
        ui::test::SelectItem(x, 2);
        EXPECT_TRUE(ComboTexts(ui::test::Control(d, 1579)).empty());
        ui::test::SelectItem(ui::test::Control(d, 1580), 0);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(item.Edit(&main, set));
    // The dialog opened on the elapsed time, but position 2 is a column again, so the mode is
    // stored as a parameter. What is stored is the id 0, not the list position 2.
    EXPECT_EQ(item.selection.xMode, CScr2DComboBoxData::kParameter);
    EXPECT_EQ(item.selection.xParameter, 0);
    EXPECT_EQ(item.selection.yParameter, 0);
    EXPECT_TRUE(script.Done());
}

TEST_F(StatEditorTest, VariableNamesAndEditor) {
    struct SCase {
        const char16_t* name;
        int code;
    };
    // Code 0 accepts a name, 1 means it is empty and 2 that it is malformed. Digits and
    // underscores are accepted inside a name but not as its first character.
    const SCase cases[] = {{u"a", 0},  {u"x_1", 0}, {u"Abc", 0}, {u"flow2", 0}, {u"1a", 2},
                           {u"a-b", 2}, {u"a b", 2}, {u"_a", 2},  {u"", 1}};
    for (const SCase& c : cases) EXPECT_EQ(CheckVariableName(CStr(c.name)), c.code) << CStr(c.name).ToUtf8();

    CScrRptSummaryVar variable(1, nullptr, &dataSets);
    // No data set has this name. It takes position 0 of the list and pushes "Set" to position 1,
    // which is the entry selected further down.
    variable.dataSetName = CStr(u"Gone");
    variable.selection1D.parameterId = 1;
    script.AnswerDialog([&](ui::Dialog& d) {
        // A data set the schedule lacks is listed first.
        EXPECT_EQ(ComboTexts(ui::test::Control(d, 1550)), (std::vector<std::u16string>{u"Gone", u"Set"}));
        // The 1-D statistic list enables the window only for the window range.
        const ui::HWND statistic = ui::test::Control(d, 2297);
        EXPECT_EQ(ComboTexts(statistic).size(), 7u);
        EXPECT_FALSE(Enabled(ui::test::Control(d, 1577)));
        // Position 6 is the last of the seven statistics and is stored unchanged as statistic1D.
        ui::test::SelectItem(statistic, 6);
        EXPECT_TRUE(Enabled(ui::test::Control(d, 1577)));
        EXPECT_FALSE(Enabled(ui::test::Control(d, 2306))) << "the 2-D sub-editor waits for its mode";
        const ui::HWND name = ui::test::Control(d, 2289);
        Retype(name, u"1a");
        auto* field = dynamic_cast<CVariableNameEditField*>(dynamic_cast<CVHEditorBase*>(&d)->FindFieldById(2289));
        ASSERT_NE(field, nullptr);
        // The error is there right after typing, with OK not yet pressed, and retyping a valid
        // name clears it the same way.
        EXPECT_TRUE(field->HasError());
        EXPECT_EQ(field->GetMessageText().Str(), CStr(res::IDS_STAT_BAD_VARIABLE_NAME).Str());
        Retype(name, u"flow");
        EXPECT_FALSE(field->HasError());
        ui::test::SelectItem(ui::test::Control(d, 1550), 1);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    CScrRptSummaryVarEdit dialog(1, &main, variable, &dataSets);
    ASSERT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(variable.name.Str(), u"flow");
    EXPECT_EQ(variable.label.Str(), u"flow") << "an empty label takes the name";
    EXPECT_EQ(variable.dataSetName.Str(), u"Set");
    EXPECT_EQ(variable.statistic1D, 6);
    // The variable started with parameter 1, which "Set" does record in column 2. Changing the
    // data set still resets the choice to column 0, here parameter 0.
    EXPECT_EQ(variable.selection1D.parameterId, 0) << "the new data set's first column";
}

// A temperature that climbs and settles, and a pressure that falls with time, once a minute.
void Record(CScrCollTableData& table, std::uint32_t minute) {
    std::ostringstream out;
    WriteLE(out, 30000u + minute * 60000u);
    WriteLE(out, static_cast<float>(300.0 - 180.0 * std::exp(-0.1 * minute)));
    WriteLE(out, 0.0F);
    WriteLE(out, static_cast<float>(50.0 - 0.8 * minute + 0.3 * std::sin(minute)));
    const std::string bytes = out.str();
    ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 3));
}

// A missing table and a table without columns both count as 0 rows, so a failed view shows up as a
// wrong count and not as a crash.
std::size_t Rows(const CReportTableData* table) {
    return table && table->GetColumnCount() > 0 ? table->GetColumn(0)->GetColumnDataSet()->GetRowCount() : 0;
}

TEST_F(StatEditorTest, DataReportPageAndLiveViews) {
    RegisterReportItemViews();
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    Record(table, 0);

    auto temperature = std::make_unique<CScrRpt1DStat>(1);
    temperature->name = CStr(u"Mantle temperature");
    temperature->selection.parameterId = 0;
    for (int i : {0, 1, 3, 4, 5}) temperature->shown[static_cast<std::size_t>(i)] = 1;
    // Over the 40 records the mean is about 253.6, because the early low readings pull it down
    // although the last ones are near 296.
    temperature->lowOn[0] = 1, temperature->low[0] = 280.0;  // the mean stays below: out of limits
    temperature->highOn[4] = 1, temperature->high[4] = 320.0;
    auto pressure = std::make_unique<CScrRpt2DStat>(1);
    pressure->name = CStr(u"Pressure decay");
    pressure->selection.Reset();
    pressure->selection.yParameter = 1;
    for (int i : {0, 1, 3, 5, 12}) pressure->shown[static_cast<std::size_t>(i)] = 1;
    pressure->lowOn[3] = 1, pressure->low[3] = -1.0, pressure->highOn[3] = 1, pressure->high[3] = -0.9;

    // The live view of the 2-D item: one record fits no line; the recorder's next records do.
    const ui::Rect rect = main.GetClientRect();
    CScrRpt2DStatView live(&main, &main, rect, *pressure, set, &table);
    // Fetches the table and its cell anew on each call, so a value read after the notification
    // cannot come from a table held since before it.
    auto slope = [&] { return live.GetTable()->GetColumn(1)->GetColumnDataSet()->GetCells().at(1).GetText().Str(); };
    ASSERT_EQ(Rows(live.GetTable()), 6u);
    EXPECT_EQ(slope(), (CStr(u" ") + CStr(res::IDS_STAT2D_TOO_FEW_POINTS)).Str());
    // Starts at 1 because minute 0 is already recorded, which makes 40 records in all.
    for (std::uint32_t m = 1; m < 40; ++m) Record(table, m);
    table.NotifyObservers();
    ASSERT_EQ(Rows(live.GetTable()), 6u);
    // Compares just the start of the text, since the sine term shifts the slope by about a
    // thousandth.
    EXPECT_EQ(slope().find(u"-0.8"), 0u) << "the slope per minute";
    live.Close();
    CScrRpt1DStatView live1D(&main, &main, rect, *temperature, set, &table);
    EXPECT_EQ(Rows(live1D.GetTable()), 6u);
    live1D.Close();

    CScrRptData report(1);
    report.SetName(CStr(u"Degas run"));
    report.SetDataSetName(CStr(u"Set"));
    // The live views were given these two items by reference, and both views are closed before the
    // report takes ownership.
    report.InsertItem(std::move(temperature), 0);
    report.InsertItem(std::move(pressure), 1);
    CReportModel model(CStr(u"Schedule report"));
    CReportPageData* page = model.AddPage(CStr(u"Degas run"));
    ASSERT_NE(report.Build(*page, model, nullptr, &dataSets, &data, nullptr), nullptr);
    CReportPageWin window(2);
    window.Attach(page);
    ASSERT_TRUE(window.CreatePageWindow(CStr(u"Degas run"), rect, &main));
    window.Update(0);
    // Lets the pending window messages run, painting among them, before the picture is taken.
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(window.GetHandle(), (folder / "ScheduleStatistics.png").string()));
    window.DestroyWindow();
}

} // namespace
} // namespace stateditortest
