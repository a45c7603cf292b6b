// The unit's step editors on real widgets: every modal run is answered by the test's script,
// which works the live dialog as a user would and ends it.

#include "foundation/CUnitSelection.h"
#include "foundation/LogDispatch.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLCommentStep.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLRepeatStart.h"
#include "schedule/steps/CScrDVLSetServo.h"
#include "schedule/steps/CScrDVLSetTemperature.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/NScrSetValvesStep.h"
#include "schedule/tests/UnitSteps.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

using namespace unitsteps;

namespace {

// Runs real step editors without a user. Each test hands Run a function that works the open
// dialog, then compares the step and the data-set list with what they should be after OK or
// Cancel. The unit choices and the locale are fixed here because the tests type numbers as text,
// such as 2.5 with a decimal point, and compare them with the values kept in the step.
class StepEditors : public UnitStepsTest {
protected:
    void SetUp() override {
        UnitStepsTest::SetUp();
        // The returned reference is not needed; the call makes sure the application object exists
        // before the first dialog opens.
        ui::Application::Instance();
        // Typed in the units the steps keep: mmHg and degrees Celsius.
        GetUnitSelectionGasPressure()->SetCurrent(kMmHg);
        GetUnitSelectionAbsTemp()->SetCurrent(kCelsius);
    }
    // Works off messages still queued by the closed dialogs, so that they don't arrive during the
    // next test.
    void TearDown() override { ui::test::ProcessPending(); }

    // Runs the step's editor (at `position` of `steps` when given), worked by `work`.
    bool Run(CScrAnlStep& step, bool editable, SScrDataSetList& sets, bool isNew,
             const std::function<void(ui::Dialog&)>& work,
             const std::vector<std::unique_ptr<CScrAnlStep>>* steps = nullptr, std::uint16_t position = 0) {
        // The answer has to be in place before EditAt, which runs the dialog modally and returns
        // only when it has ended.
        script_.AnswerDialog(work);
        // Only a pointer to the steps is passed, without a length; the position tells the editor
        // where the edited step stands among them.
        return step.EditAt(nullptr, editable, sets, isNew, steps ? steps->data() : nullptr, position);
    }

    static constexpr int kMmHg = 34;
    static constexpr int kCelsius = 53;
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    ScopedMessageLog log_;
    ui::test::ModalScript script_{ui::test::FailTest};
};

ui::HWND Item(ui::Dialog& d, int id) { return d.GetDlgItem(id) ? d.GetDlgItem(id)->GetHandle() : 0; }
// A control that does not exist counts as disabled, so a false result alone does not show that the
// dialog has it.
bool Enabled(ui::Dialog& d, int id) { return d.GetDlgItem(id) && d.GetDlgItem(id)->IsWindowEnabled(); }
// Unlike Enabled, this needs the control to exist, because the pointer is used unchecked.
bool Checked(ui::Dialog& d, int id) { return d.GetDlgItem(id)->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED; }
void Click(ui::Dialog& d, int id) { ui::test::Click(Item(d, id)); }
// Types into a field and leaves it, as a user does before pressing a button.
void Enter(ui::Dialog& d, int id, std::u16string_view text) {
    // Moving the focus to Cancel makes the field lose it without pressing anything, so the dialog
    // handles the finished entry.
    ui::test::Type(Item(d, id), text);
    ui::test::Focus(Item(d, ui::IDCANCEL));
}
void Ok(ui::Dialog& d) { Click(d, ui::IDOK); }
void Cancel(ui::Dialog& d) { Click(d, ui::IDCANCEL); }

std::filesystem::path Screenshot(const char* name) {
    // Each parent_path call drops one path component; a trailing separator on the program folder
    // would use up one of the two calls.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    // Removes the picture of an earlier run, so that a file found afterwards comes from this one.
    std::filesystem::remove(path);
    return path;
}

// Name, parameters and use count of every set, in list order.
using SetsShown = std::vector<std::tuple<std::u16string, std::vector<std::uint16_t>, std::uint16_t>>;
// Copies the contents instead of keeping pointers, so a snapshot taken before an edit still holds
// the old state when the list has changed.
SetsShown Shown(const SScrDataSetList& sets) {
    SetsShown shown;
    for (std::uint16_t i = 0; i < sets.GetCount(); ++i)
        shown.emplace_back(sets.GetAt(i)->name.Str(), sets.GetAt(i)->parameters, sets.GetAt(i)->useCount);
    return shown;
}

// Compares the text of the newest pending entry with the trimmed string resource. An empty log
// gives false, and an older entry with the same text does not count.
bool LoggedLast(unsigned messageId) {
    return !PendingLogEntries().empty() && PendingLogEntries().back().text == CStr(messageId).Trim();
}

// The wait editor's fields and the wait types that enable each.
const std::vector<int> kWaitFields = {247, 249, 251, 252, 253, 254, 256, 257, 258, 261,
                                      263, 265, 266, 268, 270, 272, 274, 277, 279, 282};
// Indexed by wait type. A control of kWaitFields that is missing from a row must be disabled for
// that type. Some controls serve several types: 265 and 266 belong to types 3 to 6, 279 to types 7
// to 10.
const std::vector<std::set<int>> kWaitEnabled = {
    /* 0 */ {247},
    /* 1 */ {249},
    /* 2 */ {251},
    /* 3 */ {252, 253, 254, 265, 266},
    /* 4 */ {265, 266, 268},
    /* 5 */ {256, 257, 258, 261, 265, 266},
    /* 6 */ {263, 265, 266, 268},
    /* 7 */ {270, 279},
    /* 8 */ {279, 282},
    /* 9 */ {272, 274, 279},
    /* 10 */ {277, 279, 282},
};

TEST_F(StepEditors, EachWaitTypeEnablesExactlyItsFields) {
    auto step = MakeAs<CScrDVLWait>(10);
    step->pressureB.Set(0.1);
    step->limit5.Set(30.0);
    // The stream holds all that the step stores, so comparing it later shows whether Cancel undid
    // each change.
    const std::string before = Stream(*step);
    SScrDataSetList sets(1);
    const bool ok = Run(*step, true, sets, true, [&](ui::Dialog& d) {
        for (int type = 0; type <= 10; ++type) {
            // The radio buttons follow the wait types in order, from 236 for type 0 to 246 for
            // type 10.
            Click(d, 236 + type);
            // The click changes the step itself while the dialog is still open, which is why
            // Cancel has something to restore.
            EXPECT_EQ(step->waitType, type);
            for (int id : kWaitFields)
                EXPECT_EQ(Enabled(d, id), kWaitEnabled[static_cast<std::size_t>(type)].count(id) == 1)
                    << "wait type " << type << ", control " << id;
        }
        // Labels and units follow their fields.
        EXPECT_TRUE(Enabled(d, 280) && Enabled(d, 281) && Enabled(d, 283));
        // Type 10 is still selected after the loop, so the labels of the other types' fields are
        // disabled.
        EXPECT_FALSE(Enabled(d, 248) || Enabled(d, 267) || Enabled(d, 269));

        // Button 241 is 236 + 5, wait type 5, one of the types that enable control 257.
        Click(d, 241);  // pressure below a value, at most a time
        Click(d, 257);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), Screenshot("WaitStepEditor.png").string()));
        Cancel(d);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Stream(*step), before);
}

TEST_F(StepEditors, ServoRateAndTimeNeedControlAndTheLimitBox) {
    auto step = MakeAs<CScrDVLSetServo>(6);
    SScrDataSetList sets(1);
    // In order: the target field, the box that turns the limit on, then the rate and time fields.
    auto shown = [](ui::Dialog& d) {
        return std::vector<bool>{Enabled(d, 170), Enabled(d, 285), Enabled(d, 174), Enabled(d, 177)};
    };
    const bool ok = Run(*step, true, sets, true, [&](ui::Dialog& d) {
        // A new step starts with control on and the limit box clear, so rate and time cannot be
        // edited yet.
        EXPECT_EQ(shown(d), (std::vector<bool>{true, true, false, false}));
        Click(d, 285);
        EXPECT_EQ(shown(d), (std::vector<bool>{true, true, true, true}));
        EXPECT_TRUE(Enabled(d, 173) && Enabled(d, 176));  // the labels follow
        // Button 169 selects mode 1, control off, which disables even the limit box.
        Click(d, 169);
        EXPECT_EQ(shown(d), (std::vector<bool>{false, false, false, false}));
        Click(d, 168);
        // The box kept its tick while it was disabled, so returning to mode 0 brings rate and time
        // back as well.
        EXPECT_EQ(shown(d), (std::vector<bool>{true, true, true, true}));
        Click(d, 285);
        Click(d, 169);
        Click(d, 168);
        // The other way round: the box was cleared before control went off, so only the target and
        // the box itself return.
        EXPECT_EQ(shown(d), (std::vector<bool>{true, true, false, false}));
        // Ticks the box again, because the time field typed into below is enabled only with it.
        Click(d, 285);
        Enter(d, 170, u"50");
        Enter(d, 177, u"2.5");
        Ok(d);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(step->mode, 0);
    EXPECT_EQ(step->rateLimit, 1);
    EXPECT_DOUBLE_EQ(step->target.Get(), 50.0);
    EXPECT_DOUBLE_EQ(step->time.Get(), 2.5);
}

TEST_F(StepEditors, SetTemperatureMantlesButtonsAndTargetLimit) {
    auto step = MakeAs<CScrDVLSetTemperature>(8);
    SScrDataSetList sets(1);
    const bool ok = Run(*step, true, sets, true, [&](ui::Dialog& d) {
        // Target and rate of a mantle need both of its boxes.
        EXPECT_FALSE(Enabled(d, 118) || Enabled(d, 136));
        // Controls run in blocks of six, one per mantle. For mantle 1, box 100 sets the mantle,
        // box 106 heats it, 118 holds the rate and 136 the target; the other mantles add their
        // index, so 138 is the target of mantle 3.
        Click(d, 100);
        EXPECT_FALSE(Enabled(d, 118) || Enabled(d, 136));
        Click(d, 106);
        EXPECT_TRUE(Enabled(d, 118) && Enabled(d, 136) && Enabled(d, 112) && Enabled(d, 130));
        Click(d, 100);
        EXPECT_FALSE(Enabled(d, 118) || Enabled(d, 136));
        EXPECT_FALSE(Enabled(d, 119));  // another mantle is untouched

        // 500 is beyond the mantles' 400: refused, and OK with it.
        Click(d, 102);
        Click(d, 108);
        // Types without leaving the field: OK must already be disabled while the bad value is
        // being entered.
        ui::test::Type(Item(d, 138), u"500");
        EXPECT_FALSE(Enabled(d, ui::IDOK));
        // A click on the disabled button has no effect, so the dialog stays open and the step
        // keeps its target of 20.
        Ok(d);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_DOUBLE_EQ(step->target[2].Get(), 20.0);
        ui::test::Focus(Item(d, ui::IDCANCEL));
        Enter(d, 138, u"150");
        EXPECT_TRUE(Enabled(d, ui::IDOK));
        // A value within the limit reaches the step as soon as the field is left, before OK.
        EXPECT_DOUBLE_EQ(step->target[2].Get(), 150.0);
        Enter(d, 120, u"5");
        Click(d, 104);
        Click(d, 100);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), Screenshot("SetTemperatureStepEditor.png").string()));

        // Button 150 clears the six set boxes and leaves the heat boxes alone.
        Click(d, 150);
        for (int k = 0; k < 6; ++k) EXPECT_FALSE(Checked(d, 100 + k)) << k;
        Click(d, 149);
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(Checked(d, 100 + k)) << k;
        // Button 149 ticked the set boxes again, and mantle 3 still has its heat box, so its
        // target can be edited once more.
        EXPECT_TRUE(Enabled(d, 138));
        // Button 151 ticks each set box and clears each heat box, which disables the targets.
        Click(d, 151);
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(Checked(d, 100 + k) && !Checked(d, 106 + k)) << k;
        EXPECT_FALSE(Enabled(d, 138));
        Ok(d);
    });
    EXPECT_TRUE(ok);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(step->set[k], 1);
        EXPECT_EQ(step->heat[k], 0);
    }
    // Turning the heating off does not discard the numbers: mantle 3 keeps its typed target and
    // rate, mantle 1 its initial 20.
    EXPECT_DOUBLE_EQ(step->target[2].Get(), 150.0);
    EXPECT_DOUBLE_EQ(step->rate[2].Get(), 5.0);
    EXPECT_DOUBLE_EQ(step->target[0].Get(), 20.0);
}

// Valve numbers count from 0 here. Valves that are not listed keep the state a new step gives
// them, which is no change.
std::unique_ptr<CScrAnlStep> Valves(std::initializer_list<std::pair<std::size_t, NScrSetValves::EValveState>> states) {
    auto step = MakeAs<NScrSetValves::CStep>(7);
    for (auto [valve, state] : states) step->GetState().valves[valve] = state;
    return step;
}

const NScrSetValves::SScrState& StateOf(const std::unique_ptr<CScrAnlStep>& step) {
    // The cast to a reference throws if the step is of another type, so a wrong index into the
    // list fails the test instead of reading foreign memory.
    return dynamic_cast<NScrSetValves::CStep&>(*step).GetState();
}

TEST_F(StepEditors, SetValvesButtonsCopyTheNearerStepAndCancelKeepsTheStep) {
    using namespace NScrSetValves;
    std::vector<std::unique_ptr<CScrAnlStep>> steps;
    // This step lies further back and sets valve 1 to state 1. If the copy button took it instead
    // of the step after it, valve 1 would show button 203.
    steps.push_back(Valves({{0, VS_State1}}));
    steps.push_back(Valves({{1, VS_State0}}));
    // A comment between the valve steps, which the search for an earlier valves step has to pass
    // over.
    steps.push_back(Make(0));
    steps.push_back(Valves({{8, static_cast<EValveState>(5)}}));
    SScrDataSetList sets(1);
    // A copy, not a reference, so it can be compared after the dialog has worked on the step.
    const SScrState stored = StateOf(steps[3]);

    EXPECT_FALSE(steps[3]->Edit(nullptr, true, sets, false));  // needs the step list

    // A stored 5 shows as the first button and is kept when cancelled.
    EXPECT_FALSE(Run(*steps[3], true, sets, false, [&](ui::Dialog& d) {
        // The buttons come in threes per valve, from 202 on: valve 9 has 226, 227 and 228, and the
        // unknown state 5 falls back to the first.
        EXPECT_TRUE(Checked(d, 226));
        EXPECT_TRUE(Enabled(d, 232));
        Click(d, 232);
        EXPECT_TRUE(Checked(d, 205));  // valve 2 of the nearer step: state 0
        EXPECT_TRUE(Checked(d, 204));  // valve 1 there: unchanged
        // The copy replaces the whole state: the nearer step leaves valve 9 unchanged, so 228
        // takes over from 226.
        EXPECT_TRUE(Checked(d, 228));
        Cancel(d);
    }, &steps, 3));
    EXPECT_EQ(StateOf(steps[3]), stored);

    // Copy, then OK: the state of the nearer step.
    EXPECT_TRUE(Run(*steps[3], true, sets, false, [&](ui::Dialog& d) {
        Click(d, 232);
        Ok(d);
    }, &steps, 3));
    EXPECT_EQ(StateOf(steps[3]), StateOf(steps[1]));

    // The set-all buttons, 229 state 0, 230 state 1, 231 state 2; no earlier step: no copy.
    for (auto [button, state] : {std::pair{229, VS_State0}, {230, VS_State1}, {231, VS_NoChange}}) {
        // Button and state are captured with initializers because before C++20 a lambda may not
        // capture structured bindings directly.
        EXPECT_TRUE(Run(*steps[0], true, sets, false, [&, button = button, state = state](ui::Dialog& d) {
            EXPECT_FALSE(Enabled(d, 232));
            Click(d, button);
            // The state is the offset within a valve's three buttons: valve 9 at state 1 is 202 +
            // 24 + 1 = 227.
            for (int v = 0; v < 9; ++v) EXPECT_TRUE(Checked(d, 202 + 3 * v + state)) << v;
            Ok(d);
        }, &steps, 0));
        EXPECT_EQ(StateOf(steps[0]).valves, std::vector<EValveState>(9, state)) << button;
    }
}

TEST_F(StepEditors, CommentAndOutgasFieldsReachTheStep) {
    auto comment = MakeAs<CScrDVLCommentStep>(0);
    SScrDataSetList sets(1);
    EXPECT_TRUE(Run(*comment, true, sets, true, [&](ui::Dialog& d) {
        Enter(d, 163, u"Leak check of port 2");
        Ok(d);
    }));
    EXPECT_EQ(comment->GetComment(), CStr(u"Leak check of port 2"));

    auto outgas = MakeAs<CScrDVLMeasureOutgasLeak>(9);
    EXPECT_TRUE(Run(*outgas, true, sets, true, [&](ui::Dialog& d) {
        // Box 233 becomes the step's option and box 234 its source; 235 is the duration in
        // seconds.
        Click(d, 233);
        Click(d, 234);
        Enter(d, 235, u"30");  // below the 60 s minimum
        EXPECT_FALSE(Enabled(d, ui::IDOK));
        Enter(d, 235, u"600");
        Ok(d);
    }));
    EXPECT_EQ(outgas->option, 1);
    EXPECT_EQ(outgas->source, 1);
    EXPECT_DOUBLE_EQ(outgas->duration.Get(), 600.0);
    ASSERT_NE(sets.Find(u"Outgas Data"), nullptr);  // a new step is attached on OK
    EXPECT_EQ(sets.Find(u"Outgas Data")->parameters, (std::vector<std::uint16_t>{3}));

    // A second step on the name measuring the other source cannot join the set.
    auto other = MakeAs<CScrDVLMeasureOutgasLeak>(9);
    EXPECT_TRUE(Run(*other, true, sets, true, [&](ui::Dialog& d) {
        // The step still has source 0 and so parameter 2, while the set of this name holds
        // parameter 3. OK is refused with a message and the dialog stays open.
        Ok(d);
        EXPECT_TRUE(LoggedLast(res::IDS_STEP_DATASET_DIFFERS));
        EXPECT_FALSE(d.IsEnded());
        // Source 1 gives parameter 3 as well, so the next OK joins the set and its use count rises
        // to 2.
        Click(d, 234);
        Ok(d);
    }));
    EXPECT_EQ(sets.Find(u"Outgas Data")->useCount, 2);
}

// Attaches before the move, while the pointer is still valid. Editing a step that is not new
// expects it to be in the list already, since the editor takes it out while it is open.
void InsertAttached(CScrAnlScript& script, std::unique_ptr<CScrAnlStep> step) {
    step->AttachData(script.GetDataSets());
    script.InsertStep(std::move(step), script.GetStepCount());
}

TEST_F(StepEditors, RecordingNeedsAParameterAndASetThatAgrees) {
    CScrAnlScript script(1);
    SScrDataSetList& sets = script.GetDataSets();
    auto first = MakeAs<CScrDVLRecordStart>(1);
    // Parameter 0 under the default name "Continuous" is the selection the next step has to match.
    first->GetData().SetFlag(0, 1);
    InsertAttached(script, std::move(first));

    // A new step without a parameter: 2065, the dialog stays open.
    auto fresh = MakeAs<CScrDVLRecordStart>(1);
    EXPECT_TRUE(Run(*fresh, true, sets, true, [&](ui::Dialog& d) {
        Ok(d);
        EXPECT_TRUE(LoggedLast(res::IDS_STEP_NEEDS_PARAMETER));
        EXPECT_FALSE(d.IsEnded());
        Click(d, 181);
        Click(d, 191);
        // Button 201 clears the whole selection, in the boxes and in the step.
        Click(d, 201);
        EXPECT_FALSE(Checked(d, 181) || Checked(d, 191));
        EXPECT_FALSE(fresh->GetData().HasSelection());
        // Box 181 is parameter 0, the same selection as the first step's, so this OK is accepted
        // and the two steps share the set.
        Click(d, 181);
        Enter(d, 180, u"2.5");
        Ok(d);
    }));
    EXPECT_EQ(sets.Find(u"Continuous")->useCount, 2);
    EXPECT_DOUBLE_EQ(fresh->GetInterval(), 2.5);

    // An existing step that would record other parameters under the name: 2066, open; Cancel
    // puts step and list back.
    const SetsShown before = Shown(sets);
    EXPECT_FALSE(Run(*fresh, true, sets, false, [&](ui::Dialog& d) {
        EXPECT_EQ(sets.Find(u"Continuous")->useCount, 1);  // detached while open
        // Adds parameter 1. The first step still holds the set with parameter 0 alone, so the two
        // no longer agree.
        Click(d, 182);
        Ok(d);
        EXPECT_TRUE(LoggedLast(res::IDS_STEP_DATASET_DIFFERS));
        EXPECT_FALSE(d.IsEnded());
        Cancel(d);
    }));
    // Cancel attaches the step again with its old selection, which brings the use count back to 2.
    EXPECT_EQ(Shown(sets), before);
    EXPECT_EQ(fresh->GetData().GetFlag(1), 0);
}

// A recording's name holds 32 characters; a dialog closed by its frame, without OK or Cancel,
// puts step and list back as Cancel does.
TEST_F(StepEditors, RecordingNamesStopAt32AndAClosedDialogCancels) {
    CScrAnlScript script(1);
    SScrDataSetList& sets = script.GetDataSets();
    auto step = MakeAs<CScrDVLRecordStart>(1);
    EXPECT_TRUE(Run(*step, true, sets, true, [&](ui::Dialog& d) {
        // Empties the field first; otherwise the typed characters would join the default name and
        // the 32 kept would not all be "n".
        ui::SendMessage(Item(d, 179), ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
        Enter(d, 179, std::u16string(40, u'n'));
        Click(d, 181);
        Ok(d);
    }));
    EXPECT_EQ(step->GetData().GetName(), CStr(std::u16string(32, u'n')));
    InsertAttached(script, std::move(step));
    // The local pointer was given away by the move, so the step is fetched again from the script
    // that now owns it.
    CScrDVLRecordStart* kept = dynamic_cast<CScrDVLRecordStart*>(script.GetStep(0));
    ASSERT_NE(kept, nullptr);
    const SetsShown before = Shown(sets);
    EXPECT_FALSE(Run(*kept, true, sets, false, [&](ui::Dialog& d) {
        Click(d, 182);
        ui::SendMessage(d.GetHandle(), ui::WM_CLOSE, 0, 0);
        // Ends the dialog by hand if WM_CLOSE left it open, since Run returns only after the modal
        // loop stops.
        if (!d.IsEnded()) d.EndDialog(ui::IDCANCEL);
    }));
    EXPECT_EQ(Shown(sets), before);
    EXPECT_EQ(kept->GetData().GetFlag(1), 0);
}

TEST_F(StepEditors, StoreRecordingKeepsUnboxedParametersAndClearsAll) {
    auto step = MakeAs<CScrDVLStoreRecording>(3);
    // The editor shows no box for parameter 12, so the user can neither see nor untick it there.
    step->GetData().SetFlag(12, 1);
    SScrDataSetList sets(1);
    EXPECT_TRUE(Run(*step, true, sets, true, [&](ui::Dialog& d) {
        EXPECT_FALSE(Enabled(d, 195) || Enabled(d, 198));
        // Box 193 stands for parameter 18 and enables only that parameter's own controls, 196 and
        // 199; the neighbouring fields stay disabled.
        Click(d, 193);
        EXPECT_TRUE(Enabled(d, 196) && Enabled(d, 199));
        EXPECT_FALSE(Enabled(d, 195) || Enabled(d, 197));
        Enter(d, 196, u"Sample mass");
        Click(d, 181);
        Ok(d);
    }));
    // OK writes the ticked boxes and leaves parameter 12 selected.
    EXPECT_EQ(step->GetData().GetFlag(12), 1);
    EXPECT_EQ(step->GetData().GetFlag(18), 1);
    EXPECT_EQ(step->GetFieldText(18), CStr(u"Sample mass"));

    EXPECT_FALSE(Run(*step, true, sets, false, [&](ui::Dialog& d) {
        Click(d, 201);
        EXPECT_FALSE(Checked(d, 181) || Checked(d, 193));
        EXPECT_FALSE(step->GetData().HasSelection());  // all twenty, 12 too
        Ok(d);
        EXPECT_TRUE(LoggedLast(res::IDS_STEP_NEEDS_PARAMETER));
        // The refused OK left the dialog open with nothing selected; Cancel restores the three
        // parameters and the set's single use.
        Cancel(d);
    }));
    EXPECT_EQ(step->GetData().GetFlag(12), 1);
    EXPECT_EQ(Shown(sets), (SetsShown{{u"Store", {0, 12, 18}, 1}}));
}

// Covers the three step types that own a data set and whose editors have the name field 179.
TEST_F(StepEditors, CancelAfterARenameLeavesTheDataSetsAsBefore) {
    for (std::uint16_t code : {1, 3, 9}) {
        CScrAnlScript script(1);
        SScrDataSetList& sets = script.GetDataSets();
        auto step = Make(code);
        // Recording steps get a parameter so that their set is not empty; the outgas step takes
        // its parameter from its source.
        if (auto* start = dynamic_cast<CScrDVLRecordStart*>(step.get())) start->GetData().SetFlag(3, 1);
        if (auto* store = dynamic_cast<CScrDVLStoreRecording*>(step.get())) store->GetData().SetFlag(4, 1);
        // The clone shares the set, so its use count is 2. A Cancel that left the set detached or
        // renamed would show up as a different count or an extra entry.
        InsertAttached(script, step->Clone());
        InsertAttached(script, std::move(step));
        CScrAnlStep& edited = *script.GetStep(1);
        const SetsShown before = Shown(sets);
        const std::string bytes = Stream(edited);
        EXPECT_FALSE(Run(edited, true, sets, false, [&](ui::Dialog& d) {
            Enter(d, 179, u"Renamed");
            EXPECT_EQ(edited.GetDataSetName(), CStr(u"Renamed")) << code;
            Cancel(d);
        }));
        EXPECT_EQ(Shown(sets), before) << code;
        EXPECT_EQ(Stream(edited), bytes) << code;
    }
}

// Per editor: what the user changes, and the radio button a stored value outside the group
// shows as (0: none stored).
struct CancelCase {
    std::uint16_t code;
    // May be empty. Calling an empty std::function throws, so the loop tests it first.
    std::function<void(CScrAnlStep&)> prepare;
    std::function<void(ui::Dialog&)> work;
    int shownAs;
};

TEST_F(StepEditors, CancelRestoresEveryStepByteForByteAndViewOnlyRefusesOk) {
    const std::vector<CancelCase> cases = {
        {0, {}, [](ui::Dialog& d) { Enter(d, 163, u"changed"); }, 0},
        {1, {}, [](ui::Dialog& d) { Click(d, 181); Enter(d, 180, u"2.5"); }, 0},
        {3, {}, [](ui::Dialog& d) { Click(d, 192); Enter(d, 195, u"x"); }, 0},
        {4, [](CScrAnlStep& s) { dynamic_cast<CScrDVLRepeatStart&>(s).mode = 5; },
         [](ui::Dialog& d) {
             // The stored mode 5 shows as button 152, the counted repeat, so only the count field
             // 154 is enabled.
             EXPECT_TRUE(Enabled(d, 154));
             EXPECT_FALSE(Enabled(d, 155) || Enabled(d, 164) || Enabled(d, 156) || Enabled(d, 159) || Enabled(d, 162));
             // Button 153 changes to repeating until stable: the count is disabled and the fields
             // of that mode become available.
             Click(d, 153);
             EXPECT_FALSE(Enabled(d, 154));
             EXPECT_TRUE(Enabled(d, 155) && Enabled(d, 165) && Enabled(d, 156) && Enabled(d, 159) && Enabled(d, 162));
             EXPECT_TRUE(Enabled(d, 157) && Enabled(d, 163));  // labels follow
             Enter(d, 155, u"20");
         },
         152},
        {6, [](CScrAnlStep& s) { dynamic_cast<CScrDVLSetServo&>(s).mode = 5; },
         [](ui::Dialog& d) { Click(d, 285); }, 168},
        {7, {}, [](ui::Dialog& d) { Click(d, 229); }, 0},
        {8, {}, [](ui::Dialog& d) { Click(d, 149); Click(d, 106); }, 0},
        {9, {}, [](ui::Dialog& d) { Click(d, 234); Enter(d, 235, u"600"); }, 0},
        {10, [](CScrAnlStep& s) { dynamic_cast<CScrDVLWait&>(s).waitType = 11; },
         [](ui::Dialog& d) { Click(d, 246); Enter(d, 277, u"3"); }, 236},
    };
    for (const CancelCase& c : cases) {
        auto step = Make(c.code);
        if (c.prepare) c.prepare(*step);
        std::vector<std::unique_ptr<CScrAnlStep>> steps;
        SScrDataSetList sets(1);
        // Taken after prepare, so a stored value outside the group, such as wait type 11, must
        // survive too and not be replaced by the button it shows as.
        const std::string before = Stream(*step);

        EXPECT_FALSE(Run(*step, true, sets, true, [&](ui::Dialog& d) {
            EXPECT_TRUE(Enabled(d, ui::IDOK)) << c.code;
            if (c.shownAs) {
                EXPECT_TRUE(Checked(d, c.shownAs)) << c.code;
            }
            c.work(d);
            if (c.code != 7) {  // the valves editor works on a copy
                EXPECT_NE(Stream(*step), before) << c.code;
            }
            Cancel(d);
        }, &steps, 0)) << c.code;
        EXPECT_EQ(Stream(*step), before) << c.code;

        // The same step again, not editable: the dialog opens for viewing, but OK stays disabled.
        EXPECT_FALSE(Run(*step, false, sets, true, [&](ui::Dialog& d) {
            EXPECT_FALSE(Enabled(d, ui::IDOK)) << c.code;
            ui::test::PressKey(ui::VK_RETURN);  // Enter does not get past a disabled OK either
            EXPECT_FALSE(d.IsEnded() && d.GetResult() == ui::IDOK) << c.code;
            // The key may already have closed the dialog in some other way than OK; Cancel is
            // pressed only if it is still open.
            if (!d.IsEnded()) Cancel(d);
        }, &steps, 0)) << c.code;
        EXPECT_EQ(Stream(*step), before) << c.code;
        // A new step joins the list only on OK, so neither run may leave a set behind.
        EXPECT_EQ(sets.GetCount(), 0) << c.code;
    }
}

} // namespace
