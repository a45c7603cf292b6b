/*
 * Paints a unit's diagnostic tiles in wrapped rows and turns right clicks into tile menus. Drawing
 * and hit testing both call PlaceTiles with the current client width, so a click meets the tile
 * that is seen there. The menu's reset command returns to WindowProc and goes on to the
 * collection. Each use locks the weak pointer first and copes with a collection that is gone.
 */
#include "instrument/diagnostics/CDiagViewBase.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Instrument.h"

#include <algorithm>

CDiagViewBase::CDiagViewBase(const std::shared_ptr<CDiagData>& data, ui::Window* parent, const ui::Rect& rect,
                             unsigned long background)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, background), m_pData(data) {
    // AddObserver calls OnDiagChanged straight away, while this view is still being constructed;
    // the Exists test there covers a window not yet created.
    if (data) data->AddObserver(this);
}

CDiagViewBase::~CDiagViewBase() {
    if (auto data = m_pData.lock()) data->RemoveObserver(this);
}

void CDiagViewBase::OnDiagChanged() {
    // No background erase is needed, as DrawContent fills the whole clip box itself.
    if (Exists()) Invalidate(false);
}

void CDiagViewBase::OnUnitSelectionChanged() { OnDiagChanged(); }

// With a client width of 400 and tiles 180 wide and 100 high, the first spans 15 to 195 and the
// second 210 to 390. The third would need 570, so it starts a new row at top 130. A tile too wide
// for the client still gets a place, at the left edge.
std::vector<ui::Rect> CDiagViewBase::PlaceTiles(const CDiagData& data, int clientWidth) {
    std::vector<ui::Rect> tiles;
    int previousRight = 0, rowTop = kGap, rowHeight = 0;
    for (int i = 0; i < data.Count(); ++i) {
        const int w = data.GetWidth(i), h = data.GetHeight(i);
        if (clientWidth < w + previousRight && !tiles.empty()) {
            rowTop = tiles.back().bottom + kGap;
            previousRight = 0;
            rowHeight = 0;
        } else if (clientWidth < w + previousRight) {
            previousRight = 0;
            rowHeight = 0;
        }
        // The height only grows within a row, so the last tile's bottom is the lowest and the next
        // row can be placed from it alone.
        rowHeight = std::max(rowHeight, h);
        tiles.push_back({previousRight + kGap, rowTop, previousRight + w + kGap, rowTop + rowHeight});
        previousRight = tiles.back().right;
    }
    return tiles;
}

void CDiagViewBase::DrawContent(ui::DC& target) {
    const std::shared_ptr<CDiagData> data = m_pData.lock();
    const ui::Rect clip = target.GetClipBox();
    if (clip.IsEmpty()) return;
    // Double-buffered: the tiles go to a memory bitmap of the clip box first.
    ui::Bitmap buffer(clip.Width(), clip.Height());
    {
        ui::DC dc(buffer);
        // Shifts the origin so that tiles keep their client coordinates: with a clip box starting
        // at 100, 50, that client point lands on the buffer's pixel 0, 0.
        dc.SetViewportOrg(-clip.left, -clip.top);
        dc.FillSolidRect(clip, kBackground);
        if (data) {
            const std::vector<ui::Rect> tiles = PlaceTiles(*data, GetClientRect().Width());
            for (int i = 0; i < static_cast<int>(tiles.size()); ++i) data->Draw(i, tiles[static_cast<std::size_t>(i)], dc);
        }
    }
    target.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, 0, 0, ui::SRCCOPY);
}

void CDiagViewBase::OnRightButtonUp(ui::Point client) {
    const std::shared_ptr<CDiagData> data = m_pData.lock();
    if (!data) return;
    const ui::Rect screen = ui::MapWindowPoints(GetHandle(), 0, {client.x, client.y, client.x, client.y});
    const std::vector<ui::Rect> tiles = PlaceTiles(*data, GetClientRect().Width());
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        const ui::Rect& r = tiles[static_cast<std::size_t>(i)];
        // Right and bottom edges are exclusive: a tile from 15 to 195 takes x = 194 but not 195.
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom) {
            data->ShowMenu(i, screen.left, screen.top, this);
            return;
        }
    }
}

void CDiagViewBase::OnResetCommand() {
    if (const std::shared_ptr<CDiagData> data = m_pData.lock()) data->ResetSelected();
}

ui::LResult CDiagViewBase::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    if (msg == ui::WM_RBUTTONUP) {
        const auto bits = static_cast<ui::WParam>(lParam);
        // The words are read as signed, since client coordinates can be negative: 0xFFFF means -1,
        // not 65,535.
        OnRightButtonUp({static_cast<std::int16_t>(ui::LoWord(bits)), static_cast<std::int16_t>(ui::HiWord(bits))});
        return 0;
    }
    if (msg == ui::WM_COMMAND && ui::LoWord(wParam) == res::ID_DIAG_RESET) {
        OnResetCommand();
        return 0;
    }
    return CVHDrawView::WindowProc(msg, wParam, lParam);
}
