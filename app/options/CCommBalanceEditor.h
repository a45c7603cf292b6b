#pragma once
// The laboratory balance's serial line (options menu command 1105): which balance (section
// "private" "Balances", 0 or 1), the port ("BalancePort") and the line parameters
// ("BalanceParam"), read from the defaults' .INI file and written back on OK.

#include "editor/fields/CMessageFormDlg.h"

#include <cstdint>

class CVHComboBoxField;

class CCommBalanceEditor : public CMessageFormDlg {
public:
    static constexpr int kTemplate = 1385;
    enum : int { kFirstBalance = 100, kLastBalance = 101, kPortControl = 102, kParamControl = 103 };

    // Builds the dialog under the main window and runs it modally at once.
    CCommBalanceEditor();
    ~CCommBalanceEditor() override;

    // After the base check: the three settings are written.
    bool CanOk() override;

private:
    std::int32_t m_nBalance = 0;
    CStr m_Param;
    CVHComboBoxField* m_pPort = nullptr;
};
