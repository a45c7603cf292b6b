/*
 * Lays out the form around the mode's radio group, which enables the count for a fixed repeat and
 * the other settings for an until-stable one. All fields write directly into the step.
 */
#include "schedule/steps/CScrDVLRepeatStartEditor.h"

#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLRepeatStart.h"

namespace {
constexpr int kFixedMode = 152;
constexpr int kUntilStableMode = 153;
constexpr int kVariantA = 164;
constexpr int kVariantB = 165;
} // namespace

CScrDVLRepeatStartEditor::CScrDVLRepeatStartEditor(ui::Window* parent, CScrDVLRepeatStart& step, bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_REPEAT_START, editable) {
    // Before the fields: a radio group resets a stored mode it has no button for.
    TrackDataContainer(step);
    // Created first because the fields below are registered with it. Button 152 stands for mode 0
    // and 153 for mode 1.
    auto* mode = AddTypedField(new CVHRadioField(kFixedMode, kUntilStableMode, &step.mode));
    mode->EnableWhenSelected(AddNumericField(154, step.count), kFixedMode, false);
    mode->EnableWhenSelected(AddNumericField(155, step.maximumPasses), kUntilStableMode, false);
    // A second radio group, itself enabled only in mode 1: button 164 gives variant 0 and 165
    // gives variant 1.
    mode->EnableWhenSelected(AddTypedField(new CVHRadioField(kVariantA, kVariantB, &step.variant)), kUntilStableMode,
                             false);
    mode->EnableWhenSelected(AddNumericField(156, step.slope, 157, 158), kUntilStableMode, false);
    mode->EnableWhenSelected(AddNumericField(159, step.interval, 160, 161), kUntilStableMode, false);
    mode->EnableWhenSelected(AddNumericField(162, step.points, 163), kUntilStableMode, false);
}
