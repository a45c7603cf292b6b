#pragma once
// Fitting a graph into a window: margins for the axes, the title block and the legend, in three
// passes so that labels measured for one plot size are measured again for the next; the last
// pass keeps the ticks it measured.

#include "platform/ui/Types.h"

#include <cstdint>
#include <vector>

class CGraphAxisView;
class CGraphCurveView;
class CGraphLegendView;
class CGraphLineView;
class CGraphTitleView;
class CSurfaceGraphView;
namespace ui {
class DC;
}

struct SGraphLayoutViews {
    std::vector<CGraphAxisView*> axes;
    std::vector<CGraphCurveView*> curves;
    std::vector<CGraphLineView*> lines;
    CGraphLegendView* legend = nullptr;
    std::int32_t legendPosition = 0;
    CGraphTitleView* title = nullptr;
    CGraphAxisView* depthAxis = nullptr;  // the depth axis of a surface graph
    CSurfaceGraphView* surface = nullptr;
};

struct SGraphLayout {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int legendX = 0;
    int legendY = 0;
    int extraTopMargin = 0;  // of top axes and a legend above: the title block sits beyond it
};

// Without a device context nothing is measured again (the margins of the last measuring hold).
SGraphLayout LayoutGraph(ui::DC* dc, const ui::Rect& client, const SGraphLayoutViews& views);
