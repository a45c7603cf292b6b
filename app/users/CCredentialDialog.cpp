/*
 * Runs a modal prompt that fills its controls from the constructor's values and keeps the typed
 * name and password in members. OnOK copies and trims both before closing. The caller then reads
 * the name and takes the password, which empties the member.
 */
#include "app/users/CCredentialDialog.h"

#include "foundation/CStr.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Users.h"

#include <boost/format.hpp>

#include <sodium.h>

#include <algorithm>

namespace {

constexpr std::size_t kUserLimit = 512, kPasswordLimit = 255;

void Wipe(std::u16string& text) {
    sodium_memzero(text.data(), text.size() * sizeof(char16_t));
    text.clear();
}

} // namespace

CCredentialDialog::CCredentialDialog(ui::Window* owner, std::u16string caption, std::u16string message,
                                     std::u16string userName, std::uint32_t previousError)
    : ui::Dialog(res::IDD_CREDENTIALS, owner), m_caption(std::move(caption)), m_message(std::move(message)),
      m_userName(std::move(userName)), m_previousError(previousError) {
    // Reserves room for 255 units and a terminator, so the assign in OnOK fits without
    // reallocating.
    m_password.reserve(kPasswordLimit + 1);
}

CCredentialDialog::~CCredentialDialog() { Wipe(m_password); }

// Clears the caller's old text first, then copies and wipes the member, so a second call yields an
// empty password.
void CCredentialDialog::TakePassword(std::u16string& password) {
    Wipe(password);
    password.assign(m_password);
    Wipe(m_password);
}

bool CCredentialDialog::OnInitDialog() {
    SetWindowText(m_caption);
    if (ui::Window* text = GetDlgItem(res::IDC_CREDENTIALS_TEXT)) text->SetWindowText(m_message);
    if (ui::Window* user = GetDlgItem(res::IDC_CREDENTIALS_USER)) user->SetWindowText(m_userName);
    // The error value only decides whether the message appears; the text itself names the user.
    if (ui::Window* error = GetDlgItem(res::IDC_CREDENTIALS_ERROR); error && m_previousError != 0) {
        error->SetWindowText(CStr(FormatFromResource(res::IDS_USERS_CHECK_FAILED) % CStr(m_userName)).Str());
    }
    return true;
}

void CCredentialDialog::OnOK() {
    if (ui::Window* user = GetDlgItem(res::IDC_CREDENTIALS_USER)) m_userName = user->GetWindowText();
    if (m_userName.size() > kUserLimit) m_userName.resize(kUserLimit);
    if (ui::Window* password = GetDlgItem(res::IDC_CREDENTIALS_PASSWORD)) {
        std::u16string typed = password->GetWindowText();
        Wipe(m_password);
        // Keeps at most 255 units: of 300 typed, the last 45 are dropped. The temporary is then
        // wiped and the edit emptied before the dialog ends.
        m_password.assign(typed, 0, std::min(typed.size(), kPasswordLimit));
        Wipe(typed);
        password->SetWindowText(u"");
    }
    EndDialog(ui::IDOK);
}

void CCredentialDialog::OnCancel() {
    if (ui::Window* password = GetDlgItem(res::IDC_CREDENTIALS_PASSWORD)) password->SetWindowText(u"");
    Wipe(m_password);
    EndDialog(ui::IDCANCEL);
}
