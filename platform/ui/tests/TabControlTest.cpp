/*
 * Tests a tab control inside a dialog that logs the notifications and draw requests it receives.
 * Fixture builds the pair with three tabs, and each test then works the control by code, mouse or
 * keys and compares its state with the log. The last test needs no window: it draws centred text
 * into a bitmap and measures where the ink falls.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/TabControl.h"

#include <string>
#include <vector>

using namespace ui;

namespace {

constexpr int kTabs = 21;
constexpr unsigned long kWhite = 0xFFFFFF;

// Clicks just inside the tab's top left corner. The index must name an existing tab, since the
// result of GetItemRect is not checked.
void ClickTab(TabControl& tabs, int index) {
    Rect r;
    tabs.GetItemRect(index, r);
    test::MouseClick(tabs.GetHandle(), {r.left + 3, r.top + 3});
}

// Holds a tab control and hears its notifications; it may refuse a change of tab.
class TabOwner : public Dialog {
public:
    TabOwner() {
        DialogTemplate t;
        t.caption = u"Tabs";
        t.rect = {0, 0, 200, 100};
        SetTemplate(t);
    }
    // Built once on first use and given the base class's map, so messages not listed here can
    // still find the dialog's handlers.
    static const MessageMap* Map() {
        static const MessageMap map(Dialog::Map(), {
            OnNotify(TCN_SELCHANGING, kTabs, &TabOwner::OnChanging),
            OnNotify(TCN_SELCHANGE, kTabs, &TabOwner::OnChange),
        });
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return Map(); }
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        if (msg == WM_DRAWITEM) {
            const auto& item = *reinterpret_cast<const DrawItem*>(lParam);
            // Stores a copy, because the checks run after the paint is over. They read only its
            // plain fields; the DC is used only here, during the message.
            drawn.push_back(item);
            // Compares the whole state, so a tab with any further state bit would be painted
            // green.
            item.dc->FillSolidRect(item.rcItem, item.itemState == ODS_SELECTED ? Rgb(0, 0, 255) : Rgb(0, 255, 0));
            return 1;
        }
        return Dialog::WindowProc(msg, wParam, lParam);
    }
    // Logs the selection as it stands at the call: still the old tab here, already the new one in
    // OnChange. A non-zero result refuses the change.
    LResult OnChanging(const NotifyHeader& nm) {
        heard.push_back("changing " + std::to_string(tabs->GetCurSel()));
        EXPECT_EQ(nm.from, tabs->GetHandle());
        return refuse ? 1 : 0;
    }
    LResult OnChange(const NotifyHeader&) {
        heard.push_back("change " + std::to_string(tabs->GetCurSel()));
        return 0;
    }
    // Must be set before the control can send anything, since both handlers dereference it;
    // Fixture sets it before creating the control.
    TabControl* tabs = nullptr;
    bool refuse = false;
    std::vector<std::string> heard;
    std::vector<DrawItem> drawn;
};

// A tab control that answers its own change notification, as a control class does.
class OwnTabs : public TabControl {
public:
    // The reflected entry lets the control's own object take TCN_SELCHANGE. TCN_SELCHANGING is not
    // listed, so it goes on to the parent.
    static const MessageMap* Map() {
        static const MessageMap map(TabControl::Map(), {OnNotifyReflect(TCN_SELCHANGE, &OwnTabs::OnChange)});
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return Map(); }
    LResult OnChange(const NotifyHeader&) {
        ++changes;
        return 0;
    }
    int changes = 0;
};

// The tests declare the control before the Fixture, so the owner dialog is destroyed first and the
// control's object outlives it.
struct Fixture {
    explicit Fixture(TabControl& control, unsigned style = TCS_FIXEDWIDTH) {
        // EXPECT rather than ASSERT, because googletest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(owner.Create());
        owner.ShowWindow(SW_SHOW);
        owner.tabs = &control;
        EXPECT_TRUE(control.Create(WS_VISIBLE | style, {5, 5, 305, 105}, &owner, kTabs));
        // Inserting at the current count appends, giving the tabs indexes 0, 1 and 2 in this
        // order.
        for (const char16_t* text : {u"One", u"Two", u"Three"}) control.InsertItem(control.GetItemCount(), text);
        test::ProcessPending();
    }
    TabOwner owner;
};

} // namespace

TEST_F(UiTest, TabControlKeepsTextsDataOneSizeAndItsDisplayArea) {
    TabControl tabs;
    Fixture f(tabs);
    EXPECT_EQ(tabs.GetCurSel(), 0);  // the first tab is selected as it comes
    // The tabs are now One, Between, Two, Three, so index 3 is Three and index 4 is the first one
    // out of range.
    EXPECT_EQ(tabs.InsertItem(1, u"Between", 7), 1);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    std::u16string text;
    std::intptr_t data = -1;
    ASSERT_TRUE(tabs.GetItem(1, &text, &data));
    EXPECT_EQ(text, u"Between");
    EXPECT_EQ(data, 7);
    EXPECT_TRUE(tabs.SetItemData(3, 1));
    EXPECT_TRUE(tabs.SetItemText(3, u"Three\nlines"));
    ASSERT_TRUE(tabs.GetItem(3, &text, &data));
    EXPECT_EQ(text, u"Three\nlines");
    EXPECT_EQ(data, 1);
    EXPECT_FALSE(tabs.GetItem(4, &text, &data));
    EXPECT_FALSE(tabs.SetItemData(-1, 1));

    // One size for every tab, side by side from the corner; a zero keeps that side.
    tabs.SetItemSize({60, 30});
    tabs.SetItemSize({0, 40});
    Rect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, first));
    ASSERT_TRUE(tabs.GetItemRect(1, second));
    EXPECT_EQ(first.Width(), 60);
    EXPECT_EQ(first.Height(), 40);
    EXPECT_EQ(second.left, first.right);
    EXPECT_EQ(second.top, first.top);
    EXPECT_FALSE(tabs.GetItemRect(4, first));
    EXPECT_EQ(tabs.HitTest({second.left + 1, second.top + 1}), 1);
    EXPECT_EQ(tabs.HitTest({second.left + 1, second.bottom + 1}), -1);

    // The display area lies below the tab row, inside a border; the two ways are inverse.
    const Rect window{0, 0, 300, 100};
    Rect display = window;
    // False turns a window rectangle into its display area and true goes back, each changing the
    // rectangle in place.
    tabs.AdjustRect(false, display);
    EXPECT_GE(display.top, first.bottom);
    EXPECT_GT(display.left, window.left);
    EXPECT_LT(display.right, window.right);
    tabs.AdjustRect(true, display);
    EXPECT_EQ(display, window);

    // The selection stays with its tab when tabs before it come and go.
    tabs.SetCurSel(2);
    tabs.DeleteItem(0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    tabs.DeleteItem(1);
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
}

TEST_F(UiTest, TabControlAsksItsParentBeforeTheUsersChangeOfTab) {
    TabControl tabs;
    Fixture f(tabs);
    ClickTab(tabs, 2);
    EXPECT_EQ(f.owner.heard, (std::vector<std::string>{"changing 0", "change 2"}));
    EXPECT_EQ(tabs.GetCurFocus(), 2);

    // Refused: the selection stays; the tab already selected asks nothing.
    f.owner.heard.clear();
    f.owner.refuse = true;
    ClickTab(tabs, 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // Refusal is lifted before the second click, so a real change would log a change as well. The
    // single entry left is the refused question from the click on tab 0.
    f.owner.refuse = false;
    ClickTab(tabs, 2);
    EXPECT_EQ(f.owner.heard, (std::vector<std::string>{"changing 2"}));

    // The keys move the selection with the same questions; setting it in code tells nobody.
    f.owner.heard.clear();
    test::Focus(tabs.GetHandle());
    // From tab 2, Left goes to 1 and Home to 0. The second Home finds tab 0 already selected and
    // logs nothing, then End goes to 2: four keys, three changes, six entries.
    test::PressKey(VK_LEFT);
    test::PressKey(VK_HOME);
    test::PressKey(VK_HOME);
    test::PressKey(VK_END);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(f.owner.heard, (std::vector<std::string>{"changing 2", "change 1", "changing 1", "change 0", "changing 0",
                                                       "change 2"}));
    f.owner.heard.clear();
    tabs.SetCurSel(0);
    EXPECT_TRUE(f.owner.heard.empty());
}

TEST_F(UiTest, TabControlOffersItsNotificationsToItsOwnObjectFirst) {
    OwnTabs tabs;
    Fixture f(tabs);
    ClickTab(tabs, 1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.changes, 1);
    // The change the control took is not the parent's; the question it left is.
    EXPECT_EQ(f.owner.heard, (std::vector<std::string>{"changing 0"}));
}

TEST_F(UiTest, OwnerDrawnTabsArePaintedByTheirOwner) {
    TabControl tabs;
    Fixture f(tabs, TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED);
    tabs.SetItemSize({80, 30});
    tabs.SetItemData(2, 5);
    tabs.SetCurSel(1);
    // Drops the draws made while the fixture was set up, when tab 0 was selected and the sizes and
    // data were different; those would fail the checks below.
    f.owner.drawn.clear();
    tabs.UpdateWindow();
    test::ProcessPending();
    Rect r;
    tabs.GetItemRect(1, r);
    EXPECT_EQ(test::GrabPixel(tabs.GetHandle(), r.left + 10, r.top + 15), Rgb(0, 0, 255));
    tabs.GetItemRect(2, r);
    EXPECT_EQ(test::GrabPixel(tabs.GetHandle(), r.left + 10, r.top + 15), Rgb(0, 255, 0));
    // At least one draw for each of the three tabs; repeated paints are allowed, and every one of
    // them must pass the checks.
    ASSERT_GE(f.owner.drawn.size(), 3u);
    for (const DrawItem& item : f.owner.drawn) {
        EXPECT_EQ(item.ctlType, ODT_TAB);
        EXPECT_EQ(item.ctlId, kTabs);
        EXPECT_EQ(item.hwndItem, tabs.GetHandle());
        EXPECT_EQ(item.itemState, item.itemId == 1 ? ODS_SELECTED : 0u);
        // Tabs whose data was never set report 0.
        EXPECT_EQ(item.itemData, item.itemId == 2 ? 5 : 0);
        Rect expected;
        tabs.GetItemRect(item.itemId, expected);
        EXPECT_EQ(item.rcItem, expected);
    }
}

// Each line of a word-broken text is centred on its own, whether a line feed or the width
// breaks it.
TEST_F(UiTest, CentredWordBrokenTextCentresEveryLine) {
    const std::u16string texts[] = {u"Sample\nInformation", u"Degas Conditions"};
    for (const std::u16string& text : texts) {
        Bitmap bitmap(200, 60);
        DC dc(bitmap);
        dc.FillSolidRect({0, 0, 200, 60}, kWhite);
        const int line = dc.GetTextMetrics().height;
        // Narrower than the text on one line.
        const int width = dc.GetTextExtent(u"Degas Conditions").cx - 2;
        Rect box{20, 0, 20 + width, 60};
        // The return value is the height of the text drawn, so two line heights show that each
        // text was broken exactly once.
        EXPECT_EQ(dc.DrawText(text, box, DT_CENTER | DT_WORDBREAK), 2 * line) << std::string(text.begin(), text.end());
        for (int row = 0; row < 2; ++row) {
            // Starts as an empty span, so a row without ink fails the check that right exceeds
            // left. The right edge is exclusive, hence x + 1.
            int left = 200, right = -1;
            for (int y = row * line; y < (row + 1) * line; ++y)
                for (int x = 0; x < 200; ++x)
                    if (bitmap.GetPixel(x, y) != kWhite) {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                    }
            ASSERT_GT(right, left);
            // Compares the middle of the ink with the middle of the box, which begins at x = 20.
            // The slack of 3 pixels covers rounding and glyphs that do not fill their advance
            // width.
            EXPECT_NEAR((left + right) / 2, 20 + width / 2, 3) << "line " << row;
        }
    }
}
