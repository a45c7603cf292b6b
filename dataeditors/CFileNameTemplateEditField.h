#pragma once
// The file-name template of new samples: it must hold the "$" that the sample ID replaces.

#include "editor/fields/CVHTextEditField.h"

class NewSampleIDControl;

class CFileNameTemplateEditField : public CVHTextEditField {
public:
    CFileNameTemplateEditField(int controlId, NewSampleIDControl* control);

    int Validate() override;
    void SetErrorText(int code) override;
};
