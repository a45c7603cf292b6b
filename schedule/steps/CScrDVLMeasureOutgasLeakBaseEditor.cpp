/*
 * Binds the form's fields straight to the members of the step, so edits land in the step itself
 * and it must outlive the editor. The snapshot is what lets a cancelled edit be undone.
 */
#include "schedule/steps/CScrDVLMeasureOutgasLeakBaseEditor.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CharFilter.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrAnlRecordData.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeakBase.h"

namespace {
// These ids must match the controls of the IDD_STEP_MEASURE_OUTGAS form.
constexpr int kOutgasNameField = 179;
constexpr int kOptionBox = 233;
constexpr int kSourceBox = 234;
constexpr int kDurationField = 235;
} // namespace

CScrDVLMeasureOutgasLeakBaseEditor::CScrDVLMeasureOutgasLeakBaseEditor(ui::Window* parent,
                                                                       CScrDVLMeasureOutgasLeakBase& step,
                                                                       bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_MEASURE_OUTGAS, editable) {
    // Taken before any field is bound, so the snapshot holds the step as it was handed in.
    TrackDataContainer(step);
    // A data-set name as the recording steps take it: required, at most 32 characters.
    AddTextEditField(&step.dataSetName, CScrAnlRecordData::kMaxNameLength, CC_Printable, kOutgasNameField);
    AddTypedField(new CVHCheckField(kOptionBox, &step.option));
    AddTypedField(new CVHCheckField(kSourceBox, &step.source));
    AddNumericField(kDurationField, step.duration);
}
