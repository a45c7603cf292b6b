// What the program's document windows need of the layer: forms from templates inside other
// windows, dialog keys outside dialogs, sibling order, the keyboard menu, the mouse wheel, erase
// and activation messages, and MDI children with their status bars.
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/FormView.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ui;

namespace {

// A window that records the messages it is interested in.
class LayerRecorder : public Window {
public:
    // The three vectors grow together, so one index gives a message and its two parameters.
    std::vector<Msg> seen;
    std::vector<WParam> wParams;
    std::vector<LParam> lParams;
    // Counts the Tab presses that PreTranslateMessage swallowed.
    int filtered = 0;
    bool takeTabs = false;
    // Tests set these just before the action they check, which keeps the traffic of window
    // creation out of the vectors.
    Msg watch1 = 0, watch2 = 0;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == watch1 || msg == watch2) {
            seen.push_back(msg);
            wParams.push_back(wParam);
            lParams.push_back(lParam);
        }
        return Window::WindowProc(msg, wParam, lParam);
    }
    // Returning true ends the key's handling, so a swallowed Tab moves no focus; false lets
    // navigation go on.
    bool PreTranslateMessage(Msg msg, WParam wParam, LParam) override {
        if (msg == WM_KEYDOWN && wParam == VK_TAB && takeTabs) {
            ++filtered;
            return true;
        }
        return false;
    }
};

// Counts menus about to open and, when given a log, notes its own destruction there.
class RecordingMdiFrame : public MdiFrameWindow {
public:
    // The log has to outlive the window, since WM_DESTROY writes through this pointer; left null,
    // nothing is noted.
    std::vector<std::string>* log = nullptr;
    int initMenus = 0;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_DESTROY && log) log->push_back("frame");
        if (msg == WM_INITMENUPOPUP) ++initMenus;
        return MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

// Children and their frame can share one log, so the order of its entries is the order in which
// the windows were destroyed.
class RecordingChild : public MdiChildWindow {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    // One entry per title bar change: 1 when it becomes active, 0 when it becomes inactive.
    std::vector<WParam> ncActivate;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_DESTROY && log) log->push_back(name);
        if (msg == WM_NCACTIVATE) ncActivate.push_back(wParam);
        return MdiChildWindow::WindowProc(msg, wParam, lParam);
    }
};

class ViewLayerTest : public UiTest {
protected:
    // Gives every test a visible frame with a 600 by 400 host inside it. A failed assertion here
    // keeps the test body from running on half-made windows.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(frame_.CreateFrame(u"Views", {0, 0, 800, 600}));
        frame_.ShowWindow(SW_SHOW);
        ASSERT_TRUE(host_.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 600, 400}, &frame_, 0));
        test::ProcessPending();
    }
    // Declared before the host, so the host, its child window, is destroyed first.
    RecordingMdiFrame frame_;
    LayerRecorder host_;
};

TEST_F(ViewLayerTest, TemplateFormLivesInsideItsParentAndScrolls) {
    FormView form;
    // The rectangle holds edges, not a size: 10 to 210 and 10 to 110 make the 200 by 100 client
    // area expected below.
    ASSERT_TRUE(form.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {10, 10, 210, 110}, 77, WS_VISIBLE));
    test::ProcessPending();
    EXPECT_EQ(form.GetParent(), &host_);
    EXPECT_EQ(form.GetDlgCtrlID(), 77);
    ASSERT_NE(form.GetDlgItemHandle(1001), 0u);
    // The controls belong to the form itself, not to the host around it.
    EXPECT_EQ(FromHandle(form.GetDlgItemHandle(1001))->GetParent(), &form);
    EXPECT_EQ(form.GetClientRect(), (Rect{0, 0, 200, 100}));

    Size full;
    ASSERT_TRUE(FormView::GetTemplatePixelSize(res::IDD_UI_CONTROL_GALLERY, full));
    form.SetScrollSizes(full);
    test::ProcessPending();
    form.ScrollToPosition({0, 40});
    EXPECT_EQ(form.GetScrollPosition().y, 40);
    EXPECT_LT(form.GetClientRect().Height(), 100);  // a bar took its room
    // Without a scroll size there is nothing to scroll to.
    form.SetScrollSizes({10, 10});
    test::ProcessPending();
    EXPECT_EQ(form.GetScrollPosition(), (Point{0, 0}));
    EXPECT_EQ(form.GetClientRect(), (Rect{0, 0, 200, 100}));
    // An empty rectangle takes the template's size.
    FormView whole;
    ASSERT_TRUE(whole.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {}, 78, WS_VISIBLE));
    EXPECT_EQ(whole.GetClientRect(), (Rect{0, 0, full.cx, full.cy}));
    FormView missing;
    // No form is expected for this id: creation reports failure instead of leaving an empty
    // window.
    EXPECT_FALSE(missing.CreateForm(4242, &host_, {}, 79, WS_VISIBLE));
}

TEST_F(ViewLayerTest, TabAndMnemonicsWorkAmongControlsOutsideDialogs) {
    FormView form;
    ASSERT_TRUE(form.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {}, 77, WS_VISIBLE));
    test::ProcessPending();
    test::Focus(form.GetDlgItemHandle(1001));
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), form.GetDlgItemHandle(1002));
    // The second argument holds Shift down, so the focus goes backwards.
    test::PressKey(VK_TAB, true);
    EXPECT_EQ(GetFocus(), form.GetDlgItemHandle(1001));
    test::PressKey(VK_TAB, true);  // wraps around to the last tab stop
    EXPECT_EQ(GetFocus(), form.GetDlgItemHandle(2));
    test::PressKey('P', test::kAlt);  // "&Ports:" labels the list box
    EXPECT_EQ(GetFocus(), form.GetDlgItemHandle(1009));

    // The filters are asked from the focused window up: the form takes its Tab first; a
    // window's own filter sees the keys of its controls before their navigation.
    host_.takeTabs = true;
    // The focus is still on the form's list box, so the form handles this Tab and the host's
    // filter is never asked.
    test::PressKey(VK_TAB);
    EXPECT_EQ(host_.filtered, 0);
    Window button;
    // This button is the host's direct child, with no form between them to take the Tab first.
    ASSERT_TRUE(button.Create(WindowKind::PushButton, u"B", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 300, 40, 320}, &host_, 9));
    test::Focus(button.GetHandle());
    test::PressKey(VK_TAB);
    EXPECT_EQ(host_.filtered, 1);
    // The filter swallowed the key, so the focus has not moved.
    EXPECT_EQ(GetFocus(), button.GetHandle());
}

// Creation order is a, b, last, first; the calls below must turn it into first, a, b, last, and
// Tab must then follow that new order.
TEST_F(ViewLayerTest, SiblingOrderFollowsSetWindowPosAndZeroSizeStopsAreReachable) {
    Window a, b, last, first;
    ASSERT_TRUE(a.Create(WindowKind::PushButton, u"A", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 40, 20}, &host_, 1));
    ASSERT_TRUE(b.Create(WindowKind::PushButton, u"B", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {50, 0, 90, 20}, &host_, 2));
    // The empty rectangle gives this window and the next no area, yet both remain tab stops.
    ASSERT_TRUE(last.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, &host_, 3));
    ASSERT_TRUE(first.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {}, &host_, 4));
    SetWindowPos(last.GetHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(first.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // SWP_NOZORDER makes the call ignore HWND_TOP, so a stays behind first.
    SetWindowPos(a.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    test::ProcessPending();
    EXPECT_EQ(host_.GetChildren(), (std::vector<HWND>{first.GetHandle(), a.GetHandle(), b.GetHandle(), last.GetHandle()}));
    test::Focus(b.GetHandle());
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), last.GetHandle());
    // The last window in the order is followed by the first one, so Tab wraps around.
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), first.GetHandle());
}

TEST_F(ViewLayerTest, AnIdSharedByChildrenFindsTheOneFirstInTheSiblingOrder) {
    Window a, b, c, inner;
    ASSERT_TRUE(a.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &host_, 5));
    ASSERT_TRUE(b.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {20, 0, 30, 10}, &host_, 5));
    ASSERT_TRUE(c.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {40, 0, 50, 10}, &host_, 6));
    ASSERT_TRUE(inner.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, &c, 7));
    EXPECT_EQ(host_.GetDlgItemHandle(5), a.GetHandle());
    // Both children have id 5; raising b puts it before a, so the lookup changes although the ids
    // did not.
    SetWindowPos(b.GetHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(host_.GetDlgItemHandle(5), b.GetHandle());
    SetWindowPos(b.GetHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(host_.GetDlgItemHandle(5), a.GetHandle());
    EXPECT_EQ(host_.GetDlgItemHandle(6), c.GetHandle());
    // Only the window's own children: a grandchild's id is not the window's.
    EXPECT_EQ(host_.GetDlgItemHandle(7), 0u);
    EXPECT_EQ(c.GetDlgItemHandle(7), inner.GetHandle());
    a.DestroyWindow();
    // With a gone, b is found even though it stands at the bottom of the order.
    EXPECT_EQ(host_.GetDlgItemHandle(5), b.GetHandle());
}

TEST_F(ViewLayerTest, AltLetterNobodyTakesOpensTheMenuThroughTheKeyboardMenuCommand) {
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    frame_.SetMenu(&menu);
    // Watching WM_SYSCHAR as well proves that the character itself does not reach the host: the
    // one message recorded below is the menu command.
    host_.watch1 = WM_SYSCHAR;
    host_.watch2 = WM_SYSCOMMAND;
    Window edit;
    ASSERT_TRUE(edit.Create(WindowKind::Edit, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 80, 20}, &host_, 5));
    test::Focus(edit.GetHandle());
    test::PressKey('E', test::kAlt);  // "&Edit"
    ASSERT_EQ(host_.seen.size(), 1u);  // the edit's keyboard menu climbed through the host
    EXPECT_EQ(host_.seen[0], WM_SYSCOMMAND);
    EXPECT_EQ(host_.wParams[0], SC_KEYMENU);
    // The command went on from the host to the frame, which opened one menu.
    EXPECT_EQ(frame_.initMenus, 1);
    test::ProcessPending();
    // The frame is a fixture member and outlives the local menu, so it has to let go of it first.
    frame_.SetMenu(nullptr);
}

// The letter E belongs both to the button and to the menu bar; the button must be clicked and no
// menu may open.
TEST_F(ViewLayerTest, AControlsMnemonicComesBeforeTheMenuBarsLetter) {
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    frame_.SetMenu(&menu);
    host_.watch1 = WM_COMMAND;
    Window edit, erase;
    ASSERT_TRUE(edit.Create(WindowKind::Edit, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 80, 20}, &host_, 5));
    ASSERT_TRUE(erase.Create(WindowKind::PushButton, u"&Erase", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 30, 80, 50}, &host_, 6));
    test::Focus(edit.GetHandle());
    test::PressKey('E', test::kAlt);  // "&Edit" is also the menu bar's
    // Counts one exact value because the host may record other commands too, such as the edit's
    // own notifications.
    EXPECT_EQ(std::count(host_.wParams.begin(), host_.wParams.end(), MakeWParam(6, BN_CLICKED)), 1);
    EXPECT_EQ(frame_.initMenus, 0);
    frame_.SetMenu(nullptr);
}

TEST_F(ViewLayerTest, WheelClimbsToParentsAndEraseComesBeforePaint) {
    class Eraser : public Window {
    public:
        LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
            if (msg == WM_ERASEBKGND) {
                // In this layer the message's wParam is a pointer to a DC object. Returning 1 says
                // the background is done.
                reinterpret_cast<DC*>(wParam)->FillSolidRect(GetClientRect(), 0x00FF00);
                return 1;
            }
            return Window::WindowProc(msg, wParam, lParam);
        }
    } eraser;
    ASSERT_TRUE(eraser.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, &host_, 6));
    test::ProcessPending();
    // The centre of the 50 by 50 window still shows the erase colour, so the paint that followed
    // did not cover it.
    EXPECT_EQ(test::GrabPixel(eraser.GetHandle(), 25, 25), 0x00FF00ul);

    // The mouse over a window: moves in its client coordinates; the wheel climbs to the parent.
    LayerRecorder moved;
    moved.watch1 = WM_MOUSEMOVE;
    ASSERT_TRUE(moved.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {100, 100, 200, 200}, &host_, 7));
    test::MoveMouse(moved.GetHandle(), 12, 34);
    ASSERT_EQ(moved.seen.size(), 1u);
    EXPECT_EQ(moved.lParams[0], MakeLParam(12, 34));
    host_.watch1 = WM_MOUSEWHEEL;
    // One notch towards the user. The eraser leaves the message to its base class, which passes it
    // up to the host.
    test::TurnWheel(eraser.GetHandle(), 5, 5, -120);
    ASSERT_EQ(host_.seen.size(), 1u);
    // The amount is signed but packed in a 16-bit word: -120 is stored as 65416, and the cast to
    // short brings it back.
    EXPECT_EQ(static_cast<short>(HiWord(host_.wParams[0])), -120);
    // A form with something to scroll takes the wheel itself.
    FormView form;
    ASSERT_TRUE(form.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {300, 0, 500, 100}, 77, WS_VISIBLE));
    Size full;
    ASSERT_TRUE(FormView::GetTemplatePixelSize(res::IDD_UI_CONTROL_GALLERY, full));
    form.SetScrollSizes(full);
    test::ProcessPending();
    test::TurnWheel(form.GetHandle(), 10, 10, -120);
    EXPECT_GT(form.GetScrollPosition().y, 0);
    // Still the one message from the eraser: the form used its wheel turn and did not pass it up.
    EXPECT_EQ(host_.seen.size(), 1u);
}

// A form that fits its scroll size has no bars; made smaller than it, the form scrolls, tells
// its viewport and keeps the focus where it was.
TEST_F(ViewLayerTest, FormShrunkBelowItsScrollSizeScrollsAndKeepsTheFocus) {
    // Records each WM_SIZE, whose lParam packs the client width and height, so a test can see
    // every size the form was told.
    class SizedForm : public FormView {
    public:
        std::vector<LParam> sizes;
        LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
            if (msg == WM_SIZE) sizes.push_back(lParam);
            return FormView::WindowProc(msg, wParam, lParam);
        }
    };
    SizedForm form;
    Size full;
    ASSERT_TRUE(FormView::GetTemplatePixelSize(res::IDD_UI_CONTROL_GALLERY, full));
    ASSERT_TRUE(form.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {}, 77, WS_VISIBLE));
    form.SetScrollSizes(full);
    test::ProcessPending();
    EXPECT_EQ(form.GetClientRect(), (Rect{0, 0, full.cx, full.cy}));
    ASSERT_FALSE(form.sizes.empty());
    EXPECT_EQ(form.sizes.back(), MakeLParam(full.cx, full.cy));
    form.ScrollToPosition({0, 40});
    // The content fits exactly, so the request to scroll down 40 has no effect.
    EXPECT_EQ(form.GetScrollPosition(), (Point{0, 0}));

    const HWND edit = form.GetDlgItemHandle(1001);
    FromHandle(edit)->SetFocus();
    test::ProcessPending();
    ASSERT_EQ(GetFocus(), edit);
    // Forgets the sizes from creation, so that front() below is the first message of the coming
    // resize.
    form.sizes.clear();
    form.MoveWindow({0, 0, 200, 100});
    test::ProcessPending();
    EXPECT_EQ(GetFocus(), edit);
    const Rect viewport = form.GetClientRect();
    EXPECT_LT(viewport.Height(), 100);  // a bar took its room
    ASSERT_FALSE(form.sizes.empty());
    // The form first hears the full 200 by 100, then the smaller area left once the bars have
    // taken their room. Code that lays out by WM_SIZE has to follow the last one.
    EXPECT_EQ(form.sizes.front(), MakeLParam(200, 100));
    EXPECT_EQ(form.sizes.back(), MakeLParam(viewport.Width(), viewport.Height()));
    form.ScrollToPosition({0, 40});
    EXPECT_EQ(form.GetScrollPosition().y, 40);
    // Large again: nothing left to scroll.
    form.MoveWindow({0, 0, full.cx, full.cy});
    test::ProcessPending();
    // The earlier offset of 40 must not survive the growth, or the content would stay shifted with
    // no bar to bring it back.
    EXPECT_EQ(form.GetScrollPosition(), (Point{0, 0}));
    EXPECT_EQ(form.GetClientRect(), (Rect{0, 0, full.cx, full.cy}));

    // A hidden page made smaller than its content scrolls once shown, and says so.
    SizedForm page;
    ASSERT_TRUE(page.CreateForm(res::IDD_UI_CONTROL_GALLERY, &host_, {}, 78, WS_VISIBLE));
    page.ShowWindow(SW_HIDE);
    test::ProcessPending();
    page.sizes.clear();
    page.MoveWindow({0, 0, 150, 80});
    // Both the size and the scroll size change while the page is hidden; the bars are checked
    // after it is shown.
    page.SetScrollSizes(full);
    page.ShowWindow(SW_SHOW);
    test::ProcessPending();
    const Rect shown = page.GetClientRect();
    EXPECT_LT(shown.Width(), 150);
    ASSERT_FALSE(page.sizes.empty());
    EXPECT_EQ(page.sizes.back(), MakeLParam(shown.Width(), shown.Height()));
    // At 150 by 80 the page is smaller than its content both ways, so it can scroll across as well
    // as down.
    page.ScrollToPosition({20, 40});
    EXPECT_EQ(page.GetScrollPosition(), (Point{20, 40}));
}

TEST_F(ViewLayerTest, MdiChildrenHaveDefaultPlacesDockedStatusBarsAndCloseBeforeTheirFrame) {
    // Declared outside the block because the windows write to it as they are destroyed, and it is
    // read after they are gone.
    std::vector<std::string> log;
    {
        RecordingMdiFrame mdi;
        mdi.log = &log;
        ASSERT_TRUE(mdi.CreateFrame(u"MDI", {0, 0, 800, 600}));
        mdi.ShowWindow(SW_SHOW);
        RecordingChild one, two;
        one.log = two.log = &log;
        one.name = "one";
        two.name = "two";
        // An empty rectangle asks for a default place; the checks below want a real size and a
        // different place for each child.
        ASSERT_TRUE(one.CreateChild(mdi, u"One", {}));
        ASSERT_TRUE(two.CreateChild(mdi, u"Two", {}));
        test::ProcessPending();
        EXPECT_FALSE(one.GetWindowRect().IsEmpty());
        EXPECT_NE(one.GetWindowRect(), two.GetWindowRect());

        Window bar;
        // Created with no size of its own: CCS_BOTTOM docks the bar, which takes its width from
        // the child.
        ASSERT_TRUE(bar.Create(WindowKind::StatusBar, u"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, {}, &one, 0));
        bar.SendMessage(SB_SIMPLE, 1, 0);
        std::u16string text = u"Ready";
        // In simple mode the bar shows a single text, addressed by SB_SIMPLEID instead of a part
        // number.
        bar.SendMessage(SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LParam>(text.c_str()));
        // Resizing the child after the bar exists checks that the bar follows its parent and does
        // not just start in the right place.
        SetWindowPos(one.GetHandle(), HWND_TOP, 0, 0, 400, 300, SWP_NOMOVE);
        test::ProcessPending();
        const Rect client = one.GetClientRect();
        // Handle 0 stands for the screen, so this turns the bar's screen rectangle into the
        // child's client coordinates.
        const Rect placed = MapWindowPoints(0, one.GetHandle(), bar.GetWindowRect());
        EXPECT_EQ(placed.bottom, client.bottom);
        EXPECT_EQ(placed.Width(), client.Width());
        EXPECT_GT(placed.Height(), 0);

        mdi.MDIActivate(one.GetHandle());
        test::ProcessPending();
        ASSERT_FALSE(one.ncActivate.empty());
        EXPECT_EQ(one.ncActivate.back(), 1u);
        ASSERT_FALSE(two.ncActivate.empty());
        // Activating one also tells the other child that it lost its active title. The last entry
        // is compared because creation may have recorded earlier changes.
        EXPECT_EQ(two.ncActivate.back(), 0u);
        // Destroyed explicitly while the child objects still exist, so the order in the log comes
        // from the frame taking its children down and not from C++ destructors.
        mdi.DestroyWindow();
    }
    // Each name appears once, so the destructors at the end of the block destroyed no window a
    // second time.
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "frame"}));
}

} // namespace
