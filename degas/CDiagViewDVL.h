#pragma once
// The degassing unit's diagnostics view: the framework's tile view on a dark grey ground,
// sized for two tiles side by side.

#include "instrument/diagnostics/CDiagViewBase.h"

class CDiagViewDVL : public CDiagViewBase {
public:
    CDiagViewDVL(const std::shared_ptr<CDiagData>& data, ui::Window* parent, const ui::Rect& rect);

    // 64 average characters wide, nine lines high, in the dialog font.
    int GetPreferredWidth() const;
    int GetPreferredHeight() const;
};
