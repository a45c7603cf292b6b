#pragma once
// The operator's confirmation of a cancel during a run: a modeless dialog whose OK marks the
// cancel confirmed and presses the wizard's cancel again, which then logs the cancel and
// aborts the run. Closing the dialog otherwise leaves the run going.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

#include <memory>

class CInstLog;
class CModelessOwner;
class CWizConfMonWizard;

class CCalibConfirmCancel {
public:
    CCalibConfirmCancel(CWizConfMonWizard* wizard, std::shared_ptr<CInstLog> log, ui::Window* parent, CStr logText,
                        CStr prompt, CStr title);
    ~CCalibConfirmCancel();
    CCalibConfirmCancel(const CCalibConfirmCancel&) = delete;
    CCalibConfirmCancel& operator=(const CCalibConfirmCancel&) = delete;

    // True once confirmed (the cancel is logged then); otherwise the dialog is shown, once.
    bool Ask();

    bool IsConfirmed() const { return m_bConfirmed; }
    // The dialog while its window is open, else none.
    CVHFormDialog* GetDialog() const;

private:
    ui::Window* m_pParent;
    CWizConfMonWizard* m_pWizard;
    bool m_bConfirmed = false;
    std::shared_ptr<CInstLog> m_pLog;
    CStr m_LogText, m_Prompt, m_Title;
    std::unique_ptr<CModelessOwner> m_pDialog;
};

class CCalibConfirmCancelDlg : public CVHFormDialog {
public:
    static constexpr int kPromptId = 100;

    CCalibConfirmCancelDlg(ui::Window* parent, CCalibConfirmCancel* owner, CWizConfMonWizard* wizard, bool* confirmed,
                           const CStr& title, const CStr& prompt);
    ~CCalibConfirmCancelDlg() override;

    // Confirmed: the wizard's cancel is pressed again.
    bool CanOk() override;
    CCalibConfirmCancel* GetOwner() const { return m_pOwner; }

protected:
    bool OnInitDialog() override;

private:
    CCalibConfirmCancel* m_pOwner;
    CWizConfMonWizard* m_pWizard;
    bool* m_pConfirmed;
    CStr m_Title, m_Prompt;
};
