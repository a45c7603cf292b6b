/*
 * Hosts the splash picture in a modal dialog and turns the picture's end into a posted close. The
 * dialog's handle is atomic because that request can come from the picture's drawing thread as
 * well as from the dialog's own. Initialisation attaches the control, loads the picture, registers
 * as observer and only then starts playing; a missing file or a failed load posts the close
 * instead.
 */
#include "app/options/CPictureExDlg.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/AnyThreadPost.h"
#include "platform/ui/Messages.h"

CPictureExDlg::CPictureExDlg(ui::Window* parent, const CFileSpec& folder)
    : CVHFormDialog(parent, kTemplate), m_Picture(folder) {}

CPictureExDlg::~CPictureExDlg() { m_Picture.StopShow(); }

void CPictureExDlg::OnPictureDone() {
    if (const ui::HWND self = m_Self.load()) ui::PostMessageFromAnyThread(self, ui::WM_CLOSE);
}

bool CPictureExDlg::OnInitDialog() {
    m_Self = GetHandle();
    if (!m_Picture.GetPictureFileSpec().Exists() || !m_Picture.GetSoundFileSpec().Exists()) {
        OnPictureDone();
        return true;
    }
    const bool result = CVHFormDialog::OnInitDialog();
    m_Picture.SubclassDlgItem(kPictureControl, this);
    // A picture that cannot be read or decoded would leave nothing to close the dialog.
    if (!m_Picture.LoadFile(m_Picture.GetPictureFileSpec())) {
        OnPictureDone();
        return result;
    }
    // Registered before the thread starts, so even an animation that ends at once finds its
    // observer.
    m_Picture.AddNotify(this);
    m_Picture.StartShow();
    const ui::Size size = m_Picture.GetPictureSize();
    ui::SetWindowPos(GetHandle(), 0, 0, 0, size.cx, size.cy, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    return result;
}

ui::LResult CPictureExDlg::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == ui::WM_LBUTTONDOWN) m_Picture.NotifyAll();
    if (msg == ui::WM_DESTROY) {
        // The drawing thread ends first; once the handle is zero, a late OnPictureDone posts
        // nothing.
        m_Picture.StopShow();
        m_Self = 0;
    }
    return CVHFormDialog::WindowProc(msg, wParam, lParam);
}

void CPictureExDlg::OnPaint(ui::DC& dc) { m_Picture.PaintCanvas(dc); }

void RunSplashPicture() {
    CFileSpec folder;
    folder.SetFolderPath(CStr::FromUtf8(sys::ProgramFolder()));
    CPictureExDlg dialog(nullptr, folder);
    dialog.RunModal();
}
