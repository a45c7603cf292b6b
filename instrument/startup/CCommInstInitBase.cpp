/*
 * Runs the startup dialog of an instrument and passes status lines to it. The dialog is held
 * through m_pStartupDialog, and the other methods reach it through GetStartupDialog, so text shown
 * before creation, after closing or after a failed creation is silently dropped.
 */
#include "instrument/startup/CCommInstInitBase.h"

#include "editor/fields/CModelessOwner.h"
#include "instrument/startup/CCommInstInitDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/InstrumentStartup.h"

CCommInstInitBase::CCommInstInitBase() = default;

CCommInstInitBase::~CCommInstInitBase() {
    // The dialog was constructed with a pointer to this object, so it is told to forget it before
    // the holder is released.
    if (CCommInstInitDialog* dialog = GetStartupDialog()) dialog->ForgetOwner();
    m_pStartupDialog.reset();
}

bool CCommInstInitBase::OnLinkTrouble(unsigned retryCount) {
    // Below kTroubleLimit nothing happens and the answer is false; from the limit on, every call
    // withdraws the systems and answers true.
    if (retryCount < kTroubleLimit) return false;
    WithdrawSystems();
    return true;
}

void CCommInstInitBase::CreateStartupDialog() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    // The previous dialog goes before the main window is checked, so without a main window none is
    // left.
    m_pStartupDialog.reset();
    if (!main) return;
    auto* dialog = new CCommInstInitDialog(this, main);
    m_pStartupDialog = std::make_unique<CModelessOwner>(dialog);
    if (!m_pStartupDialog->Create(main)) {
        // Dropping the holder makes GetStartupDialog answer null, so a dialog that could not be
        // created receives no text.
        m_pStartupDialog.reset();
        return;
    }
    // Must come after m_pStartupDialog is set, since the text finds the dialog through it.
    ShowStatusId(res::IDS_STARTUP_CONNECTED);
}

void CCommInstInitBase::CloseStartupDialog() {
    if (CCommInstInitDialog* dialog = GetStartupDialog()) dialog->ForgetOwner();
    m_pStartupDialog.reset();
}

CCommInstInitDialog* CCommInstInitBase::GetStartupDialog() const {
    // Null both when there is no holder and when its dialog is not a CCommInstInitDialog, so
    // callers test the result.
    return m_pStartupDialog ? dynamic_cast<CCommInstInitDialog*>(m_pStartupDialog->GetDialog()) : nullptr;
}

void CCommInstInitBase::ShowBootText(const CStr& text) {
    if (CCommInstInitDialog* dialog = GetStartupDialog()) dialog->SetLine(CCommInstInitDialog::kBootLine, text);
}

void CCommInstInitBase::ShowFirmwareText(const CStr& text) {
    if (CCommInstInitDialog* dialog = GetStartupDialog()) dialog->SetLine(CCommInstInitDialog::kFirmwareLine, text);
}

void CCommInstInitBase::ShowStatus(const CStr& text) {
    if (CCommInstInitDialog* dialog = GetStartupDialog()) dialog->SetLine(CCommInstInitDialog::kStatusLine, text);
}

void CCommInstInitBase::ShowStatusId(unsigned messageId) { ShowStatus(CStr(messageId)); }

ui::Window* CCommInstInitBase::GetStartupDialogWindow() const { return GetStartupDialog(); }
