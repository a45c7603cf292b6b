/*
 * Runs a cancel in two passes over one flag, m_bConfirmed. The first Ask() opens the dialog and
 * returns false; OK sets the flag through a pointer and presses the wizard's button again, and the
 * next Ask() logs and returns true. The flag is never cleared here.
 */
#include "instrument/CCalibConfirmCancel.h"

#include "editor/fields/CModelessOwner.h"
#include "editor/wizard/CAnalysisStatePromptBase.h"
#include "foundation/CTimeStamp.h"
#include "instrument/CWizConfMonWizard.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/Clock.h"
#include "resources/ids/Instrument.h"

CCalibConfirmCancel::CCalibConfirmCancel(CWizConfMonWizard* wizard, std::shared_ptr<CInstLog> log, ui::Window* parent,
                                         CStr logText, CStr prompt, CStr title)
    : m_pParent(parent), m_pWizard(wizard), m_pLog(std::move(log)), m_LogText(std::move(logText)), m_Prompt(std::move(prompt)),
      m_Title(std::move(title)) {}

CCalibConfirmCancel::~CCalibConfirmCancel() = default;

CVHFormDialog* CCalibConfirmCancel::GetDialog() const {
    // A dialog whose window has closed may still be held by m_pDialog, so existence of the window
    // is checked too.
    CVHFormDialog* dialog = m_pDialog ? m_pDialog->GetDialog() : nullptr;
    return dialog && dialog->Exists() ? dialog : nullptr;
}

bool CCalibConfirmCancel::Ask() {
    if (m_bConfirmed) {
        if (m_pLog && !m_LogText.IsEmpty()) {
            CTimeStamp now;
            now.SetFromTime64(sys::CurrentClock().WallTime());
            m_pLog->LogCalibrationEvent(now, m_LogText, true);
        }
        return true;
    }
    // A repeated cancel while the question is open adds no second dialog. A closed one is dropped
    // below and a new one made.
    if (GetDialog()) return false;
    m_pDialog.reset();
    auto* dialog = new CCalibConfirmCancelDlg(m_pParent, this, m_pWizard, &m_bConfirmed, m_Title, m_Prompt);
    m_pDialog = MakeModelessDialog(dialog, m_pParent);
    return false;
}

CCalibConfirmCancelDlg::CCalibConfirmCancelDlg(ui::Window* parent, CCalibConfirmCancel* owner, CWizConfMonWizard* wizard,
                                               bool* confirmed, const CStr& title, const CStr& prompt)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_CALIB_CONFIRM_CANCEL)), m_pOwner(owner), m_pWizard(wizard),
      m_pConfirmed(confirmed), m_Title(title), m_Prompt(prompt) {}

CCalibConfirmCancelDlg::~CCalibConfirmCancelDlg() = default;

bool CCalibConfirmCancelDlg::OnInitDialog() {
    const bool result = CVHFormDialog::OnInitDialog();
    SetTitle(m_Title);
    // An empty prompt leaves the field's text as it is.
    if (!m_Prompt.IsEmpty())
        if (ui::Window* field = GetDlgItem(kPromptId)) field->SetWindowText(m_Prompt.Str());
    return result;
}

bool CCalibConfirmCancelDlg::CanOk() {
    // The flag must be set before the button press: otherwise Ask() would find this dialog still
    // open and return false.
    if (m_pConfirmed) *m_pConfirmed = true;
    // The wizard may end the run and, with it, the owner of this dialog: the dialog's own
    // handler scope keeps it alive until OK has returned.
    if (m_pWizard) m_pWizard->OnButton(3);
    // Only a constant is returned, because the owner and the flag inside it may be gone by now.
    return true;
}
