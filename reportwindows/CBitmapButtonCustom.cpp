/*
 * Draws a picture button whose hover flag, kept by the mouse messages in WindowProc, decides which
 * picture DrawButton stretches. The height follows from the drawn width and the scale: a width of
 * 48 at scale 1.5 gives 48 by 32.
 */
#include "reportwindows/CBitmapButtonCustom.h"

#include "platform/ui/DC.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"

#include <cmath>

CBitmapButtonCustom::CBitmapButtonCustom(unsigned normalImageId, unsigned hoverImageId, double scale)
    : m_normal(ui::LoadIcon(normalImageId)), m_hoverImage(hoverImageId != 0 ? ui::LoadIcon(hoverImageId) : 0), m_scale(scale) {}

ui::Size CBitmapButtonCustom::GetButtonSize() const {
    const int w = static_cast<int>(m_drawnWidth);
    return {w, m_scale > 0 ? static_cast<int>(m_drawnWidth / m_scale) : 0};
}

void CBitmapButtonCustom::DrawButton(ui::DC& dc) const {
    const int saved = dc.SaveDC();
    const ui::HICON image = m_hover && m_hoverImage != 0 ? m_hoverImage : m_normal;
    const ui::Size size = GetButtonSize();
    dc.DrawIconStretched({0, 0, size.cx, size.cy}, image);
    dc.RestoreDC(saved);
}

ui::LResult CBitmapButtonCustom::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_MOUSEMOVE:
        ui::TrackMouseEvent(GetHandle(), ui::TME_LEAVE);
        if (!m_hover) {
            m_hover = true;
            Invalidate(true);
        }
        break;
    case ui::WM_MOUSELEAVE:
        m_hover = false;
        m_erasePending = true;
        Invalidate(true);
        break;
    case ui::WM_ERASEBKGND:
        // Returning 1 claims that the background is already erased, so entering the button paints
        // over the old picture without flicker. Only the first erase and one after each leave go
        // through.
        if (!m_erasePending) return 1;
        m_erasePending = false;
        break;
    default: break;
    }
    return ui::Window::WindowProc(msg, wParam, lParam);
}
