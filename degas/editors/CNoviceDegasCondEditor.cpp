/*
 * Lets the user pick a degas file inside a larger editor and reads its values into that editor's
 * conditions. The constructor fills the combo's text, creates the fields and subscribes
 * OnFileChosen to the combo's selection change. A successful import refreshes the outermost editor
 * and marks it modified; a failed one puts the old conditions back and reports an error.
 */
#include "degas/editors/CNoviceDegasCondEditor.h"

#include "datafiles/CSubsetFile.h"
#include "degas/CDegasCond.h"
#include "degas/editors/DegasFileCombo.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"

#include <sstream>

namespace {
constexpr std::uint32_t kNoviceComboMask = 35;
constexpr std::uint32_t kNoviceLabelMask = 3;

// Climbs through nested sub-editors to the first container that isn't one; the answer is null if
// that is no editor.
CVHEditorBase* NoviceRootEditor(CVHFieldContainerBase* container) {
    while (auto* sub = dynamic_cast<CSubEditor*>(container)) container = sub->GetParent();
    return dynamic_cast<CVHEditorBase*>(container);
}
} // namespace

CNoviceDegasCondEditor::CNoviceDegasCondEditor(CVHFieldContainerBase* parent, CDegasCond* cond, int comboId, int labelId)
    : CSubEditor(parent), m_pCond(cond), m_pParentContainer(parent) {
    // The text is set before the combo is made, because the combo is bound to m_comboText itself,
    // which must live as long as the combo.
    if (cond) m_comboText = cond->GetComment();
    m_pCombo = dynamic_cast<CFileSelectComboField*>(AddField(NewDegasFileCombo(comboId, m_comboText)));
    if (m_pCombo) {
        AddFileStateLockedField(m_pCombo, kNoviceComboMask);
        const auto id = static_cast<std::uint32_t>(comboId);
        m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, id, id,
                                                 &CNoviceDegasCondEditor::OnFileChosen);
    }
    if (labelId != 0)
        if (CVHField* label = AddField(new CVHStaticField(labelId))) AddFileStateLockedField(label, kNoviceLabelMask);
    if (m_pCombo) m_pCombo->LoadControl();
}

int CNoviceDegasCondEditor::OnFileChosen(zEvent*) {
    CFileSpec file;
    // The browse entry or an empty selection gives no file, so nothing changes.
    if (!m_pCond || !m_pCombo || !m_pCombo->GetSelectedFile(file)) return 1;
    // A failed read must not leave the conditions half read or reset.
    std::ostringstream kept;
    m_pCond->WriteToStream(kept);
    // An answer of 0 means the import failed; the values written to `kept` are then read back.
    if (m_pCond->ImportFromFile(file, VHI_SHARE) == 0) {
        std::istringstream back(kept.str());
        m_pCond->ReadFromStream(back);
        const int error = m_pCond->GetFileError();
        // A failure that left no file error number is reported as a missing section.
        ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, file.GetFullPath(), 2);
        return 1;
    }
    if (CVHEditorBase* editor = NoviceRootEditor(m_pParentContainer)) {
        editor->RefreshFields();
        editor->SetModified(true);
    }
    return 1;
}

CNoviceDegasCondEditor* AddNoviceDegasCondEditor(CVHFieldContainerBase* container, CDegasCond* cond, int comboId,
                                                 int labelId) {
    // The sub-editor hands itself to the container on construction.
    return new CNoviceDegasCondEditor(container, cond, comboId, labelId);
}
