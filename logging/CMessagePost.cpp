/*
 * Registers each popup with its owner on construction and removes it on destruction, and keeps the
 * text so that the control can receive it once it exists.
 */
#include "logging/CMessagePost.h"

#include "editor/fields/CVHStaticField.h"
#include "logging/CLogUI.h"

CMessagePost::CMessagePost(const CStr& text, CLogUI* owner, bool severe)
    : CVHFormDialog(nullptr, severe ? kSevereTemplate : kTemplate), m_Text(text), m_pOwner(owner) {
    m_pTextField = AddStaticField(kTextControl);
    SetTitle(CLogUI::ApplicationName());
    if (m_pOwner) m_pOwner->AddPopup(this);
}

CMessagePost::~CMessagePost() {
    if (m_pOwner) m_pOwner->RemovePopup(this);
}

bool CMessagePost::OnInitDialog() {
    const bool result = CVHFormDialog::OnInitDialog();
    // SetText may run before the control exists and then only stores the text; this line shows it.
    if (m_pTextField && m_pTextField->Exists()) m_pTextField->SetWindowText(m_Text.Str());
    return result;
}

void CMessagePost::SetText(const CStr& text) {
    m_Text = text;
    if (m_pTextField && m_pTextField->Exists()) {
        m_pTextField->SetWindowText(m_Text.Str());
        m_pTextField->Invalidate(true);
    }
}
