/*
 * Fills the start-up dialog's title and text lines, and turns its Cancel into one Retry call on
 * the start-up object behind it.
 */
#include "instrument/startup/CCommInstInitDialog.h"

#include "foundation/MessageFormat.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "platform/ui/Window.h"
#include "resources/ids/InstrumentStartup.h"

#include <boost/format.hpp>

CCommInstInitDialog::CCommInstInitDialog(CCommInstInitBase* owner, ui::Window* parent)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_STARTUP_DIALOG)), m_pOwner(owner) {
    SetOnInit([this] {
        if (m_pOwner) SetWindowText(CStr(FormatFromResource(res::IDS_STARTUP_TITLE) % m_pOwner->GetDisplayName()).Str());
    });
}

bool CCommInstInitDialog::CanCancel() {
    // Abandoning deletes the owner later, from its own timer: the dialog goes with it.
    if (CCommInstInitBase* owner = m_pOwner) {
        // Cleared before the call, so a second Cancel, even one arriving while Retry runs, finds
        // no owner and just returns true.
        m_pOwner = nullptr;
        owner->Retry();
    }
    return true;
}

void CCommInstInitDialog::SetLine(int controlId, const CStr& text) {
    if (ui::Window* line = GetDlgItem(controlId)) line->SetWindowText(text.Str());
}
