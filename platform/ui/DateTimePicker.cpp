// Date pickers over the toolkit's date edit with its pop-up calendar.
#include "platform/ui/DateTimePicker.h"

#include "platform/ui/Controls.h"

#include <QDate>
#include <QDateEdit>
#include <QPointer>

namespace ui::detail {

namespace {

class DatePickerWidget : public QDateEdit {
public:
    DatePickerWidget(HWND h, QWidget* parent) : QDateEdit(QDate::currentDate(), parent), hwnd(h) {
        setCalendarPopup(true);
        setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        setMinimumDate(QDate(1601, 1, 1));
        connect(this, &QDateEdit::dateChanged, this, [this](QDate) { Notify(); });
    }

    void Notify() {
        HandleEntry* e = Entry(hwnd);
        if (!e || !e->parent || quiet) return;
        NotifyHeader nm{hwnd, e->id, DTN_DATETIMECHANGE};
        ui::SendMessage(e->parent, WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm));
    }

    HWND hwnd;
    bool quiet = false;
};

QWidget* MakeDatePicker(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    return new DatePickerWidget(e->hwnd, parentWidget);
}

std::optional<LResult> DatePickerProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* w = dynamic_cast<DatePickerWidget*>(e->widget.data());
    if (!w) return std::nullopt;
    switch (msg) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        const QString t = w->text();
        return msg == WM_GETTEXTLENGTH ? static_cast<LResult>(t.size()) : CopyText(t, wParam, lParam);
    }
    case DTM_SETFORMAT: w->setDisplayFormat(MessageText(lParam)); return 1;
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
        if (!d.isValid() || d < w->minimumDate() || d > w->maximumDate()) return 0;
        // A day set by the program is no user change.
        w->quiet = true;
        w->setDate(d);
        w->quiet = false;
        return 1;
    }
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kDatePickerClass{MakeDatePicker, DatePickerProc};

} // namespace ui::detail

namespace ui {

bool DateTimePicker::Create(unsigned style, const Rect& rect, Window* parent, int controlId) {
    return Window::Create(WindowKind::DatePicker, u"", style | WS_CHILD, rect, parent, controlId);
}

bool DateTimePicker::SetDay(const CalendarDay& day) {
    return ui::SendMessage(GetHandle(), DTM_SETDAY, 0, reinterpret_cast<LParam>(&day)) != 0;
}

CalendarDay DateTimePicker::GetDay() const {
    CalendarDay day;
    ui::SendMessage(GetHandle(), DTM_GETDAY, 0, reinterpret_cast<LParam>(&day));
    return day;
}

void DateTimePicker::SetFormat(std::u16string_view format) {
    const std::u16string text(format);
    ui::SendMessage(GetHandle(), DTM_SETFORMAT, 0, reinterpret_cast<LParam>(text.c_str()));
}

} // namespace ui
