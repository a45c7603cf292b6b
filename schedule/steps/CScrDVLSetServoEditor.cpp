#include "schedule/steps/CScrDVLSetServoEditor.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLSetServo.h"

#include <memory>

namespace {
constexpr int kControlMode = 168;
constexpr int kOffMode = 169;
constexpr int kRateLimitBox = 285;
} // namespace

CScrDVLSetServoEditor::CScrDVLSetServoEditor(ui::Window* parent, CScrDVLSetServo& step, bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_SET_SERVO, editable) {
    // Before the fields: a radio group resets a stored mode it has no button for.
    TrackDataContainer(step);
    auto* mode = AddTypedField(new CVHRadioField(kControlMode, kOffMode, &step.mode));
    mode->EnableWhenSelected(AddNumericField(170, step.target, 171, 172), kControlMode, false);
    auto* limit = AddTypedField(new CVHCheckField(kRateLimitBox, &step.rateLimit));
    mode->EnableWhenSelected(limit, kControlMode, false);
    // One rule, held by both governing fields, so either change re-evaluates it.
    auto controlled = std::make_shared<SEnableIfControlled>(&step.mode, &step.rateLimit);
    for (CVHField* field : {static_cast<CVHField*>(AddNumericField(174, step.rate, 173, 175)),
                            static_cast<CVHField*>(AddNumericField(177, step.time, 176, 178))}) {
        mode->AddDependent(field, controlled);
        limit->AddDependent(field, controlled, false);
    }
    m_Rules.push_back(controlled);
}
