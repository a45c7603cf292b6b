#pragma once
// The record start's editor: the data-set name, parameters 0 to 10 and the interval. It works on
// the step and keeps a private copy that Cancel puts back.

#include "schedule/steps/CScrDVLStepEditor.h"

#include <memory>

class CScrDVLRecordStart;

class CScrDVLRecordStartEdit : public CScrDVLStepEditor {
public:
    CScrDVLRecordStartEdit(ui::Window* parent, CScrDVLRecordStart& step, bool editable, SScrDataSetList& dataSets,
                           bool isNew);
    ~CScrDVLRecordStartEdit() override;

private:
    int OnClearAll(zEvent* event);

    CScrDVLRecordStart& m_step;
    std::unique_ptr<CScrDVLRecordStart> m_pCopy;
};
