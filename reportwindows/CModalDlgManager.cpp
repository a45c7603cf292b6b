/*
 * Expires the liveness token before ending a dialog still open, so code resuming after the dialog
 * finds its window gone.
 */
#include "reportwindows/CModalDlgManager.h"

#include "platform/ui/Dialog.h"

CModalDlgManager::CModalDlgManager() : m_alive(std::make_shared<int>(0)) {}

CModalDlgManager::~CModalDlgManager() {
    m_alive.reset();
    if (ui::Dialog* dialog = m_dialog) {
        m_dialog = nullptr;
        dialog->EndDialog(kEndedByOwner);
    }
}
