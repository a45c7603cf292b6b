#pragma once
// Date pickers: a calendar day shown in a display format, with a drop-down month calendar. Made
// by DateTimePicker::Create (WindowKind::DatePicker); WM_GETTEXT answers the shown text, so a
// caller that sets a format reads the day back in that format. Format codes as the system's:
// "d"/"dd" day, "M"/"MM" month, "yy"/"yyyy" year; the default is "MM/dd/yyyy".
//
// A changed day goes to the parent as WM_NOTIFY with DTN_DATETIMECHANGE.

#include "platform/ui/MessageMap.h"
#include "platform/ui/Window.h"

#include <string_view>

namespace ui {

struct CalendarDay {
    int year = 0, month = 0, day = 0;
};

constexpr Msg DTM_GETDAY = WM_USER + 301, DTM_SETDAY = WM_USER + 302, DTM_SETFORMAT = WM_USER + 303;
constexpr int DTN_DATETIMECHANGE = -759;

class DateTimePicker : public Window {
public:
    // A child of `parent` (WS_CHILD is implied).
    bool Create(unsigned style, const Rect& rect, Window* parent, int controlId);

    // False for a day the calendar does not hold; the shown day stays.
    bool SetDay(const CalendarDay& day);
    CalendarDay GetDay() const;
    void SetFormat(std::u16string_view format);
};

} // namespace ui
