#pragma once
// The store recording's editor: the data-set name, parameters 0 to 10 and 17 to 19 with the
// labels of the last three. Parameters 11 to 16 have no box and keep their flags. It works on
// the step and keeps a private copy that Cancel puts back.

#include "schedule/steps/CScrDVLStepEditor.h"

#include <memory>

class CScrDVLStoreRecording;

class CScrDVLStoreRecordingEdit : public CScrDVLStepEditor {
public:
    CScrDVLStoreRecordingEdit(ui::Window* parent, CScrDVLStoreRecording& step, bool editable,
                              SScrDataSetList& dataSets, bool isNew);
    ~CScrDVLStoreRecordingEdit() override;

private:
    int OnClearAll(zEvent* event);

    CScrDVLStoreRecording& m_step;
    std::unique_ptr<CScrDVLStoreRecording> m_pCopy;
};
