/*
 * Shows the gauge pressure on the wizard page, fed by the manual status source it is attached to
 * from construction until destruction.
 */
#include "degas/calibration/CCalDVLMonitor.h"

#include "foundation/QuantityTypes.h"

CCalDVLMonitor::CCalDVLMonitor(ui::Window* parent, const ui::Rect& rect, CManualDVLSrc* source)
    : CVHFormView(parent, kTemplate, rect.left, rect.top, rect.right, rect.bottom) {
    ShowControl(kCaption, false);
    ShowControl(kPressure, false);
    if (source) Attach(source);
}

CCalDVLMonitor::~CCalDVLMonitor() { Detach(); }

void CCalDVLMonitor::ShowReadings() {
    ShowControl(kCaption, true);
    ShowControl(kPressure, true);
}

// The text is set even while the control is hidden, so ShowReadings reveals the latest pressure at
// once.
void CCalDVLMonitor::OnGaugePressure(float pressure) {
    if (ui::Window* control = GetDlgItem(kPressure))
        control->SetWindowText(DMC1000Torr(static_cast<double>(pressure)).FormatWithUnit().Str());
}

CStr CCalDVLMonitor::GetPressureText() const {
    ui::Window* control = GetDlgItem(kPressure);
    return control ? CStr(control->GetWindowText()) : CStr();
}
