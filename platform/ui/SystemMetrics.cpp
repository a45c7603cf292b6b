/*
 * Answers questions about the sizes of screen elements, the free area of a screen and the wheel
 * setting from Qt's style, screens and application settings. Each function first makes sure that
 * the application object exists, because the style and the screens are read through it.
 */
#include "platform/ui/SystemMetrics.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>

namespace ui {

int GetSystemMetrics(int index) {
    detail::EnsureApplication();
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    case SM_CXBORDER:
    // Border, edge and frame widths are constants here; only icon and scroll bar sizes follow the
    // style.
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED: {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return 0;
        const QRect area = screen->availableGeometry();
        return index == SM_CXMAXIMIZED ? area.width() : area.height();
    }
    default: return 0;
    }
}

Rect GetWorkArea(HWND window) {
    detail::EnsureApplication();
    const QScreen* screen = nullptr;
    if (auto* e = detail::Entry(window); e && e->widget) screen = e->widget->window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    // The right and bottom are one past the last pixel. QRect::right() would be one less: left 0
    // and width 1920 give 1920 here, not 1919.
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

unsigned GetWheelScrollLines() {
    detail::EnsureApplication();
    const int lines = QApplication::wheelScrollLines();
    // A setting of 0 also answers 3.
    return lines > 0 ? static_cast<unsigned>(lines) : 3u;
}

} // namespace ui
