/*
 * Lets the user import and delete a sample's pore data sets, working directly on the caller's
 * list. Each import or delete handler changes that list, marks the dialog modified if something
 * changed, and calls Refresh, which rebuilds the names and then the button states. A second small
 * dialog asks for a name prefix.
 */
#include "reporttypes/mesopore/editors/CImportedDataDialog.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CEventServer.h"
#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "resources/ids/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"

#include <vector>

CImportedDataDialog::CImportedDataDialog(CImportedPoreDataSetList& list, ui::Window* parent)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_IMPORTED_PORE_DATA)), m_pSets(&list) {
    m_pList = AddTypedField(new CVHListBoxField(static_cast<int>(res::IDC_IMPORTED_PORE_LIST)));
    if (m_pList)
        m_pList->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                 &CImportedDataDialog::OnSelectionChanged);
    m_pImport = AddTypedField(
        new CVHButtonField(static_cast<int>(res::IDC_IMPORTED_PORE_IMPORT), this, &CImportedDataDialog::OnImport));
    m_pDelete = AddTypedField(
        new CVHButtonField(static_cast<int>(res::IDC_IMPORTED_PORE_DELETE), this, &CImportedDataDialog::OnDelete));
}

bool CImportedDataDialog::AttachFields() {
    const bool attached = CVHFormDialog::AttachFields();
    // The names are filled in after the base class has attached the fields, and its result is
    // returned unchanged.
    Refresh();
    return attached;
}

void CImportedDataDialog::Refresh() {
    if (m_pList) {
        m_pList->ResetContent();
        for (const CImportedPoreDataSet& set : *m_pSets) m_pList->AddString(set.m_name);
    }
    EnableButtons();
}

void CImportedDataDialog::EnableButtons() {
    if (m_pImport) m_pImport->Enable(m_pSets->GetSize() < CImportedPoreDataSetList::kMaxDataSets);
    if (m_pDelete) m_pDelete->Enable(m_pList && m_pList->GetCurSel() >= 0);
}

int CImportedDataDialog::OnImport(zEvent*) {
    // An import that reports false leaves the modified flag alone, but the names are still
    // rebuilt.
    if (ImportFromFile(*m_pSets, GetWindow())) SetModified(true);
    Refresh();
    return 0;
}

int CImportedDataDialog::OnDelete(zEvent*) {
    if (!m_pList) return 0;
    // List positions serve as set indices, which relies on Refresh adding one name per set in set
    // order. All of them go to Remove in one call, so no index shifts between deletions.
    const std::vector<int> selected = m_pList->GetSelectedIndices();
    if (!selected.empty()) {
        m_pSets->Remove(selected);
        SetModified(true);
    }
    Refresh();
    return 0;
}

// The delete button follows the selection as the user makes it, not only after a refresh.
int CImportedDataDialog::OnSelectionChanged(zEvent*) {
    EnableButtons();
    return 0;
}

CPoreDataPrefixDialog::CPoreDataPrefixDialog(ui::Window* parent)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_IMPORTED_PORE_PREFIX)) {
    // The field is bound to m_prefix, the text GetPrefix returns.
    AddTypedField(new CVHTextEditField(static_cast<int>(res::IDC_IMPORTED_PORE_PREFIX), &m_prefix, 255));
}
