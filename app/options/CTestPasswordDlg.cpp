/*
 * Asks for an access code and reports whether it was accepted. AskServiceAccessCode first looks at
 * two option flags and only then runs the dialog; CanOk decides through the caller's check or,
 * without one, through the defaults. The entry member is bound to the edit field, so it is
 * committed before the comparison and emptied after it, whatever the result.
 */
#include "app/options/CTestPasswordDlg.h"

#include "datafiles/CDefaults.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"

namespace {
constexpr unsigned kTestWrongEntry = 1980;
constexpr int kTestEntryLimit = 32;
constexpr std::uint32_t kTestEntryStyle = 0x20;  // required: an empty entry is refused

// Overwrites the entry's characters before it is let go.
void WipeEntry(CStr& text) {
    std::u16string& t = const_cast<std::u16string&>(text.Str());
    std::fill(t.begin(), t.end(), u'\0');
    text = CStr();
}
} // namespace

CTestPasswordDlg::CTestPasswordDlg(ui::Window* parent, const CStr& title, std::function<bool(const CStr&)> check)
    : CMessageFormDlg(parent, kTemplate, false, true), m_Check(std::move(check)) {
    m_pEntryField = AddTextEditField(&m_Entry, kTestEntryLimit, kTestEntryStyle, kEntryControl);
    SetTitle(title);
}

CTestPasswordDlg::~CTestPasswordDlg() { WipeEntry(m_Entry); }

bool CTestPasswordDlg::CanOk() {
    if (m_pEntryField) m_pEntryField->CommitChange();
    // Starts as refused: with neither a check nor defaults, no entry is accepted.
    bool granted = false;
    if (m_Check) granted = m_Check(m_Entry);
    else if (CDefaults* defaults = GetDefaults()) granted = defaults->CheckServiceAccessCode(m_Entry);
    // The entry is needed for this one comparison only.
    WipeEntry(m_Entry);
    // Reloads the control from the emptied member, so the typed characters do not stay in the
    // field.
    if (m_pEntryField) m_pEntryField->LoadControl();
    if (granted) return true;
    ShowMessageId(kTestWrongEntry, this);
    if (m_pEntryField) m_pEntryField->SetFocus();
    return false;
}

bool AskServiceAccessCode(ui::Window* parent, const CStr& title, std::function<bool(const CStr&)> check) {
    if (GetOptionFlag(5) != 0 || GetOptionFlag(4) != 0) return true;
    CTestPasswordDlg dialog(parent, title, std::move(check));
    return dialog.RunModal() && !dialog.IsCancelled();
}
