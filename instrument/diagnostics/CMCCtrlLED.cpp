/*
 * A one-frame bitmap widget whose copies keep the template's size.
 */
#include "instrument/diagnostics/CMCCtrlLED.h"

CMCCtrlLED::CMCCtrlLED(std::uint16_t bitmapId, char layoutChar) : CMCCtrlBitmap(bitmapId, 1, false, 0, 0, false, 0) {
    m_cLayoutChar = layoutChar;
}

CMCCtrlLED::~CMCCtrlLED() = default;

CMCControl* CMCCtrlLED::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlLED(m_uiBitmapId, m_cLayoutChar);
    PlaceCopy(copy, point, suffix);
    // PlaceCopy sets the copy's size to 0 x 0, so the template's size has to be put in after it.
    copy->SetSize(m_cx, m_cy);
    return copy;
}

CMCCtrlLED* CMCCtrlLED::FindInstance(std::uint16_t key) { return static_cast<CMCCtrlLED*>(CMCCtrlBitmap::FindInstance(key)); }
