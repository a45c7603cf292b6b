/*
 * Draws point markers by scaling small fixed outlines and placing a copy at each centre. The
 * constructor settles the shape and the whole-number scales, Draw passes a single centre to
 * DrawAll, and DrawAll sends all copies to the device context in one call.
 */
#include "reportwindows/graph/MarkerShape.h"

#include "platform/ui/DC.h"

#include <vector>

namespace {

// Unit outlines, y downwards.
const std::vector<ui::Point>& Outline(int shape) {
    // The row is the shape number, so the order matters. Row 4 is empty because DrawAll draws that
    // shape as an ellipse, and shape 11 has no row and must return before the lookup.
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

// Scales round up to whole multiples: a width of 5 gives 2, so an outline from -4 to 4 covers -8
// to 8.
MarkerShape::MarkerShape(int shape, int width, int height)
    : shape_(shape < 0 || shape > 11 ? 7 : shape), scaleX_((width + 3) / 4), scaleY_((height + 3) / 4) {}

void MarkerShape::Draw(ui::DC& dc, int x, int y) const { DrawAll(dc, {{x, y}}); }

void MarkerShape::DrawAll(ui::DC& dc, const std::vector<ui::Point>& centres) const {
    if (shape_ == 11) return;
    if (shape_ == 4) {
        std::vector<ui::Rect> boxes;
        boxes.reserve(centres.size());
        // The extra pixel is there because an ellipse's box excludes its right and bottom edges.
        for (const ui::Point& c : centres)
            boxes.push_back({c.x - 4 * scaleX_, c.y - 4 * scaleY_, c.x + 4 * scaleX_ + 1, c.y + 4 * scaleY_ + 1});
        dc.Ellipses(boxes.data(), static_cast<int>(boxes.size()));
        return;
    }
    const std::vector<ui::Point>& outline = Outline(shape_);
    std::vector<ui::Point> points;
    points.reserve(centres.size() * outline.size());
    for (const ui::Point& c : centres)
        for (const ui::Point& p : outline) points.push_back({c.x + p.x * scaleX_, c.y + p.y * scaleY_});
    const std::vector<int> counts(centres.size(), static_cast<int>(outline.size()));
    dc.Polygons(points.data(), counts.data(), static_cast<int>(counts.size()));
}
