/*
 * Gives its owner a combo for picking a conditions file and loads the conditions from the file
 * picked. After a successful load the enclosing editor is refreshed and marked as modified.
 */
#include "conditions/editors/CAnlCondNoviceSubEditor.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/editors/CAnalysisCondPanes.h"
#include "conditions/editors/CGasAdsAnalysisCondEditor.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CEventServer.h"

CAnlCondNoviceSubEditor::CAnlCondNoviceSubEditor(CVHFieldContainerBase* owner, CGasAdsAnalysisCond* conditions, int controlId)
    : CSubEditor(owner), m_pConditions(conditions) {
    // Without conditions no combo is made and nothing is subscribed, so OnFileSelected stops at
    // its test of m_pCombo.
    if (!m_pConditions) return;
    m_pCombo = dynamic_cast<CFileSelectComboField*>(AddField(NewConditionsFileCombo(controlId, m_pConditions->m_title)));
    if (!m_pCombo) return;
    AddFileStateLockedField(m_pCombo, kLockMask);
    if (CVHEditorBase* editor = OwnerEditor()) editor->SetFirstFocusField(m_pCombo);
    m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CAnlCondNoviceSubEditor::OnFileSelected);
}

// Climbs through nested sub-editors to the first container that is not one; the result is null
// when that is no editor.
CVHEditorBase* CAnlCondNoviceSubEditor::OwnerEditor() const {
    CVHFieldContainerBase* container = GetParent();
    while (auto* sub = dynamic_cast<CSubEditor*>(container)) container = sub->GetParent();
    return dynamic_cast<CVHEditorBase*>(container);
}

int CAnlCondNoviceSubEditor::OnFileSelected(zEvent*) {
    // A failed or empty pick leaves the owner's fields and modified flag alone.
    if (!m_pCombo || !CAnalysisCondPanes::LoadPickedFile(*m_pConditions, *m_pCombo)) return 1;
    if (CVHEditorBase* owner = OwnerEditor()) {
        owner->RefreshFields();
        owner->SetModified(true);
    }
    return 1;
}
