/*
 * Extends the simple sample page with the fields of the method's numbering, then attaches a second
 * time, since the base constructor has already attached its own.
 */
#include "sampledocument/editors/CGasAdsSimpleMethodEditor.h"

#include "dataeditors/NumberingFields.h"
#include "sampledocument/CGasAdsSample.h"

CGasAdsSimpleMethodEditor::CGasAdsSimpleMethodEditor(int templateId, CGasAdsSample* method, CContainer* container)
    : CGasAdsSimpleSampleEditor(templateId, method, container) {
    if (!method || !Exists()) return;
    AddSampleIdFields(method->GetNumbering(), *this);
    AttachFields();
}

CGasAdsSimpleMethodEditor::~CGasAdsSimpleMethodEditor() = default;
