#pragma once
// The editor page of the default sample information with the new-sample numbering: the next
// ID, file name and folder, the user labels with their hidden flags, the notes.

#include "editor/containers/CVHEditor.h"

class CSampleInformationBase;
class NewSampleIDControl;

class SampleIDEditor : public CVHEditor {
public:
    SampleIDEditor(int templateId, NewSampleIDControl* control, CSampleInformationBase* info, CContainer* container);

protected:
    virtual void CreateFields();

    NewSampleIDControl* m_pControl;
    CSampleInformationBase* m_pInfo;
};
