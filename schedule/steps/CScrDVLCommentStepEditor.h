#pragma once
// The comment step's editor: one text field over the comment; Cancel puts the text back.

#include "schedule/steps/CScrDVLStepEditor.h"

class CScrDVLCommentStep;

class CScrDVLCommentStepEditor : public CScrDVLStepEditor {
public:
    CScrDVLCommentStepEditor(ui::Window* parent, CScrDVLCommentStep& step, bool editable);
};
