#pragma once
// The credential prompt of user-account mode: the program's own dialog (template 31200) with
// the message text, the qualified user name and a masked password. The password leaves the
// dialog only through TakePassword, which empties the edit.

#include "platform/ui/Dialog.h"

#include <string>

class CCredentialDialog : public ui::Dialog {
public:
    // `previousError` is the last attempt's error, shown when nonzero.
    CCredentialDialog(ui::Window* owner, std::u16string caption, std::u16string message, std::u16string userName,
                      std::uint32_t previousError);
    ~CCredentialDialog() override;

    // After OK: the qualified user name (at most 512 characters) and the password (at most
    // 255); the password is moved out.
    const std::u16string& GetUserName() const { return m_userName; }
    void TakePassword(std::u16string& password);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::u16string m_caption;
    std::u16string m_message;
    std::u16string m_userName;
    std::u16string m_password;
    std::uint32_t m_previousError;
};
