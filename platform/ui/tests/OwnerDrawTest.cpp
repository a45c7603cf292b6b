/*
 * Runs an owner-drawn list box, an owner-drawn button and message-only windows through the layer's
 * own messages. The dialogs paint and answer in WindowProc and record what reached them. The tests
 * then compare those records with grabbed pixels and with the control's state. Because painting
 * and input go through the message queue, the tests pump pending messages before reading results.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/OwnerDraw.h"

#include <vector>

using namespace ui;

namespace {

// Owns an owner-drawn list box: paints its lines green (the selected one blue) and answers its
// keys as told.
class Owner : public Dialog {
public:
    Owner() {
        DialogTemplate t;
        t.caption = u"Owner";
        t.rect = {0, 0, 160, 100};
        t.items = {{kClassListBox, 10, {5, 5, 150, 90},
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT, u""}};
        SetTemplate(t);
    }
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_DRAWITEM) {
            const auto& item = *reinterpret_cast<const DrawItem*>(lParam);
            // The masked bit is stored as it is, so a selected line holds ODS_SELECTED rather than
            // 1; readers compare it with zero.
            drawn.push_back({item.itemId, item.itemState & ODS_SELECTED, item.ctlId});
            item.dc->FillSolidRect(item.rcItem, (item.itemState & ODS_SELECTED) ? Rgb(0, 0, 255) : Rgb(0, 255, 0));
            return 1;
        }
        if (msg == WM_VKEYTOITEM) {
            keys.push_back({static_cast<int>(LoWord(wParam)), static_cast<int>(HiWord(wParam))});
            // With no answer set, the dialog's own handling replies, which lets the test check the
            // default beside the explicit answers.
            if (!answer) return Dialog::WindowProc(msg, wParam, lParam);
            return *answer;
        }
        return Dialog::WindowProc(msg, wParam, lParam);
    }
    struct Drawn {
        int id;
        unsigned selected;
        int ctlId;
    };
    std::vector<Drawn> drawn;
    std::vector<std::pair<int, int>> keys;  // key, caret
    std::optional<LResult> answer;
};

} // namespace

TEST_F(UiTest, OwnerDrawnListBoxesLeaveLinesAndKeysToTheirOwner) {
    Owner owner;
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(SW_SHOW);
    const HWND list = test::Control(owner, 10);
    for (auto* s : {u"a", u"b", u"c", u"d"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(s));
    SendMessage(list, LB_SETCURSEL, 1);
    test::ProcessPending();
    EXPECT_EQ(test::GrabPixel(list, 20, 4), Rgb(0, 255, 0));
    bool blue = false;
    for (int y = 4; y < 60 && !blue; ++y) blue = test::GrabPixel(list, 20, y) == Rgb(0, 0, 255);
    EXPECT_TRUE(blue);
    bool sawSelected = false;
    for (const auto& d : owner.drawn) {
        EXPECT_EQ(d.ctlId, 10);
        EXPECT_EQ(d.selected != 0, d.id == 1);
        sawSelected = sawSelected || d.id == 1;
    }
    EXPECT_TRUE(sawSelected);

    // Keys: -2 ends the key, -1 (also the default answer) leaves it to the box, 0 or more moves
    // the caret there; the dialog manager's keys are never asked.
    test::Focus(list);
    // caretAfter is compared only when asked is true; for the other rows only the absence of a
    // question is checked.
    struct Case {
        std::optional<LResult> answer;
        unsigned key;
        int caretAfter;
        bool asked;
    };
    // The rows build on each other, so their order matters. From caret 1, Down answered -2 stays
    // at 1, Down with the default goes to 2, Up with -1 returns to 1, and Up answered 3 lands on 3
    // whatever the key's direction.
    const Case cases[] = {
        {-2, VK_DOWN, 1, true}, {std::nullopt, VK_DOWN, 2, true}, {-1, VK_UP, 1, true}, {3, VK_UP, 3, true},
        {-2, VK_TAB, 3, false},
    };
    for (const Case& c : cases) {
        owner.answer = c.answer;
        owner.keys.clear();
        // Read before the key is pressed, because the owner is told where the caret stood before
        // the move.
        const int caret = static_cast<int>(SendMessage(list, LB_GETCARETINDEX));
        test::PressKey(c.key);
        test::ProcessPending();
        std::vector<std::pair<int, int>> asked;
        // For a key that is not asked about the list stays empty, so the comparison also proves
        // that the owner heard nothing; otherwise it must have heard the key exactly once.
        if (c.asked) asked.push_back({static_cast<int>(c.key), caret});
        EXPECT_EQ(owner.keys, asked) << c.key;
        if (c.asked) {
            EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), c.caretAfter) << c.key;
        }
    }
}

TEST_F(UiTest, MessageOnlyWindowsAreFoundByClassNameAndNeverShown) {
    Window first, second, other;
    ASSERT_TRUE(CreateMessageWindow(first, u"Mover", u"One"));
    ASSERT_TRUE(CreateMessageWindow(second, u"Mover", u"Two"));
    ASSERT_TRUE(CreateMessageWindow(other, u"Other", u"One"));
    // An object that already has a window refuses a second one and keeps the first, which the
    // searches below still find.
    EXPECT_FALSE(CreateMessageWindow(first, u"Mover", u"Again"));
    EXPECT_FALSE(first.IsWindowVisible());

    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, 0, u"Mover"), first.GetHandle());
    // Passing a handle resumes the search after that window, so the second of two windows with the
    // same class is reached.
    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, first.GetHandle(), u"Mover"), second.GetHandle());
    const std::u16string_view two = u"Two";
    // A title narrows the match: both windows have class Mover, but only the second is called Two.
    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, 0, u"Mover", &two), second.GetHandle());
    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, 0, u"Missing"), 0u);
    // A search with parent 0 does not reach message-only windows; they are found only under
    // HWND_MESSAGE.
    EXPECT_EQ(FindWindowEx(0, 0, u"Mover"), 0u);

    first.DestroyWindow();
    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, 0, u"Mover"), second.GetHandle());
}

namespace {

// Owns an owner-drawn push button: paints it red, and its own object hears the pointer.
class ButtonOwner : public Dialog {
public:
    ButtonOwner() {
        DialogTemplate t;
        t.caption = u"Owner";
        t.rect = {0, 0, 160, 100};
        t.items = {{kClassButton, 20, {5, 5, 60, 30}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, u"Print"}};
        SetTemplate(t);
    }
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_DRAWITEM) {
            const auto& item = *reinterpret_cast<const DrawItem*>(lParam);
            EXPECT_EQ(item.ctlType, ODT_BUTTON);
            ++drawn;
            item.dc->FillSolidRect(item.rcItem, Rgb(255, 0, 0));
            return 1;
        }
        // The command is counted and still passed on, so the dialog's normal handling runs too.
        // The notification code in the high word is not looked at.
        if (msg == WM_COMMAND && LoWord(wParam) == 20) ++clicks;
        return Dialog::WindowProc(msg, wParam, lParam);
    }
    int drawn = 0;
    int clicks = 0;
};

// Attached to the dialog's existing button, it counts pointer messages and forwards each one, so
// the button keeps its own behaviour and still clicks.
class PointerButton : public Window {
public:
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_MOUSEMOVE) ++moves;
        if (msg == WM_MOUSELEAVE) ++leaves;
        return Window::WindowProc(msg, wParam, lParam);
    }
    int moves = 0;
    int leaves = 0;
};

} // namespace

TEST_F(UiTest, OwnerDrawnButtonsArePaintedByTheirOwnerAndStillClick) {
    ButtonOwner owner;
    ASSERT_TRUE(owner.Create());
    owner.ShowWindow(SW_SHOW);
    // Declared after owner, so it is destroyed first, while the dialog object still exists.
    PointerButton button;
    ASSERT_TRUE(button.SubclassDlgItem(20, &owner));
    test::ProcessPending();
    // Only a lower bound, since the number of repaints is not fixed, whereas one click must give
    // exactly one command.
    EXPECT_GT(owner.drawn, 0);
    EXPECT_EQ(test::GrabPixel(button.GetHandle(), 10, 10), Rgb(255, 0, 0));
    test::Click(button.GetHandle());
    EXPECT_EQ(owner.clicks, 1);
    test::MoveMouse(button.GetHandle(), 5, 5);
    test::MouseLeave(button.GetHandle());
    test::ProcessPending();
    EXPECT_GT(button.moves, 0);
    EXPECT_GT(button.leaves, 0);
}
