#pragma once
// Date and time pickers: one control over the toolkit's date-time edit. With the style
// DTS_TIMEFORMAT it edits a time of day ("HH:mm:ss" until a format is set); without it a calendar
// day with a drop-down month calendar ("MM/dd/yyyy"). Made by DateTimePicker::Create or from a
// template row of class kClassDateTimePicker (WindowKind::DateTimePicker). Format letters are
// the toolkit's, which agree with the system's for days ("d"/"dd", "M"/"MM", "yy"/"yyyy") and
// times ("HH", "mm", "ss"). WM_GETTEXT answers the shown text, so a caller that sets a format
// reads the value back in that format.
//
// A value changed by the user goes to the parent as WM_NOTIFY with DTN_DATETIMECHANGE; one set by
// the program does not.

#include "platform/ui/Window.h"

#include <string_view>

namespace ui {

// Our own class number (beside kClassListView, kClassUpDown).
constexpr unsigned kClassDateTimePicker = 0x0112;
constexpr unsigned DTS_TIMEFORMAT = 0x0009;

struct CalendarDay {
    int year = 0, month = 0, day = 0;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// wParam of DTM_SETSYSTEMTIME, answer of DTM_GETSYSTEMTIME.
constexpr int GDT_VALID = 0, GDT_NONE = 1;
// DTM_SETSYSTEMTIME, DTM_GETSYSTEMTIME: lParam a TimeOfDay*. DTM_SETDAY, DTM_GETDAY: lParam a
// CalendarDay*. DTM_SETFORMAT: lParam a null-terminated char16_t format.
constexpr Msg DTM_GETSYSTEMTIME = 0x1001, DTM_SETSYSTEMTIME = 0x1002, DTM_SETFORMAT = 0x1032;
constexpr Msg DTM_GETDAY = WM_USER + 301, DTM_SETDAY = WM_USER + 302;
constexpr int DTN_DATETIMECHANGE = -759;

class DateTimePicker : public Window {
public:
    // A child of `parent` (WS_CHILD is implied); `style` with DTS_TIMEFORMAT makes a time picker.
    bool Create(unsigned style, const Rect& rect, Window* parent, int controlId);

    void SetFormat(std::u16string_view format);
    // False for a day the calendar does not hold; the shown day stays.
    bool SetDay(const CalendarDay& day);
    CalendarDay GetDay() const;
    // False for a time outside the day; the picker keeps its time.
    bool SetTime(const TimeOfDay& time);
    // False when the picker holds no valid time.
    bool GetTime(TimeOfDay& time) const;
};

} // namespace ui
