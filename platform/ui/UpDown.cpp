// Up-down controls: a widget of our own, two arrow halves drawn with the layer's DC.
#include "platform/ui/UpDown.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DC.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ui::detail {

namespace {

class UpDownWidget : public QWidget {
public:
    UpDownWidget(HWND h, QWidget* parent) : QWidget(parent), hwnd(h) {}

    // std::clamp needs its bounds in order, while the range may be given reversed: with lower 100
    // and upper 0, a position of 150 becomes 100.
    int Clamp(int pos) const { return std::clamp(pos, std::min(lower, upper), std::max(lower, upper)); }

    // The buddy's whole number when the control follows its text, else the kept position.
    int CurrentPos() const {
        const HandleEntry* e = Entry(hwnd);
        if (!e || !(e->style & UDS_SETBUDDYINT) || !buddy) return pos;
        char16_t buffer[32] = {};
        ui::SendMessage(buddy, WM_GETTEXT, 32, reinterpret_cast<LParam>(buffer));
        bool ok = false;
        // Blanks at the ends and grouping commas are dropped first, so " 1,250 " reads as 1250.
        // Empty text or "12a" fails to convert, and the kept position is used instead.
        const int value = QString::fromUtf16(buffer).trimmed().remove(u',').toInt(&ok);
        return ok ? Clamp(value) : pos;
    }

    void Step(int delta) {
        HandleEntry* e = Entry(hwnd);
        Window* object = FromHandle(hwnd);
        if (!e || !object) return;
        // The messages sent below run handlers that may delete this widget. The guarded pointer
        // turns null then, and it is checked before members are touched again.
        QPointer<UpDownWidget> self(this);
        // The handlers get a pointer to this local, so it is good only during the calls. They may
        // change pos or delta: the new position is computed from the struct afterwards, so a delta
        // set to 10 makes a step of 10.
        UpDownNotify nm{{hwnd, e->id, UDN_DELTAPOS}, CurrentPos(), delta};
        const auto wParam = static_cast<WParam>(e->id);
        const auto lParam = reinterpret_cast<LParam>(&nm);
        LResult refused = 0;
        // An answer from the control's own object settles the matter, even when it is 0; the
        // parent is asked only when the object has no answer.
        if (auto r = object->RouteMessage(WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam)) refused = *r;
        else if (e->parent) refused = ui::SendMessage(e->parent, WM_NOTIFY, wParam, lParam);
        if (refused != 0 || !self) return;
        pos = Clamp(nm.pos + nm.delta);
        if ((e->style & UDS_SETBUDDYINT) && buddy) {
            const std::u16string text = QString::number(pos).toStdU16String();
            ui::SendMessage(buddy, WM_SETTEXT, 0, reinterpret_cast<LParam>(text.c_str()));
        }
        if (!self) return;
        // Setting the buddy's text may have run handlers, so the entry is looked up afresh rather
        // than used from before.
        e = Entry(hwnd);
        // The high word holds 16 bits only: position -1 arrives as 0xFFFF. GetPos answers the full
        // value.
        if (e && e->parent)
            ui::SendMessage(e->parent, WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, static_cast<unsigned>(pos) & 0xFFFFu),
                            static_cast<LParam>(hwnd));
    }

    HWND hwnd;
    HWND buddy = 0;
    int lower = 0, upper = 100, pos = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override { MouseEvent(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { MouseEvent(this, event); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DC dc = MakePaintDC(painter);
        const int w = width(), h = height(), mid = h / 2;
        dc.FillSolidRect({0, 0, w, h}, GetSysColor(COLOR_BTNFACE));
        dc.SetPenColor(GetSysColor(COLOR_3DSHADOW));
        dc.MoveTo(0, mid);
        dc.LineTo(w, mid);
        // One arrow per half, pointing away from the middle.
        dc.SetPenColor(GetSysColor(COLOR_WINDOWTEXT));
        // Each pass draws one line of both arrows, starting at the tips and widening towards the
        // middle. In a control 16 wide and 20 high, mid is 10 and there are min(4, 5) = 4 rows:
        // the upper arrow takes y 3 down to 6, the lower one y 16 up to 13.
        for (int row = 0; row < std::min(w / 4, mid / 2); ++row) {
            dc.MoveTo(w / 2 - row, mid / 4 + row + 1);
            dc.LineTo(w / 2 + row + 1, mid / 4 + row + 1);
            dc.MoveTo(w / 2 - row, h - mid / 4 - row - 2);
            dc.LineTo(w / 2 + row + 1, h - mid / 4 - row - 2);
        }
    }
};

QWidget* MakeUpDown(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    return new UpDownWidget(e->hwnd, parentWidget);
}

std::optional<LResult> UpDownProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* w = dynamic_cast<UpDownWidget*>(e->widget.data());
    if (!w) return std::nullopt;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // The y coordinate is a signed 16-bit value in the high word. With a height of 21 the
        // halves meet at 10: y 9 steps up, y 10 steps down.
        const int y = static_cast<short>(HiWord(static_cast<std::uintptr_t>(lParam)));
        w->Step(y < w->height() / 2 ? 1 : -1);
        return 0;
    }
    case UDM_SETBUDDY: {
        const HWND before = w->buddy;
        w->buddy = static_cast<HWND>(wParam);
        return static_cast<LResult>(before);
    }
    case UDM_GETBUDDY: return static_cast<LResult>(w->buddy);
    case UDM_SETRANGE32:
        w->lower = static_cast<int>(wParam);
        w->upper = static_cast<int>(lParam);
        // Keeps the position inside the range at once: position 50 becomes 10 when the range turns
        // to 0..10. Neither the buddy nor the parent is told.
        w->pos = w->Clamp(w->pos);
        return 0;
    case UDM_GETRANGE32:
        if (wParam) *reinterpret_cast<int*>(wParam) = w->lower;
        if (lParam) *reinterpret_cast<int*>(lParam) = w->upper;
        return 0;
    // Moves the kept position only; unlike Step it sends no notification and leaves the buddy's
    // text alone.
    case UDM_SETPOS32: {
        const int before = w->pos;
        w->pos = w->Clamp(static_cast<int>(lParam));
        return before;
    }
    // Answers the kept position. The buddy's text is read only when a step begins.
    case UDM_GETPOS32: return w->pos;
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kUpDownClass{MakeUpDown, UpDownProc};

} // namespace ui::detail

namespace ui {

bool UpDown::Create(unsigned style, const Rect& rect, Window* parent, int controlId) {
    return Window::Create(WindowKind::UpDown, u"", style | WS_CHILD, rect, parent, controlId);
}

HWND UpDown::SetBuddy(HWND buddy) { return static_cast<HWND>(SendMessage(UDM_SETBUDDY, buddy)); }

HWND UpDown::GetBuddy() const { return static_cast<HWND>(ui::SendMessage(GetHandle(), UDM_GETBUDDY)); }

void UpDown::SetRange(int lower, int upper) {
    // A negative lower bound survives the unsigned parameter: -5 is widened to WParam and becomes
    // -5 again when UpDownProc narrows it to int.
    SendMessage(UDM_SETRANGE32, static_cast<WParam>(lower), static_cast<LParam>(upper));
}

void UpDown::GetRange(int& lower, int& upper) const {
    ui::SendMessage(GetHandle(), UDM_GETRANGE32, reinterpret_cast<WParam>(&lower), reinterpret_cast<LParam>(&upper));
}

int UpDown::SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }

int UpDown::GetPos() const { return static_cast<int>(ui::SendMessage(GetHandle(), UDM_GETPOS32)); }

} // namespace ui
