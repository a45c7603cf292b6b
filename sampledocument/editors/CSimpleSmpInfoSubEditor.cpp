/*
 * Fills a simple sample-information page with two free user values and their labels, the mass
 * fields and the user parameters. All of it is set up in the constructor, and the fields point
 * into the information record, which must outlive them. ApplyLabels can be run again to copy
 * changed label texts to the page.
 */
#include "sampledocument/editors/CSimpleSmpInfoSubEditor.h"

#include "sampledocument/editors/CParameterSubEditor.h"

#include "dataeditors/CMassFieldsSubEditor.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CharFilter.h"
#include "platform/ui/Window.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"

CSimpleSmpInfoSubEditor::CSimpleSmpInfoSubEditor(CGasAdsSmpInfo* info, CVHEditorBase* simpleEditor)
    : CSubEditor(simpleEditor), m_pInfo(info), m_pEditor(simpleEditor) {
    constexpr std::uint32_t classes = CVHEditField::kEmptyAllowed | CC_Printable;
    // Elements 1 and 2 are used, matching the numbers of the controls; element 0 has no field
    // here.
    AddField(new CVHTextEditField(res::IDC_SMP_USER_VALUE1, &m_pInfo->userValue[1], kUserValueLength, classes, 0, 0));
    AddField(new CVHTextEditField(res::IDC_SMP_USER_VALUE2, &m_pInfo->userValue[2], kUserValueLength, classes, 0, 0));
    m_pLabel1 = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(res::IDC_SMP_USER_LABEL1)));
    m_pLabel2 = dynamic_cast<CVHStaticField*>(AddField(new CVHStaticField(res::IDC_SMP_USER_LABEL2)));
    ApplyLabels();
    m_pMass = new CMassFieldsSubEditor(simpleEditor, &m_pInfo->massInfo);
    simpleEditor->AddSubEditor(m_pMass);
    // The result can be ignored: null only means that the form has no parameter controls.
    CreateUserParameterFields(m_pInfo->GetUserParameters(), *simpleEditor);
}

// The labels are copies of the record's texts, so a changed text shows only after another call.
void CSimpleSmpInfoSubEditor::ApplyLabels() {
    if (m_pLabel1) m_pLabel1->SetText(m_pInfo->userLabel[1]);
    if (m_pLabel2) m_pLabel2->SetText(m_pInfo->userLabel[2]);
}
