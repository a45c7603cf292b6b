// Time pickers: Qt's time edit behind the layer's messages.
#include "platform/ui/TimePicker.h"

#include "platform/ui/Controls.h"

#include <QTime>
#include <QTimeEdit>

namespace ui::detail {

namespace {

QWidget* MakeTimePicker(HandleEntry*, std::u16string_view, QWidget* parentWidget) {
    auto* edit = new QTimeEdit(parentWidget);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // Midnight is a valid time, so GetTime succeeds even before the first SetTime.
    edit->setTime(QTime(0, 0, 0));
    return edit;
}

// A nullopt answer hands the message back to DefWindowProc, which goes on to its title handling;
// only the three DTM_ messages are settled here.
std::optional<LResult> TimePickerProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* edit = qobject_cast<QTimeEdit*>(e->widget.data());
    if (!edit) return std::nullopt;
    switch (msg) {
    case DTM_SETFORMAT:
        // A null format leaves the current one in place and still answers 1.
        if (lParam) edit->setDisplayFormat(MessageText(lParam));
        return 1;
    case DTM_SETSYSTEMTIME: {
        const auto* t = reinterpret_cast<const TimeOfDay*>(lParam);
        // GDT_NONE cannot empty the edit: it answers 0 and the time stays.
        if (wParam != GDT_VALID || !t) return 0;
        const QTime time(t->hour, t->minute, t->second);
        // QTime takes 23:59:59 but not 24:00:00 or a second of 60, so those are refused before the
        // edit is touched.
        if (!time.isValid()) return 0;
        edit->setTime(time);
        return 1;
    }
    case DTM_GETSYSTEMTIME: {
        auto* t = reinterpret_cast<TimeOfDay*>(lParam);
        const QTime time = edit->time();
        if (!t || !time.isValid()) return GDT_NONE;
        *t = TimeOfDay{time.hour(), time.minute(), time.second()};
        return GDT_VALID;
    }
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kTimePickerClass{MakeTimePicker, TimePickerProc};

} // namespace ui::detail

namespace ui {

bool TimePicker::Create(unsigned style, const Rect& rect, Window* parent, int controlId) {
    return Window::Create(WindowKind::TimePicker, u"", style | WS_CHILD, rect, parent, controlId);
}

void TimePicker::SetFormat(const char16_t* format) { SendMessage(DTM_SETFORMAT, 0, reinterpret_cast<LParam>(format)); }

bool TimePicker::SetTime(const TimeOfDay& time) {
    return SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LParam>(&time)) != 0;
}

bool TimePicker::GetTime(TimeOfDay& time) const {
    // Success is GDT_VALID, which is 0, the reverse of SetTime's message, where 0 means refusal.
    return ui::SendMessage(GetHandle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LParam>(&time)) == GDT_VALID;
}

} // namespace ui
