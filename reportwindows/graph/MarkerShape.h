#pragma once
// A point marker: one of twelve outlines scaled to a size, drawn with the selected pen and brush.

#include "platform/ui/Types.h"

#include <vector>

namespace ui {
class DC;
}

class MarkerShape {
public:
    // Shapes 0 to 10; 11 draws nothing; any other value is the plus (7).
    MarkerShape(int shape, int width, int height);
    void Draw(ui::DC& dc, int x, int y) const;
    // The marker at each of the centres, in order, as Draw draws it.
    void DrawAll(ui::DC& dc, const std::vector<ui::Point>& centres) const;

private:
    int shape_;
    int scaleX_;
    int scaleY_;
};
