/*
 * Drives check boxes and radio groups through a dialog and compares what the control shows, what
 * the bound member holds and which events arrive. Every test registers its fields in the lambda
 * given to RecordingDialog, before Open attaches them to the template's controls, and then clicks
 * or calls the field. Members, rules and recorders are declared before the dialog, because fields
 * hold their addresses and the dialog must be destroyed first. The dependency tests add another
 * path: a change of the check or selection runs the rules, which enable or disable other edits.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"

#include <cstdint>
#include <memory>

namespace {

// The type is 16 bits wide with three named values, 0 to 2. A test also stores 3 for button 1123,
// which has no name here but fits the fixed underlying type, so the cast is well defined.
enum class EDegasMode : std::uint16_t { Automatic, Manual, Service };

// Keeps events in order of arrival, so one recorder subscribed to two servers also proves which
// fired first.
struct Recorder {
    std::vector<std::pair<int, std::uint32_t>> events;  // code, id
    int OnEvent(zEvent* e) {
        events.push_back({e->code, e->id});
        return 0;
    }
};

// Asks the control and not the field, so a member that was updated without its button shows up as
// a failure.
bool Checked(RecordingDialog& d, int id) { return ui::SendMessage(d.Item(id), ui::BM_GETCHECK) == ui::BST_CHECKED; }
bool Enabled(RecordingDialog& d, int id) { return ui::FromHandle(d.Item(id))->IsWindowEnabled(); }

// Enabled while a value the test holds is set.
struct FlagRule : NVHActionField::SEnableIf {
    // Not owned: the bool must outlive the rule. It is read on each evaluation, so a changed flag
    // has no effect until the rules run again.
    bool* flag;
    explicit FlagRule(bool* f) : flag(f) {}
    int Evaluate() override { return *flag ? kSetAsExpected : kNotSetButExpected; }
};

} // namespace

TEST_F(FieldTest, ACheckBoxShowsItsValueNormalised) {
    struct Case {
        short bound;
        bool checked;
        short after;
    };
    // A non-zero value counts as checked and is written back as 1 on opening: 5 and -1 both end as
    // 1, while 0 stays 0.
    const Case cases[] = {{5, true, 1}, {1, true, 1}, {0, false, 0}, {-1, true, 1}};
    for (const Case& c : cases) {
        short heat = c.bound;
        bool vacuum = c.bound != 0;
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
            d.AddCheckField(&heat, 1110);
            d.AddBoolCheckField(&vacuum, 1111);
        });
        ASSERT_TRUE(dialog.Open());
        ASSERT_NE(dialog.FindFieldById(1110)->GetWnd(), nullptr);
        EXPECT_EQ(Checked(dialog, 1110), c.checked) << c.bound;
        EXPECT_EQ(heat, c.after) << c.bound;
        EXPECT_EQ(Checked(dialog, 1111), c.checked) << c.bound;
    }
}

TEST_F(FieldTest, ARadioGroupStartsOnAValidButton) {
    struct Case {
        short bound;
        int checkedId;
        short after;
    };
    // The member is the offset from the first id: 1 is 1121 and 3 is 1123. The run 1120 to 1123
    // allows 0 to 3, so -1, 4 and 1000 fall back to 0, both on screen and in the member.
    const Case cases[] = {{-1, 1120, 0}, {4, 1120, 0}, {1000, 1120, 0}, {1, 1121, 1}, {3, 1123, 3}};
    for (const Case& c : cases) {
        short mode = c.bound;
        CVHRadioField* group = nullptr;
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { group = d.AddRadioField(&mode, 1120, 1123); });
        ASSERT_TRUE(dialog.Open());
        ASSERT_NE(group->GetWnd(), nullptr);
        EXPECT_EQ(mode, c.after) << c.bound;
        EXPECT_TRUE(Checked(dialog, c.checkedId)) << c.bound;
        // 1122 is not in the template: the group has three buttons.
        EXPECT_EQ(group->GetButtons().size(), 3u);
        EXPECT_EQ(group->FindButton(1122), nullptr);
    }
}

TEST_F(FieldTest, ARadioGroupAttachesWhenAnyButtonOfItsRunIsInTheTemplate) {
    // 1119 and 1122 are not in the template, 1120 and 1121 are.
    short mode = 1;
    CVHRadioField* group = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { group = d.AddRadioField(&mode, 1119, 1122); });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(group->GetWnd(), nullptr);
    EXPECT_EQ(group->GetButtons().size(), 2u);
    // Offsets count from the first id of the run even when it has no control: 1119 + 1 is 1120,
    // and the click on 1121 stores 2.
    EXPECT_TRUE(Checked(dialog, 1120));
    ui::test::Click(dialog.Item(1121));
    EXPECT_EQ(mode, 2);
}

TEST_F(FieldTest, RadioButtonsWorkAroundAMissingOneAndKeepTheFocusInside) {
    EDegasMode mode = EDegasMode::Automatic;
    CVHRadioField* group = nullptr;
    Recorder clicks;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        group = d.AddTypedField(new CVHRadioField(1120, 1123, &mode));
        group->ShowButton(1121, false);
        // A click reports code 1 and a change code 3. Both go to the same recorder so that their
        // order can be checked.
        group->GetClickedServer().Subscribe(&clicks, 1, 0, 0, &Recorder::OnEvent);
        group->GetChangedServer().Subscribe(&clicks, 3, 0, 0, &Recorder::OnEvent);
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_FALSE(ui::FromHandle(dialog.Item(1121))->IsWindowVisible());
    ui::test::Click(dialog.Item(1123));
    // 1123 - 1120 is 3: the missing 1122 still takes up a value, so stored values do not shift
    // when a template leaves a button out.
    EXPECT_EQ(mode, static_cast<EDegasMode>(3));
    // The group reports its first id, 1120, and not the id of the clicked button. The click
    // arrives before the change.
    EXPECT_EQ(clicks.events, (std::vector<std::pair<int, std::uint32_t>>{{1, 1120}, {3, 1120}}));
    // Focus moves between the group's buttons: no validation, no commit.
    // The click itself was a change.
    EXPECT_TRUE(dialog.IsModified());
    // Cleared so that a modification caused by the focus moves below would be seen.
    dialog.SetModified(false);
    ui::test::Focus(dialog.Item(1123));
    // Sets the check mark without a click, so the control shows 1120 while the member still holds
    // 3. A commit on the way from one button to the other would write 0 and fail the next check.
    ui::SendMessage(dialog.Item(1120), ui::BM_SETCHECK, ui::BST_CHECKED);
    ui::test::Focus(dialog.Item(1120));
    EXPECT_EQ(mode, static_cast<EDegasMode>(3));
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(dialog.GetFocusedField(), group);
    // A selection on the missing button has no button to focus.
    mode = static_cast<EDegasMode>(2);
    // The focus is parked outside the group first. Value 2 would be 1122, which has no control, so
    // SetFocus has to leave the focus here.
    ui::test::Focus(dialog.Item(1105));
    group->SetFocus();
    EXPECT_EQ(ui::GetFocus(), dialog.Item(1105));
}

TEST_F(FieldTest, DependentsFollowTheirCheckBox) {
    short heat = 1;
    CStr temperature, ramp;
    CVHCheckField* check = nullptr;
    CVHTextEditField* cascading = nullptr;
    CVHTextEditField* plain = nullptr;
    Recorder events;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        check = d.AddCheckField(&heat, 1110);
        cascading = d.AddTextEditField(&temperature, 0, CVHEditField::kDefaultTextStyle, 1104);
        plain = d.AddTextEditField(&ramp, 0, CVHEditField::kDefaultTextStyle, 1105);
        // The last argument says whether the dependent also follows the enabled state of the box:
        // 1104 does, 1105 is governed by the check alone.
        check->EnableWhenChecked(cascading, true);
        check->EnableWhenUnchecked(plain, false);
        check->GetClickedServer().Subscribe(&events, 1, 0, 0, &Recorder::OnEvent);
        check->GetChangedServer().Subscribe(&events, 3, 0, 0, &Recorder::OnEvent);
    });
    ASSERT_TRUE(dialog.Open());
    // Loaded silently: the rules ran, no event fired.
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(Enabled(dialog, 1104));
    EXPECT_FALSE(Enabled(dialog, 1105));
    ui::test::Click(dialog.Item(1110));
    EXPECT_EQ(heat, 0);
    EXPECT_EQ(events.events, (std::vector<std::pair<int, std::uint32_t>>{{1, 1110}, {3, 1110}}));
    EXPECT_FALSE(Enabled(dialog, 1104));
    EXPECT_TRUE(Enabled(dialog, 1105));
    // Disabling the box takes the cascading dependent along and leaves the other alone.
    check->SetChecked(true);
    EXPECT_TRUE(Enabled(dialog, 1104));
    check->Disable();
    EXPECT_FALSE(Enabled(dialog, 1104));
    // Off because the box is checked, not because the box is disabled.
    EXPECT_FALSE(Enabled(dialog, 1105));
    plain->Enable(true);
    check->SetChecked(false);  // a disabled box decides nothing
    EXPECT_FALSE(Enabled(dialog, 1104));
    EXPECT_TRUE(Enabled(dialog, 1105));
    // Enabled again: every rule is evaluated again.
    check->Enable(true);
    // The box is unchecked by now, so the rules keep 1104 off: enabling the box again does not by
    // itself enable a cascading dependent.
    EXPECT_FALSE(Enabled(dialog, 1104));
    EXPECT_TRUE(Enabled(dialog, 1105));
}

TEST_F(FieldTest, TwoButtonsGoverningOneDependentDecideTogether) {
    short mode = 0;
    CStr manual;
    CVHRadioField* group = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        group = d.AddRadioField(&mode, 1120, 1123);
        auto* dependent = d.AddTextEditField(&manual, 0, CVHEditField::kDefaultTextStyle, 1104);
        // Each call adds a rule for the same edit, and one rule that asks for enabling is enough.
        // With 1121 selected the later rule for 1123 does not hold, yet the edit must be enabled.
        group->EnableWhenSelected(dependent, 1121, false);
        group->EnableWhenSelected(dependent, 1123, false);
    });
    ASSERT_TRUE(dialog.Open());
    // Returns to 1120 between the two governing buttons, so each enabling starts from a disabled
    // edit.
    const std::pair<int, bool> clicks[] = {{1121, true}, {1120, false}, {1123, true}, {1120, false}};
    EXPECT_FALSE(Enabled(dialog, 1104));
    for (auto [button, enabled] : clicks) {
        ui::test::Click(dialog.Item(button));
        EXPECT_EQ(Enabled(dialog, 1104), enabled) << button;
    }
}

TEST_F(FieldTest, ADisabledGroupDisablesItsCascadingDependents) {
    short mode = 1;
    CStr a, b;
    CVHRadioField* group = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        group = d.AddRadioField(&mode, 1120, 1123);
        group->EnableWhenSelected(d.AddTextEditField(&a, 0, CVHEditField::kDefaultTextStyle, 1104), 1121, true);
        group->EnableWhenSelected(d.AddTextEditField(&b, 0, CVHEditField::kDefaultTextStyle, 1105), 1121, false);
        // Done button by button, before the controls are attached. With the three buttons of the
        // template off, the group as a whole counts as disabled; 1122 has no control and is left
        // out.
        for (int id : {1120, 1121, 1123}) group->EnableButton(id, false);
    });
    ASSERT_TRUE(dialog.Open());
    for (int id : {1120, 1121, 1123}) EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_FALSE(group->IsEnabled());
    // Value 1 selects 1121, so both rules ask for enabling. The disabled group overrides that for
    // 1104, which was added with true, and not for 1105.
    EXPECT_FALSE(Enabled(dialog, 1104));
    EXPECT_TRUE(Enabled(dialog, 1105));
    group->Enable(true);
    EXPECT_TRUE(Enabled(dialog, 1104));
}

TEST_F(FieldTest, ARuleTheCallerReleasedIsSkipped) {
    short heat = 0;
    bool flag = false;
    CStr a;
    CVHCheckField* check = nullptr;
    // The test holds the owning reference. The field must not keep the rule alive, or the release
    // below would change nothing.
    auto rule = std::make_shared<FlagRule>(&flag);
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        check = d.AddCheckField(&heat, 1110);
        check->AddDependent(d.AddTextEditField(&a, 0, CVHEditField::kDefaultTextStyle, 1104), rule, false);
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_FALSE(Enabled(dialog, 1104));
    flag = true;
    check->UpdateDependents();
    EXPECT_TRUE(Enabled(dialog, 1104));
    rule.reset();
    // A rule that still ran would now disable the edit, so its staying enabled shows that the rule
    // is skipped and the last state kept.
    flag = false;
    check->UpdateDependents();
    EXPECT_TRUE(Enabled(dialog, 1104));
}
