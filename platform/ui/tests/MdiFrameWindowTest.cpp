#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/sys/TempFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using namespace ui;

namespace {

class MdiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string made = sys::MakeTempFolder({}, "mdi-");
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        folder_ = made;
    }
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // A PNG of one colour.
    std::string Picture(const std::string& name, int width, int height, unsigned long rgb) {
        Bitmap bitmap(width, height);
        DC dc(bitmap);
        dc.FillSolidRect({0, 0, width, height}, rgb);
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(bitmap.SavePng(path));
        return path;
    }
    std::filesystem::path folder_;
};

int ItemCount(HMENU popup) {
    Menu view;
    view.Attach(popup);
    const int n = view.GetMenuItemCount();
    view.Detach();
    return n;
}

bool Near(unsigned long got, unsigned long want) {
    for (int shift = 0; shift < 24; shift += 8) {
        const long a = static_cast<long>((got >> shift) & 0xFF), b = static_cast<long>((want >> shift) & 0xFF);
        if (std::abs(a - b) > 2) return false;
    }
    return true;
}

} // namespace

// The MDI client's requests reach the children through the frame: activation, restore and the
// active child; the stack lists the active child first, then the one active before it.
TEST_F(MdiTest, ChildrenInZOrderAndClientRequests) {
    MdiFrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 800, 600}));
    frame.ShowWindow(SW_SHOW);
    MdiChildWindow a, b, c;
    ASSERT_TRUE(a.CreateChild(frame, u"A", {0, 0, 300, 200}));
    ASSERT_TRUE(b.CreateChild(frame, u"B", {20, 20, 320, 220}));
    ASSERT_TRUE(c.CreateChild(frame, u"C", {40, 40, 340, 240}));
    test::ProcessPending();
    EXPECT_EQ(b.GetParentHandle(), frame.GetHandle());
    EXPECT_EQ(frame.GetMdiChildrenInZOrder(), (std::vector<HWND>{c.GetHandle(), b.GetHandle(), a.GetHandle()}));
    frame.MDIActivate(a.GetHandle());
    EXPECT_EQ(frame.GetMdiChildrenInZOrder(), (std::vector<HWND>{a.GetHandle(), c.GetHandle(), b.GetHandle()}));
    EXPECT_EQ(frame.GetMdiChildren(), (std::vector<HWND>{a.GetHandle(), b.GetHandle(), c.GetHandle()}));

    frame.SendMessage(WM_MDIACTIVATE, c.GetHandle());
    EXPECT_EQ(static_cast<HWND>(frame.SendMessage(WM_MDIGETACTIVE)), c.GetHandle());
    EXPECT_EQ(frame.GetMdiChildrenInZOrder().front(), c.GetHandle());

    WindowPlacement p;
    for (int show : {SW_MINIMIZE, SW_SHOWMAXIMIZED}) {
        b.ShowWindow(show);
        frame.SendMessage(WM_MDIRESTORE, b.GetHandle());
        ASSERT_TRUE(b.GetWindowPlacement(p));
        EXPECT_EQ(p.showCommand, SW_SHOWNORMAL) << show;
    }
    // A handle that is not one of its children changes nothing.
    const HWND active = frame.MDIGetActive();
    frame.SendMessage(WM_MDIACTIVATE, frame.GetHandle());
    frame.SendMessage(WM_MDIACTIVATE, 0);
    EXPECT_EQ(frame.MDIGetActive(), active);
}

// A child opened over a maximised one keeps its size; closing it activates the one active
// before it, which keeps its maximised state.
TEST_F(MdiTest, ClosingAChildActivatesTheOneActiveBeforeIt) {
    MdiFrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 800, 600}));
    frame.ShowWindow(SW_SHOW);
    MdiChildWindow status, document, pane;
    ASSERT_TRUE(status.CreateChild(frame, u"Status", {0, 0, 300, 200}));
    ASSERT_TRUE(document.CreateChild(frame, u"Document", {20, 20, 320, 220}));
    document.ShowWindow(SW_SHOWMAXIMIZED);
    frame.MDIActivate(document.GetHandle());
    ASSERT_TRUE(pane.CreateChild(frame, u"Pane", {40, 40, 340, 240}));
    frame.MDIActivate(pane.GetHandle());
    test::ProcessPending();
    // Over a maximised window a new one keeps its size.
    EXPECT_FALSE(IsZoomed(pane.GetHandle()));
    EXPECT_EQ(pane.GetWindowRect().Width(), 300);
    EXPECT_TRUE(IsZoomed(document.GetHandle()));
    pane.DestroyWindow();
    test::ProcessPending();
    EXPECT_EQ(frame.MDIGetActive(), document.GetHandle());
    EXPECT_TRUE(IsZoomed(document.GetHandle()));
    EXPECT_FALSE(IsZoomed(status.GetHandle()));
}

// The keyboard focus follows the activation: a child closed while a control of it had the focus
// hands both to the child active before it, not to the first child made, which the focus
// moving on from the closed one found first; a modal dialog that activated another child
// leaves them in that child, not with the child it was opened over; a frame disabled and
// enabled again leaves them where they were.
TEST_F(MdiTest, TheFocusStaysWithTheChildTheActivationGoesTo) {
    MdiFrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 800, 600}));
    frame.ShowWindow(SW_SHOW);
    MdiChildWindow status, document, report;
    Window statusEdit, documentEdit, reportEdit;
    int at = 0;
    for (auto [child, edit, title] : {std::tuple{&status, &statusEdit, u"Status"}, std::tuple{&document, &documentEdit, u"Document"},
                                      std::tuple{&report, &reportEdit, u"Report"}}) {
        ASSERT_TRUE(child->CreateChild(frame, title, {at, at, at + 300, at + 200}));
        ASSERT_TRUE(edit->Create(WindowKind::Edit, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {5, 5, 150, 30}, child, 1));
        frame.MDIActivate(child->GetHandle());
        edit->SetFocus();
        test::ProcessPending();
        ASSERT_EQ(GetFocus(), edit->GetHandle());
        at += 40;
    }
    const auto holdsFocus = [](const Window& child) { return GetFocus() == child.GetHandle() || IsChild(child.GetHandle(), GetFocus()); };

    report.DestroyWindow();
    test::ProcessPending();
    EXPECT_EQ(frame.MDIGetActive(), document.GetHandle());
    EXPECT_TRUE(holdsFocus(document)) << GetFocus();

    Dialog dialog(res::IDD_UI_CONTROL_GALLERY, &document);
    script_.AnswerDialog([&](Dialog& d) {
        frame.MDIActivate(status.GetHandle());
        d.EndDialog(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    test::ProcessPending();
    EXPECT_EQ(frame.MDIGetActive(), status.GetHandle());
    EXPECT_TRUE(holdsFocus(status)) << GetFocus();

    // The whole frame disabled for a while, as an export does: the focus stays with the control.
    frame.MDIActivate(document.GetHandle());
    documentEdit.SetFocus();
    test::ProcessPending();
    frame.EnableWindow(false);
    test::ProcessPending();
    frame.EnableWindow(true);
    test::ProcessPending();
    EXPECT_EQ(GetFocus(), documentEdit.GetHandle());
    EXPECT_EQ(frame.MDIGetActive(), document.GetHandle());
}

// Without SetWindowMenu the frame's "&Window" popup is still its window menu, and the layer
// leaves it to the frame to list the children there.
TEST_F(MdiTest, WindowMenuPopupIsFoundAndLeftToTheFrameUnlessNamed) {
    MdiFrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 600, 400}));
    frame.ShowWindow(SW_SHOW);
    EXPECT_EQ(frame.GetWindowMenuPopup(), 0u);
    Menu bar, file, window;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(file.CreatePopupMenu());
    ASSERT_TRUE(window.CreatePopupMenu());
    file.AppendMenu(MF_STRING, 100, u"&Open");
    window.AppendMenu(MF_STRING, 101, u"&Cascade");
    const HMENU filePopup = file.GetHandle(), windowPopup = window.GetHandle();
    bar.AppendMenu(MF_POPUP, file.Detach(), u"&File");
    bar.AppendMenu(MF_POPUP, window.Detach(), u"&Window");
    frame.SetMenu(&bar);
    EXPECT_EQ(frame.GetWindowMenuPopup(), windowPopup);

    MdiChildWindow child;
    ASSERT_TRUE(child.CreateChild(frame, u"Sample", {0, 0, 200, 100}));
    ASSERT_TRUE(test::OpenMenu(frame, 1));
    EXPECT_EQ(ItemCount(windowPopup), 1);

    frame.SetWindowMenu(filePopup);
    EXPECT_EQ(frame.GetWindowMenuPopup(), filePopup);
    ASSERT_TRUE(test::OpenMenu(frame, 0));
    EXPECT_EQ(ItemCount(filePopup), 3);  // its item, the separator, "&1 Sample"
    frame.SetMenu(nullptr);
    bar.DestroyMenu();
}

// Scroll bars asked of the frame go to its client area.
TEST_F(MdiTest, ScrollBarStylesMoveToTheClientArea) {
    MdiFrameWindow plain;
    ASSERT_TRUE(plain.CreateFrame(u"Plain", {0, 0, 400, 300}));
    EXPECT_EQ(plain.GetClientStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);

    MdiFrameWindow scrolling;
    ASSERT_TRUE(scrolling.Create(WindowKind::MdiFrame, u"Scrolling", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                                 {0, 0, 400, 300}, nullptr, 0));
    EXPECT_EQ(scrolling.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(scrolling.GetClientStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
}

// The empty client area: the picture stretched over all of it, or the dark shadow colour
// without one; the centre picture at its own size in the middle, blended with constant alpha,
// and still in the middle after the frame was resized.
TEST_F(MdiTest, ClientBackgroundIsStretchedWithAFaintCentrePicture) {
    constexpr unsigned long kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0);
    MdiFrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    frame.ShowWindow(SW_SHOW);
    test::ProcessPending();

    EXPECT_FALSE(frame.SetClientBackgroundPicture((folder_ / "missing.png").string()));
    Rect client = frame.GetClientRect();
    const unsigned long shadow = test::GrabPixel(frame.GetHandle(), 5, 5);
    EXPECT_EQ(test::GrabPixel(frame.GetHandle(), client.right - 5, client.bottom - 5), shadow);
    EXPECT_EQ(shadow & 0xFF, (shadow >> 8) & 0xFF) << std::hex << shadow;  // a grey
    EXPECT_LT(shadow & 0xFF, 0x80u) << std::hex << shadow;  // and a dark one

    ASSERT_TRUE(frame.SetClientBackgroundPicture(Picture("Bkgnd.png", 4, 4, kRed)));
    ASSERT_TRUE(frame.SetClientCentrePicture(Picture("centre.png", 20, 20, kGreen), 37));
    // A file that holds no picture is no picture.
    const std::string text = (folder_ / "centre.emf").string();
    std::ofstream(text) << "no picture";
    EXPECT_FALSE(MdiFrameWindow().SetClientCentrePicture(text, 37));

    const unsigned long blended = Rgb(255 - 37, 37, 0);  // 255·(1 − 37/255), 255·37/255
    for (Rect size : {Rect{0, 0, 400, 300}, Rect{0, 0, 520, 360}}) {
        frame.MoveWindow(size);
        test::ProcessPending();
        client = frame.GetClientRect();
        const int cx = client.Width() / 2, cy = client.Height() / 2;
        EXPECT_EQ(test::GrabPixel(frame.GetHandle(), 1, 1), kRed);
        EXPECT_EQ(test::GrabPixel(frame.GetHandle(), client.right - 2, client.bottom - 2), kRed);
        EXPECT_TRUE(Near(test::GrabPixel(frame.GetHandle(), cx, cy), blended)) << std::hex << test::GrabPixel(frame.GetHandle(), cx, cy);
        EXPECT_TRUE(Near(test::GrabPixel(frame.GetHandle(), cx - 10, cy - 10), blended));
        EXPECT_EQ(test::GrabPixel(frame.GetHandle(), cx - 12, cy), kRed);
        EXPECT_EQ(test::GrabPixel(frame.GetHandle(), cx + 11, cy), kRed);
    }
}
