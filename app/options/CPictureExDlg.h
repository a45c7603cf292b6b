#pragma once
// The splash dialog: one picture control playing "splash.gif" of a folder; it closes itself at
// the end of the animation, on a click, and at once when the picture or the sound file is
// missing or the picture cannot be read or decoded (start-up never waits on it).

#include "app/options/CPictureEx.h"
#include "editor/fields/CVHFormDialog.h"

#include <atomic>

class CPictureExDlg : public CVHFormDialog, public CPictureEx::CNotify {
public:
    static constexpr int kTemplate = 1002;
    static constexpr int kPictureControl = 100;

    CPictureExDlg(ui::Window* parent, const CFileSpec& folder);
    ~CPictureExDlg() override;

    // Posts WM_CLOSE; safe from the drawing thread.
    void OnPictureDone() override;
    CPictureEx& GetPicture() { return m_Picture; }

protected:
    bool OnInitDialog() override;
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    void OnPaint(ui::DC& dc) override;

private:
    CPictureEx m_Picture;
    std::atomic<ui::HWND> m_Self{0};
};

// Start-up's splash: the dialog on the program's folder, owned by the desktop, run modally.
void RunSplashPicture();
