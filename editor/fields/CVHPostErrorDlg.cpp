/*
 * Builds a dialog around an error text and settles its captions and button layout when the dialog
 * is initialised. The edit field is bound to the dialog's own copy of the text, so the caller's
 * string need not outlive the constructor.
 */
#include "editor/fields/CVHPostErrorDlg.h"

#include "editor/fields/CVHButtonField.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Messages.h"

namespace {
constexpr int kFirstTemplate = 1259;
constexpr int kSecondTemplate = 1263;
} // namespace

CVHPostErrorDlg::CVHPostErrorDlg(ui::Window* parent, const CStr& message, bool firstTemplate, int twoButtons,
                                 const CStr& okCaption, const CStr& cancelCaption)
    : CVHFormDialog(parent, firstTemplate ? kFirstTemplate : kSecondTemplate), m_Message(message),
      m_OkCaption(okCaption), m_CancelCaption(cancelCaption), m_nTwoButtons(twoButtons) {
    SetTitle(CStr::FromUtf8(sys::ProductName()));
    // Shown as it is: no limit and no style, so it is never validated.
    AddTextEditField(&m_Message, 0, 0, kMessageControl);
}

CVHPostErrorDlg::~CVHPostErrorDlg() = default;

bool CVHPostErrorDlg::OnInitDialog() {
    const bool result = CVHFormDialog::OnInitDialog();
    if (m_pOkField && !m_OkCaption.IsEmpty()) m_pOkField->SetText(m_OkCaption);
    if (m_pCancelField && !m_CancelCaption.IsEmpty()) m_pCancelField->SetText(m_CancelCaption);
    if (m_nTwoButtons == 0 && m_pOkField && m_pCancelField && m_pOkField->Exists() && m_pCancelField->Exists()) {
        // Window rectangles are in screen coordinates, while a child is moved in its parent's
        // client coordinates.
        const ui::Rect ok = ui::MapWindowPoints(0, GetHandle(), m_pOkField->GetWindowRect());
        const ui::Rect cancel = ui::MapWindowPoints(0, GetHandle(), m_pCancelField->GetWindowRect());
        // OK at left 100 and Cancel at 200 put the single button at 150, midway when both are
        // equally wide.
        const int left = (ok.left + cancel.left) / 2;
        m_pOkField->MoveWindow({left, ok.top, left + ok.Width(), ok.bottom});
        m_pCancelField->Hide();
    }
    return result;
}
