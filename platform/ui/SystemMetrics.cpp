#include "platform/ui/SystemMetrics.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QStyle>

namespace ui {

int GetSystemMetrics(int index) {
    detail::EnsureApplication();
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    default: return 0;
    }
}

} // namespace ui
