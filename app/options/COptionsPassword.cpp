/*
 * Asks for the presentation password and either stores it or checks it, depending on the mode.
 * CanOk takes the entry from the field, passes it to the defaults and wipes it whatever the
 * result; RunPresentationPassword returns that result.
 */
#include "app/options/COptionsPassword.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/LogDispatch.h"

#include <algorithm>

namespace {
constexpr unsigned kWrongEntry = 1980;
constexpr int kEntryLimit = 32;
constexpr std::uint32_t kEntryStyle = 0x10020;  // an empty entry is allowed

// Assigning an empty string alone could leave the characters in the old buffer, so they are
// overwritten first.
void Wipe(CStr& text) {
    // The object is not const: overwriting its characters before they are let go is safe.
    auto& t = const_cast<std::u16string&>(text.Str());
    std::fill(t.begin(), t.end(), u'\0');
    text = CStr();
}
} // namespace

COptionsPassword::COptionsPassword(ui::Window* parent, std::int32_t mode)
    : CMessageFormDlg(parent, mode ? kVerifyTemplate : kDefineTemplate, false, true), m_nMode(mode) {
    m_pEntryField = AddTextEditField(&m_Entry, kEntryLimit, kEntryStyle, kEntryControl);
}

COptionsPassword::~COptionsPassword() { Wipe(m_Entry); }

bool COptionsPassword::CanOk() {
    // Brings the typed text into m_Entry before it is used.
    if (m_pEntryField) m_pEntryField->CommitChange();
    CDefaults* defaults = GetDefaults();
    bool accepted = false;
    if (m_nMode == kVerify) accepted = defaults && defaults->CheckPresentationPassword(m_Entry);
    else accepted = defaults && defaults->SetPresentationPassword(m_Entry);
    Wipe(m_Entry);
    // Loads the wiped entry back into the control, which clears the typed text there too.
    if (m_pEntryField) m_pEntryField->LoadControl();
    m_nAccepted = accepted ? 1 : 0;
    if (accepted) return true;
    ShowMessageId(kWrongEntry, this);
    if (m_pEntryField) m_pEntryField->SetFocus();
    return false;
}

bool COptionsPassword::CanCancel() {
    m_nAccepted = 0;
    return true;
}

bool RunPresentationPassword(ui::HWND owner, int mode) {
    COptionsPassword dialog(ui::FromHandle(owner), mode);
    dialog.RunModal();
    return dialog.IsAccepted();
}
