/*
 * Shows the question text in a form and stops the state's question timer on destruction, so a
 * state that is given must outlive the dialog.
 */
#include "schedule/servicetest/CSchedSkipOrRunDlg.h"

#include "editor/fields/CVHStaticField.h"
#include "schedule/servicetest/CSchedDiagState.h"

CSchedSkipOrRunDlg::CSchedSkipOrRunDlg(CSchedDiagState* state, const CStr& text, const CStr& caption)
    : CVHFormDialog(nullptr, kTemplate), m_pState(state), m_Text(text) {
    if (!caption.IsEmpty()) SetTitle(caption);
    AddTypedField(new CVHStaticField(kTextControl, m_Text));
}

CSchedSkipOrRunDlg::~CSchedSkipOrRunDlg() {
    if (m_pState) m_pState->StopAskTimer();
}
