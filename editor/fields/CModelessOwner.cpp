#include "editor/fields/CModelessOwner.h"

CModelessOwner::CModelessOwner(CVHFormDialog* dialog) : m_pDialog(dialog) {
    if (m_pDialog) m_pDialog->AddObserver(this);
}

CModelessOwner::~CModelessOwner() {
    if (!m_pDialog) return;
    if (m_pDialog->IsModeless() && m_pDialog->Exists()) {
        // Ends in the dialog deleting itself and telling us.
        m_pDialog->DestroyWindow();
    } else {
        // Never opened (or not modeless): it is still ours to delete.
        m_pDialog->RemoveObserver(this);
        if (!m_pDialog->IsModeless()) delete m_pDialog;
    }
    m_pDialog = nullptr;
}

bool CModelessOwner::Create(ui::Window* parent) { return m_pDialog && m_pDialog->CreateModeless(parent); }

void CModelessOwner::OnDialogDestroyed(CVHFormDialog* dialog) {
    if (dialog == m_pDialog) m_pDialog = nullptr;
}
