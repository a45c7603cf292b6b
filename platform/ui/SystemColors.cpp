// The style's colours by the system's colour indices (COLOR_BTNFACE, …).
#include "platform/ui/Window.h"

#include "platform/ui/Internal.h"
#include "platform/ui/OwnerDraw.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace ui {

unsigned long GetSysColor(int index) {
    // The palette comes from the application object, so that must exist before the palette is
    // asked for.
    detail::EnsureApplication();
    const QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_WINDOW: c = p.color(QPalette::Active, QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = p.color(QPalette::Active, QPalette::Text); break;
    // Grey text is the same Text role as window text, taken from the palette's Disabled group
    // instead of the Active one.
    case COLOR_GRAYTEXT: c = p.color(QPalette::Disabled, QPalette::Text); break;
    // The frame colour is fixed and does not follow the palette.
    case COLOR_WINDOWFRAME: c = Qt::black; break;
    case COLOR_3DSHADOW: c = p.color(QPalette::Active, QPalette::Mid); break;
    case COLOR_3DHIGHLIGHT: c = p.color(QPalette::Active, QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = p.color(QPalette::Active, QPalette::Shadow); break;
    case COLOR_3DLIGHT: c = p.color(QPalette::Active, QPalette::Midlight); break;
    case COLOR_HIGHLIGHT: c = p.color(QPalette::Active, QPalette::Highlight); break;
    case COLOR_MENUBAR: c = p.color(QPalette::Active, QPalette::Window); break;
    // An index not listed here gets the button face colour, so c is set on every path before its
    // components are read.
    case COLOR_BTNFACE:
    default: c = p.color(QPalette::Active, QPalette::Button); break;
    }
    return Rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

} // namespace ui
