#include "UiFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <vector>

using namespace ui;

namespace {

// Bounds its size and records its activation.
class Bounded : public Dialog {
public:
    explicit Bounded(unsigned id) : Dialog(id) {}
    std::vector<WParam> activations;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
            info->minTrackSize = {300, 200};
            return 0;
        }
        if (msg == WM_ACTIVATE) activations.push_back(wParam);
        return Dialog::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST_F(UiTest, SetWindowPosSizesFixedDialogsWithinTheirBounds) {
    Bounded dialog(res::IDD_UI_CONTROL_GALLERY);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    test::ProcessPending();
    const Rect before = dialog.GetWindowRect();
    ASSERT_TRUE(SetWindowPos(dialog.GetHandle(), HWND_TOP, 0, 0, before.Width(), before.Height() + 23,
                             SWP_NOMOVE | SWP_SHOWWINDOW));
    test::ProcessPending();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetWindowRect().Height(), before.Height() + 23);
    EXPECT_EQ(dialog.GetWindowRect().Width(), before.Width());
    // Smaller than the window allows: the minimum holds.
    SetWindowPos(dialog.GetHandle(), HWND_TOP, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(dialog.GetWindowRect().Width(), 300);
    EXPECT_EQ(dialog.GetWindowRect().Height(), 200);
    SetWindowPos(dialog.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // A control moves inside its parent's client area.
    Window* ok = dialog.GetDlgItem(IDOK);
    SetWindowPos(ok->GetHandle(), HWND_TOP, 10, 20, 60, 25, SWP_NOZORDER);
    EXPECT_EQ(MapWindowPoints(0, dialog.GetHandle(), ok->GetWindowRect()), (Rect{10, 20, 70, 45}));
    EXPECT_EQ(MapWindowPoints(ok->GetHandle(), dialog.GetHandle(), {0, 0, 5, 5}), (Rect{10, 20, 15, 25}));
}

TEST_F(UiTest, TabStopsMnemonicsRedrawCursorColoursAndTips) {
    Bounded dialog(res::IDD_UI_CONTROL_GALLERY);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    dialog.SetFocus();
    test::ProcessPending();
    EXPECT_FALSE(dialog.activations.empty());
    // Tab stops in template order, wrapping, skipping disabled ones.
    EXPECT_EQ(GetNextDlgTabItem(dialog, 0, false), dialog.GetDlgItemHandle(1001));
    EXPECT_EQ(GetNextDlgTabItem(dialog, dialog.GetDlgItemHandle(1001), false), dialog.GetDlgItemHandle(1002));
    dialog.GetDlgItem(1002)->EnableWindow(false);
    EXPECT_EQ(GetNextDlgTabItem(dialog, dialog.GetDlgItemHandle(1001), false), dialog.GetDlgItemHandle(1003));
    EXPECT_EQ(GetNextDlgTabItem(dialog, dialog.GetDlgItemHandle(1001), true), dialog.GetDlgItemHandle(IDCANCEL));
    // WM_SYSCHAR with the Alt bit runs the dialog's mnemonic; "&&" marks nothing.
    SendMessage(dialog.GetDlgItemHandle(1001), WM_SYSCHAR, u'h', LParam{1} << 29);
    EXPECT_EQ(SendMessage(dialog.GetDlgItemHandle(1006), BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(GetFocus(), dialog.GetDlgItemHandle(1006));
    EXPECT_EQ(SendMessage(dialog.GetDlgItemHandle(1001), WM_SYSCHAR, u'q', LParam{1} << 29), 1);
    // Radio buttons by range.
    CheckRadioButton(dialog, 1003, 1005, 1004);
    EXPECT_EQ(SendMessage(dialog.GetDlgItemHandle(1003), BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(dialog.GetDlgItemHandle(1004), BM_GETCHECK), BST_CHECKED);
    // Drawing switched off and on again.
    dialog.SendMessage(WM_SETREDRAW, 0);
    dialog.SendMessage(WM_SETREDRAW, 1);
    // The cursor read and set again.
    EXPECT_EQ(GetCursor(), kArrowCursor);
    Application::Instance().BeginWaitCursor();
    EXPECT_EQ(GetCursor(), kWaitCursor);
    EXPECT_EQ(SetCursor(kArrowCursor), kWaitCursor);
    EXPECT_FALSE(Application::Instance().IsWaitCursorShown());
    Application::Instance().EndWaitCursor();
    EXPECT_EQ(GetCursor(), kArrowCursor);
    // The button face is a light grey of the style.
    const unsigned long face = GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(face & 0xFF, 0xC0u);
    EXPECT_EQ(face & 0xFF, (face >> 8) & 0xFF);
    SetToolTip(dialog.GetDlgItemHandle(IDOK), u"Close the gallery");
    EXPECT_EQ(GetToolTip(dialog.GetDlgItemHandle(IDOK)), u"Close the gallery");
}

TEST_F(UiTest, AnIconButtonShowsItsIconAndKeepsItsCaption) {
    Dialog& dialog = OpenGallery();
    Window* ok = dialog.GetDlgItem(IDOK);
    ok->ModifyStyle(0, BS_ICON);
    const HICON icon = LoadIcon(res::IDI_UI_TEST_ICON);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(ok->SendMessage(BM_SETIMAGE, IMAGE_ICON, static_cast<LParam>(icon)), 0);
    EXPECT_EQ(static_cast<HICON>(ok->SendMessage(BM_GETIMAGE, IMAGE_ICON)), icon);
    EXPECT_EQ(ok->GetWindowText(), u"OK");
    ok->SetWindowText(u"&Close");
    EXPECT_EQ(ok->GetWindowText(), u"&Close");
    EXPECT_EQ(ok->SendMessage(BM_SETIMAGE, IMAGE_ICON, 0), static_cast<LResult>(icon));
    EXPECT_EQ(ok->GetWindowText(), u"&Close");
}
