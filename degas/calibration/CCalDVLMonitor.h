#pragma once
// The calibration wizards' monitor page (template 5075): the gauge pressure the unit's manual
// status reports while the calibration step runs.

#include "editor/views/CVHFormView.h"
#include "link/CManualDVLSrc.h"

class CCalDVLMonitor : public CVHFormView, public CManualDVLSnk {
public:
    static constexpr int kTemplate = 5075;
    enum : int { kCaption = 171, kPressure = 172 };

    // Both controls start hidden; `ShowReadings` shows them. Attached to `source` when given.
    CCalDVLMonitor(ui::Window* parent, const ui::Rect& rect, CManualDVLSrc* source);
    ~CCalDVLMonitor() override;

    void ShowReadings();
    void OnGaugePressure(float pressure) override;
    CStr GetPressureText() const;
};
