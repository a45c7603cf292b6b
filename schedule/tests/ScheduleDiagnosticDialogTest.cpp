// The scheduled-diagnostic dialog on its real widgets: switching schedules keeps the edits and
// Cancel loses them, the script list's add, remove and clear, the combos' enable rules, the
// list's columns and the started flags that OK clears.

#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/fields/CVHEditorBase.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/DateTimePicker.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/scheddiag/CScrSchedDiagDlg.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace {

// Answers the questions in order (yes when none is left) and keeps the texts shown.
class SchedDiagAnswerSink : public CLogUIInterface {
public:
    // Both containers belong to the fixture and are only pointed to, so the message log holding
    // this sink must be closed before they go.
    SchedDiagAnswerSink(std::vector<CStr>* shown, std::deque<SLogAnswer>* answers) : shown_(shown), answers_(answers) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        shown_->push_back(entry.text);
        // An empty queue answers yes, so a test queues only the answers that differ or whose order
        // matters.
        if (answers_->empty()) return kAnswerFirst;
        const SLogAnswer a = answers_->front();
        answers_->pop_front();
        return a;
    }

private:
    std::vector<CStr>* shown_;
    std::deque<SLogAnswer>* answers_;
};

// A control that cannot be found counts as disabled, so a true result proves both that it exists
// and that it can be used.
bool SchedDiagEnabled(const ui::Window& d, int id) {
    ui::Window* w = ui::FromHandle(ui::test::Control(d, id));
    return w != nullptr && w->IsWindowEnabled();
}

// Converts through the current clock and drops the date, as the plan's window times matter only by
// their time of day. 05:06:07 gives 18,367.
std::int64_t SchedDiagSecondsOfDay(std::int64_t value) {
    std::tm t{};
    sys::CurrentClock().ToLocalTime(value, t);
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

// Each test gets a plan on a new file, a message log that answers by itself and a stepped clock.
// The dialog edits the seam's plan directly, so tests compare Plan() with what the widgets show.
class ScheduleDiagnosticDialogTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        teststeps::RegisterTestSteps();
        manager->RegisterApplicationName(1620, u"Dravelin");
        ASSERT_EQ(InstallMessageLog(std::make_unique<SchedDiagAnswerSink>(&shown, &answers)), 3);
        // The seam owns the plan, and Plan() returns a reference into it that is good only until
        // TearDown resets the seam.
        seam = std::make_unique<CScrScheduleDiagnosticSeam>(Spec(dir / "scheddiagtests4711.dat"), nullptr);
    }
    void TearDown() override {
        seam.reset();
        // Messages still queued for windows are handled before the log closes, while the sink can
        // still take what they show.
        ui::test::ProcessPending();
        CloseMessageLog();
        DataObjectTest::TearDown();
    }
    // A schedule file with its count and confirmation mark.
    CFileSpec Script(const char* name, std::uint16_t count, bool confirm) {
        // SaveAs with an empty spec writes to the file the document was opened on. The list later
        // reads its count and mark columns from there.
        const CFileSpec spec = Spec(dir / name);
        CScrSample schedule(1, spec, VHI_EXCLUSIVE, false);
        schedule.GetScrSampleInfo()->count = count;
        schedule.GetScrSampleInfo()->confirmFlag = confirm ? 1 : 0;
        EXPECT_TRUE(schedule.SaveAs(CFileSpec()));
        return spec;
    }
    // Modeless: the dialog goes with its window.
    CScrSchedDiagDlg* Open() {
        auto* dialog = new CScrSchedDiagDlg(Plan());
        EXPECT_TRUE(dialog->CreateModeless(nullptr));
        dialog->ShowWindow(ui::SW_SHOW);
        // The queued messages run first, so the caller sees the dialog as it stands after its
        // opening work.
        ui::test::ProcessPending();
        return dialog;
    }
    CScrScheduleDiagnosticData& Plan() { return seam->GetData(); }
    std::u16string Cell(const CScrSchedDiagDlg& d, int row, int column) {
        return ui::listview::GetItemText(d.GetList()->GetHandle(), row, column);
    }

    sys::SteppedClock clock{0, 1'700'000'000};
    // Declared after the clock it installs, so it is destroyed first and the installed clock never
    // dangles.
    sys::ScopedClock scoped{clock};
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
    std::vector<CStr> shown;
    std::deque<SLogAnswer> answers;
    std::unique_ptr<CScrScheduleDiagnosticSeam> seam;
};

TEST_F(ScheduleDiagnosticDialogTest, SwitchingKeepsTheEditsAndCancelLosesThemAll) {
    // The unedited plan must be on disk, since that is the copy the Reload at the end reads.
    ASSERT_TRUE(seam->Save());
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // The handler runs while RunEditDialog has the dialog open, so the checks in it come before
    // the ones written below it.
    script.AnswerDialog([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CScrSchedDiagDlg&>(d);
        ASSERT_NE(dialog.GetStartPicker(), nullptr);
        // Monthly shown: only the day-of-month combo is enabled.
        EXPECT_TRUE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMonthDay));
        EXPECT_FALSE(SchedDiagEnabled(d, CScrSchedDiagDlg::kWeekday));
        EXPECT_FALSE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMinutes));
        ASSERT_TRUE(dialog.GetStartPicker()->SetTime({5, 6, 7}));
        ASSERT_TRUE(dialog.GetEndPicker()->SetTime({22, 0, 0}));
        ui::test::Click(ui::test::Control(d, CScrSchedDiagDlg::kAsk));
        EXPECT_TRUE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMinutes));
        // Choosing another schedule first stores what the widgets show into the old one, then
        // loads the new one. The checks that follow depend on that order.
        ui::test::Click(ui::test::Control(d, CScrSchedDiagDlg::kRadioFirst + 1));
        EXPECT_EQ(dialog.GetShown(), 1);
        EXPECT_TRUE(SchedDiagEnabled(d, CScrSchedDiagDlg::kWeekday));
        EXPECT_FALSE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMonthDay));
        // The check box was ticked for the monthly schedule only. The weekly one does not ask, so
        // its minutes are off.
        EXPECT_FALSE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMinutes));
        // The monthly edits went into its schedule.
        EXPECT_EQ(SchedDiagSecondsOfDay(Plan().GetSchedule(0).windowStart), 5 * 3600 + 6 * 60 + 7);
        EXPECT_EQ(SchedDiagSecondsOfDay(Plan().GetSchedule(0).windowEnd), 22 * 3600);
        EXPECT_TRUE(Plan().GetAsk(0));
        ui::TimeOfDay t;
        ASSERT_TRUE(dialog.GetStartPicker()->GetTime(t));
        // The weekly schedule still has its default window at midnight and took nothing from the
        // monthly edit.
        EXPECT_EQ(t.hour, 0);
        // Back to monthly: the pickers and the check box show them again.
        ui::test::Click(ui::test::Control(d, CScrSchedDiagDlg::kRadioFirst));
        ASSERT_TRUE(dialog.GetStartPicker()->GetTime(t));
        EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, 5 * 3600 + 6 * 60 + 7);
        EXPECT_EQ(ui::SendMessage(ui::test::Control(d, CScrSchedDiagDlg::kAsk), ui::BM_GETCHECK), ui::BST_CHECKED);
        EXPECT_TRUE(SchedDiagEnabled(d, CScrSchedDiagDlg::kMinutes));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    // The unit's edit command: Cancel reads the plan back from its file.
    EXPECT_FALSE(seam->RunEditDialog());
    ASSERT_TRUE(seam->Reload());
    // The switch had already put 05:06:07 into the plan in memory, so Cancel can lose it only
    // because the file is read back.
    EXPECT_EQ(SchedDiagSecondsOfDay(Plan().GetSchedule(0).windowStart), 0);
    EXPECT_FALSE(Plan().GetAsk(0));
}

TEST_F(ScheduleDiagnosticDialogTest, AddRemoveAndClearTheScripts) {
    const CFileSpec x = Script("x.KRX-412", 7, true), y = Script("y.KRX-412", 3, false), a = Script("a.KRX-412", 1, false);
    // The selection is set before the dialog opens, because the dialog starts on the plan's
    // selected schedule.
    Plan().SetSelection(2);
    Plan().GetSchedule(2).scripts = {x, y};
    CScrSchedDiagDlg* dialog = Open();
    ASSERT_NE(dialog->GetList(), nullptr);
    const ui::HWND list = dialog->GetList()->GetHandle();
    // The scripts and the empty insertion row; the count and the heavy check mark.
    ASSERT_EQ(ui::listview::GetItemCount(list), 3);
    EXPECT_EQ(Cell(*dialog, 0, 1), u"7");
    EXPECT_EQ(Cell(*dialog, 0, 2), u"\u2714");
    EXPECT_EQ(Cell(*dialog, 1, 1), u"3");
    EXPECT_EQ(Cell(*dialog, 1, 2), u"");
    EXPECT_EQ(Cell(*dialog, 2, 0), u"");
    EXPECT_EQ(dialog->GetSelectedRow(), 0);

    // Nothing selected: at the top; the empty row selected: at the end.
    for (int i : ui::listview::GetSelectedItems(list)) ui::listview::SetItemSelected(list, i, false);
    dialog->SetChosenScript(a);
    dialog->OnAdd();
    EXPECT_EQ(Plan().GetSchedule(2).scripts, (std::vector<CFileSpec>{a, x, y}));
    // The selection moves to the row after the new script: inserted at 0, selected is 1. Repeated
    // adds therefore keep their order.
    EXPECT_EQ(dialog->GetSelectedRow(), 1);
    // With three scripts, row 3 is the empty insertion row. The new script takes index 3 and the
    // insertion row, now 4, is selected.
    dialog->SelectRow(3);
    dialog->OnAdd();
    EXPECT_EQ(Plan().GetSchedule(2).scripts, (std::vector<CFileSpec>{a, x, y, a}));
    EXPECT_EQ(dialog->GetSelectedRow(), 4);
    // The empty row selected: Remove is off.
    dialog->UpdateButtons();
    EXPECT_FALSE(SchedDiagEnabled(*dialog, CScrSchedDiagDlg::kRemove));
    dialog->SelectRow(1);
    dialog->UpdateButtons();
    EXPECT_TRUE(SchedDiagEnabled(*dialog, CScrSchedDiagDlg::kRemove));
    ui::test::Click(ui::test::Control(*dialog, CScrSchedDiagDlg::kRemove));
    // Row 1 held x, so {a, x, y, a} becomes {a, y, a}. Removal goes by row and not by name, and
    // the second a stays.
    EXPECT_EQ(Plan().GetSchedule(2).scripts, (std::vector<CFileSpec>{a, y, a}));

    // Clear answered No changes nothing; Yes empties the list.
    answers = {kAnswerSecond};
    ui::test::Click(ui::test::Control(*dialog, CScrSchedDiagDlg::kClear));
    EXPECT_EQ(Plan().GetScriptCount(2), 3);
    EXPECT_EQ(shown, (std::vector<CStr>{CStr(2389u)}));
    ui::test::Click(ui::test::Control(*dialog, CScrSchedDiagDlg::kClear));
    EXPECT_EQ(Plan().GetScriptCount(2), 0);
    // The insertion row remains when the list is empty, so the count is 1 and not 0.
    EXPECT_EQ(ui::listview::GetItemCount(list), 1);
    EXPECT_FALSE(SchedDiagEnabled(*dialog, CScrSchedDiagDlg::kClear));
    dialog->DestroyWindow();
}

TEST_F(ScheduleDiagnosticDialogTest, ColumnsPlaceAndOkClearsEveryStartedFlag) {
    Plan().SetSelection(1);
    Plan().SetWeekday(4);
    Plan().GetSchedule(1).scripts = {Script("x.KRX-412", 60, true)};
    // All four schedules are marked as started although the dialog shows only schedule 1, so OK
    // has to reach the ones not shown.
    for (int i = 0; i < 4; ++i) Plan().SetStarted(i, true);
    CScrSchedDiagDlg* dialog = Open();
    ASSERT_NE(dialog->GetList(), nullptr);
    const ui::HWND list = dialog->GetList()->GetHandle();
    // The columns are laid out in fifths of the client width. At 500 pixels b is 100 and the
    // widths are 300, 100 and 71, the last cut down from 71.4.
    const int b = dialog->GetList()->GetClientRect().Width() / 5;
    EXPECT_EQ(ui::listview::GetColumnWidth(list, 0), 3 * b);
    EXPECT_EQ(ui::listview::GetColumnWidth(list, 1), b);
    EXPECT_EQ(ui::listview::GetColumnWidth(list, 2), static_cast<int>(b / 1.4));
    EXPECT_FALSE(ui::listview::AreColumnsSizable(list));
    // The pickers and the list took their placeholders' ids; the list follows Add in the tab order.
    EXPECT_EQ(ui::GetWindowKind(ui::test::Control(*dialog, CScrSchedDiagDlg::kWindowStart)), ui::WindowKind::DateTimePicker);
    EXPECT_EQ(ui::GetWindowKind(ui::test::Control(*dialog, CScrSchedDiagDlg::kList)), ui::WindowKind::ListView);
    const std::vector<ui::HWND> order = dialog->GetChildren();
    const auto add = std::find(order.begin(), order.end(), ui::test::Control(*dialog, CScrSchedDiagDlg::kAdd));
    // Both checks come before the dereference below, as Add could be missing or be the last child.
    ASSERT_NE(add, order.end());
    ASSERT_NE(add + 1, order.end());
    EXPECT_EQ(*(add + 1), list);
    EXPECT_TRUE(SchedDiagEnabled(*dialog, CScrSchedDiagDlg::kWeekday));

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "ScheduleDiagnosticDialog.png";
    // A picture left by an earlier run is removed, so whatever is in the folder afterwards was
    // taken by this one.
    std::filesystem::remove(path);
    EXPECT_TRUE(ui::test::GrabFramedPng(dialog->GetHandle(), path.string()));

    ui::test::Click(ui::test::Control(*dialog, ui::IDOK));
    // OK ends the dialog, so from here on only the plan is looked at and the dialog pointer is not
    // used again.
    ui::test::ProcessPending();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Plan().IsStarted(i)) << i;
    EXPECT_EQ(Plan().GetWeekday(), 4);
}

} // namespace
