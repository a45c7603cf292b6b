/*
 * Connects a dialog button to the show-if editor of the object it was given.
 */
#include "scriptreports/CScrShowIfButton.h"

#include "scriptreports/CScrRptItem.h"

CScrShowIfButton::CScrShowIfButton(CScrShowIfBase* showIf, ui::Window* dialog, int controlId)
    : CVHButtonField(controlId), m_showIf(showIf), m_dialog(dialog) {}

bool CScrShowIfButton::AttachEditor(CVHEditorBase* editor) {
    const bool attached = CVHButtonField::AttachEditor(editor);
    // Disabling waits until the base class has attached the control; a null show-if disables it
    // too.
    if (attached && (!m_showIf || m_showIf->GetShowIf().states.empty())) Enable(false);
    return attached;
}

void CScrShowIfButton::OnClicked() {
    CVHButtonField::OnClicked();
    if (m_showIf) m_showIf->EditShowIf(m_dialog);
}
