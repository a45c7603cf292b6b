/*
 * Keeps a list box and m_windows in step, so that a row's index is also the index of its window
 * handle. FillList rebuilds both together, once when the fields are attached and again after a
 * close request. The two button handlers turn selected rows back into handles through that vector.
 * Activating a window ends the dialog, while closing windows leaves it open with a fresh list.
 */
#include "app/mainframe/CWindowMenuDlg.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CVHListBoxField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"

CWindowMenuDlg::CWindowMenuDlg(ui::MdiFrameWindow& frame) : CVHFormDialog(&frame, kTemplateId), m_frame(frame) {
    m_pList = AddTypedField(new CVHListBoxField(IDC_WINDOWS));
    if (CVHButtonField* activate = AddButtonField(IDC_ACTIVATE))
        activate->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CWindowMenuDlg::OnActivate);
    if (CVHButtonField* close = AddButtonField(IDC_CLOSE_WINDOWS))
        close->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CWindowMenuDlg::OnCloseWindows);
    if (m_pList) m_pList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CWindowMenuDlg::OnActivate);
}

bool CWindowMenuDlg::AttachFields() {
    // The base call has to come first: FillList returns without listing anything while the list
    // field has no window.
    const bool attached = CVHFormDialog::AttachFields();
    ShowControl(IDC_HELP, false);
    FillList();
    return attached;
}

void CWindowMenuDlg::FillList() {
    if (!m_pList || !m_pList->GetWnd()) return;
    const ui::HWND list = m_pList->GetWnd()->GetHandle();
    ui::SendMessage(list, ui::LB_RESETCONTENT);
    m_windows = m_frame.GetMdiChildrenInZOrder();
    for (ui::HWND child : m_windows) {
        const std::u16string title = ui::FromHandle(child) ? ui::FromHandle(child)->GetWindowText() : std::u16string();
        ui::SendMessage(list, ui::LB_ADDSTRING, 0, reinterpret_cast<ui::LParam>(title.c_str()));
    }
    // LB_SETSEL belongs to multiple-selection lists; 1 means select and 0 is the row, here the
    // topmost child window.
    if (!m_windows.empty()) ui::SendMessage(list, ui::LB_SETSEL, 1, 0);
}

int CWindowMenuDlg::OnActivate(zEvent*) {
    if (!m_pList || !m_pList->GetWnd()) return 1;
    const std::vector<int>& chosen = m_pList->GetSelectedIndices();
    // With several rows selected only the first one counts. The cast turns a negative index into a
    // huge number, so the single comparison rejects -1 as well as an index past the end.
    if (chosen.empty() || static_cast<std::size_t>(chosen.front()) >= m_windows.size()) return 1;
    const ui::HWND target = m_windows[static_cast<std::size_t>(chosen.front())];
    // Activation alone would leave a minimized child minimized.
    if (ui::IsIconic(target)) m_frame.MDIRestore(target);
    m_frame.MDIActivate(target);
    EndDialog(ui::IDOK);
    return 1;
}

int CWindowMenuDlg::OnCloseWindows(zEvent*) {
    if (!m_pList || !m_pList->GetWnd()) return 1;
    // The handles are gathered before the first WM_CLOSE, so the closing loop does not depend on
    // the list or its selection while windows disappear.
    std::vector<ui::HWND> closing;
    for (int index : m_pList->GetSelectedIndices())
        if (index >= 0 && static_cast<std::size_t>(index) < m_windows.size()) closing.push_back(m_windows[static_cast<std::size_t>(index)]);
    // Each window asks its own questions (unsaved documents) and may stay.
    for (ui::HWND child : closing)
        if (ui::IsWindow(child)) ui::SendMessage(child, ui::WM_CLOSE);
    // WM_CLOSE was sent, not posted, so each window has already answered and the new list shows
    // the ones that stayed.
    FillList();
    return 1;
}
