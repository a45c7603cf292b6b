#include "schedule/steps/CScrDVLCommentStepEditor.h"

#include "editor/fields/CVHEditField.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLCommentStep.h"

namespace {
constexpr int kCommentField = 163;
} // namespace

CScrDVLCommentStepEditor::CScrDVLCommentStepEditor(ui::Window* parent, CScrDVLCommentStep& step, bool editable)
    : CScrDVLStepEditor(parent, res::IDD_STEP_COMMENT, editable) {
    TrackDataContainer(step);
    // Any length, empty too: the comment is stored as it is typed.
    AddTextEditField(&step.CommentText(), 0, CVHEditField::kDefaultTextStyle, kCommentField);
}
