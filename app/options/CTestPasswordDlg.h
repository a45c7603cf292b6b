#pragma once
// The service access code dialog: before service mode is switched on from the menu, the operator
// types the code; only the right one closes it with OK. The entry is compared through the
// defaults' hashed check, emptied after every try, and neither logged nor shown.

#include "editor/fields/CMessageFormDlg.h"

#include <functional>

class CVHTextEditField;

class CTestPasswordDlg : public CMessageFormDlg {
public:
    static constexpr int kTemplate = 1104;
    static constexpr int kEntryControl = 1014;

    // `check` tells whether an entry is the code; empty: the defaults' check.
    CTestPasswordDlg(ui::Window* parent, const CStr& title, std::function<bool(const CStr&)> check = {});
    ~CTestPasswordDlg() override;

    // A wrong entry shows message 1980, is emptied and keeps the dialog open.
    bool CanOk() override;

private:
    std::function<bool(const CStr&)> m_Check;
    CStr m_Entry;
    CVHTextEditField* m_pEntryField = nullptr;
};

// Runs the dialog modally: true when it was closed with the right code. Option flags 4 and 5
// grant at once without asking.
bool AskServiceAccessCode(ui::Window* parent, const CStr& title, std::function<bool(const CStr&)> check = {});
