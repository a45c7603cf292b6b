#include "FieldTestSupport.h"

#include "editor/fields/CVHSpinButtonField.h"
#include "foundation/CEventServer.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CUnits.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ThreadTimer.h"

namespace {

constexpr int kSpinBuddy = 1104;
constexpr int kSpinControl = 1106;
constexpr int kSpinOther = 1103;

const TNumericDesc<std::uint16_t>& SpinTestDesc() {
    static const SNumberStyle style{0, 0, NOTATION_FIXED, 0.0, 0.0, 0};
    static const TNumericDesc<std::uint16_t> desc{SNumericFormat(GetNoUnits(), style, style), 0, 65535, 5};
    return desc;
}

struct SpinEventLog {
    std::vector<int> codes;
    int OnEvent(zEvent* e) {
        codes.push_back(e->code);
        return 0;
    }
};

class SpinFieldTest : public FieldTest {
protected:
    // Lets `ms` of the tick count pass in the software timers' steps.
    void Pass(std::uint32_t ms) {
        for (std::uint32_t done = 0; done < ms; done += CSoftTimer::kTickInterval) {
            clock_.Advance(CSoftTimer::kTickInterval);
            sys::RunDueThreadTimers();
        }
    }
    void ClickSpin(RecordingDialog& dialog, bool up) {
        const ui::HWND spin = dialog.Item(kSpinControl);
        const ui::Rect r = ui::FromHandle(spin)->GetClientRect();
        ui::test::MouseClick(spin, {r.right / 2, up ? 1 : r.bottom - 2});
    }

    sys::SteppedClock clock_{1000};
    sys::ScopedClock useClock_{clock_};
    sys::ScopedThreadTimers threadTimers_;
    CScopedSoftTimerList timers_;
};

// Outside the default range 1 to 10 the member starts at the lower limit, not the nearer one.
TEST_F(SpinFieldTest, AttachmentMovesAnOutOfRangeMemberToTheLowerLimit) {
    for (auto [start, attached] : {std::pair<std::uint16_t, std::uint16_t>{0, 1}, {11, 1}, {65535, 1}, {10, 10}}) {
        SCOPED_TRACE(start);
        TFormattedNumeric<std::uint16_t> value(SpinTestDesc(), start);
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
            d.AddTypedField(new CVHSpinButtonField(kSpinControl, kSpinBuddy, &value));
        });
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(value.Get(), attached);
        EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(kSpinBuddy))->GetWindowText().c_str()).ToUtf8(), std::to_string(attached));
        EXPECT_EQ(ui::FromHandle(dialog.Item(kSpinControl))->SendMessage(ui::UDM_GETPOS32), attached);
        EXPECT_EQ(ui::FromHandle(dialog.Item(kSpinControl))->SendMessage(ui::UDM_GETBUDDY),
                  static_cast<ui::LResult>(dialog.Item(kSpinBuddy)));
    }
}

// Typed or stepped, a value is stored only once the buddy has kept it for 500 ms, clamped into
// the range, announced once and shown again.
TEST_F(SpinFieldTest, ValuesAreStoredOnlyAfterTheTextSettles) {
    TFormattedNumeric<std::uint16_t> value(SpinTestDesc(), 5);
    CVHSpinButtonField* field = nullptr;
    SpinEventLog events;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        field = d.AddTypedField(new CVHSpinButtonField(kSpinControl, kSpinBuddy, &value));
        field->GetChangedServer().Subscribe(&events, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &SpinEventLog::OnEvent);
    });
    ASSERT_TRUE(dialog.Open());
    ui::Window* buddy = ui::FromHandle(dialog.Item(kSpinBuddy));
    EXPECT_FALSE(field->IsSettling());

    ui::test::Focus(dialog.Item(kSpinBuddy));
    buddy->SetWindowText(u"");
    ui::test::Type(dialog.Item(kSpinBuddy), u"7");
    Pass(400);
    ui::test::Type(dialog.Item(kSpinBuddy), u"");  // no change: the time runs on
    EXPECT_EQ(value.Get(), 5);
    buddy->SetWindowText(u"8");  // a further change restarts it
    Pass(400);
    EXPECT_EQ(value.Get(), 5);
    Pass(200);
    EXPECT_EQ(value.Get(), 8);
    EXPECT_FALSE(field->IsSettling());

    buddy->SetWindowText(u"12");  // above the range: clamped, and shown so
    Pass(600);
    EXPECT_EQ(value.Get(), 10);
    EXPECT_EQ(buddy->GetWindowText(), u"10");

    ClickSpin(dialog, false);
    ClickSpin(dialog, false);
    EXPECT_EQ(buddy->GetWindowText(), u"8");
    EXPECT_EQ(value.Get(), 10);
    Pass(500);
    EXPECT_EQ(value.Get(), 8);

    // Accepted before the time is up, the typed value is not lost.
    buddy->SetWindowText(u"3");
    EXPECT_TRUE(field->CommitChange());
    EXPECT_EQ(value.Get(), 3);
    EXPECT_FALSE(field->IsSettling());
    EXPECT_EQ(events.codes, (std::vector<int>{3, 3, 3, 3}));
    FocusAway(dialog, kSpinOther);
}

} // namespace
