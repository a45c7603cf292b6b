/*
 * Helps item windows draw and follow their size: a DC with the view's screen resolution, painting
 * through an off-screen bitmap, and unpacking of size messages.
 */
#include "report/windows/ItemWindowDrawing.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "report/windows/CReportDataItemViewBase.h"

#include <cstdint>

namespace {

ui::DeviceCaps ItemScreenCaps(const CReportDataItemViewBase& view) {
    ui::DeviceCaps caps;
    // A resolution of zero or less leaves the default in place.
    if (view.GetScreenResolutionX() > 0) caps.logPixelsX = view.GetScreenResolutionX();
    if (view.GetScreenResolutionY() > 0) caps.logPixelsY = view.GetScreenResolutionY();
    return caps;
}

} // namespace

CItemScreenDC::CItemScreenDC(const CReportDataItemViewBase& view) : m_bitmap(1, 1), m_dc(m_bitmap, ItemScreenCaps(view)) {}

void PaintItemBuffered(ui::DC& paintDC, int width, int height, const std::function<void(ui::DC&)>& draw) {
    if (width <= 0 || height <= 0) {
        draw(paintDC);
        return;
    }
    ui::Bitmap buffer(width, height);
    {
        ui::DeviceCaps caps;
        // The buffer takes over the paint DC's resolution, so `draw` measures the same on either
        // path.
        caps.logPixelsX = paintDC.GetDeviceCaps(ui::LOGPIXELSX);
        caps.logPixelsY = paintDC.GetDeviceCaps(ui::LOGPIXELSY);
        ui::DC dc(buffer, caps);
        dc.FillSolidRect({0, 0, width, height}, ui::GetSysColor(ui::COLOR_WINDOW));
        draw(dc);
    }
    paintDC.DrawBitmap(0, 0, buffer);
}

// Width is the low word, height the next: 0x01E00280 means 640 by 480.
int SizeMessageWidth(long long lParam) { return static_cast<int>(static_cast<std::uint64_t>(lParam) & 0xFFFF); }
int SizeMessageHeight(long long lParam) { return static_cast<int>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF); }

// True only when the size differs from the stored one.
bool SItemClientSize::Take(long long lParam) {
    const int w = SizeMessageWidth(lParam), h = SizeMessageHeight(lParam);
    if (w == width && h == height) return false;
    width = w;
    height = h;
    return true;
}
