/*
 * Builds the form for a wait step: a radio group picks the wait type, and the fields bound to the
 * step's settings hang on that group, so they are enabled according to the chosen type. A setting
 * used by one type depends on a single button, while a setting shared by several goes through a
 * rule object that looks the type up in a list. The group has to exist before the other fields,
 * since both helpers attach to it.
 */
#include "schedule/steps/CScrDVLWaitEditor.h"

#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHTextEditField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLWait.h"

#include <algorithm>
#include <memory>

namespace {
// The wait-type buttons: 236 is type 0, 246 type 10.
constexpr int kFirstType = 236;
constexpr int kLastType = 246;
// Wait type 5, for example, is button 236 + 5 = 241.
constexpr int TypeButton(int type) { return kFirstType + type; }
} // namespace

// Reads the type through the pointer at the time of the call, so the answer follows the step's
// current waitType. For the list {4, 6}, type 6 gives kSetAsExpected and type 5 gives
// kNotSetButExpected.
int CScrDVLWaitEditor::SEnableIfWaitType::Evaluate() {
    return std::find(m_Types.begin(), m_Types.end(), *m_pWaitType) != m_Types.end() ? kSetAsExpected
                                                                                      : kNotSetButExpected;
}

CScrDVLWaitEditor::CScrDVLWaitEditor(ui::Window* parent, CScrDVLWait& step, bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_WAIT, editable) {
    // Before the fields: the radio group resets a stored wait type it has no button for.
    TrackDataContainer(step);
    auto* type = AddTypedField(new CVHRadioField(kFirstType, kLastType, &step.waitType));
    auto whenType = [&](CVHField* field, int waitType) {
        type->EnableWhenSelected(field, TypeButton(waitType), false);
    };
    auto whenTypes = [&](CVHField* field, std::initializer_list<std::uint16_t> types) {
        auto rule = std::make_shared<SEnableIfWaitType>(&step.waitType, types);
        // The rule holds a bare pointer into the step, so the step must outlive this editor.
        m_Rules.push_back(rule);
        type->AddDependent(field, rule);
    };

    whenType(AddNumericField(247, step.minutes, 248), 0);
    whenType(AddNumericField(249, step.seconds, 250), 1);
    whenType(AddTextEditField(&step.prompt, 0, CVHEditField::kDefaultTextStyle, 251), 2);
    whenType(AddTypedField(new CVHRadioField(252, 253, &step.comparisonA)), 3);
    whenType(AddNumericField(254, step.pressureA, 0, 255), 3);
    whenType(AddTypedField(new CVHRadioField(256, 257, &step.comparisonB)), 5);
    whenType(AddNumericField(258, step.pressureB, 260, 259), 5);
    whenType(AddNumericField(261, step.limit5, 262), 5);
    whenType(AddNumericField(263, step.limit6, 264), 6);
    whenTypes(AddTypedField(new CVHRadioField(265, 266, &step.source)), {3, 4, 5, 6});
    whenTypes(AddNumericField(268, step.pressureSlope, 267, 269), {4, 6});
    whenType(AddNumericField(270, step.temperatureA, 271), 7);
    whenType(AddNumericField(272, step.temperatureB, 273), 9);
    whenType(AddNumericField(274, step.limit9, 275, 276), 9);
    whenType(AddNumericField(277, step.limit10, 278), 10);
    whenTypes(AddNumericField(279, step.mantle, 280, 281), {7, 8, 9, 10});
    whenTypes(AddNumericField(282, step.temperatureSlope, 283, 284), {8, 10});
}
