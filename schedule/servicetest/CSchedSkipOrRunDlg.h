#pragma once
// The scheduled-diagnostic run's question before a script marked for confirmation: Start runs
// it, Not now (or no answer before the state's timer runs out) skips it. It shares template
// 1250 with the schedule checker's start question.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

class CSchedDiagState;

class CSchedSkipOrRunDlg : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1250;
    static constexpr int kTextControl = 1007;

    CSchedSkipOrRunDlg(CSchedDiagState* state, const CStr& text, const CStr& caption);
    // Stops the state's question timer.
    ~CSchedSkipOrRunDlg() override;

    const CStr& GetText() const { return m_Text; }

private:
    CSchedDiagState* m_pState;
    CStr m_Text;
};
