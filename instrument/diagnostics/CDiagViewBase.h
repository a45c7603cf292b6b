#pragma once
// The diagnostics view: the tiles of a unit's collection side by side, wrapping like words of
// a text, each with its context menu on a right click. It repaints when the collection tells
// it of a change and when a unit of measure changes. It holds the collection weakly: a view
// that outlives it paints nothing and ignores clicks and commands.

#include "editor/views/CVHDrawView.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "instrument/diagnostics/CDiagData.h"

#include <memory>
#include <vector>

class CDiagViewBase : public CVHDrawView, public CDiagData::CObserver, public CUnitSelectionChangeNotify {
public:
    static constexpr int kGap = 15;
    static constexpr unsigned long kBackground = 0x696969;  // RGB(105, 105, 105)

    CDiagViewBase(const std::shared_ptr<CDiagData>& data, ui::Window* parent, const ui::Rect& rect, unsigned long background);
    ~CDiagViewBase() override;

    void OnDiagChanged() override;
    void OnUnitSelectionChanged() override;
    void DrawContent(ui::DC& dc) override;
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

    // The tiles' rectangles for a client width.
    static std::vector<ui::Rect> PlaceTiles(const CDiagData& data, int clientWidth);
    // A right button released at a client point: the tile's menu, none in a gap.
    void OnRightButtonUp(ui::Point client);
    // The context menu's reset entry.
    void OnResetCommand();

private:
    std::weak_ptr<CDiagData> m_pData;
};
