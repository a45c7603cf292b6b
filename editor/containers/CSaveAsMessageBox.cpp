/*
 * Keeps the title and message until the dialog's window exists, then sets them; the message waits
 * for AttachFields, which binds its field to the control.
 */
#include "editor/containers/CSaveAsMessageBox.h"

#include "editor/fields/CVHStaticField.h"

CSaveAsMessageBox::CSaveAsMessageBox(ui::Window* parent, const CStr& message, const CStr& title)
    : CVHFormDialog(parent, kTemplateId), m_message(message), m_title(title) {
    m_pText = AddStaticField(kMessageControl);
}

bool CSaveAsMessageBox::OnInitDialog() {
    const bool result = CVHFormDialog::OnInitDialog();
    SetWindowText(m_title.Str());
    AttachFields();
    if (m_pText) m_pText->SetText(m_message);
    return result;
}
