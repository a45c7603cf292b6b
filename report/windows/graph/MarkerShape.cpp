/*
 * Draws a graph marker centred on a point, from a table of unit outlines multiplied by a
 * whole-number scale for each axis.
 */
#include "report/windows/graph/MarkerShape.h"

#include "platform/ui/DC.h"

#include <vector>

namespace {

// Unit outlines, y downwards.
const std::vector<ui::Point>& Outline(int shape) {
    // Indexed by shape number; entry 4 stays empty because Draw makes an ellipse of it, and shape
    // 11 returns before the lookup.
    static const std::vector<ui::Point> outlines[] = {
        {{-4, 0}, {4, -4}, {4, 4}},
        {{4, 0}, {-4, 4}, {-4, -4}},
        {{-4, 4}, {0, -4}, {4, 4}},
        {{-4, -4}, {0, 4}, {4, -4}},
        {},
        {{-4, -4}, {-4, 4}, {4, 4}, {4, -4}},
        {{0, 4}, {4, 0}, {0, -4}, {-4, 0}},
        {{-5, 2}, {-2, 2}, {-2, 5}, {2, 5}, {2, 2}, {5, 2}, {5, -2}, {2, -2}, {2, -5}, {-2, -5}, {-2, -2}, {-5, -2}},
        {{-3, 0}, {-6, 3}, {-3, 6}, {0, 3}, {3, 6}, {6, 3}, {3, 0}, {6, -3}, {3, -6}, {0, -3}, {-3, -6}, {-6, -3}},
        {{-4, 4}, {4, 4}, {-4, -4}, {4, -4}},
        {{-4, 4}, {-4, -4}, {4, 4}, {4, -4}},
    };
    return outlines[shape];
}

} // namespace

MarkerShape::MarkerShape(int shape, int width, int height)
    : shape_(shape < 0 || shape > 11 ? 7 : shape), scaleX_((width + 3) / 4), scaleY_((height + 3) / 4) {}

void MarkerShape::Draw(ui::DC& dc, int x, int y) const {
    if (shape_ == 11) return;
    if (shape_ == 4) {
        dc.Ellipse({x - 4 * scaleX_, y - 4 * scaleY_, x + 4 * scaleX_ + 1, y + 4 * scaleY_ + 1});
        return;
    }
    std::vector<ui::Point> points;
    for (const ui::Point& p : Outline(shape_)) points.push_back({x + p.x * scaleX_, y + p.y * scaleY_});
    dc.Polygon(points.data(), static_cast<int>(points.size()));
}
