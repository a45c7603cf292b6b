/*
 * Lends measuring contexts and paints item windows through a memory bitmap. A loan takes a free
 * slot of the right resolution from this thread's list, or adds one, and saves its state; ending
 * the loan restores that state and then frees the slot. Painting buffers just the visible part of
 * the client, and the size helpers unpack WM_SIZE and tell the caller whether the size changed.
 */
#include "reportwindows/ItemWindowDrawing.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "reportwindows/CReportDataItemViewBase.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

ui::DeviceCaps ItemScreenCaps(const CReportDataItemViewBase& view) {
    ui::DeviceCaps caps;
    if (view.GetScreenResolutionX() > 0) caps.logPixelsX = view.GetScreenResolutionX();
    if (view.GetScreenResolutionY() > 0) caps.logPixelsY = view.GetScreenResolutionY();
    return caps;
}

} // namespace

// Beginning a painter on a bitmap costs more than laying out a small table: tables measure
// through one each time they lay out.
struct CItemScreenDC::SSlot {
    explicit SSlot(const ui::DeviceCaps& caps) : bitmap(1, 1), dc(bitmap, caps) {}
    ui::Bitmap bitmap;
    ui::DC dc;
    bool lent = false;
};

CItemScreenDC::CItemScreenDC(const CReportDataItemViewBase& view) {
    thread_local std::vector<std::unique_ptr<SSlot>> slots;
    const ui::DeviceCaps caps = ItemScreenCaps(view);
    auto it = std::find_if(slots.begin(), slots.end(), [&](const std::unique_ptr<SSlot>& slot) {
        // A lent slot is passed over, so nested loans on one thread get separate contexts.
        return !slot->lent && slot->dc.GetDeviceCaps(ui::LOGPIXELSX) == caps.logPixelsX &&
               slot->dc.GetDeviceCaps(ui::LOGPIXELSY) == caps.logPixelsY;
    });
    // The vector holds pointers, so an outer loan's m_slot stays valid when a nested loan makes
    // the vector grow.
    if (it == slots.end()) it = slots.insert(slots.end(), std::make_unique<SSlot>(caps));
    m_slot = it->get();
    m_slot->lent = true;
    m_saved = m_slot->dc.SaveDC();
}

CItemScreenDC::~CItemScreenDC() {
    m_slot->dc.RestoreDC(m_saved);
    m_slot->lent = false;
}

ui::DC& CItemScreenDC::Get() { return m_slot->dc; }

void PaintItemBuffered(ui::DC& paintDC, int width, int height, const std::function<void(ui::DC&)>& draw) {
    if (width <= 0 || height <= 0) {
        draw(paintDC);
        return;
    }
    // Only the part being painted: a long table's window is many screens tall.
    const ui::Rect clip = paintDC.GetClipBox();
    // For a client of 800 by 5000 and a clip from (0, 1200) to (800, 1900), the bitmap is 800 by
    // 700.
    const ui::Rect box{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width), std::min(clip.bottom, height)};
    if (box.right <= box.left || box.bottom <= box.top) return;
    ui::Bitmap buffer(box.Width(), box.Height());
    {
        ui::DeviceCaps caps;
        caps.logPixelsX = paintDC.GetDeviceCaps(ui::LOGPIXELSX);
        caps.logPixelsY = paintDC.GetDeviceCaps(ui::LOGPIXELSY);
        ui::DC dc(buffer, caps);
        // Lets draw go on using client coordinates: in that example client row 1200 lands on
        // bitmap row 0.
        dc.SetViewportOrg(-box.left, -box.top);
        dc.FillSolidRect(box, ui::GetSysColor(ui::COLOR_WINDOW));
        draw(dc);
    }
    paintDC.DrawBitmap(box.left, box.top, buffer);
}

// Width is the low 16 bits, height the next 16: 0x01F40320 gives 800 and 500.
int SizeMessageWidth(long long lParam) { return static_cast<int>(static_cast<std::uint64_t>(lParam) & 0xFFFF); }
int SizeMessageHeight(long long lParam) { return static_cast<int>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF); }

bool SItemClientSize::Take(long long lParam) {
    const int w = SizeMessageWidth(lParam), h = SizeMessageHeight(lParam);
    if (w == width && h == height) return false;
    width = w;
    height = h;
    return true;
}
