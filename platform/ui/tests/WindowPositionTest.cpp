#include "UiFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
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

// A top-level window keeps its frame, decoration included, inside the screen's free area,
// wherever the program creates, moves or restores it: what the area cannot show moves in, and a
// window larger than the area shrinks to it; one inside keeps its place and size.
TEST_F(UiTest, TopLevelWindowsKeepTheirFramesInsideTheWorkArea) {
    const Rect area = GetWorkArea();
    ASSERT_FALSE(area.IsEmpty());
    const auto inside = [&area](const Rect& r) {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
    };
    // A client area as large as the work area, as a main window asks for one.
    FrameWindow large;
    ASSERT_TRUE(large.CreateFrame(u"Large", {area.left, area.top, area.right, area.bottom}));
    large.ShowWindow(SW_SHOWNORMAL);
    test::ProcessPending();
    const Rect framed = large.GetWindowRect();
    EXPECT_TRUE(inside(framed)) << framed.left << "," << framed.top << " " << framed.Width() << "x" << framed.Height();
    EXPECT_GT(framed.Height(), large.GetClientRect().Height()) << "no decoration to fit";
    EXPECT_EQ(framed.Width(), area.Width());
    EXPECT_EQ(framed.Height(), area.Height());

    // Moved, sized or restored beyond the area's edges.
    FrameWindow small;
    ASSERT_TRUE(small.CreateFrame(u"Small", {100, 100, 400, 300}));
    small.ShowWindow(SW_SHOWNORMAL);
    test::ProcessPending();
    small.MoveWindow({10, 20, 310, 220});
    test::ProcessPending();
    EXPECT_EQ(small.GetWindowRect(), (Rect{10, 20, 310, 220}));
    small.MoveWindow({area.right - 100, area.bottom - 50, area.right + 200, area.bottom + 150});
    test::ProcessPending();
    EXPECT_EQ(small.GetWindowRect(), (Rect{area.right - 300, area.bottom - 200, area.right, area.bottom}));
    SetWindowPos(small.GetHandle(), 0, area.left - 80, area.top - 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    test::ProcessPending();
    EXPECT_EQ(small.GetWindowRect(), (Rect{area.left, area.top, area.left + 300, area.top + 200}));
    WindowPlacement p;
    ASSERT_TRUE(small.GetWindowPlacement(p));
    p.normalPosition = {area.left + 50, area.top + 60, area.left + 50 + area.Width() * 2, area.top + 60 + 150};
    ASSERT_TRUE(small.SetWindowPlacement(p));
    test::ProcessPending();
    EXPECT_TRUE(inside(small.GetWindowRect()));
    EXPECT_EQ(small.GetWindowRect().Width(), area.Width());
    EXPECT_EQ(small.GetClientRect().Height(), 150);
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
