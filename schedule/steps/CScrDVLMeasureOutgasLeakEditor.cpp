#include "schedule/steps/CScrDVLMeasureOutgasLeakEditor.h"

#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"

CScrDVLMeasureOutgasLeakEditor::CScrDVLMeasureOutgasLeakEditor(ui::Window* parent, CScrDVLMeasureOutgasLeak& step,
                                                               bool editable, SScrDataSetList& dataSets, bool isNew)
    : CScrDVLMeasureOutgasLeakBaseEditor(parent, step, editable) {
    // The snapshot restores the step; only the list is left to put back.
    HandleDataSet(step, dataSets, isNew, {}, {});
}
