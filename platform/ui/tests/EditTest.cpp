/*
 * Drives edit controls in a real dialog through keys, the clipboard and messages, then compares
 * their text. The tests share one template with a single-line edit (10), a multi-line edit (11)
 * and a default OK button. They cover the way a paste takes through the attached object, letter
 * case, the text limit and the handling of Enter. The clipboard must be filled before a paste, and
 * keys go to the control that has the focus.
 */
#include "UiFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <vector>

using namespace ui;

namespace {

// Sees WM_PASTE and WM_KEYUP first; refuses pastes when told to.
class Watched : public Window {
public:
    std::vector<Msg> seen;
    bool refusePaste = false;
    // Records a message before deciding about it, so a refused paste is seen too. Returning 0
    // without calling the base keeps the paste from the control.
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_PASTE || msg == WM_KEYUP) seen.push_back(msg);
        if (msg == WM_PASTE && refusePaste) return 0;
        return Window::WindowProc(msg, wParam, lParam);
    }
};

// The multi-line edit starts without ES_WANTRETURN, so Enter in it reaches the default OK button
// until a test adds that style.
DialogTemplate EditsTemplate() {
    DialogTemplate t;
    t.caption = u"Edits";
    t.rect = {0, 0, 200, 120};
    t.style = 0x80C800C0;
    t.items.push_back({kClassEdit, 10, {7, 7, 190, 21}, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u""});
    t.items.push_back({kClassEdit, 11, {7, 25, 190, 80},
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE, u"first\r\nsecond"});
    t.items.push_back({kClassButton, IDOK, {140, 95, 190, 109}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, u"OK"});
    return t;
}

} // namespace

TEST_F(UiTest, EveryPasteReachesTheControlsObjectFirst) {
    Dialog dialog;
    dialog.SetTemplate(EditsTemplate());
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Watched edit;
    ASSERT_TRUE(edit.SubclassDlgItem(10, &dialog));
    SetClipboardText(u"N2 at 77 K");
    EXPECT_EQ(GetClipboardText(), u"N2 at 77 K");
    // PressKey names no window, so the focus decides who gets the key.
    test::Focus(edit.GetHandle());
    test::PressKey('V', test::kCtrl);
    ASSERT_FALSE(edit.seen.empty());
    // Looks at the first entry only, because releasing the keys adds WM_KEYUP behind the paste.
    EXPECT_EQ(edit.seen.front(), WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), u"N2 at 77 K");
    // The context menu's paste goes the same way.
    edit.seen.clear();
    edit.SetWindowText(u"");
    EXPECT_TRUE(test::PasteFromContextMenu(edit.GetHandle()));
    // No key is involved here, so the paste has to be the sole entry.
    EXPECT_EQ(edit.seen, std::vector<Msg>{WM_PASTE});
    EXPECT_EQ(edit.GetWindowText(), u"N2 at 77 K");
    // An object that takes WM_PASTE stops the paste.
    edit.refusePaste = true;
    test::PressKey('V', test::kCtrl);
    EXPECT_EQ(edit.GetWindowText(), u"N2 at 77 K");
    // Key releases arrive as WM_KEYUP, Delete among them.
    test::Focus(edit.GetHandle());
    edit.seen.clear();
    test::PressKey(VK_LEFT);
    EXPECT_EQ(edit.seen, std::vector<Msg>{WM_KEYUP});
    // Lets go of the control while the dialog still exists; the dialog, declared earlier, is
    // destroyed after this object.
    edit.UnsubclassWindow();
}

TEST_F(UiTest, LetterCaseStylesApplyAfterCreationToTypingAndPasting) {
    Dialog dialog;
    dialog.SetTemplate(EditsTemplate());
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Window* edit = dialog.GetDlgItem(10);
    // The first argument lists the styles to remove, the second those to add.
    edit->ModifyStyle(0, ES_UPPERCASE);
    test::Type(edit->GetHandle(), u"ar");
    // A single-line edit takes the paste up to the line break: "gon" becomes "GON" behind "AR",
    // and "rest" is dropped.
    SetClipboardText(u"gon\r\nrest");
    edit->SendMessage(WM_PASTE);
    EXPECT_EQ(edit->GetWindowText(), u"ARGON");
    edit->ModifyStyle(ES_UPPERCASE, ES_LOWERCASE);
    test::Type(edit->GetHandle(), u"X");
    // A change of case style applies to new text only; the capitals already there stay.
    EXPECT_EQ(edit->GetWindowText(), u"ARGONx");
    // The limit holds for pastes too.
    edit->SendMessage(EM_LIMITTEXT, 8);
    SetClipboardText(u"abcdefgh");
    edit->SendMessage(WM_PASTE);
    EXPECT_EQ(edit->GetWindowText().size(), 8u);
    EXPECT_EQ(edit->SendMessage(EM_SCROLLCARET), 1);
}

TEST_F(UiTest, TheLimitBoundsTypingAndPastingButNeverCutsTextSetBefore) {
    Dialog dialog;
    dialog.SetTemplate(EditsTemplate());
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Window* edit = dialog.GetDlgItem(10);
    edit->SendMessage(EM_LIMITTEXT, 5);
    edit->SetWindowText(u"0123456789AB");
    EXPECT_EQ(edit->GetWindowText(), u"0123456789AB");
    EXPECT_EQ(edit->SendMessage(EM_GETLIMITTEXT), 5);
    // Over the limit already: nothing more goes in, by key or by paste.
    edit->SendMessage(EM_SETSEL, 12, 12);
    test::Type(edit->GetHandle(), u"x");
    SetClipboardText(u"yz");
    edit->SendMessage(WM_PASTE);
    EXPECT_EQ(edit->GetWindowText(), u"0123456789AB");
    // Limits set after the text leave it whole too; a replaced selection makes room.
    edit->SendMessage(EM_LIMITTEXT, 3);
    EXPECT_EQ(edit->GetWindowText(), u"0123456789AB");
    // From 0 to -1 selects the whole text. Replacing it frees the full limit of 3, so "abcd" goes
    // in as "abc".
    edit->SendMessage(EM_SETSEL, 0, -1);
    test::Type(edit->GetHandle(), u"abcd");
    EXPECT_EQ(edit->GetWindowText(), u"abc");
    // The caret is at the end of a full field, with no selection to make room for the paste.
    edit->SendMessage(EM_SETSEL, 3, 3);
    SetClipboardText(u"zz");
    edit->SendMessage(WM_PASTE);
    EXPECT_EQ(edit->GetWindowText(), u"abc");
}

TEST_F(UiTest, AMultiLineEditKeepsLinesAndTakesEnterWhenItWantsIt) {
    Dialog dialog;
    dialog.SetTemplate(EditsTemplate());
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    Window* edit = dialog.GetDlgItem(11);
    EXPECT_EQ(edit->GetWindowText(), u"first\r\nsecond");
    edit->SetWindowText(u"one\r\ntwo\r\nthree");
    EXPECT_EQ(edit->GetWindowText(), u"one\r\ntwo\r\nthree");
    edit->SendMessage(EM_SETSEL, 0, -1);
    test::Type(edit->GetHandle(), u"x");
    EXPECT_EQ(edit->GetWindowText(), u"x");
    // Without ES_WANTRETURN Enter is the dialog's; with it, a line break.
    test::PressKey(VK_RETURN);
    // Enter pressed the default button and ended the dialog, which is why the second half needs a
    // dialog of its own.
    EXPECT_FALSE(dialog.Exists());

    Dialog again;
    again.SetTemplate(EditsTemplate());
    ASSERT_TRUE(again.Create());
    again.ShowWindow(SW_SHOW);
    Window* lines = again.GetDlgItem(11);
    lines->ModifyStyle(0, ES_WANTRETURN);
    lines->SetWindowText(u"");
    test::Type(lines->GetHandle(), u"a");
    test::PressKey(VK_RETURN);
    test::Type(lines->GetHandle(), u"b");
    EXPECT_TRUE(again.Exists());
    EXPECT_EQ(lines->GetWindowText(), u"a\r\nb");
    // A line end counts as one character against the limit: "a", the break and "b" make 3, so a
    // limit of 4 lets in one pasted digit.
    lines->SendMessage(EM_LIMITTEXT, 4);
    SetClipboardText(u"0123456789");
    lines->SendMessage(WM_PASTE);
    EXPECT_EQ(lines->GetWindowText().size(), 5u);  // four characters and the "\r" of the kept line end
}
