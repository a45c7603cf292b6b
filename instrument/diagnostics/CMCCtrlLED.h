#pragma once
// A small LED picture: one frame, not selectable, chosen by its bitmap id.

#include "instrument/manualcontrol/CMCCtrlBitmap.h"

class CMCCtrlLED : public CMCCtrlBitmap {
public:
    CMCCtrlLED(std::uint16_t bitmapId, char layoutChar);
    ~CMCCtrlLED() override;

    // A new LED with this one's bitmap and layout character in its ring at the point, with its size.
    CMCControl* Clone(ui::Point point, char suffix) override;
    CMCCtrlLED* FindInstance(std::uint16_t key) override;
};
