#pragma once
// The presentation password that guards the user-type settings of the options menu: defined
// (mode 0, template 1146) when the restriction is switched on, verified (mode 1, template 1147)
// before a restricted setting changes. The password is kept only as a salted hash; the entry
// is emptied after every try and never logged or shown.

#include "editor/fields/CMessageFormDlg.h"

#include <cstdint>

class CVHTextEditField;

class COptionsPassword : public CMessageFormDlg {
public:
    enum : std::int32_t { kDefine = 0, kVerify = 1 };
    static constexpr int kDefineTemplate = 1146;
    static constexpr int kVerifyTemplate = 1147;
    static constexpr int kEntryControl = 1021;

    COptionsPassword(ui::Window* parent, std::int32_t mode);
    ~COptionsPassword() override;

    // Verify: a wrong entry shows message 1980 and keeps the dialog open. Define: stores it.
    bool CanOk() override;
    // Not accepted.
    bool CanCancel() override;
    bool IsAccepted() const { return m_nAccepted != 0; }

private:
    std::int32_t m_nMode;
    std::int32_t m_nAccepted = 0;
    CStr m_Entry;
    CVHTextEditField* m_pEntryField = nullptr;
};

// Runs the dialog modally under `owner` (mode 1 verify, else define): true when passed.
bool RunPresentationPassword(ui::HWND owner, int mode);
