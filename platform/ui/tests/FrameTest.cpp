/*
 * Drives frame windows, MDI children, menus, status bars and the wait cursor through simulated
 * input and checks the messages that come out. Small window subclasses override WindowProc to log
 * chosen messages and then mostly hand them to their base class, so the normal behaviour still
 * runs. Logs are cleared after the windows are set up, because creation, showing and focusing send
 * messages of their own. What remains is compared as a whole, which checks the order of the
 * messages as well as their content.
 */
#include "UiFixture.h"

#include "platform/ui/FrameWindow.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <vector>

using namespace ui;

namespace {

// One WM_MDIACTIVATE as a child saw it. The defaulted comparison lets whole logs be checked with a
// single EXPECT_EQ.
struct Activation {
    HWND receiver, losing, getting;
    friend bool operator==(const Activation&, const Activation&) = default;
};

class Child : public MdiChildWindow {
public:
    // May stay null, in which case nothing is logged. The children of a test share one vector, so
    // the order between windows is kept.
    std::vector<Activation>* log = nullptr;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        // The message carries the child losing the activation in wParam and the one getting it in
        // lParam.
        if (msg == WM_MDIACTIVATE && log) log->push_back({GetHandle(), static_cast<HWND>(wParam), static_cast<HWND>(lParam)});
        return MdiChildWindow::WindowProc(msg, wParam, lParam);
    }
};

// Records commands and sizes before the base class handles them, so an entry appears even when the
// base class acts on the message itself.
class CommandFrame : public MdiFrameWindow {
public:
    std::vector<std::pair<unsigned, unsigned>> commands;  // id, code
    std::vector<Size> sizes;
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_COMMAND) commands.emplace_back(LoWord(wParam), HiWord(wParam));
        // WM_SIZE packs the client width into the low word of lParam and the height into the high
        // word.
        if (msg == WM_SIZE) sizes.push_back({static_cast<int>(LoWord(static_cast<WParam>(lParam))), static_cast<int>(HiWord(static_cast<WParam>(lParam)))});
        return MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

} // namespace

TEST_F(UiTest, MdiChildrenActivateCascadeTileAndAppearInTheWindowList) {
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 800, 600}));
    Menu bar, window;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(window.CreatePopupMenu());
    window.AppendMenu(MF_STRING, 100, u"&Cascade");
    window.AppendMenu(MF_STRING, 101, u"&Tile");
    // The handle has to be read before Detach, which leaves the Menu object empty while the popup
    // lives on inside the bar.
    HMENU windowPopup = window.GetHandle();
    bar.AppendMenu(MF_POPUP, window.Detach(), u"&Window");
    frame.SetMenu(&bar);
    frame.SetWindowMenu(windowPopup);
    frame.ShowWindow(SW_SHOW);

    std::vector<Activation> log;
    Child a, b, c;
    for (auto [child, title] : std::initializer_list<std::pair<Child*, const char16_t*>>{{&a, u"Sample A"}, {&b, u"Sample B"}, {&c, u"Sample C"}}) {
        child->log = &log;
        ASSERT_TRUE(child->CreateChild(frame, title, {0, 0, 300, 200}));
    }
    test::ProcessPending();
    // The children are listed in the order they were created, whichever of them is active.
    EXPECT_EQ(frame.GetMdiChildren(), (std::vector<HWND>{a.GetHandle(), b.GetHandle(), c.GetHandle()}));

    frame.MDIActivate(a.GetHandle());
    // Drops what creation and the first activation logged, so that just the change from the first
    // child to the second is left.
    log.clear();
    frame.MDIActivate(b.GetHandle());
    EXPECT_EQ(frame.MDIGetActive(), b.GetHandle());
    // Both children are told, the losing one first, and both messages name the same pair.
    const std::vector<Activation> expected = {
        {a.GetHandle(), a.GetHandle(), b.GetHandle()},
        {b.GetHandle(), a.GetHandle(), b.GetHandle()},
    };
    EXPECT_EQ(log, expected);

    // The window list: choosing its third entry activates the third child.
    EXPECT_TRUE(test::ChooseMenuItem(frame, kFirstMdiChildCommand + 2));
    EXPECT_EQ(frame.MDIGetActive(), c.GetHandle());
    // Written again each time the popup opens.
    ASSERT_TRUE(test::OpenMenu(frame, 0));
    // The second child was active before the third was chosen, so its check mark must have gone
    // when the list was rewritten.
    EXPECT_EQ(GetMenuState(windowPopup, kFirstMdiChildCommand + 1, MF_BYCOMMAND) & static_cast<int>(MF_CHECKED), 0);
    // No Menu object holds the popup since it was detached, so the lookup by handle finds none.
    EXPECT_EQ(Menu::FromHandle(windowPopup), nullptr);
    // The list holds the titles behind their numbers.
    Menu view;
    ASSERT_TRUE(view.Attach(windowPopup));
    EXPECT_EQ(view.GetMenuString(kFirstMdiChildCommand, MF_BYCOMMAND), u"&1 Sample A");
    EXPECT_EQ(view.GetMenuState(kFirstMdiChildCommand + 2, MF_BYCOMMAND) & static_cast<int>(MF_CHECKED), static_cast<int>(MF_CHECKED));
    // The popup belongs to the menu bar; view borrowed it and must let go before it goes out of
    // scope.
    view.Detach();

    frame.MDICascade();
    EXPECT_NE(a.GetWindowRect().left, b.GetWindowRect().left);
    frame.MDITile();
    Rect ra = a.GetWindowRect(), rb = b.GetWindowRect();
    // Two rectangles are apart if one ends at or before the start of the other in either
    // direction. Shared edges are allowed, since right and bottom lie just outside a rectangle.
    EXPECT_TRUE(ra.right <= rb.left || rb.right <= ra.left || ra.bottom <= rb.top || rb.bottom <= ra.top);

    b.ShowWindow(SW_MINIMIZE);
    WindowPlacement p;
    ASSERT_TRUE(b.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, SW_SHOWMINIMIZED);
    b.ShowWindow(SW_RESTORE);
    ASSERT_TRUE(b.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, SW_SHOWNORMAL);

    // Closing a child takes it out of the list.
    b.SendMessage(WM_CLOSE);
    EXPECT_FALSE(b.Exists());
    // The remaining children keep their order when one between them goes.
    EXPECT_EQ(frame.GetMdiChildren(), (std::vector<HWND>{a.GetHandle(), c.GetHandle()}));
    bar.DestroyMenu();
}

TEST_F(UiTest, AcceleratorsAndContextMenusSendCommands) {
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    frame.ShowWindow(SW_SHOW);
    frame.SetFocus();
    // The key is given as text. An empty text names no key and is refused.
    ASSERT_TRUE(AddAccelerator(frame, u"Ctrl+N", 57600));
    EXPECT_FALSE(AddAccelerator(frame, u"", 1));
    test::PressKey('N', test::kCtrl);
    test::PressKey('M', test::kCtrl);  // no accelerator
    // The high word of wParam tells the source: 1 for an accelerator and 0 for a menu item. Ctrl+M
    // adds no entry.
    EXPECT_EQ(frame.commands, (std::vector<std::pair<unsigned, unsigned>>{{57600, 1}}));

    Menu context;
    ASSERT_TRUE(context.CreatePopupMenu());
    context.AppendMenu(MF_STRING, 200, u"&Copy");
    context.AppendMenu(MF_SEPARATOR, 0, u"");
    context.AppendMenu(MF_STRING | MF_GRAYED, 201, u"&Paste");
    ASSERT_TRUE(context.TrackPopupMenu({20, 20}, &frame));
    // A grayed item cannot be chosen. The final count of two commands confirms that this attempt
    // sent nothing.
    EXPECT_FALSE(test::ChoosePopupItem(frame, context.GetHandle(), 201));
    ASSERT_TRUE(context.TrackPopupMenu({20, 20}, &frame));
    EXPECT_TRUE(test::ChoosePopupItem(frame, context.GetHandle(), 200));
    EXPECT_EQ(frame.commands.back(), (std::pair<unsigned, unsigned>{200, 0}));
    EXPECT_EQ(frame.commands.size(), 2u);
}

TEST_F(UiTest, MenuItemsAreInsertedDeletedEnabledAndChecked) {
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    // A popup entry has no command of its own and answers with all bits set.
    EXPECT_EQ(menu.GetMenuItemID(0), 0xFFFFFFFFu);  // a popup
    HMENU file = menu.GetSubMenu(0);
    EXPECT_EQ(GetMenuState(file, 57601, MF_BYCOMMAND), 0);
    // EnableMenuItem returns the state before the call: 0 for an enabled item at first, then
    // MF_GRAYED when it is enabled again.
    EXPECT_EQ(menu.EnableMenuItem(57601, MF_GRAYED), 0);
    EXPECT_EQ(menu.EnableMenuItem(57601, MF_ENABLED), static_cast<int>(MF_GRAYED));
    // Found in nested popups by command.
    EXPECT_EQ(menu.CheckMenuItem(32801, MF_BYCOMMAND), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(32802, MF_BYCOMMAND), static_cast<int>(MF_GRAYED));
    // A command that no item carries gives -1, which stays distinct from 0 for an enabled,
    // unchecked item.
    EXPECT_EQ(menu.EnableMenuItem(4711, MF_GRAYED), -1);

    // The item named by the first argument is found inside the nested popup, and the new one goes
    // in front of it: 57602 takes position 1 and 57601 moves to 2.
    ASSERT_TRUE(menu.InsertMenu(57601, MF_BYCOMMAND, 57602, u"&Save"));
    Menu view;
    ASSERT_TRUE(view.Attach(file));
    EXPECT_EQ(view.GetMenuItemID(1), 57602u);
    EXPECT_EQ(view.GetMenuItemID(2), 57601u);
    EXPECT_TRUE(menu.DeleteMenu(57602, MF_BYCOMMAND));
    // The item is already gone, so a second deletion reports failure and leaves the others in
    // place.
    EXPECT_FALSE(menu.DeleteMenu(57602, MF_BYCOMMAND));
    EXPECT_EQ(view.GetMenuItemID(1), 57601u);
    EXPECT_EQ(view.GetMenuString(3, MF_BYPOSITION), u"E&xit");
    view.Detach();
    EXPECT_FALSE(menu.LoadMenu(res::IDR_UI_TEST_MENU));  // already holds a menu
    Menu missing;
    // An identifier without a menu resource makes loading fail.
    EXPECT_FALSE(missing.LoadMenu(4000000000u));
}

TEST_F(UiTest, StatusBarsShowPartsOrOneSimplePart) {
    FrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    frame.SetStatusText(u"Ready");
    EXPECT_EQ(frame.GetStatusText(), u"Ready");

    Window bar;
    ASSERT_TRUE(bar.Create(WindowKind::StatusBar, u"", WS_CHILD | WS_VISIBLE, {0, 270, 400, 300}, &frame, 0));
    // Right edges of the parts: the first ends at 100 and -1 lets the second run to the end of the
    // bar.
    int edges[] = {100, -1};
    bar.SendMessage(SB_SETPARTS, 2, reinterpret_cast<LParam>(edges));
    bar.SendMessage(SB_SETTEXT, 1, reinterpret_cast<LParam>(u"second"));
    // From here the bar shows one text across its whole width. The part texts are kept behind it
    // and come back when the mode ends.
    bar.SendMessage(SB_SIMPLE, 1);
    bar.SendMessage(SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LParam>(u"Field message"));
    char16_t buffer[32] = {};
    // Part 0 was never given a text, but in simple mode the length is that of the simple text:
    // "Field message" has 13 characters.
    EXPECT_EQ(bar.SendMessage(SB_GETTEXTLENGTH, 0), 13);
    bar.SendMessage(SB_GETTEXT, SB_SIMPLEID, reinterpret_cast<LParam>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"Field message");
    EXPECT_EQ(bar.SendMessage(SB_ISSIMPLE), 1);
    bar.SendMessage(SB_SIMPLE, 0);
    bar.SendMessage(SB_GETTEXT, 1, reinterpret_cast<LParam>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"second");
    // Just parts 0 and 1 exist, so setting part 5 is refused with 0.
    EXPECT_EQ(bar.SendMessage(SB_SETTEXT, 5, reinterpret_cast<LParam>(u"x")), 0);
}

TEST_F(UiTest, ResizingAFrameReportsItsClientSize) {
    CommandFrame frame;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    frame.ShowWindow(SW_SHOW);
    test::ProcessPending();
    // Creating and showing the frame report sizes too; they must not satisfy the check below.
    frame.sizes.clear();
    frame.MoveWindow({10, 10, 510, 410});
    test::ProcessPending();
    ASSERT_FALSE(frame.sizes.empty());
    Rect client = frame.GetClientRect();
    // The reported size is that of the client area, while the window itself is 510 - 10 = 500
    // wide.
    EXPECT_EQ(frame.sizes.back(), (Size{client.Width(), client.Height()}));
    EXPECT_EQ(frame.GetWindowRect().Width(), 500);
}

// Fields commit when they lose the focus; a menu opening must look like a focus loss to them,
// before any update handler runs.
TEST_F(UiTest, OpeningAMenuCommitsTheFocusedFieldFirst) {
    std::vector<Msg> log;
    struct Frame : FrameWindow {
        // Has no initial value, so it is set below before the window exists and can receive a
        // message to log.
        std::vector<Msg>* log;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_INITMENU || msg == WM_INITMENUPOPUP) log->push_back(msg);
            return FrameWindow::WindowProc(msg, w, l);
        }
    } frame;
    frame.log = &log;
    struct Field : Window {
        std::vector<Msg>* log;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_KILLFOCUS || msg == WM_SETFOCUS) log->push_back(msg);
            return Window::WindowProc(msg, w, l);
        }
    } field;
    field.log = &log;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    frame.SetMenu(&menu);
    frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(field.Create(WindowKind::Edit, u"12", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 110, 30}, &frame, 1000));
    field.SetFocus();
    // Forgets the WM_SETFOCUS that giving the field the focus has just caused.
    log.clear();
    ASSERT_TRUE(test::OpenMenu(frame, 0));
    // The field loses the focus before the menu messages, so a value it commits is in place when
    // menu items are updated. The closing WM_SETFOCUS shows that the focus returns once the menu
    // session is over.
    EXPECT_EQ(log, (std::vector<Msg>{WM_KILLFOCUS, WM_INITMENU, WM_INITMENUPOPUP, WM_SETFOCUS}));
    menu.DestroyMenu();
}

TEST_F(UiTest, WaitCursorNests) {
    // The application object is one shared instance, so the calls must leave its cursor count at
    // zero for later tests.
    auto& app = Application::Instance();
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    app.EndWaitCursor();
    // Two begins and one end leave a count of one, so the cursor still shows.
    EXPECT_TRUE(app.IsWaitCursorShown());
    app.EndWaitCursor();
    EXPECT_FALSE(app.IsWaitCursorShown());
    app.EndWaitCursor();  // one too many does not underflow
    app.BeginWaitCursor();
    // Had the extra end taken the count to -1, this begin would reach just 0 and the cursor would
    // stay hidden.
    EXPECT_TRUE(app.IsWaitCursorShown());
    app.EndWaitCursor();
    EXPECT_FALSE(app.IsWaitCursorShown());
}

// A menu session's end reaches the owner as WM_MENUSELECT with flags 0xFFFF and no menu, after
// the update messages and before the focus comes back to the field.
TEST_F(UiTest, ClosingAMenuTellsItsOwner) {
    struct Logged {
        Msg msg;
        WParam wParam;
        LParam lParam;
        bool operator==(const Logged&) const = default;
    };
    std::vector<Logged> log;
    struct Frame : FrameWindow {
        std::vector<Logged>* log;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            // The wParam of WM_INITMENU is a menu handle, which differs from run to run, so 0 is
            // logged in its place. That of WM_MENUSELECT is kept because its flags are what the
            // test checks.
            if (msg == WM_INITMENU || msg == WM_MENUSELECT) log->push_back({msg, msg == WM_MENUSELECT ? w : 0, l});
            return FrameWindow::WindowProc(msg, w, l);
        }
    } frame;
    frame.log = &log;
    struct Field : Window {
        std::vector<Logged>* log;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_SETFOCUS) log->push_back({msg, 0, 0});
            return Window::WindowProc(msg, w, l);
        }
    } field;
    field.log = &log;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    frame.SetMenu(&menu);
    frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(field.Create(WindowKind::Edit, u"12", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 110, 30}, &frame, 1000));
    field.SetFocus();
    log.clear();
    ASSERT_TRUE(test::OpenMenu(frame, 0));
    // MakeWParam(0, 0xFFFF) puts item 0 in the low word and the flags in the high word; the zero
    // lParam is the missing menu.
    const std::vector<Logged> expected{{WM_INITMENU, 0, 0}, {WM_MENUSELECT, MakeWParam(0, 0xFFFF), 0}, {WM_SETFOCUS, 0, 0}};
    EXPECT_EQ(log, expected);
    menu.DestroyMenu();
}

// F1 asks the focused window for help; what it leaves to DefWindowProc goes up to its parent.
TEST_F(UiTest, F1SendsHelpToTheFocusedWindowAndUpToItsParent) {
    // Keeps the window that received the request apart from the window it is about, since the two
    // differ once the request has gone up to the parent.
    struct Asked {
        HWND at;
        HWND window;
        int controlId;
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    struct Frame : FrameWindow {
        std::vector<Asked>* asked;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_HELP) {
                const auto* info = reinterpret_cast<const HelpInfo*>(l);
                asked->push_back({GetHandle(), info->window, info->controlId});
                // Answers without calling the base class, so the request ends at the frame.
                return 1;
            }
            return FrameWindow::WindowProc(msg, w, l);
        }
    } frame;
    frame.asked = &asked;
    struct Field : Window {
        std::vector<Asked>* asked;
        bool takes = false;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_HELP) {
                const auto* info = reinterpret_cast<const HelpInfo*>(l);
                asked->push_back({GetHandle(), info->window, info->controlId});
                // Otherwise the message falls through to the base class, whose default handling
                // passes it to the parent.
                if (takes) return 1;
            }
            return Window::WindowProc(msg, w, l);
        }
    } field;
    field.asked = &asked;
    ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 400, 300}));
    frame.ShowWindow(SW_SHOW);
    ASSERT_TRUE(field.Create(WindowKind::Edit, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 110, 30}, &frame, 1000));
    const HWND f = frame.GetHandle(), e = field.GetHandle();
    struct Case {
        bool fieldTakes;
        unsigned modifiers;
        std::vector<Asked> expected;
    } cases[] = {
        {false, 0, {{e, e, 1000}, {f, e, 1000}}},
        {true, 0, {{e, e, 1000}}},
        {false, test::kShift, {}},  // Shift+F1 is no help request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field takes " << c.fieldTakes << ", modifiers " << c.modifiers);
        field.takes = c.fieldTakes;
        // The focus is set again for each case because F1 goes to the focused window.
        field.SetFocus();
        asked.clear();
        test::PressKey(VK_F1, c.modifiers);
        test::ProcessPending();
        EXPECT_EQ(asked, c.expected);
    }
}
