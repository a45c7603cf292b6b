// The step list of the conditions editor on real widgets, with the unit's step family: what a
// user's insert, delete, move, copy and import do to the script and to the lines shown.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/editors/CScrAnlScriptSubedit.h"
#include "schedule/editors/CScrStepsListCtrl.h"
#include "schedule/editors/ScheduleEditors.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/tests/UnitSteps.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Type codes as unitsteps::Make takes them and GetTypeCode returns them. Record and repeat each
// have a start code followed by its end code. The 16-bit base lets them go straight into the code
// vectors.
enum StepsCode : std::uint16_t { kComment = 0, kRecord = 1, kRecordEnd = 2, kRepeat = 4, kRepeatEnd = 5, kWait = 10 };

// Goes two levels up from the program folder: /a/b/bin gives /a/screenshots. A trailing slash
// would count as one of the levels.
std::filesystem::path StepsScreenshot(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    // An old picture is removed first, so a file found there afterwards comes from this run.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(path);
    return path;
}

// Makes a recording start whose data set has a name and one flag set at the index given. Two
// starts with the same name and different indexes describe different sets, which the import test
// relies on.
std::unique_ptr<CScrAnlStep> StepsRecordStart(const char16_t* name, std::uint32_t parameter) {
    auto step = unitsteps::MakeAs<CScrDVLRecordStart>(kRecord);
    step->GetData().SetName(name);
    step->GetData().SetFlag(parameter, 1);
    return step;
}

// Open writes a conditions file, loads it back and shows it in a container. The helpers then reach
// the script and the list box through the editor pointer, so they may be called only after Open
// has succeeded and before the container is reset. Codes reads the script and Lines reads the list
// box; comparing both shows that the two agree.
class ScriptStepsEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        RegisterPrepUnitSteps();
    }
    // The container goes first, taking its window and document with it, before the base class
    // cleans up.
    void TearDown() override {
        container.reset();
        ContainerWindowTest::TearDown();
    }

    // A conditions file with these steps, opened in its editor page.
    CScrAnlScriptSubedit* Open(std::vector<std::unique_ptr<CScrAnlStep>> steps, const char* name = "steps.SAC-412") {
        // Kept in the member so that a test can reread or import the file later. A second call
        // while a container is still open uses another name, because the first document was opened
        // exclusively.
        path = dir / name;
        {
            // The inner block closes this document before the same path is opened exclusively
            // again below.
            CScrAnalysisCond file(1, Spec(path), VHI_EXCLUSIVE);
            for (auto& step : steps) {
                // Must come before the insert, which moves the pointer and leaves step null. It
                // ties the step to this script's own data sets.
                step->AttachData(file.GetScript().GetDataSets());
                file.GetScript().InsertStep(std::move(step), file.GetScript().GetStepCount());
            }
            // EXPECT rather than ASSERT: googletest's ASSERT macros return without a value, which
            // does not compile in a function that returns a pointer.
            EXPECT_TRUE(file.SaveAs(CFileSpec()));
        }
        CCoordSubset* doc = CreateObjectFromFile(Spec(path), VHI_EXCLUSIVE, false);
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        // If an earlier container is still open, it is destroyed by this assignment, after the new
        // one has been built.
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 820, 560}));
        ui::test::ProcessPending();
        // Yields null both for a container without editors and for a first editor of another
        // class. Callers then get null from Open and stop at their own ASSERT.
        editor = container->GetEditors().empty() ? nullptr : dynamic_cast<CScrAnalysisCondEditor*>(container->GetEditors().at(0));
        EXPECT_NE(editor, nullptr);
        return editor ? editor->GetSteps() : nullptr;
    }
    CScrAnlScript& Script() { return *editor->GetSteps()->GetScript(); }
    ui::HWND ListHandle() { return editor->GetSteps()->GetList()->GetListField()->GetHandle(); }
    // Asks the list box itself, so the result includes the empty end line: a script of n steps
    // gives n + 1 lines.
    std::vector<std::u16string> Lines() {
        std::vector<std::u16string> lines;
        auto* list = editor->GetSteps()->GetList()->GetListField();
        const int count = static_cast<int>(list->SendMessage(ui::LB_GETCOUNT));
        for (int i = 0; i < count; ++i) lines.push_back(list->GetItemText(i).Str());
        return lines;
    }
    std::vector<std::uint32_t> Colours() { return editor->GetSteps()->GetList()->GetListField()->GetColors(); }
    int Selected() { return editor->GetSteps()->GetList()->GetSelectedLine(); }
    void Select(int line) { ui::test::SelectItem(ListHandle(), line); }
    void Click(int id) { ui::test::Click(ui::test::Control(*editor, id)); }
    // A control that does not exist counts as disabled.
    bool Enabled(int id) { return editor->GetDlgItem(id) && editor->GetDlgItem(id)->IsWindowEnabled(); }
    std::vector<std::uint16_t> Codes() {
        std::vector<std::uint16_t> codes;
        for (std::uint16_t i = 0; i < Script().GetStepCount(); ++i) codes.push_back(Script().GetStep(i)->GetTypeCode());
        return codes;
    }
    // "%3d", two blanks per depth, the summary.
    std::u16string Line(int number, int depth, std::uint16_t position) {
        // The three digits' places are copied below, so the helper suits numbers up to 999. The
        // number counts from 1 and the position from 0: Line(2, 1, 1) is "  2", two blanks and the
        // summary of the second step.
        char lead[8];
        std::snprintf(lead, sizeof lead, "%3d", number);
        return std::u16string(lead, lead + 3) + std::u16string(2 * static_cast<std::size_t>(depth), u' ') +
               Script().GetStep(position)->GetSummary().Str();
    }
    // Takes codes rather than steps because the elements of an initializer list are const, and a
    // unique_ptr cannot be moved out of one.
    static std::vector<std::unique_ptr<CScrAnlStep>> Steps(std::initializer_list<std::uint16_t> codes) {
        std::vector<std::unique_ptr<CScrAnlStep>> steps;
        for (std::uint16_t code : codes) steps.push_back(unitsteps::Make(code));
        return steps;
    }

    std::filesystem::path path;
    // Belongs to the container and dangles once that is reset, until the next Open sets it again.
    CScrAnalysisCondEditor* editor = nullptr;
    // Both scoped registries are members, so they are still in place when TearDown closes the
    // container.
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScriptStepsEditorTest, InsertingARepeatIntoAnEmptyScriptGivesItsEndAndTheChooserListsOnlyInsertableTypes) {
    CScrAnlScriptSubedit* steps = Open({});
    ASSERT_NE(steps, nullptr);
    // An empty script still shows its end line, which is the place where a first step can be
    // inserted.
    EXPECT_EQ(Lines(), std::vector<std::u16string>{u""});
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(Enabled(CScrAnlScriptSubedit::kEditButton));
    EXPECT_FALSE(Enabled(CScrAnlScriptSubedit::kCopyButton));
    EXPECT_EQ(editor->GetDlgItem(CScrAnlScriptSubedit::kEditButton)->GetWindowText(), CStr(res::IDS_STEPS_EDIT).Str());

    std::vector<std::u16string> offered;
    // The answers are queued before the click, because the click does not return until the dialogs
    // it opens are closed. They are used in the order queued: the chooser first, then the step's
    // own editor.
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND list = ui::test::Control(d, 1510);
        for (int i = 0; i < static_cast<int>(ui::SendMessage(list, ui::LB_GETCOUNT)); ++i)
            offered.push_back(NVHListBox::GetItemText(*d.GetDlgItem(1510), i).Str());
        EXPECT_EQ(ui::SendMessage(list, ui::LB_GETCURSEL), 0);
        // A failed ASSERT in here leaves the lambda, not the whole test.
        ASSERT_TRUE(ui::test::GrabPng(d.GetHandle(), StepsScreenshot("StepChoiceDialog.png").string()));
        const auto repeat = std::find(offered.begin(), offered.end(), CStr(res::IDS_STEP_REPEAT_START).Str());
        ASSERT_NE(repeat, offered.end());
        // The offered texts were collected in list order, so the distance from the beginning is
        // the line's index.
        ui::test::SelectItem(list, static_cast<int>(repeat - offered.begin()));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    script.AnswerDialog(ui::IDOK);  // the repeat's own editor
    Click(CScrAnlScriptSubedit::kInsertButton);
    ASSERT_TRUE(script.Done());

    // Block ends are never offered; the rest by collation.
    std::vector<std::u16string> expected;
    // The order here does not matter, since the texts come from resources and are sorted below.
    for (unsigned id : {res::IDS_STEP_COMMENT, res::IDS_STEP_MEASURE_OUTGAS, res::IDS_STEP_REPEAT_START, res::IDS_STEP_SET_SERVO,
                        res::IDS_STEP_SET_TEMPERATURE, res::IDS_STEP_SET_VALVES, res::IDS_STEP_RECORD_START,
                        res::IDS_STEP_STORE_RECORDING, res::IDS_STEP_WAIT})
        expected.push_back(CStr(id).Str());
    // Compare is the order the list is expected to use; a plain < would sort by character code
    // instead.
    std::sort(expected.begin(), expected.end(), [](const std::u16string& a, const std::u16string& b) { return CStr(a).Compare(CStr(b)) < 0; });
    EXPECT_EQ(offered, expected);

    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kRepeatEnd}));
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{Line(1, 0, 0), Line(2, 0, 1), u""}));
    // Colours are 0x00BBGGRR, so 0x00FF0000 is blue: both block markers are blue and the end line
    // is black.
    EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{0x00FF0000, 0x00FF0000, 0}));
    // The selection rests on the block's end. Steps are inserted before the selected line, so the
    // next one lands inside the block.
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(container->IsModified());

    // A step inside the block: two blanks per depth, black; a cancelled chooser adds nothing.
    script.AnswerDialog([](ui::Dialog& d) {
        const ui::HWND list = ui::test::Control(d, 1510);
        for (int i = 0; i < static_cast<int>(ui::SendMessage(list, ui::LB_GETCOUNT)); ++i)
            if (NVHListBox::GetItemText(*d.GetDlgItem(1510), i) == CStr(res::IDS_STEP_WAIT)) ui::test::SelectItem(list, i);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    script.AnswerDialog(ui::IDOK);
    Click(CScrAnlScriptSubedit::kInsertButton);
    // One answer is enough, as a cancelled chooser opens no step editor.
    script.AnswerDialog(ui::IDCANCEL);
    Click(CScrAnlScriptSubedit::kInsertButton);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kWait, kRepeatEnd}));
    EXPECT_EQ(Lines()[1], Line(2, 1, 1));
    EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{0x00FF0000, 0, 0x00FF0000, 0}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(editor->GetDlgItem(CScrAnlScriptSubedit::kDetailsText)->GetWindowText(),
              Script().GetStep(2)->GetDetails().Str());
    ASSERT_TRUE(ui::test::GrabPng(editor->GetHandle(), StepsScreenshot("ScriptConditionsEditor.png").string()));
}

// Runs a table of scripts through the delete button, each in a file of its own, and checks the
// script, the lines, the selection and the data sets.
TEST_F(ScriptStepsEditorTest, DeletingEitherEndOfABlockDeletesItsMatch) {
    struct Case {
        std::vector<std::uint16_t> steps;
        int deleted;
        std::vector<std::uint16_t> left;
        int selected;
    };
    const std::vector<Case> cases = {
        {{kRepeat, kWait, kRepeatEnd}, 2, {kWait}, 1},
        {{kRepeat, kWait, kRepeatEnd}, 0, {kWait}, 0},
        // The outer end, not the inner one.
        {{kRecord, kRepeat, kRepeatEnd, kRecordEnd}, 0, {kRepeat, kRepeatEnd}, 0},
        {{kRecord, kRepeat, kRepeatEnd, kRecordEnd, kWait}, 3, {kRepeat, kRepeatEnd, kWait}, 2},
        // No match: only itself.
        {{kWait, kRepeatEnd, kComment}, 1, {kWait, kComment}, 1},
        {{kComment, kWait}, 0, {kWait}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        std::vector<std::unique_ptr<CScrAnlStep>> steps;
        // Recording starts get a named set, because the number of data sets is checked after the
        // delete.
        for (std::uint16_t code : c.steps) steps.push_back(code == kRecord ? StepsRecordStart(u"Leak", 0) : unitsteps::Make(code));
        // The counter goes up here, after the trace above has taken its value, and keeps the file
        // names apart.
        ASSERT_NE(Open(std::move(steps), ("del" + std::to_string(n++) + ".SAC-412").c_str()), nullptr);
        Select(c.deleted);
        Click(CScrAnlScriptSubedit::kDeleteButton);
        EXPECT_EQ(Codes(), c.left);
        EXPECT_EQ(Selected(), c.selected);
        std::vector<std::u16string> lines;
        // Depth is taken from the script after the delete, so lines still indented for a block
        // that is gone would fail the comparison.
        for (std::uint16_t i = 0; i < Script().GetStepCount(); ++i) lines.push_back(Line(i + 1, Script().GetStepDepth(i), i));
        lines.push_back(u"");
        EXPECT_EQ(Lines(), lines);
        // The recording set goes with its start.
        EXPECT_EQ(Script().GetDataSets().GetCount(), std::count(c.left.begin(), c.left.end(), kRecord));
        // The window and its document must be gone before the next case opens.
        container.reset();
        ui::test::ProcessPending();
    }
    // The remaining wait of the first case is not indented.
    ASSERT_NE(Open(Steps({kRepeat, kWait, kRepeatEnd}), "flat.SAC-412"), nullptr);
    Select(2);
    Click(CScrAnlScriptSubedit::kDeleteButton);
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{Line(1, 0, 0), u""}));
    // The end line deletes nothing.
    Click(CScrAnlScriptSubedit::kDeleteButton);
    EXPECT_EQ(Codes(), std::vector<std::uint16_t>{kWait});
}

TEST_F(ScriptStepsEditorTest, MovesKeepMarkersApartByButtonAndByMoveRequest) {
    ASSERT_NE(Open(Steps({kRepeat, kWait, kRepeatEnd})), nullptr);
    // The moved line stays selected, so the second click on the button acts on the same marker
    // again.
    Select(2);
    Click(CScrAnlScriptSubedit::kMoveUpButton);  // the stop passes the wait: the wait leaves the block
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kRepeatEnd, kWait}));
    EXPECT_EQ(Lines()[2], Line(3, 0, 2));
    EXPECT_EQ(Selected(), 1);
    Click(CScrAnlScriptSubedit::kMoveUpButton);  // over its start: refused
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kRepeatEnd, kWait}));
    EXPECT_EQ(Selected(), 1);

    // The list's move request follows the same rules and answers whether it moved.
    auto* ctrl = editor->GetSteps()->GetList();
    // The request carries a key code and a line: 0x26 is the Up key and 0x28 the Down key. It
    // answers 1 when the step moved and 0 when it was refused.
    EXPECT_EQ(ctrl->SendMessage(WM_MOVELISTBOXENTRY, 0x26, 2), 1);  // the wait back into the block
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kWait, kRepeatEnd}));
    EXPECT_EQ(Lines()[1], Line(2, 1, 1));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(ctrl->SendMessage(WM_MOVELISTBOXENTRY, 0x26, 0), 0);  // the first step up
    EXPECT_EQ(ctrl->SendMessage(WM_MOVELISTBOXENTRY, 0x28, 2), 0);  // the last step down
    EXPECT_EQ(ctrl->SendMessage(WM_MOVELISTBOXENTRY, 0x28, 3), 0);  // the end line
    // Moving the start down past the wait leaves the wait outside the block, at depth 0.
    EXPECT_EQ(ctrl->SendMessage(WM_MOVELISTBOXENTRY, 0x28, 0), 1);  // the start passes the wait
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kWait, kRepeat, kRepeatEnd}));
    // Ctrl+Down in the list posts the request for the caret's line.
    Select(0);
    // The key press goes to the window that has the focus.
    ui::test::Focus(ListHandle());
    {
        // Ctrl counts as held until this object goes out of scope, so the arrow has to be pressed
        // inside the block.
        ui::test::HeldKeys ctrlKey(ui::test::kCtrl);
        ui::test::PressKey(0x28);
    }
    // The request is posted, not sent, so nothing has moved until the queue is worked off. The
    // wait then passes the start and is back inside the block.
    ui::test::ProcessPending();
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kWait, kRepeatEnd}));
}

TEST_F(ScriptStepsEditorTest, CopyIsOffOnMarkersAndTheEndLineAndGoesBeforeItsStep) {
    ASSERT_NE(Open(Steps({kRepeat, kWait, kRepeatEnd})), nullptr);
    for (int line : {0, 2, 3}) {
        Select(line);
        EXPECT_FALSE(Enabled(CScrAnlScriptSubedit::kCopyButton)) << line;
    }
    Select(1);
    ASSERT_TRUE(Enabled(CScrAnlScriptSubedit::kCopyButton));
    EXPECT_TRUE(Enabled(CScrAnlScriptSubedit::kEditButton));
    Click(CScrAnlScriptSubedit::kCopyButton);
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRepeat, kWait, kWait, kRepeatEnd}));
    // The copy is a step object of its own, not a second reference to the same one.
    EXPECT_NE(Script().GetStep(1), Script().GetStep(2));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Lines()[1], Line(2, 1, 1));

    // A second recording start may not go inside the first's block.
    ASSERT_NE(Open([] {
                  std::vector<std::unique_ptr<CScrAnlStep>> steps;
                  steps.push_back(StepsRecordStart(u"Leak", 0));
                  steps.push_back(unitsteps::Make(kRecordEnd));
                  return steps;
              }(),
                   "record.SAC-412"),
              nullptr);
    Select(0);
    EXPECT_FALSE(Enabled(CScrAnlScriptSubedit::kCopyButton));

    // Clear asks first; no keeps the steps.
    answers = {kAnswerSecond, kAnswerFirst};
    // The prepared answers are used in order: the second button means no and keeps both steps, the
    // first means yes.
    Click(CScrAnlScriptSubedit::kClearButton);
    EXPECT_EQ(Script().GetStepCount(), 2);
    Click(CScrAnlScriptSubedit::kClearButton);
    EXPECT_EQ(Script().GetStepCount(), 0);
    // Clearing the steps also removes the recording set that the start had brought in.
    EXPECT_EQ(Script().GetDataSets().GetCount(), 0);
    EXPECT_EQ(Lines(), std::vector<std::u16string>{u""});
    EXPECT_EQ(shown.back(), CStr(res::IDS_STEPS_CLEAR_QUESTION));
}

TEST_F(ScriptStepsEditorTest, ImportRefusesBlocksAndOtherDataSetsAndInsertsAtThePosition) {
    // The sources: a schedule with (comment, wait); a conditions file recording "Leak" with
    // parameter 1.
    const auto schedulePath = dir / "source.KRX-412";
    {
        // The block closes the schedule again, so that the import can open the file later.
        CScrSample source(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
        for (std::uint16_t code : {kComment, kWait})
            source.GetConditions()->GetScript().InsertStep(unitsteps::Make(code), source.GetConditions()->GetScript().GetStepCount());
        ASSERT_TRUE(source.SaveAs(CFileSpec()));
    }
    std::vector<std::unique_ptr<CScrAnlStep>> other;
    other.push_back(StepsRecordStart(u"Leak", 1));
    other.push_back(unitsteps::Make(kRecordEnd));
    ASSERT_NE(Open(std::move(other), "other.SAC-412"), nullptr);
    // The next Open overwrites path, so this file's name is saved first.
    const auto otherPath = path;
    container.reset();
    ui::test::ProcessPending();

    std::vector<std::unique_ptr<CScrAnlStep>> steps;
    steps.push_back(StepsRecordStart(u"Leak", 0));
    steps.push_back(unitsteps::Make(kRecordEnd));
    ASSERT_NE(Open(std::move(steps)), nullptr);

    // Inside the block: refused before any file is asked for.
    Select(1);
    // No file dialog answer is queued at this point, since the refusal must come before the
    // dialog.
    Click(CScrAnlScriptSubedit::kImportButton);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), CStr(res::IDS_STEPS_IMPORT_IN_BLOCK));
    EXPECT_EQ(Script().GetStepCount(), 2);

    // Another set under the same name: refused with its name, nothing inserted.
    Select(2);
    // Position 2 is past the record's end and so outside the block. The import now gets as far as
    // the file and fails on its data set: "Leak" has flag 1 set there and flag 0 here.
    script.AnswerFileDialog({otherPath.u16string()});
    Click(CScrAnlScriptSubedit::kImportButton);
    EXPECT_EQ(shown.back(), CStr(FormatFromResource(res::IDS_STEPS_IMPORT_DATASET) % CStr(u"Leak")));
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kRecord, kRecordEnd}));

    // A schedule's steps go in at the position, in order; a cancelled dialog changes nothing.
    Select(0);
    script.AnswerFileDialog({schedulePath.u16string()});
    Click(CScrAnlScriptSubedit::kImportButton);
    // An empty list of names stands for a cancelled file dialog.
    script.AnswerFileDialog({});
    Click(CScrAnlScriptSubedit::kImportButton);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(Codes(), (std::vector<std::uint16_t>{kComment, kWait, kRecord, kRecordEnd}));
    // Two steps went in above the recording start, so the selection moved with it from 0 to 2.
    EXPECT_EQ(Selected(), 2);
    // Four steps and the end line.
    EXPECT_EQ(Lines().size(), 5u);

    // Saved and read back by a new document.
    ASSERT_TRUE(container->SaveFile(false));
    // The container holds the file exclusively, so it has to close before the document is read
    // again.
    container.reset();
    ui::test::ProcessPending();
    CScrAnalysisCond reread(1, Spec(path), VHI_EXCLUSIVE);
    ASSERT_EQ(reread.GetScript().GetStepCount(), 4);
    EXPECT_EQ(reread.GetScript().GetStep(1)->GetTypeCode(), kWait);
}

TEST_F(ScriptStepsEditorTest, AViewOnlyListOffersViewAndChangesNothing) {
    // The script is a plain local without a file. The view is given its address, so it must
    // outlive the dialog, which is destroyed at the end of the test.
    CScrAnlScript steps(1);
    for (std::uint16_t code : {kRepeat, kWait, kRepeatEnd}) steps.InsertStep(unitsteps::Make(code), steps.GetStepCount());
    // Modeless: it deletes itself with its window.
    auto* owned = new CVHFormDialog(&main, res::IDD_SCR_CONDITIONS);
    CVHFormDialog& dialog = *owned;
    // The last argument, false, makes the list view-only: the edit button then reads as view and
    // the changing buttons stay disabled.
    CScrAnlScriptSubedit* view = CScrAnlScriptSubedit::Create(1, &dialog, &steps, false);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(dialog.CreateModeless(&main));
    dialog.ShowWindow(ui::SW_SHOW);
    ui::test::ProcessPending();
    auto enabled = [&](int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); };
    auto* list = view->GetList();
    // A wait is selected, a step that can be copied and moved in an editable list, so the disabled
    // buttons below are due to the view-only mode and not to the line.
    ui::test::SelectItem(list->GetListField()->GetHandle(), 1);
    EXPECT_EQ(dialog.GetDlgItem(CScrAnlScriptSubedit::kEditButton)->GetWindowText(), CStr(res::IDS_STEPS_VIEW).Str());
    EXPECT_TRUE(enabled(CScrAnlScriptSubedit::kEditButton));
    for (int id : {CScrAnlScriptSubedit::kInsertButton, CScrAnlScriptSubedit::kDeleteButton, CScrAnlScriptSubedit::kClearButton,
                   CScrAnlScriptSubedit::kCopyButton, CScrAnlScriptSubedit::kImportButton, CScrAnlScriptSubedit::kMoveUpButton})
        EXPECT_FALSE(enabled(id)) << id;
    // The step's editor opens for viewing; moves by request are refused too.
    script.AnswerDialog(ui::IDOK);
    ui::test::Click(ui::test::Control(dialog, CScrAnlScriptSubedit::kEditButton));
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(dialog.IsModified());
    // In an editable list this wait would pass the start; the 0 and the unchanged step show that
    // the request path is closed as well, not just the buttons.
    EXPECT_EQ(list->SendMessage(WM_MOVELISTBOXENTRY, 0x26, 1), 0);
    EXPECT_EQ(steps.GetStep(1)->GetTypeCode(), kWait);
    // Destroying the window also deletes the dialog object, so neither dialog nor view may be used
    // after this line.
    dialog.DestroyWindow();
    ui::test::ProcessPending();
}

} // namespace
