/*
 * Checks a date and time picker inside a small dialog of three controls. One test creates the
 * picker as a loose child, swaps it in for the dialog's static placeholder, then sets times and
 * moves it in the tab order. The other creates two pickers side by side and reads their text
 * before and after a format is set.
 */
#include "UiFixture.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DateTimePicker.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kPickerFirst = 41, kPickerPlaceholder = 42, kPickerLast = 43;

// The static sits second in the template and is no tab stop, so a tab stop found between the two
// edits can only be the picker that replaced it.
class PickerOwner : public ui::Dialog {
public:
    PickerOwner() {
        ui::DialogTemplate t;
        t.caption = u"Window";
        t.rect = {0, 0, 160, 80};
        t.style = ui::WS_VISIBLE;
        const unsigned tab = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
        t.items = {
            {ui::kClassEdit, kPickerFirst, {5, 5, 50, 14}, tab | ui::WS_BORDER, u""},
            {ui::kClassStatic, kPickerPlaceholder, {5, 25, 60, 14}, ui::WS_CHILD | ui::WS_VISIBLE, u""},
            {ui::kClassEdit, kPickerLast, {5, 45, 50, 14}, tab | ui::WS_BORDER, u""},
        };
        SetTemplate(t);
    }
};

} // namespace

TEST_F(UiTest, ATimePickerTakesItsPlaceholdersPlaceAndKeepsValidTimesOnly) {
    PickerOwner owner;
    ASSERT_TRUE(owner.Create());
    ui::Window* placeholder = owner.GetDlgItem(kPickerPlaceholder);
    ASSERT_NE(placeholder, nullptr);
    const ui::Rect rect = placeholder->GetWindowRect();
    ui::DateTimePicker picker;
    // Rectangle and id 0 are throwaway values: the checks below expect both to come from the
    // placeholder.
    ASSERT_TRUE(picker.Create(ui::WS_VISIBLE | ui::WS_TABSTOP | ui::DTS_TIMEFORMAT, {0, 0, 10, 10}, &owner, 0));
    ASSERT_TRUE(ui::ReplaceControl(placeholder->GetHandle(), picker.GetHandle()));
    EXPECT_EQ(owner.GetDlgItemHandle(kPickerPlaceholder), picker.GetHandle());
    EXPECT_EQ(picker.GetWindowRect(), rect);
    EXPECT_EQ(ui::GetWindowKind(picker.GetHandle()), ui::WindowKind::DateTimePicker);
    // Its tab place is the placeholder's: between the two edits.
    const std::vector<ui::HWND> order = owner.GetChildren();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1], picker.GetHandle());
    EXPECT_EQ(ui::GetNextDlgTabItem(owner, owner.GetDlgItemHandle(kPickerFirst), false), picker.GetHandle());

    picker.SetFormat(u"HH:mm:ss");
    ui::TimeOfDay t;
    ASSERT_TRUE(picker.SetTime({23, 30, 5}));
    ASSERT_TRUE(picker.GetTime(t));
    EXPECT_EQ(t.hour * 3600 + t.minute * 60 + t.second, 23 * 3600 + 30 * 60 + 5);
    // Hour 24 is out of range; the refusal must leave the earlier 23:30:05 in place.
    EXPECT_FALSE(picker.SetTime({24, 0, 0}));
    ASSERT_TRUE(picker.GetTime(t));
    EXPECT_EQ(t.hour, 23);

    // Moved behind the last edit in the tab order; a window of another parent is refused.
    ASSERT_TRUE(ui::PlaceAfterInTabOrder(picker.GetHandle(), owner.GetDlgItemHandle(kPickerLast)));
    EXPECT_EQ(owner.GetChildren().back(), picker.GetHandle());
    // The owner is not a child of the picker's parent, so it cannot give up its place to the
    // picker.
    EXPECT_FALSE(ui::ReplaceControl(owner.GetHandle(), picker.GetHandle()));
}

TEST_F(UiTest, ThePickersStyleChoosesADayOrATimeAndItsFormatTheShownText) {
    PickerOwner owner;
    ASSERT_TRUE(owner.Create());
    ui::DateTimePicker day, time;
    ASSERT_TRUE(day.Create(ui::WS_VISIBLE, {0, 0, 80, 14}, &owner, 51));
    ASSERT_TRUE(time.Create(ui::WS_VISIBLE | ui::DTS_TIMEFORMAT, {0, 20, 80, 14}, &owner, 52));
    ASSERT_TRUE(day.SetDay({2024, 3, 5}));
    ASSERT_TRUE(time.SetTime({7, 8, 9}));
    EXPECT_EQ(day.GetWindowText(), u"03/05/2024");
    EXPECT_EQ(time.GetWindowText(), u"07:08:09");
    day.SetFormat(u"dd.MM.yy");
    time.SetFormat(u"HH:mm");
    EXPECT_EQ(day.GetWindowText(), u"05.03.24");
    EXPECT_EQ(time.GetWindowText(), u"07:08");
    // The format changes the shown text only: "yy" prints 24 while the stored year stays 2024.
    EXPECT_EQ(day.GetDay().year, 2024);
}
