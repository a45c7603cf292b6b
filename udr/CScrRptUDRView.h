#pragma once
// What the service-test viewer shows for a Python-computed report: a white area (the results
// are in the report itself).

#include "editor/views/CVHDrawView.h"

class CScrRptUDRView : public CVHDrawView {
public:
    CScrRptUDRView(ui::Window* parent, const ui::Rect& rect);
    void DrawContent(ui::DC& dc) override;
};

// The service-test viewer shows this view for the Python-computed kind (the viewer's folder
// cannot reach this one).
void InstallScriptReportView();
