#pragma once
// The registry's measure-outgas-or-leak editor: the plain form with the data-set handling of
// the recording steps (the set holds the one parameter the source box selects).

#include "schedule/steps/CScrDVLMeasureOutgasLeakBaseEditor.h"

class CScrDVLMeasureOutgasLeak;

class CScrDVLMeasureOutgasLeakEditor : public CScrDVLMeasureOutgasLeakBaseEditor {
public:
    CScrDVLMeasureOutgasLeakEditor(ui::Window* parent, CScrDVLMeasureOutgasLeak& step, bool editable,
                                   SScrDataSetList& dataSets, bool isNew);
};
