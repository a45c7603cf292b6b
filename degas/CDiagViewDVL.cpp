/*
 * Sizes the diagnostics tiles from the current dialog font, so the preferred size follows the
 * font: with characters averaging 6 units wide, the width is 384.
 */
#include "degas/CDiagViewDVL.h"

#include "editor/views/DialogFont.h"
#include "platform/ui/Font.h"

CDiagViewDVL::CDiagViewDVL(const std::shared_ptr<CDiagData>& data, ui::Window* parent, const ui::Rect& rect)
    : CDiagViewBase(data, parent, rect, kBackground) {}

int CDiagViewDVL::GetPreferredWidth() const { return 64 * GetCurrentDialogFontMetrics().aveCharWidth; }

int CDiagViewDVL::GetPreferredHeight() const {
    const ui::TextMetrics& metrics = GetCurrentDialogFontMetrics();
    return 9 * (metrics.height + metrics.externalLeading);
}
