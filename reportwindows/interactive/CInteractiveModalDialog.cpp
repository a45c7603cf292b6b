/*
 * Opens a form dialog at the mouse pointer and reports its outcome to the owning editor, which may
 * be null. The constructors register the data container for tracking, OnInitDialog places the
 * window and shows its buttons, and CanOk and CanCancel refresh the owner.
 */
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

ui::Window* InteractiveDialogMainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

} // namespace

CInteractiveModalDialog::CInteractiveModalDialog(CVHEditorBase* owner, int templateId, CDataContainer& data)
    : CInteractiveModalDialog(owner, templateId, data, InteractiveDialogMainWindow()) {}

CInteractiveModalDialog::CInteractiveModalDialog(CVHEditorBase* owner, int templateId, CDataContainer& data,
                                                 ui::Window* parent)
    : CMessageFormDlg(parent, templateId), m_owner(owner), m_data(data) {
    TrackDataContainer(m_data);
}

bool CInteractiveModalDialog::OnInitDialog() {
    const bool result = CMessageFormDlg::OnInitDialog();
    // At the pointer: its screen position is where the dialog's window starts.
    const ui::Point cursor = ui::GetCursorPos();
    // SWP_NOSIZE makes the two zero sizes ignored, so the dialog keeps its size, and SWP_NOZORDER
    // does the same for the 0 before the position.
    ui::SetWindowPos(GetHandle(), 0, cursor.x, cursor.y, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
    for (int id : {ui::IDOK, ui::IDCANCEL}) {
        if (ui::Window* button = GetDlgItem(id)) button->ShowWindow(ui::SW_SHOW);
    }
    return result;
}

bool CInteractiveModalDialog::CanOk() {
    // The base class decides first: a refused OK leaves the owner unmarked and unrefreshed.
    if (!CMessageFormDlg::CanOk()) return false;
    if (m_owner) {
        m_owner->SetModified(true);
        m_owner->RefreshFields();
    }
    return true;
}

bool CInteractiveModalDialog::CanCancel() {
    if (m_owner) m_owner->RefreshFields();
    return true;
}
