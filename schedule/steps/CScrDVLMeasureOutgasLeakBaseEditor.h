#pragma once
// The measure-outgas-or-leak editor: the data-set name, the option and source boxes and the
// duration. Cancel restores the step from the snapshot; this plain form does nothing with the
// script's data sets (the registry's step type uses CScrDVLMeasureOutgasLeakEditor).

#include "schedule/steps/CScrDVLStepEditor.h"

class CScrDVLMeasureOutgasLeakBase;

class CScrDVLMeasureOutgasLeakBaseEditor : public CScrDVLStepEditor {
public:
    CScrDVLMeasureOutgasLeakBaseEditor(ui::Window* parent, CScrDVLMeasureOutgasLeakBase& step, bool editable);
};
