#pragma once
// Time pickers: a time of day shown in a format such as "HH:mm:ss" and edited in place. Made
// from a template row of class kClassTimePicker or by TimePicker::Create
// (WindowKind::TimePicker); driven by the DTM_ messages below, which TimePicker wraps.

#include "platform/ui/Window.h"

namespace ui {

// Our own class number (beside kClassListView, kClassUpDown).
constexpr unsigned kClassTimePicker = 0x0112;
constexpr unsigned DTS_TIMEFORMAT = 0x0009;

// wParam of DTM_SETSYSTEMTIME, answer of DTM_GETSYSTEMTIME.
constexpr int GDT_VALID = 0, GDT_NONE = 1;
// lParam: a TimeOfDay*; DTM_SETFORMAT's lParam: a null-terminated char16_t format.
constexpr Msg DTM_GETSYSTEMTIME = 0x1001, DTM_SETSYSTEMTIME = 0x1002, DTM_SETFORMAT = 0x1032;

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class TimePicker : public Window {
public:
    // A child of `parent` (WS_CHILD is implied).
    bool Create(unsigned style, const Rect& rect, Window* parent, int controlId);

    // Qt's time format letters ("HH:mm:ss").
    void SetFormat(const char16_t* format);
    // False for a time outside the day; the picker keeps its time.
    bool SetTime(const TimeOfDay& time);
    // False when the picker holds no valid time.
    bool GetTime(TimeOfDay& time) const;
};

} // namespace ui
