/*
 * Extends the simple sample editor for methods: when a method is given and Exists() holds, the
 * sample-id fields are added before AttachFields() runs.
 */
#include "sample/document/editors/CGasAdsSimpleMethodEditor.h"

#include "datafiles/editors/NumberingFields.h"
#include "sample/document/CGasAdsSample.h"

CGasAdsSimpleMethodEditor::CGasAdsSimpleMethodEditor(int templateId, CGasAdsSample* method, CContainer* container)
    : CGasAdsSimpleSampleEditor(templateId, method, container) {
    if (!method || !Exists()) return;
    AddSampleIdFields(method->GetNumbering(), *this);
    AttachFields();
}

CGasAdsSimpleMethodEditor::~CGasAdsSimpleMethodEditor() = default;
