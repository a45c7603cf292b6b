// Window state queries and the stacking of MDI child frames among themselves.

#include "platform/ui/Internal.h"
#include "platform/ui/MdiFrameWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

QWidget* WidgetOf(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    return e ? e->widget.data() : nullptr;
}

} // namespace

bool IsIconic(HWND hwnd) {
    QWidget* w = WidgetOf(hwnd);
    return w && w->isMinimized();
}

bool IsZoomed(HWND hwnd) {
    QWidget* w = WidgetOf(hwnd);
    return w && w->isMaximized();
}

bool MDIPlaceBehind(HWND child, HWND above) {
    auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOf(child));
    auto* over = qobject_cast<QMdiSubWindow*>(WidgetOf(above));
    if (!sub || !over || sub == over || !sub->mdiArea() || sub->mdiArea() != over->mdiArea()) return false;
    // Restacking alone: QMdiArea activates a window only when it is raised or clicked.
    sub->stackUnder(over);
    return true;
}

} // namespace ui
