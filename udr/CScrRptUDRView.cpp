/*
 * Paints a plain white area for script reports and installs the function that creates it, which
 * uses just the parent window and the rectangle it is given.
 */
#include "udr/CScrRptUDRView.h"

#include "scriptreports/CScrRptDataView.h"

#include "platform/ui/DC.h"

CScrRptUDRView::CScrRptUDRView(ui::Window* parent, const ui::Rect& rect)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, ui::Rgb(255, 255, 255)) {}

void CScrRptUDRView::DrawContent(ui::DC& dc) { dc.FillSolidRect(GetClientRect(), ui::Rgb(255, 255, 255)); }

void InstallScriptReportView() {
    CScrRptDataView::SetScriptViewMaker([](CScrRpt&, ui::Window* parent, ui::Window*, const ui::Rect& rect) {
        return std::make_unique<CScrRptUDRView>(parent, rect);
    });
}
