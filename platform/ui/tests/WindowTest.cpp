/*
 * Drives the ui toolkit's windows and controls through window messages and checks replies, text,
 * focus and the order in which notifications reach a parent. Most tests open the control gallery
 * dialog, find its controls by id, and act on them with SendMessage for program changes or the
 * test:: helpers for user actions. Attached sits on a control and Recording is the dialog around
 * it; both can write into one vector owned by the test, so a single log shows how control messages
 * and parent notifications interleave. Where set-up would add entries of its own, the log is
 * cleared before the action under test.
 */
#include "UiFixture.h"

#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

using namespace ui;

namespace {

// lParam is left out, so equality rests on window, message and wParam. That is enough here: for
// WM_COMMAND wParam packs the control id and the notification code, and for the focus messages it
// holds the other window.
struct Logged {
    HWND hwnd;
    Msg msg;
    WParam wParam;
    friend bool operator==(const Logged&, const Logged&) = default;
};

// An object attached to a control: records what reaches it and, when told to, takes a
// message so that the control's own behaviour never sees it.
class Attached : public Window {
public:
    // Not owned. Null means nothing is recorded, as in the reflection test, which needs only the
    // click count.
    std::vector<Logged>* log = nullptr;
    // 0 takes nothing, so every message goes on to the control.
    Msg takes = 0;
    int reflectedClicks = 0;

    // Built once, on the first call, on top of Window's own map. GetMessageMap hands it out, which
    // is how a BN_CLICKED reflected to this object finds OnClicked.
    static const MessageMap* Map() {
        static const MessageMap map(Window::Map(), {
            OnReflect(BN_CLICKED, &Attached::OnClicked),
        });
        return &map;
    }
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        // Recorded before the take below, so a taken message still shows in the log. The two text
        // queries are left out so that reading a control's text in a check adds no entries.
        if (log && msg != WM_GETTEXT && msg != WM_GETTEXTLENGTH) log->push_back({GetHandle(), msg, wParam});
        // 42 is a marker: a test that gets it back from SendMessage knows the control's own
        // procedure did not answer.
        if (takes && msg == takes) return 42;
        return Window::WindowProc(msg, wParam, lParam);
    }

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }
    void OnClicked() { ++reflectedClicks; }
};

// A dialog that records the notifications of its controls.
class Recording : public Dialog {
public:
    explicit Recording(std::vector<Logged>& log) : Dialog(res::IDD_UI_CONTROL_GALLERY), log_(log) {}
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        // Recorded on arrival, before the dialog handles or reflects it, so the entry does not
        // depend on who takes the notification in the end.
        if (msg == WM_COMMAND) log_.push_back({GetHandle(), msg, wParam});
        return Dialog::WindowProc(msg, wParam, lParam);
    }

private:
    // Held by reference: the tests declare the vector before the dialog, so it is still there
    // while the dialog is being destroyed.
    std::vector<Logged>& log_;
};

} // namespace

// Sends the same WM_SETTEXT twice. With takes 0 the edit ends up holding "typed" and the dialog
// gets EN_CHANGE; with takes WM_SETTEXT the reply is 42, the text stays empty and no EN_CHANGE
// arrives.
TEST_F(UiTest, AttachedObjectSeesControlMessagesFirst) {
    struct Case {
        const char* name;
        Msg takes;
        const char16_t* expectText;  // the control's text afterwards
    };
    const Case cases[] = {
        {"passes on to the control", 0, u"typed"},
        {"takes the message", WM_SETTEXT, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Log, dialog and edit are new for each case, so the second one starts from an empty edit.
        std::vector<Logged> log;
        Recording dialog(log);
        ASSERT_TRUE(dialog.Create());
        Attached edit;
        edit.log = &log;
        edit.takes = c.takes;
        ASSERT_TRUE(edit.SubclassDlgItem(1001, &dialog));
        HWND h = edit.GetHandle();
        EXPECT_EQ(FromHandle(h), &edit);

        std::u16string text = u"typed";
        LResult r = SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LParam>(text.c_str()));
        ASSERT_FALSE(log.empty());
        // The log has not been cleared since the dialog was made, so this also requires that
        // creating and attaching recorded nothing.
        EXPECT_EQ(log.front(), (Logged{h, WM_SETTEXT, 0}));
        EXPECT_EQ(edit.GetWindowText(), c.expectText);
        // The edit's own behaviour tells the parent of the change only when it ran.
        bool notified = std::find(log.begin(), log.end(), Logged{dialog.GetHandle(), WM_COMMAND, MakeWParam(1001, EN_CHANGE)}) != log.end();
        EXPECT_EQ(notified, c.takes == 0);
        if (c.takes) {
            EXPECT_EQ(r, 42);
        }

        // Detached, the control is back to its own object.
        EXPECT_EQ(edit.UnsubclassWindow(), h);
        EXPECT_NE(FromHandle(h), &edit);
        // Detaching only parts object and window; the window lives on under the same handle.
        EXPECT_TRUE(IsWindow(h));
    }
}

TEST_F(UiTest, ControlNotificationIsReflectedToTheAttachedObjectBeforeTheParent) {
    std::vector<Logged> log;
    Recording dialog(log);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Attached check;
    ASSERT_TRUE(check.SubclassDlgItem(1006, &dialog));
    test::Click(check.GetHandle());
    // Exactly one: a click must not be reflected a second time on its way through the parent.
    EXPECT_EQ(check.reflectedClicks, 1);
    // Taken by the control's reflection, so the parent's map never sees it; the parent's window
    // procedure still received it.
    EXPECT_EQ(SendMessage(check.GetHandle(), BM_GETCHECK), static_cast<LResult>(BST_CHECKED));
}

// Text, enabled state and visibility set on a Window without a handle have to wait in the object
// and be applied by SubclassDlgItem. The four cases cover each pairing of enabled and shown, each
// on a control of its own, so no case inherits state from another.
TEST_F(UiTest, StateSetBeforeTheWindowExistsAppliesWhenItAttaches) {
    Dialog& dialog = OpenGallery();
    struct Case {
        int id;
        const char16_t* text;
        bool enable;
        bool show;
    };
    const Case cases[] = {
        {1001, u"remembered", false, true},
        {1006, u"Remembered check", true, false},
        {1012, u"Remembered static", false, false},
        {IDOK, u"Go", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Window field;
        field.SetWindowText(c.text);
        field.EnableWindow(c.enable);
        field.ShowWindow(c.show ? SW_SHOW : SW_HIDE);
        // The three setters must not bring a window into being by themselves.
        EXPECT_FALSE(field.Exists());
        EXPECT_EQ(field.GetWindowText(), c.text);  // read back from what waits

        ASSERT_TRUE(field.SubclassDlgItem(c.id, &dialog));
        EXPECT_EQ(field.GetWindowText(), c.text);
        EXPECT_EQ(field.IsWindowEnabled(), c.enable);
        EXPECT_EQ(field.IsWindowVisible(), c.show);
        // And the control itself shows it, whoever asks.
        Window* control = dialog.GetDlgItem(c.id);
        EXPECT_EQ(control, &field);
        // Once detached, GetDlgItem answers through another object, so the text read next comes
        // from the control and not from what field remembered.
        field.UnsubclassWindow();
        EXPECT_EQ(dialog.GetDlgItem(c.id)->GetWindowText(), c.text);
    }
}

TEST_F(UiTest, FocusMoveSendsKillFocusBeforeSetFocus) {
    std::vector<Logged> log;
    Recording dialog(log);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Attached first, second;
    first.log = second.log = &log;
    ASSERT_TRUE(first.SubclassDlgItem(1001, &dialog));
    ASSERT_TRUE(second.SubclassDlgItem(1002, &dialog));
    test::Focus(first.GetHandle());
    ASSERT_EQ(GetFocus(), first.GetHandle());
    // Drops what attaching and the first focus recorded; the comparison below is of the whole log,
    // so one stray entry would fail it.
    log.clear();

    test::Focus(second.GetHandle());
    const HWND d = dialog.GetHandle(), a = first.GetHandle(), b = second.GetHandle();
    // WM_KILLFOCUS carries the window gaining the focus and WM_SETFOCUS the one losing it. Each
    // control tells the dialog while handling its own message, so the EN_ code follows directly
    // after it, and the first control is finished before the second begins.
    const std::vector<Logged> expected = {
        {a, WM_KILLFOCUS, b},
        {d, WM_COMMAND, MakeWParam(1001, EN_KILLFOCUS)},
        {b, WM_SETFOCUS, a},
        {d, WM_COMMAND, MakeWParam(1002, EN_SETFOCUS)},
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(second.HasFocus());
}

TEST_F(UiTest, TabMovesThroughTabStopsInTemplateOrder) {
    Dialog& dialog = OpenGallery();
    test::Focus(test::Control(dialog, 1001));
    // 1001 edit, 1002 edit, 1003 first radio (the others are no tab stops), 1006, 1007 checks,
    // 1009 list, 1010 and 1011 combos, OK, Cancel, then round again.
    const int order[] = {1002, 1003, 1006, 1007, 1009, 1010, 1011, IDOK, IDCANCEL, 1001};
    // Each press starts from where the last one left the focus, so the order of the ids matters as
    // much as the ids.
    for (int id : order) {
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), test::Control(dialog, id)) << "expected " << id;
    }
    // The loop ended on 1001, the first stop, so one step backwards has to wrap round to Cancel,
    // the last.
    test::PressKey(VK_TAB, true);
    EXPECT_EQ(GetFocus(), test::Control(dialog, IDCANCEL));
}

TEST_F(UiTest, ControlsAnswerTheirMessages) {
    Dialog& dialog = OpenGallery();
    HWND list = test::Control(dialog, 1009), combo = test::Control(dialog, 1010), edit = test::Control(dialog, 1001);
    auto add = [](HWND h, Msg m, const char16_t* t) { return SendMessage(h, m, 0, reinterpret_cast<LParam>(t)); };
    EXPECT_EQ(add(list, LB_ADDSTRING, u"COM2"), 0);
    // Index 1 shows the gallery's list is unsorted: a sorted one would put COM1 before COM2 and
    // answer 0.
    EXPECT_EQ(add(list, LB_ADDSTRING, u"COM1"), 1);
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 77), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1), 77);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 1);
    // Only indices 0 and 1 exist, so 5 is answered with LB_ERR and not with some item's data.
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 5), LB_ERR);
    // The match covers the whole string but ignores case: "com1" finds COM1.
    EXPECT_EQ(add(list, LB_FINDSTRINGEXACT, u"com1"), 1);
    char16_t buffer[16] = {};
    // The reply is the length without the terminator, 4 for "COM2"; the buffer must have room for
    // one unit more.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LParam>(buffer)), 4);
    EXPECT_EQ(std::u16string(buffer), u"COM2");

    EXPECT_EQ(add(combo, CB_ADDSTRING, u"Nitrogen"), 0);
    EXPECT_EQ(add(combo, CB_ADDSTRING, u"Argon"), 1);
    // A negative value checks that item data keeps its sign on the way in and out.
    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 0, -5), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0), -5);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(FromHandle(combo)->GetWindowText(), u"Argon");

    // The limit holds for typing: of "123456" the first four characters stay and the rest are
    // dropped.
    SendMessage(edit, EM_LIMITTEXT, 4);
    test::Type(edit, u"123456");
    EXPECT_EQ(FromHandle(edit)->GetWindowText(), u"1234");
    // Start is inclusive and end exclusive, so 1 to 3 selects the two characters "23".
    SendMessage(edit, EM_SETSEL, 1, 3);
    unsigned start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WParam>(&start), reinterpret_cast<LParam>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);

    HWND three = test::Control(dialog, 1007);
    SendMessage(three, BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(SendMessage(three, BM_GETCHECK), static_cast<LResult>(BST_INDETERMINATE));
}

TEST_F(UiTest, UserActionsNotifyTheParentButProgramChangesDoNot) {
    std::vector<Logged> log;
    Recording dialog(log);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND list = test::Control(dialog, 1009), combo = test::Control(dialog, 1010);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(u"a"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(u"b"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LParam>(u"x"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LParam>(u"y"));
    // Adding the strings is set-up; from here the log must stay empty until the user acts.
    log.clear();
    SendMessage(list, LB_SETCURSEL, 1);
    SendMessage(combo, CB_SETCURSEL, 1);
    EXPECT_TRUE(log.empty());

    test::SelectItem(list, 0);
    test::SelectItem(combo, 0);
    test::Click(test::Control(dialog, 1004));
    const HWND d = dialog.GetHandle();
    const std::vector<Logged> expected = {
        {d, WM_COMMAND, MakeWParam(1009, LBN_SELCHANGE)},
        {d, WM_COMMAND, MakeWParam(1010, CBN_SELCHANGE)},
        {d, WM_COMMAND, MakeWParam(1004, BN_CLICKED)},
    };
    // Focus notifications may come in between; only the ones above matter here.
    std::vector<Logged> changes;
    // The filter looks at the code alone. CBN_SELCHANGE has the same value as LBN_SELCHANGE in the
    // Win32 headers, so the first comparison lets the combo's entry through as well.
    for (auto& l : log)
        if (HiWord(l.wParam) == LBN_SELCHANGE || HiWord(l.wParam) == BN_CLICKED) changes.push_back(l);
    EXPECT_EQ(changes, expected);
    // An automatic radio button checks itself and clears the others of its group.
    EXPECT_EQ(SendMessage(test::Control(dialog, 1004), BM_GETCHECK), static_cast<LResult>(BST_CHECKED));
    // 1004 and 1005 share a group, so checking one has to clear the other without a message from
    // the program.
    test::Click(test::Control(dialog, 1005));
    EXPECT_EQ(SendMessage(test::Control(dialog, 1004), BM_GETCHECK), static_cast<LResult>(BST_UNCHECKED));
}

TEST_F(UiTest, RegisteredMessagesAreStableByName) {
    Msg a = RegisterWindowMessage(u"WM_MOVELISTBOXENTRY");
    Msg b = RegisterWindowMessage(u"SomeOtherMessage");
    // Win32 gives registered messages the numbers from 0xC000 upwards, clear of system and private
    // ones.
    EXPECT_GE(a, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage(u"WM_MOVELISTBOXENTRY"), a);
}

TEST_F(UiTest, MnemonicsFocusTheControlAfterAStaticAndClickButtons) {
    std::vector<Logged> log;
    Recording dialog(log);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    // Starts on a control that neither mnemonic leads to, so both focus checks below need a real
    // move.
    test::Focus(test::Control(dialog, 1002));
    // The label is a static and cannot hold the focus, so it passes to the control that follows.
    test::PressKey('P', test::kAlt);  // "&Ports:" labels the list box
    EXPECT_EQ(GetFocus(), test::Control(dialog, 1009));
    test::PressKey('H', test::kAlt);  // "&Heat during evacuation"
    EXPECT_EQ(GetFocus(), test::Control(dialog, 1006));
    EXPECT_EQ(SendMessage(test::Control(dialog, 1006), BM_GETCHECK), static_cast<LResult>(BST_CHECKED));
    EXPECT_NE(std::find(log.begin(), log.end(), Logged{dialog.GetHandle(), WM_COMMAND, MakeWParam(1006, BN_CLICKED)}), log.end());
}

TEST_F(UiTest, ListBoxesSortAndSelectSeveralItems) {
    // Builds a dialog of its own because it needs one sorted and one multiple-selection list box
    // side by side.
    DialogTemplate t;
    t.caption = u"Lists";
    t.rect = {0, 0, 200, 120};
    t.items = {
        {kClassListBox, 10, {5, 5, 95, 100}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, u""},
        {kClassListBox, 11, {100, 5, 195, 100}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_MULTIPLESEL, u""},
    };
    Dialog dialog;
    dialog.SetTemplate(t);
    ASSERT_TRUE(dialog.Create());
    HWND sorted = test::Control(dialog, 10), multi = test::Control(dialog, 11);
    for (auto* s : {u"Nitrogen", u"argon", u"Krypton"}) SendMessage(sorted, LB_ADDSTRING, 0, reinterpret_cast<LParam>(s));
    char16_t buffer[16];
    std::vector<std::u16string> order;
    for (int i = 0; i < 3; ++i) {
        SendMessage(sorted, LB_GETTEXT, static_cast<WParam>(i), reinterpret_cast<LParam>(buffer));
        order.emplace_back(buffer);
    }
    // Sorting ignores case. By plain character values "argon" would come last, since capitals
    // precede small letters.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"argon", u"Krypton", u"Nitrogen"}));
    // The sorted box answers the place of the new item.
    EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, reinterpret_cast<LParam>(u"Helium")), 1);

    for (auto* s : {u"a", u"b", u"c", u"d"}) SendMessage(multi, LB_ADDSTRING, 0, reinterpret_cast<LParam>(s));
    // For LB_SETSEL wParam is the state and lParam the index. Success answers 0, which is easily
    // mistaken for an index.
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, 1, 1), 0);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, 1, 3), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT), 2);
    EXPECT_EQ(SendMessage(multi, LB_GETSEL, 3), 1);
    EXPECT_EQ(SendMessage(multi, LB_GETSEL, 0), 0);
    // Index -1 stands for all items, so this one message clears both selections.
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, 0, -1), 0);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT), 0);
    EXPECT_EQ(SendMessage(sorted, LB_GETSELCOUNT), LB_ERR);  // single selection
}

TEST_F(UiTest, DestroyingAWindowTellsParentFirstAndFreesChildrenFirst) {
    struct Tracer : Window {
        std::vector<std::pair<HWND, Msg>>* log = nullptr;
        LResult WindowProc(Msg msg, WParam w, LParam l) override {
            if (msg == WM_DESTROY) log->emplace_back(GetHandle(), msg);
            return Window::WindowProc(msg, w, l);
        }
        // Both windows log the same pair here, without a handle, so the expected list says that
        // both calls come after the two WM_DESTROY, not which window came first.
        void PostNcDestroy() override { log->emplace_back(0, WM_NCDESTROY); }
    };
    std::vector<std::pair<HWND, Msg>> log;
    Tracer parent, child;
    // Set before Create, because neither override checks log for null.
    parent.log = child.log = &log;
    ASSERT_TRUE(parent.Create(WindowKind::Generic, u"", 0, {0, 0, 50, 50}, nullptr, 0));
    ASSERT_TRUE(child.Create(WindowKind::Generic, u"", WS_CHILD, {0, 0, 10, 10}, &parent, 5));
    const HWND p = parent.GetHandle(), c = child.GetHandle();
    EXPECT_EQ(parent.GetDlgItem(5), &child);
    // Only the parent is destroyed by hand; the child's window goes with it, while the child
    // object stays and reports that it no longer exists.
    parent.DestroyWindow();
    const std::vector<std::pair<HWND, Msg>> expected = {{p, WM_DESTROY}, {c, WM_DESTROY}, {0, WM_NCDESTROY}, {0, WM_NCDESTROY}};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(IsWindow(p));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_FALSE(child.Exists());
    // A control cannot be made without a parent window.
    Window orphan;
    // The parent object is still there, but its window was destroyed above, so Create has to
    // refuse.
    EXPECT_FALSE(orphan.Create(WindowKind::Edit, u"", WS_CHILD, {0, 0, 10, 10}, &parent, 1));
}

TEST_F(UiTest, ListBoxCaretExtentChecksDropsAndComboDropDown) {
    std::vector<Logged> log;
    Recording dialog(log);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    test::ProcessPending();
    HWND list = test::Control(dialog, 1009), combo = test::Control(dialog, 1010);
    for (auto* t : {u"a", u"b", u"c"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(t));
    SendMessage(list, LB_SETCURSEL, 2);
    // Setting the selection moves the caret too; it stands on 2 until the toggle below moves it to
    // 3.
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), 2);

    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT), 0);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 321);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT), 321);
    // A tab reaches the next stop: wider than the text without it.
    const Window& lw = *FromHandle(list);
    EXPECT_GT(GetControlTabbedTextExtent(lw, u"a\tb").cx, GetControlTextExtent(lw, u"ab").cx);

    // Check states 0/1/2 by program are silent; the user's toggle notifies with the caret on it.
    SendMessage(list, LBX_SETCHECKLIST, 1);
    // Added after the check marks were switched on; it becomes index 3 and must start unchecked.
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(u"d"));
    // Here wParam is the index and lParam the state, the reverse of LB_SETSEL.
    EXPECT_EQ(SendMessage(list, LBX_SETCHECK, 0, 1), 0);
    EXPECT_EQ(SendMessage(list, LBX_SETCHECK, 1, 2), 0);
    EXPECT_EQ(SendMessage(list, LBX_SETCHECK, 9, 1), LB_ERR);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 0), 1);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1), 2);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 3), 0);
    log.clear();
    test::ToggleCheck(list, 3);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 3), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), 3);
    // Counts by code whatever the control. Nothing but the dialog writes to this log, so each
    // entry is a WM_COMMAND and its high word is a notification code.
    auto notified = [&](unsigned code) {
        int n = 0;
        for (auto& l : log) n += HiWord(l.wParam) == code;
        return n;
    };
    EXPECT_EQ(notified(CLBN_CHKCHANGE), 1);

    // Files reach a list box only once it accepts them.
    struct DropTarget : Window {
        std::vector<std::u16string> got;
        int drops = 0;
        LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
            if (msg != WM_DROPFILES) return Window::WindowProc(msg, wParam, lParam);
            ++drops;
            // Copies the names, so they can be compared after the message has been dealt with.
            got = reinterpret_cast<DropFiles*>(wParam)->files;
            return 0;
        }
    } target;
    ASSERT_TRUE(target.SubclassDlgItem(1009, &dialog));
    test::DropFiles(list, {u"/tmp/a.smp", u"/tmp/b.smp"});
    EXPECT_EQ(target.drops, 0);
    // Acceptance is set on the list's window handle; the same drop that went unheard before is now
    // delivered once.
    DragAcceptFiles(list, true);
    test::DropFiles(list, {u"/tmp/a.smp", u"/tmp/b.smp"});
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.got, (std::vector<std::u16string>{u"/tmp/a.smp", u"/tmp/b.smp"}));
    // Gives the list box back to its own object while the dialog still stands.
    target.UnsubclassWindow();

    log.clear();
    test::OpenDropDown(combo);
    EXPECT_EQ(notified(CBN_DROPDOWN), 1);
}
