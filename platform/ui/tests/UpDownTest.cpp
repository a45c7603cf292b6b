/*
 * Builds a dialog whose template pairs an edit with an up-down control, then clicks the control
 * and checks the edit's text, the position and the owner's notifications. The owner logs the
 * questions it is asked before a step and the scroll messages that follow in two vectors, which
 * the test compares once at the end. Each click therefore starts from the state the earlier ones
 * left.
 */
#include "UiFixture.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UpDown.h"

#include <string>
#include <vector>

namespace {

constexpr int kUpDownSpin = 31, kUpDownBuddy = 32;

// Holds an edit and its up-down from a template; hears the steps and may refuse them.
class UpDownOwner : public ui::Dialog {
public:
    UpDownOwner() {
        ui::DialogTemplate t;
        t.caption = u"Spin";
        t.rect = {0, 0, 120, 60};
        t.style = ui::WS_VISIBLE;
        t.items = {
            {ui::kClassEdit, kUpDownBuddy, {5, 5, 50, 17}, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER, u""},
            {ui::kClassUpDown, kUpDownSpin, {50, 5, 60, 17}, ui::WS_CHILD | ui::WS_VISIBLE | ui::UDS_SETBUDDYINT, u""},
        };
        // Set in the constructor so that the later Create call has a template to build from.
        SetTemplate(t);
    }
    static const ui::MessageMap* Map() {
        static const ui::MessageMap map(ui::Dialog::Map(), {ui::OnNotify(ui::UDN_DELTAPOS, kUpDownSpin, &UpDownOwner::OnDelta)});
        return &map;
    }
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        // The high word carries the position; the message still goes on to the dialog.
        if (msg == ui::WM_VSCROLL) scrolled.push_back(static_cast<int>(ui::HiWord(wParam)));
        return ui::Dialog::WindowProc(msg, wParam, lParam);
    }
    ui::LResult OnDelta(const ui::NotifyHeader& nm) {
        // The cast relies on the map above, which routes just this control's UDN_DELTAPOS here;
        // its header begins the larger structure.
        const auto& delta = reinterpret_cast<const ui::UpDownNotify&>(nm);
        asked.push_back(std::to_string(delta.pos) + (delta.delta > 0 ? "+" : "-"));
        // A nonzero answer refuses the step.
        return refuse ? 1 : 0;
    }
    bool refuse = false;
    std::vector<std::string> asked;
    std::vector<int> scrolled;
};

} // namespace

TEST_F(UiTest, UpDownFromATemplateStepsItsBuddyWithinItsRange) {
    UpDownOwner owner;
    ASSERT_TRUE(owner.Create());
    ui::UpDown spin;
    ASSERT_TRUE(spin.SubclassDlgItem(kUpDownSpin, &owner));
    ui::Window* buddy = owner.GetDlgItem(kUpDownBuddy);
    ASSERT_NE(buddy, nullptr);
    EXPECT_EQ(spin.SetBuddy(buddy->GetHandle()), 0u);
    EXPECT_EQ(spin.GetBuddy(), buddy->GetHandle());
    spin.SetRange(10, 1);  // either order
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(spin.GetPos(), 1);  // moved into the range
    // SetPos returns the previous position, 1, and 99 is cut to 10.
    EXPECT_EQ(spin.SetPos(99), 1);
    EXPECT_EQ(spin.GetPos(), 10);
    spin.SetPos(8);

    ui::Rect r = spin.GetClientRect();
    const ui::Point up{r.right / 2, 1}, down{r.right / 2, r.bottom - 2};
    ui::test::MouseClick(spin.GetHandle(), up);
    ui::test::MouseClick(spin.GetHandle(), up);
    ui::test::MouseClick(spin.GetHandle(), up);  // saturates
    EXPECT_EQ(buddy->GetWindowText(), u"10");
    buddy->SetWindowText(u"4");  // a typed value is where the next step starts
    ui::test::MouseClick(spin.GetHandle(), down);
    EXPECT_EQ(buddy->GetWindowText(), u"3");
    owner.refuse = true;
    ui::test::MouseClick(spin.GetHandle(), down);
    EXPECT_EQ(buddy->GetWindowText(), u"3");
    EXPECT_EQ(spin.GetPos(), 3);
    // The click at 10 is still asked about and still scrolls, giving the second 10. The refused
    // one leaves "3-" here but no entry in scrolled.
    EXPECT_EQ(owner.asked, (std::vector<std::string>{"8+", "9+", "10+", "4-", "3-"}));
    EXPECT_EQ(owner.scrolled, (std::vector<int>{9, 10, 10, 3}));
}
