// Date and time pickers over the toolkit's date-time edit.
#include "platform/ui/DateTimePicker.h"

#include "platform/ui/Controls.h"

#include <QDateTimeEdit>

namespace ui::detail {

namespace {

// Puts a date-time edit behind a window handle and drives it by messages. The public class only
// packs its arguments into messages; the control procedure unpacks them, checks the values and
// applies them to the widget. Changes travel the other way as a notification to the parent, and a
// flag on the widget holds it back while the program itself sets a value.
class DateTimePickerWidget : public QDateTimeEdit {
public:
    DateTimePickerWidget(HWND h, bool timeOnly, QWidget* parent) : QDateTimeEdit(parent), hwnd(h) {
        if (timeOnly) {
            setDisplayFormat(QStringLiteral("HH:mm:ss"));
            setTime(QTime(0, 0, 0));
        } else {
            setCalendarPopup(true);
            setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            setMinimumDate(QDate(1601, 1, 1));
            setDate(QDate::currentDate());
        }
        // Connected after the starting values are set, so creating the picker notifies nobody.
        connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime&) { Notify(); });
    }

    void Notify() {
        HandleEntry* e = Entry(hwnd);
        if (!e || !e->parent || quiet) return;
        // The header lives on this stack frame, so the receiver may use the pointer only during
        // the call.
        NotifyHeader nm{hwnd, e->id, DTN_DATETIMECHANGE};
        ui::SendMessage(e->parent, WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm));
    }

    // A value set by the program is no user change.
    template <typename Set>
    void SetQuietly(Set set) {
        // The change signal runs inside the setter, so the flag need only span that call. It is
        // cleared outright and not restored, so these calls must not be nested.
        quiet = true;
        set();
        quiet = false;
    }

    HWND hwnd;
    bool quiet = false;
};

QWidget* MakeDateTimePicker(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    // DTS_TIMEFORMAT has two bits, 0x0008 and 0x0001; both must be set, and a style with just one
    // of them makes a date picker.
    return new DateTimePickerWidget(e->hwnd, (e->style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT, parentWidget);
}

// An empty result means the message was not handled here, which is also the answer when the
// entry's widget is gone or of another type.
std::optional<LResult> DateTimePickerProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* w = dynamic_cast<DateTimePickerWidget*>(e->widget.data());
    if (!w) return std::nullopt;
    switch (msg) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        const QString t = w->text();
        return msg == WM_GETTEXTLENGTH ? static_cast<LResult>(t.size()) : CopyText(t, wParam, lParam);
    }
    case DTM_SETFORMAT:
        // A null format leaves the present one, and the answer is 1 either way.
        if (lParam) w->SetQuietly([&] { w->setDisplayFormat(MessageText(lParam)); });
        return 1;
    case DTM_GETDAY: {
        auto* day = reinterpret_cast<CalendarDay*>(lParam);
        if (!day) return 0;
        const QDate d = w->date();
        *day = {d.year(), d.month(), d.day()};
        return 1;
    }
    case DTM_SETDAY: {
        const auto* day = reinterpret_cast<const CalendarDay*>(lParam);
        if (!day) return 0;
        const QDate d(day->year, day->month, day->day);
        // Refused before the widget sees it, so 30 February or a day before 1601 leaves the shown
        // day unchanged.
        if (!d.isValid() || d < w->minimumDate() || d > w->maximumDate()) return 0;
        w->SetQuietly([&] { w->setDate(d); });
        return 1;
    }
    case DTM_SETSYSTEMTIME: {
        const auto* t = reinterpret_cast<const TimeOfDay*>(lParam);
        if (wParam != GDT_VALID || !t) return 0;
        const QTime time(t->hour, t->minute, t->second);
        if (!time.isValid()) return 0;
        w->SetQuietly([&] { w->setTime(time); });
        return 1;
    }
    case DTM_GETSYSTEMTIME: {
        auto* t = reinterpret_cast<TimeOfDay*>(lParam);
        const QTime time = w->time();
        // GDT_NONE is 1 and GDT_VALID is 0, so the answer must be compared and not tested as true
        // or false.
        if (!t || !time.isValid()) return GDT_NONE;
        *t = TimeOfDay{time.hour(), time.minute(), time.second()};
        return GDT_VALID;
    }
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kDateTimePickerClass{MakeDateTimePicker, DateTimePickerProc};

} // namespace ui::detail

namespace ui {

bool DateTimePicker::Create(unsigned style, const Rect& rect, Window* parent, int controlId) {
    return Window::Create(WindowKind::DateTimePicker, u"", style | WS_CHILD, rect, parent, controlId);
}

void DateTimePicker::SetFormat(std::u16string_view format) {
    // A view need not end in a null, which the message requires; the copy supplies it and outlives
    // the call.
    const std::u16string text(format);
    ui::SendMessage(GetHandle(), DTM_SETFORMAT, 0, reinterpret_cast<LParam>(text.c_str()));
}

bool DateTimePicker::SetDay(const CalendarDay& day) {
    return ui::SendMessage(GetHandle(), DTM_SETDAY, 0, reinterpret_cast<LParam>(&day)) != 0;
}

CalendarDay DateTimePicker::GetDay() const {
    // Starts as all zeros, which is no calendar day, and stays so unless the picker fills it.
    CalendarDay day;
    ui::SendMessage(GetHandle(), DTM_GETDAY, 0, reinterpret_cast<LParam>(&day));
    return day;
}

// Hours run from 0 to 23, so 24:00:00 is refused.
bool DateTimePicker::SetTime(const TimeOfDay& time) {
    return ui::SendMessage(GetHandle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LParam>(&time)) != 0;
}

bool DateTimePicker::GetTime(TimeOfDay& time) const {
    return ui::SendMessage(GetHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LParam>(&time)) == GDT_VALID;
}

} // namespace ui
