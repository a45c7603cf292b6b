#include "udr/CScrRptUDRView.h"

#include "platform/ui/DC.h"

CScrRptUDRView::CScrRptUDRView(ui::Window* parent, const ui::Rect& rect)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, ui::Rgb(255, 255, 255)) {}

void CScrRptUDRView::DrawContent(ui::DC& dc) { dc.FillSolidRect(GetClientRect(), ui::Rgb(255, 255, 255)); }
