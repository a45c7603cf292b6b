#pragma once
// The repeat start's editor: the mode, the count of mode 0 and the until-stable settings of
// mode 1, each enabled while its mode is chosen. Cancel restores the step from the snapshot.

#include "schedule/steps/CScrDVLStepEditor.h"

class CScrDVLRepeatStart;

class CScrDVLRepeatStartEditor : public CScrDVLStepEditor {
public:
    CScrDVLRepeatStartEditor(ui::Window* parent, CScrDVLRepeatStart& step, bool editable);
};
