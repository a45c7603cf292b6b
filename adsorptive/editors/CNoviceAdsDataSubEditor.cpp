/*
 * Offers the adsorptive documents in one combo and, on a choice, loads that document's values into
 * the edited record. The handler reads the file into a temporary object, copies its values, takes
 * over the comment as title, then refreshes the owning editor and marks it modified. A file that
 * does not open is reported and leaves the record as it was. Without a record no combo is created,
 * so the handler is not subscribed.
 */
#include "adsorptive/editors/CNoviceAdsDataSubEditor.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "foundation/LogDispatch.h"

namespace {
// The editor at the top of the chain of sub-editors.
CVHEditorBase* NoviceAdsOwningEditor(CVHFieldContainerBase* container) {
    while (container) {
        if (auto* editor = dynamic_cast<CVHEditorBase*>(container)) return editor;
        auto* sub = dynamic_cast<CSubEditor*>(container);
        // A container that is neither an editor nor a sub-editor ends the climb with null, and the
        // caller then skips the refresh.
        container = sub ? sub->GetParent() : nullptr;
    }
    return nullptr;
}
} // namespace

CNoviceAdsDataSubEditor::CNoviceAdsDataSubEditor(CVHFieldContainerBase* parent, CAdsorptiveDataSubset* data, int controlId)
    : CSubEditor(parent), m_pData(data), m_title(data ? data->GetComment() : CStr()) {
    if (!m_pData) return;
    m_pCombo = dynamic_cast<CFileSelectComboField*>(
        AddField(new CFileSelectComboField(controlId, AdsorptiveDirectoryRecord(), m_title, u"*.ADP", true, CStr())));
    if (m_pCombo) m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CNoviceAdsDataSubEditor::OnGasChosen);
}

int CNoviceAdsDataSubEditor::OnGasChosen(zEvent*) {
    CFileSpec file;
    if (!m_pCombo || !m_pCombo->GetSelectedFileEx(file, true)) return 0;
    // Read on its own and copied, as the full editor's library take-over: the edited object
    // keeps its file.
    const CAdsorptiveDataSubset chosen(file, 2, CAdsorptiveDataSubset::kDocumentTypeId, u"N2");
    if (!chosen.IsOpen()) {
        ReportErrorNumber(chosen.GetFileError() ? chosen.GetFileError() : 2, file.GetFullPath());
        return 0;
    }
    m_pData->CopyValuesFrom(chosen);
    m_title = m_pData->GetComment();
    if (CVHEditorBase* editor = NoviceAdsOwningEditor(this)) {
        editor->RefreshFields();
        editor->SetModified(true);
    }
    return 0;
}
