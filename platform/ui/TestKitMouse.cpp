// The test kit's mouse and held keys.
#include "platform/ui/Internal.h"
#include "platform/ui/TestKit.h"

#include <QApplication>
#include <QMouseEvent>

namespace ui::test {

namespace {

// Sends synthetic mouse events to the client widget of a window and holds modifier keys down for a
// scope. Each call looks up the widget from the handle, does nothing without one, and delivers
// pending messages afterwards.
QWidget* ClientWidget(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    return e && e->widget ? detail::ClientOf(e) : nullptr;
}

void Send(QWidget* target, QEvent::Type type, Point at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local(at.x, at.y);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, QApplication::queryKeyboardModifiers());
    QApplication::sendEvent(target, &event);
}

} // namespace

void MouseButton(HWND hwnd, Point at, bool down, bool right) {
    QWidget* target = ClientWidget(hwnd);
    if (!target) return;
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    // The last argument is the buttons held after the event: the pressed one, or none on release.
    Send(target, down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, button,
         down ? Qt::MouseButtons(button) : Qt::MouseButtons());
    ProcessPending();
}

void MouseClick(HWND hwnd, Point at, bool right) {
    MouseButton(hwnd, at, true, right);
    // The handle is looked up again here, so a press that closed the window leaves nothing to
    // release.
    MouseButton(hwnd, at, false, right);
}

void MouseLeave(HWND hwnd) {
    QWidget* target = ClientWidget(hwnd);
    if (!target) return;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(target, &leave);
    ProcessPending();
}

// Bits other than the three modifiers are dropped: 9 becomes 1, kShift.
HeldKeys::HeldKeys(unsigned modifiers) : scope_(new detail::InputModifiersScope(modifiers & (kShift | kCtrl | kAlt))) {}

// The cast back is needed for the scope's destructor to run.
HeldKeys::~HeldKeys() { delete static_cast<detail::InputModifiersScope*>(scope_); }

} // namespace ui::test
