// Mouse input of windows drawn by their objects: buttons, moves, leaving and capture, the
// class cursor; the key state of the input being handled.
#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMouseEvent>

namespace ui {

namespace detail {

namespace {

unsigned g_modifiers = 0;        // of the input being handled (bits of InputModifiersScope)
// Tells input with no keys held (bits 0) from no input being handled at all.
bool g_modifiersSet = false;
// May still name a window that is gone, so readers look it up with Entry before they rely on it.
HWND g_capture = 0;

constexpr unsigned kModShift = 1, kModCtrl = 2, kModAlt = 4, kModLeft = 8, kModRight = 16;

// Shift with the left button held gives 1 | 8 = 9; other keys and buttons leave no bit.
unsigned FromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b = {}) {
    unsigned r = 0;
    if (m & Qt::ShiftModifier) r |= kModShift;
    if (m & Qt::ControlModifier) r |= kModCtrl;
    if (m & Qt::AltModifier) r |= kModAlt;
    if (b & Qt::LeftButton) r |= kModLeft;
    if (b & Qt::RightButton) r |= kModRight;
    return r;
}

} // namespace

// Takes a Leave event or a mouse event only: Leave is dealt with first because everything after it
// casts to QMouseEvent.
void MouseEvent(QWidget* widget, QEvent* event) {
    HWND h = HandleOf(widget);
    auto* e = Entry(h);
    if (!e) return;
    if (event->type() == QEvent::Leave) {
        if (e->trackLeave) {
            // Cleared before the message goes out, so a handler that calls TrackMouseEvent again
            // keeps its new request. Each request yields one WM_MOUSELEAVE.
            e->trackLeave = false;
            Application::Instance().Guard([&] { SendMessage(h, WM_MOUSELEAVE, 0, 0); });
        }
        return;
    }
    auto* m = static_cast<QMouseEvent*>(event);
    // A window holding the capture hears the mouse wherever it is.
    if (g_capture && g_capture != h && Entry(g_capture)) {
        h = g_capture;
        e = Entry(h);
    }
    // Goes through screen coordinates because the event's widget need not belong to `h` under
    // capture. Outside the client the result can be negative or beyond its size.
    const QPoint at = ClientOf(e)->mapFromGlobal(m->globalPosition().toPoint());
    Msg msg = WM_MOUSEMOVE;
    const bool right = m->button() == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress: msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN; break;
    case QEvent::MouseButtonRelease: msg = right ? WM_RBUTTONUP : WM_LBUTTONUP; break;
    case QEvent::MouseButtonDblClick: msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK; break;
    default: break;
    }
    // Qt's buttons() is the state after the event: a left press carries MK_LBUTTON, the matching
    // release does not.
    unsigned keys = 0;
    if (m->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
    if (m->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
    if (m->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (m->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    // Has to outlive the SendMessage below, so that HeldInput answers with this event's keys while
    // the handler runs.
    InputModifiersScope scope(FromQt(m->modifiers(), m->buttons()));
    Application::Instance().Guard([&] {
        SendMessage(h, msg, keys, MakeLParam(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
    });
}

// Packs the old state into one number, the top bit saying whether it was set: 0x80000001 is an
// outer scope with Shift, 0 is none. `modifiers` must therefore leave the top bit clear.
InputModifiersScope::InputModifiersScope(unsigned modifiers) : previous(g_modifiers | (g_modifiersSet ? 0x80000000u : 0u)) {
    g_modifiers = modifiers;
    g_modifiersSet = true;
}

std::optional<unsigned> HeldInput() {
    return g_modifiersSet ? std::optional<unsigned>(g_modifiers) : std::nullopt;
}

// Scopes must end in the reverse order of their making, since each puts back what it found.
InputModifiersScope::~InputModifiersScope() {
    g_modifiersSet = (previous & 0x80000000u) != 0;
    g_modifiers = previous & ~0x80000000u;
}

} // namespace detail

HWND SetCapture(HWND hwnd) {
    const HWND previous = detail::Entry(detail::g_capture) ? detail::g_capture : 0;
    auto* e = detail::Entry(hwnd);
    // An unknown window, or one without a widget, leaves the capture as it was.
    if (!e || !e->widget) return previous;
    if (previous && previous != hwnd) {
        // Qt's grab is let go only if this client holds it; another widget may be the grabber.
        if (auto* pe = detail::Entry(previous); pe && pe->widget && QWidget::mouseGrabber() == detail::ClientOf(pe))
            detail::ClientOf(pe)->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, static_cast<LParam>(hwnd));
    }
    detail::g_capture = hwnd;
    // The layer routes captured input itself; the test platform cannot grab the pointer.
    if (detail::ClientOf(e)->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        detail::ClientOf(e)->grabMouse();
    return previous;
}

bool ReleaseCapture() {
    const HWND was = detail::g_capture;
    // Cleared before the message, so GetCapture answers 0 inside the WM_CAPTURECHANGED handler.
    detail::g_capture = 0;
    if (auto* e = detail::Entry(was)) {
        if (e->widget && QWidget::mouseGrabber() == detail::ClientOf(e)) detail::ClientOf(e)->releaseMouse();
        SendMessage(was, WM_CAPTURECHANGED, 0, 0);
    }
    return true;
}

HWND GetCapture() { return detail::Entry(detail::g_capture) ? detail::g_capture : 0; }

bool TrackMouseEvent(HWND hwnd, unsigned flags) {
    auto* e = detail::Entry(hwnd);
    if (!e) return false;
    // A call without TME_LEAVE withdraws an earlier request.
    e->trackLeave = (flags & TME_LEAVE) != 0;
    return true;
}

void SetClassCursor(HWND hwnd, int cursorId) {
    auto* e = detail::Entry(hwnd);
    if (!e || !e->widget) return;
    e->cursor = cursorId;
    // Other ids show the arrow, yet GetClassCursor still answers the id that was set.
    detail::ClientOf(e)->setCursor(cursorId == IDC_SIZENS   ? Qt::SizeVerCursor
                                   : cursorId == IDC_SIZEWE ? Qt::SizeHorCursor
                                                            : Qt::ArrowCursor);
}

int GetClassCursor(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    // A stored 0 means no cursor was chosen and reads as the arrow; 0 is answered for an unknown
    // window.
    return e ? (e->cursor ? e->cursor : IDC_ARROW) : 0;
}

} // namespace ui
